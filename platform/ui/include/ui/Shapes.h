#pragma once
// Shapes and gradients. A shape is a view that fills the space it is given (with the foreground
// colour unless filled or stroked) and also the outline of `clipShape`:
//
//     Circle().fill(Color::accentColor).frame(40, 40)
//     Capsule().stroke(Color::secondary, 2)
//     Image::asset("avatar").clipShape(Circle())
//     Path().moveTo(0, 0).addLineTo(20, 10).closeSubpath().fill(LinearGradient({Color::red, Color::blue}))
#include "ui/GeometryTypes.h"
#include "ui/Style.h"

#include <string>
#include <vector>

namespace hvk {

class AnyView;

struct GradientStop {
    Color color;
    double location = 0; // 0 ... 1 along the gradient
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

/// A linear gradient: a view of its own, a shape's fill and a background.
struct LinearGradient {
    std::vector<GradientStop> stops;
    UnitPoint startPoint = UnitPoint::top, endPoint = UnitPoint::bottom;

    LinearGradient() = default;
    /// Colours spread evenly from start to end.
    LinearGradient(std::vector<Color> colors, UnitPoint start = UnitPoint::top,
                   UnitPoint end = UnitPoint::bottom);
    LinearGradient(std::vector<GradientStop> stops, UnitPoint start, UnitPoint end);
    AnyView body() const;
    friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

/// What fills a shape: a colour or a gradient.
struct ShapeFill {
    Color color;
    std::optional<LinearGradient> gradient;
    ShapeFill(const Color& c) // NOLINT: a colour is a fill
        : color(c) {}
    ShapeFill(LinearGradient g) // NOLINT: so is a gradient
        : gradient(std::move(g)) {}
    friend bool operator==(const ShapeFill&, const ShapeFill&) = default;
};

struct CornerRadii {
    double topLeading = 0, bottomLeading = 0, bottomTrailing = 0, topTrailing = 0;
    bool isUniform() const {
        return topLeading == bottomLeading && topLeading == bottomTrailing && topLeading == topTrailing;
    }
    friend bool operator==(const CornerRadii&, const CornerRadii&) = default;
};

/// Corners of a rectangle, for `cornerRadius(radius, corners)`.
enum class RectCorner : unsigned { topLeading = 1, topTrailing = 2, bottomLeading = 4, bottomTrailing = 8 };
struct RectCorners {
    unsigned bits = 15;
    constexpr RectCorners() = default;
    constexpr RectCorners(RectCorner c) // NOLINT: a corner is a set of one
        : bits(static_cast<unsigned>(c)) {}
    constexpr explicit RectCorners(unsigned b)
        : bits(b) {}
    constexpr RectCorners operator|(RectCorners o) const { return RectCorners(bits | o.bits); }
    constexpr bool contains(RectCorner c) const { return (bits & static_cast<unsigned>(c)) != 0; }
    static const RectCorners all, top, bottom;
};
inline constexpr RectCorners RectCorners::all{15u};
inline constexpr RectCorners RectCorners::top{3u};
inline constexpr RectCorners RectCorners::bottom{12u};

/// A shape's outline. The named shapes below are shapes with their geometry set.
class Shape {
public:
    enum class Kind { rectangle, roundedRectangle, capsule, circle, ellipse, path };

    Kind kind = Kind::rectangle;
    CornerRadii radii;
    RoundedCornerStyle style = RoundedCornerStyle::circular;
    std::string pathData; // SVG path data, for paths

    /// The shape filled (a view).
    AnyView fill(const ShapeFill& fill) const;
    /// The shape's outline drawn inside its bounds (a view).
    AnyView stroke(const Color& color, double lineWidth = 1) const;
    /// Filled with the foreground colour.
    AnyView body() const;
    friend bool operator==(const Shape&, const Shape&) = default;

protected:
    explicit Shape(Kind k)
        : kind(k) {}
};

struct Rectangle : Shape {
    Rectangle()
        : Shape(Kind::rectangle) {}
};
struct RoundedRectangle : Shape {
    RoundedRectangle(double cornerRadius = 0, RoundedCornerStyle cornerStyle = RoundedCornerStyle::circular);
};
/// A rectangle with a radius per corner.
struct UnevenRoundedRectangle : Shape {
    explicit UnevenRoundedRectangle(CornerRadii radii,
                                    RoundedCornerStyle cornerStyle = RoundedCornerStyle::circular);
};
struct Capsule : Shape {
    Capsule()
        : Shape(Kind::capsule) {}
};
/// The largest circle centred in the space.
struct Circle : Shape {
    Circle()
        : Shape(Kind::circle) {}
};
struct Ellipse : Shape {
    Ellipse()
        : Shape(Kind::ellipse) {}
};

/// A path in the view's points, drawn as SVG. Non-finite coordinates are dropped with the
/// segment they are in.
struct Path : Shape {
    Path()
        : Shape(Kind::path) {}
    Path& moveTo(double x, double y);
    Path& addLineTo(double x, double y);
    Path& addQuadCurve(double toX, double toY, double controlX, double controlY);
    Path& addCurve(double toX, double toY, double control1X, double control1Y, double control2X,
                   double control2Y);
    /// A circular arc around (centerX, centerY) from `startDegrees` to `endDegrees` (0 is the
    /// trailing side, angles grow clockwise on screen).
    Path& addArc(double centerX, double centerY, double radius, double startDegrees, double endDegrees,
                 bool clockwise);
    Path& closeSubpath();
};

} // namespace hvk
