#pragma once
// The list style of the theme and the capped type size that `AppCore::view` gives a route's
// screen. A navigation stack around that screen needs them too: the screens it pushes are built
// in the stack's environment, not in the route's.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/ListTheme.h"
#include "ui/Views.h"

namespace hvk {

inline AnyView routeScreenLooks(const AnyView& content) {
    const bool inset = ListTheme::from(AppCore::shared().themes.get()).inset;
    return content.listStyle(inset ? ListStyleKind::insetGrouped : ListStyleKind::grouped)
        .dynamicTypeSize(DynamicTypeSize::xxxLarge);
}

} // namespace hvk
