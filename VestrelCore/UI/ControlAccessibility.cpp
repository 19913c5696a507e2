/*
 * Puts the selected trait, labels, values and child behaviour of controls on their views, and
 * reads the trait back from an element.
 */
#include "VestrelCore/UI/ControlAccessibility.h"

namespace hvk {

AnyView accessibilityCombined(const AnyView& view) {
    return view.accessibilityElement(AccessibilityChildBehavior::combine);
}

AnyView accessibilityIgnoringChildren(const AnyView& view, std::string label, std::string value) {
    // The value is set on the view, while the ignore mark and the label are written together to
    // the elements themselves.
    return view.accessibilityValue(std::move(value)).transformElements([label = std::move(label)](Element& e) {
        e.setAttribute("accessibilityElement", "ignore");
        e.accessibilityLabel = label;
    });
}

AnyView accessibilitySelected(const AnyView& view) {
    return view.accessibilityAddTraits(AccessibilityTraits::isSelected);
}

bool isAccessibilitySelected(const Element& element) {
    return accessibilityTraits(element).contains(AccessibilityTraits::isSelected);
}

} // namespace hvk
