// The test login's state machine over a stand-in of AppCore's session: the server and the ticket
// path, the states that end a login or a logout (each lowers the loading state), a second login
// while one runs, and the session's duration in virtual time.
#include "TestLoginSupport.h"
#include "VestrelCore/Networking/APIError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace hvk::testlogin {
namespace {

using test::LoginFixture;

Error loginTestApiError(std::int64_t status) {
    APIError error;
    error.status = status;
    error.title = "refused";
    return Error(error);
}

TEST(TestLoginViewModel, TheServerPathLogsInWithTheChosenOptionsAndStampsTheSession) {
    LoginFixture f;
    auto model = f.makeViewModel();
    model->tenant = "";
    model->selectedTokenType = TokenType::pushWithOpticalChallenge;
    f.scheduler->advance(std::chrono::seconds(30));

    model->login();
    EXPECT_TRUE(model->isLoading.peek());
    ASSERT_EQ(f.api->calls.size(), 1u);
    EXPECT_EQ(f.api->calls[0].username, "UJC459");
    EXPECT_EQ(f.api->calls[0].tenant, std::nullopt) << "an empty tenant is sent as none";
    EXPECT_EQ(f.api->calls[0].signAction, SignAction::accept) << "the test server's default is accepting";
    EXPECT_EQ(f.api->calls[0].verificationType, TransactionVerificationType::default_);
    EXPECT_EQ(f.api->calls[0].tokenType, TokenType::pushWithOpticalChallenge);
    f.scheduler->advance();
    EXPECT_EQ(f.session->validations, 0) << "nothing before the back-end's answer";

    f.api->succeed(0);
    f.scheduler->advance();
    EXPECT_EQ(f.ticket.cookies, std::vector<std::string>{"UJC459"});
    EXPECT_EQ(f.session->validations, 1);
    EXPECT_TRUE(f.session->state.peek().isFullyLoggedIn()) << "the login is completed by removeAuth";
    EXPECT_TRUE(model->isLoggedIn());
    EXPECT_FALSE(model->isLoading.peek());
    EXPECT_EQ(model->lastActiveSession.peek(), f.now());
    EXPECT_EQ(model->lastError.peek(), std::nullopt);
}

TEST(TestLoginViewModel, TheTicketPathNeedsNoLoginCall) {
    LoginFixture f;
    f.ticket.keyAvailable = true;
    auto model = f.makeViewModel();
    model->tenant = "12";
    model->login();
    f.scheduler->advance();
    EXPECT_TRUE(f.api->calls.empty());
    EXPECT_EQ(f.ticket.tickets, std::vector<std::string>{"UJC459"});
    EXPECT_EQ(f.ticket.cookies, std::vector<std::string>{"UJC459"});
    EXPECT_TRUE(model->isLoggedIn());
    EXPECT_FALSE(model->isLoading.peek());
}

/// Every way a login or logout can end leaves the screen without its loading overlay.
TEST(TestLoginViewModel, EveryEndOfALoginOrLogoutLowersTheLoadingState) {
    struct Case {
        const char* what;
        std::function<void(LoginFixture&)> prepare;
        std::function<void(LoginFixture&, LoginViewModel&)> act;
        bool loggedIn;
        std::optional<std::int64_t> shownStatus;
    };
    const auto loggedIn = [](LoginFixture& f) { f.session->state = AuthState::loggedIn{true}; };
    const std::vector<Case> cases{
        {"the back-end refuses the login", nullptr,
         [](LoginFixture& f, LoginViewModel& m) {
             m.login();
             f.api->fail(0, loginTestApiError(401));
         },
         false, 401},
        {"authenticate fails",
         [](LoginFixture& f) { f.session->authenticateFailure = loginTestApiError(500); },
         [](LoginFixture& f, LoginViewModel& m) {
             m.login();
             f.api->succeed(0);
         },
         false, 500},
        {"no ticket can be made while the session was logged out without error",
         [](LoginFixture& f) {
             f.ticket.keyAvailable = true;
             f.ticket.makes = false;
         },
         [](LoginFixture&, LoginViewModel& m) { m.login(); }, false, std::nullopt},
        {"a screen made to act at once logs out a running session", loggedIn,
         [](LoginFixture&, LoginViewModel& m) { m.startAction(); }, false, std::nullopt},
        {"a failed logout shows its error",
         [](LoginFixture& f) {
             f.session->state = AuthState::loggedIn{true};
             f.session->logoutFailure = loginTestApiError(503);
         },
         [](LoginFixture&, LoginViewModel& m) { m.startAction(); }, false, 503},
        {"the logout button after a login", nullptr,
         [](LoginFixture& f, LoginViewModel& m) {
             m.login();
             f.api->succeed(0);
             f.scheduler->advance();
             m.logout();
         },
         false, std::nullopt},
        {"a new login while a session runs", loggedIn,
         [](LoginFixture& f, LoginViewModel& m) {
             m.login();
             f.api->succeed(0);
         },
         true, std::nullopt},
        {"a screen made to act at once logs in without a session", nullptr,
         [](LoginFixture& f, LoginViewModel& m) {
             m.startAction();
             f.api->succeed(0);
         },
         true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoginFixture f;
        if (c.prepare)
            c.prepare(f);
        auto model = f.makeViewModel();
        c.act(f, *model);
        f.scheduler->advance();
        EXPECT_FALSE(model->isLoading.peek());
        EXPECT_EQ(model->isLoggedIn(), c.loggedIn);
        const auto& error = model->lastError.peek();
        const auto* apiError = error ? error->as<APIError>() : nullptr;
        EXPECT_EQ(apiError ? std::optional(apiError->status) : std::nullopt, c.shownStatus);
        if (c.loggedIn)
            EXPECT_TRUE(model->lastActiveSession.peek().has_value());
    }
}

TEST(TestLoginViewModel, ASecondLoginDropsTheFirstCallsOutcome) {
    LoginFixture f;
    auto model = f.makeViewModel();
    model->login();
    model->username = "other";
    model->login();
    ASSERT_EQ(f.api->calls.size(), 2u);
    f.api->fail(0, loginTestApiError(401));
    f.scheduler->advance();
    EXPECT_EQ(model->lastError.peek(), std::nullopt) << "the first call no longer counts";
    EXPECT_TRUE(model->isLoading.peek());
    f.api->succeed(1);
    f.scheduler->advance();
    EXPECT_EQ(f.ticket.cookies, std::vector<std::string>{"other"});
    EXPECT_TRUE(model->isLoggedIn());
    EXPECT_FALSE(model->isLoading.peek());
}

TEST(TestLoginViewModel, AfterALogoutTheLastLoginStaysAndNoDurationIsTold) {
    LoginFixture f;
    auto model = f.makeViewModel();
    EXPECT_EQ(model->elapsedTimeText(f.now()), std::nullopt) << "no session yet";
    f.scheduler->advance(std::chrono::seconds(10));
    model->login();
    f.api->succeed(0);
    f.scheduler->advance();
    const auto since = model->lastActiveSession.peek();
    ASSERT_TRUE(since);
    f.scheduler->advance(std::chrono::seconds(65));
    EXPECT_EQ(model->elapsedTimeText(f.now()), "1 min, 5 sec");
    model->logout();
    f.scheduler->advance();
    EXPECT_FALSE(model->isLoggedIn());
    EXPECT_EQ(model->lastActiveSession.peek(), since);
    EXPECT_EQ(model->elapsedTimeText(f.now()), std::nullopt);
}

TEST(TestLoginViewModel, AScreenOpenedWhileASessionRunsTellsSinceWhen) {
    LoginFixture f;
    auto first = f.makeViewModel();
    first->login();
    f.api->succeed(0);
    f.scheduler->advance();
    const auto since = first->lastActiveSession.peek();
    ASSERT_TRUE(since);
    first.reset();
    f.scheduler->advance(std::chrono::seconds(3));
    auto second = f.makeViewModel();
    EXPECT_EQ(second->lastActiveSession.peek(), since);
    EXPECT_EQ(second->elapsedTimeText(f.now()), "3 sec");
}

TEST(TestLoginViewModel, TheSessionsStartOutlivesAScreenDismissedAsTheLoginCompletes) {
    LoginFixture f;
    auto model = f.makeViewModel();
    model->login();
    f.api->succeed(0);
    // As the app's login does: the screen goes the moment the session is complete.
    auto dismiss = f.session->state.publisher().sink([&model](const AuthState& state) {
        if (state.isFullyLoggedIn())
            model.reset();
    });
    f.scheduler->advance(std::chrono::seconds(2));
    EXPECT_FALSE(model);
    ASSERT_TRUE(f.history->lastActiveSession);
    EXPECT_EQ(f.history->lastActiveSession, LoginFixture{}.now()) << "stamped when the login completed";
    auto next = f.makeViewModel();
    EXPECT_EQ(next->lastActiveSession.peek(), f.history->lastActiveSession);
}

TEST(TestLoginViewModel, AnOutcomeAfterTheScreenIsGoneChangesNothing) {
    LoginFixture f;
    auto model = f.makeViewModel();
    model->login();
    model.reset();
    f.api->succeed(0);
    f.scheduler->advance();
    EXPECT_EQ(f.session->validations, 0);
}

} // namespace
} // namespace hvk::testlogin
