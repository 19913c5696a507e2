// The routes of the host "accounts" through the app core: which case a path picks, what each
// data route asks the accounts client for, the answers without or with the wrong data, and the
// module's search entry.
#include "AccountsTestSupport.h"
#include "VestrelAccounts/FinancialOverview/AssetsView.h"
#include "VestrelAccounts/Module/AccountSliderViews.h"
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/LazyView.h"

#include <gtest/gtest.h>

#include <tuple>

namespace hvk::accountstest {
namespace {

using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;

// For literals that are known to parse: the optional is dereferenced without a check.
URL route(const char* text) {
    return *URL::parse(text);
}

class AccountsModuleRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        api = processApi();
        api->resetCalls();
        // Account B has no IBAN, so the list routes also have to carry an absent value through the
        // shared interface.
        api->accounts = makeAccountsResponse({{.id = "A"}, {.id = "B", .iban = std::nullopt}});
        api->account = makeAccount({.id = "A"});
        api->contovistaAccounts =
            ContovistaAccountsResponse{{ContovistaAccount{"A", std::nullopt, "//finance-manager/a"}}};
        api->positionsCount = PositionsCount{Decimal(3), Decimal(1)};
        api->currencyEligibleAccounts = CurrencyEligibleAccountsResponse{{"A"}};
        // Without a value the fake lets this call fail, which the test of the small data routes
        // relies on.
        api->retirementLimits = std::nullopt;
    }

    // The default is an empty `std::any`, the case of a caller that passes no data.
    static std::optional<ModularResponse> answer(const char* text, const std::any& data = {}) {
        return AppCore::shared().response(route(text), data);
    }
    template <class T>
    static std::optional<AnyPublisher<T, Error>> publisher(const char* text, const std::any& data = {}) {
        // Two different cases end in an empty optional: the module gave no answer, or its data is
        // a publisher of another type. `T` must be the exact published type, so asking for it also
        // checks the type a route promises to other modules.
        auto response = answer(text, data);
        if (!response)
            return std::nullopt;
        return response->dataAs<AnyPublisher<T, Error>>();
    }
    static bool isOverview(const std::optional<ModularResponse>& response) {
        return response && response->is<ModularResponse::view>() &&
               isView<AssetsView>(response->as<ModularResponse::view>()->content);
    }

    std::shared_ptr<FakeAccountsApi> api;
};

TEST_F(AccountsModuleRoutesTest, CanHandleEveryPathOfTheHostAndNoOtherHost) {
    struct Case {
        const char* url;
        bool handled;
    };
    // The host is compared as a whole and is not looked for elsewhere: "//accountsx" only begins
    // with it, "//payments/accounts" has it in the path, and "/accounts" and "accounts" are paths
    // without a host.
    const Case cases[] = {
        {"//accounts", true},
        {"//accounts/", true},
        {"//accounts/nothingHere", true},
        {"//accounts/a/b/c?x=1", true},
        {"//accounts/detail?accountId=A", true},
        {"hvk://accounts/detail?accountId=A", true},
        {"//cards/data?cardsState=ALL", false},
        {"//payments/accounts", false},
        {"//accountsx", false},
        {"/accounts", false},
        {"accounts", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AccountsModule::canHandle(route(c.url), {}), c.handled) << c.url;
        // The data plays no part in the decision, so a route can be accepted here and still give
        // no answer later when its data is missing.
        EXPECT_EQ(AccountsModule::canHandle(route(c.url), std::any(42)), c.handled) << c.url << " with data";
        EXPECT_EQ(AppCore::canHandle(route(c.url)), c.handled) << c.url << " through the app core";
    }
}

TEST_F(AccountsModuleRoutesTest, UnknownPathsCustodyAndCaseVariantsAnswerThePlainOverview) {
    // The last path component is compared with its case: "Detail", "DATA" and "Slider" are
    // unknown, and in "detail/more" it is "more" that counts, so the account id is ignored.
    for (const char* url : {"//accounts", "//accounts/", "//accounts/custody", "//accounts/unknown",
                            "//accounts/Detail?accountId=A", "//accounts/DATA", "//accounts/Slider",
                            "//accounts/detail/more?accountId=A", "//accounts/custody/positions",
                            "//accounts/transaction?accountId=A&transactionId=T&searchText=rent",
                            "//accounts/transactions?accountId=A"}) {
        SCOPED_TRACE(url);
        // The string is the kind of data the slider route accepts. If "Slider" were matched
        // without its case, this data would open the slider and the check would fail.
        EXPECT_TRUE(isOverview(answer(url, std::any(std::string("contract")))));
    }
    EXPECT_TRUE(api->getAccountsCalls.empty()) << "the overview loads only when it is shown";
}

