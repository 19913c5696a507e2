// The chart layer: round ticks, calendar-aligned date ticks, the three curve kinds, the scales
// both ways, odd data (one point, equal values, unsorted, non-finite) and the drawn spec.
#include "foundation/Calendar.h"
#include "foundation/TimeZone.h"
#include "ui/Chart.h"
#include "ui/Compositing.h"
#include "ui/HtmlRenderer.h"
#include "ui/Gestures.h"
#include "ui/Shapes.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Only the fields down to the second are set. No calendar or zone is chosen here, so the instant
// depends on whoever converts the components; utcDay does it in UTC.
DateComponents dayAt(int year, int month, int day, int hour) {
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = 0;
    c.second = 0;
    return c;
}

// The hour defaults to noon, so data points lie between midnights while expected ticks pass 0 for
// the midnight itself. The optional is dereferenced unchecked, so call this only with dates that
// exist.
Date utcDay(int year, int month, int day, int hour = 12) {
    return *Calendar::utc().date(dayAt(year, month, day, hour));
}

/// Every number in SVG path data, in order.
std::vector<double> pathNumbers(const std::string& d) {
    // Commas and command letters are skipped: M0,100L10,90 gives 0, 100, 10, 90. The caller sees a
    // flat list and must know how many numbers each command takes; a command with a single number,
    // such as h0, shifts the x and y alternation after it.
    std::vector<double> out;
    // A minus sign belongs to the number after it, so two values joined by one still split.
    // Exponents are not understood: 1e-7 would come back as 1 and -7.
    std::regex number(R"(-?\d+(\.\d+)?)");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stod(it->str()));
    return out;
}

// dateTicks takes no zone as an argument, so the process-wide current zone is pinned to GMT to
// make its midnights equal utcDay(..., 0). TearDown drops the setting again, because it would
// otherwise leak into tests that run later in the same process.
class ChartDateTicks : public ::testing::Test {
protected:
    void SetUp() override { TimeZone::setCurrent(TimeZone::gmt()); }
    void TearDown() override { TimeZone::setCurrent(std::nullopt); }
};

TEST(ChartTicks, RoundStepsCoverTheDomain) {
    struct Case {
        double lower, upper;
        int maxCount;
        std::vector<double> expected;
    };
    // The ticks may reach past the data to the next round step: 0 to 3.2 with step 1 ends at 4.
    // For 0 to 104500 a step of 20000 would need seven ticks, more than the five allowed, so the
    // step becomes 50000 and four ticks cover the domain.
    const Case cases[] = {
        {0, 3.2, 5, {0, 1, 2, 3, 4}},
        {-0.02, 0.03, 6, {-0.02, -0.01, 0, 0.01, 0.02, 0.03}},
        {0, 104500, 5, {0, 50000, 100000, 150000}},
        {3, 0, 5, {0, 1, 2, 3}},     // reversed ends
        {5, 5, 5, {4.5, 5, 5.5}},    // one value: a step around it
        {0, 0, 4, {-1, 0, 1}},
    };
    for (const auto& c : cases) {
        auto ticks = niceTicks(c.lower, c.upper, c.maxCount);
        // The sizes must match before the loop, since it indexes the expected list with the tick's
        // position.
        ASSERT_EQ(ticks.size(), c.expected.size()) << c.lower << " ... " << c.upper;
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.expected[i], 1e-9) << c.lower << " ... " << c.upper << " tick " << i;
        EXPECT_LE(static_cast<int>(ticks.size()), c.maxCount);
    }
}

TEST(ChartTicks, NonFiniteDomainsGiveNoTicksAndHugeOnesStayBounded) {
    EXPECT_TRUE(niceTicks(std::numeric_limits<double>::quiet_NaN(), 1, 5).empty());
    EXPECT_TRUE(niceTicks(0, std::numeric_limits<double>::infinity(), 5).empty());
    // The width of this domain, 2e300, is still a finite double, so it takes the normal path and
    // not the early empty result. The tick values are left open and just their number is bounded.
    auto huge = niceTicks(-1e300, 1e300, 5);
    EXPECT_LE(huge.size(), 5u);
    // The ticks are -2, -1, 0, 1, 2, 3, so index 2 is the zero. Stepping up from a negative start
    // can end in -0, which compares equal to 0; signbit is needed to tell them apart.
    auto zeroTick = niceTicks(-2, 3, 6);
    ASSERT_EQ(zeroTick.size(), 6u);
    EXPECT_FALSE(std::signbit(zeroTick[2])) << "the zero tick is +0, so it reads 0 and not -0";
}

