// The chart view in the test host: the curve by point count, the zero shading, touches, the
// value box, the status content, loads on appearance and on period change, and the axis formats.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/ChartView.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace hvk {
namespace {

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

ChartPoint chartPoint(Date date, const char* value) {
    return {date, Decimal::parse(value).value()};
}

/// Holds the chosen period in its state, as the surrounding screen does.
struct PeriodScreen {
    std::shared_ptr<ChartViewModel> model;
    ChartPeriod initial;
    AnyView body(ViewContext& cx) const {
        auto& period = cx.state<ChartPeriod>(initial);
        return VStack({
            Button("YTD", [period] { period = ChartPeriod::yearToDate; }),
            Button("1Y", [period] { period = ChartPeriod::oneYear; }),
            AnyView(ChartView(model, period.binding())),
        });
    }
};

/// Hands the chart a new model on every rendering, as a careless caller would.
struct ModelSwappingScreen {
    std::vector<std::shared_ptr<ChartViewModel>> models;
    AnyView body(ViewContext& cx) const {
        auto& renders = cx.state<int>(0);
        auto model = models[std::min<std::size_t>(static_cast<std::size_t>(*renders), models.size() - 1)];
        return VStack({
            Button("Again", [renders] { renders = *renders + 1; }),
            AnyView(ChartView(model, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth))),
        });
    }
};

class ChartViewTest : public ::testing::Test {
protected:
    using PointsProvider = ChartViewModel::PointsProvider;

    void SetUp() override {
        loadingtest::ensureServerConfig();
        fixtures::ensureFontProvider();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
        Locale::setCurrent(Locale("en_US"));
        TimeZone::setCurrent(TimeZone::gmt());
    }
    void TearDown() override {
        Locale::setCurrent(std::nullopt);
        TimeZone::setCurrent(std::nullopt);
    }

    /// A provider whose loads the test finishes with `finish`, counting the loads started.
    std::shared_ptr<PointsProvider> heldProvider(std::shared_ptr<TestScheduler> on) {
        PointsProvider::Configuration configuration;
        configuration.scheduler = std::move(on);
        return std::make_shared<PointsProvider>(configuration, [this](const Void&) {
            ++loads;
            subject = std::make_shared<PassthroughSubject<std::vector<ChartPoint>, Error>>();
            return AnyPublisher<std::vector<ChartPoint>, Error>(*subject);
        });
    }
    void finish(std::vector<ChartPoint> points) {
        subject->send(std::move(points));
        subject->send(Completion<Error>::finished());
    }

    static std::shared_ptr<ChartViewModel> fixed(TestHost& host, std::vector<ChartPoint> points, bool relative,
                                                 ChartPeriod period = ChartPeriod::oneMonth) {
        auto model = std::make_shared<ChartViewModel>(std::move(points), relative, period, host.scheduler());
        host.scheduler()->advance();
        return model;
    }

    static std::string lineOf(const std::string& spec) {
        std::smatch m;
        std::regex line(R"re("k":"line","d":"([^"]*)")re");
        return std::regex_search(spec, m, line) ? m[1].str() : std::string();
    }
    static const std::string& specOf(TestHost& host) {
        return *host.find(byKind(ElementKind::native)).element().attribute("native-spec");
    }
    /// The drag handler of the chart's touch layer, called as the page would.
    static void touch(TestHost& host, double x, bool ended = false) {
        std::function<void(const DragReport&)> drag;
        std::function<void(const Element&)> walk = [&](const Element& e) {
            if (!drag && e.handlers && e.handlers->drag)
                drag = e.handlers->drag;
            for (const auto& c : e.children)
                walk(c);
            for (const auto& c : e.overlays)
                walk(c);
        };
        walk(host.tree());
        ASSERT_TRUE(drag) << host.dump();
        DragReport report;
        report.ended = ended;
        report.location = report.start = {x, 20};
        drag(report);
        host.runUntilIdle();
    }

    int loads = 0;
    std::shared_ptr<PassthroughSubject<std::vector<ChartPoint>, Error>> subject;
};

std::vector<ChartPoint> stepPoints(std::size_t count) {
    // Flat, one jump, flat: a curve that overshoots shows it at the corners.
    std::vector<ChartPoint> points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(chartPoint(chartDay(2024, 1, 1).addingTimeInterval(86400.0 * i), i < count / 2 ? "0" : "100"));
    return points;
}

/// Whether any control point of the path lies beyond the range of its on-curve points.
bool overshoots(const std::string& d) {
    std::vector<double> n;
    std::regex number(R"(-?\d+(\.\d+)?)");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), number); it != std::sregex_iterator(); ++it)
        n.push_back(std::stod(it->str()));
    if (n.size() < 8)
        return false;
    double lo = n[1], hi = n[1];
    for (std::size_t i = 2; i + 5 < n.size(); i += 6) {
        lo = std::min(lo, n[i + 5]);
        hi = std::max(hi, n[i + 5]);
    }
    for (std::size_t i = 2; i + 5 < n.size(); i += 6)
        for (double y : {n[i + 1], n[i + 3]})
            if (y < lo - 0.05 || y > hi + 0.05)
                return true;
    return false;
}

