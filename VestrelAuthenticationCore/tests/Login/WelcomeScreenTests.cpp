/*
 * Checks which screen the welcome view settles on (the welcome-back view, the contract switcher or
 * the activation) and which client calls its view model makes on the way. The fake client records
 * its operations by name and answers from fields that a test sets before it makes a model or a
 * view. The answers arrive through the app's scheduler, so a test sees the state before and after
 * them by choosing when to advance it.
 */
#include "Interfaces/AuthenticationFakes.h"
#include "LoginTestSupport.h"
#include "VestrelAuthenticationCore/Login/WelcomeView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk {
namespace {

class WelcomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override { app_test::ensureFontProvider(); }

    std::unique_ptr<TestHost> show() {
        auto host = std::make_unique<TestHost>(AnyView(WelcomeView(Text("activation screen").accessibilityIdentifier("activation_screen"))));
        settle(*host);
        return host;
    }
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            app.scheduler->advance();
            host.runUntilIdle();
        }
    }
    // Gives the index of the first such operation, or the length of the list when it was not
    // recorded. A missing operation therefore sorts behind all recorded ones, and an order check
    // needs a count beside it to prove that both calls happened.
    std::size_t position(const std::string& operation) const {
        const auto& ops = fakes.client->operations;
        return static_cast<std::size_t>(std::find(ops.begin(), ops.end(), operation) - ops.begin());
    }

    fixtures::AuthenticationFakes fakes;
    fixtures::LoginAppCore app;
    fixtures::LoginDefaults defaults;
    fixtures::LoginRootScreenServices screens;
};

TEST_F(WelcomeScreenTest, TheFirstStartOfAnInstallationClearsOldActivationsBeforeTheSync) {
    auto first = WelcomeViewModel::make();
    ASSERT_EQ(fakes.client->count("clearAllUserActivations"), 1u);
    // The order matters because the sync reports on activations: leftovers of an earlier
    // installation have to be gone before it runs.
    EXPECT_LT(position("clearAllUserActivations"), position("syncContracts"));
    // A second model stands for a later start. It syncs again but must not clear, so the first
    // start has to leave a mark that outlives its model.
    auto second = WelcomeViewModel::make();
    EXPECT_EQ(fakes.client->count("clearAllUserActivations"), 1u);
    EXPECT_EQ(fakes.client->count("syncContracts"), 2u);
}

TEST_F(WelcomeScreenTest, AnUpdatedInstallationKeepsItsActivations) {
    // Zero is enough here: the presence of a stored value decides, not its size.
    defaults.client.appPinTryCountSet(0); // a count was stored: someone logged in before
    auto model = WelcomeViewModel::make();
    EXPECT_EQ(fakes.client->count("clearAllUserActivations"), 0u);
}

TEST_F(WelcomeScreenTest, OnlyTheLoadingViewShowsUntilTheSyncEnds) {
    // Built without show(), which would settle the host and so skip the loading phase checked
    // here.
    auto host = std::make_unique<TestHost>(AnyView(WelcomeView(Text("activation screen").accessibilityIdentifier("activation_screen"))));
    EXPECT_TRUE(host->exists(byIdentifier("loading_view_solid")));
    EXPECT_FALSE(host->exists(byIdentifier("welcome_back_view")));
    EXPECT_FALSE(host->exists(byText("activation screen")));
    settle(*host);
    EXPECT_TRUE(host->exists(byIdentifier("welcome_back_view")));
}

TEST_F(WelcomeScreenTest, TheDecisionFollowsActivationAndKnownContracts) {
    struct Case {
        const char* name;
        // An activated client outranks the other two: it leads to the welcome-back view even when
        // the sync failed or a switcher could be shown. Without an activation the switcher comes
        // next, and the activation screen is what remains.
        bool activated, switcher, syncFails;
        std::string shown; // an identifier
        bool searchesCleared;
    };
    const Case cases[] = {
        {"activated, sync failed", true, false, true, "welcome_back_view", false},
        {"activated", true, true, false, "welcome_back_view", false},
        {"other contracts known", false, true, false, "contract_switcher_contract_c-2", true},
        {"nothing known", false, false, true, "activation_screen", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.client->activated = c.activated;
        fakes.client->showContractSwitcher = c.switcher;
        if (c.syncFails)
            fakes.client->failure = Error(AuthenticationError(AuthenticationError::technical{}));
        else
            fakes.client->failure.reset();
        // Filled with one entry for each row, so that both outcomes can be told apart: still there
        // for an activated user, gone for the others.
        AppCore::shared().recentSearches = {"iban"};
        auto host = show();
        EXPECT_TRUE(host->exists(byIdentifier(c.shown)));
        EXPECT_EQ(AppCore::shared().recentSearches.value().empty(), c.searchesCleared);
    }
    // The list belongs to the shared core, so it is emptied here even if the last row did not
    // clear it.
    AppCore::shared().recentSearches = {};
}

TEST_F(WelcomeScreenTest, AResetFromTheLoginShowsTheActivationWithoutANewSync) {
    auto host = show();
    ASSERT_TRUE(host->exists(byIdentifier("welcome_back_view")));
    // The first start has its own clearing, so the check below looks at the increase and not at a
    // total.
    auto clears = fakes.client->count("clearAllUserActivations");
    // Runs the reset callback straight from the container instead of tapping through the login.
    Container::shared().resolve<NavigationHelper>()->onReonboarding();
    settle(*host);
    EXPECT_TRUE(host->exists(byText("activation screen")));
    EXPECT_EQ(fakes.client->count("clearAllUserActivations"), clears + 1);
    EXPECT_EQ(fakes.client->count("syncContracts"), 1u);
}

TEST_F(WelcomeScreenTest, TheReactivationAnswersThroughTheCompletionOnTheMainQueue) {
    struct Case {
        const char* name;
        bool reactivated;
        bool fails;
    };
    for (const Case& c : {Case{"reactivated", true, false}, Case{"refused", false, false}, Case{"failed", true, true}}) {
        SCOPED_TRACE(c.name);
        fakes.client->reactivated = c.reactivated;
        if (c.fails)
            fakes.client->failure = Error(AuthenticationError(AuthenticationError::wrongPin{}));
        else
            fakes.client->failure.reset();
        auto model = WelcomeViewModel::make();
        app.scheduler->advance();
        // Empty means "not answered yet", which must differ from {false, false}, the answer to a
        // refused reactivation. A failure gives {false, true}, even in the row where the client
        // would have reactivated.
        std::optional<std::pair<bool, bool>> answer; // success, has error
        model->reactivate("135790", [&](bool success, const std::optional<Error>& error) {
            answer = {success, error.has_value()};
        });
        // The completion must not run inside reactivate() itself; it is due once the scheduler
        // advances.
        EXPECT_FALSE(answer.has_value());
        app.scheduler->advance();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->first, c.reactivated && !c.fails);
        EXPECT_EQ(answer->second, c.fails);
        EXPECT_EQ(fakes.client->appPins.back(), "135790");
    }
}

} // namespace
} // namespace hvk
