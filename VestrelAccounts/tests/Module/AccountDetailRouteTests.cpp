// "//accounts/detail": the overview behind the login without an account id, the account details
// of an id, and for a transaction either the transactions list (an outside link with the basic
// overview) or the finance manager's redirect with the pair of ids.
#include "AccountsTestSupport.h"
#include "VestrelAccounts/Details/AccountDetailsView.h"
#include "VestrelAccounts/FinancialOverview/AssetsView.h"
#include "VestrelAccounts/Module/AccountDetailRoute.h"
#include "VestrelAccounts/Transactions/TransactionsListView.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace hvk::accountstest {
namespace {
using OverviewType = ContractResponse::FinancialOverviewType;
using IdPair = std::pair<std::string, std::string>;

/// Stands in for the finance manager: answers its host and keeps what it was asked.
struct FinanceManagerProbe {
    // `ids` stays empty when the redirect carried other data than a pair of strings, so a
    // comparison with the expected pair fails instead of throwing.
    struct Request {
        std::string url;
        std::optional<IdPair> ids;
    };
    // The list lives as long as the process, because the app core calls the probe through static
    // functions and has no instance to keep it in. Tests clear it before they count.
    static std::vector<Request>& requests() {
        static std::vector<Request> list;
        return list;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // The pointer form of `any_cast` gives null for another type. Only an exact pair of
        // `std::string` counts; a pair of `const char*` would be recorded without ids.
        const auto* ids = std::any_cast<IdPair>(&data);
        requests().push_back({url.absoluteString(), ids ? std::optional<IdPair>(*ids) : std::nullopt});
        return ModularResponse::confirm{};
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "finance-manager"; }
};

class AccountDetailRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        api = processApi();
        fixtures::useDesignFonts();
        // The shared core outlives the single test, so the probe is registered once per process:
        // the initializer of a function-local static runs on the first pass only.
        static const bool probeRegistered = [] {
            AppCore::shared().register_<FinanceManagerProbe>();
            return true;
        }();
        (void)probeRegistered;
        api->resetCalls();
        // Requests of an earlier test would otherwise count here and break the checks for an empty
        // list or for exactly one request.
        FinanceManagerProbe::requests().clear();
    }
    // Both values sit in the shared core and would leak into the next test. TearDown also runs
    // after a failed `ASSERT_`, which leaves the test body early.
    void TearDown() override {
        AppCore::shared().financialOverviewType = std::nullopt;
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }

    // Goes through the core and not straight to the module, so a redirect is already followed when
    // the answer comes back. The text has to parse, as the optional is dereferenced unchecked.
    static std::optional<ModularResponse> answer(const char* text) {
        return AppCore::shared().response(*URL::parse(text), {});
    }
    // Null stands for no answer as well as for an answer that is no view. The pointer leads into
    // the response, so callers keep the response in a local for as long as they use it.
    static const AnyView* viewOf(const std::optional<ModularResponse>& response) {
        if (!response || !response->is<ModularResponse::view>())
            return nullptr;
        return &response->as<ModularResponse::view>()->content;
    }

    std::shared_ptr<FakeAccountsApi> api;
};

TEST_F(AccountDetailRouteTest, WithoutAnAccountIdTheOverviewStandsBehindTheLogin) {
    // Four ways to have no account id: no query, an empty value, a transaction id alone, and a key
    // in the wrong case. "accountid=A" shows that parameter names are matched with their case.
    for (const char* url : {"//accounts/detail", "//accounts/detail?accountId=",
                            "//accounts/detail?transactionId=T", "//accounts/detail?accountid=A"}) {
        SCOPED_TRACE(url);
        const auto response = answer(url);
        const auto* view = viewOf(response);
        ASSERT_TRUE(view);
        EXPECT_FALSE(isView<AssetsView>(*view)) << "wrapped in the login modifier";

        // Set again in each round, because the round before ends logged in.
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        {
            TestHost host(AppCore::shared()
                              .view(*URL::parse(url))
                              .environmentObject(AppCore::shared().navigationModel));
            EXPECT_FALSE(host.exists(byIdentifier("assets_view"))) << "the login takes its place";
        }
        // The first host is gone by now, closed by its own block. The second one is built after
        // the state changed, so the same URL is seen once on either side of the login.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        {
            TestHost host(AppCore::shared()
                              .view(*URL::parse(url))
                              .environmentObject(AppCore::shared().navigationModel));
            EXPECT_TRUE(host.exists(byIdentifier("assets_view")));
        }
    }
    EXPECT_TRUE(FinanceManagerProbe::requests().empty());
}