TEST_F(ChartViewTest, BelowTwentyPointsTheCurveIsTheLooseOneFromTwentyTheTightOne) {
    for (std::size_t count : {19u, 20u}) {
        TestHost probe(EmptyView());
        auto model = fixed(probe, stepPoints(count), false);
        TestHost host(AnyView(ChartView(model, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth))));
        auto line = lineOf(specOf(host));
        ASSERT_FALSE(line.empty()) << specOf(host);
        EXPECT_EQ(overshoots(line), count == 19) << count << " points: " << line;
    }
}

TEST_F(ChartViewTest, OnlyAChartThatCrossesZeroIsShadedBelowIt) {
    auto shaded = [](TestHost& host) {
        bool found = false;
        std::function<void(const Element&)> walk = [&](const Element& e) {
            if (auto* b = e.attribute("blendMode"); b && *b == "soft-light")
                found = true;
            for (const auto& c : e.children)
                walk(c);
        };
        walk(host.tree());
        return found;
    };
    TestHost probe(EmptyView());
    auto crossing = fixed(probe, {chartPoint(chartDay(2024, 1, 1), "-2"), chartPoint(chartDay(2024, 1, 9), "3")}, true);
    TestHost a(AnyView(ChartView(crossing, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth))));
    EXPECT_TRUE(shaded(a)) << a.dump();
    auto positive = fixed(probe, {chartPoint(chartDay(2024, 1, 1), "2"), chartPoint(chartDay(2024, 1, 9), "3")}, true);
    TestHost b(AnyView(ChartView(positive, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth))));
    EXPECT_FALSE(shaded(b));
}

TEST_F(ChartViewTest, ADragMarksThePointAndShowsItsDateAndValueUntilTheFingerLifts) {
    TestHost probe(EmptyView());
    auto model = fixed(probe,
                       {chartPoint(chartDay(2024, 1, 1), "1200"), chartPoint(chartDay(2024, 1, 5), "-350.5"),
                        chartPoint(chartDay(2024, 1, 9), "0")},
                       false);
    TestHost host(AnyView(ChartView(model, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth))));
    host.find(byKind(ElementKind::geometryReader)).reportGeometry(400, 250);
    EXPECT_EQ(lineOf(specOf(host)).empty(), false);

    touch(host, 150); // between the first and the second point: the second
    ASSERT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(1));
    auto value = host.find(byText(chart::valueText(Decimal::parse("-350.5").value(), false)));
    EXPECT_EQ(value.foregroundColor(), ColorAssets::semanticNegative500());
    EXPECT_TRUE(host.exists(byText(chart::dateText(chartDay(2024, 1, 5)))));
    EXPECT_NE(specOf(host).find("\"k\":\"point\""), std::string::npos) << "the point mark is drawn";

    touch(host, 5000); // beyond the plot: nothing changes
    EXPECT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(1));
    touch(host, -3);
    EXPECT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(1));

    touch(host, 330); // the last point, worth zero
    ASSERT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(2));
    EXPECT_EQ(host.find(byText(chart::valueText(Decimal(0), false))).foregroundColor(), ColorAssets::typographyText());

    touch(host, 330, true);
    EXPECT_FALSE(model->touchedIndex.value().has_value());
    EXPECT_FALSE(host.exists(byText(chart::dateText(chartDay(2024, 1, 9)))));
    EXPECT_EQ(specOf(host).find("\"k\":\"point\""), std::string::npos);
}

