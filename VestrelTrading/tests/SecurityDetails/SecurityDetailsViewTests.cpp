// The security details screen: the search result's rows before and after the details arrive, the
// document and stock-market rows, the notices one by one or combined (a dismissed custody notice
// makes room for the retirement one and opens buy), and the buy button's next step.
#include "SecurityDetails/SecurityDetailsTestSupport.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/SecurityDetails/SecurityDetailsView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk::securitydetailstest {
namespace {

/// Stands in for the order wizard: keeps the order routes it was asked to show, with their data.
struct BuyOrderRoutes {
    // The functions of a routes module are static and have no instance to keep data in, so one
    // list serves the whole test process. It has to be emptied before a test reads it.
    static std::vector<std::pair<std::string, std::any>>& shown() {
        static std::vector<std::pair<std::string, std::any>> list;
        return list;
    }
    static bool canHandle(const URL& url, const std::any&) { return url == DataURL::Trading::buyOrder(); }
    // Each request for the view adds an entry, and a redraw may ask more than once for the same
    // push, so the tests read the last entry and do not count them. Other routes give no answer
    // and leave no entry.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        shown().emplace_back(url.lastPathComponent(), data);
        return ModularResponse::makeView(Text("order wizard"));
    }
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

// Registers the routes for one test and takes them out again, even when a failed ASSERT leaves the
// test early. Declare it before the shown screen: it is then destroyed after it, and the routes
// last as long as the view that uses them.
struct ScopedBuyOrderRoutes {
    ScopedBuyOrderRoutes() {
        BuyOrderRoutes::shown().clear();
        AppCore::shared().register_<BuyOrderRoutes>();
    }
    ~ScopedBuyOrderRoutes() {
        auto& modules = AppCore::modules();
        // Removal goes by type, so modules registered by others stay in the shared list.
        std::erase_if(modules, [](const Modular& m) { return m.type == typeid(BuyOrderRoutes); });
    }
};

// The real screen in a test host, with the harness behind it. Members are destroyed in reverse
// order, so the host goes first, then the navigation, then the harness whose model the view shows.
struct ShownDetails {
    std::unique_ptr<DetailsHarness> harness;
    std::shared_ptr<NavigationModel> navigation;
    std::unique_ptr<TestHost> host;

    explicit ShownDetails(SearchSecuritiesResponse::Result result = searchResult()) {
        fixtures::useDesignFonts();
        harness = std::make_unique<DetailsHarness>(std::move(result));
        navigation = std::make_shared<NavigationModel>(harness->scheduler);
        // The closure keeps its own shared pointer and hands out the same model each time, so a
        // change made through the harness reaches the shown view.
        auto model = harness->model;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(SecurityDetailsView{[model] { return model; }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(navigation));
        settle();
    }
    // An answer changes the model, the redraw may start new work, and that work needs the
    // scheduler again, so the two take turns. Four rounds are a fixed limit, and a longer chain of
    // steps would need more.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            harness->scheduler->advance();
            host->runUntilIdle();
        }
    }
    // The order matters: the accounts are requested after the details have arrived, and the
    // settling in between lets that request go out. Accounts sent earlier would find no request
    // waiting.
    void load(const SecurityDetailsResponse& answer, const DetailsHarness::Model::AccountList& accounts) {
        DetailsHarness::answer(harness->securityDetails, answer);
        settle();
        DetailsHarness::answer(harness->accounts, accounts);
        settle();
    }
    std::string text(const std::string& id) { return host->find(byIdentifier(id)).text(); }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
    // Searches for a part, because a row's text holds more than the value: the price row has both
    // the amount and the currency.
    bool contains(const std::string& id, const std::string& part) {
        return text(id).find(part) != std::string::npos;
    }
};

TEST(SecurityDetailsView, BeforeTheDetailsOnlyTheSearchResultShowsAndBuyWaits) {
    // The symbol is two spaces, not an empty string, so the row must be judged by its content
    // without blanks.
    ShownDetails shown(searchResult(R"(, "symbol": "  ", "number": 1234567)"));
    ASSERT_EQ(shown.harness->detailsRequests, std::vector<std::string>{"SEC-1201"}) << "asked when shown";
    EXPECT_FALSE(shown.has("security_details_price"));
    EXPECT_TRUE(shown.contains("security_details_kind", "Aktie"));
    EXPECT_FALSE(shown.has("security_details_symbol")) << "a blank symbol has no row";
    EXPECT_TRUE(shown.contains("security_details_isin", "CH0038863350"));
    EXPECT_TRUE(shown.contains("security_details_number", "1234567"))
        << shown.text("security_details_number");
    // Grouped, the number would read 1'234'567, so its beginning is enough to detect grouping.
    EXPECT_FALSE(shown.contains("security_details_number", "1'234")) << "no grouping";
    // The rating row is there from the start and shows a dash until the details bring a value.
    EXPECT_TRUE(shown.contains("security_details_sustainability_rating", "-"));
    EXPECT_FALSE(shown.has("security_details_document_row"));
    EXPECT_FALSE(shown.has("security_details_stock_market_information"));
    EXPECT_FALSE(shown.host->find(byIdentifier("security_details_buy")).isEnabled());

    // A result with nothing but an id must still decode and show, and each row without a value is
    // left out.
    ShownDetails bare(JSONDecoder::shared().decode<SearchSecuritiesResponse::Result>(R"({"id": "SEC-9"})"));
    for (const char* row : {"security_details_kind", "security_details_symbol", "security_details_isin",
                            "security_details_number"})
        EXPECT_FALSE(bare.has(row)) << row;
}

