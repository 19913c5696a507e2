#pragma once
// Value types that describe how a view looks: colours, fonts, edges, alignment, sizes.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace hvk {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

enum class ColorScheme { light, dark };

/// A colour: either fixed RGBA, or a named design token that the environment's palette (or the
/// page's CSS variables) resolves, with an opacity applied on top.
class Color {
public:
    struct RGBA {
        double red = 0, green = 0, blue = 0, alpha = 1;
        friend bool operator==(const RGBA&, const RGBA&) = default;
    };

    Color() = default;
    static Color rgba(double red, double green, double blue, double alpha = 1.0);
    /// 0xRRGGBB.
    static Color hex(std::uint32_t rgb, double alpha = 1.0);
    static Color named(std::string token);

    Color opacity(double factor) const;

    bool isNamed() const noexcept { return token_ != nullptr; }
    const std::string& token() const noexcept;
    const RGBA& components() const noexcept { return rgba_; }
    double opacityFactor() const noexcept { return opacity_; }

    friend bool operator==(const Color&, const Color&) = default;

    static const Color clear, black, white, gray, red, green, blue, orange, yellow, accentColor, primary,
        secondary, tertiary;

private:
    // Interned: a design system has a few hundred names, and every element copies its colours.
    const std::string* token_ = nullptr;
    RGBA rgba_{};
    double opacity_ = 1.0;
};

inline const Color Color::clear = Color::rgba(0, 0, 0, 0);
inline const Color Color::black = Color::rgba(0, 0, 0);
inline const Color Color::white = Color::rgba(1, 1, 1);
inline const Color Color::gray = Color::rgba(0.56, 0.56, 0.58);
inline const Color Color::red = Color::rgba(1, 0.23, 0.19);
inline const Color Color::green = Color::rgba(0.2, 0.78, 0.35);
inline const Color Color::blue = Color::rgba(0, 0.48, 1);
inline const Color Color::orange = Color::rgba(1, 0.58, 0);
inline const Color Color::yellow = Color::rgba(1, 0.8, 0);
inline const Color Color::accentColor = Color::named("accent");
inline const Color Color::primary = Color::named("text");
inline const Color Color::secondary = Color::named("text-secondary");
/// The system's tertiary label colour: for glyphs that only hint, such as a row's chevron.
inline const Color Color::tertiary = Color::named("text-tertiary");

/// The text styles with their default point sizes at the standard content size.
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    subheadline,
    body,
    callout,
    footnote,
    caption,
    caption2
};
double defaultSize(TextStyle style) noexcept;
const char* name(TextStyle style) noexcept;

/// A font: a text style (relative to dynamic type) or a fixed size, with weight and design.
/// A design system gives its fonts a token, which the page resolves as a CSS variable.
struct Font {
    enum class Weight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
    enum class Design { default_, rounded, monospaced, serif };

    TextStyle style = TextStyle::body;
    double size = 17;
    Weight weight = Weight::regular;
    Design design = Design::default_;
    std::string family;   // custom family, empty for the system font
    std::string token;    // design-system name, empty when none
    bool relative = true; // scales with dynamic type

    static Font system(double size, Weight weight = Weight::regular, Design design = Design::default_);
    static Font system(TextStyle style, Weight weight = Weight::regular);
    static Font custom(std::string family, double size, TextStyle relativeTo = TextStyle::body);

    Font weighted(Weight w) const;
    Font bold() const { return weighted(Weight::bold); }
    Font withToken(std::string name) const;

    friend bool operator==(const Font&, const Font&) = default;

    static const Font largeTitle, title, title2, title3, headline, subheadline, body, callout, footnote,
        caption, caption2;
};

