#include "VestrelCore/UI/TintedImage.h"

#include "ui/Compositing.h"
#include "ui/Shapes.h"

namespace hvk {

AnyView tintedOverlay(const AnyView& image, const Color& tint) {
    // The template form: the colour wherever the picture is opaque.
    auto filledTemplate = Rectangle().fill(tint).mask(image);
    return image.overlay(blendMode(filledTemplate, BlendMode::overlay).accessibilityIdentifier("tinted_overlay"),
                         Alignment::center);
}

} // namespace hvk
