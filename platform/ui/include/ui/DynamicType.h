#pragma once
// The user's text size: point sizes of the text styles at every size setting, and how fonts of
// views follow them.
#include "ui/Environment.h"

#include <optional>
#include <string_view>

namespace hvk {

/// The point size of a text style at a text size setting (the platform's table).
double preferredPointSize(TextStyle style, DynamicTypeSize size) noexcept;
/// `font` at `size`: a relative font grows or shrinks as its text style does; a fixed one stays.
Font scaledFont(const Font& font, DynamicTypeSize size);
/// The text size views under `env` are shown at: the user's, within the limit a screen sets.
DynamicTypeSize shownTextSize(const EnvironmentValues& env) noexcept;

const char* name(DynamicTypeSize size) noexcept;
/// "xSmall" ... "accessibility5"; none for anything else.
std::optional<DynamicTypeSize> dynamicTypeSizeNamed(std::string_view name) noexcept;

} // namespace hvk
