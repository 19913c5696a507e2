// The chart's model on virtual time: data following the provider, the selection link, the
// spread of the dates and the lookup of a touched date.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/ChartViewModel.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Calendar.h"
#include "foundation/TimeZone.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace hvk {
namespace {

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

Date zurichDay(int year, int month, int day, int hour = 12) {
    static const Calendar calendar(*TimeZone::named("Europe/Zurich"));
    return *calendar.date(dayAt(year, month, day, hour));
}

ChartPoint modelPoint(Date date, const char* value) {
    return {date, Decimal::parse(value).value()};
}

class ChartModel : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
    }

    using PointsProvider = ChartViewModel::PointsProvider;

    /// A provider whose every load answers with `next` (or fails when `fail`).
    std::shared_ptr<PointsProvider> scriptedProvider() {
        PointsProvider::Configuration configuration;
        configuration.scheduler = scheduler;
        return std::make_shared<PointsProvider>(configuration, [this](const Void&) {
            if (fail)
                return Fail<std::vector<ChartPoint>>(Error(APIError::timeout()));
            return Just(next).setFailureType<Error>();
        });
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::vector<ChartPoint> next;
    bool fail = false;
};

TEST_F(ChartModel, AFixedListArrivesAfterTheLoadAndItsSelectionIgnoresWrites) {
    std::vector<ChartPoint> points{modelPoint(zurichDay(2024, 1, 1), "1"), modelPoint(zurichDay(2024, 1, 2), "2.5")};
    ChartViewModel model(points, false, ChartPeriod::oneMonth, scheduler);
    EXPECT_TRUE(model.data.value().empty()) << "the load runs on the scheduler, not during construction";
    scheduler->advance();
    EXPECT_EQ(model.data.value(), points);
    EXPECT_FALSE(model.selection.get().has_value()) << "a constant link holds no value";
    EXPECT_FALSE(model.isRelative);
    EXPECT_EQ(model.selectedSegment.value(), ChartPeriod::oneMonth);
}

TEST_F(ChartModel, TheSelectionFollowsTheLastPointAndAnEmptyListLeavesIt) {
    auto provider = scriptedProvider();
    next = {modelPoint(zurichDay(2024, 1, 1), "1"), {zurichDay(2024, 1, 2), Decimal::parse("-3.5").value(), Decimal(7)}};
    provider->reload();
    scheduler->advance();
    auto selection = Binding<std::optional<Decimal>>::variable(std::nullopt);
    ChartViewModel model(provider, true, ChartPeriod::yearToDate, selection);
    EXPECT_EQ(model.data.value().size(), 2u) << "a provider with output starts the model with it";
    EXPECT_EQ(selection.get(), Decimal::parse("-3.5")) << "the value, not value2, at the end of construction";

    next = {};
    provider->reload();
    scheduler->advance();
    EXPECT_TRUE(model.data.value().empty());
    EXPECT_EQ(selection.get(), Decimal::parse("-3.5")) << "an empty output never clears the selection";

    next = {modelPoint(zurichDay(2024, 2, 1), "4")};
    model.touchedIndex = 5;
    provider->reload();
    scheduler->advance();
    EXPECT_EQ(selection.get(), Decimal(4));
    EXPECT_EQ(model.touchedIndex.value(), std::optional<std::size_t>(5)) << "new data leaves the touch alone";
}

TEST_F(ChartModel, DataFollowsTheStartAndEndOfEveryLoadAndAFailureKeepsThePoints) {
    auto provider = scriptedProvider();
    auto selection = Binding<std::optional<Decimal>>::variable(std::nullopt);
    ChartViewModel model(provider, false, ChartPeriod::oneYear, selection);
    next = {modelPoint(zurichDay(2024, 1, 1), "10")};
    provider->reload();
    scheduler->advance();
    ASSERT_EQ(model.data.value().size(), 1u);
    fail = true;
    provider->reload();
    scheduler->advance();
    EXPECT_TRUE(provider->hasError.value());
    EXPECT_EQ(model.data.value().size(), 1u) << "the output of the last good load stays";
}

