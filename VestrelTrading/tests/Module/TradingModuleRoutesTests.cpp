// The trading module's routes and search entries: every URL of the host is handled (the bare one
// only while the contract trades), each route answers only its own kind of data, a component that
// names no route goes to the overview's branch, and the entries follow the trading and crypto
// switches.
#include "FakeTradingApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/TradingModule.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "ui/Binding.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

/// Registers the module once and leaves both switches and the market address as it found them.
struct TradingRoutesFixture : ::testing::Test {
    // The registration hangs on a function-local static, so it happens for the first test of the
    // process and is skipped for later ones. The server configuration is ensured before the module
    // is registered.
    TradingRoutesFixture() {
        static const bool registered = [] {
            loadingtest::ensureServerConfig();
            AppCore::shared().register_<TradingModule>();
            return true;
        }();
        (void)registered;
    }
    // Runs after a failed assertion too, so a test can set these three shared values without
    // cleaning up itself. It writes unset, not a saved value, so tests must not expect an earlier
    // setting to survive. The authentication state is not among them, and the one test that
    // changes it does so in a child process.
    ~TradingRoutesFixture() override {
        AppCore::shared().tradingModuleEnabled = std::nullopt;
        AppCore::shared().cryptoTradingEnabled = std::nullopt;
        AppCore::shared().marketingUrl = std::nullopt;
    }
    // Dereferences the parse result unchecked, so it is meant for literals that are known to
    // parse.
    static URL route(const char* text) { return *URL::parse(text); }
};

TEST_F(TradingRoutesFixture, EveryTradingUrlIsHandledButTheBareRouteNeedsTheSwitch) {
    // An unset switch must count as off: both nullopt and false expect the bare route to be
    // refused, and the module and the core must agree on it.
    for (const auto& [enabled, handled] : std::vector<std::pair<std::optional<bool>, bool>>{
             {std::nullopt, false}, {false, false}, {true, true}}) {
        AppCore::shared().tradingModuleEnabled = enabled;
        EXPECT_EQ(TradingModule::canHandle(DataURL::Trading::main(), {}), handled);
        EXPECT_EQ(AppCore::canHandle(DataURL::Trading::main()), handled);
        // These differ from the bare route by a slash, a query or a component, and they stay
        // handled in all three switch states. "//trading/Nothing" is among them although no route
        // has that name.
        for (const char* other : {"//trading/", "//trading?tab=1", "//trading/Nothing",
                                  "//trading/stockExchangeOrders", "//trading/buyOrder", "//trading/crypto"})
            EXPECT_TRUE(TradingModule::canHandle(route(other), {})) << other;
    }
    // The host must match exactly. A capital letter, a path without a host and a web address whose
    // host merely starts with "trading" are all refused.
    for (const char* foreign : {"//accounts/securityDetails", "//Trading/securityDetails",
                                "/trading/securityDetails", "https://trading.example/securityDetails"})
        EXPECT_FALSE(TradingModule::canHandle(route(foreign), {})) << foreign;
    // Calls response directly, without asking canHandle first, so the switch has to be respected
    // there as well.
    AppCore::shared().tradingModuleEnabled = false;
    EXPECT_FALSE(TradingModule::response(DataURL::Trading::main(), {})) << "not handled, not answered";
}

TEST_F(TradingRoutesFixture, RoutesAreNamedExactlyByTheirLastComponent) {
    EXPECT_EQ(TradingModule::route("searchAndBuy"), TradingModule::Route::searchAndBuy);
    EXPECT_EQ(TradingModule::route("tradingCrypto"), TradingModule::Route::tradingCrypto);
    EXPECT_EQ(TradingModule::route("orderSecuritySummary"), TradingModule::Route::orderSecuritySummary);
    // Near misses that must not match: the empty name, another capitalisation, a trailing blank.
    // "crypto" occurs as a URL component elsewhere in these tests but names no route.
    for (const char* none : {"", "crypto", "SecurityDetails", "securityDetails ", "buyorder"})
        EXPECT_FALSE(TradingModule::route(none)) << none;
    // Ties the order of the name table to the order of the enum: the name at index i must give the
    // enumerator whose value is i. A route inserted at different places in the two would fail
    // here.
    for (std::size_t i = 0; i < TradingModule::routeNames.size(); ++i)
        EXPECT_EQ(TradingModule::route(TradingModule::routeNames[i]), static_cast<TradingModule::Route>(i));
}

