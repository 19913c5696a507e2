// The asset chart in the test host: the curve by point count, the second line, the band below
// zero, a drag across the plot and its label in the series' currency, the axis formats by period
// and spread, the status over the chart, and which period changes reload.
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Custody/AssetChartView.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/ChartView.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace hvk::subscreen_fixtures {
namespace {

// Noon keeps the calendar day stable: a shift of less than twelve hours in either direction still
// falls on the same date. The time is read in the current calendar, so the fixture's environment
// should exist before this is called.
Date chartDay(int year, int month, int day) {
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = 12;
    c.minute = 0;
    c.second = 0;
    return *Calendar::current().date(c);
}

// `value` has to be a readable number, since its parse result is dereferenced at once. Without
// `value2` the point has no second value and adds nothing to the second line.
ChartPoint point(Date date, const char* value, std::optional<const char*> value2 = std::nullopt) {
    return {date, *Decimal::parse(value), value2 ? Decimal::parse(*value2) : std::nullopt};
}

// Points one day of 86400 seconds apart from 1 January 2024; `value` receives the index and
// returns the number as text.
std::vector<ChartPoint> daily(std::size_t count, std::function<std::string(std::size_t)> value) {
    std::vector<ChartPoint> points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({chartDay(2024, 1, 1).addingTimeInterval(86400.0 * i), *Decimal::parse(value(i))});
    return points;
}

/// Holds the chosen period, as the chart blocks do.
struct PeriodScreen {
    std::shared_ptr<ChartViewModel> model;
    ChartPeriod initial;
    AnyView body(ViewContext& cx) const {
        auto& period = cx.state<ChartPeriod>(initial);
        // The buttons copy the handle of the state, not the period itself, so a tap writes to the
        // same state that the chart's binding reads.
        return VStack({
            Button("YTD", [period] { period = ChartPeriod::yearToDate; }),
            Button("1Y", [period] { period = ChartPeriod::oneYear; }),
            AnyView(AssetChartView{model, period.binding()}),
        });
    }
};

// Models come from fixed(), with their points already there, or from held(), whose loads the test
// answers through `subject`. Both run on the one `scheduler`, so nothing is delivered until it is
// advanced. The drawing is checked by reading the marks out of the chart's \"native-spec\"
// attribute.
class AssetChartViewTest : public ::testing::Test {
protected:
    using PointsProvider = ChartViewModel::PointsProvider;

    SubscreenEnvironment environment;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    int loads = 0;
    // Belongs to the latest load: each new one replaces it, so a test always answers the load
    // started last.
    std::shared_ptr<PassthroughSubject<std::vector<ChartPoint>, Error>> subject;

    /// A model over `points` that has them at once.
    std::shared_ptr<ChartViewModel> fixed(std::vector<ChartPoint> points,
                                          ChartPeriod period = ChartPeriod::oneMonth, bool relative = false) {
        auto model = std::make_shared<ChartViewModel>(std::move(points), relative, period, scheduler);
        // Delivers the points now, so a host built right afterwards draws them in its first pass.
        scheduler->advance();
        return model;
    }
    /// A model whose loads the test answers, counting the loads started.
    std::shared_ptr<ChartViewModel> held(ChartPeriod period) {
        PointsProvider::Configuration configuration;
        configuration.scheduler = scheduler;
        // Runs once for each load. It captures the fixture, which therefore has to outlive the
        // provider; the models are locals of a test, so it does.
        auto provider = std::make_shared<PointsProvider>(configuration, [this](const Void&) {
            ++loads;
            // A subject that has completed delivers nothing more, so a retry needs one of its own.
            subject = std::make_shared<PassthroughSubject<std::vector<ChartPoint>, Error>>();
            return AnyPublisher<std::vector<ChartPoint>, Error>(*subject);
        });
        return std::make_shared<ChartViewModel>(provider, false, period,
                                                Binding<std::optional<Decimal>>::constant(std::nullopt));
    }
    void settle(TestHost& host) {
        // Work on the scheduler can cause a new rendering, and a rendering can start a load that
        // schedules more work. Alternating the two a few times lets such a chain run out; one
        // round could stop halfway.
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host.runUntilIdle();
        }
    }

    static std::vector<std::string> marksOf(TestHost& host, const char* kind) {
        const auto& spec = *host.find(byKind(ElementKind::native)).element().attribute("native-spec");
        std::vector<std::string> out;
        // Matches from the opening {\"k\":\"line\" up to the next closing brace, so it relies on a
        // mark having no nested object. Each match is one whole mark with its path, colour and
        // width.
        std::regex mark(std::string(R"re(\{"k":")re") + kind + R"re("[^}]*\})re");
        for (auto it = std::sregex_iterator(spec.begin(), spec.end(), mark); it != std::sregex_iterator();
             ++it)
            out.push_back(it->str());
        return out;
    }
    // Takes the third number of the \"plot\" rectangle. The pattern demands an origin of 0,0, so
    // an x in the overlay is also an x in the plot. Returns -1 if no such rectangle is found.
    static double plotWidth(TestHost& host) {
        const auto& spec = *host.find(byKind(ElementKind::native)).element().attribute("native-spec");
        std::smatch m;
        std::regex plot(R"re("plot":\[0,0,([0-9.]+),)re");
        return std::regex_search(spec, m, plot) ? std::stod(m[1].str()) : -1;
    }
    // The path data of one mark, or an empty text if it has none.
    static std::string pathOf(const std::string& mark) {
        std::smatch m;
        std::regex d(R"re("d":"([^"]*)")re");
        return std::regex_search(mark, m, d) ? m[1].str() : std::string();
    }
    /// The drag of the chart's touch layer at `x` in the overlay, as the page reports it.
    static void touch(TestHost& host, double x, bool ended = false) {
        auto layer = host.find(byIdentifier("asset_chart_touch"));
        std::function<void(const DragReport&)> drag;
        // Searches the layer depth first and keeps the first drag handler it meets, since the
        // handler may sit on a nested element and not on the identified one.
        std::function<void(const Element&)> walk = [&](const Element& e) {
            if (!drag && e.handlers && e.handlers->drag)
                drag = e.handlers->drag;
            for (const auto& c : e.children)
                walk(c);
        };
        walk(layer.element());
        // Leaves just this helper and not the calling test, which runs on with the failure
        // recorded.
        ASSERT_TRUE(drag) << host.dump();
        DragReport report;
        report.ended = ended;
        // Start and location are the same point, so a press without any movement already has to
        // select.
        report.location = report.start = {x, 20};
        drag(report);
        host.runUntilIdle();
    }
};

// Whether a control point of the path lies beyond the range of its on-curve points.
bool overshoots(const std::string& d) {
    // Collects the path's numbers without its letters. For a start point followed by cubic
    // segments, the start is n[0], n[1], and each segment adds six: two control points and then
    // its end point.
    std::vector<double> n;
    std::regex number(R"(-?\d+(\.\d+)?)");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), number); it != std::sregex_iterator(); ++it)
        n.push_back(std::stod(it->str()));
    // Two numbers for the start and six for a segment: with fewer than eight there is no curve to
    // judge.
    if (n.size() < 8)
        return false;
    double lo = n[1], hi = n[1];
    // The end point's y is the sixth number of a segment. A remainder of fewer than six numbers at
    // the end of the path is left out.
    for (std::size_t i = 2; i + 5 < n.size(); i += 6) {
        lo = std::min(lo, n[i + 5]);
        hi = std::max(hi, n[i + 5]);
    }
    // The control points' y values are the second and fourth numbers of a segment. With the path
    // through y 100 and 0, a control y of -5 overshoots, while -0.02 falls within the tolerance of
    // 0.05 for rounded output.
    for (std::size_t i = 2; i + 5 < n.size(); i += 6)
        for (double y : {n[i + 1], n[i + 3]})
            if (y < lo - 0.05 || y > hi + 0.05)
                return true;
    return false;
}

// A sudden step tells the two curves apart: the loose spline swings past both levels, the tight
// one stays between them. 19 points must overshoot and 20 must not, which pins the limit from both
// sides.
TEST_F(AssetChartViewTest, BelowTwentyPointsTheCurveIsTheLooseSplineFromTwentyTheTightOneForLineAndArea) {
    for (std::size_t count : {19u, 20u}) {
        // Half the points at 0 and the rest at 100: with 19 points that is nine and ten, with 20
        // ten each.
        auto model = fixed(daily(count, [count](std::size_t i) { return i < count / 2 ? "0" : "100"; }));
        TestHost host(AnyView(AssetChartView{model, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth)}));
        auto lines = marksOf(host, "line");
        auto areas = marksOf(host, "area");
        ASSERT_EQ(lines.size(), 1u) << "no second line without second values";
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(overshoots(pathOf(lines[0])), count == 19) << count << " points: " << lines[0];
        EXPECT_EQ(overshoots(pathOf(areas[0])), count == 19) << "the area follows the line's curve";
        EXPECT_NE(lines[0].find("standardMain500"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("\"width\":2.5,\"round\":true"), std::string::npos) << lines[0];
    }
}

// The third point has no second value, so the second line ends after two points while the main
// line has three.
TEST_F(AssetChartViewTest, SecondValuesDrawASecondLineInTheAccentColourAndTheAreaTakesTheSurroundingColour) {
    auto model = fixed({point(chartDay(2024, 1, 1), "10", "4"), point(chartDay(2024, 1, 2), "12", "5"),
                        point(chartDay(2024, 1, 3), "11")});
    TestHost host(AnyView(AssetChartView{model, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth)})
                      .foregroundColor(ColorAssets::standardMain500Semi()));
    auto lines = marksOf(host, "line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("standardAccent500"), std::string::npos) << lines[1];
    const auto second = pathOf(lines[1]);
    // The path moves to the first point and draws one line to the second. A missing value taken as
    // zero would add another segment.
    EXPECT_EQ(std::count(second.begin(), second.end(), 'L'), 1)
        << "two points, one straight segment: " << second;
    auto areas = marksOf(host, "area");
    ASSERT_EQ(areas.size(), 1u);
    // The full name matters: the main line's \"standardMain500\" is the beginning of this one, so
    // a shorter search would match both colours.
    EXPECT_NE(areas[0].find("standardMain500Semi"), std::string::npos) << areas[0];
}

// The zero line needs values on both sides of it to lie inside the plot. From -100 to 500 it does
// and the band appears; from 100 to 500 zero is merely the lower edge, with nothing beneath it to
// mute.
TEST_F(AssetChartViewTest, OnlyAChartWhoseZeroLineLiesInsideThePlotIsMutedBelowIt) {
    auto crossing = fixed({point(chartDay(2024, 1, 1), "-100"), point(chartDay(2024, 1, 9), "500")});
    TestHost a(AnyView(AssetChartView{crossing, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth)}));
    // The size is reported by hand, because the band is placed from the geometry that the reader
    // receives.
    a.find(byKind(ElementKind::geometryReader)).reportGeometry(400, 250);
    auto band = a.findIfAny(byIdentifier("asset_chart_zero_band"));
    ASSERT_TRUE(band) << a.dump();
    auto positive = fixed({point(chartDay(2024, 1, 1), "100"), point(chartDay(2024, 1, 9), "500")});
    TestHost b(AnyView(AssetChartView{positive, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth)}));
    b.find(byKind(ElementKind::geometryReader)).reportGeometry(400, 250);
    EXPECT_FALSE(b.exists(byIdentifier("asset_chart_zero_band"))) << "the zero line lies on the bottom edge";
}