TEST_F(AccountsModuleRoutesTest, TheAccountsRouteHandsOnTheAccountsAsTheSharedInterface) {
    struct Case {
        std::any data;
        bool reload;
    };
    // Only a `bool` that is true asks for a reload. `std::any` keeps the exact type, so the string
    // "true" and the number 1 are not converted and count as no wish to reload.
    const Case cases[] = {{std::any(), false},
                          {std::any(true), true},
                          {std::any(false), false},
                          {std::any(std::string("true")), false},
                          {std::any(1), false}};
    for (const auto& c : cases) {
        api->resetCalls();
        auto accounts = publisher<AccountList>("//accounts/data", c.data);
        ASSERT_TRUE(accounts) << "a publisher of the shared account interface";
        // Leaves open whether the client is called when the route is answered or when someone
        // subscribes. After `firstValue` below it has to be exactly one call in either case.
        EXPECT_TRUE(api->getAccountsCalls.size() <= 1);
        auto values = firstValue(*accounts);
        ASSERT_TRUE(values);
        ASSERT_EQ(values->size(), 2u);
        EXPECT_EQ((*values)[0]->id(), "A");
        EXPECT_EQ((*values)[1]->id(), "B");
        EXPECT_FALSE((*values)[1]->iban());
        ASSERT_EQ(api->getAccountsCalls.size(), 1u);
        EXPECT_EQ(api->getAccountsCalls[0], c.reload);
    }
}

// One route with two answer types: a string selects the single account, anything else the list. A
// caller has to ask for the publisher that fits the data it sent.
TEST_F(AccountsModuleRoutesTest, TheDetailDataRouteAnswersOneAccountOrWithoutAnIdTheList) {
    auto single = publisher<std::shared_ptr<const AccountProtocol>>("//accounts/detailData",
                                                                    std::any(std::string("A")));
    ASSERT_TRUE(single);
    auto account = firstValue(*single);
    ASSERT_TRUE(account && *account);
    EXPECT_EQ((*account)->id(), "A");
    EXPECT_EQ(api->getAccountCalls, std::vector<std::string>{"A"});
    // The single account comes from its own call and is not picked out of the loaded list.
    EXPECT_TRUE(api->getAccountsCalls.empty());

    for (const std::any& data : {std::any(), std::any(7)}) {
        api->resetCalls();
        // The route does answer here, but with a publisher of the list, so reading it as a single
        // account gives nothing.
        EXPECT_FALSE(publisher<std::shared_ptr<const AccountProtocol>>("//accounts/detailData", data));
        // The attempt above may already have called the client, and its call must not be taken for
        // one of the next request.
        api->resetCalls();
        auto list = publisher<AccountList>("//accounts/detailData", data);
        ASSERT_TRUE(list) << "without an id: the list, not one account";
        ASSERT_TRUE(firstValue(*list));
        EXPECT_EQ(firstValue(*list)->size(), 2u);
        // The list is subscribed to more than once above, so the first call is checked and not the
        // number of calls.
        EXPECT_EQ(api->getAccountsCalls.front(), false);
        EXPECT_TRUE(api->getAccountCalls.empty());
    }
}

TEST_F(AccountsModuleRoutesTest, TheAccountsResponseRouteHandsOnTheWholeAnswer) {
    // The same rule for the reload as on the list route: only a true `bool` counts, and a string
    // is ignored rather than refused.
    for (const auto& [data, reload] : {std::pair{std::any(true), true}, std::pair{std::any(), false},
                                       std::pair{std::any(std::string("x")), false}}) {
        api->resetCalls();
        auto response = publisher<std::shared_ptr<const AccountsResponseProtocol>>(
            "//accounts/accountsResponseData", data);
        ASSERT_TRUE(response);
        auto value = firstValue(*response);
        ASSERT_TRUE(value && *value);
        // The owner id belongs to the answer around the accounts. It is what a caller gains here
        // over the plain list.
        EXPECT_EQ((*value)->mainAccountOwnerId(), "owner-1");
        EXPECT_EQ((*value)->accounts().size(), 2u);
        // Compares the whole vector, so it checks the flag and that there was a single call:
        // {true} would not equal {true, true}.
        EXPECT_EQ(api->getAccountsCalls, std::vector<bool>{reload});
    }
}

