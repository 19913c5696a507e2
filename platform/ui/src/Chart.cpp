/*
 * Turns chart marks into plot geometry and a JSON text that the native "chart" view draws.
 * ChartBody measures the space and calls layoutChart, which settles domains, ticks and gutters
 * before it builds the proxy, and writes the JSON last, because each step needs the results of the
 * one before. ChartProxy converts between data values and positions, both for the layout and for
 * the caller's overlay. The tick and path functions know nothing of the marks and work on plain
 * ranges and points.
 */
#include "ui/Chart.h"

#include "foundation/Calendar.h"
#include "ui/Views.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace hvk {

// ---- Proxy ----

ChartProxy::ChartProxy(Rect plotFrame, Date xMin, Date xMax, double yMin, double yMax, bool hasData)
    : plot_(plotFrame)
    , xMin_(xMin.timeIntervalSinceReferenceDate())
    , xMax_(xMax.timeIntervalSinceReferenceDate())
    , yMin_(yMin)
    , yMax_(yMax)
    , hasData_(hasData && xMax_ > xMin_ && yMax > yMin) {}

// Maps a date linearly to a distance from the plot's left edge. Nothing is clamped, so a date
// outside the domain gives a negative position or one beyond the width. The constructor clears
// hasData_ unless both spans are positive, which keeps the divisor from being zero.
std::optional<double> ChartProxy::positionForX(Date date) const {
    if (!hasData_)
        return std::nullopt;
    auto p = (date.timeIntervalSinceReferenceDate() - xMin_) / (xMax_ - xMin_) * plot_.size.width;
    return std::isfinite(p) ? std::optional<double>(p) : std::nullopt;
}
std::optional<double> ChartProxy::positionForY(double value) const {
    if (!hasData_ || !std::isfinite(value))
        return std::nullopt;
    // Positions grow downwards, so the largest value sits at 0. With a domain of 0 to 100 and a
    // height of 200, the value 75 lands at 50.
    auto p = (yMax_ - value) / (yMax_ - yMin_) * plot_.size.height;
    return std::isfinite(p) ? std::optional<double>(p) : std::nullopt;
}
// Inverse of positionForX. A position outside the plot is extrapolated to a date outside the
// domain.
std::optional<Date> ChartProxy::valueAtX(double position) const {
    // The width is the divisor here, so a plot without width has no answer even when it has data.
    if (!hasData_ || !std::isfinite(position) || plot_.size.width <= 0)
        return std::nullopt;
    return Date::fromTimeIntervalSinceReferenceDate(xMin_ + position / plot_.size.width * (xMax_ - xMin_));
}
std::optional<double> ChartProxy::valueAtY(double position) const {
    if (!hasData_ || !std::isfinite(position) || plot_.size.height <= 0)
        return std::nullopt;
    return yMax_ - position / plot_.size.height * (yMax_ - yMin_);
}

// ---- Ticks ----

std::vector<double> niceTicks(double lower, double upper, int maxCount) {
    // The step below divides by maxCount - 1, so fewer than two ticks can't be asked for.
    maxCount = std::max(maxCount, 2);
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return {};
    if (upper < lower)
        std::swap(lower, upper);
    if (upper == lower) { // one value: a step around it
        // A tenth of the value to either side: 50 becomes 45 to 55. Zero has no tenth to use, so
        // it becomes -1 to 1.
        double pad = lower == 0 ? 1 : std::abs(lower) * 0.1;
        lower -= pad;
        upper += pad;
    }
    double span = upper - lower;
    // Two finite ends can still be so far apart that their difference overflows to infinity; the
    // ends themselves are then the ticks.
    if (!std::isfinite(span) || span <= 0)
        return {lower, upper};
    // Starts at the power of ten at or below the ideal step. For 0 to 97 with 5 ticks the ideal is
    // 24.25, so it starts at 10: steps of 10 need 11 ticks, steps of 20 need 6, and steps of 50
    // need 3, which gives 0, 50, 100.
    double step = std::pow(10.0, std::floor(std::log10(span / (maxCount - 1))));
    static constexpr double factors[] = {1, 2, 5};
    for (int round = 0; round < 64; ++round) {
        for (double f : factors) {
            double s = step * f;
            // The ends are rounded outwards to whole steps, so the ticks enclose the range.
            // layoutChart relies on this when it takes the first and last tick as its domain.
            double first = std::floor(lower / s) * s, last = std::ceil(upper / s) * s;
            double count = std::round((last - first) / s) + 1;
            if (count <= maxCount && std::isfinite(count)) {
                std::vector<double> ticks;
                for (int i = 0; i < static_cast<int>(count); ++i) {
                    // Multiplying from the first tick keeps rounding errors from adding up, as
                    // they would with repeated addition.
                    double v = first + i * s;
                    ticks.push_back(std::abs(v) < s * 1e-9 ? 0.0 : v); // no "-0"
                }
                return ticks;
            }
        }
        step *= 10;
    }
    return {lower, upper};
}

