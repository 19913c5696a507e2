// The order summary screen: its rows for a buy and a sell, the accounts' IBAN or number, and where
// close and the two tiles lead from each presentation depth.
#include "OrderSummary/OrderSummaryTestSupport.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/OrderSummary/TradingSummaryView.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

using namespace summarytest;

// Hosts the order summary screen on a navigation stack of a chosen depth, taps it and leaves the
// outcome to be read from the root model. The constructor has to build the levels first, because
// the screen receives the innermost one as its environment object. A tap then runs the scheduler
// and the host by turns and plays the window's part by reporting dismissals. The tests compare the
// root's state, its child's state or its root view's identifier with what the depth calls for.
struct ShownSummary {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<NavigationModel> level;
    std::vector<std::shared_ptr<NavigationModel>> shownLevels;
    std::unique_ptr<TestHost> host;

    /// `depth` 0: the root level; 1: presented by the root; 2: presented by a presented level.
    explicit ShownSummary(OrderKind kind = OrderKind::buy, int depth = 0,
                          std::shared_ptr<const AccountProtocol> cash = cashAccount()) {
        fixtures::useDesignFonts();
        level = root;
        // Each round presents from the level the last one reached. With depth 2 the root presents
        // the buy order and that level presents the summary; with depth 0 the loop is skipped, so
        // level stays the root and shownLevels stays empty.
        for (int i = 0; i < depth; ++i) {
            level->present(*URL::parse(i == 0 ? "//trading/buyOrder" : "//trading/tradingOrderSummary"), {},
                           NavigationModel::NavigationType::fullScreen);
            scheduler->advance();
            level = level->child();
            level->noteOnScreen(); // as the window showing it: its dismissals wait for the report
            shownLevels.push_back(level);
        }
        // The 1205 CHF agree with the order row the first test reads: 10 units times 120.50.
        auto model = std::make_shared<TradingSummaryViewModel>(summaryOrder(), summarySecurity(), custodyAccount(),
                                                               std::move(cash), summaryLimit(true, false),
                                                               Amount(Decimal(1205), "CHF"), kind);
        host = std::make_unique<TestHost>(
            AnyView(TradingSummaryView{[model] { return model; }}).environmentObject(level));
        host->runUntilIdle();
    }
    /// Tile labels carry soft hyphens once a hyphenation dictionary was read: left out here.
    std::string text(const char* id) {
        auto shown = host->find(byIdentifier(id)).text();
        // The two UTF-8 bytes of a soft hyphen must go together, and the search runs again after
        // each erase because the positions behind it have shifted.
        for (auto at = shown.find("\xC2\xAD"); at != std::string::npos; at = shown.find("\xC2\xAD"))
            shown.erase(at, 2);
        return shown;
    }
    bool contains(const char* id, const std::string& part) { return text(id).find(part) != std::string::npos; }
    // A static call: pending completions are held outside this object, and one left unreported
    // would otherwise outlive the test.
    ~ShownSummary() { NavigationModel::discardPendingDismissCompletions(); }
    void tap(const char* id) {
        host->find(byIdentifier(id)).tap();
        // Several rounds, since a replacement takes a dismissal and then a new presentation. The
        // report goes out for each shown level in each round, even for one that is still
        // presented.
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
            // What the window reports once a dismissed presentation has gone, innermost first.
            for (auto shown = shownLevels.rbegin(); shown != shownLevels.rend(); ++shown)
                NavigationModel::presentationDidDismiss((*shown)->number());
        }
    }
};

TEST(TradingSummaryView, ABuyShowsTheOrderTheAccountsAndTheBuyTexts) {
    ShownSummary shown;
    EXPECT_TRUE(shown.host->exists(byText(L10n::trading_summary_buy_order_registered_title("Nestle N"))));
    EXPECT_TRUE(shown.contains("trading_summary_order", "10 " + L10n::trading_wizard_units_text()));
    EXPECT_TRUE(shown.contains("trading_summary_order", "120.50"));
    EXPECT_TRUE(shown.contains("trading_summary_order", L10n::trading_wizard_date_until_revoked_text()));
    EXPECT_TRUE(shown.contains("trading_summary_custody_account", "Custody account"));
    EXPECT_TRUE(shown.contains("trading_summary_custody_account", "0815-CUST-1")) << "no IBAN: the number";
    EXPECT_TRUE(shown.contains("trading_summary_cash_account", L10n::trading_summary_debit_account_text()));
    EXPECT_TRUE(shown.contains("trading_summary_cash_account", "CH93 0076 2011 6238 5295 7"));
    EXPECT_TRUE(shown.contains("trading_summary_next_trade", L10n::trading_summary_search_securities_shortcut_text()));

    // The same order and accounts, sold instead of bought: the cash account's label turns from
    // debit to credit and the tile offers to sell more.
    ShownSummary sell(OrderKind::sell);
    EXPECT_TRUE(sell.host->exists(byText(L10n::trading_summary_sell_order_registered_title("Nestle N"))));
    EXPECT_TRUE(sell.contains("trading_summary_cash_account", L10n::trading_summary_credit_cash_account_text()));
    EXPECT_TRUE(sell.contains("trading_summary_next_trade", L10n::trading_summary_sell_more_shortcut_text()));
}

TEST(TradingSummaryView, CloseDismissesReplacesOrResetsByDepth) {
    ShownSummary nested(OrderKind::buy, 2);
    nested.tap("trading_summary_close");
    // Must hold before the next check, which goes through the root's child.
    ASSERT_TRUE(nested.root->state->has_value()) << "only the summary goes";
    EXPECT_FALSE(nested.root->child()->state->has_value());

    ShownSummary presented(OrderKind::buy, 1);
    presented.tap("trading_summary_close");
    ASSERT_TRUE(presented.root->state->has_value());
    // The root had a state before the tap as well, so the URL is what tells a replaced
    // presentation from an untouched one.
    EXPECT_EQ(presented.root->state.value()->url, DataURL::Trading::main());
    EXPECT_EQ(presented.root->state.value()->type, NavigationModel::NavigationType::fullScreen);

    ShownSummary atRoot;
    // Read before the tap: with nothing to dismiss, a changed identifier is the sign that the root
    // view was reset.
    const auto before = atRoot.root->rootViewID.value();
    atRoot.tap("trading_summary_close");
    EXPECT_NE(atRoot.root->rootViewID.value(), before);
    EXPECT_FALSE(atRoot.root->state->has_value());
}

TEST(TradingSummaryView, TilesReplaceTheSummaryWithTheNextTradeOrTheOrderList) {
    struct Case {
        OrderKind kind;
        const char* tile;
        URL route;
    };
    const Case cases[] = {
        {OrderKind::buy, "trading_summary_next_trade", DataURL::Trading::searchAndBuy()},
        {OrderKind::sell, "trading_summary_next_trade", DataURL::Trading::sell()},
        {OrderKind::buy, "trading_summary_orders", DataURL::Trading::stockExchangeOrders()},
    };
    for (const auto& c : cases) {
        // A new stack for each case, because the tap replaces what the root presents.
        ShownSummary shown(c.kind, 1);
        shown.tap(c.tile);
        ASSERT_TRUE(shown.root->state->has_value()) << c.tile;
        EXPECT_EQ(shown.root->state.value()->url, c.route) << c.route.absoluteString();
        EXPECT_EQ(shown.root->state.value()->type, NavigationModel::NavigationType::fullScreen);
    }
}

} // namespace
} // namespace hvk
