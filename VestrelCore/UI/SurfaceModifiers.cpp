#include "VestrelCore/UI/SurfaceModifiers.h"

#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/ElementStyle.h"
#include "ui/Shapes.h"

namespace hvk {

ShadowModifier::ShadowModifier(const std::optional<Shadow>& shadow) {
    if (!shadow)
        return;
    color = (shadow->color ? Color::named(*shadow->color) : ColorAssets::typographyText()).opacity(shadow->opacity);
    position = shadow->position;
}

AnyView ShadowModifier::body(const AnyView& content, ViewContext& cx) const {
    return body(content, cx.environment<ColorSchemeKey>());
}

AnyView ShadowModifier::body(const AnyView& content, ColorScheme colorScheme) const {
    if (!color || !position || position->size() < 3 || colorScheme == ColorScheme::dark)
        return content;
    const auto& p = *position;
    return content.shadow(ShadowStyle{.color = *color,
                                      .radius = static_cast<double>(p[2]),
                                      .x = static_cast<double>(p[0]),
                                      .y = static_cast<double>(p[1])});
}

AnyView CardStyleDisplayModifier::body(const AnyView& content, ViewContext& cx) const {
    auto surface = RoundedRectangle(0, RoundedCornerStyle::continuous).fill(ColorAssets::backgroundSurface());
    return elementStyle(content.padding().background(surface, Alignment::center), StyleType::tile,
                        cx.environment<ColorSchemeKey>());
}

AnyView cardStyleDisplay(const AnyView& content) {
    return content.modifier(CardStyleDisplayModifier{});
}

} // namespace hvk
