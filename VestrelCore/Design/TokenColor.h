#pragma once
// The colour of a token named by text, for the helpers that name tokens (trend, rating).
#include "VestrelCore/Design/ColorAssets.h"

#include <string_view>

namespace hvk::design {

/// The colour of the token of this name; the text colour for a name that is no token.
inline const Color& tokenColor(std::string_view name) {
    const auto token = ColorAssets::token(name);
    return ColorAssets::color(token ? *token : ColorAssets::Token::typographyText);
}

} // namespace hvk::design
