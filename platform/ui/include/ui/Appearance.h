#pragma once
// The device's appearance, for code outside views (view models, image makers) that needs it
// where no environment reaches. Views read `ColorSchemeKey` instead, which a screen can force.
// Process-wide; the device sets it when its appearance changes (or a test does).
#include "ui/Style.h"

namespace hvk {

struct CurrentAppearance {
    static ColorScheme colorScheme() noexcept;
    static void setColorScheme(ColorScheme scheme) noexcept;
};

} // namespace hvk