// Unlike the number ticks, date ticks stay inside the domain. From noon on 30 December the first
// midnight is that of the 31st, and the midnight of 3 January still lies before the upper end at
// noon, which makes four.
TEST_F(ChartDateTicks, DateTicksFallOnWholeCalendarUnits) {
    auto calendar = Calendar::current();
    struct Case {
        Date lower, upper;
        int maxCount;
        std::vector<Date> expected;
    };
    // The limit picks the unit. From February 2023 to February 2024 monthly ticks would number
    // twelve, above the limit of five, so quarters are used and the first is 1 April, the first
    // quarter start after 10 February.
    const Case cases[] = {
        // five days over the turn of the year: each midnight
        {utcDay(2023, 12, 30), utcDay(2024, 1, 3), 6,
         {utcDay(2023, 12, 31, 0), utcDay(2024, 1, 1, 0), utcDay(2024, 1, 2, 0), utcDay(2024, 1, 3, 0)}},
        // a year: quarters from the first whole one
        {utcDay(2023, 2, 10), utcDay(2024, 2, 10), 5,
         {utcDay(2023, 4, 1, 0), utcDay(2023, 7, 1, 0), utcDay(2023, 10, 1, 0), utcDay(2024, 1, 1, 0)}},
        // five years: every year
        {utcDay(2019, 6, 1), utcDay(2024, 6, 1), 6,
         {utcDay(2020, 1, 1, 0), utcDay(2021, 1, 1, 0), utcDay(2022, 1, 1, 0), utcDay(2023, 1, 1, 0),
          utcDay(2024, 1, 1, 0)}},
    };
    // The year of the lower end is printed on failure to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(dateTicks(c.lower, c.upper, c.maxCount), c.expected)
            << calendar.dateComponents(c.lower).year.value_or(0);
    // A thousand years with four ticks at most needs steps of many years, so the year unit must be
    // able to grow as well.
    EXPECT_LE(dateTicks(utcDay(1900, 1, 1), utcDay(2900, 1, 1), 4).size(), 4u);
    EXPECT_TRUE(dateTicks(utcDay(2024, 1, 1, 10), utcDay(2024, 1, 1, 11), 4).empty()) << "no midnight inside";
}

TEST(ChartCurves, EachKindStartsAtTheFirstPointAndEndsAtTheLast) {
    const std::vector<Point> rising{{0, 100}, {10, 90}, {20, 20}, {30, 10}, {40, 0}};
    // The middle points may be joined in different ways, but a curve that missed its first or last
    // value would misreport the data, so the ends are checked for each kind.
    for (auto kind : {ChartInterpolation::linear(), ChartInterpolation::cardinal(0.7), ChartInterpolation::monotone()}) {
        auto d = curvePath(rising, kind);
        auto n = pathNumbers(d);
        // The checks below read two numbers from either end, so a shorter path has to stop the
        // test here.
        ASSERT_GE(n.size(), 4u) << d;
        EXPECT_EQ(d[0], 'M');
        EXPECT_DOUBLE_EQ(n[0], 0);
        EXPECT_DOUBLE_EQ(n[1], 100);
        // The last two numbers are the end point for both straight and cubic segments, because an
        // absolute L or C finishes with its target coordinates.
        EXPECT_DOUBLE_EQ(n[n.size() - 2], 40);
        EXPECT_DOUBLE_EQ(n.back(), 0);
    }
    EXPECT_EQ(curvePath(rising, ChartInterpolation::linear()), "M0,100L10,90L20,20L30,10L40,0");
    EXPECT_EQ(curvePath({}, ChartInterpolation::monotone()), "");
    // In SVG a lone move draws nothing. The zero-length h0 adds a segment, which a stroke with
    // round caps shows as a dot.
    EXPECT_EQ(curvePath({{5, 5}}, ChartInterpolation::cardinal(0.7)), "M5,5h0") << "one point: a dot";
}

