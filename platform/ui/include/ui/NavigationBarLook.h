#pragma once
// How navigation bars look: the app-wide default (the appearance proxy) and a per-screen choice.
// Unset parts keep the page's own look.
#include "ui/Style.h"

#include <optional>

namespace hvk {

struct NavigationBarLook {
    enum class Background { standard, transparent, colored };
    Background background = Background::standard;
    std::optional<Color> backgroundColor; // with `colored`
    std::optional<Color> titleColor;
    std::optional<Font> titleFont;
    std::optional<Color> largeTitleColor;
    std::optional<Font> largeTitleFont;
    friend bool operator==(const NavigationBarLook&, const NavigationBarLook&) = default;
};

/// The bar's look while content scrolls under it, and at the top of the content.
struct NavigationBarLooks {
    NavigationBarLook standard;
    NavigationBarLook scrollEdge;
    friend bool operator==(const NavigationBarLooks&, const NavigationBarLooks&) = default;

    /// The looks of every bar whose screen chooses none (main queue only).
    static const NavigationBarLooks& appearance();
    static void setAppearance(NavigationBarLooks looks);
};

} // namespace hvk
