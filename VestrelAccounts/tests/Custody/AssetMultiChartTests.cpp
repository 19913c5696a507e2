// The chart blocks of a custody account and of a position over a scripted accounts client: the
// loads of a first appearance, of a period change by picker and by swipe, and of a retry; what
// a failed trend or performance shows; that nothing of an earlier period is shown after a
// reload; and that reappearing loads nothing again.
#include "Details/FakeAccountsApi.h"
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Custody/CustodyAccountMultiChartView.h"
#include "VestrelAccounts/Custody/PositionMultiChartView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>

namespace hvk::subscreen_fixtures {
namespace {

using Duration = AssetTrendsRequest::Duration;

// Points lie one day apart and rise by one from `firstValue`; the end date is a day past the last
// point. With a start of 2 January and 30 points the values run from 100 to 129, the last on 31
// January, and the end is 1 February. With 0 points the series is empty and both dates are equal,
// but a start date is still there.
AssetTrendsResponse trend(const char* start, std::size_t points, int firstValue = 100) {
    AssetTrendsResponse response;
    response.startDate = at(start);
    response.endDate = response.startDate.addingTimeInterval(86400.0 * static_cast<double>(points));
    for (std::size_t i = 0; i < points; ++i)
        response.timeSeries.push_back(
            {"TS-" + std::to_string(i), Decimal(firstValue + static_cast<int>(i)),
             response.startDate.addingTimeInterval(86400.0 * static_cast<double>(i))});
    return response;
}

// The cost is derived so that the gain is 500 for any valuation: 12000 gives a cost of 11500.
PerformanceResponse figures(int valuation) {
    return {Amount(Decimal(valuation), "CHF"), Amount(Decimal(valuation - 500), "CHF"),
            Amount(Decimal(500), "CHF")};
}

/// Shows the block until "Toggle" hides it, and again after the next; the block's model comes
/// from the test each time.
template <class Block> struct Toggling {
    Block block;
    AnyView body(ViewContext& cx) const {
        // The state lives in the view context and starts as shown. The button captures the state
        // handle by value, so the tap does not depend on a reference into this call of `body`.
        auto& visible = cx.state<bool>(true);
        return VStack({Button("Toggle", [visible] { visible = !*visible; }),
                       *visible ? AnyView(block) : AnyView(Text("hidden"))});
    }
};

class AssetMultiChartTest : public ::testing::Test {
protected:
    SubscreenEnvironment environment;
    std::shared_ptr<FakeAccountsApi> api = std::make_shared<FakeAccountsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>();
    // Declared last, so it is destroyed first, while the client, scheduler and navigation model
    // its views use are still alive.
    std::unique_ptr<TestHost> host;

