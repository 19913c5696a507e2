/*
 * Measures the items and the grid during layout and picks the column count for the following
 * build. `body` places clear readers behind the items and the grid; `GridPreferenceKey::reduce`
 * folds their reports, and the preference handler turns the result into state through
 * `chooseColumns`. The next build reads that state for cell width and number of columns, starting
 * from one column with no width known. State is written only on a difference, so a repeated result
 * starts no further rebuild.
 */
#include "VestrelCore/UI/ElasticGridView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Grids.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

void GridPreferenceKey::reduce(Value& value, Value next) {
    // A gathered value without a cell width stays as it is. In the first build the grid reports
    // none, so the items' reports are dropped and only the grid width comes through.
    if (!next.preferredCellWidth || !next.preferredGridWidth || !value.preferredCellWidth)
        return;
    value.preferredCellWidth = std::max(*value.preferredCellWidth, *next.preferredCellWidth);
    value.preferredGridWidth = next.preferredGridWidth;
}

namespace elastic_grid {

std::optional<Columns> chooseColumns(const GridLayoutSize& combined) {
    if (!combined.preferredGridWidth)
        return std::nullopt;
    const double width = *combined.preferredGridWidth;
    // A missing cell width counts as 0 and gives three columns as a first try. In a grid 300 wide
    // that is 3 columns of 100; if an item then reports 120, the fold gives 120, which exceeds 100
    // but not 150, so the next choice is 2 columns of 150.
    const double cell = combined.preferredCellWidth.value_or(0);
    if (cell <= width / 3)
        return Columns{width / 3, 3};
    if (cell <= width * 0.5)
        return Columns{width * 0.5, 2};
    return Columns{width, 1};
}

ShownCells shownCells(std::size_t count, int maxItems) {
    // Raised to at least 1 before the cast, so a negative `maxItems` cannot become a huge count
    // and `cap - 1` cannot wrap below zero.
    const auto cap = static_cast<std::size_t>(std::max(maxItems, 1));
    // The ellipsis takes up one of the allowed cells. With a cap of 9, 9 items all show, 10 items
    // give 8 and the ellipsis, and 5 give 5.
    if (count == cap)
        return {count, false};
    return {std::min(count, cap - 1), count > cap};
}

namespace {

constexpr double unmeasuredCellWidth = 120;

AnyView gridCell(AnyView item, std::optional<double> cellWidth, std::optional<double> gridWidth) {
    // The reader goes behind the item before the frame is applied, so it reports the item's own
    // width and not the column width assigned below.
    auto measured = item.background(GeometryReader([gridWidth](const GeometryProxy& proxy) {
        return AnyView(Color::clear).preference<GridPreferenceKey>(GridLayoutSize{proxy.size.width, gridWidth});
    }));
    return measured.frame(FrameSpec{.width = cellWidth, .alignment = Alignment::center})
        .background(ColorAssets::backgroundDefault(), Edges::all);
}

AnyView ellipsisCell(double spacing, std::optional<double> cellWidth) {
    return Text(L10n::lookup("..."))
        .font(Typography::bodyRegularXS())
        .padding(Edges::all, spacing)
        .fixedSize()
        .frame(FrameSpec{.width = cellWidth, .alignment = Alignment::leading})
        .background(ColorAssets::backgroundDefault(), Edges::all);
}

} // namespace

AnyView body(std::vector<std::pair<std::string, AnyView>> cells, bool ellipsis, double spacing, ViewContext& cx) {
    auto& preferredCellWidth = cx.state<std::optional<double>>(std::nullopt);
    auto& preferredGridWidth = cx.state<std::optional<double>>(std::nullopt);
    auto& columnsCount = cx.state<int>(1);

    const auto cellWidth = *preferredCellWidth;
    const auto gridWidth = *preferredGridWidth;
    std::vector<std::pair<std::string, AnyView>> built;
    built.reserve(cells.size());
    for (auto& [identity, item] : cells)
        built.emplace_back(identity, gridCell(std::move(item), cellWidth, gridWidth));
    std::vector<AnyView> content{detail::forEach(std::move(built))};
    if (ellipsis)
        content.push_back(ellipsisCell(spacing, cellWidth));

    const std::vector<GridItem> columns(static_cast<std::size_t>(std::max(*columnsCount, 1)),
                                        GridItem::flexible(10, cellWidth.value_or(unmeasuredCellWidth)));
    auto grid = LazyVGrid(columns, spacing, std::move(content), HAlign::center);
    // The grid's report is written first, so the items' reports fold into it in display order.
    auto measuredGrid = ZStack({.alignment = Alignment::topLeading},
                               {
                                   GeometryReader([cellWidth](const GeometryProxy& proxy) {
                                       // Unmeasured, the reader reads zero: that is no width yet.
                                       std::optional<double> width;
                                       // An absent width makes `chooseColumns` return none, and
                                       // the handler then leaves the state as it was.
                                       if (proxy.size.width > 0)
                                           width = proxy.size.width;
                                       return AnyView(Color::clear)
                                           .preference<GridPreferenceKey>(GridLayoutSize{cellWidth, width});
                                   }),
                                   std::move(grid),
                               })
                            .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::topLeading});
    auto handled = measuredGrid.onPreferenceChange<GridPreferenceKey>(
        [preferredCellWidth, preferredGridWidth, columnsCount](const GridLayoutSize& combined) {
            auto choice = chooseColumns(combined);
            if (!choice)
                return;
            if (*preferredCellWidth != choice->cellWidth)
                preferredCellWidth.set(choice->cellWidth);
            if (*columnsCount != choice->columnsCount)
                columnsCount.set(choice->columnsCount);
            if (*preferredGridWidth != combined.preferredGridWidth)
                preferredGridWidth.set(combined.preferredGridWidth);
        });
    // A grid of flexible columns takes the width it is offered, as its measuring layer does.
    return VStack({.alignment = HAlign::leading}, {std::move(handled)})
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

} // namespace elastic_grid

} // namespace hvk