TEST(ChartCurves, MonotoneNeverOvershootsItsPoints) {
    // A jump then a plateau: a spline through these bulges above 100; the monotone curve may not.
    const std::vector<Point> steps{{0, 100}, {10, 100}, {20, 0}, {30, 0}, {40, 0}};
    // Control points are among these numbers too. A cubic segment stays within the hull of its
    // four points, so if their y values lie between 0 and 100 the drawn curve does as well.
    auto n = pathNumbers(curvePath(steps, ChartInterpolation::monotone()));
    // The path is made of x,y pairs, so the y values are at the odd positions.
    for (std::size_t i = 1; i < n.size(); i += 2)
        EXPECT_TRUE(n[i] >= 0 && n[i] <= 100) << "y " << n[i] << " leaves the points' range";
    // With tension 0 the tangent at (10, 100) follows its neighbours (0, 100) and (20, 0) and
    // slopes towards 0. The control point just before it therefore lies on the far side of 100.
    auto cardinal = pathNumbers(curvePath(steps, ChartInterpolation::cardinal(0)));
    bool overshoots = false;
    for (std::size_t i = 1; i < cardinal.size(); i += 2)
        overshoots = overshoots || cardinal[i] < 0 || cardinal[i] > 100;
    EXPECT_TRUE(overshoots) << "the loose spline does overshoot here, so the check above means something";
}

TEST(ChartCurves, CardinalTensionOneIsStraightAndDuplicateDatesStayFinite) {
    const std::vector<Point> points{{0, 0}, {10, 10}, {20, 0}};
    // Two numbers for the move and six for each of the two cubic segments make 14. Index 2 is the
    // x of the first control point and index 4 that of the second; at tension 1 they equal the
    // segment's own ends, 0 and 10.
    auto n = pathNumbers(curvePath(points, ChartInterpolation::cardinal(1)));
    // M0,0 C0,0 10,10 10,10 C10,10 20,0 20,0: control points on the points themselves
    ASSERT_EQ(n.size(), 14u);
    EXPECT_DOUBLE_EQ(n[2], 0);
    EXPECT_DOUBLE_EQ(n[4], 10);
    // Two points at x 10 give a step of width 0, and a slope computed across it would divide by
    // zero. The result would show up in the path as the text nan or inf, hence the searches below.
    auto duplicate = curvePath({{0, 10}, {10, 20}, {10, 5}, {20, 0}}, ChartInterpolation::monotone());
    EXPECT_EQ(duplicate.find("nan"), std::string::npos) << duplicate;
    EXPECT_EQ(duplicate.find("inf"), std::string::npos) << duplicate;
    EXPECT_NE(duplicate.find("L10,5"), std::string::npos) << "two values at one date join straight: " << duplicate;
}

// Line and area share the same points, so one chart exercises both marks, and the area brings the
// baseline 0 into play. The labels are short and predictable; value labels are cut towards zero,
// so 0.5 reads 0. Tests that look at date labels replace that function.
ChartContent lineAndArea(std::vector<ChartDatum> points) {
    ChartContent content;
    content.marks = {LineMark{points}, AreaMark{points, {.opacity = 0.5}}};
    content.xAxis.label = [](Date) { return std::string("d"); };
    content.yAxis.label = [](double v) { return std::to_string(static_cast<int>(v)); };
    return content;
}

