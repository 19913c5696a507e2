#pragma once
// The standard top-bar content of a feature screen, chosen by where the screen is shown: Cancel
// when presented modally, nothing on a pushed detail, the navigation-bar item group otherwise.
// Reads the `NavigationModel` environment object and the modal and drill-down contexts.
#include "ui/View.h"

namespace hvk {

struct DynamicToolbarModifier {
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView dynamicToolbar(const AnyView& content);

} // namespace hvk
