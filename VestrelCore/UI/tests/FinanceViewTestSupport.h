#pragma once
// Reading rendered finance rows in tests: the texts in reading order, the one combined
// accessibility element, the first image, the viewers' share glyph, the fonts of the design system.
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

/// The first image (depth first) of `element` and its descendants.
inline const Element* firstImage(const Element& element) {
    if (element.kind == ElementKind::image)
        return &element;
    for (const auto& child : element.children)
        if (auto* found = firstImage(child))
            return found;
    return nullptr;
}

/// The share glyph of a viewer's toolbar keeps its proportions inside its 25-point square.
inline bool isFittedShareIcon(const Element& button) {
    const auto* image = firstImage(button);
    const auto* mode = image ? image->attribute("contentMode") : nullptr;
    return image && image->image && image->image->name == "square.and.arrow.up" && mode && *mode == "fit" &&
           image->frame && image->frame->width == 25.0 && image->frame->height == 25.0;
}

inline void useDesignFonts() {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
}

} // namespace hvk::fixtures
