#pragma once
// `ToDoListView`: the to-do section of the home screen. While the model has a loaded, non-empty
// list it shows one row per to-do (tap opens the to-do's route full screen, a swipe to the left
// dismisses a dismissible one), or a shimmering placeholder while the profile has no name yet.
// Needs the `NavigationModel` environment object.
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelDashboard/ToDo/ToDoListViewModel.h"
#include "ui/ListEditing.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

struct ToDoListView {
    /// The placeholder's height at the default text size; it follows the user's text size.
    static constexpr double todoPlaceholderHeightBase = 300;
    /// How far a row is swiped to the left before letting go dismisses it.
    static constexpr double swipeToDismissDistance = 80;

    std::shared_ptr<ToDoListViewModel> toDoListViewModel;
    std::shared_ptr<ProfileViewModel> profileViewModel;
    /// `toDoList` and `list` of the style configuration when the view is made.
    std::optional<ToDoListStyle> theme;
    std::optional<ListStyle> listTheme;

    ToDoListView(std::shared_ptr<ToDoListViewModel> toDoListViewModel,
                 std::shared_ptr<ProfileViewModel> profileViewModel);

    AnyView body(ViewContext& cx) const;

    /// The swipe-to-delete of the rows: the to-dos at these positions that are dismissible.
    void dismissItems(const IndexSet& offsets) const;
    /// The placeholder's corner radius: `cornerRadius` only with a `cellSpacing` of at least 1.
    double placeholderCornerRadius() const;
    /// The rows' corner radius: `cornerRadius`, 0 without one.
    double rowCornerRadius() const;
};

} // namespace hvk
