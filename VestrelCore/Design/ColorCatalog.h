#pragma once
// The app's colour catalogue: colour names to light and dark values, read from the JSON file
// that also generates the page's CSS variables, so both sides share one source.
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/UIColor.h"
#include "ui/Environment.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class Bundle;

class ColorCatalog {
public:
    /// From text of the form {"name": {"light": "#RRGGBB", "dark": "#RRGGBBAA"}, ...}. Throws
    /// `DecodingError` for malformed JSON and `std::invalid_argument` for a malformed colour.
    static ColorCatalog fromJson(std::string_view text);
    /// "Design/colors.json" of a bundle; none when the bundle has no such file.
    static std::optional<ColorCatalog> inBundle(const Bundle& bundle);
    /// The main bundle's catalogue, read once; a missing or broken file stops the process.
    static const ColorCatalog& main();

    std::optional<UIColor> colorNamed(std::string_view name) const;
    std::size_t size() const noexcept { return colors_.size(); }
    /// Resolves named colours for the views' environment (tokens not in the catalogue: none).
    ColorPalette palette() const;

private:
    std::map<std::string, UIColor, std::less<>> colors_;
};

/// "#RRGGBB" or "#RRGGBBAA" as components; none when malformed.
std::optional<Color::RGBA> parseHexColor(std::string_view text);

/// One-time constants of all tokens over a lookup: each token's catalogue colour is looked up at
/// most once, on the first read of either of its constants, even when threads race for it.
class ColorConstants {
public:
    using Lookup = std::function<std::optional<UIColor>(std::string_view name)>;
    explicit ColorConstants(Lookup lookup);

    const UIColor& uiColor(ColorAssets::Token token);
    const Color& color(ColorAssets::Token token);

    /// The constants that `UIColor` and `ColorAssets` serve, over the main catalogue.
    static ColorConstants& shared();

private:
    struct Slot {
        std::once_flag uiOnce, colorOnce;
        std::optional<UIColor> uiColor;
        std::optional<Color> color;
    };
    Lookup lookup_;
    std::unique_ptr<std::array<Slot, ColorAssets::count>> slots_;
};

} // namespace hvk
