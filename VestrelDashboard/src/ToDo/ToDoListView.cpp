/*
 * Draws the to-do section of a list from two observed models. The list model supplies the items
 * and decides whether anything shows, while the profile model supplies only a name, whose
 * emptiness selects a loading placeholder instead of the rows. A swipe or the list's own delete
 * ends in dismissItems, which hands the item to the list model; the view never edits the items
 * itself and redraws when the model changes them. The appear handler sits on the section, so it
 * restarts the model's timer only once the model shows the list.
 */
#include "VestrelDashboard/ToDo/ToDoListView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/ToDoItemView.h"
#include "ui/Environment.h"
#include "ui/Gestures.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace hvk {

namespace {

constexpr const char* todoPlaceholderImage = "Illustrations/Placeholders/TodoSingle/Regular";

/// A to-do row that a drag to the left past `swipeToDismissDistance` dismisses; the row follows
/// the finger while it is dragged, over a red band that names the action.
struct ToDoSwipeRow {
    ToDoItem item;
    bool isLastItem = false;
    // May be empty. The body then returns the bare row without a gesture, so the call at the end
    // of a drag needs no check.
    std::function<void()> dismiss;

    AnyView body(ViewContext& cx) const {
        // Horizontal shift of the row: 0 at rest and never positive.
        auto& offset = cx.state<double>(0);
        auto row = AnyView(ToDoItemView(item, isLastItem, [] {}));
        if (!item.dismissible || !dismiss)
            return row;
        auto swipe = DragGesture(10)
                         .onChanged([offset](const DragGesture::Value& value) {
                             // A drag to the right is clamped to rest: a translation of +30 gives
                             // 0, one of -30 moves the row 30 to the left.
                             offset = std::min(0.0, value.translation().x);
                         })
                         .onEnded([offset, dismiss = dismiss](const DragGesture::Value& value) {
                             // The row returns to rest whether or not the drag was long enough,
                             // because dismissing only asks the model and the row may stay in the
                             // list.
                             offset = 0.0;
                             // The position at release counts, not the furthest point reached, so
                             // dragging back before letting go cancels the dismissal.
                             if (value.translation().x <= -ToDoListView::swipeToDismissDistance)
                                 dismiss();
                         });
        // At rest the band is transparent and its label is empty, so the tree holds no delete text
        // until the row has moved.
        auto band = HStack({.alignment = VAlign::center, .spacing = 0},
                           {Spacer(), Text(offset.get() < 0 ? L10n::generic_delete_voice() : std::string())
                                          .font(Typography::bodyStrongXS())
                                          .foregroundColor(ColorAssets::componentsButtonDestructiveOn())
                                          .padding(Edges::horizontal, 16)})
                        .background(ColorAssets::componentsButtonDestructiveFill())
                        .opacity(offset.get() < 0 ? 1 : 0)
                        .accessibilityHidden();
        // The band belongs to a container that stays in place while the row moves over it.
        return VStack({.alignment = HAlign::leading, .spacing = 0}, {row.offset(offset.get(), 0)})
            .background(band)
            .gesture(swipe);
    }
};

} // namespace

ToDoListView::ToDoListView(std::shared_ptr<ToDoListViewModel> model, std::shared_ptr<ProfileViewModel> profile)
    : toDoListViewModel(std::move(model))
    , profileViewModel(std::move(profile)) {
    // Read once, at construction. Without themes both members stay unset, and the two radius
    // methods return 0.
    if (const auto& themes = AppCore::shared().themes) {
        theme = themes->toDoList;
        listTheme = themes->list;
    }
}

// Rounds the placeholder only when the theme spaces its cells by at least 1: radius 12 with
// spacing 8 gives 12, with spacing 0 or no spacing it gives 0.
double ToDoListView::placeholderCornerRadius() const {
    if (!theme || !theme->cellSpacing || *theme->cellSpacing < 1)
        return 0;
    return static_cast<double>(theme->cornerRadius.value_or(0));
}