TEST_F(AccountsModuleRoutesTest, SmallDataRoutesPassTheirDataToTheirCalls) {
    auto links = publisher<std::vector<ContovistaAccount>>("//accounts/contovistaData");
    ASSERT_TRUE(links);
    ASSERT_TRUE(firstValue(*links));
    ASSERT_EQ(firstValue(*links)->size(), 1u);
    EXPECT_EQ(firstValue(*links)->front().action, "//finance-manager/a");

    using Triple = std::tuple<std::string, std::string, std::string>;
    // The three strings must arrive as this exact tuple type and keep their order. A pair, as the
    // next test shows, gets no answer.
    auto count =
        publisher<PositionsCount>("//accounts/positionsCountData", std::any(Triple{"C1", "S1", "EUR"}));
    ASSERT_TRUE(count);
    // Checked before anyone reads the publisher, so the call is made while the route is being
    // answered and not on subscription.
    EXPECT_EQ(api->getPositionsCountCalls, (std::vector<Triple>{{"C1", "S1", "EUR"}}));
    ASSERT_TRUE(firstValue(*count));
    EXPECT_EQ(firstValue(*count)->stock, Decimal(3));

    auto eligible = publisher<CurrencyEligibleAccountsResponse>("//accounts/currencyAccounts",
                                                                std::any(std::string("EUR")));
    ASSERT_TRUE(eligible);
    // Missing or wrong data does not stop this route, unlike the positions count or the retirement
    // limits: the client is asked with an empty currency. That gives the three recorded calls
    // "EUR", "" and "".
    auto withoutCurrency = publisher<CurrencyEligibleAccountsResponse>("//accounts/currencyAccounts");
    ASSERT_TRUE(withoutCurrency);
    auto wrongData = publisher<CurrencyEligibleAccountsResponse>("//accounts/currencyAccounts", std::any(3));
    ASSERT_TRUE(wrongData);
    EXPECT_EQ(api->getCurrencyEligibleAccountsCalls, (std::vector<std::string>{"EUR", "", ""}));

    auto limits =
        publisher<RetirementLimitsResponse>("//accounts/retirementLimits", std::any(std::string("R1")));
    ASSERT_TRUE(limits);
    // The fixture left the limits empty, so the call fails. The route still hands out a publisher,
    // and the failure shows only as a missing first value.
    EXPECT_FALSE(firstValue(*limits)) << "a failed call reaches the subscriber";
    EXPECT_EQ(api->getRetirementLimitsCalls, std::vector<std::string>{"R1"});
}