TEST_F(TradingRoutesFixture, EachRouteAnswersOnlyItsOwnKindOfData) {
    // Reduces a response to what the table compares. A response that is neither a view nor data
    // also counts as none.
    enum class Answer { view, data, none };
    struct Case {
        const char* route;
        std::any data;
        Answer answer;
    };
    const auto flag = Binding<bool>::variable(true);
    // Each row pairs a URL with the data handed over, and the type held in the std::any decides.
    // The security details take a string, so 42 and an empty any get no answer. The terms take a
    // Binding, so a plain true is refused. The second row shows that the last path component alone
    // picks the route, whatever stands before it or in the query.
    const std::vector<Case> cases{
        {"//trading/securityDetails", std::string("SEC-1201"), Answer::data},
        {"//trading/extra/path/securityDetails?x=1", std::string("SEC-1201"), Answer::data},
        {"//trading/securityDetails", 42, Answer::none},
        {"//trading/securityDetails", std::any(), Answer::none},
        {"//trading/stockExchangeOrdersData", std::any(), Answer::data},
        {"//trading/stockExchangeOrders", std::any(), Answer::view},
        {"//trading/stockExchangeOrderDetails",
         [] {
             // The any has to hold the order itself. The row after this one passes only the same
             // id as a string and gets nothing.
             StockExchangeOrder order;
             order.id = "ORD-7001";
             return std::any(order);
         }(),
         Answer::view},
        {"//trading/stockExchangeOrderDetails", std::string("ORD-7001"), Answer::none},
        {"//trading/stockExchangeOrderDetails", std::any(), Answer::none},
        {"//trading/securityDocument", std::any(), Answer::view},
        {"//trading/securityDocument", 7, Answer::view},
        {"//trading/infoUnrealizedSuccess", std::any(), Answer::view},
        {"//trading/infoUnrealizedPricePeriodical", std::any(), Answer::view},
        {"//trading/aboutCrypto", std::any(), Answer::view},
        {"//trading/infoPortfolioPerformance", std::any(), Answer::view},
        {"//trading/cryptoTermsAndConditions", flag, Answer::view},
        {"//trading/cryptoTermsAndConditions", true, Answer::none},
        {"//trading/stockMarketInformation", *URL::parse("https://kurse.vestrel.example/valor/1"),
         Answer::view},
        {"//trading/stockMarketInformation", std::string("https://kurse.vestrel.example"), Answer::none},
        {"//trading/marketInformation", std::any(), Answer::none},
        {"//trading/orderSecurity", 3, Answer::none},
        {"//trading/buyOrder", std::any(), Answer::none},
        {"//trading/sellOrder", std::any(), Answer::none},
    };
    // Asks the core and not the module, so the registration done by the fixture is exercised as
    // well.
    for (const auto& c : cases) {
        const auto answer = AppCore::shared().response(route(c.route), c.data);
        const auto kind = !answer                               ? Answer::none
                          : answer->is<ModularResponse::view>() ? Answer::view
                          : answer->is<ModularResponse::data>() ? Answer::data
                                                                : Answer::none;
        EXPECT_EQ(kind, c.answer) << c.route;
    }
    // The table only tells data from a view. These checks pin the exact publisher type, which a
    // caller has to name in dataAs to get at the content.
    const auto details =
        AppCore::shared().response(DataURL::Trading::securityDetails(), std::string("SEC-1"));
    EXPECT_TRUE((details->dataAs<AnyPublisher<SecurityDetailsResponse, Error>>()));
    const auto orders = AppCore::shared().response(DataURL::Trading::stockExchangeOrdersData(), {});
    EXPECT_TRUE((orders->dataAs<AnyPublisher<StockExchangeOrdersResponse, Error>>()));

    // Has to come after the table, whose marketInformation row expects no answer while the address
    // is unset. With the address set, the same route gives a view.
    AppCore::shared().marketingUrl = *URL::parse("https://markt.vestrel.example");
    const auto market = AppCore::shared().response(DataURL::Trading::marketInformation(), {});
    ASSERT_TRUE(market);
    EXPECT_TRUE(market->is<ModularResponse::view>());
}

// Collects the URLs of the found entries in the order they are delivered. The subscription ends
// with the function, so only results published while sink is being called are seen. The callback
// writes to a local by reference and must not outlive it.
std::vector<std::string> tradingEntryRoutes(std::string_view text,
                                            const std::optional<SearchModel::Result::Context>& context) {
    std::vector<std::string> routes;
    auto subscription = TradingModule::search(text, context).sink([&](const SearchResults& results) {
        for (const auto& result : results)
            routes.push_back(result.url.absoluteString());
    });
    return routes;
}

