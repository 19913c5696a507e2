#pragma once
// `ImageTitleSubtitleSectionItem`: an optional tinted image beside a title and a subtitle, the
// header or first row of a list section. Its spacings (12 and 8 points at the default text
// size) grow and shrink with the user's text size as the body text style does.
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

/// A length that follows the user's text size relative to the body text style.
struct ScaledMetric {
    double baseValue;
    /// The length at `size`: `baseValue` at the default size.
    double value(DynamicTypeSize size) const;
};

struct ImageTitleSubtitleSectionItem {
    std::optional<AnyView> image;
    /// Also when absent: an absent colour clears one set by an enclosing view.
    std::optional<Color> imageColor;
    std::optional<std::string> title;
    std::optional<std::string> subtitle;
    Font titleFont;
    Font subtitleFont;
    /// Absent: `typographyText`.
    std::optional<Color> titleForegroundColor;
    ScaledMetric horizontalStackSpacing{12};
    ScaledMetric verticalStackSpacing{8};

    ImageTitleSubtitleSectionItem(std::optional<AnyView> image, std::optional<Color> imageColor,
                                  std::optional<std::string> title, std::optional<std::string> subtitle,
                                  Font titleFont, Font subtitleFont, std::optional<Color> titleForegroundColor);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