namespace {

// One candidate spacing for date ticks, such as 3 months.
struct DateStep {
    CalendarComponent unit;
    int count;
};

// First tick at or after `lower` for whole `step`s of its unit, aligned to the unit's multiples.
std::optional<Date> firstAlignedTick(const Calendar& calendar, Date lower, DateStep step) {
    auto c = calendar.dateComponents(lower);
    DateComponents start;
    if (step.unit == CalendarComponent::day) {
        // Day steps begin at the first midnight at or after the lower end, whatever their count; a
        // step of 7 days is not tied to a weekday.
        auto d = calendar.startOfDay(lower);
        return d < lower ? calendar.date(CalendarComponent::day, 1, d) : std::optional<Date>(d);
    }
    if (step.unit == CalendarComponent::month) {
        // Integer division rounds down to the start of the block: for steps of 3 months, May gives
        // (5 - 1) / 3 * 3 = 3, so April.
        int month0 = (c.month.value_or(1) - 1) / step.count * step.count; // 0-based, aligned
        start.year = c.year;
        start.month = month0 + 1;
    } else {
        int year = c.year.value_or(2001);
        // The remainder of a negative year is negative in C++; adding the step and taking it again
        // makes it positive. With steps of 10, 2024 goes to 2020 and -3 to -10.
        start.year = year - ((year % step.count) + step.count) % step.count;
        start.month = 1;
    }
    start.day = 1;
    start.hour = 0;
    start.minute = 0;
    start.second = 0;
    auto d = calendar.date(start);
    // The aligned date may lie before the range, so it moves on by whole steps until it is inside
    // or past it. The guard bounds the loop, and a date the calendar can't form ends it with no
    // result.
    for (int guard = 0; d && *d < lower && guard < 4; ++guard)
        d = calendar.date(step.unit, step.count, *d);
    return d;
}

} // namespace

