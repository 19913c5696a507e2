/*
 * Copies an element kind's configured style into plain values and maps button schemes to element
 * kinds.
 */
#include "VestrelCore/Design/ElementLook.h"

#include "VestrelCore/Configuration/DefaultConfig.h"

namespace hvk {

namespace {
ShadowLook look(const Shadow& shadow) {
    return {shadow.position, shadow.colorName(), shadow.opacity};
}
} // namespace

std::optional<ElementLook> configuredElementLook(StyleType type) {
    auto style = configuredElementStyle(type);
    // Absence is passed on rather than replaced by a zero look; `elementStyle` then draws square
    // corners without shadows.
    if (!style)
        return std::nullopt;
    return ElementLook{style->cornerRadius, look(style->shadowDefault), look(style->shadowRaised)};
}

StyleType buttonStyleType(ButtonScheme scheme) {
    return scheme == ButtonScheme::primary ? StyleType::primaryButton : StyleType::secondaryButton;
}

} // namespace hvk
