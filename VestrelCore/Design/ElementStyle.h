#pragma once
// Gives a view the configured corner radius and shadows of an element kind (buttons, tiles, cards).
#include "VestrelCore/Design/ElementLook.h"
#include "ui/View.h"

#include <optional>

namespace hvk {

/// Clips `content` to the look's rounded shape (square without a look) and adds its two shadows;
/// no shadow in the dark scheme or for a position of fewer than three numbers.
AnyView elementStyle(const AnyView& content, const std::optional<ElementLook>& look, ColorScheme scheme);
/// The same with the configured look of `type`.
AnyView elementStyle(const AnyView& content, StyleType type, ColorScheme scheme);

} // namespace hvk
