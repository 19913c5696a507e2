#pragma once
// The app's type scale: two roles (body, title), three weights (regular, medium, strong) and
// six size steps, each tied to a native text style. Code that needs fixed-size fonts resolves
// the provider from the dependency container; views use the scaling constants of Typography.h.
#include "VestrelCore/Design/TextSizes.h"
#include "ui/Style.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace hvk {

class Container;

enum class FontRole { body, title };
enum class FontWeightWord { regular, medium, strong };
enum class SizeStep { XXS, XS, S, M, L, XL };

/// The 36 fonts as (constant name, role, weight, step), in the order of the interface.
// clang-format off
#define HVK_FONT_GRID(X) \
    X(bodyRegularXXS, body, regular, XXS) \
    X(bodyRegularXS, body, regular, XS) \
    X(bodyRegularS, body, regular, S) \
    X(bodyRegularM, body, regular, M) \
    X(bodyRegularL, body, regular, L) \
    X(bodyRegularXL, body, regular, XL) \
    X(bodyMediumXXS, body, medium, XXS) \
    X(bodyMediumXS, body, medium, XS) \
    X(bodyMediumS, body, medium, S) \
    X(bodyMediumM, body, medium, M) \
    X(bodyMediumL, body, medium, L) \
    X(bodyMediumXL, body, medium, XL) \
    X(bodyStrongXXS, body, strong, XXS) \
    X(bodyStrongXS, body, strong, XS) \
    X(bodyStrongS, body, strong, S) \
    X(bodyStrongM, body, strong, M) \
    X(bodyStrongL, body, strong, L) \
    X(bodyStrongXL, body, strong, XL) \
    X(titleRegularXXS, title, regular, XXS) \
    X(titleRegularXS, title, regular, XS) \
    X(titleRegularS, title, regular, S) \
    X(titleRegularM, title, regular, M) \
    X(titleRegularL, title, regular, L) \
    X(titleRegularXL, title, regular, XL) \
    X(titleMediumXXS, title, medium, XXS) \
    X(titleMediumXS, title, medium, XS) \
    X(titleMediumS, title, medium, S) \
    X(titleMediumM, title, medium, M) \
    X(titleMediumL, title, medium, L) \
    X(titleMediumXL, title, medium, XL) \
    X(titleStrongXXS, title, strong, XXS) \
    X(titleStrongXS, title, strong, XS) \
    X(titleStrongS, title, strong, S) \
    X(titleStrongM, title, strong, M) \
    X(titleStrongL, title, strong, L) \
    X(titleStrongXL, title, strong, XL)
// clang-format on

/// The native text style whose preferred font gives a size step its point size.
UIFontTextStyle textStyle(SizeStep step) noexcept;
/// The declarative text style a size step scales with.
TextStyle declarativeTextStyle(SizeStep step) noexcept;
/// Strong is bold, not semibold.
Font::Weight fontWeight(FontWeightWord weight) noexcept;

class FontProvider {
public:
    virtual ~FontProvider() = default;
    /// A fixed-size font of the grid.
    virtual Font font(FontRole role, FontWeightWord weight, SizeStep step) const = 0;

#define HVK_FONT_PROPERTY(name, role, weight, step)                                                          \
    Font name() const {                                                                                      \
        return font(FontRole::role, FontWeightWord::weight, SizeStep::step);                                 \
    }
    HVK_FONT_GRID(HVK_FONT_PROPERTY)
#undef HVK_FONT_PROPERTY
};

/// The system font at the point sizes of the text size setting in force when it is made; a
/// title font equals the body font of the same weight and step.
class DefaultFontProvider final : public FontProvider {
public:
    DefaultFontProvider();
    explicit DefaultFontProvider(DynamicTypeSize textSize);
    Font font(FontRole role, FontWeightWord weight, SizeStep step) const override;

private:
    std::array<Font, 36> fonts_;
};

/// Fixed sizes whatever the user's text size: the named San Francisco faces ("SFProText-…" for
/// body, "SFProDisplay-…" for title) at the medium-category size of each step's text style.
/// Present for banks that ship it; this app registers DefaultFontProvider.
class CustomFontProvider final : public FontProvider {
public:
    CustomFontProvider();
    Font font(FontRole role, FontWeightWord weight, SizeStep step) const override;
    /// "SFProText-Regular" ... "SFProDisplay-Bold".
    static std::string_view fontName(FontRole role, FontWeightWord weight) noexcept;

private:
    std::array<Font, 36> fonts_;
};

/// Registers DefaultFontProvider as the one FontProvider, one instance for the process.
void registerFontProvider(Container& container);

} // namespace hvk