// The steps share one model, and the selection carries over from one touch to the next, so their
// order matters. The three points lie four days apart, which puts the second in the middle of the
// plot.
TEST_F(AssetChartViewTest, ADragFromTheLeftEdgeSelectsUntilTheFingerLiftsAndTheLabelNamesTheCurrency) {
    auto model = fixed({point(chartDay(2024, 1, 1), "1234.56"), point(chartDay(2024, 1, 5), "-350.5"),
                        point(chartDay(2024, 1, 9), "0")});
    TestHost host(
        AnyView(AssetChartView{model, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth), "EUR"}));
    host.find(byKind(ElementKind::geometryReader)).reportGeometry(400, 250);
    ASSERT_FALSE(host.exists(byIdentifier("asset_chart_point")));
    // A copy of the drawing before any touch, to compare with the one after it.
    const auto drawn = *host.find(byKind(ElementKind::native)).element().attribute("native-spec");

    touch(host, 0); // the plot's very left edge: the first point
    ASSERT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(0));
    EXPECT_TRUE(host.exists(byText(AssetChartView::valueText(*Decimal::parse("1234.56"), false, "EUR"))));
    EXPECT_TRUE(host.exists(byIdentifier("asset_chart_point"))) << "the touched point is marked";
    // The marker and the rule are laid over the chart, so a moving finger does not cause the curve
    // to be drawn again.
    EXPECT_EQ(*host.find(byKind(ElementKind::native)).element().attribute("native-spec"), drawn)
        << "a drag leaves the chart's drawing as it is";
    EXPECT_TRUE(host.exists(byIdentifier("asset_chart_rule")));

    touch(host, 150); // between the first and the second point: the second
    ASSERT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(1));
    // A negative value is set in the negative colour; zero, further down, is not.
    EXPECT_EQ(host.find(byText(AssetChartView::valueText(*Decimal::parse("-350.5"), false, "EUR")))
                  .foregroundColor(),
              ColorAssets::semanticNegative500());
    EXPECT_TRUE(host.exists(byText(chart::dateText(chartDay(2024, 1, 5)))));

    const double width = plotWidth(host);
    // The right edge itself counts as outside, as do a point 40 beyond it and one left of zero.
    // Such a touch is ignored: the selection stays at index 1 and is neither cleared nor moved to
    // the nearest end.
    for (double outside : {width, width + 40, -1.0}) {
        touch(host, outside);
        EXPECT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(1))
            << "x " << outside << " of " << width;
    }
    touch(host, width - 0.5); // the last point, worth zero: in the text colour
    ASSERT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(2));
    EXPECT_EQ(host.find(byText(AssetChartView::valueText(Decimal(0), false, "EUR"))).foregroundColor(),
              ColorAssets::typographyText());

    // Lifting the finger clears the selection even though it is still over the plot, and label,
    // rule and marker go with it.
    touch(host, 150, true);
    EXPECT_FALSE(model->touchedIndex.value());
    EXPECT_FALSE(host.exists(byIdentifier("asset_chart_selection")));
    EXPECT_FALSE(host.exists(byIdentifier("asset_chart_rule")));
    EXPECT_FALSE(host.exists(byIdentifier("asset_chart_point")));
}