    // One answer can set off a chain: a scheduled callback changes the model, the redraw asks for
    // more work, and that is scheduled again. Each round therefore advances the scheduler before
    // it runs the host. The number of rounds is fixed at four, so a longer chain would be seen
    // half done. Needs a host, so `show` must come first.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Replaces any earlier host. On return the loads of the first appearance have been requested
    // but are still unanswered, which is why tests can answer them straight away.
    template <class Block> void show(Block block) {
        host = std::make_unique<TestHost>(
            AnyView(Toggling<Block>{std::move(block)}).environmentObject(navigation));
        settle();
    }
    // A failed assertion here leaves this helper but not the calling test. The check for "hidden"
    // matters: without it a tap that did nothing would pass for a reappearance that loads nothing.
    void hideAndShowAgain() {
        host->find(byText("Toggle")).tap();
        settle();
        ASSERT_TRUE(host->exists(byText("hidden")));
        host->find(byText("Toggle")).tap();
        settle();
    }
    bool showsChart(const char* block) {
        return host->exists(byIdentifier("asset_chart")) && host->exists(byIdentifier(block));
    }
    // Matches the general message by its text; a failed performance is looked up by an identifier
    // of its own instead.
    bool showsTrendError() { return host->exists(byText(L10n::generic_error_message())); }
    // "custody_account_chart" becomes "custody_account_chart_loading".
    bool showsSpinner(const std::string& block) { return host->exists(byIdentifier(block + "_loading")); }
};

class CustodyChartTest : public AssetMultiChartTest {
protected:
    // Null until the view first asks for it, then kept across hiding and showing, so a test can
    // read the loaded data and a reappearing view meets the same state.
    std::shared_ptr<CustodyAccountMultiChartViewModel> model;
    void showBlock() {
        show(CustodyAccountMultiChartView{.accountId = "C1", .currency = "CHF", .makeViewModel = [this] {
                                              // `api` is read when the model is created, not when
                                              // the fixture is built. A test that swaps the client
                                              // must reset the model as well, or the old model is
                                              // handed out again.
                                              if (!model)
                                                  model = std::make_shared<CustodyAccountMultiChartViewModel>(
                                                      "C1", "CHF", api, scheduler);
                                              return model;
                                          }});
    }
};

TEST_F(CustodyChartTest, AFirstAppearanceLoadsTheYearToDateThenOnePerformanceFromTheTrendsStart) {
    showBlock();
    ASSERT_EQ(api->custodyAssetTrendsRequests.size(), 1u);
    EXPECT_EQ(api->custodyAssetTrendsRequests[0],
              (CustodyAccountAssetTrendsRequestParameters{"C1", Duration::yearToDate}));
    EXPECT_TRUE(showsSpinner("custody_account_chart"));
    EXPECT_FALSE(host->exists(byIdentifier("asset_chart")));
    EXPECT_TRUE(host->exists(byIdentifier("custody_account_chart_period")))
        << "the picker stays while loading";
    // The performance depends on the trend's start date, so it cannot be asked for before the
    // trend is answered.
    EXPECT_TRUE(api->custodyPerformanceRequests.empty());

    api->custodyAssetTrends.answer(trend("2026-01-02T00:00:00Z", 30));
    // Runs the host without advancing the scheduler, which holds the moment after the trend's
    // answer and before the performance request. A full `settle` would step over it.
    host->runUntilIdle();
    EXPECT_TRUE(showsSpinner("custody_account_chart"))
        << "no chart between the trend and the performance request";
    settle();
    ASSERT_EQ(api->custodyPerformanceRequests.size(), 1u) << "one performance request per trend";
    // The date is the start date of the trend's answer, passed on unchanged.
    EXPECT_EQ(api->custodyPerformanceRequests[0],
              (AccountPerformanceRequestParameters{"C1", Duration::yearToDate, at("2026-01-02T00:00:00Z")}));
    EXPECT_TRUE(showsSpinner("custody_account_chart")) << "the spinner stays while the performance loads";

    api->custodyPerformance.answer({std::nullopt, figures(12000)});
    settle();
    EXPECT_FALSE(showsSpinner("custody_account_chart"));
    ASSERT_EQ(model->chartData.value()->size(), 30u);
    // The point at index 3 has the value 100 + 3.
    EXPECT_EQ(model->chartData.value()->at(3).value, Decimal(103));
    EXPECT_EQ(host->findAll(byIdentifier("asset_chart")).size(), 1u)
        << "only the page in view draws the chart";
    // The start date counts five where the chart counts one: the pages out of view keep their
    // summary and leave out the drawing.
    EXPECT_EQ(host->findAll(byIdentifier("chart_summary_start_date")).size(), 5u);
    EXPECT_TRUE(host->exists(byIdentifier("chart_summary_valuation")));
    EXPECT_FALSE(host->exists(byIdentifier("custody_account_chart_performance_error")));
    // Neither answer may set off another load, so both counts are checked again at the end.
    EXPECT_EQ(api->custodyAssetTrendsRequests.size(), 1u);
    EXPECT_EQ(api->custodyPerformanceRequests.size(), 1u);
}

TEST_F(CustodyChartTest, ThePickerAndASwipeChooseThePeriodAndLoadItsDuration) {
    showBlock();
    const auto& picker = host->find(byIdentifier("custody_account_chart_period")).element();
    // The pointer and the optional animation are asserted first because the next line dereferences
    // both.
    ASSERT_TRUE(picker.drawing && picker.drawing->animation) << "the period changes without animation";
    EXPECT_EQ(*picker.drawing->animation, Animation::defaultAnimation());
    api->custodyAssetTrends.answer(trend("2026-01-02T00:00:00Z", 30));
    settle();
    api->custodyPerformance.answer({std::nullopt, figures(12000)});
    settle();

    // Again no scheduler step, so the first drawing after the pick is the one examined. A page
    // without chart or spinner would show up here and be gone after `settle`.
    host->find(byIdentifier("custody_account_chart_period")).pick("3M");
    host->runUntilIdle();
    EXPECT_TRUE(showsSpinner("custody_account_chart")) << "the spinner at once, no empty page before it";
    settle();
    EXPECT_EQ(model->selectedChartPeriod.value(), ChartPeriod::threeMonths);
    ASSERT_EQ(api->custodyAssetTrendsRequests.size(), 2u);
    EXPECT_EQ(api->custodyAssetTrendsRequests[1].duration, Duration::threeMonths);
    // The second period is loaded completely, so the swipe below starts from a settled page and
    // its request is the third.
    api->custodyAssetTrends.answer(trend("2026-09-17T00:00:00Z", 60));
    settle();
    api->custodyPerformance.answer({std::nullopt, figures(12100)});
    settle();
    auto pages = host->find(byIdentifier("custody_account_chart_pages"));
    // The index counts from zero and is compared as text; three months is the third page.
    EXPECT_EQ(*pages.element().attribute("index"), "2") << "the pages follow the picker";

    // Moves the pages without touching the picker, so the selected period and the request that
    // follow can come from the swipe alone.
    pages.scrollToPage(4);
    settle();
    EXPECT_EQ(model->selectedChartPeriod.value(), ChartPeriod::maximum) << "the picker follows the swipe";
    ASSERT_EQ(api->custodyAssetTrendsRequests.size(), 3u);
    EXPECT_EQ(api->custodyAssetTrendsRequests[2].duration, Duration::max);
}

TEST_F(CustodyChartTest, AFailedReloadShowsItsErrorAndRetryInsteadOfTheEarlierPeriodsChart) {
    showBlock();
    api->custodyAssetTrends.answer(trend("2026-01-02T00:00:00Z", 30));
    settle();
    api->custodyPerformance.answer({std::nullopt, figures(12000)});
    settle();
    ASSERT_TRUE(host->exists(byIdentifier("asset_chart")));

    host->find(byIdentifier("custody_account_chart_period")).pick("1Y");
    // Checked directly after the pick, with neither host nor scheduler run: the model has to clear
    // its data within the selection itself. Clearing it on the answer would leave the old chart
    // under the new period.
    EXPECT_FALSE(model->chartData.value()) << "the chart empties before the new trend is asked for";
    settle();
    api->custodyAssetTrends.fail(apiError(500, "down"));
    settle();
    EXPECT_FALSE(host->exists(byIdentifier("asset_chart")));
    EXPECT_TRUE(showsTrendError());
    EXPECT_FALSE(host->exists(byIdentifier("chart_summary_start_date")));
    EXPECT_FALSE(host->exists(byIdentifier("custody_account_chart_performance_error")));
    // The one request counted here belongs to the first load.
    EXPECT_EQ(api->custodyPerformanceRequests.size(), 1u) << "no performance for a failed trend";

    // Takes the first match, as the retry text may occur more than once on the screen.
    host->findAll(byText(L10n::generic_retry())).front().tap();
    settle();
    ASSERT_EQ(api->custodyAssetTrendsRequests.size(), 3u);
    // The retry repeats the chosen period and does not fall back to the year to date. The three
    // requests are year to date, the failed year and its repeat.
    EXPECT_EQ(api->custodyAssetTrendsRequests[2].duration, Duration::oneYear);
    api->custodyAssetTrends.answer(trend("2025-12-17T00:00:00Z", 12));
    settle();
    api->custodyPerformance.answer({std::nullopt, figures(12200)});
    settle();
    EXPECT_TRUE(host->exists(byIdentifier("asset_chart")));
    EXPECT_TRUE(host->exists(byIdentifier("chart_summary_valuation")));
}

// An empty series is a successful answer: its start date is still passed on to the performance
// request.
TEST_F(CustodyChartTest, AnEmptySeriesShowsAnEmptyChartAndStillAsksForThePerformance) {
    showBlock();
    api->custodyAssetTrends.answer(trend("2026-01-02T00:00:00Z", 0));
    settle();
    ASSERT_EQ(api->custodyPerformanceRequests.size(), 1u);
    api->custodyPerformance.answer({std::nullopt, figures(12000)});
    settle();
    // The data is present but empty, unlike the missing value that stands for a load that is
    // cleared or failed.
    ASSERT_TRUE(model->chartData.value());
    EXPECT_TRUE(model->chartData.value()->empty());
    EXPECT_TRUE(host->exists(byIdentifier("asset_chart")));
    EXPECT_TRUE(host->exists(byText(L10n::generic_no_content_error())));
}

// A failed performance takes away less than a failed trend: the chart and the start date come from
// the trend and stay.
TEST_F(CustodyChartTest, AFailedPerformanceShowsChartSummaryAndTheErrorCellTogether) {
    showBlock();
    api->custodyAssetTrends.answer(trend("2026-01-02T00:00:00Z", 30));
    settle();
    api->custodyPerformance.fail(apiError(500, "down"));
    settle();
    EXPECT_TRUE(host->exists(byIdentifier("asset_chart")));
    EXPECT_TRUE(host->exists(byIdentifier("chart_summary_start_date")));
    EXPECT_FALSE(host->exists(byIdentifier("chart_summary_valuation"))) << "no figures were ever received";
    EXPECT_TRUE(host->exists(byIdentifier("custody_account_chart_performance_error")));
    EXPECT_TRUE(host->exists(byText(L10n::general_custody_account_performance_data_loading_error_title())));
    EXPECT_TRUE(host->exists(byText(L10n::general_custody_account_performance_data_loading_error_message())));
}

TEST_F(CustodyChartTest, ReappearingLoadsNothingAfterASuccessNorAfterAFailedFirstLoad) {
    showBlock();
    api->custodyAssetTrends.answer(trend("2026-01-02T00:00:00Z", 30));
    settle();
    api->custodyPerformance.answer({std::nullopt, figures(12000)});
    settle();
    hideAndShowAgain();
    EXPECT_EQ(api->custodyAssetTrendsRequests.size(), 1u);
    EXPECT_TRUE(host->exists(byIdentifier("asset_chart")));

    // The second half needs a model without loaded data and a client with no recorded requests.
    // Both are replaced before the block is shown, since the new model takes its client on
    // creation.
    model.reset();
    api = std::make_shared<FakeAccountsApi>();
    showBlock();
    api->custodyAssetTrends.fail(apiError(500, "down"));
    settle();
    ASSERT_TRUE(showsTrendError());
    hideAndShowAgain();
    // The new client counts from zero, so this one request is the failed load. Loading again is
    // left to the retry.
    EXPECT_EQ(api->custodyAssetTrendsRequests.size(), 1u);
    EXPECT_TRUE(showsTrendError()) << "the error and its retry are shown again";
}

class PositionChartTest : public AssetMultiChartTest {
protected:
    // Plays the same part as in the custody fixture: created on first demand and handed out again
    // when the view reappears.
    std::shared_ptr<PositionMultiChartViewModel> model;
    void showBlock() {
        show(PositionMultiChartView{
            .custodyAccountId = "C1", .positionId = "P/7", .currency = "USD", .makeViewModel = [this] {
                if (!model)
                    model = std::make_shared<PositionMultiChartViewModel>("C1", "P/7", "USD", api, scheduler);
                return model;
            }});
    }
};

TEST_F(PositionChartTest, EveryRequestNamesTheAccountAndThePositionAndAFailedReloadShowsNoEarlierChart) {
    showBlock();
    ASSERT_EQ(api->positionAssetTrendsRequests.size(), 1u);
    // Whole parameter sets are compared, so a request that drops or swaps one of the two
    // identifiers fails.
    EXPECT_EQ(api->positionAssetTrendsRequests[0],
              (PositionAssetTrendsRequestParameters{"C1", "P/7", Duration::yearToDate}));
    api->positionAssetTrends.answer(trend("2026-01-02T00:00:00Z", 25));
    settle();
    ASSERT_EQ(api->positionPerformanceRequests.size(), 1u);
    EXPECT_EQ(api->positionPerformanceRequests[0],
              (PositionPerformanceRequestParameters{"C1", "P/7", Duration::yearToDate,
                                                    at("2026-01-02T00:00:00Z")}));
    api->positionPerformance.answer(figures(900));
    settle();
    ASSERT_TRUE(host->exists(byIdentifier("asset_chart")));

    host->find(byIdentifier("position_chart_period")).pick("1M");
    // As with the custody block, read before anything runs, so it is the pick that clears the
    // data.
    EXPECT_FALSE(model->chartData.value()) << "cleared before the request is sent";
    settle();
    ASSERT_EQ(api->positionAssetTrendsRequests.size(), 2u);
    EXPECT_EQ(api->positionAssetTrendsRequests[1],
              (PositionAssetTrendsRequestParameters{"C1", "P/7", Duration::oneMonth}));
    api->positionAssetTrends.fail(apiError(500, "down"));
    settle();
    EXPECT_FALSE(host->exists(byIdentifier("asset_chart")));
    EXPECT_TRUE(showsTrendError());
    EXPECT_FALSE(host->exists(byIdentifier("chart_summary_start_date")));
}

// Here figures were received before the failure, unlike in the custody test of a failed
// performance. It catches a model that keeps the old valuation under a new period.
TEST_F(PositionChartTest, AFailedPerformanceAfterAnEarlierAnswerLeavesTheSummaryWithoutFigures) {
    showBlock();
    api->positionAssetTrends.answer(trend("2026-01-02T00:00:00Z", 25));
    settle();
    api->positionPerformance.answer(figures(900));
    settle();
    // Makes the later absence of the valuation meaningful: it was on the screen before.
    ASSERT_TRUE(host->exists(byIdentifier("chart_summary_valuation")));

    host->find(byIdentifier("position_chart_period")).pick("5Y");
    settle();
    api->positionAssetTrends.answer(trend("2021-12-17T00:00:00Z", 40));
    settle();
    api->positionPerformance.fail(apiError(500, "down"));
    settle();
    EXPECT_TRUE(host->exists(byIdentifier("asset_chart")));
    // The start date is back because the new trend succeeded; the failure concerns the figures
    // alone.
    EXPECT_TRUE(host->exists(byIdentifier("chart_summary_start_date")));
    EXPECT_FALSE(host->exists(byIdentifier("chart_summary_valuation"))) << "the earlier figures are gone";
    EXPECT_TRUE(host->exists(byIdentifier("position_chart_performance_error")));
}

TEST_F(PositionChartTest, ReappearingAfterASuccessLoadsNothing) {
    showBlock();
    api->positionAssetTrends.answer(trend("2026-01-02T00:00:00Z", 25));
    settle();
    api->positionPerformance.answer(figures(900));
    settle();
    hideAndShowAgain();
    // Both requests of the load are counted, since a reappearance could repeat either one.
    EXPECT_EQ(api->positionAssetTrendsRequests.size(), 1u);
    EXPECT_EQ(api->positionPerformanceRequests.size(), 1u);
    EXPECT_TRUE(host->exists(byIdentifier("asset_chart")));
}

} // namespace
} // namespace hvk::subscreen_fixtures
