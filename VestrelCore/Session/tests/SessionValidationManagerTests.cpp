/*
 * Drives the session manager through a fake API and a test scheduler and checks what ends up in
 * `AppCore`; further tests cover the answer check, state equality, the offline answers and the
 * login view. A manager test makes the call first, then sends the answer through the fake's
 * subject, then advances the scheduler. That order matters because each call replaces the subject,
 * so an answer sent earlier would reach nobody. The cookie store, the payments counter and the
 * container are shared by the whole process, so tests clear them, compare differences or register
 * only what is absent.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Session/AuthState.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/Session/SessionValidationManager.h"
#include "VestrelCore/Session/VeslApiSession.h"
#include "VestrelCore/Session/tests/FakeSessionApi.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "net/URLResponse.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using Answer = std::optional<SessionValidationResponse>;

// An error that is not an `APIError`. It defines no `operator==`, which matters for the equality
// rules tested in `AuthStateTest`.
struct TransportError {
    std::string description() const { return "offline"; }
};

// `detailAndSource` fills both texts or neither; the keep-alive cases use an error of each form.
APIError apiError(std::int64_t status, bool detailAndSource) {
    APIError error;
    error.status = status;
    if (detailAndSource) {
        error.detail = "d";
        error.errorSource = "s";
    }
    return error;
}

class SessionValidationManagerTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so `core` exists. Cookies left by an earlier test
    // would otherwise turn up as this test's CSRF token.
    void SetUp() override {
        CookieStore::deleteAllCookies();
        core->clearRESTClientURLCache = nullptr;
    }
    // Call it after `manager.authenticate()`, which puts a new subject into `api`. The value goes
    // before the completion, since a finished subject delivers nothing more, and `advance()` runs
    // the work queued on the scheduler.
    void answerAuthenticate(Answer answer) {
        api->authenticateAnswer.send(answer);
        api->authenticateAnswer.send(Completion<Error>::finished());
        scheduler->advance();
    }
    void setCookie(const std::string& name, const std::string& value) {
        HTTPCookie cookie;
        cookie.name = name;
        cookie.value = value;
        cookie.domain = "bank.example";
        CookieStore::setCookie(cookie);
    }

    // The order of declaration counts: the scheduler is needed by the core and the manager, and
    // the manager, which keeps a reference to the core, is destroyed before the fixture lets go of
    // it.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<session_test::FakeSessionApi> api = std::make_shared<session_test::FakeSessionApi>();
    SessionValidationManager manager{*core, api, scheduler};
};

// Three successful answers to one manager; each step starts from the values the step before it
// left.
TEST_F(SessionValidationManagerTest, SuccessRecordsSecretTokenAndCounterThenLogsIn) {
    core->secret = "old";
    // The cookie's value includes the quotation marks, while the expected token is the bare `tok`.
    setCookie("CSRF-TOKEN", "\"tok\"");
    // A static counter that other tests also raise, so only the difference from here is checked.
    const int before = VeslApi::searchPendingPaymentsCounter.load();

    manager.authenticate(false);
    answerAuthenticate(SessionValidationResponse{"new"});
    EXPECT_EQ(core->secret, "new");
    EXPECT_EQ(core->csrfToken, "tok");
    EXPECT_EQ(VeslApi::searchPendingPaymentsCounter.load(), before + 1);
    EXPECT_EQ(core->authenticationState.value(), AuthState(AuthState::loggedIn{false}));

    // An empty body keeps the secret; an answer without one clears it; no cookie, no token.
    CookieStore::deleteAllCookies();
    manager.authenticate(true);
    answerAuthenticate(std::nullopt);
    EXPECT_EQ(core->secret, "new");
    EXPECT_EQ(core->csrfToken, "");
    manager.authenticate(true);
    // A response that is present but has no secret, unlike the `std::nullopt` answer above: this
    // one clears the secret.
    answerAuthenticate(SessionValidationResponse{std::nullopt});
    EXPECT_EQ(core->secret, std::nullopt);
    // One step for each success, the silent ones and the empty body included: three answers,
    // `before + 3`.
    EXPECT_EQ(VeslApi::searchPendingPaymentsCounter.load(), before + 3);
}

// Both values are filled beforehand, so that a failure that cleared or overwrote them would show.
TEST_F(SessionValidationManagerTest, FailedAuthenticateLeavesTheSessionValuesAlone) {
    core->secret = "kept";
    core->csrfToken = "kept";
    manager.authenticate(false);
    api->authenticateAnswer.send(Completion<Error>::failure(Error(apiError(500, false))));
    scheduler->advance();
    EXPECT_EQ(core->secret, "kept");
    EXPECT_EQ(core->csrfToken, "kept");
    // The expected error is built anew and still matches, because API errors compare by content.
    EXPECT_EQ(core->authenticationState.value(),
              AuthState(AuthState::notAuthenticated{Error(apiError(500, false))}));
}

// Each failure forces the logout, whatever its error; just the expiry flag depends on the error.
TEST_F(SessionValidationManagerTest, FailedKeepAliveIsAForcedLogoutWithTheExpiryRule) {
    struct Case {
        Error error;
        bool expired;
    };
    // The expired case comes first on purpose of order: the manager is shared by the rounds, so
    // the `false` expected next also proves that a later failure resets a flag already set to
    // true.
    const Case cases[] = {
        {Error(apiError(401, false)), true},
        {Error(apiError(403, true)), false},
        {Error(TransportError{}), false},
    };
    for (const auto& c : cases) {
        // The round before ended in a forced logout, so both states are put back; otherwise the
        // checks below could pass on old values.
        core->authenticationState = AuthState::loggedIn{true};
        core->logoutState = LogoutState::none{};
        manager.keepAlive();
        api->keepAliveAnswer.send(Completion<Error>::failure(c.error));
        scheduler->advance();
        EXPECT_EQ(core->logoutState.value(), LogoutState(LogoutState::forcedLogout{}));
        EXPECT_TRUE(core->authenticationState->isNotAuthenticated());
        EXPECT_EQ(manager.isSessionExpired.value(), c.expired) << c.error.description();
    }
}

// Starts two calls, cancels them through `invalidate`, then lets their answers arrive late.
TEST_F(SessionValidationManagerTest, InvalidateCancelsRunningCallsAndReportsTheOutcome) {
    manager.authenticate(false);
    manager.keepAlive();
    std::vector<std::optional<Error>> outcomes;
    manager.invalidate([&](const std::optional<Error>& error) { outcomes.push_back(error); });
    // `invalidate` starts neither call again, so these are still the subjects the cancelled
    // subscriptions listened to. If they were let through, the secret would become "late" and the
    // 401 would force a logout.
    api->authenticateAnswer.send(SessionValidationResponse{"late"});
    api->authenticateAnswer.send(Completion<Error>::finished());
    api->keepAliveAnswer.send(Completion<Error>::failure(Error(apiError(401, false))));
    scheduler->advance();
    EXPECT_EQ(core->secret, std::nullopt);
    EXPECT_TRUE(core->authenticationState->isNotAuthenticated());
    EXPECT_FALSE(core->logoutState->is<LogoutState::forcedLogout>());

    // The value and the completion together must give one outcome, not two. It is checked without
    // another `advance()`, so it has to arrive during the send.
    api->logoutAnswer.send(Void{});
    api->logoutAnswer.send(Completion<Error>::finished());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0]);

    // This call gets its own logout subject, so the failure below reaches the second callback and
    // the first outcome stays as it was.
    manager.invalidate([&](const std::optional<Error>& error) { outcomes.push_back(error); });
    api->logoutAnswer.send(Completion<Error>::failure(Error(TransportError{})));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[1]);
}

TEST(AuthenticationResultTest, StatusAndBodyRules) {
    // Builds an answer without headers, so a 2xx here has no cookies to store.
    auto result = [](int status, std::string body) {
        auto response = std::make_shared<HTTPURLResponse>(
            *URL::parse("https://bank.example/api/authenticate"), status, HTTPHeaders{});
        return DataAndResponse{dataFromString(body), response};
    };
    // The three successful forms: no body gives no response, a null secret gives a response
    // without one, and a text is passed on.
    EXPECT_EQ(authenticationResult(result(200, "")), std::nullopt);
    auto withNull = authenticationResult(result(200, R"({"secret":null})"));
    ASSERT_TRUE(withNull);
    EXPECT_EQ(withNull->secret, std::nullopt);
    EXPECT_EQ(authenticationResult(result(200, R"({"secret":"s"})"))->secret, "s");

    try {
        authenticationResult(result(401, R"({"status":401,"title":"expired"})"));
        // `FAIL()` records the failure and returns from the test; it does not throw into the
        // handler below.
        FAIL() << "a 401 must fail";
    } catch (const Error& error) {
        ASSERT_TRUE(error.as<APIError>());
        EXPECT_EQ(error.as<APIError>()->status, 401);
    }
    // Neither body fits its type: the first is not JSON where an `APIError` is expected, the
    // second is an array where an object is.
    EXPECT_ANY_THROW(authenticationResult(result(500, "not json")));
    EXPECT_ANY_THROW(authenticationResult(result(200, "[1]")));
}

TEST(AuthStateTest, EqualityRules) {
    const Error transport{TransportError{}};
    EXPECT_EQ(AuthState(AuthState::notAuthenticated{}), AuthState(AuthState::notAuthenticated{}));
    // Even the same transport error on both sides makes the states unequal, whereas two API errors
    // with equal content, built separately, match.
    EXPECT_NE(AuthState(AuthState::notAuthenticated{transport}),
              AuthState(AuthState::notAuthenticated{transport}));
    EXPECT_EQ(AuthState(AuthState::notAuthenticated{Error(apiError(401, false))}),
              AuthState(AuthState::notAuthenticated{Error(apiError(401, false))}));
    EXPECT_NE(AuthState(AuthState::loggedIn{false}), AuthState(AuthState::loggedIn{true}));
    EXPECT_EQ(AuthState(AuthState::loadingLogout{}), AuthState(AuthState::loadingLogout{}));
    EXPECT_NE(AuthState(AuthState::loadingLogout{}), AuthState(AuthState::notAuthenticated{}));
    // `loggedOut` ignores its error in comparisons: with and without one are equal.
    EXPECT_EQ(LogoutState(LogoutState::loggedOut{transport}), LogoutState(LogoutState::loggedOut{}));
    EXPECT_NE(LogoutState(LogoutState::loading{}), LogoutState(LogoutState::none{}));
    EXPECT_TRUE(AuthState(AuthState::notAuthenticated{transport}).error().has_value());
    EXPECT_FALSE(AuthState(AuthState::loggedIn{true}).error().has_value());
}

TEST(OfflineSessionTest, AnswersFromTheShippedFile) {
    VeslOfflineMocksSession offline(nullptr);
    // Two levels of optional: the outer tells whether a value arrived, the inner whether the
    // answer had a response. The check below needs both.
    std::optional<Answer> received;
    std::optional<Error> failure;
    auto subscription = offline.authenticate().sink(
        [&](const Completion<Error>& c) {
            if (c.isFailure())
                failure = c.error();
        },
        [&](const Answer& answer) { received = answer; });
    // The answer comes by way of the main queue, so the queue is run in slices of 10 ms, at most
    // 200 of them or about two seconds, stopping at the first value or failure.
    for (int i = 0; i < 200 && !received && !failure; ++i)
        MainQueue::shared().runFor(std::chrono::milliseconds(10));
    ASSERT_FALSE(failure) << failure->description();
    ASSERT_TRUE(received && *received);
    EXPECT_TRUE((*received)->secret.has_value());

    bool keptAlive = false;
    // No queue is run here: the value must arrive while `sink` is subscribing.
    auto keep =
        offline.keepAlive().sink([](const Completion<Error>&) {}, [&](const Void&) { keptAlive = true; });
    EXPECT_TRUE(keptAlive);
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

TEST(LoginViewModifierTest, ShowsContentOnlyWhenLoggedInOrLoggingOut) {
    // The container outlives the test, so the provider is registered only when no other test has
    // done so.
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
    auto scheduler = std::make_shared<TestScheduler>();
    auto core = std::make_shared<AppCore>(scheduler);
    core->clearRESTClientURLCache = nullptr;
    auto level = std::make_shared<NavigationModel>(scheduler);
    TestHost host(loginRequired(Text("content")).environmentObject(core).environmentObject(level));
    struct Case {
        AuthState state;
        bool loggingOut;
        bool content;
        bool login; // the login route's view (no module here: the general error page)
    };
    // `loggedIn{false}` still shows the login view; the content needs `loggedIn{true}` or a logout
    // in progress. The two `notAuthenticated` rows differ only in `isLoggingOut`, which holds back
    // the login view, so neither text is shown.
    const Case cases[] = {
        {AuthState::loggedIn{false}, false, false, true},
        {AuthState::loggedIn{true}, false, true, false},
        {AuthState::loadingLogout{}, true, true, false},
        {AuthState::notAuthenticated{}, true, false, false},
        {AuthState::notAuthenticated{}, false, false, true},
    };
    // One host goes through all the rows, so each also checks that a mounted view follows a change
    // of state.
    for (const auto& c : cases) {
        core->authenticationState = c.state;
        core->isLoggingOut = c.loggingOut;
        // Lets the view take up both changes before it is searched.
        host.runUntilIdle();
        EXPECT_EQ(host.exists(byText("content")), c.content);
        EXPECT_EQ(host.exists(byText(L10n::general_error_title())), c.login);
    }
}

} // namespace
} // namespace hvk
