#include "VestrelCore/UI/ControlAccessibility.h"

namespace hvk {

AnyView accessibilityCombined(const AnyView& view) {
    return view.accessibilityElement(AccessibilityChildBehavior::combine);
}

AnyView accessibilityIgnoringChildren(const AnyView& view, std::string label, std::string value) {
    return view.transformElements([label = std::move(label), value = std::move(value)](Element& e) {
        e.setAttribute("accessibilityElement", "ignore");
        e.setAttribute("accessibilityValue", value);
        e.accessibilityLabel = label;
    });
}

AnyView accessibilitySelected(const AnyView& view) {
    return view.transformElements([](Element& e) { e.setAttribute("accessibilityTraits", "isSelected"); });
}

std::string accessibilityValue(const Element& element) {
    auto* value = element.attribute("accessibilityValue");
    return value ? *value : std::string();
}

bool isAccessibilitySelected(const Element& element) {
    auto* traits = element.attribute("accessibilityTraits");
    return traits && *traits == "isSelected";
}

} // namespace hvk
