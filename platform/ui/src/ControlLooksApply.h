#pragma once
// Applies the app-wide control looks (ui/ControlAppearance.h) to the elements of the controls
// as they are built, so the test host reads them and the HTML renderer draws them.
#include "ui/Element.h"

namespace hvk::detail {

/// The bar (a box holding the tab items): its background, and each item's title font and
/// colour and icon colour, selected or not.
void applyTabBarLooks(Element& bar);
/// A switch-style toggle without a tint of its own takes the on-tint.
void applySwitchLooks(Element& toggle);
/// A segmented picker: the normal segments' title look on the picker, the selected one's apart.
void applySegmentLooks(Element& picker);
/// A page dot: the current or the other page colour.
void applyPageIndicatorLooks(Element& dot);

} // namespace hvk::detail
