/*
 * Applies a look to a view by clipping it first and then wrapping it in the default and the raised
 * shadow. The overload taking a `StyleType` fetches the configured look and delegates to the
 * other.
 */
#include "VestrelCore/Design/ElementStyle.h"

namespace hvk {

namespace {
AnyView withShadow(const AnyView& content, const std::optional<ShadowLook>& shadow, ColorScheme scheme) {
    // The size check guards the three indexed reads below; extra numbers are ignored.
    if (!shadow || shadow->position.size() < 3 || scheme == ColorScheme::dark)
        return content;
    return content.shadow(ShadowStyle{.color = Color::named(shadow->colorName).opacity(shadow->opacity),
                                      .radius = static_cast<double>(shadow->position[2]),
                                      .x = static_cast<double>(shadow->position[0]),
                                      .y = static_cast<double>(shadow->position[1])});
}
} // namespace

AnyView elementStyle(const AnyView& content, const std::optional<ElementLook>& look, ColorScheme scheme) {
    double radius = look ? static_cast<double>(look->cornerRadius) : 0;
    // Clipping has to come before the shadows, which fall outside the shape and would otherwise be
    // cut off.
    auto clipped = content.clipShape(RoundedRectangle{radius, RoundedCornerStyle::continuous});
    auto shadowDefault = look ? std::optional(look->shadowDefault) : std::nullopt;
    auto shadowRaised = look ? std::optional(look->shadowRaised) : std::nullopt;
    // The raised shadow is applied to the view that already carries the default one.
    return withShadow(withShadow(clipped, shadowDefault, scheme), shadowRaised, scheme);
}

AnyView elementStyle(const AnyView& content, StyleType type, ColorScheme scheme) {
    return elementStyle(content, configuredElementLook(type), scheme);
}

} // namespace hvk
