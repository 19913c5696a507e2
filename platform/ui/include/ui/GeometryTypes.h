#pragma once
// Points, sizes and rectangles of the layout, in CSS pixels (the platform's points).
#include "ui/Style.h"

namespace hvk {

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A point in a view's bounds as fractions of its size: (0, 0) top leading, (1, 1) bottom trailing.
struct UnitPoint {
    double x = 0.5, y = 0.5;
    friend bool operator==(const UnitPoint&, const UnitPoint&) = default;
    static const UnitPoint center, top, bottom, leading, trailing, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
};
inline constexpr UnitPoint UnitPoint::center{0.5, 0.5};
inline constexpr UnitPoint UnitPoint::top{0.5, 0};
inline constexpr UnitPoint UnitPoint::bottom{0.5, 1};
inline constexpr UnitPoint UnitPoint::leading{0, 0.5};
inline constexpr UnitPoint UnitPoint::trailing{1, 0.5};
inline constexpr UnitPoint UnitPoint::topLeading{0, 0};
inline constexpr UnitPoint UnitPoint::topTrailing{1, 0};
inline constexpr UnitPoint UnitPoint::bottomLeading{0, 1};
inline constexpr UnitPoint UnitPoint::bottomTrailing{1, 1};

/// Where a geometry reader stands, as the page measured it.
struct GeometryReport {
    Size size;
    Point origin; // top leading corner in the window
    /// How far the screen's unsafe edges (status bar, home indicator) reach into the reader.
    EdgeInsets safeAreaInsets;
    friend bool operator==(const GeometryReport&, const GeometryReport&) = default;
};

/// One step of a drag, in the dragged element's own space.
struct DragReport {
    bool ended = false;
    Point location, start;
    Point velocity; // points per second, when the page knows it
};

} // namespace hvk
