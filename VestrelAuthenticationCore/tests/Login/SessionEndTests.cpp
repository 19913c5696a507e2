/*
 * Drives the logged-out modifier and its view model through the ways a session can end. A test
 * writes the core's authentication state, directly or through the client, then reads back the
 * logout state and the elements on screen. Time moves by hand through the app's scheduler, so a
 * delayed step runs when a test advances it. The rendering tests share one view model between
 * fixture and view, and they settle the host after a change before looking at the screen.
 */
#include "Interfaces/AuthenticationFakes.h"
#include "LoginTestSupport.h"
#include "VestrelAuthenticationCore/Interfaces/MaintenanceCheckManager.h"
#include "VestrelAuthenticationCore/Login/LoggedOutView.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace std::chrono_literals;

class SessionEndTest : public ::testing::Test {
protected:
    void SetUp() override { app_test::ensureFontProvider(); }
    // The manager is shared by the whole process and the button test switches this flag on, so it
    // is switched off again before another test can see it.
    void TearDown() override { MaintenanceCheckManager::shared().shouldFetchMaintenanceMessages = false; }

    std::unique_ptr<TestHost> show() {
        auto host = std::make_unique<TestHost>(Text("login screen").modifier(LoggedOutViewModifier{model}));
        settle(*host);
        return host;
    }
    // The scheduler and the host take turns, because a scheduled step can change state that the
    // host must then draw. Three rounds let such a chain play out before a test looks at the
    // screen.
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            app.scheduler->advance();
            host.runUntilIdle();
        }
    }
    void move(const AuthState& next) { app.core->authenticationState = next; }
    AuthState state() const { return app.core->authenticationState.value(); }
    const LogoutState& logout() const { return app.core->logoutState.value(); }

    fixtures::AuthenticationFakes fakes;
    fixtures::LoginAppCore app;
    // Built from app.core in its initialiser, so it has to stay declared after app: members are
    // initialised in the order of their declaration.
    std::shared_ptr<LoggedOutViewModel> model = std::make_shared<LoggedOutViewModel>(app.core);
};

TEST_F(SessionEndTest, AUserLogoutEndsOneSecondLaterAndShowsTheLoggedOutScreen) {
    move(AuthState::loggedIn{true});
    auto host = show();
    move(AuthState::loadingLogout{});
    // Both sides of the one-second delay are checked: at 999 ms the logout is still loading and
    // nothing has been invalidated, and one more millisecond ends it.
    app.scheduler->advance(999ms);
    EXPECT_TRUE(state().is<AuthState::loadingLogout>());
    EXPECT_EQ(app.invalidations, 0);
    app.scheduler->advance(1ms);
    settle(*host);
    EXPECT_TRUE(state().isNotAuthenticated());
    EXPECT_FALSE(state().error().has_value());
    // The server's session and the variant's end with the local one.
    EXPECT_EQ(app.invalidations, 1);
    EXPECT_EQ(fakes.api->operations(), std::vector<std::string>{"logout"});
    EXPECT_TRUE(logout().is<LogoutState::loggedOut>());
    EXPECT_FALSE(host->exists(byText("login screen")));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_logout_title())));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_logout_body())));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_logout_button_text())));
    EXPECT_EQ(host->findAll(byKind(ElementKind::image)).front().element().image->name,
              "Illustrations/Auth/Logout/120x120");
}

TEST_F(SessionEndTest, OnlyTheFirstLogoutOfAnObserverIsFinished) {
    auto host = show();
    move(AuthState::loadingLogout{});
    app.scheduler->advance(1s);
    ASSERT_TRUE(state().isNotAuthenticated());
    move(AuthState::loggedIn{true});
    move(AuthState::loadingLogout{});
    // The first logout was over after 1 s, yet the second is still loading after 5 s with the same
    // view model. One model finishes one logout, and a later session needs a new one.
    app.scheduler->advance(5s);
    EXPECT_TRUE(state().is<AuthState::loadingLogout>());
}

