// The contract-management and logout routes, the route choice by last path component, and the
// module's search entries.
#include "Contracts/ContractSwitchingSupport.h"
#include "Contracts/ContractsTestSupport.h"
#include "VestrelAuthenticationCore/Contracts/ContractUtils.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Models/StartupRecords.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

/// The one client of the process: the module resolves it once, so every test shares it.
std::shared_ptr<fixtures::SwitchingAuthClient> processClient() {
    // The initialiser runs once, at the first call, and registers the client in the same step.
    // That first call has to come before the module resolves its client, so `SetUp` makes it ahead
    // of any route.
    static const auto client = [] {
        auto made = std::make_shared<fixtures::SwitchingAuthClient>();
        // The factory hands out the same object each time, which lets the tests see the calls the
        // module makes on it.
        Container::shared().register_<AuthenticationProtocol>([made] { return made; });
        return made;
    }();
    return client;
}

// Runs the module's routes against contract A as the current one and B as the other. The client,
// `ContractUtils` and `AppCore` are shared by the whole process, so they are put back for each
// test, while storage, manager and scheduler are new each time.
class TolvoModuleRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        client = processClient();
        // The client outlives the tests, so a pending action or recorded synchronisation from an
        // earlier test would otherwise show up in this one.
        client->state = std::nullopt;
        client->syncs.clear();
        // Points the static services at this fixture's objects; `TearDown` resets them so that
        // they do not outlast the test.
        ContractUtils::setServices(client, storage, manager);
        // Scheduled steps now wait until a test calls `advance`, which makes the moment before the
        // switch observable.
        ContractUtils::scheduler() = scheduler;
        manager->current = fixtures::sampleContract("A");
        manager->others = {fixtures::sampleContract("B")};
        // Has to name the same contract as the manager's current one, as both describe the
        // starting point.
        storage->current = "A";
        resetSession();
    }
    void TearDown() override {
        ContractUtils::reset();
        resetSession();
    }
    // Clears only the session held by `AppCore`. The client's pending contract action is left
    // alone, which the logout test relies on.
    static void resetSession() {
        AppCore::shared().logoutState = LogoutState::none{};
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        AppCore::shared().isLoggingOut = false;
    }
    // An empty result means that the route gave no answer to show. It may still have had an
    // effect, such as starting a logout.
    static std::optional<ModularResponse> route(const char* text) {
        return TolvoOneAppAuthModule::response(urlFromStaticString(text), {});
    }
    static bool loggingOut() { return AppCore::shared().isLoggingOut.value(); }

    std::shared_ptr<fixtures::SwitchingAuthClient> client;
    std::shared_ptr<fixtures::MemoryContractStorage> storage = std::make_shared<fixtures::MemoryContractStorage>();
    std::shared_ptr<fixtures::ListedContractManager> manager = std::make_shared<fixtures::ListedContractManager>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};

// The order matters: synchronise, store the new contract, then log out. The test stops halfway to
// show that no logout has begun while the synchronisation is open.
TEST_F(TolvoModuleRoutesTest, ASwitchLogsOutOnlyOnceTheContractIsSwitched) {
    EXPECT_FALSE(route("//contract-management/switch-contract?id=B"));
    ASSERT_EQ(client->syncs.size(), 1u);
    EXPECT_FALSE(loggingOut()) << "the logout waits for the switch";
    // Ends the synchronisation that the route started. The remaining steps run on the test
    // scheduler, so they need the `advance` below.
    client->syncs[0].send(Completion<Error>::finished());
    scheduler->advance();
    EXPECT_EQ(storage->current, "B");
    // The pending action outlives the start of the logout, and the banner route later depends on
    // it.
    EXPECT_EQ(client->state, MultiContractState::switchContract);
    EXPECT_TRUE(loggingOut());
}

TEST_F(TolvoModuleRoutesTest, AddingAContractAndTheLogoutRouteBeginALogout) {
    EXPECT_FALSE(route("//contract-management/add-contract"));
    EXPECT_EQ(client->state, MultiContractState::addContract);
    EXPECT_TRUE(AppCore::shared().logoutState.value().is<LogoutState::forcedLogout>());
    EXPECT_TRUE(loggingOut());

    // Removes the logout begun by the add but keeps the client's add action pending. The checks
    // below therefore show what the logout route does by itself.
    resetSession();
    EXPECT_FALSE(route("//authentication/logout?startAction=true"));
    EXPECT_FALSE(client->state) << "a logout ends a pending add";
    EXPECT_TRUE(loggingOut());
}

