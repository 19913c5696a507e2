#pragma once
// The navigation bars' looks: the pair every bar uses (transparent at the scroll edge, the
// surface colour otherwise) and the home screen's bar in the main-navigation colour. Each call
// makes new values; the callers install them.
#include "VestrelCore/Design/FontProvider.h"
#include "ui/NavigationBarLook.h"
#include "ui/Style.h"

#include <optional>
#include <utility>

namespace hvk {

/// The attributes of a bar's title text; unset ones keep the platform's own.
struct TextAttributes {
    std::optional<Color> foregroundColor;
    std::optional<Font> font;
    bool isEmpty() const { return !foregroundColor && !font; }
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

struct UINavigationBarAppearance {
    enum class Background { none, transparent, default_ };
    Background background = Background::none;
    std::optional<Color> backgroundColor;
    TextAttributes titleTextAttributes;
    TextAttributes largeTitleTextAttributes;

    void configureWithTransparentBackground() {
        background = Background::transparent;
        backgroundColor.reset();
    }
    /// Resets background only; the title attributes stay.
    void configureWithDefaultBackground() {
        background = Background::default_;
        backgroundColor.reset();
    }
    friend bool operator==(const UINavigationBarAppearance&, const UINavigationBarAppearance&) = default;
};

struct NavigationBarAppearance {
    /// The transparent appearance (for the scroll edge), then the standard one. The font
    /// provider is resolved on the first call and kept.
    static std::pair<UINavigationBarAppearance, UINavigationBarAppearance> makeAppearances();
    /// The same with a given provider.
    static std::pair<UINavigationBarAppearance, UINavigationBarAppearance>
    makeAppearances(const FontProvider& fonts);
    /// For standard, compact and scroll-edge at once; no fonts.
    static UINavigationBarAppearance makeMainNavigationAppearance();

    /// What the UI layer draws for an appearance.
    static NavigationBarLook look(const UINavigationBarAppearance& appearance);
    /// Makes the pair the look of every bar (the appearance proxy): the standard appearance
    /// while content scrolls under the bar, the transparent one at the scroll edge.
    static void installAppearances();
    /// The home screen's bar, the main-navigation appearance in every state; for a screen's
    /// `navigationBarLooks`.
    static NavigationBarLooks mainNavigationLooks();
};

} // namespace hvk