TEST(SecurityDetailsView, TheDetailsBringNamePriceRatingAndTheirRows) {
    ShownDetails shown;
    shown.load(details(R"(["CUSTODY_ACCOUNT"])"), {cash("A"), custody("C-1"), custody("C-2")});
    EXPECT_TRUE(shown.contains("security_details_name", "Nestlé N"));
    EXPECT_TRUE(shown.contains("security_details_price", "97.42")) << shown.text("security_details_price");
    EXPECT_TRUE(shown.contains("security_details_price", "CHF"));
    EXPECT_TRUE(shown.contains("security_details_sustainability_rating", "AA"));
    EXPECT_TRUE(shown.has("security_details_document_row"));
    EXPECT_TRUE(shown.has("security_details_stock_market_information"));
    // Two custody accounts do not disable buy. They change which screen it opens.
    EXPECT_TRUE(shown.host->find(byIdentifier("security_details_buy")).isEnabled());

    ShownDetails noDocument;
    // Each added field removes one row: without a document the document row goes, and text that is
    // no web address gives the stock-market row nothing to open.
    noDocument.load(details("[]", R"(, "hasBibDocument": false, "dataProviderUrl": "not an address")"),
                    {cash("A"), custody("C-1")});
    EXPECT_FALSE(noDocument.has("security_details_document_row")) << "relevant but without a document";
    EXPECT_FALSE(noDocument.has("security_details_stock_market_information"));
}

TEST(SecurityDetailsView, TwoReasonsShareOneNoticeAndOneReasonHasItsOwn) {
    ShownDetails two;
    // No cash account is held and trading is barred, which makes two reasons. The custody and
    // retirement accounts keep the third place empty.
    two.load(details("[]", R"(, "tradingAllowed": false)"), {custody("C-1"), retirement("R-1")});
    ASSERT_TRUE(two.has("security_details_notice_combined"));
    EXPECT_TRUE(
        two.contains("security_details_notice_combined", L10n::trading_module_trading_is_not_allowed()));
    EXPECT_TRUE(two.contains("security_details_notice_combined",
                             L10n::trading_module_securities_no_cash_accounts_info_title()));
    // The combined notice replaces the single ones, so no reason is shown twice.
    EXPECT_FALSE(two.has("security_details_notice_not_allowed"));
    EXPECT_FALSE(two.has("security_details_notice_no_cash_account"));

    ShownDetails one;
    // The same details with a cash account added leave one reason, and the single notice returns.
    one.load(details("[]", R"(, "tradingAllowed": false)"), {cash("A"), custody("C-1"), retirement("R-1")});
    EXPECT_TRUE(one.has("security_details_notice_not_allowed"));
    EXPECT_FALSE(one.has("security_details_notice_combined"));
    EXPECT_FALSE(one.host->find(byIdentifier("security_details_buy")).isEnabled());
}

TEST(SecurityDetailsView, DismissingTheCustodyNoticeShowsTheRetirementOneAndOpensBuy) {
    ShownDetails shown;
    // Neither custody kind is held, so both flags are set, but they share one place among the
    // reasons and their notices show one after the other.
    shown.load(details(R"(["CUSTODY_ACCOUNT", "RETIREMENT_CUSTODY_ACCOUNT"])"), {cash("A")});
    ASSERT_TRUE(shown.has("security_details_notice_no_custody_account"));
    EXPECT_FALSE(shown.has("security_details_notice_no_retirement_account"))
        << "the custody notice goes first";
    EXPECT_FALSE(shown.has("security_details_notice_combined")) << "one reason: the account";
    EXPECT_FALSE(shown.host->find(byIdentifier("security_details_buy")).isEnabled());

    // The notice and the block on buy hang on the same flag, so closing the notice clears both.
    // The retirement flag still keeps buy closed at this point.
    shown.harness->model->unavailableCustodyAccountStockExchange = false; // the user closes the notice
    shown.settle();
    EXPECT_FALSE(shown.has("security_details_notice_no_custody_account"));
    EXPECT_TRUE(shown.has("security_details_notice_no_retirement_account"));
    shown.harness->model->unavailableRetirementAccountStockExchange = false;
    shown.settle();
    // The accounts have not changed. Buy opens because the last flag is down.
    EXPECT_TRUE(shown.host->find(byIdentifier("security_details_buy")).isEnabled());
}

