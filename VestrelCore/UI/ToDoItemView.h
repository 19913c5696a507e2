#pragma once
// `ToDoItemView`: one row of the home screen's to-do list (icon, title, description, chevron and
// a divider towards the next row); a tap presents the to-do's route full screen. Needs the
// `NavigationModel` in its environment. `CellSpacingModifier` puts bars of the default
// background above and below a list cell.
#include "VestrelCore/App/ToDoItem.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct CellSpacingModifier {
    double spacing = 0;
    AnyView body(const AnyView& content) const;
};

struct ToDoItemView {
    static constexpr double iconSize = 24;
    /// The spacing inside the row at the default text size; it follows the user's text size.
    static constexpr double spacingBase = 8;

    ToDoItem item;
    bool isLastItem = false;
    /// Runs right after the route has been asked for, before it comes up.
    std::function<void()> action;

    ToDoItemView(ToDoItem item, bool isLastItem, std::function<void()> action);

    AnyView body(ViewContext& cx) const;
    /// The row as a rounded card cell of a list, `spacing` apart from its neighbours.
    AnyView toDoCellStyle(double spacing, double cornerRadius) const;
};

} // namespace hvk
