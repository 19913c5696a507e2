#pragma once
// The standard top-bar content of a feature screen, chosen by where the screen is shown: Cancel
// when presented modally, nothing on a pushed detail, the navigation-bar item group otherwise.
// Reads the `NavigationModel` environment object and the modal and drill-down contexts; the
// navigation model is looked up when Cancel is tapped, and a missing one stops the program.
#include "ui/View.h"

namespace hvk {

struct DynamicToolbarModifier {
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView dynamicToolbar(const AnyView& content);

/// A leading Cancel, in the navigation action colour, only on the first screen of a modal
/// presentation and only while the caller lets it (`isVisible`); else an empty leading item.
struct DynamicLeadingCancelToolbarItem {
    bool isVisible = true;
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView dynamicLeadingCancelToolbarItem(const AnyView& content, bool isVisible);

} // namespace hvk
