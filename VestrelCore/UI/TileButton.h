#pragma once
// `TileButton`: the large action tile (an icon above a centred label of at most two lines) that
// screens place in pairs or grids; filled with the configured tile look, or drawn as a dashed
// outline. A tile is disabled by disabling the view around it.
#include "foundation/URL.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

enum class TileButtonStyle { regular, dashed };

struct TileButton {
    /// The tile's height at the default text size; it follows the user's text size.
    static constexpr double tileSizeBase = 86;
    /// The dashed outline's radius when the app has no style configuration.
    static constexpr double defaultCornerRadius = 4;
    /// How far a label may shrink to stay in its two lines.
    static constexpr double labelMinimumScale = 0.75;

    std::optional<AnyView> image;
    std::optional<URL> iconUrl;
    /// Whether the current locale's dictionary was read when the tile was made.
    bool labelIsHyphenated = true;
    /// Stored with soft hyphens at the hyphenation points of the current locale when its
    /// dictionary was read; else stored as given and shown hyphenated once it is.
    std::optional<std::string> label;
    std::function<void()> action;
    std::optional<Color> iconColor;
    std::optional<Color> labelColor;
    TileButtonStyle style = TileButtonStyle::regular;
    std::optional<Color> backgroundColor;
    std::optional<Font> font;
    /// The configured tile radius, read once here.
    double cornerRadius = defaultCornerRadius;

    TileButton(std::optional<AnyView> image, std::optional<URL> iconUrl, std::optional<std::string> label,
               std::optional<Color> iconColor, std::optional<Color> labelColor, TileButtonStyle style,
               std::optional<Color> backgroundColor, std::optional<Font> font, std::function<void()> action);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
