#pragma once
// Two-dimensional layout: `Grid` of `GridRow`s with aligned columns, `LazyVGrid` with column
// specifications, and the lazy stacks (which build all their children: rows are cheap).
//
//     LazyVGrid({GridItem::adaptive(80)}, 12, {ForEach(cards, [](auto& c) { return CardTile{c}; })})
#include "ui/Views.h"

#include <limits>
#include <optional>
#include <vector>

namespace hvk {

struct GridOptions {
    Alignment alignment = Alignment::center;
    std::optional<double> horizontalSpacing = std::nullopt;
    std::optional<double> verticalSpacing = std::nullopt;
};
/// Rows of cells whose columns line up; a child that is no GridRow spans all columns.
AnyView Grid(GridOptions options, std::vector<AnyView> rows);
AnyView Grid(std::vector<AnyView> rows);
AnyView GridRow(std::vector<AnyView> cells, VAlign alignment = VAlign::center);

/// One column of a LazyVGrid.
struct GridItem {
    enum class Size { flexible, fixed, adaptive } size = Size::flexible;
    double minimum = 10;
    double maximum = std::numeric_limits<double>::infinity();
    std::optional<double> spacing = std::nullopt;

    static GridItem flexible(double minimum = 10, double maximum = std::numeric_limits<double>::infinity()) {
        return {Size::flexible, minimum, maximum};
    }
    static GridItem fixed(double size) { return {Size::fixed, size, size}; }
    /// As many columns of at least `minimum` as fit.
    static GridItem adaptive(double minimum, double maximum = std::numeric_limits<double>::infinity()) {
        return {Size::adaptive, minimum, maximum};
    }
};
AnyView LazyVGrid(std::vector<GridItem> columns, std::optional<double> spacing, std::vector<AnyView> content,
                  HAlign alignment = HAlign::center);

AnyView LazyVStack(VStackOptions options, std::vector<AnyView> children);
AnyView LazyVStack(std::vector<AnyView> children);
AnyView LazyHStack(HStackOptions options, std::vector<AnyView> children);
AnyView LazyHStack(std::vector<AnyView> children);

} // namespace hvk
