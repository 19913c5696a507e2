// The financial overview: it loads the combined assets when a logged-in user sees it, shows one
// section per owner in the order of their first account, opens a time deposit's own details,
// and replaces the list by an error screen whose retry loads again.
#include "FinancialOverview/FakeCard.h"
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/FinancialOverview/AssetsView.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

class AssetsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useDesignFonts();
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        api->combinedAssets = CombinedAssetsResponse{};
        api->combinedAssets->accountsResponse = makeAccountsResponse({
            {.id = "A1", .ownerId = "o1", .ownerName = "Anna Muster", .groupName = "Private"},
            {.id = "B1", .ownerId = "o2", .ownerName = "Beat Beispiel", .groupName = "Savings"},
            {.id = "A2", .ownerId = "o1", .ownerName = "Anna Muster", .groupName = "Retirement"},
            {.id = "H1", .ownerId = "o1", .ownerName = "Anna Muster", .groupName = "Hidden", .viewAccountStatement = false},
            {.id = "TD1", .ownerId = "o1", .ownerName = "Anna Muster", .type = "TIMEDEPOSIT_SUMMARY", .groupName = "Deposits"},
        });
    }
    void TearDown() override { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }

    AnyView screen() {
        return NavigationStack(AnyView(AssetsView{.makeViewModel = [this] {
                                   viewModel = std::make_shared<AssetsViewModel>(api, scheduler);
                                   return viewModel;
                               }}))
            .environmentObject(AppCore::sharedPointer())
            .environmentObject(AppCore::shared().navigationModel);
    }
    void settle(TestHost& host) {
        for (int i = 0; i < 5; ++i) {
            scheduler->advance();
            host.runUntilIdle();
        }
    }

    std::shared_ptr<FakeAccountsApi> api = std::make_shared<FakeAccountsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AssetsViewModel> viewModel;
};

TEST_F(AssetsViewTest, ALoggedInUserSeesTheAccountsByOwner) {
    TestHost host(screen());
    settle(host);
    ASSERT_EQ(api->getCombinedAssetsCalls.size(), 1u);
    const auto& [items, reload] = api->getCombinedAssetsCalls[0];
    EXPECT_FALSE(reload);
    std::vector<std::string> reloads;
    for (const auto& item : items) {
        EXPECT_EQ(item.name, "assetsReloads");
        reloads.push_back(item.value.value_or(""));
    }
    EXPECT_EQ(reloads, (std::vector<std::string>{"TIME_DEPOSITS", "ACCOUNTS", "MULTI_BANKING_ACCOUNTS"}));

    const auto groups = viewModel->ownerGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].accountOwnerId, "o1");
    ASSERT_EQ(groups[0].accounts.size(), 3u) << "the account without statement rights is left out";
    EXPECT_EQ(groups[0].accounts[0].id(), "A1");
    EXPECT_EQ(groups[0].accounts[1].id(), "A2");
    EXPECT_EQ(groups[0].accounts[2].id(), "TD1");
    EXPECT_EQ(groups[1].accountOwnerId, "o2");

    for (const char* row : {"assets_account_A1", "assets_account_A2", "assets_account_B1", "assets_account_TD1"})
        EXPECT_TRUE(host.exists(byIdentifier(row))) << row;
    EXPECT_FALSE(host.exists(byIdentifier("assets_account_H1")));
    EXPECT_TRUE(host.exists(byText("Anna Muster"))) << "two owners: each section has its header";
    EXPECT_TRUE(host.exists(byText("Beat Beispiel")));
}

TEST_F(AssetsViewTest, OneOwnerNeedsNoHeaderAndNothingLoadsBeforeTheLogin) {
    api->combinedAssets->accountsResponse = makeAccountsResponse({{.id = "A1", .ownerName = "Anna Muster"}});
    {
        TestHost host(screen());
        settle(host);
        EXPECT_TRUE(host.exists(byIdentifier("assets_account_A1")));
        EXPECT_FALSE(host.exists(byText("Anna Muster")));
    }
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    api->resetCalls();
    TestHost host(screen());
    settle(host);
    EXPECT_TRUE(api->getCombinedAssetsCalls.empty());
}

TEST_F(AssetsViewTest, AFailedLoadShowsTheErrorScreenAndTheRetryLoadsAgain) {
    api->combinedAssets = std::nullopt;
    TestHost host(screen());
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("assets_error")));
    EXPECT_FALSE(host.exists(byIdentifier("assets_list")));

    api->combinedAssets = CombinedAssetsResponse{};
    api->combinedAssets->accountsResponse = makeAccountsResponse({{.id = "A1"}});
    host.find(byText(L10n::offline_error_retry_button_text())).tap();
    settle(host);
    ASSERT_EQ(api->getCombinedAssetsCalls.size(), 2u);
    EXPECT_TRUE(api->getCombinedAssetsCalls[1].second) << "the retry bypasses cached answers";
    EXPECT_TRUE(host.exists(byIdentifier("assets_account_A1")));
    EXPECT_FALSE(host.exists(byIdentifier("assets_error")));
}

TEST_F(AssetsViewTest, OnlyATimeDepositSummaryWithItsDepositLeadsToTheDepositsDetails) {
    TestHost host(screen());
    settle(host);
    TimeDeposit deposit;
    deposit.id = "TD1";
    viewModel->timeDeposits = std::vector<TimeDeposit>{deposit};
    const auto accounts = viewModel->accounts.value();
    const auto byId = [&](const std::string& id) {
        return *std::find_if(accounts.begin(), accounts.end(), [&](const Account& a) { return a.id() == id; });
    };
    ASSERT_TRUE(viewModel->timeDeposit(byId("TD1")));
    EXPECT_EQ(viewModel->timeDeposit(byId("TD1"))->id, "TD1");
    EXPECT_FALSE(viewModel->timeDeposit(byId("A1"))) << "an ordinary account opens its account details";

    viewModel->timeDeposits = std::vector<TimeDeposit>{};
    EXPECT_FALSE(viewModel->timeDeposit(byId("TD1"))) << "without its deposit, the account details";
}

} // namespace
} // namespace hvk::accountstest

namespace hvk::accountstest {
namespace {

TEST(AssetsViewModelCards, AnOwnersSectionGetsTheCardsOfItsAccountsButNoCreditCards) {
    auto viewModel = std::make_shared<AssetsViewModel>(std::make_shared<FakeAccountsApi>(), std::make_shared<TestScheduler>());
    auto credit = std::make_shared<FakeCard>();
    credit->cardId = "4";
    credit->account = "A1";
    credit->credit = true;
    viewModel->cards = AssetsViewModel::Cards{card("1", "A1"), card("2", "A1", true), card("3", "B1"), credit};
    const AssetsViewModel::OwnerGroup anna{"O1", "Anna", {makeAccount({.id = "A1"})}};
    const auto [active, blocked] = viewModel->ownerCards(anna);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front()->id(), "1");
    ASSERT_EQ(blocked.size(), 1u);
    EXPECT_EQ(blocked.front()->id(), "2");
}

} // namespace
} // namespace hvk::accountstest
