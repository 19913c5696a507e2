/*
 * Scales fonts to the reader's text size, using a table of point sizes by text size and text
 * style. The size used is the environment's, capped by its limit. applyTextEnvironment puts the
 * result on an element being built; the large size is the baseline, at which fonts stay as they
 * are.
 */
#include "ui/DynamicType.h"

#include "DrawingInternal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hvk {

namespace {
// Rows: xSmall ... accessibility5; columns: the text styles in the order of TextStyle.
constexpr std::array<std::array<double, 11>, 12> pointSizes{{
    {31, 25, 19, 17, 14, 12, 14, 13, 12, 11, 11},
    {32, 26, 20, 18, 15, 13, 15, 14, 12, 11, 11},
    {33, 27, 21, 19, 16, 14, 16, 15, 12, 11, 11},
    {34, 28, 22, 20, 17, 15, 17, 16, 13, 12, 11},
    {36, 30, 24, 22, 19, 17, 19, 18, 15, 14, 13},
    {38, 32, 26, 24, 21, 19, 21, 20, 17, 16, 15},
    {40, 34, 28, 26, 23, 21, 23, 22, 19, 18, 17},
    {44, 38, 34, 31, 28, 25, 28, 26, 23, 22, 20},
    {48, 43, 39, 37, 33, 30, 33, 32, 27, 26, 24},
    {52, 48, 44, 43, 40, 36, 40, 38, 33, 32, 29},
    {56, 53, 50, 49, 47, 42, 47, 44, 38, 37, 34},
    {60, 58, 56, 55, 53, 49, 53, 51, 44, 43, 40},
}};
constexpr const char* names[] = {"xSmall",         "small",          "medium",         "large",
                                 "xLarge",         "xxLarge",        "xxxLarge",       "accessibility1",
                                 "accessibility2", "accessibility3", "accessibility4", "accessibility5"};
// Checks the count only; the order of the names must match the rows and the enum by hand.
static_assert(std::size(names) == pointSizes.size());
} // namespace

double preferredPointSize(TextStyle style, DynamicTypeSize size) noexcept {
    return pointSizes[static_cast<std::size_t>(size)][static_cast<std::size_t>(style)];
}

Font scaledFont(const Font& font, DynamicTypeSize size) {
    if (!font.relative || size == DynamicTypeSize::large)
        return font;
    Font scaled = font;
    // A custom size grows in proportion to its style. With a style of 17 points at large and 23 at
    // xxxLarge, a 15-point font gives 20.29, which rounds to 20.5. The result is still marked
    // relative, so scaling it again would compound.
    double factor =
        preferredPointSize(font.style, size) / preferredPointSize(font.style, DynamicTypeSize::large);
    scaled.size = std::round(font.size * factor * 2) / 2; // half points, as the platform rounds
    return scaled;
}

const char* name(DynamicTypeSize size) noexcept {
    return names[static_cast<std::size_t>(size)];
}

// The match is exact, including case; any other text gives nullopt.
std::optional<DynamicTypeSize> dynamicTypeSizeNamed(std::string_view text) noexcept {
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (text == names[i])
            return static_cast<DynamicTypeSize>(i);
    return std::nullopt;
}

DynamicTypeSize shownTextSize(const EnvironmentValues& env) noexcept {
    // The enum runs from small to large, so min applies the cap: accessibility3 with a limit of
    // xxxLarge shows as xxxLarge.
    return std::min(env.get<DynamicTypeSizeKey>(), env.get<DynamicTypeSizeLimitKey>());
}

namespace detail {

void applyTextEnvironment(Element& e, const EnvironmentValues& env) {
    // Comes before the early returns below, so an image is redacted at the large size too.
    if (e.kind == ElementKind::image && env.get<RedactionReasonsKey>() == RedactionReasons::placeholder)
        e.setAttribute("redacted", "placeholder");
    const auto size = shownTextSize(env);
    if (size == DynamicTypeSize::large)
        return;
    // An element without a font is scaled as body text and then carries an explicit font.
    Font font = e.font.value_or(Font::body);
    if (!font.relative)
        return;
    e.font = scaledFont(font, size);
    e.setAttribute("dynamicTypeSize", name(size));
}

} // namespace detail
} // namespace hvk