// A relative series reads as percent even if it has a currency. Values are cut to two decimals by
// rounding, -3.456 to \"-3.46%\", but a percentage is not padded: 12.5 stays \"12.5%\". An amount
// does get two decimals, with its currency's symbol in front or with none if there is no currency.
TEST_F(AssetChartViewTest, TheSelectedValueReadsAsPercentOrAsAnAmountOfTheSeriesCurrency) {
    struct Case {
        const char* value;
        bool relative;
        std::optional<std::string> currency;
        const char* shown;
    };
    const Case cases[] = {
        {"12.5", true, std::nullopt, "12.5%"},       {"-3.456", true, "EUR", "-3.46%"},
        {"1234.56", false, "EUR", "€1,234.56"},      {"1234.56", false, "USD", "$1,234.56"},
        {"1234.5", false, std::nullopt, "1,234.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetChartView::valueText(*Decimal::parse(c.value), c.relative, c.currency), c.shown)
            << c.value;
}

// The same period gives different labels depending on where its first and last dates fall, so each
// period is tried with narrow and wide spreads.
TEST_F(AssetChartViewTest, XAxisLabelsFollowThePeriodAndTheSpreadOfTheDates) {
    // `n` dates from the given day on, `step` days apart, so the last one lies (n - 1) * step days
    // after the first.
    auto days = [](int y, int m, int d, int n, int step = 1) {
        std::vector<Date> out;
        for (int i = 0; i < n; ++i)
            out.push_back(chartDay(y, m, d).addingTimeInterval(86400.0 * i * step));
        return out;
    };
    struct Case {
        const char* name;
        ChartPeriod period;
        std::vector<Date> dates;
        const char* pattern;
    };
    // The spreads follow from count and step. Ten dates ten days apart from 2 January 2024 end on
    // 1 April, so year to date shows months; daily they end on 11 January and show days. Nine
    // dates ten days apart from 20 November 2023 end on 8 February 2024, and crossing the year
    // brings the days back. For the maximum period, five days from 30 December reach 3 January and
    // need day, month and year, while a lone point shows just its year.
    const Case cases[] = {
        {"year to date over months", ChartPeriod::yearToDate, days(2024, 1, 2, 10, 10), "MMM"},
        {"year to date within a month", ChartPeriod::yearToDate, days(2024, 1, 2, 10), "MMMd"},
        {"one month", ChartPeriod::oneMonth, days(2024, 1, 1, 30), "MMMd"},
        {"three months over months", ChartPeriod::threeMonths, days(2024, 1, 2, 9, 10), "MMM"},
        {"three months over the turn of the year", ChartPeriod::threeMonths, days(2023, 11, 20, 9, 10),
         "MMMd"},
        {"one year over two years", ChartPeriod::oneYear, days(2023, 12, 20, 30, 12), "MMMyyyy"},
        {"one year within one year over months", ChartPeriod::oneYear, days(2024, 1, 2, 30, 10), "d"},
        {"one year within one month", ChartPeriod::oneYear, days(2024, 1, 2, 10), "MMMd"},
        {"five years, one point", ChartPeriod::maximum, days(2024, 1, 2, 1), "yyyy"},
        {"five years over the turn of a year", ChartPeriod::maximum, days(2023, 12, 30, 5), "dd MMM yyyy"},
        {"five years over months of one year", ChartPeriod::maximum, days(2024, 1, 1, 30, 10), "MMMyyyy"},
        {"five years within a month", ChartPeriod::maximum, days(2024, 1, 1, 10), "MMMd"},
        {"five years over years", ChartPeriod::maximum, days(2020, 1, 1, 60, 30), "yyyy"},
    };
    for (const auto& c : cases) {
        std::vector<ChartPoint> points;
        for (auto d : c.dates)
            points.push_back({d, Decimal(1)});
        // The values are all 1, so the template can depend on nothing but the period and the
        // dates.
        EXPECT_EQ(AssetChartView::xAxisDateTemplate(*fixed(points, c.period)), c.pattern) << c.name;
    }
}

// A label of whole days reads as the summary under the chart writes its start day: the axis wrote
// "4 Jan 2024" and "4. Jan. 2024" above "04 Jan 2024".
TEST_F(AssetChartViewTest, AxisDaysAreWrittenAsTheSummaryWritesADay) {
    std::vector<ChartPoint> points;
    // 30 December to 3 January, the spread for which the maximum period gives the template \"dd
    // MMM yyyy\".
    for (int i = 0; i < 5; ++i)
        points.push_back({chartDay(2023, 12, 30).addingTimeInterval(86400.0 * i), Decimal(1)});
    const auto model = fixed(points, ChartPeriod::maximum);
    // A one-digit day, since just such a day shows whether a leading zero is written.
    const Date day = chartDay(2024, 1, 4);
    for (const char* locale : {"en_US", "en_CH", "de_CH"}) {
        DateFormatter axis;
        // The locale goes in before the template, because the template is turned into a format for
        // the locale set at that moment.
        axis.setLocale(Locale(locale));
        axis.setTimeZone(TimeZone::gmt());
        axis.setLocalizedDateFormatFromTemplate(AssetChartView::xAxisDateTemplate(*model));
        // Both sides use GMT and the same locale, so a difference can come from the format alone.
        EXPECT_EQ(axis.string(day), dayMonthYearText(day, Calendar(TimeZone::gmt(), Locale(locale))))
            << locale;
    }
}

// The states are passed through in order: loading, failed, loading again with the error still set,
// and finally an empty answer. Spinner, error and empty text must replace each other and not pile
// up.
TEST_F(AssetChartViewTest, LoadingCoversAnErrorAndAnErrorWithNoPointsShowsItsRetryNotTheEmptyText) {
    auto model = held(ChartPeriod::oneYear);
    TestHost host(AnyView(AssetChartView{model, Binding<ChartPeriod>::constant(ChartPeriod::oneYear)}));
    settle(host);
    EXPECT_EQ(loads, 1) << "shown with no points for its own period: one load";
    EXPECT_TRUE(host.exists(byKind(ElementKind::progressView)));

    subject->send(Completion<Error>::failure(Error(APIError::timeout())));
    settle(host);
    // A failed load has no points either, so the error has to take precedence over the text for an
    // empty chart.
    EXPECT_TRUE(host.exists(byText(L10n::generic_error_message())));
    EXPECT_FALSE(host.exists(byText(L10n::generic_no_content_error())));
    host.findAll(byText(L10n::generic_retry())).front().tap();
    settle(host);
    EXPECT_EQ(loads, 2);
    // Because the provider keeps its error during the retry, the view has to look at loading
    // first; otherwise the old message would stay beside the spinner.
    EXPECT_TRUE(model->provider.value()->hasError.value()) << "the error stays while the retry runs";
    EXPECT_TRUE(host.exists(byKind(ElementKind::progressView)));
    EXPECT_FALSE(host.exists(byText(L10n::generic_error_message()))) << "loading shows only the spinner";

    // Goes to the subject of the second load. A successful answer without points ends the error,
    // and now the empty text is right.
    subject->send(std::vector<ChartPoint>{});
    subject->send(Completion<Error>::finished());
    settle(host);
    EXPECT_TRUE(host.exists(byText(L10n::generic_no_content_error())));
}

// A model belongs to one period and should load when that period is the chosen one. Here the model
// is for one year while the screen starts with year to date.
TEST_F(AssetChartViewTest, APeriodChangeReloadsOnlyTheChartOfThatPeriod) {
    auto model = held(ChartPeriod::oneYear);
    TestHost host(AnyView(PeriodScreen{model, ChartPeriod::yearToDate}));
    settle(host);
    EXPECT_EQ(loads, 0) << "another period is chosen: no load on appearance";
    host.find(byText("1Y")).tap();
    settle(host);
    EXPECT_EQ(loads, 1);
    // The load is answered before the next change, so the model has its points and is idle when
    // the period moves away.
    subject->send(std::vector<ChartPoint>{point(chartDay(2024, 1, 1), "1")});
    subject->send(Completion<Error>::finished());
    settle(host);
    host.find(byText("YTD")).tap();
    settle(host);
    EXPECT_EQ(loads, 1) << "a change to another period loads nothing";
}

} // namespace
} // namespace hvk::subscreen_fixtures
