#pragma once
// Whether the user may swipe a presentation away: sheets only, and not while their content says
// `interactiveDismissDisabled()`. The page offers the gesture and the event dispatcher accepts
// it by the same rule.
#include "ui/Element.h"

namespace hvk {

/// True for a layer that is a sheet, not closing, with a dismiss action, and nothing in it
/// marked `interactiveDismissDisabled`.
bool allowsInteractiveDismiss(const Element& layer);

} // namespace hvk