TEST(ChartLayout, ScalesConvertBothWaysInsideThePlot) {
    // The two dates are ten days apart, so the expected positions are easy to derive: the first
    // date at 0, the last at the plot's full width and 6 January at half of it.
    auto layout = layoutChart(lineAndArea({{utcDay(2024, 1, 1), 1}, {utcDay(2024, 1, 11), 3}}), {300, 200});
    const auto& proxy = layout.proxy;
    auto plot = proxy.plotFrame();
    EXPECT_EQ(plot.minX(), 0);
    EXPECT_EQ(plot.minY(), 0);
    EXPECT_LT(plot.size.width, 300) << "the y labels take the trailing side";
    EXPECT_LT(plot.size.height, 200) << "the x labels take the bottom";
    EXPECT_EQ(proxy.chartSize(), (Size{300, 200}));
    EXPECT_NEAR(*proxy.positionForX(utcDay(2024, 1, 1)), 0, 1e-9);
    EXPECT_NEAR(*proxy.positionForX(utcDay(2024, 1, 11)), plot.size.width, 1e-9);
    auto middle = *proxy.valueAtX(plot.size.width / 2);
    // The difference is in seconds, so the middle may be off by a millisecond.
    EXPECT_NEAR(middle.timeIntervalSince(utcDay(2024, 1, 6)), 0, 1e-3);
    // Going from position to value and back must return the same position, whatever value range
    // the axis chose.
    EXPECT_NEAR(*proxy.positionForY(*proxy.valueAtY(37)), 37, 1e-9);
    // Positions grow downwards, so the lowest value has the largest y.
    EXPECT_NEAR(*proxy.positionForY(0), plot.size.height, 1e-9) << "the area stands on 0: the bottom";
    EXPECT_FALSE(layout.yTicks.empty());
    EXPECT_FALSE(layout.xTicks.empty());
}

TEST(ChartLayout, ZeroLiesInsideThePlotOnlyWhenValuesCrossIt) {
    auto crossing = layoutChart(lineAndArea({{utcDay(2024, 1, 1), -2}, {utcDay(2024, 1, 5), 3}}), {300, 200});
    auto y0 = *crossing.proxy.positionForY(0);
    EXPECT_GT(y0, 0);
    EXPECT_LT(y0, crossing.proxy.plotFrame().size.height);
    auto positive = layoutChart(lineAndArea({{utcDay(2024, 1, 1), 2}, {utcDay(2024, 1, 5), 3}}), {300, 200});
    // With values of 2 and 3 the axis may start at 0 or above it. Zero is then on the bottom edge
    // or beneath it, which is why this is not an equality.
    EXPECT_GE(*positive.proxy.positionForY(0), positive.proxy.plotFrame().size.height);
}

