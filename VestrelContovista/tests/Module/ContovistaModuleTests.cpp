// The finance-manager module: a basic financial overview switches every route and the search off;
// the hosts and their data; the page addresses and the page script (escaped, only plain names,
// the modal flag); the fixed entries per place; the transaction hits of the search.
#include "Testing/FakeContovistaApi.h"
#include "VestrelContovista/ContovistaModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "di/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using contovistatest::FakeContovistaApi;
using FinancialOverviewType = ContractResponse::FinancialOverviewType;
using Context = SearchModel::Result::Context;

// The state these tests use is process-wide: the container, the shared core and the fake client.
// SetUp and TearDown therefore both reset it, so that no test depends on which one ran before.
struct ContovistaModuleFixture : ::testing::Test {
    // The module resolves its client once per process: one fake for every test.
    static std::shared_ptr<FakeContovistaApi> sharedApi() {
        // Created on first use and kept until the process ends, so the client that the module has
        // resolved stays the very object the tests set up.
        static const auto fake = std::make_shared<FakeContovistaApi>();
        return fake;
    }
    std::shared_ptr<FakeContovistaApi> api = sharedApi();

    // The fake is cleared by assigning to the object, not by making a new one. With a new pointer
    // the module would keep talking to the old fake, and the tests would set answers nobody reads.
    void SetUp() override {
        loadingtest::ensureServerConfig();
        *api = FakeContovistaApi{};
        // Registering again for each test is harmless, because the factory hands out the same fake
        // every time.
        Container::shared().register_<VeslApiContovistaProtocol>([] { return sharedApi(); });
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        AppCore::shared().financialOverviewType = std::nullopt;
        // The condition is never true, so this runs the queues for the full 20 ms and lets
        // reactions to the changes above finish before the test begins.
        resttest::pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    }
    void TearDown() override {
        AppCore::shared().financialOverviewType = std::nullopt;
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
        resttest::pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    // The route is dereferenced right after parsing, so it must be a valid address. Without data
    // the module receives an empty any.
    static std::optional<ModularResponse> answer(const char* route, std::any data = {}) {
        return ContovistaModule::response(*URL::parse(route), data);
    }
    // Keeps the order of the results, so comparing with a list checks the order as well as the
    // content.
    static std::vector<std::string> urls(const std::vector<SearchModel::Result>& results) {
        std::vector<std::string> out;
        for (const auto& r : results)
            out.push_back(r.url.absoluteString());
        return out;
    }
    static std::vector<SearchModel::Result> firstResults(const SearchPublisher& publisher) {
        std::vector<SearchModel::Result> got;
        // Leading empty lists are skipped: the first list with results is kept and later ones are
        // ignored. The subscription ends when the function returns and nothing is pumped, so only
        // what is published during sink() itself can be seen.
        auto c = publisher.sink([&](const SearchResults& results) {
            if (got.empty())
                got = results;
        });
        return got;
    }
};

TEST_F(ContovistaModuleFixture, ABasicOverviewSwitchesEveryHostAndTheSearchOff) {
    const std::vector<const char*> routes{"//transactions",
                                          "//analytics",
                                          "//insights",
                                          "//leftToSpend",
                                          "//contovista-configuration",
                                          "//finance-manager/analytics",
                                          "//multi-banking",
                                          "//settings",
                                          "//signed-url"};
    // A contract type that is not known yet counts like the advanced one; only basic switches the
    // module off.
    for (const auto type :
         {std::optional<FinancialOverviewType>(), std::optional(FinancialOverviewType::advanced)}) {
        AppCore::shared().financialOverviewType = type;
        for (const auto* route : routes)
            EXPECT_TRUE(ContovistaModule::canHandle(*URL::parse(route), {})) << route;
    }
    AppCore::shared().financialOverviewType = FinancialOverviewType::basic;
    for (const auto* route : routes) {
        EXPECT_FALSE(ContovistaModule::canHandle(*URL::parse(route), {})) << route;
        // An address is passed along because //multi-banking and //signed-url need one for their
        // answer. The refusal here thus comes from the basic overview and not from missing data.
        EXPECT_FALSE(answer(route, URL(*URL::parse("https://cv.example/")))) << route;
    }
    // Covers both ways to search: the fixed entries of a place, asked for with an empty text, and
    // the free text search without a context.
    for (const auto& context :
         {std::optional(Context::tab()), std::optional(Context::shortcut()), std::optional<Context>()})
        EXPECT_TRUE(firstResults(ContovistaModule::search(context ? "" : "Budget", context)).empty());
    EXPECT_TRUE(api->searches.empty()) << "no search goes to the back-end for a basic contract";
    EXPECT_FALSE(ContovistaModule::canHandle(*URL::parse("//Transactions"), {})) << "hosts match exactly";
    EXPECT_FALSE(ContovistaModule::canHandle(*URL::parse("//securemails"), {}));
}

TEST_F(ContovistaModuleFixture, TheHostsAnswerTheirViewsAndDataAndWrongDataGetsNoAnswer) {
    api->leftToSpend = LeftToSpend{.progress = 40};
    api->configuration = ContovistaConfigurationResponse{};
    api->configuration->analytics.title = "Statistics";
    // These two hosts answer with a publisher as their data and not with a view. The type asked
    // for must match exactly, error type included.
    const auto left = answer("//leftToSpend")->dataAs<AnyPublisher<LeftToSpend, Error>>();
    ASSERT_TRUE(left);
    EXPECT_EQ(resttest::await(*left).values.at(0).progress, 40);
    const auto configuration =
        answer("//contovista-configuration")->dataAs<AnyPublisher<ContovistaConfigurationResponse, Error>>();
    ASSERT_TRUE(configuration);
    EXPECT_EQ(resttest::await(*configuration).values.at(0).analytics.title, "Statistics");

    const URL page = *URL::parse("https://bank.partner.example/connect");
    // Further path parts, a modal flag and its spelling do not keep a route from being answered.
    // The routes that need data get it in the expected type: an address, or an
    // AccountTransactionData for cvAccountId.
    for (const auto& [route, data] : std::vector<std::pair<const char*, std::any>>{
             {"//transactions", {}},
             {"//transactions/any/path?opensInModal=TRUE", {}},
             {"//analytics?opensInModal=true", {}},
             {"//finance-manager", {}},
             {"//finance-manager/transactions", {}},
             {"//finance-manager/transactionList", {}},
             {"//finance-manager/leftToSpendDetail?opensInModal=true", {}},
             {"//multi-banking", page},
             {"//signed-url", page},
             {"//insights", {}},
             {"//settings", {}},
             {"//finance-manager/transactions/cvAccountId",
              ContovistaModule::AccountTransactionData{"CH93 0076 2011 6238 5295 7", "T-1"}}}) {
        const auto response = answer(route, data);
        ASSERT_TRUE(response) << route;
        EXPECT_TRUE(response->is<ModularResponse::view>()) << route;
    }
    // The data is matched by its type, so a string that holds a valid address is refused just like
    // no data at all. The same goes for a bare account string where AccountTransactionData is
    // expected.
    for (const auto& [route, data] : std::vector<std::pair<const char*, std::any>>{
             {"//multi-banking", {}},
             {"//multi-banking", std::string("https://bank.partner.example/")},
             {"//signed-url", {}},
             {"//signed-url", std::string("https://bank.partner.example/")},
             {"//finance-manager/transactions/cvAccountId", std::string("A-1")},
             {"//finance-manager/transactions/cvAccountId", {}},
             {"//unknown-host", {}}})
        EXPECT_FALSE(answer(route, data)) << route;
}

TEST_F(ContovistaModuleFixture, ThePageAddressesCarryTheLocaleAndTheirFragmentOrModalFlag) {
    const auto base = *URL::parse("https://cv.example/app/?tenant=7");
    // The language is combined with CH, and the locale is placed by name among the existing items,
    // here in front of tenant. A missing or empty language falls back to en-CH.
    EXPECT_EQ(ContovistaModule::makeFinanceManagerBaseUrl(base, "de").absoluteString(),
              "https://cv.example/app/?locale=de-CH&tenant=7");
    EXPECT_EQ(ContovistaModule::makeFinanceManagerBaseUrl(base, std::nullopt).absoluteString(),
              "https://cv.example/app/?locale=en-CH&tenant=7");
    EXPECT_EQ(ContovistaModule::makeFinanceManagerBaseUrl(base, "").absoluteString(),
              "https://cv.example/app/?locale=en-CH&tenant=7");

    const auto& root = ContovistaModule::financeManagerBaseUrl().absoluteString();
    EXPECT_NE(root.find("locale="), std::string::npos);
    // The fragment is simply added at the end, after the query.
    EXPECT_EQ(ContovistaModule::transactionsPageUrl().absoluteString(), root + "#transactions");
    EXPECT_EQ(ContovistaModule::analyticsPageUrl().absoluteString(), root + "#analytics");
    // The flag can be added with & because the base address already has a query, at least its
    // locale.
    EXPECT_EQ(ContovistaModule::modalBaseUrl().absoluteString(), root + "&opensInModal=true");
    // With both parts present the flag must come before the #, as everything after that sign
    // belongs to the fragment.
    EXPECT_EQ(ContovistaModule::financeManagerTransactionsPageUrl().absoluteString(),
              root + "&opensInModal=true#finance-manager/transactions");
}

TEST_F(ContovistaModuleFixture, ThePageScriptNamesThePageItsDataAndTheModalFlag) {
    struct Case {
        const char* route;
        // Empty for a route of another host: such a route gets no script at all.
        std::optional<std::string> script;
    };
    // The page is the path behind the host, and the query items become the data. Items without a
    // value (flag) and those whose name is not a plain one (b')...) are left out. The last
    // argument is true only for the exact text "true": TRUE is still passed on in the data, but
    // the flag stays false.
    const std::vector<Case> cases{
        {"//finance-manager/analytics?segment=budget",
         "nativeApi.navigate({page: 'analytics', data: {segment: 'budget'}, opensInModal: false});"},
        {"//finance-manager/leftToSpendDetail?opensInModal=true",
         "nativeApi.navigate({page: 'leftToSpendDetail', data: {opensInModal: 'true'}, opensInModal: "
         "true});"},
        {"//finance-manager/analytics?opensInModal=TRUE",
         "nativeApi.navigate({page: 'analytics', data: {opensInModal: 'TRUE'}, opensInModal: false});"},
        {"//finance-manager", "nativeApi.navigate({page: '', data: {}, opensInModal: false});"},
        {"//finance-manager/accounts/detail?flag",
         "nativeApi.navigate({page: 'accounts/detail', data: {}, opensInModal: false});"},
        {"//finance-manager/x?q=it%27s%5C%0Aover&b%27)%3Balert(1)%2F%2F=1&seg_2=a",
         "nativeApi.navigate({page: 'x', data: {q: 'it\\'s\\\\\\nover', seg_2: 'a'}, opensInModal: false});"},
        {"//finance-manager/it%27s%27)%3Bx()%3B('",
         "nativeApi.navigate({page: 'it\\'s\\');x();(\\'', data: {}, opensInModal: false});"},
        {"//analytics?segment=budget", std::nullopt},
    };
    // Values are decoded first and then escaped for a script string in single quotes. For example
    // it%27s%5C%0Aover decodes to it's, a backslash, a line break and over, and is written as
    // it\'s\\\nover. Unescaped, the quote would end the string and the rest would run as script;
    // the page name is treated the same way.
    for (const auto& c : cases)
        EXPECT_EQ(ContovistaModule::navigateScript(*URL::parse(c.route)), c.script) << c.route;
}

TEST_F(ContovistaModuleFixture, TheFixedEntriesAppearInTheirPlaces) {
    const auto drillDown = Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown);
    struct Case {
        const char* what;
        std::optional<Context> context;
        std::vector<std::string> urls;
    };
    // Each list is compared in full and in order. One entry can appear in several places, such as
    // //finance-manager/transactions in three of them, while menu items and to-dos get none.
    const std::vector<Case> cases{
        {"tab bar",
         Context::tab(),
         {"//finance-manager/transactions", "//transactions", "//analytics",
          "//finance-manager/analytics?segment=budget", "//finance-manager/analytics?segment=statistics",
          "//finance-manager/analytics?segment=carbonFootprint"}},
        {"shortcuts",
         Context::shortcut(),
         {"//finance-manager/transactions", "//finance-manager/analytics?segment=budget",
          "//finance-manager/analytics?segment=statistics",
          "//finance-manager/analytics?segment=carbonFootprint", "//multi-banking"}},
        {"menu",
         drillDown,
         {"//finance-manager/transactions", "//transactions", "//analytics",
          "//analytics?opensInModal=true"}},
        {"menu items", Context::globalMenu(SearchModel::Result::GlobalMenuContext::item), {}},
        {"to-dos", Context::todoItem(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(urls(firstResults(ContovistaModule::search("", c.context))), c.urls) << c.what;
    // Without a place and without a text there is nothing to search for, so not even the fixed
    // entries are offered.
    EXPECT_TRUE(firstResults(ContovistaModule::search("", std::nullopt)).empty());
    const auto entries = ContovistaModule::searchEntries();
    // The lists above name eight different addresses between them. The assertion also guards the
    // fixed indexes used further down.
    ASSERT_EQ(entries.size(), 8u);
    for (const auto& e : entries) {
        EXPECT_EQ(e.tabBarIcon, e.icon) << e.url.absoluteString();
        EXPECT_TRUE(e.selectedIcon && e.shortcutIcon) << e.url.absoluteString();
        EXPECT_EQ(e.dismissible, std::optional(false));
        EXPECT_EQ(e.confidence, 1.0F);
    }
    // These two checks rely on the order of the entries: adding one in front of them shifts the
    // indexes. They name the entries whose selected or shortcut icon is the same as the plain
    // icon.
    EXPECT_EQ(entries[7].selectedIcon, entries[7].icon);
    EXPECT_EQ(entries[1].shortcutIcon, entries[1].icon);
}

TEST_F(ContovistaModuleFixture, TransactionHitsCountOnlyWhenTheFirstTitleMatchesTheText) {
    ContovistaSearchResponse answerOfServer;
    // The second hit has only a title and an address, to show what becomes of missing fields. The
    // third has an address that cannot be parsed.
    answerOfServer.results = {{"Migros Zürich", "//finance-manager/transactions?transactionId=1", "Groceries",
                               "-86.45 CHF", "static/g.svg"},
                              {.title = "Migrolino", .url = "//finance-manager/transactions?transactionId=2"},
                              {.title = "Broken", .url = "ht tp://no url"}};
    // The text is compared with the first title only, ignoring case: "Migros Zürich" contains
    // "migros", so the answer counts as a whole. "Migrolino" does not contain it and is kept all
    // the same.
    const auto hits = ContovistaModule::searchResults(answerOfServer, "migros");
    ASSERT_EQ(hits.size(), 2u) << "a hit without an address to open is left out";
    EXPECT_EQ(hits[0].title, "Migros Zürich");
    EXPECT_EQ(hits[0].summary, "Groceries");
    EXPECT_EQ(hits[0].resultValue, "-86.45 CHF");
    // The icon stays the relative path the server sent; the base address that completes it travels
    // beside it in iconBaseUrl.
    EXPECT_EQ(hits[0].icon, "static/g.svg");
    EXPECT_EQ(hits[0].shortcutIcon, "static/g.svg");
    EXPECT_EQ(hits[0].iconBaseUrl, ContovistaModule::contovistaBaseUrl());
    EXPECT_EQ(hits[0].provider, "Contovista");
    EXPECT_EQ(hits[0].type, SearchModel::Result::ResultType::transactions);
    EXPECT_TRUE(hits[0].contexts.empty());
    // A missing category becomes an empty summary, while a missing icon stays absent instead of
    // turning into an empty path.
    EXPECT_EQ(hits[1].summary, "");
    EXPECT_FALSE(hits[1].icon);
    EXPECT_TRUE(ContovistaModule::searchResults(answerOfServer, "Coop").empty())
        << "an earlier search's answer";
    // An answer without results and no answer at all both give an empty list, so there is no first
    // title to look at.
    EXPECT_TRUE(ContovistaModule::searchResults(ContovistaSearchResponse{}, "a").empty());
    EXPECT_TRUE(ContovistaModule::searchResults(std::nullopt, "a").empty());

    api->search = answerOfServer;
    std::vector<std::vector<std::string>> published;
    // The subscription has to be kept in a variable: dropping it would end the search before the
    // server's answer arrives.
    auto c = ContovistaModule::search("Migr", std::nullopt).sink([&](const SearchResults& results) {
        published.push_back(urls(results));
    });
    // The request and the lists come asynchronously, so the test waits for both: one search at the
    // client and at least three published lists.
    resttest::pumpUntil([&] { return !api->searches.empty() && published.size() >= 3; });
    ASSERT_EQ(api->searches.size(), 1u);
    EXPECT_EQ(api->searches[0], (ContovistaSearchBody{"Migr", "10"}));
    // Several lists are published and their order is not fixed here, so it is enough that one of
    // them is exactly the two hits. "Migr" is part of the first title, so the answer is accepted,
    // and no fixed entry joins the list.
    bool sawHits = false;
    for (const auto& list : published)
        sawHits =
            sawHits || list == std::vector<std::string>{"//finance-manager/transactions?transactionId=1",
                                                        "//finance-manager/transactions?transactionId=2"};
    EXPECT_TRUE(sawHits);
}

TEST_F(ContovistaModuleFixture, AFailedSearchStillAnswersTheFixedEntries) {
    std::vector<std::vector<std::string>> published;
    auto c = ContovistaModule::search("Analytics", std::nullopt).sink([&](const SearchResults& results) {
        published.push_back(urls(results));
    });
    // The search of the back-end fails before anything is pumped. The error must not reach the
    // subscriber in place of results.
    api->searchSubject.send(Completion<Error>::failure(Error(APIError::general())));
    resttest::pumpUntil([&] { return !published.empty(); });
    bool sawEntry = false;
    // The whole list must be this one address, so the failed search neither removes the entry nor
    // adds anything to it.
    for (const auto& list : published)
        sawEntry = sawEntry || list == std::vector<std::string>{"//analytics?opensInModal=true"};
    EXPECT_TRUE(sawEntry) << "the entry whose keywords hold the text";
}

} // namespace
} // namespace hvk