// Ticks stay within the range and do not widen it, unlike those of niceTicks. A range that lies
// between two midnights therefore gets an empty list.
std::vector<Date> dateTicks(Date lower, Date upper, int maxCount) {
    maxCount = std::max(maxCount, 1);
    if (upper < lower)
        std::swap(lower, upper);
    double days = upper.timeIntervalSince(lower) / 86400;
    if (!std::isfinite(days))
        return {};
    // Ordered from fine to coarse, since the first step that fits is taken.
    static constexpr DateStep steps[] = {
        {CalendarComponent::day, 1},   {CalendarComponent::day, 2},    {CalendarComponent::day, 7},
        {CalendarComponent::day, 14},  {CalendarComponent::month, 1},  {CalendarComponent::month, 2},
        {CalendarComponent::month, 3}, {CalendarComponent::month, 6},  {CalendarComponent::year, 1},
        {CalendarComponent::year, 2},  {CalendarComponent::year, 5},   {CalendarComponent::year, 10},
        {CalendarComponent::year, 25}, {CalendarComponent::year, 50},  {CalendarComponent::year, 100},
        {CalendarComponent::year, 250}, {CalendarComponent::year, 1000}};
    auto approxDays = [](DateStep s) {
        return s.unit == CalendarComponent::day ? s.count : s.unit == CalendarComponent::month ? s.count * 30.4 : s.count * 365.25;
    };
    const auto calendar = Calendar::current();
    for (auto step : steps) {
        // A cheap estimate that spares the calendar work for steps that are far too fine. For 90
        // days and at most 5 ticks, 14 days is still too fine at about 6.4 steps, and one month
        // passes at about 3.
        if (days / approxDays(step) + 1 > maxCount + 1)
            continue;
        std::vector<Date> ticks;
        auto d = firstAlignedTick(calendar, lower, step);
        // Lets the list grow to one more than maxCount, which is how the test after the loop
        // notices that the step is too fine and moves on to the next.
        while (d && *d <= upper && static_cast<int>(ticks.size()) <= maxCount) {
            ticks.push_back(*d);
            auto next = calendar.date(step.unit, step.count, *d);
            // Without this, a calendar that fails to advance would repeat the same date.
            if (!next || *next <= *d)
                break;
            d = next;
        }
        if (static_cast<int>(ticks.size()) <= maxCount)
            return ticks;
    }
    return {};
}

// ---- Paths ----

namespace {

// Writes a number for path data and JSON with at most one decimal and always a point, whatever the
// locale: 12.04 gives "12" and 12.06 gives "12.1". JSON has no NaN or infinity, so those become 0,
// as does a number too long for the buffer.
void appendChartNumber(std::string& out, double v) {
    if (!std::isfinite(v))
        v = 0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::round(v * 10) / 10, std::chars_format::fixed, 1);
    if (ec == std::errc()) {
        // "12.0" -> "12": shorter specs for the page
        if (end - buf >= 2 && end[-1] == '0' && end[-2] == '.')
            end -= 2;
        // A small negative such as -0.04 rounds to minus zero, which would otherwise appear as
        // "-0".
        if (end - buf == 2 && buf[0] == '-' && buf[1] == '0')
            out += '0';
        else
            out.append(buf, end);
    } else {
        out += '0';
    }
}

void appendChartPoint(std::string& out, char command, Point p) {
    out += command;
    appendChartNumber(out, p.x);
    out += ',';
    appendChartNumber(out, p.y);
}

// An absolute cubic in SVG path syntax, with c1 and c2 as control points. It starts where the
// previous command ended, so the path must already have a current point.
void appendCubic(std::string& out, Point c1, Point c2, Point p) {
    out += 'C';
    appendChartNumber(out, c1.x);
    out += ',';
    appendChartNumber(out, c1.y);
    out += ' ';
    appendChartNumber(out, c2.x);
    out += ',';
    appendChartNumber(out, c2.y);
    out += ' ';
    appendChartNumber(out, p.x);
    out += ',';
    appendChartNumber(out, p.y);
}

// Tangent slope at p1 between its neighbours for a curve that never overshoots.
double monotoneSlope(Point p0, Point p1, Point p2) {
    double h0 = p1.x - p0.x, h1 = p2.x - p1.x;
    // Points that share an x, or run backwards, have no usable slope; flat is the fallback.
    if (h0 <= 0 || h1 <= 0)
        return 0;
    double s0 = (p1.y - p0.y) / h0, s1 = (p2.y - p1.y) / h1;
    // The slopes on the two sides differ in sign or one is flat, so p1 is a peak, a valley or the
    // edge of a plateau. A flat tangent keeps the curve from passing beyond it.
    if (s0 * s1 <= 0)
        return 0;
    double p = (s0 * h1 + s1 * h0) / (h0 + h1);
    double sign = s0 > 0 ? 1 : -1;
    // The result is the weighted mean slope, capped at twice the smaller of the neighbouring
    // slopes. For (0,0), (1,1), (2,4) the slopes are 1 and 3, the mean is 2 and the cap is also 2,
    // so the tangent is 2.
    return sign * std::min({std::abs(s0), std::abs(s1), 0.5 * std::abs(p)}) * 2;
}

} // namespace