TEST_F(SessionEndTest, OnlyTheEndOfAnEstablishedSessionLeadsToTheLoggedOutState) {
    struct Case {
        const char* name;
        // The state just before notAuthenticated decides the outcome: the same final move gives
        // loggedOut after loggedIn{true} or loadingLogout, and leaves the logout state alone after
        // the other two.
        AuthState before;
        bool loggedOut;
    };
    const Case cases[] = {
        {"failed login", AuthState::loggedIn{false}, false},
        {"established session", AuthState::loggedIn{true}, true},
        {"logout", AuthState::loadingLogout{}, true},
        {"never logged in", AuthState::notAuthenticated{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the loggedOut left by the "logout" row would still stand in the
        // "never logged in" row, which expects none.
        app.core->logoutState = LogoutState::none{};
        // A new model for each row, since one that has already seen a session end would carry that
        // past into the next row.
        auto observed = std::make_shared<LoggedOutViewModel>(app.core);
        move(c.before);
        move(AuthState::notAuthenticated{});
        app.scheduler->advance();
        EXPECT_EQ(logout().is<LogoutState::loggedOut>(), c.loggedOut);
    }
}

TEST_F(SessionEndTest, AForcedLogoutKeepsTheWrappedView) {
    auto host = show();
    move(AuthState::loggedIn{true});
    // Set before the session ends. Going from loggedIn{true} to notAuthenticated would otherwise
    // lead to loggedOut, as the table above shows; a forced logout already in place must not be
    // overwritten.
    app.core->logoutState = LogoutState::forcedLogout{};
    move(AuthState::notAuthenticated{});
    settle(*host);
    EXPECT_TRUE(logout().is<LogoutState::forcedLogout>());
    EXPECT_TRUE(host->exists(byText("login screen")));
}

TEST_F(SessionEndTest, ASessionTimeOutShowsItsOwnTexts) {
    auto host = show();
    move(AuthState::loggedIn{true});
    // Goes in through the client with a 401, where move() would write the core directly. The error
    // travels on into loggedOut, and its presence selects the inactive image and the time-out
    // texts instead of those of a plain logout.
    app.client.setAuthenticationState(AuthState::notAuthenticated{Error(APIError{.status = 401})});
    settle(*host);
    ASSERT_TRUE(logout().is<LogoutState::loggedOut>());
    EXPECT_TRUE(logout().as<LogoutState::loggedOut>()->error.has_value());
    EXPECT_EQ(host->findAll(byKind(ElementKind::image)).front().element().image->name,
              "Illustrations/Auth/Inactive/120x120");
    EXPECT_TRUE(host->exists(byText(L10n::authentication_logout_session_time_out_title())));
    EXPECT_TRUE(host->exists(byText(L10n::generic_http_unauthorized_message())));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_login_label())));
}

TEST_F(SessionEndTest, TheButtonBringsTheLoginBackWithAFreshSessionAndAMaintenanceCheck) {
    auto host = show();
    // Given a value beforehand so that the check for nullopt at the end proves the button cleared
    // it.
    fakes.client->setMultiContractState(MultiContractState::switchContract);
    move(AuthState::loggedIn{true});
    app.client.setAuthenticationState(AuthState::notAuthenticated{Error(APIError{.status = 401})});
    settle(*host);
    // Kept from before the tap: the button must put a different manager in its place, one that has
    // not expired, and not merely reset this one.
    auto expiredManager = app.core->sessionValidationManager;
    ASSERT_TRUE(expiredManager->isSessionExpired.value());
    // The text is just the label, so the tap goes to the interactive element around it.
    host->find(byText(L10n::authentication_login_label())).interactiveAncestor().tap();
    settle(*host);
    EXPECT_TRUE(logout().is<LogoutState::none>());
    EXPECT_TRUE(host->exists(byText("login screen")));
    EXPECT_NE(app.core->sessionValidationManager, expiredManager);
    EXPECT_FALSE(app.core->sessionValidationManager->isSessionExpired.value());
    EXPECT_EQ(fakes.client->multiContractState(), std::nullopt);
    EXPECT_TRUE(MaintenanceCheckManager::shared().shouldFetchMaintenanceMessages);
}

TEST_F(SessionEndTest, TheModifierFollowsTheLogoutStateAndModalPresentations) {
    struct Case {
        LogoutState logout;
        bool presenting;
        // Either a text or an accessibility identifier. The wrapped view is found by its text, the
        // loading and logged-out views by identifier, and the check in the loop accepts both.
        const char* shown;
    };
    const Case cases[] = {
        {LogoutState::none{}, false, "login screen"},
        {LogoutState::forcedLogout{}, false, "login screen"},
        {LogoutState::loading{}, false, "loading_view_solid"},
        {LogoutState::loggedOut{}, false, "logged_out_view"},
        {LogoutState::loggedOut{}, true, "login screen"},
    };
    // One host serves all rows, so the modifier must also switch back: the last row returns from
    // the logged-out view to the wrapped one just because something is presented modally.
    auto host = show();
    for (const auto& c : cases) {
        app.core->logoutState = c.logout;
        app.core->navigationModel->isPresenting = c.presenting;
        settle(*host);
        SCOPED_TRACE(c.shown);
        EXPECT_TRUE(host->exists(byText(c.shown)) || host->exists(byIdentifier(c.shown)));
    }
    app.core->navigationModel->isPresenting = false;
}

} // namespace
} // namespace hvk
