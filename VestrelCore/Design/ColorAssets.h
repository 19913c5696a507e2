#pragma once
// The design system's colour tokens. Views name a token and nothing else; the values live in
// the app's colour catalogue (resources/Design/colors.json), one light and one dark value each.
//
//     Text("Balance").foregroundColor(ColorAssets::typographyTitle())
#include "VestrelCore/Design/ColorTokenList.h"
#include "ui/Style.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hvk {

struct ColorAssets {
    enum class Token : std::uint8_t {
#define HVK_TOKEN_CASE(name) name,
        HVK_COLOR_TOKENS(HVK_TOKEN_CASE)
#undef HVK_TOKEN_CASE
    };
    static constexpr std::size_t count = 47;

    /// The token's name, which is also its name in the colour catalogue.
    static std::string_view rawValue(Token token) noexcept;
    /// The token of exactly this name; none for any other text.
    static std::optional<Token> token(std::string_view rawValue) noexcept;
    /// All tokens in declaration order.
    static const std::array<Token, count>& allCases() noexcept;

    /// The process-wide colour constant of a token, made on first read from the catalogue
    /// colour (a token missing from the catalogue stops the process).
    static const Color& color(Token token);

#define HVK_COLOR_CONSTANT(name)                                                                             \
    static const Color& name() {                                                                             \
        return color(Token::name);                                                                           \
    }
    HVK_COLOR_TOKENS(HVK_COLOR_CONSTANT)
#undef HVK_COLOR_CONSTANT
};

} // namespace hvk