TEST_F(AccountDetailRouteTest, AnAccountIdOpensItsDetailsWhateverStandsBeforeTheLastComponent) {
    // Only the last path component, "detail", picks the rule: "overview/list/" before it, a scheme
    // or a further parameter change nothing.
    for (const char* url : {"//accounts/detail?accountId=A", "//accounts/overview/list/detail?accountId=A",
                            "hvk://accounts/detail?accountId=A&other=1"}) {
        SCOPED_TRACE(url);
        const auto response = answer(url);
        const auto* view = viewOf(response);
        ASSERT_TRUE(view);
        EXPECT_TRUE(isView<LazyView<AccountDetailsView>>(*view));
    }
    EXPECT_TRUE(api->getAccountsCalls.empty()) << "the details load when they are shown";
}

TEST_F(AccountDetailRouteTest, ATransactionInsideTheAppGoesToTheFinanceManagerWhateverTheOverviewType) {
    struct Case {
        const char* url;
        IdPair ids;
    };
    // The order of the parameters does not matter. An empty transaction id still counts as present
    // and travels on as {"A", ""}, unlike an empty account id, which is treated as missing.
    const Case cases[] = {
        {"//accounts/detail?accountId=A&transactionId=T", {"A", "T"}},
        {"//accounts/detail?transactionId=T&accountId=A", {"A", "T"}},
        {"//accounts/detail?accountId=A&transactionId=", {"A", ""}},
    };
    // The empty optional is the state in which no overview type has been set.
    for (const auto type : {std::optional<OverviewType>(), std::optional(OverviewType::basic),
                            std::optional(OverviewType::advanced)}) {
        AppCore::shared().financialOverviewType = type;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.url);
            FinanceManagerProbe::requests().clear();
            const auto response = answer(c.url);
            // The module itself answers with a redirect. A `confirm` can therefore only be seen
            // here once the core has followed it and the probe has answered.
            ASSERT_TRUE(response && response->is<ModularResponse::confirm>())
                << "routed again to the finance manager";
            ASSERT_EQ(FinanceManagerProbe::requests().size(), 1u);
            // "cvAccountId" is a fixed part of the route and not replaced by the id; the ids
            // travel in the data beside the URL.
            EXPECT_EQ(FinanceManagerProbe::requests()[0].url, "//finance-manager/transactions/cvAccountId");
            EXPECT_EQ(FinanceManagerProbe::requests()[0].ids, c.ids);
        }
    }
}

TEST_F(AccountDetailRouteTest, AnOutsideLinkWithTheBasicOverviewOpensTheTransactionsList) {
    // The scheme makes this an outside link. The same path and query starting with "//" go to the
    // finance manager even with the basic type.
    const char* link = "hvk://accounts/detail?accountId=A&transactionId=T";
    AppCore::shared().financialOverviewType = OverviewType::basic;
    const auto response = answer(link);
    const auto* view = viewOf(response);
    ASSERT_TRUE(view);
    EXPECT_TRUE(isView<LazyView<TransactionsListView>>(*view));
    EXPECT_TRUE(FinanceManagerProbe::requests().empty());

    // Without a type the link is treated like the advanced overview, so the list opens for the
    // basic type alone.
    for (const auto type : {std::optional<OverviewType>(), std::optional(OverviewType::advanced)}) {
        AppCore::shared().financialOverviewType = type;
        FinanceManagerProbe::requests().clear();
        const auto response = answer(link);
        ASSERT_TRUE(response && response->is<ModularResponse::confirm>());
        ASSERT_EQ(FinanceManagerProbe::requests().size(), 1u);
        EXPECT_EQ(FinanceManagerProbe::requests()[0].ids, (IdPair{"A", "T"}));
    }
}

// Calls the rule without the core, so the type comes from the argument and not from the shared
// state, and the redirect stays visible as a redirect.
TEST_F(AccountDetailRouteTest, TheRuleReadsTheOverviewTypeItIsGiven) {
    const auto link = *URL::parse("hvk://accounts/detail?accountId=A&transactionId=T");
    EXPECT_TRUE(
        accounts_module::accountDetailResponse(link, OverviewType::basic).is<ModularResponse::view>());
    const auto redirect = accounts_module::accountDetailResponse(link, OverviewType::advanced);
    ASSERT_TRUE(redirect.is<ModularResponse::redirect>());
    EXPECT_EQ(redirect.as<ModularResponse::redirect>()->url.absoluteString(),
              accounts_module::financeManagerTransactionsRoute);
    const auto inside = accounts_module::accountDetailResponse(
        *URL::parse("//accounts/detail?accountId=A&transactionId=T"), OverviewType::basic);
    ASSERT_TRUE(inside.is<ModularResponse::redirect>());
    // The value form of `any_cast` throws on another type, so data that is not a pair of strings
    // fails the test too.
    EXPECT_EQ(std::any_cast<IdPair>(inside.as<ModularResponse::redirect>()->data), (IdPair{"A", "T"}));
}

} // namespace
} // namespace hvk::accountstest