inline const Font Font::largeTitle = Font::system(TextStyle::largeTitle);
inline const Font Font::title = Font::system(TextStyle::title);
inline const Font Font::title2 = Font::system(TextStyle::title2);
inline const Font Font::title3 = Font::system(TextStyle::title3);
inline const Font Font::headline = Font::system(TextStyle::headline, Font::Weight::semibold);
inline const Font Font::subheadline = Font::system(TextStyle::subheadline);
inline const Font Font::body = Font::system(TextStyle::body);
inline const Font Font::callout = Font::system(TextStyle::callout);
inline const Font Font::footnote = Font::system(TextStyle::footnote);
inline const Font Font::caption = Font::system(TextStyle::caption);
inline const Font Font::caption2 = Font::system(TextStyle::caption2);

enum class Edge : unsigned { top = 1, leading = 2, bottom = 4, trailing = 8 };

/// A set of edges: `Edges::horizontal`, `Edges::all`, or one `Edge`.
struct Edges {
    unsigned bits = 0;
    constexpr Edges() = default;
    constexpr Edges(Edge edge)
        : bits(static_cast<unsigned>(edge)) {} // NOLINT: an edge is a set of one
    constexpr explicit Edges(unsigned b)
        : bits(b) {}
    constexpr bool contains(Edge e) const { return (bits & static_cast<unsigned>(e)) != 0; }
    constexpr Edges operator|(Edges o) const { return Edges(bits | o.bits); }
    friend constexpr bool operator==(Edges, Edges) = default;

    static const Edges top, leading, bottom, trailing, horizontal, vertical, all;
};
inline constexpr Edges Edges::top{Edge::top};
inline constexpr Edges Edges::leading{Edge::leading};
inline constexpr Edges Edges::bottom{Edge::bottom};
inline constexpr Edges Edges::trailing{Edge::trailing};
inline constexpr Edges Edges::horizontal{2u | 8u};
inline constexpr Edges Edges::vertical{1u | 4u};
inline constexpr Edges Edges::all{15u};

struct EdgeInsets {
    double top = 0, leading = 0, bottom = 0, trailing = 0;
    bool isZero() const { return top == 0 && leading == 0 && bottom == 0 && trailing == 0; }
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

enum class HAlign : std::uint8_t { leading, center, trailing };
enum class VAlign : std::uint8_t { top, center, bottom, firstTextBaseline, lastTextBaseline };

struct Alignment {
    HAlign horizontal = HAlign::center;
    VAlign vertical = VAlign::center;
    friend constexpr bool operator==(const Alignment&, const Alignment&) = default;
    static const Alignment center, top, bottom, leading, trailing, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
};
inline constexpr Alignment Alignment::center{};
inline constexpr Alignment Alignment::top{HAlign::center, VAlign::top};
inline constexpr Alignment Alignment::bottom{HAlign::center, VAlign::bottom};
inline constexpr Alignment Alignment::leading{HAlign::leading, VAlign::center};
inline constexpr Alignment Alignment::trailing{HAlign::trailing, VAlign::center};
inline constexpr Alignment Alignment::topLeading{HAlign::leading, VAlign::top};
inline constexpr Alignment Alignment::topTrailing{HAlign::trailing, VAlign::top};
inline constexpr Alignment Alignment::bottomLeading{HAlign::leading, VAlign::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HAlign::trailing, VAlign::bottom};

enum class TextAlignment : std::uint8_t { leading, center, trailing };

/// The arguments of `frame`; unset members leave that dimension to the content.
struct FrameSpec {
    std::optional<double> width = std::nullopt, height = std::nullopt;
    std::optional<double> minWidth = std::nullopt, idealWidth = std::nullopt, maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt, idealHeight = std::nullopt, maxHeight = std::nullopt;
    Alignment alignment = Alignment::center;
    friend bool operator==(const FrameSpec&, const FrameSpec&) = default;
};

struct ShadowStyle {
    Color color = Color::black.opacity(0.33);
    double radius = 0, x = 0, y = 0;
    friend bool operator==(const ShadowStyle&, const ShadowStyle&) = default;
};

struct Border {
    Color color;
    double width = 1;
    friend bool operator==(const Border&, const Border&) = default;
};

enum class RoundedCornerStyle { circular, continuous };

} // namespace hvk
