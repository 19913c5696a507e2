#pragma once
// The group of navigation-bar items in the leading place of root screens. It needs the app state
// (`AppCore`) as an environment object; the items themselves come with the input controls.
#include "ui/View.h"

namespace hvk {

struct NavigationBarItemsGroupView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
