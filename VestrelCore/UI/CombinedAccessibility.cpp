/*
 * Builds one spoken label for an element by walking its subtree in order and joining what the
 * parts say.
 */
#include "VestrelCore/UI/CombinedAccessibility.h"

#include <vector>

namespace hvk {

namespace {

// A hidden element drops its whole subtree, and a label speaks for everything beneath it, so the
// walk stops at either.
void collectSpokenLabels(const Element& element, std::vector<std::string>& out) {
    if (element.hidden || element.accessibilityHidden)
        return;
    if (!element.accessibilityLabel.empty()) {
        out.push_back(element.accessibilityLabel);
        return;
    }
    if (element.kind == ElementKind::text && !element.text.empty())
        out.push_back(element.text);
    for (const auto& child : element.children)
        collectSpokenLabels(child, out);
}

} // namespace

// The top element's own hidden flags and text are not consulted, only its label or its children.
std::string spokenLabels(const Element& element) {
    std::vector<std::string> parts;
    if (!element.accessibilityLabel.empty())
        parts.push_back(element.accessibilityLabel);
    else
        for (const auto& child : element.children)
            collectSpokenLabels(child, parts);
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty())
            joined += ", ";
        joined += part;
    }
    return joined;
}

AnyView accessibilityCombiningLabels(const AnyView& view) {
    return view.transformElements([](Element& e) {
        e.setAttribute("accessibilityElement", "combine");
        // An existing label comes back unchanged, so applying this twice gives the same label.
        e.accessibilityLabel = spokenLabels(e);
    });
}

} // namespace hvk