// The selected point's date is written as the summary under the chart writes its start date,
// two-digit day included: one date style on one chart.
TEST_F(ChartViewTest, TheSelectedPointIsDatedInTheStyleOfTheSummary) {
    struct Case {
        const char* locale;
        const char* shown;
    };
    const std::vector<Case> cases{{"en_US", "Jan 05, 2024"}, {"en_CH", "05 Jan 2024"}, {"de_CH", "05. Jan. 2024"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Locale::setCurrent(Locale(c.locale));
        TestHost probe(EmptyView());
        auto model = fixed(probe, {chartPoint(chartDay(2024, 1, 1), "1200"), chartPoint(chartDay(2024, 1, 5), "900")},
                           false);
        TestHost host(AnyView(ChartView(model, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth))));
        host.find(byKind(ElementKind::geometryReader)).reportGeometry(400, 250);
        touch(host, 330);
        ASSERT_EQ(model->touchedIndex.value(), std::optional<std::size_t>(1));
        EXPECT_EQ(dayMonthYearText(chartDay(2024, 1, 5)), c.shown) << "the summary's style";
        EXPECT_TRUE(host.exists(byText(c.shown))) << "the selected point's date";
    }
}

TEST_F(ChartViewTest, TheViewKeepsTheFirstModelItWasGiven) {
    TestHost probe(EmptyView());
    auto first = fixed(probe, {chartPoint(chartDay(2024, 1, 1), "1"), chartPoint(chartDay(2024, 1, 2), "2")}, false);
    auto second = fixed(probe, {}, false);
    TestHost host(AnyView(ModelSwappingScreen{{first, second}}));
    ASSERT_FALSE(host.exists(byText(L10n::generic_no_content_error())));
    host.find(byText("Again")).tap();
    EXPECT_FALSE(host.exists(byText(L10n::generic_no_content_error()))) << "the later, empty model is not taken";
    EXPECT_FALSE(lineOf(specOf(host)).empty());
}

TEST_F(ChartViewTest, ATouchedIndexBeyondTheDataDrawsNoMarkAndNoBox) {
    TestHost probe(EmptyView());
    auto model = fixed(probe, {chartPoint(chartDay(2024, 1, 1), "1"), chartPoint(chartDay(2024, 1, 2), "2")}, false);
    model->touchedIndex = 7;
    TestHost host(AnyView(ChartView(model, Binding<ChartPeriod>::constant(ChartPeriod::oneMonth))));
    EXPECT_EQ(specOf(host).find("\"k\":\"point\""), std::string::npos);
    EXPECT_FALSE(host.exists(byText(chart::dateText(chartDay(2024, 1, 2)))));
}

TEST_F(ChartViewTest, StatusContentForLoadingFailureAndNothingToShow) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto provider = heldProvider(scheduler);
    auto model = std::make_shared<ChartViewModel>(provider, true, ChartPeriod::oneYear,
                                                  Binding<std::optional<Decimal>>::variable(std::nullopt));
    TestHost host(AnyView(ChartView(model, Binding<ChartPeriod>::constant(ChartPeriod::oneYear))));
    host.runUntilIdle();
    scheduler->advance();
    host.runUntilIdle();
    EXPECT_EQ(loads, 1) << "appearing with no data and the model's own period starts a load";
    EXPECT_TRUE(host.exists(byKind(ElementKind::progressView)));

    finish({});
    scheduler->advance();
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byKind(ElementKind::progressView)));
    EXPECT_TRUE(host.exists(byText(L10n::generic_no_content_error())));

    provider->reload();
    scheduler->advance();
    subject->send(Completion<Error>::failure(Error(APIError::timeout())));
    scheduler->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::generic_error_message())));
    host.findAll(byText(L10n::generic_retry())).front().tap();
    scheduler->advance();
    host.runUntilIdle();
    EXPECT_EQ(loads, 3);
    EXPECT_TRUE(host.exists(byKind(ElementKind::progressView))) << "loading covers the error";
}

TEST_F(ChartViewTest, APeriodChangeLoadsOnlyForTheModelsOwnPeriod) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto provider = heldProvider(scheduler);
    auto model = std::make_shared<ChartViewModel>(provider, true, ChartPeriod::oneYear,
                                                  Binding<std::optional<Decimal>>::variable(std::nullopt));
    TestHost host(AnyView(PeriodScreen{model, ChartPeriod::yearToDate}));
    scheduler->advance();
    host.runUntilIdle();
    EXPECT_EQ(loads, 0) << "another period is chosen: no load on appearance";
    host.find(byText("1Y")).tap();
    scheduler->advance();
    EXPECT_EQ(loads, 1);
    finish({chartPoint(chartDay(2024, 1, 1), "1")});
    scheduler->advance();
    host.find(byText("YTD")).tap();
    scheduler->advance();
    EXPECT_EQ(loads, 1) << "a change to another period does nothing";
}

