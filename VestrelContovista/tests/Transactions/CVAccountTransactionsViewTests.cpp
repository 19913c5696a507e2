// One account's transactions in the finance manager: which link is taken, the deep-link mark on
// its route, and what the screen shows while the links load, once they came and when they fail.
#include "VestrelContovista/Transactions/CVAccountTransactionsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/MainQueue.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Links = std::vector<ContovistaAccount>;

// The second field stays empty in all links of these tests. An empty account id makes a link that
// has no bank account, such as that of a card.
ContovistaAccount cvLink(std::optional<std::string> accountId, std::string action) {
    return ContovistaAccount{std::move(accountId), std::nullopt, std::move(action)};
}

// Calls the static lookup without a host. Its result holds either a route or an error, and each
// case checks that the other one is absent.
TEST(CVAccountTransactionsLookup, TheFirstLinkOfTheAccountGivesItsRouteMarkedAsADeepLink) {
    struct Case {
        const char* name;
        Links links;
        std::string accountId;
        std::optional<std::string> route; // none: the 404 error
    };
    // In the sorting case "z=1&a=2" gains "deepLink=true" and comes out as a, deepLink, z. An
    // existing "deepLink=false" gives way instead of standing beside the new item. In the last two
    // cases the account does match, but its action cannot be parsed, and the result is the same
    // 404 as for a missing link.
    const Case cases[] = {
        {"first of two links wins",
         {cvLink("A-1", "//finance-manager/account?cvAccountId=CV-1"),
          cvLink("A-1", "//finance-manager/account?cvAccountId=CV-2")},
         "A-1",
         "//finance-manager/account?cvAccountId=CV-1&deepLink=true"},
        {"a link without bank id never matches",
         {cvLink(std::nullopt, "//finance-manager/card?cvCardId=C"),
          cvLink("A-2", "//finance-manager/account")},
         "A-2",
         "//finance-manager/account?deepLink=true"},
        {"items are merged and sorted by name",
         {cvLink("A-1", "//finance-manager/account?z=1&a=2")},
         "A-1",
         "//finance-manager/account?a=2&deepLink=true&z=1"},
        {"an existing deepLink is replaced",
         {cvLink("A-1", "//finance-manager/account?deepLink=false")},
         "A-1",
         "//finance-manager/account?deepLink=true"},
        {"letter case counts", {cvLink("a-1", "//finance-manager/account")}, "A-1", std::nullopt},
        {"no links at all", {}, "A-1", std::nullopt},
        {"an action that is no address", {cvLink("A-1", "")}, "A-1", std::nullopt},
        {"an action that is no address", {cvLink("A-1", "http://[broken")}, "A-1", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto found = CVAccountTransactionsView::lookUp(c.links, c.accountId);
        if (c.route) {
            // An ASSERT, because the next line dereferences the optional; the same holds for the
            // error below.
            ASSERT_TRUE(found.url) << c.name;
            EXPECT_EQ(found.url->absoluteString(), *c.route) << c.name;
            EXPECT_FALSE(found.error) << c.name;
        } else {
            EXPECT_FALSE(found.url) << c.name;
            ASSERT_TRUE(found.error) << c.name;
            // `Error` hides the concrete type, and `as` gives null for another one, so the pointer
            // is checked before the status is read.
            const auto* apiError = found.error->as<APIError>();
            ASSERT_NE(apiError, nullptr) << c.name;
            EXPECT_EQ(apiError->status, 404) << c.name;
        }
    }
}

/// "//accounts/contovistaData" answering from a subject the test drives; counts the loads.
struct CVLinksRoute {
    // Shared by the static functions of the route and by the tests. A load replaces the subject,
    // and the slot is null before the first load of the process.
    static std::shared_ptr<PassthroughSubject<Links, Error>>& subject() {
        static std::shared_ptr<PassthroughSubject<Links, Error>> made;
        return made;
    }
    static int& loads() {
        static int count = 0;
        return count;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        ++loads();
        // A retry needs a new subject, because `answer` completes the old one and a completed
        // subject sends nothing more.
        subject() = std::make_shared<PassthroughSubject<Links, Error>>();
        return ModularResponse::makeData(AnyPublisher<Links, Error>(*subject()));
    }
    // The path is compared too: the host "accounts" alone would also catch other account
    // addresses.
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == "accounts" && url.path() == "/contovistaData";
    }
};

/// The finance manager's pages: a text naming the route.
struct CVPagesRoute {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // Copies the address, as the closure may run after `url` has gone. Repeating it whole lets
        // a test check the chosen link and its deep-link mark in one text.
        return ModularResponse::makeView(
            [address = url.absoluteString()] { return Text("page " + address); });
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "finance-manager"; }
};

// Registers the module for the lifetime of the fixture and removes it by its type, since the
// shared AppCore keeps its modules from test to test.
template <class M> struct CVScopedModule {
    CVScopedModule() { AppCore::shared().register_<M>(); }
    ~CVScopedModule() {
        std::erase_if(AppCore::modules(), [](const Modular& m) { return m.type == typeid(M); });
    }
};