TEST(ChartLayout, OddDataDrawsSanely) {
    struct Case {
        const char* name;
        std::vector<ChartDatum> points;
        bool hasScales;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The scales exist as soon as one finite point remains. In the case with a single usable value
    // on 2 January, 1 January still converts, although its own point was dropped. One point and
    // equal dates both give a date range of width 0, which must not lead to a division by zero.
    const Case cases[] = {
        {"no points", {}, false},
        {"one point", {{utcDay(2024, 1, 1), 5}}, true},
        {"equal values", {{utcDay(2024, 1, 1), 5}, {utcDay(2024, 1, 2), 5}, {utcDay(2024, 1, 3), 5}}, true},
        {"equal dates", {{utcDay(2024, 1, 1), 1}, {utcDay(2024, 1, 1), 2}}, true},
        {"not a number", {{utcDay(2024, 1, 1), nan}, {utcDay(2024, 1, 2), 4}}, true},
        {"only not a number", {{utcDay(2024, 1, 1), nan}}, false},
    };
    for (const auto& c : cases) {
        auto layout = layoutChart(lineAndArea(c.points), {300, 200});
        EXPECT_EQ(layout.proxy.positionForX(utcDay(2024, 1, 1)).has_value(), c.hasScales) << c.name;
        // The labels in this chart are the letter d and whole numbers, so these words can come
        // from a badly computed number but not from the text.
        EXPECT_EQ(layout.spec.find("nan"), std::string::npos) << c.name << ": " << layout.spec;
        EXPECT_EQ(layout.spec.find("inf"), std::string::npos) << c.name << ": " << layout.spec;
        // Even a chart without points must yield a complete object.
        EXPECT_EQ(layout.spec.front(), '{');
        EXPECT_EQ(layout.spec.back(), '}');
    }
}

TEST(ChartLayout, ACoarseLabelNamesItsSpanOnce) {
    ChartContent content = lineAndArea({{utcDay(2023, 2, 1), 1}, {utcDay(2024, 11, 1), 2}});
    // The data spans 21 months. Yearly ticks would give 1 January 2024 alone, so a label for 2023
    // needs a finer step, whose ticks repeat the same year. One tick is kept for each distinct
    // year.
    content.xAxis.label = [](Date d) { return std::to_string(Calendar::utc().component(CalendarComponent::year, d)); };
    auto layout = layoutChart(content, {600, 200});
    ASSERT_EQ(layout.xTicks.size(), 2u);
    EXPECT_EQ(layout.xTicks[0].label, "2023");
    EXPECT_EQ(layout.xTicks[1].label, "2024");
}

TEST(ChartLayout, ALineOfOnePointIsADot) {
    auto layout = layoutChart(lineAndArea({{utcDay(2024, 1, 1), 5}}), {300, 200});
    // A line through one point has no length to stroke, so the layout emits a point mark in its
    // place.
    EXPECT_NE(layout.spec.find("\"k\":\"point\""), std::string::npos) << layout.spec;
    EXPECT_EQ(layout.spec.find("\"k\":\"line\""), std::string::npos) << layout.spec;
    EXPECT_EQ(layout.spec.find("\"k\":\"area\""), std::string::npos) << "an area needs two points";
}

TEST(ChartLayout, RulesAndPointsSitAtTheirValuesAndAlignedLabelsStartAtTheirTicks) {
    ChartContent content = lineAndArea({{utcDay(2024, 1, 1), 0}, {utcDay(2024, 1, 11), 4}});
    // The type given to the rule decides its direction: a date gives a vertical rule with an x, a
    // number gives a horizontal one with a y.
    content.marks.push_back(RuleMark{.at = utcDay(2024, 1, 6), .lineWidth = 2});
    content.marks.push_back(RuleMark{.at = 2.0});
    content.marks.push_back(PointMark{.at = {utcDay(2024, 1, 11), 4}, .diameter = 15});
    content.xAxis.preset = AxisPreset::aligned;
    auto layout = layoutChart(content, {300, 200});
    auto plot = layout.proxy.plotFrame();
    // Writes a number the way the spec does: one decimal, without trailing zeros. 12.5 goes from
    // 12.500000 to 12.5, and 12 goes from 12.000000 through 12. to 12.
    auto number = [](double v) {
        std::string s = std::to_string(std::round(v * 10) / 10);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    };
    // 6 January is halfway between 1 and 11 January, and 2 is halfway between 0 and 4. The second
    // match also relies on the value axis ending exactly at 4.
    EXPECT_NE(layout.spec.find("{\"k\":\"rule\",\"x\":" + number(plot.size.width / 2)), std::string::npos)
        << layout.spec;
    EXPECT_NE(layout.spec.find("{\"k\":\"rule\",\"y\":" + number(plot.size.height / 2)), std::string::npos)
        << layout.spec;
    // The point is the last date and the highest value, so it sits in the top trailing corner, and
    // its radius is half the diameter of 15. The searched text depends on the order of the keys in
    // the spec.
    EXPECT_NE(layout.spec.find("{\"k\":\"point\",\"x\":" + number(plot.size.width) + ",\"y\":0,\"r\":7.5"),
              std::string::npos)
        << layout.spec;
    EXPECT_NE(layout.spec.find("\"xAlign\":\"start\""), std::string::npos);
}

TEST(ChartLayout, UnsortedPointsDrawTheSameLineAsSortedOnes) {
    std::vector<ChartDatum> sorted{{utcDay(2024, 1, 1), 1}, {utcDay(2024, 1, 2), 4}, {utcDay(2024, 1, 5), 2}};
    std::vector<ChartDatum> shuffled{sorted[2], sorted[0], sorted[1]};
    // Comparing the whole spec covers the area, the ticks and the labels along with the line.
    EXPECT_EQ(layoutChart(lineAndArea(sorted), {300, 200}).spec, layoutChart(lineAndArea(shuffled), {300, 200}).spec);
}

TEST(ChartLayout, LabelsAreEscapedAndAnUnmeasuredChartTakesTheDefaultSize) {
    ChartContent content = lineAndArea({{utcDay(2024, 1, 1), 1}, {utcDay(2024, 1, 3), 2}});
    // The label holds a quote, a backslash and a line break, which JSON strings must escape, and
    // angle brackets, which they need not.
    content.xAxis.label = [](Date) { return std::string("a\"b\\c\n<x>"); };
    // A zero size stands for a chart that has not been measured yet; it is laid out at 358 by 220.
    auto layout = layoutChart(content, {0, 0});
    EXPECT_NE(layout.spec.find(R"("a\"b\\c\u000a<x>")"), std::string::npos) << layout.spec;
    EXPECT_NE(layout.spec.find("\"w\":358"), std::string::npos) << layout.spec;
    EXPECT_NE(layout.spec.find("\"h\":220"), std::string::npos) << layout.spec;
}

TEST(UiChart, TheOverlayGetsTheMeasuredPlotAndItsDragLocations) {
    std::vector<ChartDatum> points{{utcDay(2024, 1, 1), 1}, {utcDay(2024, 1, 11), 3}};
    // Shared, because the overlay closure and the gesture closure inside it are copied and must
    // still write to the list the test reads.
    auto dragged = std::make_shared<std::vector<std::optional<Date>>>();
    ChartContent content = lineAndArea(points);
    // The proxy is captured by value in the gesture, so a drag is converted with the scales of the
    // layout that the overlay was built for. A new measurement runs this closure again with a new
    // proxy.
    content.overlay = [dragged](const ChartProxy& proxy) {
        auto width = std::to_string(static_cast<int>(proxy.plotFrame().size.width));
        return Text("plot " + width)
            .gesture(DragGesture(0).onChanged(
                [dragged, proxy](const DragGesture::Value& v) { dragged->push_back(proxy.valueAtX(v.location.x)); }));
    };
    TestHost host(Chart(content));
    auto native = host.find(byKind(ElementKind::native));
    ASSERT_NE(native.element().attribute("native-spec"), nullptr);
    EXPECT_EQ(*native.element().attribute("nativeKind"), "chart");
    auto before = host.find(byTextContaining("plot ")).text();
    // Stands in for the page reporting the chart's real size; the overlay text and the spec are
    // both rebuilt from it.
    host.find(byKind(ElementKind::geometryReader)).reportGeometry(600, 300);
    auto after = host.find(byTextContaining("plot ")).text();
    EXPECT_NE(before, after) << "a wider chart has a wider plot";
    EXPECT_NE(native.element().attribute("native-spec")->find("\"w\":600"), std::string::npos);
    // The gesture has a minimum distance of 0, so moving one point is enough to be reported.
    host.find(byTextContaining("plot ")).drag({0, 10}, {1, 10}, 1);
    ASSERT_FALSE(dragged->empty());
    ASSERT_TRUE(dragged->back().has_value());
    // The tolerance is 17280 seconds, which is 2 percent of the ten days shown, or 10 points on a
    // plot 500 wide. It leaves room for the one point dragged.
    EXPECT_NEAR(dragged->back()->timeIntervalSince(utcDay(2024, 1, 1)), 0, 864 * 20)
        << "the plot's leading edge is the first date";
}

TEST(UiCompositing, BlendModeAndMaterialReachThePage) {
    // The material is written as a page variable, so its colour stays with the style sheet. The
    // blur is matched up to its opening bracket, which leaves the radius free.
    TestHost host(VStack({blendMode(Text("shade"), BlendMode::softLight),
                          materialBackground(Text("box"), Material::ultraThin, 5)}));
    auto html = renderHtml(host.tree());
    EXPECT_NE(html.find("mix-blend-mode:soft-light;"), std::string::npos) << html;
    EXPECT_NE(html.find("background:var(--material-ultra-thin);"), std::string::npos) << html;
    EXPECT_NE(html.find("backdrop-filter:blur("), std::string::npos) << html;
}

} // namespace
} // namespace hvk
