#pragma once
// Fonts from the design system's descriptions (a font name, a text style, a weight): fixed-size
// fonts for the native controls (`UIFont`) and text-style fonts for the declarative screens
// (`DynamicFonts`). San Francisco names ("SF…", ".SF…") give the system font; the weight may be
// read from the name's last "-" part ("SFProText-Medium" is medium).
#include "VestrelCore/Design/TextSizes.h"
#include "ui/Style.h"

#include <map>
#include <string>
#include <string_view>

namespace hvk {

/// A font of the native controls: fixed size, whatever the user's text size.
struct UIFont {
    std::string fontName;
    double pointSize = 17;
    Font::Weight weight = Font::Weight::regular;
    bool isSystemFont = true;

    /// The system font; its name is ".SFUI-<Weight>".
    static UIFont systemFont(double size, Font::Weight weight = Font::Weight::regular);
    /// The face of that name; weights are not applied to named faces.
    static UIFont named(std::string name, double size);

    /// The text size setting the fixed sizes are taken at (medium).
    static DynamicTypeSize defaultTraitCollection() noexcept { return DynamicTypeSize::medium; }
    static const std::map<std::string, Font::Weight, std::less<>>& weightsByName();
    static double defaultPointSize(UIFontTextStyle style) noexcept;
    static double currentPointSize(UIFontTextStyle style) noexcept;
    /// At the style's size for the default text size. A name that is empty falls back to the
    /// system font of that size and weight.
    static UIFont dynamicFont(std::string_view name, UIFontTextStyle style, Font::Weight weight,
                              bool weightFromName);

    friend bool operator==(const UIFont&, const UIFont&) = default;
};

/// Text-style fonts of the declarative screens, which scale with the user's text size.
struct DynamicFonts {
    static const std::map<std::string, Font::Weight, std::less<>>& weightsByName();
    static const std::map<TextStyle, UIFontTextStyle>& uiTextStyles();
    static const std::map<TextStyle, Font>& textStyleFonts();
    /// Of the style's native counterpart; body when it has none.
    static double defaultPointSize(TextStyle style) noexcept;
    static double currentPointSize(TextStyle style) noexcept;
    static Font dynamicFont(std::string_view name, TextStyle style, Font::Weight weight, bool weightFromName);
    /// From a native font: its name, the style, the weight read from the name.
    static Font font(const UIFont& uiFont, TextStyle style);
};

/// The weight word after the name's last "-" (or the whole name) in `table`; regular otherwise.
Font::Weight weightFromFontName(std::string_view name,
                                const std::map<std::string, Font::Weight, std::less<>>& table);

} // namespace hvk
