// The custody views: the chart of a custody account loads the asset trend of the chosen period.
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/Custody/CustodyAccountMultiChartView.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

AssetTrendsResponse trend() {
    AssetTrendsResponse response;
    response.startDate = Date::fromTimeIntervalSince1970(1'700'000'000);
    response.endDate = Date::fromTimeIntervalSince1970(1'700'172'800);
    response.timeSeries = {{"1", Decimal(100), Date::fromTimeIntervalSince1970(1'700'000'000)},
                           {"2", *Decimal::parse("101.25"), Date::fromTimeIntervalSince1970(1'700'086'400)}};
    return response;
}

/// The chart on screen, over `api`, with its loads run on `scheduler`.
struct ShownChart {
    std::shared_ptr<FakeAccountsApi> api = std::make_shared<FakeAccountsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<CustodyAccountMultiChartViewModel> model;
    std::unique_ptr<TestHost> host;

    ShownChart() {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
    }
    ~ShownChart() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }

    void show() {
        fixtures::useDesignFonts();
        host = std::make_unique<TestHost>(AnyView(CustodyAccountMultiChartView{.accountId = "C1", .makeViewModel = [this] {
            model = std::make_shared<CustodyAccountMultiChartViewModel>("C1", api, scheduler);
            return model;
        }}));
        settle();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
};

TEST(CustodyAccountMultiChartViewTest, EachPeriodLoadsItsOwnTrend) {
    ShownChart shown;
    shown.api->assetTrends = trend();
    shown.show();
    auto& api = *shown.api;
    ASSERT_EQ(api.getCustodyAccountAssetTrendsCalls.size(), 1u) << "the chart loads when it is shown";
    EXPECT_EQ(api.getCustodyAccountAssetTrendsCalls[0],
              (std::pair<std::string, AssetTrendsRequest::Duration>{"C1", AssetTrendsRequest::Duration::yearToDate}));
    const auto first = shown.model->chart.value();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->data.value().size(), 2u);
    EXPECT_EQ(first->data.value()[1].value, *Decimal::parse("101.25"));
    EXPECT_FALSE(first->isRelative) << "the account's value, not a percentage";

    shown.host->find(byIdentifier("custody_chart_period")).pick("5Y");
    shown.settle();
    ASSERT_EQ(api.getCustodyAccountAssetTrendsCalls.size(), 2u);
    EXPECT_EQ(api.getCustodyAccountAssetTrendsCalls[1].second, AssetTrendsRequest::Duration::max);
    EXPECT_NE(shown.model->chart.value(), first) << "a new chart for the new period";
    EXPECT_EQ(shown.model->selectedPeriod.value(), ChartPeriod::maximum);

    shown.model->select(ChartPeriod::maximum);
    shown.settle();
    EXPECT_EQ(api.getCustodyAccountAssetTrendsCalls.size(), 2u) << "the same period loads nothing again";
}

TEST(CustodyAccountMultiChartViewTest, AFailedTrendShowsTheChartsErrorAndItsRetry) {
    ShownChart shown;
    shown.show();
    ASSERT_EQ(shown.api->getCustodyAccountAssetTrendsCalls.size(), 1u);
    EXPECT_TRUE(shown.model->chart.value()->data.value().empty());
    ASSERT_TRUE(shown.host->exists(byText(L10n::generic_retry())));
    shown.api->assetTrends = trend();
    shown.host->findAll(byText(L10n::generic_retry())).front().tap();
    shown.settle();
    EXPECT_EQ(shown.api->getCustodyAccountAssetTrendsCalls.size(), 2u);
    EXPECT_EQ(shown.model->chart.value()->data.value().size(), 2u);
}

} // namespace
} // namespace hvk::accountstest
