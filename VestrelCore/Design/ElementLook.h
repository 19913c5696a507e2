#pragma once
// The configured look of an element kind (corner radius, two shadows) as plain values, so that
// view code can use it without the configuration models.
#include "VestrelCore/Design/ButtonScheme.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

enum class StyleType; // the element kinds of the style configuration

struct ShadowLook {
    std::vector<std::int64_t> position; // x offset, y offset, blur radius
    std::string colorName;              // a catalogue colour
    double opacity = 0;
};

struct ElementLook {
    std::int64_t cornerRadius = 0;
    ShadowLook shadowDefault, shadowRaised;
};

/// The look of `type` from the app's style configuration; none without one.
std::optional<ElementLook> configuredElementLook(StyleType type);
/// The element kind whose look a button of this scheme takes: primaryButton for primary,
/// secondaryButton for secondary and destructive.
StyleType buttonStyleType(ButtonScheme scheme);

} // namespace hvk