// A banner needs both a pending action and a contract name in the query; if either is missing, the
// route answers nothing.
TEST_F(TolvoModuleRoutesTest, TheBannerFollowsThePendingContractAction) {
    struct Case {
        std::optional<MultiContractState> state;
        const char* route;
        bool banner;
        bool success;
    };
    // The third case has a name but no pending action, the fourth an action but no name, so each
    // condition is tested alone.
    const Case cases[] = {
        {MultiContractState::addContract, "//contract-management/banner?contractName=Savings", true, true},
        {MultiContractState::switchContract, "//contract-management/banner?contractName=Savings", true, false},
        {std::nullopt, "//contract-management/banner?contractName=Savings", false, false},
        {MultiContractState::addContract, "//contract-management/banner", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        client->state = c.state;
        const auto answer = route(c.route);
        // Stops here on a mismatch, as the lines below dereference the answer.
        ASSERT_EQ(answer.has_value(), c.banner);
        if (!c.banner)
            continue;
        const auto* data = answer->as<ModularResponse::data>();
        ASSERT_TRUE(data);
        // The pointer form of any_cast gives null for another type instead of throwing, and the
        // next check catches that.
        const auto* banner = std::any_cast<BannerConfiguration>(&data->value);
        ASSERT_TRUE(banner);
        ASSERT_TRUE(banner->title);
        // Looks only for the name, so the wording around it may change.
        EXPECT_NE(banner->title->find("Savings"), std::string::npos);
        EXPECT_FALSE(banner->description);
        // An added contract gives a success banner. A switch gives an information banner that the
        // user can also dismiss.
        if (c.success)
            EXPECT_EQ(banner->type, StatusBannerKind(status_banner::Success{.autoDismiss = true}));
        else
            EXPECT_EQ(banner->type,
                      StatusBannerKind(status_banner::Information{.dismissible = true, .autoDismiss = true}));
    }
}

// The host decides whether the module handles a URL, and the last path component then picks the
// route. A URL can thus be handled and still get no answer.
TEST_F(TolvoModuleRoutesTest, RoutesAreChosenByHostAndLastPathComponent) {
    struct Case {
        const char* route;
        bool handled;
        bool answered;
    };
    // In the second case "a/b" is skipped and "banner" alone counts. In the last two the path is
    // just as valid, but the host is another one or differs by a capital letter, so the module
    // declines.
    const Case cases[] = {
        {"//futurae-enroll-biometrics/anything", true, true},
        {"//contract-management/a/b/banner?contractName=A", true, true},
        {"//authentication/unknown", true, false},
        {"//startup/unknown", true, false},
        {"//contract-management/unknown", true, false},
        {"//notifications/other", true, false},
        {"//accounts/banner?contractName=A", false, false},
        {"//Contract-management/banner?contractName=A", false, false},
    };
    // With an add pending, a banner URL that gets no answer is refused for its host and not for
    // want of an action.
    client->state = MultiContractState::addContract;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        const auto url = urlFromStaticString(c.route);
        EXPECT_EQ(TolvoOneAppAuthModule::canHandle(url, {}), c.handled);
        EXPECT_EQ(TolvoOneAppAuthModule::response(url, {}).has_value(), c.answered);
    }
    // Runs the work the routes left on the main queue while this fixture still exists, so it
    // cannot spill into the next test.
    MainQueue::shared().runUntilIdle();
}

TEST(TolvoModuleSearchTest, EachPlaceGetsItsEntries) {
    using Context = SearchModel::Result::Context;
    // Collects the result URLs in the order delivered. The subscription ends when the function
    // returns, so only results that arrive during the subscribing call are counted.
    auto urls = [](std::string_view text, std::optional<Context> context) {
        std::vector<std::string> found;
        auto cancel = TolvoOneAppAuthModule::search(text, context).sink([&](const SearchResults& results) {
            for (const auto& result : results)
                found.push_back(result.url.absoluteString());
        });
        return found;
    };
    const std::vector<std::string> webLogin{"//authentication/trx-web-login"};
    const std::vector<std::string> both{"//authentication/trx-web-login", "//futurae-enroll-biometrics"};
    EXPECT_EQ(urls("", Context::shortcut()), webLogin);
    // The drill-down menu lists both entries, with the web login first; the comparison is
    // sensitive to that order.
    EXPECT_EQ(urls("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)), both);
    EXPECT_TRUE(urls("", Context::tab()).empty());
    EXPECT_TRUE(urls("", Context::todoItem()).empty());
    // Without a place the text alone decides. The same empty text did find entries above, because
    // there the place selected them.
    EXPECT_TRUE(urls("", std::nullopt).empty()) << "an empty text finds nothing";
    EXPECT_TRUE(urls("zzzz-no-such-word", std::nullopt).empty());
}

} // namespace
} // namespace hvk
