/*
 * Converts colour tokens to names and back, and forwards colour reads to the shared
 * `ColorConstants`. The enumeration and the name table expand from the same list, so a token's
 * number is also its index here.
 */
#include "VestrelCore/Design/ColorAssets.h"

#include "VestrelCore/Design/ColorCatalog.h"

namespace hvk {

namespace {
constexpr std::array<std::string_view, ColorAssets::count> names{
#define HVK_TOKEN_NAME(name) #name,
    HVK_COLOR_TOKENS(HVK_TOKEN_NAME)
#undef HVK_TOKEN_NAME
};
} // namespace

std::string_view ColorAssets::rawValue(Token token) noexcept {
    return names[static_cast<std::size_t>(token)];
}

// Linear, case-sensitive search over the table; the index of the match is the token.
std::optional<ColorAssets::Token> ColorAssets::token(std::string_view rawValue) noexcept {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == rawValue)
            return static_cast<Token>(i);
    return std::nullopt;
}

const std::array<ColorAssets::Token, ColorAssets::count>& ColorAssets::allCases() noexcept {
    // Built once, on the first call; later calls return the same array.
    static const auto cases = [] {
        std::array<Token, count> all{};
        for (std::size_t i = 0; i < count; ++i)
            all[i] = static_cast<Token>(i);
        return all;
    }();
    return cases;
}

const Color& ColorAssets::color(Token token) {
    return ColorConstants::shared().color(token);
}

const UIColor& UIColor::named(ColorAssets::Token token) {
    return ColorConstants::shared().uiColor(token);
}

} // namespace hvk
