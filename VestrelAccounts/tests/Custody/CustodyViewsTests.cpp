// The custody views: the chart of a custody account loads the asset trend of the chosen period,
// and the position details list the figures the position has, in the units of its security.
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/Custody/CustodyAccountMultiChartView.h"
#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"
#include "VestrelAccounts/Custody/PositionDetailsView.h"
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

Position position(CalculationType type) {
    Position made;
    made.id = "P1";
    made.stock = Decimal(12);
    made.investmentCurrencyId = "CHF";
    made.security.shortDescription = "Bond 2030";
    made.security.isin = "CH0012345678";
    made.security.calculationType = type;
    made.tradingPlace.rate = *Decimal::parse("101.5");
    made.tradingPlace.tradingCurrency = "EUR";
    return made;
}

std::optional<std::string> valueOf(const PositionDetailsViewModel& model, const std::string& identifier) {
    for (const auto& row : model.rows())
        if (row.identifier == identifier)
            return row.value;
    return std::nullopt;
}

TEST(PositionDetailsViewModelTest, FiguresFollowTheSecuritysUnits) {
    const PositionDetailsViewModel percent(position(CalculationType::PERCENT), nullptr);
    EXPECT_EQ(percent.title(), "Bond 2030");
    EXPECT_EQ(valueOf(percent, "position_stock"), Amount(Decimal(12), "EUR").description()) << "a nominal amount";
    ASSERT_TRUE(valueOf(percent, "position_rate"));
    EXPECT_NE(valueOf(percent, "position_rate")->find('%'), std::string::npos);

    const PositionDetailsViewModel units(position(CalculationType::QUANTITY), nullptr);
    EXPECT_EQ(valueOf(units, "position_stock"), L10n::accounts_position_details_stock_items_text("12"));
    EXPECT_EQ(valueOf(units, "position_rate"), Amount(*Decimal::parse("101.5"), "EUR").description());
    EXPECT_EQ(valueOf(units, "position_isin"), "CH0012345678");
}

TEST(PositionDetailsViewModelTest, MissingFiguresHaveNoRow) {
    auto bare = position(CalculationType::QUANTITY);
    bare.tradingPlace.rate = std::nullopt;
    bare.security.isin.clear();
    const PositionDetailsViewModel model(bare, nullptr);
    EXPECT_FALSE(valueOf(model, "position_rate"));
    EXPECT_FALSE(valueOf(model, "position_value"));
    EXPECT_FALSE(valueOf(model, "position_performance"));
    EXPECT_FALSE(valueOf(model, "position_isin"));

    auto performing = position(CalculationType::QUANTITY);
    performing.performance = Performance{Amount(Decimal(-40), "CHF"), *Decimal::parse("-2.5")};
    const PositionDetailsViewModel withPerformance(performing, nullptr);
    ASSERT_TRUE(valueOf(withPerformance, "position_performance"));
    EXPECT_NE(valueOf(withPerformance, "position_performance")->find(Amount(Decimal(-40), "CHF").description()),
              std::string::npos);
}

} // namespace
} // namespace hvk::accountstest

namespace hvk::accountstest {
namespace {

TEST(FinanceAssetDetailsItemTest, TheBadgeShowsOnlyANonZeroPerformanceAndAnAccountNeverItsAmount) {
    fixtures::useDesignFonts();
    const Account& account = Account::samplePaymentAccount();
    const Amount amount(*Decimal::parse("1123.45"), "CHF");
    struct Case {
        std::optional<Decimal> performance;
        bool badge;
    };
    for (const auto& [performance, badge] : {Case{std::nullopt, false}, Case{Decimal(0), false},
                                             Case{*Decimal::parse("12.345"), true}, Case{Decimal(-3), true}}) {
        auto model = std::make_shared<FinanceAssetDetailsItemViewModel>(account, "Haushalt", performance, amount);
        TestHost host(AnyView(FinanceAssetDetailsItem{.viewModel = model}));
        EXPECT_EQ(host.exists(byIdentifier("finance_asset_performance")), badge);
        EXPECT_FALSE(host.exists(byIdentifier("finance_asset_performance_amount")));
    }
    FinanceAsset position{.name = "Nestlé", .performancePercent = Decimal(2), .performanceAmount = amount};
    TestHost host(AnyView(FinanceAssetDetailsItem{.viewModel = std::make_shared<FinanceAssetDetailsItemViewModel>(position)}));
    EXPECT_TRUE(host.exists(byIdentifier("finance_asset_performance_amount")));
}

} // namespace
} // namespace hvk::accountstest