TEST_F(ChartModel, AReleasedModelIsNotReachedByLaterLoads) {
    auto provider = scriptedProvider();
    auto writes = std::make_shared<int>(0);
    Binding<std::optional<Decimal>> counting([] { return std::optional<Decimal>(); },
                                             [writes](std::optional<Decimal>) { ++*writes; });
    auto model = std::make_unique<ChartViewModel>(provider, false, ChartPeriod::oneYear, counting);
    model.reset();
    next = {modelPoint(zurichDay(2024, 1, 1), "10")};
    provider->reload();
    scheduler->advance();
    EXPECT_EQ(*writes, 0);
    EXPECT_TRUE(provider->output.value().has_value());
}

class ChartModelDates : public ChartModel {
protected:
    void SetUp() override {
        ChartModel::SetUp();
        TimeZone::setCurrent(TimeZone::named("Europe/Zurich"));
    }
    void TearDown() override { TimeZone::setCurrent(std::nullopt); }

    std::unique_ptr<ChartViewModel> modelOf(std::vector<Date> dates) {
        std::vector<ChartPoint> points;
        for (auto d : dates)
            points.push_back(modelPoint(d, "1"));
        auto model = std::make_unique<ChartViewModel>(points, false, ChartPeriod::yearToDate, scheduler);
        scheduler->advance();
        return model;
    }
};

TEST_F(ChartModelDates, YearsAndMonthsOfTheDates) {
    struct Case {
        const char* name;
        std::vector<Date> dates;
        bool multiYear, singleYear, severalMonths;
    };
    const Case cases[] = {
        {"turn of the year", {zurichDay(2023, 12, 31), zurichDay(2024, 1, 2)}, true, false, false},
        {"turn of the year, reversed", {zurichDay(2024, 1, 2), zurichDay(2023, 12, 31)}, true, false, false},
        {"one point", {zurichDay(2024, 3, 1)}, false, false, false},
        {"none", {}, false, false, false},
        {"three months, three points", {zurichDay(2024, 1, 5), zurichDay(2024, 2, 5), zurichDay(2024, 3, 5)},
         false, true, false},
        {"March then four in April",
         {zurichDay(2024, 3, 30), zurichDay(2024, 4, 1), zurichDay(2024, 4, 2), zurichDay(2024, 4, 3),
          zurichDay(2024, 4, 4)},
         false, true, true},
        {"all in March",
         {zurichDay(2024, 3, 1), zurichDay(2024, 3, 2), zurichDay(2024, 3, 3), zurichDay(2024, 3, 4),
          zurichDay(2024, 3, 5)},
         false, true, false},
        {"March of other years counts as outside",
         {zurichDay(2020, 3, 1), zurichDay(2021, 3, 1), zurichDay(2022, 3, 1), zurichDay(2023, 3, 1),
          zurichDay(2024, 3, 1)},
         true, false, true},
    };
    for (const auto& c : cases) {
        auto model = modelOf(c.dates);
        EXPECT_EQ(model->isMultiYear(), c.multiYear) << c.name;
        EXPECT_EQ(model->isSingleYear(), c.singleYear) << c.name;
        EXPECT_EQ(model->spansSeveralMonths(), c.severalMonths) << c.name;
    }
}

TEST_F(ChartModelDates, ATouchedDateSelectsTheFirstPointAtOrAfterIt) {
    auto model = modelOf({zurichDay(2024, 1, 1), zurichDay(2024, 1, 3), zurichDay(2024, 1, 5)});
    struct Case {
        Date touched;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {zurichDay(2024, 1, 3), 1},           // on a point
        {zurichDay(2024, 1, 2), 1},           // between two: the later one
        {zurichDay(2024, 1, 6), std::nullopt}, // after the last
        {zurichDay(2023, 12, 1), 0},          // before the first
    };
    for (const auto& c : cases)
        EXPECT_EQ(model->index(c.touched), c.expected);
    auto empty = modelOf({});
    EXPECT_EQ(empty->index(zurichDay(2024, 1, 1)), std::nullopt);
}

} // namespace
} // namespace hvk