// Returns SVG path data through all the points, or an empty text for no points. Points are taken
// in the order given, and the monotone curve expects x not to decrease, which finiteSorted sees to
// for layoutChart.
std::string curvePath(const std::vector<Point>& points, ChartInterpolation interpolation) {
    std::string out;
    if (points.empty())
        return out;
    out.reserve(points.size() * (interpolation.kind == ChartInterpolation::Kind::linear ? 14 : 40));
    appendChartPoint(out, 'M', points[0]);
    const auto n = points.size();
    if (n == 1) {
        out += "h0"; // a dot where caps are round
        return out;
    }
    switch (interpolation.kind) {
    case ChartInterpolation::Kind::linear:
        for (std::size_t i = 1; i < n; ++i)
            appendChartPoint(out, 'L', points[i]);
        break;
    case ChartInterpolation::Kind::cardinal: {
        // Tension 1 gives k = 0, which puts the control points on the ends and so draws straight
        // lines; tension 0 gives 1/6, the roundest curve.
        double k = (1 - std::clamp(interpolation.tension, 0.0, 1.0)) / 6;
        for (std::size_t i = 1; i < n; ++i) {
            // The first and last segments lack a neighbour on one side, so the end point is used
            // twice.
            Point p0 = points[i >= 2 ? i - 2 : 0], p1 = points[i - 1], p2 = points[i],
                  p3 = points[i + 1 < n ? i + 1 : n - 1];
            // Each control point leaves its end in parallel to the line between that end's
            // neighbours. Adjoining segments share this direction, which makes the joint smooth.
            appendCubic(out, {p1.x + k * (p2.x - p0.x), p1.y + k * (p2.y - p0.y)},
                        {p2.x - k * (p3.x - p1.x), p2.y - k * (p3.y - p1.y)}, p2);
        }
        break;
    }
    case ChartInterpolation::Kind::monotone: {
        std::vector<double> tangent(n, 0);
        auto secant = [&](std::size_t i) { // from i to i + 1
            double dx = points[i + 1].x - points[i].x;
            // Two points at one x would divide by zero; slope 0 stands in.
            return dx > 0 ? (points[i + 1].y - points[i].y) / dx : 0.0;
        };
        // The end points have a neighbour on one side only and take the slope of that segment.
        // There are at least two points here, so n - 2 is a valid index.
        tangent[0] = secant(0);
        tangent[n - 1] = secant(n - 2);
        for (std::size_t i = 1; i + 1 < n; ++i)
            tangent[i] = monotoneSlope(points[i - 1], points[i], points[i + 1]);
        for (std::size_t i = 1; i < n; ++i) {
            Point a = points[i - 1], b = points[i];
            // Control points sit a third of the way in from each end, along the tangent there.
            // From (0,0) to (3,3) with both tangents 1 they are (1,1) and (2,2), which gives a
            // straight line.
            double dx = (b.x - a.x) / 3;
            if (dx <= 0) { // two values at one date: straight up or down
                appendChartPoint(out, 'L', b);
                continue;
            }
            appendCubic(out, {a.x + dx, a.y + tangent[i - 1] * dx}, {b.x - dx, b.y - tangent[i] * dx}, b);
        }
        break;
    }
    }
    return out;
}

// ---- Layout ----

