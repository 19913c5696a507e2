// The position screen: the holding's rows by how the security is quoted, the reference rows with
// the security details, the restriction banners, and the trading tiles, which exist only while a
// module serves trading and push the order route with the position's data.
#include "Custody/PositionTestSupport.h"
#include "Details/DetailsTestSupport.h"
#include "VestrelAccounts/Custody/PositionDetailsView.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

/// Trading as far as the position screen asks for it: it serves "//trading" and keeps the order
/// routes it was asked to show, with their data.
struct TradingRoutes {
    // The list is one static for the whole process, because the module consists of static
    // functions and has no object to hold it. It keeps its entries from test to test, so a test
    // clears it before counting.
    static std::vector<std::pair<std::string, std::any>>& shown() {
        static std::vector<std::pair<std::string, std::any>> list;
        return list;
    }
    static bool canHandle(const URL& url, const std::any&) {
        // The host is compared with an optional, so an address without a host simply does not
        // match.
        return url.host() == std::optional<std::string>("trading");
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        // The main route belongs to this module and is still left without a view and without a
        // record, so what shown() collects are the routes below it.
        if (!canHandle(url, data) || url == DataURL::Trading::main())
            return std::nullopt;
        // Each request for a view adds an entry. A test that expects exactly one entry therefore
        // also notices a screen that asks for the same route twice.
        shown().emplace_back(url.lastPathComponent(), data);
        return ModularResponse::makeView(Text("order " + url.lastPathComponent()));
    }
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

// The host is declared after the harness and so is destroyed first: the views go before the
// model's services, whose closures point into the harness. The harness lives on the heap, which
// keeps its address fixed for those closures.
struct ShownPosition {
    std::unique_ptr<PositionModelHarness> harness;
    std::unique_ptr<TestHost> host;

