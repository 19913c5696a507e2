/*
 * Lists the coming execution dates of a standing order under a label, by wrapping the given dates
 * in small grid cells in the order they come.
 */
#include "VestrelPayments/StandingOrders/FutureExecutionsView.h"

#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ElasticGridView.h"
#include "ui/Views.h"

namespace hvk {

// The weekday keeps its natural width, and the date takes the remaining room at the trailing edge,
// so that the dates line up in a column of cells.
AnyView FutureExecutionsView::DateItem::body(ViewContext&) const {
    return HStack({.alignment = VAlign::center, .spacing = 4},
                  {Text(weekdayShortText(date)).fixedSize(),
                   Text(dayMonthYearText(date))
                       .fixedSize()
                       .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::trailing})
                       .layoutPriority(1)})
        .font(Typography::bodyRegularXS())
        .padding(Edges::all, 4);
}

AnyView FutureExecutionsView::body(ViewContext&) const {
    std::vector<DateItem> items;
    items.reserve(dates.size());
    for (const auto& date : dates)
        items.push_back(DateItem{date});
    ElasticGridView<DateItem> grid(std::move(items));
    // The grid is given a limit of nine cells, although the full list of dates is handed over.
    grid.maxItems = 9;
    grid.spacing = 4;
    return VStack({.alignment = HAlign::leading},
                  {Text(L10n::payment_wizard_execution_standing_order_next_execution_date_label()), AnyView(grid)})
        .padding(Edges::horizontal, spacing)
        .accessibilityIdentifier("standing_order_future_executions");
}

} // namespace hvk
