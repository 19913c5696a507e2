#include "VestrelAccounts/Custody/ChartSummaryView.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ListRows.h"
#include "ui/Views.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hvk {

namespace {

/// A label beside its value, or at large text sizes above it: an amount does not wrap, and beside
/// a label that large it would be cut.
AnyView summaryRow(std::string title, AnyView value, std::optional<URL> infoURL, bool stacked,
                   const char* identifier) {
    if (!stacked)
        return AnyView(SimpleListItem(std::move(title), std::move(value), false, std::move(infoURL),
                                      ColorAssets::backgroundSurface()))
            .accessibilityIdentifier(identifier);
    auto label = AnyView(SimpleListItem(std::move(title), EmptyView(), false, std::move(infoURL),
                                        ColorAssets::backgroundSurface()));
    return VStack({.alignment = HAlign::leading, .spacing = 2}, {label, value.font(Typography::bodyMediumS())})
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityIdentifier(identifier);
}

AnyView amountRow(std::string title, const Amount& amount, std::optional<URL> infoURL, bool profit, bool stacked,
                  const char* identifier) {
    const bool notNegative = amount.value.sign() >= 0;
    auto content = profit ? AmountView(amount.value, amount.currency, false, false, notNegative, false,
                                       ColorAssets::semanticNegative500(), ColorAssets::semanticPositive500())
                          : AmountView(amount.value, amount.currency, false, false, true, false,
                                       ColorAssets::typographyText(), ColorAssets::typographyText());
    return summaryRow(std::move(title), AnyView(content), std::move(infoURL), stacked, identifier);
}

} // namespace

AnyView ChartSummaryView::body(ViewContext& cx) const {
    const auto textSize = std::min(cx.environment<DynamicTypeSizeKey>(), cx.environment<DynamicTypeSizeLimitKey>());
    const bool stacked = textSize >= stackedFrom;
    std::vector<AnyView> rows;
    if (assetTrendsResponse) {
        auto start = Text(dayMonthYearText(assetTrendsResponse->startDate))
                         .foregroundColor(ColorAssets::typographyText())
                         .font(Typography::bodyMediumS());
        rows.push_back(summaryRow(L10n::trading_module_performance_info_start_date_text(), start, std::nullopt,
                                  stacked, "chart_summary_start_date"));
    }
    if (performanceResponse) {
        rows.push_back(amountRow(L10n::trading_module_performance_info_valuation_text(),
                                 performanceResponse->valuation, std::nullopt, false, stacked,
                                 "chart_summary_valuation"));
        rows.push_back(amountRow(L10n::trading_module_performance_info_invested_capital_text(),
                                 performanceResponse->costValue, std::nullopt, false, stacked,
                                 "chart_summary_invested_capital"));
        rows.push_back(amountRow(L10n::accounts_position_details_positive_profit_per_item_label(),
                                 performanceResponse->unrealizedGain,
                                 DataURL::Trading::infoUnrealizedSuccess(), true, stacked,
                                 "chart_summary_unrealized_profit"));
    }
    return VStack({.alignment = HAlign::center, .spacing = 17}, std::move(rows))
        .font(Typography::bodyMediumS())
        .padding(Edges::horizontal, 5)
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