    explicit ShownPosition(Position position, std::optional<Account> custody = custodyAccount()) {
        fixtures::useDesignFonts();
        harness = std::make_unique<PositionModelHarness>(std::move(position), std::move(custody));
        auto model = harness->model;
        // The view takes a function that makes its model. This one returns the harness's model on
        // every call, so what a test does through the harness is what the screen shows. The lambda
        // holds its own shared pointer and does not depend on this object.
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(PositionDetailsView{[model] { return model; }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    void settle() {
        // The two are run in turn because each can give the other work: an answer delivered by the
        // scheduler changes the view, and an updated view can start something on the scheduler.
        for (int i = 0; i < 3; ++i) {
            harness->scheduler->advance();
            host->runUntilIdle();
        }
    }
    std::string text(const std::string& id) { return host->find(byIdentifier(id)).text(); }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
    bool contains(const std::string& id, const std::string& part) {
        // A row's text holds its label and its value together, so the tests look for a part of it
        // and not for the whole.
        return text(id).find(part) != std::string::npos;
    }
};

const std::string percentBond = R"(, "calculationType": "PERCENT", "kindIdOfTheAsset": 1)";

TEST(PositionDetailsViewTest, APercentQuotedBondShowsItsRateInPercentAndItsNominalInTheSecuritysCurrency) {
    auto json = positionJSON(R"(, "kindIdOfTheAsset": 1)",
                             R"(, "accruedInterest": {"value": 12.5, "currency": "EUR"},
                                 "acquisition": {"priceBrutto": {"value": 99.4, "currency": "CHF"},
                                                 "priceNet": {"value": 99.4, "currency": "CHF"}},
                                 "cost": {"costValue": {"value": 24850, "currency": "CHF"},
                                          "costValuePortfolioCurrency": {"value": 24850, "currency": "CHF"}})");
    // The base JSON already names a calculation type, so it is changed in place instead of being
    // spliced in a second time. The 10 is the length of "QUANTITY" with its two quotes.
    json.replace(json.find("\"QUANTITY\""), 10, "\"PERCENT\"");
    ShownPosition shown(JSONDecoder::shared().decode<Position>(json));
    // The trading place's rate of 101.456 becomes 101.46 when shown as a percentage with two
    // decimals.
    EXPECT_TRUE(shown.contains("position_rate", "101.46")) << shown.text("position_rate");
    // The security's domicile currency is CHF and the accrued interest is given in EUR, so finding
    // EUR shows that the row uses the currency of its own amount.
    EXPECT_TRUE(shown.contains("position_accrued_interest", "EUR")) << "accrued interest in its own currency";
    EXPECT_TRUE(shown.has("position_acquisition_percent"));
    EXPECT_TRUE(shown.has("position_unit_price"));
    EXPECT_TRUE(shown.has("position_cost_value")) << "a percent-quoted position of kind 1 with a cost";
    // The position alone does not say in which currency the nominal of 25000 is counted. That
    // comes with the details as securityCurrencyId, and until then the number is shown as a count
    // of items.
    EXPECT_TRUE(shown.contains("position_stock", L10n::accounts_position_details_stock_items_text("25000")))
        << "the items text until the security's currency is known";
    EXPECT_TRUE(shown.contains("position_sustainability_rating", "-"));

    shown.harness->appear();
    PositionModelHarness::answer(
        shown.harness->details,
        securityDetails(R"(, "securityCurrencyId": "CHF", "esgRating": {"value": 2, "description": "Gut"})"));
    shown.settle();
    // The leading 25 of 25000 is all that is matched, so the check holds whichever mark separates
    // the thousands.
    EXPECT_TRUE(shown.contains("position_stock", "CHF") && shown.contains("position_stock", "25"))
        << shown.text("position_stock");
    // The row shows the rating's description and not its value of 2. Before the details it held a
    // dash, so it exists from the start and changes its content.
    EXPECT_TRUE(shown.contains("position_sustainability_rating", "Gut"));
}

TEST(PositionDetailsViewTest, AUnitQuotedShareShowsItsRateAsAnAmountAndOnlyTheRowsItHas) {
    // The security keeps the fixture's QUANTITY, which makes its rate an amount with a currency.
    // It has a document that is not marked as relevant, and an accrued interest that is present
    // but zero: both rows must be left out, each for its own reason.
    ShownPosition shown(makePosition(R"(, "symbol": "ALPN", "hasBibDocument": true, "isBibRelevant": false)",
                                     R"(, "accruedInterest": {"value": 0, "currency": "CHF"})"));
    EXPECT_TRUE(shown.contains("position_rate", "EUR")) << shown.text("position_rate");
    // The same 101.456 reads 101.46 on the percent-quoted bond: the two kinds of quote go through
    // different formatting, and a change to one must not be copied to the other unseen.
    EXPECT_TRUE(shown.contains("position_rate", "101.45")) << "the amount as the amount view rounds it";
    EXPECT_FALSE(shown.has("position_accrued_interest")) << "no accrued interest of 0";
    EXPECT_FALSE(shown.has("position_acquisition_percent"));
    EXPECT_FALSE(shown.has("position_cost_value"));
    EXPECT_TRUE(shown.contains("position_symbol", "ALPN"));
    EXPECT_FALSE(shown.has("position_document_row")) << "a document needs to be relevant too";
    EXPECT_TRUE(shown.has("position_stock_market_information"));

    // The fragment adds a second tradingPlace after the one in the base JSON. The checks below
    // rely on the later member winning, which removes the rate and replaces the market address
    // with a text that is no address.
    ShownPosition bare(makePosition(R"(, "hasBibDocument": true, "isBibRelevant": true)",
                                    R"(, "tradingPlace": {"valorDataProviderUrl": "not an address"})"));
    EXPECT_FALSE(bare.has("position_symbol"));
    EXPECT_TRUE(bare.has("position_document_row"));
    EXPECT_FALSE(bare.has("position_stock_market_information"));
    EXPECT_FALSE(bare.has("position_rate")) << "no rate: no rate row";
}

TEST(PositionDetailsViewTest, TheMarketResultIsNamedAsTheWholePositionsUnrealisedResult) {
    ShownPosition shown(makePosition("", R"(, "marketResult": {"value": 410, "currency": "CHF"})"));
    ASSERT_TRUE(shown.has("position_market_result"));
    // The figure is the position's, not one unit's: the row must not say "per unit".
    EXPECT_TRUE(shown.contains("position_market_result", "Unrealised profit/loss"))
        << shown.text("position_market_result");
    EXPECT_FALSE(shown.contains("position_market_result", "per unit"));
    EXPECT_TRUE(shown.contains("position_market_result", "+")) << "a result is a change: signed";
}

TEST(PositionDetailsViewTest, ThePerformanceChartsNeedTheCustodyAccount) {
    // Each position is a temporary that is gone at the end of its statement. The first harness has
    // therefore reset the login state before the second one sets it again.
    EXPECT_TRUE(ShownPosition(makePosition()).has("position_performance_section"));
    EXPECT_FALSE(ShownPosition(makePosition(), std::nullopt).has("position_performance_section"));
}

// A pushed detail: its bar has the back button and the title, neither the screen group's items nor
// a Cancel of the presentation it was pushed in.
TEST(PositionDetailsViewTest, TheBarHoldsOnlyTheTitleWhereverThePositionIsPushed) {
    fixtures::useDesignFonts();
    for (const auto context : {ModalContext::root, ModalContext::modal}) {
        // The harness is used directly because ShownPosition offers no way to wrap the stack in a
        // presentation context. It is declared before the host for the same reason as there, so
        // that the views are destroyed first.
        PositionModelHarness harness(makePosition(), custodyAccount());
        auto model = harness.model;
        TestHost host(
            modalContext(AnyView(NavigationStack(AnyView(PositionDetailsView{[model] { return model; }}))),
                         context)
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        host.runUntilIdle();
        // This has to hold before the two absences below mean anything: on an empty screen neither
        // the item group nor Cancel would be found either.
        ASSERT_TRUE(host.exists(byIdentifier("position_details")));
        EXPECT_FALSE(host.exists(byIdentifier("navigation_bar_items_group")));
        EXPECT_FALSE(host.exists(byText(L10n::generic_cancel())));
    }
}

TEST(PositionDetailsViewTest, RestrictionsShowOneBannerEachOrOneCombinedBanner) {
    ShownPosition one(makePosition(R"(, "tradingAllowed": false)"));
    EXPECT_TRUE(one.has("position_restriction_not_allowed"));
    EXPECT_FALSE(one.has("position_restrictions_combined"));

    // The position is banned from trading and, once the accounts arrive, there is no cash account
    // with stock exchange. At two restrictions the combined banner takes the place of the single
    // ones and is not added to them.
    ShownPosition two(makePosition(R"(, "tradingAllowed": false)"));
    two.harness->appear();
    PositionModelHarness::answer(two.harness->accounts,
                                 PositionModelHarness::Model::AccountList{cashAccount(false)});
    two.settle();
    EXPECT_TRUE(two.has("position_restrictions_combined"));
    EXPECT_FALSE(two.has("position_restriction_not_allowed"));

    // The details' default list of allowed types is empty, which restricts a retirement account.
    // It is the one restriction here, so it keeps its own banner.
    ShownPosition retirement(makePosition(), custodyAccount("RETIREMENT_CUSTODY_ACCOUNT"));
    retirement.harness->appear();
    PositionModelHarness::answer(retirement.harness->details, securityDetails());
    retirement.settle();
    EXPECT_TRUE(retirement.has("position_restriction_retirement"));
    EXPECT_FALSE(retirement.has("position_restrictions_combined"));
}

TEST(PositionDetailsViewTest, TheTilesExistOnlyWithTradingAndPushTheOrderRouteWithThePositionsData) {
    {
        ShownPosition without(makePosition());
        EXPECT_FALSE(without.has("position_buy_tile")) << "no module serves trading";
    }
    // Trading has to be served before the positions below build their views, since a screen
    // without it has no tiles at all. Declared first, the module also outlives those screens.
    detailstest::ScopedModule<TradingRoutes> trading;
    TradingRoutes::shown().clear();
    ShownPosition shown(makePosition());
    ASSERT_TRUE(shown.has("position_sell_tile"));
    // Two conditions are kept apart here: a module that serves trading makes the tile exist, and
    // the arrival of the details enables it.
    EXPECT_FALSE(shown.host->find(byIdentifier("position_sell_tile")).isEnabled())
        << "until the details are there";
    shown.harness->appear();
    PositionModelHarness::answer(shown.harness->details, securityDetails());
    shown.settle();
    shown.host->find(byIdentifier("position_sell_tile")).tap();
    shown.settle();
    ASSERT_EQ(TradingRoutes::shown().size(), 1u);
    EXPECT_EQ(TradingRoutes::shown()[0].first, "sellOrder");
    using Data = std::pair<TradingPositionData, Binding<bool>>;
    // The cast succeeds only for exactly this pair, so the types that the screen packs and the
    // types that the order route unpacks must change together.
    const auto* data = std::any_cast<Data>(&TradingRoutes::shown()[0].second);
    ASSERT_TRUE(data) << "the order gets the position's data and the link's binding";
    EXPECT_EQ(data->first.custodyAccountPositionId, "POS-1");
    // The binding belongs to the link that pushed the order and reads true while the order is on
    // the screen.
    EXPECT_TRUE(data->second.get());
    EXPECT_TRUE(shown.has("position_details_order_sellOrder"));

    // Trading is still served at this point, so the tile is there. It stays disabled after the
    // details because they do not allow the retirement account.
    ShownPosition restricted(makePosition(), custodyAccount("RETIREMENT_CUSTODY_ACCOUNT"));
    restricted.harness->appear();
    PositionModelHarness::answer(restricted.harness->details, securityDetails());
    restricted.settle();
    EXPECT_FALSE(restricted.host->find(byIdentifier("position_buy_tile")).isEnabled());
}

} // namespace
} // namespace hvk::accountstest
