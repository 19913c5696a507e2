#pragma once
// The fonts views use: text-style fonts that follow the user's text size, derived once from the
// font provider, plus four of the platform's own text styles.
//
//     Text(title).font(Typography::titleStrongL())
#include "VestrelCore/Design/FontProvider.h"
#include "ui/Style.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// The provider, resolved on first use and kept: a later change of the registration does not
/// reach it. Concurrent first uses resolve once.
class FontProviderSlot {
public:
    using Resolver = std::function<std::shared_ptr<const FontProvider>()>;
    explicit FontProviderSlot(Resolver resolve);
    const FontProvider& provider();

    /// Resolves FontProvider from the process-wide container.
    static Resolver fromSharedContainer();

private:
    Resolver resolve_;
    std::once_flag once_;
    std::shared_ptr<const FontProvider> provider_;
};

/// The grid fonts that have a scaling constant, by name.
// clang-format off
#define HVK_DECLARATIVE_FONTS(X) \
    X(bodyRegularXXS) \
    X(bodyRegularXS) \
    X(bodyRegularS) \
    X(bodyRegularM) \
    X(bodyRegularL) \
    X(bodyMediumXXS) \
    X(bodyMediumXS) \
    X(bodyMediumS) \
    X(bodyMediumM) \
    X(bodyMediumL) \
    X(bodyStrongXS) \
    X(bodyStrongS) \
    X(bodyStrongM) \
    X(bodyStrongL) \
    X(titleRegularS) \
    X(titleRegularM) \
    X(titleRegularL) \
    X(titleRegularXL) \
    X(titleMediumL) \
    X(titleStrongL) \
    X(titleStrongXL)
// clang-format on

enum class DeclarativeFont {
#define HVK_DECLARATIVE_CASE(name) name,
    HVK_DECLARATIVE_FONTS(HVK_DECLARATIVE_CASE)
#undef HVK_DECLARATIVE_CASE
};
inline constexpr std::size_t declarativeFontCount = 21;
std::string_view name(DeclarativeFont font) noexcept;

/// The name of a fixed-size font: the family of a custom one, ".SFUI-<Weight>" for the system font.
std::string fontName(const Font& font);
/// A text-style font from a font name: system names (".SF…", "SF…") give the text style at the
/// weight after the name's last "-"; other names the custom family at the style's medium size.
Font dynamicFont(std::string_view fontName, TextStyle style,
                 std::optional<Font::Weight> weight = std::nullopt);

/// Scaling constants over one provider slot, each made once on first read.
class DeclarativeFonts {
public:
    explicit DeclarativeFonts(FontProviderSlot::Resolver resolve);
    const Font& font(DeclarativeFont which);

private:
    FontProviderSlot slot_;
    std::array<std::once_flag, declarativeFontCount> once_;
    std::array<std::optional<Font>, declarativeFontCount> fonts_;
};

struct Typography {
    /// The process-wide constants, over the container's FontProvider.
    static DeclarativeFonts& shared();

#define HVK_TYPOGRAPHY_CONSTANT(name)                                                                        \
    static const Font& name() {                                                                              \
        return shared().font(DeclarativeFont::name);                                                         \
    }
    HVK_DECLARATIVE_FONTS(HVK_TYPOGRAPHY_CONSTANT)
#undef HVK_TYPOGRAPHY_CONSTANT

    static const Font& systemFootnote();
    static const Font& systemSubheadline();
    static const Font& systemBody();
    static const Font& systemTitle();
};

} // namespace hvk
