#pragma once
// Pushing a screen from state: a navigation link with an empty label in the background of a view,
// driven by a Bool or by an optional item. Going back writes false (or clears the item), so the
// same state can push again later.
#include "ui/Views.h"

#include <functional>
#include <optional>
#include <utility>

namespace hvk {

/// The height of the brand logo at the top of the login screens.
struct Constants {
    static constexpr double logoHeight = 97;
};

AnyView hiddenNavigationLink(const AnyView& view, Binding<bool> isActive, std::function<AnyView()> destination);

/// Reads true while the item is set; writing false clears it, writing true changes nothing.
template <class Item> Binding<bool> itemIsPresent(Binding<std::optional<Item>> item) {
    return isPresent(std::move(item));
}

template <class Item, class Destination>
AnyView hiddenItemNavigationLink(const AnyView& view, Binding<std::optional<Item>> item, Destination destination) {
    return hiddenNavigationLink(view, itemIsPresent(item), [item, destination] {
        auto current = item.get();
        return current ? AnyView(destination(*current)) : EmptyView();
    });
}

} // namespace hvk