class CVAccountTransactionsViewTest : public ::testing::Test {
protected:
    // The overview type is saved but not set here; the test that varies it does so itself, and
    // TearDown puts the old value back. The counter is reset but the subject is not, so a test
    // must let its view load before it calls `answer`.
    void SetUp() override {
        fixtures::useDesignFonts();
        loadingtest::ensureServerConfig();
        previousAuthState = AppCore::shared().authenticationState.value();
        previousOverview = AppCore::shared().financialOverviewType.value();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        CVLinksRoute::loads() = 0;
    }
    void TearDown() override {
        AppCore::shared().authenticationState = previousAuthState;
        AppCore::shared().financialOverviewType = previousOverview;
        // Drains the queue while the routes are still registered; the members that remove them are
        // destroyed later.
        MainQueue::shared().runUntilIdle();
    }
    // Alternates between the main queue and the host because each can create work for the other.
    // The number of rounds is fixed, so a test with a longer chain of steps would have to raise
    // it.
    static void pump(TestHost& host) {
        for (int i = 0; i < 4; ++i) {
            MainQueue::shared().runUntilIdle();
            host.runUntilIdle();
        }
    }
    // Plays a request that succeeds: one value, then the end. The value must go first, because
    // nothing is delivered after the completion.
    static void answer(Links links) {
        CVLinksRoute::subject()->send(std::move(links));
        CVLinksRoute::subject()->send(Completion<Error>::finished());
    }

    AuthState previousAuthState = AuthState(AuthState::notAuthenticated{});
    std::optional<ContractResponse::FinancialOverviewType> previousOverview;
    CVScopedModule<CVLinksRoute> links;
    CVScopedModule<CVPagesRoute> pages;
};

TEST_F(CVAccountTransactionsViewTest, TheSpinnerShowsUntilTheLinksCameThenTheAccountsPage) {
    TestHost host(AnyView(CVAccountTransactionsView{"A-1"}));
    pump(host);
    EXPECT_TRUE(host.exists(byIdentifier("spinner")));
    EXPECT_EQ(CVLinksRoute::loads(), 1);
    // The link of another account stands first, so taking the first link without comparing ids
    // would show CV-0 and fail.
    answer({cvLink("A-0", "//finance-manager/account?cvAccountId=CV-0"),
            cvLink("A-1", "//finance-manager/account?cvAccountId=CV-1")});
    pump(host);
    EXPECT_TRUE(host.exists(byText("page //finance-manager/account?cvAccountId=CV-1&deepLink=true")));
    EXPECT_FALSE(host.exists(byIdentifier("spinner")));
    // Still one load: replacing the spinner with the page does not ask for the links again.
    EXPECT_EQ(CVLinksRoute::loads(), 1);
}

TEST_F(CVAccountTransactionsViewTest,
       AMissingLinkShowsTheErrorPageWhateverTheOverviewTypeAndRetryLoadsAgain) {
    // The second round has no overview type at all, which is a different state from any of its
    // values.
    for (auto overview : {std::optional(ContractResponse::FinancialOverviewType::advanced),
                          std::optional<ContractResponse::FinancialOverviewType>()}) {
        AppCore::shared().financialOverviewType = overview;
        // Reset in each round, so that the 2 expected below is the first load plus the retry of
        // this round.
        CVLinksRoute::loads() = 0;
        TestHost host(AnyView(CVAccountTransactionsView{"A-1"}));
        pump(host);
        // The load succeeds, but "a-1" is not "A-1", so the error page comes from the lookup and
        // not from the network.
        answer({cvLink("a-1", "//finance-manager/account")});
        pump(host);
        EXPECT_TRUE(host.exists(byIdentifier("network_fallback_general"))) << overview.has_value();
        EXPECT_FALSE(host.exists(byIdentifier("spinner")));
        host.find(byText(L10n::offline_error_retry_button_text())).tap();
        pump(host);
        EXPECT_EQ(CVLinksRoute::loads(), 2) << "the retry shows the spinner, which loads again";
        // Goes to the subject made by the retry. This time the id matches, which shows that the
        // error state does not stick.
        answer({cvLink("A-1", "//finance-manager/account")});
        pump(host);
        EXPECT_TRUE(host.exists(byText("page //finance-manager/account?deepLink=true")));
    }
}

TEST_F(CVAccountTransactionsViewTest, AFailedLoadRemovesTheSpinnerAndShowsItsErrorPage) {
    struct Case {
        Error error;
        const char* page;
    };
    // The kind of error picks the page: an APIError with status 500 gives the server page, an
    // error of a foreign type the general one.
    const Case cases[] = {
        {Error(APIError{.status = 500}), "network_fallback_server_error"},
        {Error(std::runtime_error("broken answer")), "network_fallback_general"},
    };
    for (const auto& c : cases) {
        TestHost host(AnyView(CVAccountTransactionsView{"A-1"}));
        pump(host);
        // Sent directly, because `answer` can only deliver links and a normal end. No value comes
        // first, so the lookup has nothing to work on.
        CVLinksRoute::subject()->send(Completion<Error>::failure(c.error));
        pump(host);
        EXPECT_TRUE(host.exists(byIdentifier(c.page))) << c.page;
        EXPECT_FALSE(host.exists(byIdentifier("spinner"))) << c.page;
    }
}

} // namespace
} // namespace hvk