// Unlike the placeholder's radius this ignores the cell spacing, so radius 12 with spacing 0 still
// gives 12.
double ToDoListView::rowCornerRadius() const {
    return theme ? static_cast<double>(theme->cornerRadius.value_or(0)) : 0;
}

void ToDoListView::dismissItems(const IndexSet& offsets) const {
    // A copy, so that every offset keeps pointing at the same item even if a dismissal changes the
    // model's list during the loop.
    const auto items = toDoListViewModel->items.value();
    // Offsets past the end are skipped: with two items, the offsets 1 and 5 dismiss only the
    // second item.
    for (auto offset : offsets)
        if (offset < items.size())
            toDoListViewModel->dismiss(items[offset]);
}

AnyView ToDoListView::body(ViewContext& cx) const {
    // Both models are observed before the early return; otherwise a hidden section would not be
    // redrawn when its items arrive.
    auto& model = cx.observedObject(toDoListViewModel);
    auto& profile = cx.observedObject(profileViewModel);
    if (!model.showsList())
        return EmptyView();

    AnyView content;
    if (profile.name.value().empty()) {
        // The placeholder's height follows the user's text size instead of staying at the base
        // value.
        const double height = ScaledMetric{todoPlaceholderHeightBase}.value(cx.environment<DynamicTypeSizeKey>());
        const auto picture = [] {
            return assetImage(todoPlaceholderImage).resizable().aspectRatio(ContentMode::fit);
        };
        content = loadingPlaceholder(VStack({.alignment = HAlign::center, .spacing = 0}, {picture(), picture()})
                                         .padding()
                                         .clipShape(RoundedRectangle(placeholderCornerRadius(),
                                                                     RoundedCornerStyle::continuous)),
                                     true)
                      .frame(FrameSpec{.height = height})
                      .listRowBackground(ColorAssets::backgroundSurface())
                      .accessibilityIdentifier("todo_placeholder");
        content = hideListSeparators(content);
    } else {
        const auto items = model.items.value();
        const double radius = rowCornerRadius();
        // The row closures run later, so they hold a copy of the view rather than a pointer to it.
        // The copy shares the same models.
        const auto self = *this;
        auto rows = ForEach(
                        items, [](const ToDoItem& item) { return item.id(); },
                        [&items, radius, self](const ToDoItem& item) {
                            // Comparing by value finds the right row because mergeResults skips an
                            // item equal to one already in the list.
                            const bool isFirst = item == items.front();
                            const bool isLast = item == items.back();
                            // The item is looked up again at the moment of the swipe, since a
                            // reload or a new batch may have moved it after the row was built. A
                            // stored index could dismiss a neighbour; an item that has gone is
                            // ignored.
                            auto dismiss = [self, item] {
                                const auto& current = self.toDoListViewModel->items.value();
                                auto at = std::find(current.begin(), current.end(), item);
                                if (at != current.end())
                                    self.dismissItems(IndexSet{static_cast<std::size_t>(at - current.begin())});
                            };
                            auto row = AnyView(ToDoSwipeRow{item, isLast, dismiss});
                            // Only the outer corners of the whole block are rounded. With radius
                            // 12 and three rows, the first gets 12 at the top, the middle one none
                            // and the last 12 at the bottom; a single row gets all four.
                            const double top = isFirst ? radius : 0;
                            const double bottom = isLast ? radius : 0;
                            return hideListSeparators(backport(row).unevenCornerRadius(top, bottom, bottom, top))
                                .listRowBackground(ColorAssets::backgroundDefault())
                                .accessibilityIdentifier("todo_row");
                        })
                        .onDelete([self](const IndexSet& offsets) { self.dismissItems(offsets); });
        content = rows;
    }
    // Held weakly so that the appear handler does not keep the model alive.
    std::weak_ptr<ToDoListViewModel> weak = toDoListViewModel;
    return hideListSeparators(Section({themedHomeRowInsets(content)}))
        .listRowBackground(ColorAssets::backgroundDefault())
        .onAppear([weak] {
            if (auto m = weak.lock())
                m->restartDebounceTimer();
        })
        .accessibilityIdentifier("todo_list");
}

} // namespace hvk