namespace {

bool plainJsonChar(char ch) {
    // Bytes from 0x80 up count as plain, so UTF-8 text is copied unchanged. Without the cast they
    // would be negative where char is signed and fail the test.
    auto c = static_cast<unsigned char>(ch);
    return c >= 0x20 && c != '"' && c != '\\';
}

void appendChartJsonString(std::string& out, std::string_view text) {
    out += '"';
    // Path data has nothing to escape: runs are copied at once.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = i;
        while (run < text.size() && plainJsonChar(text[run]))
            ++run;
        out.append(text.data() + i, run - i);
        if (run == text.size())
            break;
        char ch = text[run];
        i = run + 1;
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Writes a colour as CSS: a named one as a variable of the page, so the page decides its actual
// value, any other as rgba. Without a colour the fallback goes in as it is.
void appendCss(std::string& out, const std::optional<Color>& color, std::string_view fallback) {
    if (!color) {
        out += fallback;
        return;
    }
    char buf[96];
    if (color->isNamed()) {
        std::string token;
        // The token becomes part of a CSS variable name, so only characters that can stand in one
        // are kept.
        for (char c : color->token())
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
                token += c;
        // A CSS variable can't be given an alpha directly, so an opacity below 1 is made by mixing
        // with transparent: 0.25 becomes 25%.
        if (color->opacityFactor() < 1)
            std::snprintf(buf, sizeof buf, "color-mix(in srgb, var(--color-%s) %.0f%%, transparent)", token.c_str(),
                          color->opacityFactor() * 100);
        else
            std::snprintf(buf, sizeof buf, "var(--color-%s)", token.c_str());
        out += buf;
        return;
    }
    const auto& c = color->components();
    // Components are taken as 0 to 1 and scaled to 255, so 0.5 becomes 128. The colour's own alpha
    // and the opacity factor are multiplied together.
    std::snprintf(buf, sizeof buf, "rgba(%d,%d,%d,%.3g)", static_cast<int>(std::lround(c.red * 255)),
                  static_cast<int>(std::lround(c.green * 255)), static_cast<int>(std::lround(c.blue * 255)),
                  c.alpha * color->opacityFactor());
    out += buf;
}

// The key is written without escaping, so it must be a plain name.
void appendNumberField(std::string& out, const char* key, double v) {
    out += '"';
    out += key;
    out += "\":";
    appendChartNumber(out, v);
}

// Counts code points by skipping UTF-8 continuation bytes: "€5" has four bytes and counts as 2.
// Counting bytes would make the label gutter too wide.
std::size_t visibleLength(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Non-finite points go first, because a NaN date would upset the sort. Points on the same date
// keep the caller's order, and curvePath joins them with a vertical line when the curve is
// monotone.
std::vector<ChartDatum> finiteSorted(const std::vector<ChartDatum>& points) {
    std::vector<ChartDatum> out;
    out.reserve(points.size());
    for (const auto& p : points)
        if (std::isfinite(p.y) && std::isfinite(p.x.timeIntervalSinceReferenceDate()))
            out.push_back(p);
    // Lines run left to right whatever order the caller keeps its points in.
    std::stable_sort(out.begin(), out.end(), [](const ChartDatum& a, const ChartDatum& b) { return a.x < b.x; });
    return out;
}

constexpr const char* seriesColour = "var(--chart-series)";
constexpr double maxLabelSide = 100000; // the page ignores geometry beyond this

} // namespace

ChartLayout layoutChart(const ChartContent& content, Size size) {
    // Written as "not greater than zero" so that NaN is caught as well. One bad side replaces both
    // by the default size.
    if (!(size.width > 0) || !(size.height > 0) || size.width > maxLabelSide || size.height > maxLabelSide)
        size = defaultChartSize;
    ChartLayout layout;

    // Domains
    bool any = false, hasArea = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // Applies the same finite test as finiteSorted, so a point that won't be drawn in a line or
    // area doesn't stretch the axes. The first usable point sets both ends of both ranges.
    auto include = [&](const ChartDatum& d) {
        double x = d.x.timeIntervalSinceReferenceDate();
        if (!std::isfinite(x) || !std::isfinite(d.y))
            return;
        if (!any) {
            xMin = xMax = x;
            yMin = yMax = d.y;
            any = true;
            return;
        }
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, d.y);
        yMax = std::max(yMax, d.y);
    };
    // Rule marks are not counted, so a rule beyond the data does not widen the axes and gets a
    // position outside the plot.
    for (const auto& mark : content.marks) {
        if (auto* line = std::get_if<LineMark>(&mark))
            std::for_each(line->points.begin(), line->points.end(), include);
        else if (auto* area = std::get_if<AreaMark>(&mark)) {
            std::for_each(area->points.begin(), area->points.end(), include);
            hasArea = hasArea || !area->points.empty();
        } else if (auto* point = std::get_if<PointMark>(&mark))
            include(point->at);
    }
    if (any && hasArea) { // areas stand on the value 0
        // Values from 20 to 80 under an area give a domain of 0 to 80. A line in the same chart
        // shares that domain.
        yMin = std::min(yMin, 0.0);
        yMax = std::max(yMax, 0.0);
    }
    // ChartProxy treats a range without width as no data, so a single date has to be widened
    // before the proxy is built.
    if (any && xMax == xMin) { // one date: a day around it
        xMin -= 43200;
        xMax += 43200;
    }

    const double xFont = content.xAxis.font ? std::clamp(content.xAxis.font->size, 6.0, 40.0) : 11;
    const double yFont = content.yAxis.font ? std::clamp(content.yAxis.font->size, 6.0, 40.0) : 11;
    // Room for one line of labels below the plot: a font of 11 gives 21.4, rounded up to 22.
    // Without a label function there is no gutter.
    const double xGutter = content.xAxis.label ? std::ceil(xFont * 1.4 + 6) : 0;
    double plotHeight = std::max(1.0, size.height - xGutter);

    std::vector<double> yValues;
    if (any) {
        // Aims at one tick per 40 points of height, from 2 to 8, so a height of 200 allows 5. The
        // domain then grows to the outer ticks, which puts them exactly on the plot's edges.
        yValues = niceTicks(yMin, yMax, std::clamp(static_cast<int>(plotHeight / 40), 2, 8));
        if (yValues.size() >= 2) {
            yMin = yValues.front();
            yMax = yValues.back();
        }
    }
    // The y labels have to be made before the plot width is known, because the longest one sets
    // the gutter, and the x ticks further down depend on that width.
    std::vector<std::string> yLabels;
    std::size_t longest = 0;
    if (content.yAxis.label)
        for (double v : yValues) {
            yLabels.push_back(content.yAxis.label(v));
            longest = std::max(longest, visibleLength(yLabels.back()));
        }
    // The text isn't measured; a character is taken as 0.62 of the font size. Four characters at
    // size 11 give 27.28 + 8, rounded up to 36.
    const double yGutter = content.yAxis.label && longest > 0 ? std::ceil(longest * yFont * 0.62 + 8) : 0;
    double plotWidth = std::max(1.0, size.width - yGutter);

    // The plot starts at 0,0, so the gutters take their space from the right and the bottom, and
    // plot positions are chart positions as well.
    layout.proxy = ChartProxy(Rect{{0, 0}, {plotWidth, plotHeight}}, Date::fromTimeIntervalSinceReferenceDate(xMin),
                              Date::fromTimeIntervalSinceReferenceDate(xMax), yMin, yMax, any)
                       .withChartSize(size);
    const auto& proxy = layout.proxy;

    // Without a label function yLabels is empty and the layout gets no y ticks, though the domain
    // still follows the tick values.
    for (std::size_t i = 0; i < yValues.size() && i < yLabels.size(); ++i)
        if (auto p = proxy.positionForY(yValues[i]))
            layout.yTicks.push_back({*p, yLabels[i]});
    if (any && content.xAxis.label) {
        auto from = Date::fromTimeIntervalSinceReferenceDate(xMin), to = Date::fromTimeIntervalSinceReferenceDate(xMax);
        // Aims at one tick per 64 points of width, from 1 to 12: a width of 320 allows 5.
        for (auto d : dateTicks(from, to, std::clamp(static_cast<int>(plotWidth / 64), 1, 12)))
            if (auto p = proxy.positionForX(d)) {
                auto label = content.xAxis.label(d);
                // A coarser format than the ticks ("2024" on quarters) names each span once.
                if (layout.xTicks.empty() || layout.xTicks.back().label != label)
                    layout.xTicks.push_back({*p, std::move(label)});
            }
    }

    // What the page draws
    auto toPlot = [&](const std::vector<ChartDatum>& data) {
        std::vector<Point> points;
        points.reserve(data.size());
        for (const auto& d : data)
            points.push_back({proxy.positionForX(d.x).value_or(0), proxy.positionForY(d.y).value_or(0)});
        return points;
    };
    auto& s = layout.spec;
    s.reserve(256);
    s += '{';
    appendNumberField(s, "w", size.width);
    s += ',';
    appendNumberField(s, "h", size.height);
    s += ",\"plot\":[0,0,";
    appendChartNumber(s, plotWidth);
    s += ',';
    appendChartNumber(s, plotHeight);
    s += "],\"xFont\":";
    appendChartNumber(s, xFont);
    s += ",\"yFont\":";
    appendChartNumber(s, yFont);
    s += ",\"marks\":[";
    bool first = true;
    // Puts the comma before each mark but the first. It must be called only once a mark is certain
    // to be written, after the tests that skip one, or a stray comma would spoil the JSON.
    auto next = [&] {
        if (!first)
            s += ',';
        first = false;
    };
    for (const auto& mark : content.marks) {
        // Without data there is no domain to place anything in, so rules are left out as well.
        if (!any)
            break;
        if (auto* line = std::get_if<LineMark>(&mark)) {
            auto points = toPlot(finiteSorted(line->points));
            if (points.empty())
                continue;
            next();
            if (points.size() == 1) { // no line through one point: a dot of the line's colour
                s += "{\"k\":\"point\",";
                appendNumberField(s, "x", points[0].x);
                s += ',';
                appendNumberField(s, "y", points[0].y);
                s += ',';
                // The dot is three line widths across: a line of 2 gives a radius of 3. The lower
                // bound keeps the dot of a thin line visible.
                appendNumberField(s, "r", std::clamp(line->style.lineWidth * 1.5, 2.0, 50.0));
                s += ",\"fill\":";
                std::string css;
                appendCss(css, line->style.color, seriesColour);
                appendChartJsonString(s, css);
                s += '}';
                continue;
            }
            s += "{\"k\":\"line\",\"d\":";
            appendChartJsonString(s, curvePath(points, line->style.interpolation));
            s += ",\"stroke\":";
            std::string css;
            appendCss(css, line->style.color, seriesColour);
            appendChartJsonString(s, css);
            s += ',';
            appendNumberField(s, "width", line->style.lineWidth);
            if (line->style.roundCapsAndJoins)
                s += ",\"round\":true";
            s += '}';
        } else if (auto* area = std::get_if<AreaMark>(&mark)) {
            auto points = toPlot(finiteSorted(area->points));
            // Fewer than two points enclose no area, and unlike a line a single one leaves no dot.
            if (points.size() < 2)
                continue;
            // Areas pulled 0 into the domain above, so the base is the position of the value 0.
            // Values below 0 fill downwards from it and values above fill upwards.
            double base = std::clamp(proxy.positionForY(0).value_or(plotHeight), 0.0, plotHeight);
            auto d = curvePath(points, area->style.interpolation);
            // Closes the shape: from the last point straight to the base, along it to below or
            // above the first point, then back to the start.
            appendChartPoint(d, 'L', {points.back().x, base});
            appendChartPoint(d, 'L', {points.front().x, base});
            d += 'Z';
            next();
            s += "{\"k\":\"area\",\"d\":";
            appendChartJsonString(s, d);
            s += ",\"fill\":";
            std::string css;
            appendCss(css, area->style.color, seriesColour);
            appendChartJsonString(s, css);
            s += ',';
            appendNumberField(s, "opacity", std::clamp(area->style.opacity, 0.0, 1.0));
            s += '}';
        } else if (auto* point = std::get_if<PointMark>(&mark)) {
            // Single points don't pass through finiteSorted; the proxy gives no position for a
            // non-finite one, and the mark is skipped.
            auto x = proxy.positionForX(point->at.x), y = proxy.positionForY(point->at.y);
            if (!x || !y)
                continue;
            next();
            s += "{\"k\":\"point\",";
            appendNumberField(s, "x", *x);
            s += ',';
            appendNumberField(s, "y", *y);
            s += ',';
            // The caller gives a diameter and the page takes a radius: 8 becomes 4.
            appendNumberField(s, "r", std::clamp(point->diameter, 0.0, 200.0) / 2);
            s += ",\"fill\":";
            std::string css;
            appendCss(css, point->fill, seriesColour);
            appendChartJsonString(s, css);
            if (point->outline && point->outlineWidth > 0) {
                s += ",\"outline\":";
                css.clear();
                appendCss(css, point->outline, "");
                appendChartJsonString(s, css);
                s += ',';
                appendNumberField(s, "outlineWidth", std::min(point->outlineWidth, 50.0));
            }
            s += '}';
        } else if (auto* rule = std::get_if<RuleMark>(&mark)) {
            // A date makes a rule at one x and a number makes one at a y. Exactly one of the two
            // can be set, and the key written below tells the page which.
            std::optional<double> x, y;
            if (auto* date = std::get_if<Date>(&rule->at))
                x = proxy.positionForX(*date);
            else
                y = proxy.positionForY(std::get<double>(rule->at));
            if (!x && !y)
                continue;
            next();
            s += "{\"k\":\"rule\",";
            appendNumberField(s, x ? "x" : "y", x ? *x : *y);
            s += ",\"stroke\":";
            std::string css;
            appendCss(css, rule->color, "var(--chart-rule)");
            appendChartJsonString(s, css);
            s += ',';
            appendNumberField(s, "width", std::clamp(rule->lineWidth, 0.0, 50.0));
            s += '}';
        }
    }
    s += "],\"xAlign\":";
    s += content.xAxis.preset == AxisPreset::aligned ? "\"start\"" : "\"middle\"";
    s += ",\"x\":[";
    // Ticks are written as pairs of position and label. The labels come from the caller's
    // functions, so they go through the string escaping.
    for (std::size_t i = 0; i < layout.xTicks.size(); ++i) {
        if (i)
            s += ',';
        s += '[';
        appendChartNumber(s, layout.xTicks[i].position);
        s += ',';
        appendChartJsonString(s, layout.xTicks[i].label);
        s += ']';
    }
    s += "],\"y\":[";
    for (std::size_t i = 0; i < layout.yTicks.size(); ++i) {
        if (i)
            s += ',';
        s += '[';
        appendChartNumber(s, layout.yTicks[i].position);
        s += ',';
        appendChartJsonString(s, layout.yTicks[i].label);
        s += ']';
    }
    s += "]}";
    return layout;
}

// ---- View ----

namespace {

struct ChartBody {
    ChartContent content;
    AnyView body() const {
        // The closure below captures this copy and not the object, so it stays valid if it
        // outlives the ChartBody.
        auto content = this->content;
        // In a box of its own, so that what is applied to the chart (its padding) lies outside
        // the measured space.
        return VStack({.spacing = 0}, {GeometryReader([content](const GeometryProxy& geometry) {
            auto layout = layoutChart(content, geometry.size);
            // layoutChart falls back to the default size for a space without extent; the same
            // choice here makes the frame match what was laid out.
            Size size = geometry.size.width > 0 && geometry.size.height > 0 ? geometry.size : defaultChartSize;
            // The drawing is hidden from assistive technology.
            std::vector<AnyView> layers{NativeView("chart", {{"spec", layout.spec}})
                                            .frame(size.width, size.height)
                                            .accessibilityHidden()};
            // The overlay comes after the drawing, so it lies on top. It has the same frame and
            // starts at the same corner, so positions from the proxy can be used in it directly.
            if (content.overlay)
                layers.push_back(content.overlay(layout.proxy).frame(size.width, size.height));
            return ZStack({.alignment = Alignment::topLeading}, std::move(layers));
        })}).frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
    }
};

} // namespace

AnyView Chart(ChartContent content) {
    return AnyView(ChartBody{std::move(content)});
}

} // namespace hvk
