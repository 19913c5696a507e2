#pragma once
// Charts of values over time, drawn by the page in SVG (web/chart.js):
//
//     Chart({.marks = {LineMark{points, {.lineWidth = 2.5}}, AreaMark{points, {.opacity = 0.5}}},
//            .xAxis = {.preset = AxisPreset::aligned, .label = [](Date d) { return monthText(d); }},
//            .yAxis = {.label = [](double v) { return numberText(v); }},
//            .overlay = [](const ChartProxy& chart) { return touchLayer(chart); }})
//
// The chart fills the space it is offered. The app lays it out (scales, ticks, paths in CSS
// pixels of the size the page measured); the page only draws. The overlay is laid over the
// chart from its top leading corner and gets a proxy that converts between plot positions and
// values, so a drag reported by the page becomes a date on the app's side.
#include "foundation/Date.h"
#include "ui/Geometry.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

/// One plotted value: x is a date, y a number.
struct ChartDatum {
    Date x;
    double y = 0;
    friend bool operator==(const ChartDatum&, const ChartDatum&) = default;
};

/// How a line or an area runs between its points.
struct ChartInterpolation {
    enum class Kind { linear, cardinal, monotone } kind = Kind::linear;
    double tension = 0; // cardinal only: 0 the loosest curve, 1 straight segments

    static ChartInterpolation linear() { return {}; }
    static ChartInterpolation cardinal(double tension) { return {Kind::cardinal, tension}; }
    /// Never overshoots its points: a rising run of values stays rising between them.
    static ChartInterpolation monotone() { return {Kind::monotone, 0}; }
    friend bool operator==(const ChartInterpolation&, const ChartInterpolation&) = default;
};

struct LineStyle {
    double lineWidth = 2;
    bool roundCapsAndJoins = false;
    std::optional<Color> color = std::nullopt; // none: the chart's series colour
    ChartInterpolation interpolation = ChartInterpolation::linear();
};
struct LineMark {
    std::vector<ChartDatum> points;
    LineStyle style = {};
};

struct AreaStyle {
    double opacity = 1;
    std::optional<Color> color = std::nullopt; // none: the chart's series colour
    ChartInterpolation interpolation = ChartInterpolation::linear();
};
/// The surface between the curve through `points` and the value 0.
struct AreaMark {
    std::vector<ChartDatum> points;
    AreaStyle style = {};
};

/// A round symbol at one value: filled, with an optional outline laid over it.
struct PointMark {
    ChartDatum at;
    double diameter = 8;
    std::optional<Color> fill = std::nullopt; // none: the series colour
    std::optional<Color> outline = std::nullopt;
    double outlineWidth = 0;
};

/// A line across the whole plot at a date (vertical) or at a value (horizontal).
struct RuleMark {
    std::variant<Date, double> at;
    double lineWidth = 1;
    std::optional<Color> color = std::nullopt;
};

using ChartMark = std::variant<LineMark, AreaMark, PointMark, RuleMark>;

/// Automatic: labels centred under their ticks; aligned: labels start at their tick.
enum class AxisPreset { automatic, aligned };

struct ChartXAxis {
    AxisPreset preset = AxisPreset::automatic;
    std::function<std::string(Date)> label = nullptr; // none: no labels
    std::optional<Font> font = std::nullopt;
};
struct ChartYAxis {
    std::function<std::string(double)> label = nullptr;
    std::optional<Font> font = std::nullopt;
};

/// The scales of a laid-out chart. Positions are in the plot's own space (0 at its top leading
/// corner); `plotFrame` places the plot in the chart's space.
class ChartProxy {
public:
    ChartProxy() = default;
    ChartProxy(Rect plotFrame, Date xMin, Date xMax, double yMin, double yMax, bool hasData);

    Rect plotFrame() const { return plot_; }
    /// The whole chart's size: the plot and its axis labels.
    Size chartSize() const { return chart_; }
    ChartProxy withChartSize(Size size) const {
        auto copy = *this;
        copy.chart_ = size;
        return copy;
    }
    /// None when the chart has no data to scale by.
    std::optional<double> positionForX(Date date) const;
    std::optional<double> positionForY(double value) const;
    std::optional<Date> valueAtX(double position) const;
    std::optional<double> valueAtY(double position) const;

private:
    Rect plot_{};
    Size chart_{};
    double xMin_ = 0, xMax_ = 1, yMin_ = 0, yMax_ = 1;
    bool hasData_ = false;
};

struct ChartContent {
    std::vector<ChartMark> marks;
    ChartXAxis xAxis = {};
    ChartYAxis yAxis = {};
    /// Laid over the chart with the chart's size, from its top leading corner.
    std::function<AnyView(const ChartProxy&)> overlay = nullptr;
};

/// Until the page has measured the chart it is laid out for this size.
inline constexpr Size defaultChartSize{358, 220};

AnyView Chart(ChartContent content);

// The layout on its own, for tests and for the benchmark.
struct ChartTick {
    double position = 0; // x: from the plot's leading edge; y: from its top
    std::string label;
    friend bool operator==(const ChartTick&, const ChartTick&) = default;
};
struct ChartLayout {
    ChartProxy proxy;
    std::vector<ChartTick> xTicks, yTicks;
    /// What the page draws: the JSON that web/chart.js reads.
    std::string spec;
};
ChartLayout layoutChart(const ChartContent& content, Size size);

/// The values that the automatic y axis marks, for a domain of `lower` ... `upper`: round
/// steps (1, 2 or 5 times a power of ten), at most `maxCount` of them and at least two.
std::vector<double> niceTicks(double lower, double upper, int maxCount);
/// The dates that the x axis marks: whole days, weeks, months or years (in `calendar`), as
/// many as fit `maxCount`.
std::vector<Date> dateTicks(Date lower, Date upper, int maxCount);

/// SVG path data through `points` (already in plot pixels, ascending x).
std::string curvePath(const std::vector<Point>& points, ChartInterpolation interpolation);

} // namespace hvk
