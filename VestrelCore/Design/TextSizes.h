#pragma once
// The platform's text styles of its native fonts and their point sizes at every text size
// setting, and the user's text size setting in force.
#include "ui/Environment.h"

namespace hvk {

/// The native text styles (title1 and caption1 where the views say title and caption).
enum class UIFontTextStyle {
    largeTitle,
    title1,
    title2,
    title3,
    headline,
    subheadline,
    body,
    callout,
    footnote,
    caption1,
    caption2
};

/// The point size of the preferred font of a text style at a text size setting.
double preferredPointSize(UIFontTextStyle style, DynamicTypeSize size) noexcept;

/// The user's text size setting now (large unless changed).
DynamicTypeSize preferredContentSizeCategory() noexcept;
void setPreferredContentSizeCategory(DynamicTypeSize size) noexcept;

} // namespace hvk