// The document's view model comes with the route's answer, so its preparation is asked for then,
// not a render later. In a child process: the module keeps the first trading client it resolves.
TEST_F(TradingRoutesFixture, TheKeyInformationDocumentIsAskedForWhenItsRouteIsAnswered) {
    // In this style the child process runs the test binary afresh up to the death test instead of
    // continuing from a plain fork, which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells the outcomes apart: 2 for no answer, 3 for a number of preparation calls
    // other than one, 0 for success. No view is rendered before the count is read; only the main
    // queue is drained. _Exit leaves without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            AppCore::shared().authenticationState = AuthState::loggedIn{true};
            auto fake = std::make_shared<tradingtest::FakeTradingApi>();
            Container::shared().register_<VeslApiTradingProtocol>([fake] { return fake; });
            auto answer = TradingModule::response(route("//trading/securityDocument"), std::string("SEC-1201"));
            if (!answer)
                std::_Exit(2);
            MainQueue::shared().runUntilIdle();
            std::_Exit(fake->callCount("prepareSecurityDocumentForDownload") == 1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TradingRoutesFixture, TheEntriesFollowTheTradingAndCryptoSwitches) {
    using Context = SearchModel::Result::Context;
    using Menu = SearchModel::Result::GlobalMenuContext;
    using Routes = std::vector<std::string>;
    // Written out once because several rows and the searches further down compare against them.
    const Routes trading{"//trading"}, performance{"//trading/portfolioPerformance"},
        crypto{"//trading/crypto"};
    struct Case {
        std::optional<bool> trading, crypto;
        std::optional<Context> context;
        Routes routes;
    };
    // The text is empty here, so the context alone selects. The lists are compared with their
    // order, trading before performance before crypto. The performance entry depends on neither
    // switch: it remains for a shortcut or a drill-down with both off, while a tab offers the
    // trading entry alone.
    for (const auto& c : std::vector<Case>{
             {true, false, Context::tab(), trading},
             {false, true, Context::tab(), {}},
             {std::nullopt, std::nullopt, Context::tab(), {}},
             {true, false, Context::shortcut(), {"//trading", "//trading/portfolioPerformance"}},
             {true,
              true,
              Context::globalMenu(Menu::drillDown),
              {"//trading", "//trading/portfolioPerformance", "//trading/crypto"}},
             {false, true, Context::shortcut(), {"//trading/portfolioPerformance", "//trading/crypto"}},
             {false, false, Context::globalMenu(Menu::drillDown), performance},
             {true, true, Context::globalMenu(Menu::item), {}},
             {true, true, Context::todoItem(), {}},
             {true, true, Context::contovista(), {}},
         }) {
        AppCore::shared().tradingModuleEnabled = c.trading;
        AppCore::shared().cryptoTradingEnabled = c.crypto;
        // On failure the two switches are printed as digits, with unset shown as 0, so "10" means
        // trading on and crypto off or unset.
        EXPECT_EQ(tradingEntryRoutes("", c.context), c.routes)
            << c.trading.value_or(false) << c.crypto.value_or(false);
    }

    // From here on no context is given, so the search text decides.
    AppCore::shared().tradingModuleEnabled = true;
    AppCore::shared().cryptoTradingEnabled = true;
    EXPECT_TRUE(tradingEntryRoutes("", std::nullopt).empty()) << "the empty text finds nothing";
    // Looks for the one expected URL instead of comparing the whole list, as the keywords may
    // match further entries.
    const auto securities =
        tradingEntryRoutes(L10n::trading_module_global_search_securities_search_keywords(), std::nullopt);
    EXPECT_NE(std::find(securities.begin(), securities.end(), "//trading/searchAndBuy"), securities.end());
    const auto orders =
        tradingEntryRoutes(L10n::trading_module_global_search_stock_exchange_orders_keywords(), std::nullopt);
    EXPECT_NE(std::find(orders.begin(), orders.end(), "//trading/stockExchangeOrders"), orders.end());
    // The same securities keywords are searched again with the switches off, so the empty result
    // comes from the switches and not from the text.
    AppCore::shared().tradingModuleEnabled = false;
    AppCore::shared().cryptoTradingEnabled = false;
    EXPECT_EQ(
        tradingEntryRoutes(L10n::trading_module_global_search_securities_search_keywords(), std::nullopt),
        Routes{})
        << "only the performance entry is searchable while trading is off";
    EXPECT_EQ(tradingEntryRoutes(L10n::trading_module_portfolio_performance(), std::nullopt), performance);
}

TEST_F(TradingRoutesFixture, TheTabEntryPutsItsIconInPlaceOfTheMissingOnes) {
    const auto& entries = TradingModule::searchEntries();
    // Stops the test on another size, because the entries are read by fixed index below.
    ASSERT_EQ(entries.size(), 5u);
    const auto& tab = entries[0];
    EXPECT_TRUE(tab.keywords.empty()) << "the text search never finds the tab entry";
    EXPECT_EQ(tab.shortcutIcon, tab.icon);
    EXPECT_EQ(tab.tabBarIcon, tab.icon);
    EXPECT_EQ(tab.selectedIcon, "Icons/MainNavigation/Custody/Inverted-24");
    EXPECT_EQ(entries[1].shortcutIcon, "Icons/Assets/AccountCustody/Outlined-30");
    // The last entry must agree with the one that portfolioPerformanceSearchEntry gives, so that
    // both lead to the same place under the same title.
    EXPECT_EQ(entries[4].url, TradingModule::portfolioPerformanceSearchEntry().url);
    EXPECT_EQ(entries[4].title, TradingModule::portfolioPerformanceSearchEntry().title);
    EXPECT_EQ(TradingModule::cryptoSearchEntry().shortcutIcon, "Icons/Assets/Crypto/Outlined-30");
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.provider, L10n::trading_module_general_title_text());
        EXPECT_EQ(entry.dismissible, false);
        EXPECT_EQ(entry.type, SearchModel::Result::ResultType::overview);
    }
}

} // namespace
} // namespace hvk
