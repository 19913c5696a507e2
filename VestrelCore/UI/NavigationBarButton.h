#pragma once
// A navigation-bar button with a system symbol: opens its internal route full screen, or, with
// no route, closes the presentation it sits in. A tap while its screen already presents
// something opens nothing more. Needs the `NavigationModel` environment object.
//
//     NavigationBarButton{"magnifyingglass", URL("//search")}
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct NavigationBarButton {
    std::string image;
    std::optional<URL> route;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
