#pragma once
// The pair of navigation-bar buttons of the feature screens' top bar: the global search and
// the contact menu, each opened full screen. Needs `AppCore` and `NavigationModel` as
// environment objects.
#include "ui/View.h"

namespace hvk {

struct NavigationBarItemsGroupView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