// A known path with unfit data is not the same as an unknown path: it does not fall back to the
// overview but gives no answer.
TEST_F(AccountsModuleRoutesTest, DataDependentRoutesWithoutTheirDataGiveNoAnswer) {
    using Pair = std::pair<std::string, std::string>;
    struct Case {
        const char* url;
        std::any data;
    };
    // The pair lacks the third string of the tuple. For the slider and the editor a number or a
    // `bool` is as bad as nothing, and the transaction details want the transaction itself and not
    // its id.
    const Case cases[] = {
        {"//accounts/positionsCountData", std::any(Pair{"C1", "S1"})},
        {"//accounts/positionsCountData", std::any()},
        {"//accounts/slider", std::any()},
        {"//accounts/slider", std::any(12)},
        {"//accounts/edit", std::any()},
        {"//accounts/edit", std::any(true)},
        {"//accounts/retirementLimits", std::any()},
        {"//accounts/transactionDetails", std::any()},
        {"//accounts/transactionDetails", std::any(std::string("T1"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Asked twice: the module alone shows that it declines, and the core shows what a caller
        // of the route gets.
        EXPECT_FALSE(AccountsModule::response(route(c.url), c.data));
        EXPECT_FALSE(answer(c.url, c.data)) << "no other module answers the host";
    }
    // The data is checked before the client is called, so a declined route leaves no request
    // behind.
    EXPECT_TRUE(api->getPositionsCountCalls.empty());
    EXPECT_TRUE(api->getRetirementLimitsCalls.empty());
}

TEST_F(AccountsModuleRoutesTest, ViewRoutesWithTheirDataAnswerTheirScreens) {
    auto slider = answer("//accounts/slider", std::any(std::string("contract-1")));
    ASSERT_TRUE(slider && slider->is<ModularResponse::view>());
    EXPECT_TRUE(isView<AccountSliderView>(slider->as<ModularResponse::view>()->content));

    auto editor = answer("//accounts/edit", std::any(std::string("contract-1")));
    ASSERT_TRUE(editor && editor->is<ModularResponse::view>());
    EXPECT_TRUE(isView<AccountSliderEditorView>(editor->as<ModularResponse::view>()->content));

    // An empty transaction is enough, since the type of the data decides and the screen is only
    // built here, not shown.
    auto details = answer("//accounts/transactionDetails", std::any(Transaction{}));
    ASSERT_TRUE(details && details->is<ModularResponse::view>());
    EXPECT_FALSE(isView<AssetsView>(details->as<ModularResponse::view>()->content));
    EXPECT_TRUE(api->getAccountsCalls.empty()) << "nothing loads before a screen is shown";
}

TEST_F(AccountsModuleRoutesTest, TheSearchEntryIsTheFinancialOverview) {
    // Relies on the search publishing during `sink`: the subscription ends with the lambda, so a
    // later list would be lost. No list and an empty list look the same here; the next test counts
    // the lists.
    const auto results = [](std::string_view text, std::optional<SearchModel::Result::Context> context) {
        std::optional<SearchResults> found;
        auto subscription =
            AccountsModule::search(text, context).sink([&](const SearchResults& r) { found = r; });
        return found.value_or(SearchResults{});
    };
    using Context = SearchModel::Result::Context;
    // With an empty text the context alone decides. The entry is listed for the tab bar and the
    // drill-down menu, but not as a shortcut, a to-do item or a single menu item.
    EXPECT_TRUE(results("", std::nullopt).empty());
    EXPECT_TRUE(results("", Context::shortcut()).empty());
    EXPECT_TRUE(results("", Context::todoItem()).empty());
    ASSERT_EQ(results("", Context::tab()).size(), 1u);
    ASSERT_EQ(results("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)).size(), 1u);
    EXPECT_TRUE(results("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::item)).empty());

    const auto entry = results("", Context::tab()).front();
    EXPECT_EQ(entry.title, L10n::generic_assets());
    EXPECT_EQ(entry.summary, L10n::generic_assets());
    EXPECT_EQ(entry.icon, "Icons/MainNavigation/Assets/Outlined-24");
    EXPECT_EQ(entry.tabBarIcon, "Icons/MainNavigation/Assets/Outlined-24");
    EXPECT_EQ(entry.shortcutIcon, "Icons/MainNavigation/Assets/Outlined-24");
    EXPECT_EQ(entry.selectedIcon, "Icons/MainNavigation/Assets/Inverted-24");
    // One check for four optional fields; a single one that is set makes it fail.
    EXPECT_FALSE(entry.iconBaseUrl || entry.resultValue || entry.value || entry.numUpdates);
    EXPECT_EQ(entry.confidence, 1.0F);
    EXPECT_EQ(entry.provider, L10n::accounts_module_account_overview());
    EXPECT_EQ(entry.url.absoluteString(), "//accounts");
    EXPECT_EQ(entry.type, SearchModel::Result::ResultType::overview);
    EXPECT_EQ(entry.keywords, L10n::accounts_module_keywords());
    EXPECT_EQ(entry.dismissible, false);
    // The reason for the results with an empty text above. The comparison covers the order too,
    // tab before menu.
    EXPECT_EQ(entry.contexts,
              (std::vector<Context>{Context::tab(),
                                    Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)}));
    // Follows the entry's own URL back through the core, so the entry and the route cannot drift
    // apart unnoticed.
    EXPECT_TRUE(isOverview(answer(entry.url.absoluteString().c_str())));

    // The keywords are found without regard to case, also in part.
    const auto& keywords = L10n::accounts_module_keywords();
    // Guards the three-letter prefix below: with a shorter keyword text `substr` would return
    // less, and the check of a partial match would lose its meaning.
    ASSERT_GE(keywords.size(), 3u);
    EXPECT_EQ(results(keywords.substr(0, 3), std::nullopt).size(), 1u);
    EXPECT_EQ(results(lowercasedText(keywords.substr(0, 3)), std::nullopt).size(), 1u);
    EXPECT_TRUE(results("zzzz-no-such-keyword", std::nullopt).empty());
}

TEST_F(AccountsModuleRoutesTest, ATypedSearchAnswersTheOneEntryAtOnceAndAsksTheBankNothing) {
    // A text without a match, an ordinary word, and the start of the keywords. The number of
    // entries may differ between them, but the number of lists may not.
    for (const std::string text : {std::string("zzzz-no-such-keyword"), std::string("rent"),
                                   L10n::accounts_module_keywords().substr(0, 3)}) {
        SCOPED_TRACE(text);
        api->resetCalls();
        std::vector<SearchResults> lists;
        bool finished = false;
        auto subscription = AccountsModule::search(text, std::nullopt)
                                .sink([&](const Completion<Never>&) { finished = true; },
                                      [&](const SearchResults& r) { lists.push_back(r); });
        // Nothing is advanced or waited for after `sink`, so the list and the completion must both
        // have come during the subscription.
        EXPECT_TRUE(finished);
        ASSERT_EQ(lists.size(), 1u) << "one list: the fixed entries, found by their keywords";
        // Passes for an empty list as well. Only the entries that were found have to lead to the
        // overview, as no hit is demanded for these texts.
        for (const auto& result : lists.front())
            EXPECT_EQ(result.url.absoluteString(), "//accounts");
        EXPECT_TRUE(api->getAccountsCalls.empty());
        EXPECT_TRUE(api->otherCalls.empty()) << "no transactions are searched";
    }
}

} // namespace
} // namespace hvk::accountstest
