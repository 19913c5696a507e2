// The securities search screen as a user sees it: what the list holds for an answer with rows,
// without rows, with and without the contract's crypto switch; the warning after a failed search;
// and the request row opening the request for a new security with the typed text.
#include "FakeTradingApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/SecuritiesSearch/SearchSecuritiesView.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

/// Answers "//trading/orderSecurity" while a test arms it, and notes the text it was given.
struct OrderSecurityProbe {
    static bool& armed() {
        static bool flag = false;
        return flag;
    }
    static std::vector<std::string>& texts() {
        static std::vector<std::string> list;
        return list;
    }
    static bool canHandle(const URL& url, const std::any&) {
        return armed() && url.host() == "trading" && url.lastPathComponent() == "orderSecurity";
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        const auto* text = std::any_cast<std::string>(&data);
        texts().push_back(text ? *text : "<no text>");
        return ModularResponse::makeView(
            Text("order security probe").accessibilityIdentifier("order_security_probe"));
    }
};

struct SearchScreen {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<tradingtest::FakeTradingApi> api = std::make_shared<tradingtest::FakeTradingApi>();
    std::shared_ptr<SearchSecuritiesViewModel> model;
    std::unique_ptr<TestHost> host;

    explicit SearchScreen(std::optional<bool> cryptoTrading) {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        static const bool probeRegistered = [] {
            AppCore::shared().register_<OrderSecurityProbe>();
            return true;
        }();
        (void)probeRegistered;
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(SearchSecuritiesView{[this, cryptoTrading] {
                model = std::make_shared<SearchSecuritiesViewModel>(SearchSecuritiesViewModel::Services{
                    .search = [api = api](const std::string& query) { return api->searchSecurities(query); },
                    .contract =
                        [cryptoTrading] {
                            ContractResponse contract;
                            contract.profileParameters.cryptoTradingEnabled = cryptoTrading;
                            return Just(contract).setFailureType<Error>();
                        },
                    .scheduler = scheduler});
                return model;
            }}))));
        settle();
    }
    ~SearchScreen() {
        OrderSecurityProbe::armed() = false;
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    void search(const std::string& text) {
        auto field = host->find(byKind(ElementKind::textField));
        // One edit over the whole text, as a paste over a selection: the field is never empty
        // in between (emptying it clears the rows).
        std::size_t units = 0;
        for (const unsigned char byte : field.value())
            units += (byte & 0xC0) != 0x80 ? 1 : 0;
        field.edit(0, units, text, true);
        settle();
        scheduler->advance(400ms);
        settle();
    }
    bool shows(const std::string& identifier) { return host->exists(byIdentifier(identifier)); }
};

SearchSecuritiesResponse answerOf(std::vector<SearchSecuritiesResponse::Result> results) {
    return {.totalMatches = static_cast<std::int64_t>(results.size()), .results = std::move(results)};
}

TEST(SearchSecuritiesScreen, TheListFollowsTheAnswerAndTheCryptoSwitch) {
    const std::vector<SearchSecuritiesResponse::Result> nestle{
        {.id = "SEC-1", .description = "Nestlé N", .symbol = "NESN", .kind = "Aktie", .isin = "CH0038863350"},
        {.id = "SEC-ONLY-ID"}};
    struct Case {
        const char* name;
        std::optional<bool> cryptoTrading;
        std::vector<SearchSecuritiesResponse::Result> results;
        bool rows, emptyText, requestRow;
    };
    for (const auto& c : {Case{"rows, crypto on", true, nestle, true, false, true},
                          Case{"rows, crypto off", false, nestle, true, false, false},
                          Case{"nothing found, crypto on", true, {}, false, false, true},
                          Case{"nothing found, crypto off", false, {}, false, true, false},
                          Case{"nothing found, crypto unknown", std::nullopt, {}, false, true, false}}) {
        SCOPED_TRACE(c.name);
        SearchScreen screen(c.cryptoTrading);
        EXPECT_FALSE(screen.shows("securities_search_request_new_security")) << "nothing before a search";
        screen.api->search = answerOf(c.results);
        screen.search("nestle");
        EXPECT_EQ(screen.api->calls.back().arguments, std::vector<std::string>{"nestle"});
        EXPECT_EQ(screen.shows("securities_search_result_SEC-1"), c.rows);
        EXPECT_EQ(screen.shows("securities_search_result_SEC-ONLY-ID"), c.rows) << "a row with only an id";
        EXPECT_EQ(screen.shows("securities_search_empty"), c.emptyText);
        EXPECT_EQ(screen.shows("securities_search_request_new_security"), c.requestRow);
        if (c.rows) {
            EXPECT_TRUE(screen.host->exists(byText("Nestlé N")));
            EXPECT_TRUE(screen.host->exists(byText("NESN")));
            EXPECT_TRUE(screen.host->exists(byText("Aktie")));
            EXPECT_TRUE(screen.host->exists(byText("CH0038863350")));
        }
        screen.search("");
        EXPECT_FALSE(screen.shows("securities_search_result_SEC-1")) << "an emptied field shows no rows";
        EXPECT_FALSE(screen.shows("securities_search_empty"));
        EXPECT_FALSE(screen.shows("securities_search_request_new_security"));
    }
}

TEST(SearchSecuritiesScreen, AFailedSearchRaisesTheWarningAndKeepsTheRows) {
    SearchScreen screen(false);
    screen.api->search = answerOf({{.id = "SEC-1", .description = "Nestlé N"}});
    screen.search("nestle");
    ASSERT_TRUE(screen.shows("securities_search_result_SEC-1"));
    EXPECT_FALSE(screen.host->exists(byText(L10n::trading_module_search_result_error())));
    screen.api->failures.emplace("searchSecurities", Error(APIError::general()));
    screen.search("nestlé");
    EXPECT_TRUE(screen.host->exists(byText(L10n::trading_module_search_result_error())));
    EXPECT_TRUE(screen.shows("securities_search_result_SEC-1"));
    screen.search("");
    EXPECT_FALSE(screen.host->exists(byText(L10n::trading_module_search_result_error())));
}

TEST(SearchSecuritiesScreen, TheRequestRowOpensTheRequestWithTheTypedText) {
    SearchScreen screen(true);
    OrderSecurityProbe::armed() = true;
    OrderSecurityProbe::texts().clear();
    screen.search("CH0012345678");
    screen.host->find(byIdentifier("securities_search_request_new_security")).tap();
    screen.settle();
    EXPECT_TRUE(screen.shows("order_security_probe"));
    EXPECT_EQ(OrderSecurityProbe::texts(), std::vector<std::string>{"CH0012345678"});
}

TEST(SearchSecuritiesScreen, AnAnswerListingOneIdTwiceShowsEveryRow) {
    SearchScreen screen(false);
    screen.api->search = answerOf({{.id = "SEC-1", .description = "Nestlé N"},
                                   {.id = "SEC-1", .description = "Nestlé ADR"},
                                   {.id = "SEC-1#1", .description = "Nestlé Finance"}});
    screen.search("nestle");
    for (const char* name : {"Nestlé N", "Nestlé ADR", "Nestlé Finance"})
        EXPECT_TRUE(screen.host->exists(byText(name))) << name;
    EXPECT_EQ(screen.host->findAll(byIdentifier("securities_search_result_SEC-1")).size(), 2u);
    EXPECT_EQ(screen.host->findAll(byIdentifier("securities_search_result_SEC-1#1")).size(), 1u);
}

} // namespace
} // namespace hvk
