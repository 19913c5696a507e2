#pragma once
// What assistive technologies read of the input controls, kept on the element: one element
// for a row of texts, a value beside the label, and the selected trait.
#include "ui/Accessibility.h"
#include "ui/View.h"

#include <string>

namespace hvk {

/// The view is one accessibility element that reads its texts in order (unless it has a label).
AnyView accessibilityCombined(const AnyView& view);
/// The view is one element that reads only `label` and `value`; its children are not read.
AnyView accessibilityIgnoringChildren(const AnyView& view, std::string label, std::string value);
/// The element is marked selected.
AnyView accessibilitySelected(const AnyView& view);

/// The value of an element made by `accessibilityIgnoringChildren` is `accessibilityValue`
/// (ui/Accessibility.h).
bool isAccessibilitySelected(const Element& element);

} // namespace hvk
