#pragma once
// Card surfaces and configured shadows:
//
//     cardStyleDisplay(LeftToSpendContent(model))          // a tile-styled card
//     content.modifier(ShadowModifier(style.shadowRaised)) // a shadow in the light scheme only
#include "ui/View.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace hvk {

struct Shadow;

/// The shadow of a style entry, drawn only in the light colour scheme and only with a colour
/// and a position of at least three numbers (x offset, y offset, blur radius).
struct ShadowModifier {
    ShadowModifier() = default;
    /// No shadow: nothing set. Else the named colour of the app (`typographyText` without a
    /// name) at the shadow's opacity, and its position.
    explicit ShadowModifier(const std::optional<Shadow>& shadow);

    std::optional<Color> color;
    std::optional<std::vector<std::int64_t>> position;
    AnyView body(const AnyView& content, ViewContext& cx) const;
    /// The body in the given colour scheme.
    AnyView body(const AnyView& content, ColorScheme colorScheme) const;
};

/// Content padded by the default amount on a `backgroundSurface` rectangle, clipped and
/// shadowed as the configured `tile` style says.
struct CardStyleDisplayModifier {
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView cardStyleDisplay(const AnyView& content);

} // namespace hvk
