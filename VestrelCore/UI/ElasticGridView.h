#pragma once
// `ElasticGridView`: a short list of small, like items (execution dates, chips) in one, two or
// three columns: the largest count whose equal share of the grid's width still holds the widest
// item. At most `maxItems` cells; a longer list ends in an ellipsis cell. The grid and its items
// hand their measured widths up as `GridPreferenceKey`; the grid chooses its columns from them.
#include "ui/Geometry.h"
#include "ui/View.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct GridLayoutSize {
    std::optional<double> preferredCellWidth;
    std::optional<double> preferredGridWidth;
    friend bool operator==(const GridLayoutSize&, const GridLayoutSize&) = default;
};

struct GridPreferenceKey {
    using Value = GridLayoutSize;
    static Value defaultValue() { return {}; }
    /// Folds the next item's report into what was gathered, starting from the grid's own: the
    /// wider cell width and the item's grid width, once both sides know a cell width and the
    /// report a grid width; otherwise the gathered value stays.
    static void reduce(Value& value, Value next);
};

namespace elastic_grid {
struct Columns {
    double cellWidth = 0;
    int columnsCount = 1;
    friend bool operator==(const Columns&, const Columns&) = default;
};
/// The handler's choice for a combined report: three columns while the widest item fits a
/// third of the grid, two while it fits half, else one; none without a grid width.
std::optional<Columns> chooseColumns(const GridLayoutSize& combined);

struct ShownCells {
    std::size_t items = 0;
    bool ellipsis = false;
    friend bool operator==(const ShownCells&, const ShownCells&) = default;
};
/// How many of `count` items show, and whether the ellipsis cell follows; a `maxItems` below 1
/// counts as 1.
ShownCells shownCells(std::size_t count, int maxItems);

/// The grid of the given cells (identity and view), measured and laid out.
AnyView body(std::vector<std::pair<std::string, AnyView>> cells, bool ellipsis, double spacing, ViewContext& cx);
} // namespace elastic_grid

/// `Item` is a view that can be hashed: it is shown as it is and is its own identity.
template <class Item> struct ElasticGridView {
    std::vector<Item> items;
    int maxItems = 9;
    double spacing = 4;

    explicit ElasticGridView(std::vector<Item> items)
        : items(std::move(items)) {}

    AnyView body(ViewContext& cx) const {
        const auto shown = elastic_grid::shownCells(items.size(), maxItems);
        std::vector<std::pair<std::string, AnyView>> cells;
        cells.reserve(shown.items);
        for (std::size_t i = 0; i < shown.items; ++i)
            cells.emplace_back(std::to_string(std::hash<Item>{}(items[i])), AnyView(items[i]));
        return elastic_grid::body(std::move(cells), shown.ellipsis, spacing, cx);
    }
};

} // namespace hvk