TEST(SecurityDetailsView, BuyWithOneTradableCustodyAccountPushesTheWizardWithTheOrdersData) {
    // The routes must be registered before buy is tapped, or no module would answer the wizard's
    // route.
    ScopedBuyOrderRoutes routes;
    ShownDetails shown;
    shown.load(details(R"(["CUSTODY_ACCOUNT"])"), {cash("A"), custody("C-7")});
    shown.host->find(byIdentifier("security_details_buy")).tap();
    shown.settle();
    ASSERT_TRUE(shown.has("security_details_buy_order"));
    ASSERT_FALSE(BuyOrderRoutes::shown().empty());
    // The cast succeeds only for exactly this pair type, so a change to either half of the
    // wizard's data shows up as null in the assertion below.
    const auto* data =
        std::any_cast<std::pair<TradingPositionData, Binding<bool>>>(&BuyOrderRoutes::shown().back().second);
    ASSERT_TRUE(data) << "the wizard's data: the position and the link's flag";
    EXPECT_EQ(data->first.accountId, "C-7");
    EXPECT_EQ(data->first.securityId, "SEC-1201");
    // The flag is true while the wizard is pushed. Setting it to false writes through to the
    // model's showNextView, and the stack then removes the wizard.
    EXPECT_TRUE(data->second.get());
    data->second.set(false); // the wizard ends its push
    shown.settle();
    EXPECT_FALSE(shown.harness->model->showNextView.value());
    EXPECT_FALSE(shown.has("security_details_buy_order"));
}

TEST(SecurityDetailsView, BuyWithSeveralCustodyAccountsPushesThePicker) {
    // Registered here as well, so that the empty list at the end shows that the wizard was not
    // asked for, not that it had no module.
    ScopedBuyOrderRoutes routes;
    ShownDetails shown;
    shown.load(details(R"(["CUSTODY_ACCOUNT"])"), {cash("A"), custody("C-1"), custody("C-2")});
    shown.host->find(byIdentifier("security_details_buy")).tap();
    shown.settle();
    EXPECT_TRUE(shown.has("security_details_account_picker"));
    EXPECT_FALSE(shown.has("security_details_buy_order"));
    EXPECT_TRUE(BuyOrderRoutes::shown().empty());
}

TEST(SecurityDetailsView, ACryptoTermsFailureShowsItsBannerWithARetry) {
    ShownDetails shown;
    shown.load(details("[]", R"(, "kindId": 8002)"), {cash("A"), custody("C-1")});
    // The terms query went out when the details arrived with a crypto kind, so it is already
    // waiting for this failure.
    DetailsHarness::fail(shown.harness->terms, Error(APIError::general()));
    shown.settle();
    ASSERT_TRUE(shown.has("security_details_terms_error"));
    EXPECT_FALSE(shown.host->find(byIdentifier("security_details_buy")).isEnabled());
    // Replace the failed stream before the tap, because the retry asks for its answer as soon as
    // the button is pressed.
    shown.harness->terms = {};
    shown.host->find(byIdentifier("security_details_terms_retry")).tap();
    shown.settle();
    // One request came from the load and one from the retry.
    EXPECT_EQ(shown.harness->termsRequests, 2);
    DetailsHarness::answer(shown.harness->terms,
                           ContractTermsAcceptanceResponse{.acceptanceRequired = false});
    shown.settle();
    EXPECT_FALSE(shown.has("security_details_terms_error"));
}

TEST(SecurityDetailsView, TheStockMarketRowTappedAsTheTermsErrorComesAboveItStillOpens) {
    ShownDetails shown;
    shown.load(details("[]", R"(, "kindId": 8002)"), {cash("A"), custody("C-1")});
    ASSERT_FALSE(shown.has("security_details_terms_error"));
    // The row is looked up before the banner appears and tapped after it, as a finger already on
    // its way would do.
    const auto row = shown.host->find(byIdentifier("security_details_stock_market_information"));
    const auto before = row.id();

    // The crypto terms fail to load between the user's look and the tap.
    DetailsHarness::fail(shown.harness->terms, Error(APIError::general()));
    shown.settle();
    ASSERT_TRUE(shown.has("security_details_terms_error"));
    // The row must keep its identity when a view is inserted above it. An identity taken from its
    // position would change here, and the tap would miss the row.
    EXPECT_EQ(shown.host->find(byIdentifier("security_details_stock_market_information")).id(), before);
    row.tap();
    shown.settle();
    const auto& presented = shown.navigation->state.value();
    // The screen is presented through the navigation model, not pushed on the stack. The check
    // comes before the value is read.
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->url.absoluteString(), "//trading/stockMarketInformation");
}

} // namespace
} // namespace hvk::securitydetailstest