TEST_F(ChartViewTest, XAxisFormatFollowsPeriodAndSpread) {
    struct Case {
        const char* name;
        ChartPeriod period;
        std::vector<Date> dates;
        const char* pattern;
    };
    auto days = [](int y, int m, int d, int n) {
        std::vector<Date> out;
        for (int i = 0; i < n; ++i)
            out.push_back(chartDay(y, m, d).addingTimeInterval(86400.0 * i));
        return out;
    };
    const Case cases[] = {
        {"year to date over the turn of the year", ChartPeriod::yearToDate, days(2023, 12, 30, 5), "MMMd"},
        {"year to date, January to March",
         ChartPeriod::yearToDate,
         {chartDay(2024, 1, 2), chartDay(2024, 2, 2), chartDay(2024, 3, 2)},
         "MMM"},
        {"one month", ChartPeriod::oneMonth, days(2024, 1, 1, 30), "MMMd"},
        {"three months across months",
         ChartPeriod::threeMonths,
         {chartDay(2024, 1, 2), chartDay(2024, 2, 2), chartDay(2024, 2, 9), chartDay(2024, 3, 2),
          chartDay(2024, 3, 9)},
         "MMM"},
        {"three months in one month", ChartPeriod::threeMonths, days(2024, 1, 1, 10), "MMMd"},
        {"one year over two years",
         ChartPeriod::oneYear,
         {chartDay(2023, 6, 1), chartDay(2024, 5, 1)},
         "MMMyyyy"},
        {"one year in one year", ChartPeriod::oneYear, {chartDay(2024, 1, 1), chartDay(2024, 5, 1)}, "yyyy"},
        {"maximum over the turn of the year", ChartPeriod::maximum, days(2023, 12, 30, 5), "dd MMM yyyy"},
        {"maximum over months of one year", ChartPeriod::maximum, days(2024, 1, 1, 90), "MMMyyyy"},
        {"maximum over years",
         ChartPeriod::maximum,
         {chartDay(2019, 1, 1), chartDay(2020, 1, 1), chartDay(2021, 1, 1), chartDay(2022, 1, 1),
          chartDay(2024, 1, 1)},
         "yyyy"},
    };
    for (const auto& c : cases) {
        TestHost probe(EmptyView());
        std::vector<ChartPoint> points;
        for (auto d : c.dates)
            points.push_back(chartPoint(d, "1"));
        auto model = fixed(probe, points, false, c.period);
        EXPECT_EQ(chart::xAxisDateTemplate(*model), c.pattern) << c.name;
    }
}

// A label of whole days reads as the value box and every list beside the chart write a day: the
// axis wrote "4 Jan 2024" and "4. Jan. 2024" under a box and a summary of "04 Jan 2024".
TEST_F(ChartViewTest, AxisDaysAreWrittenAsTheRestOfTheAppWritesADay) {
    TestHost probe(EmptyView());
    std::vector<ChartPoint> points;
    for (int i = 0; i < 5; ++i)
        points.push_back(chartPoint(chartDay(2023, 12, 30).addingTimeInterval(86400.0 * i), "1"));
    auto model = fixed(probe, points, false, ChartPeriod::maximum);
    const Date day = chartDay(2024, 1, 4);
    for (const char* locale : {"en_US", "en_CH", "de_CH"}) {
        DateFormatter axis;
        axis.setLocale(Locale(locale));
        axis.setTimeZone(TimeZone::gmt());
        axis.setLocalizedDateFormatFromTemplate(chart::xAxisDateTemplate(*model));
        EXPECT_EQ(axis.string(day), dayMonthYearText(day, Calendar(TimeZone::gmt(), Locale(locale))))
            << locale;
    }
}

TEST_F(ChartViewTest, AxisAndValueBoxTexts) {
    EXPECT_EQ(chart::yAxisLabel(0.0525, true), "5.25%") << "plotted fractions read as percentages";
    EXPECT_EQ(chart::yAxisLabel(-0.5, true), "-50%");
    EXPECT_EQ(chart::yAxisLabel(104500.4, false), "104,500");
    EXPECT_EQ(chart::valueText(Decimal::parse("5.25").value(), true), "5.25%") << "the value box shows it as it is";
    EXPECT_NE(chart::valueText(Decimal::parse("-1234.5").value(), false).find("1,234.50"), std::string::npos);
    EXPECT_NE(chart::valueText(Decimal::parse("-1234.5").value(), false).find("CHF"), std::string::npos);
    EXPECT_EQ(chart::dateText(chartDay(2024, 1, 5)), "Jan 05, 2024") << "as the summary writes a day";
}

} // namespace
} // namespace hvk
