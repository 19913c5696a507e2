#pragma once
// Reading rendered finance rows in tests: the texts in reading order, the one combined
// accessibility element, the fonts of the design system.
#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "ui/Element.h"

#include <string>
#include <vector>

namespace hvk::fixtures {

inline void collectVisibleTexts(const Element& element, std::vector<std::string>& out) {
    if (element.hidden)
        return;
    if (element.kind == ElementKind::text)
        out.push_back(element.text);
    for (const auto& child : element.children)
        collectVisibleTexts(child, out);
}

/// The texts of `element` and its descendants, in the order they are read.
inline std::vector<std::string> visibleTexts(const Element& element) {
    std::vector<std::string> out;
    collectVisibleTexts(element, out);
    return out;
}

/// The first element (depth first) made one accessibility element of combined children.
inline const Element* combinedElement(const Element& element) {
    if (auto* mode = element.attribute("accessibilityElement"); mode && *mode == "combine" &&
                                                                 element.kind == ElementKind::vstack)
        return &element;
    for (const auto& child : element.children)
        if (auto* found = combinedElement(child))
            return found;
    return nullptr;
}

inline void useDesignFonts() {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
}

} // namespace hvk::fixtures
