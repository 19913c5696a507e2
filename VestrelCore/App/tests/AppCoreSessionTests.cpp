/*
 * Drives the session state of an `AppCore` through login, logout and expiry, with a fake session
 * API and a scheduler whose work runs when a test advances it. The fixture puts a validation
 * manager over the fake into the core and records the clean-up in `steps`, so a test can tell
 * whether a logout cleaned up and what was already gone by then. A login has two stages: `logIn`
 * reaches `loggedIn{false}`, and `removeAuth` turns that into `loggedIn{true}`, the state in which
 * `isLoggedIn` answers yes. The last tests cover the client that wraps the core and the rule for
 * offline mode.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Session/tests/FakeSessionApi.h"
#include "defaults/UserDefaults.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace hvk {
namespace {

// Both texts stay unset unless asked for, so two errors can differ in their presence alone. The
// 403 rows of the expiry test depend on this.
APIError apiError(std::int64_t status, bool detail, bool errorSource) {
    APIError error;
    error.status = status;
    if (detail)
        error.detail = "detail";
    if (errorSource)
        error.errorSource = "source";
    return error;
}

// A failure that carries no HTTP status. Wrapped in an `Error`, it must not count as an expired
// session.
struct NotAnAPIError {
    std::string description() const { return "transport"; }
};

class AppCoreSessionTest : public ::testing::Test {
protected:
    // The manager has to be replaced before a test validates a session, because `logIn` answers
    // through `api` and only a manager built over that same object receives the answer.
    void SetUp() override {
        core->sessionValidationManager = std::make_shared<SessionValidationManager>(*core, api, scheduler);
        // The hook samples the core at the moment it is called. That is how the order of the
        // clean-up is checked: were the search results or the cookies cleared after this step, the
        // flags would stay false.
        core->clearRESTClientURLCache = [this] {
            steps.push_back("rest cache");
            searchResultsEmptyAtCacheStep = core->searchResults->empty();
            cookiesGoneAtCacheStep = CookieStore::allCookies().empty();
        };
    }
    // Leaves the core in `loggedIn{false}`, not yet fully logged in; a test that needs the full
    // state calls `removeAuth` next. The request goes out first, then come the empty answer and
    // its completion, and the scheduler has to run before the state is read.
    void logIn() {
        core->validateSession();
        api->authenticateAnswer.send(std::optional<SessionValidationResponse>{});
        api->authenticateAnswer.send(Completion<Error>::finished());
        scheduler->advance();
    }

    // Members are initialised in the order they are declared, so the scheduler must stay above the
    // core that is built with it.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<session_test::FakeSessionApi> api = std::make_shared<session_test::FakeSessionApi>();
    std::vector<std::string> steps;
    bool searchResultsEmptyAtCacheStep = false, cookiesGoneAtCacheStep = false;
};

// A new core already has a previous state, and it is not authenticated. Setting the same state
// again therefore ends no session, and the empty `steps` shows that the clean-up did not run.
TEST_F(AppCoreSessionTest, StartsLoggedOutWithoutCleanUp) {
    EXPECT_EQ(core->authenticationState.value(), AuthState(AuthState::notAuthenticated{}));
    EXPECT_EQ(core->logoutState.value(), LogoutState(LogoutState::none{}));
    EXPECT_FALSE(core->isLoggedIn());
    ASSERT_TRUE(core->previousState);
    EXPECT_TRUE(core->previousState->isNotAuthenticated());
    core->setNotAuthenticated(std::nullopt); // not logged in before: no clean-up
    EXPECT_TRUE(steps.empty());
}

// Calls `removeAuth` in each stage: logged out and logging out stay as they are, `loggedIn{false}`
// becomes `loggedIn{true}`, and a further call changes nothing.
TEST_F(AppCoreSessionTest, RemoveAuthOnlyCompletesAFreshLogin) {
    core->removeAuth();
    EXPECT_TRUE(core->authenticationState->isNotAuthenticated());
    core->beginLogout();
    core->removeAuth();
    EXPECT_TRUE(core->authenticationState->is<AuthState::loadingLogout>());

    // The core is still in `loadingLogout` here, so this also shows that a successful validation
    // replaces that state.
    logIn();
    EXPECT_EQ(core->authenticationState.value(), AuthState(AuthState::loggedIn{false}));
    EXPECT_FALSE(core->isLoggedIn());
    // Set beforehand so that the `none` expected below can only come from `removeAuth`.
    core->logoutState = LogoutState::forcedLogout{};
    core->removeAuth();
    EXPECT_TRUE(core->isLoggedIn());
    EXPECT_EQ(core->logoutState.value(), LogoutState(LogoutState::none{}));
    core->removeAuth();
    EXPECT_EQ(core->authenticationState.value(), AuthState(AuthState::loggedIn{true}));
}

// The calls before the login and during the logout send nothing. After `logIn` the state is only
// `loggedIn{false}`, yet one request goes out: the keep-alive does not wait for `removeAuth`,
// although `isLoggedIn` would still answer no.
TEST_F(AppCoreSessionTest, KeepAliveOnlyWhileLoggedIn) {
    core->keepSessionAlive();
    core->beginLogout();
    core->keepSessionAlive();
    EXPECT_EQ(api->keepAliveCalls, 0);
    logIn();
    core->keepSessionAlive();
    EXPECT_EQ(api->keepAliveCalls, 1);
}

TEST_F(AppCoreSessionTest, LogoutCleansUpInOrderAndClearsTheFlagAfterTheDismissal) {
    logIn();
    core->removeAuth();
    // The results and the cookie are put in place first, since finding them empty in the hook
    // would otherwise prove nothing.
    core->searchResults = {SearchModel::Result{.title = "hit", .url = *URL::parse("//accounts")}};
    HTTPCookie cookie;
    cookie.name = "SESSION";
    cookie.value = "abc";
    cookie.domain = "bank.example";
    CookieStore::setCookie(cookie);
    // Stops the test if the store did not take the cookie, because `cookiesGoneAtCacheStep` would
    // then be true without any clean-up.
    ASSERT_FALSE(CookieStore::allCookies().empty());

    core->csrfToken = "token-of-the-session";
    core->secret = "secret-of-the-session";

    core->beginLogout();
    EXPECT_TRUE(core->authenticationState->is<AuthState::loadingLogout>());
    EXPECT_TRUE(core->isLoggingOut.value());
    // The clean-up runs inside this call: the checks below pass before the scheduler has advanced.
    // Only the fall of `isLoggingOut` is left to scheduled work.
    core->setNotAuthenticated(std::nullopt);
    EXPECT_EQ(steps, std::vector<std::string>{"rest cache"});
    EXPECT_EQ(core->csrfToken, "") << "no request of a later session sends the old token";
    EXPECT_FALSE(core->secret);
    EXPECT_TRUE(searchResultsEmptyAtCacheStep);
    EXPECT_TRUE(cookiesGoneAtCacheStep);
    EXPECT_TRUE(core->isLoggingOut.value()); // until the dismissal has run
    scheduler->advance();
    EXPECT_FALSE(core->isLoggingOut.value());
    EXPECT_EQ(core->searchText.value(), ""); // not reset, and nothing set it
}

TEST_F(AppCoreSessionTest, SessionExpiryRule) {
    struct Case {
        std::optional<Error> error;
        bool expired;
    };
    // A 401 counts as expired whatever else it carries. A 403 counts unless it has both a detail
    // and an error source: with the detail alone it is expired, with both it is not. Other
    // statuses, other kinds of error and no error at all do not count.
    const Case cases[] = {
        {std::nullopt, false},
        {Error(NotAnAPIError{}), false},
        {Error(apiError(401, true, true)), true},
        {Error(apiError(401, false, false)), true},
        {Error(apiError(403, true, true)), false},
        {Error(apiError(403, true, false)), true},
        {Error(apiError(403, false, true)), true},
        {Error(apiError(500, false, false)), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppCore::isSessionExpiredError(c.error), c.expired)
            << (c.error ? c.error->description() : "none");
        // One core goes through all the rows, so the flag must also fall again: the 403 with both
        // texts follows two expired 401 rows and expects false.
        core->setNotAuthenticated(c.error);
        EXPECT_EQ(core->sessionValidationManager->isSessionExpired.value(), c.expired);
    }
}

TEST_F(AppCoreSessionTest, ResetGivesAFreshManager) {
    core->sessionValidationManager->isSessionExpired = true;
    // Holding the old manager keeps its address in use, so the new one cannot be created at the
    // same place and the comparison below is meaningful.
    auto old = core->sessionValidationManager;
    core->resetSessionValidationManager();
    EXPECT_NE(core->sessionValidationManager, old);
    EXPECT_FALSE(core->sessionValidationManager->isSessionExpired.value());
}

// The client passes on a logout and its error, but ignores a request to set `loggedIn`; that state
// is reached only through the validation and `removeAuth`.
TEST_F(AppCoreSessionTest, ClientMapsStatesOntoAppCore) {
    auto client = AppCoreClient::over([this]() -> AppCore& { return *core; });
    std::vector<bool> loggedIn;
    auto subscription = client.isLoggedInPublisher().sink([&](bool value) { loggedIn.push_back(value); });

    client.setAuthenticationState(AuthState::loggedIn{true});
    EXPECT_TRUE(core->authenticationState->isNotAuthenticated()); // loggedIn is left alone
    client.setAuthenticationState(AuthState::loadingLogout{});
    EXPECT_TRUE(core->isLoggingOut.value());
    client.setAuthenticationState(AuthState::notAuthenticated{Error(apiError(401, false, false))});
    EXPECT_TRUE(core->sessionValidationManager->isSessionExpired.value());
    EXPECT_EQ(steps.size(), 1u); // logging out -> not authenticated cleaned up

    logIn();
    client.removeAuth();
    EXPECT_EQ(loggedIn.back(), true);
    client.setNotAuthenticated();
    EXPECT_FALSE(core->sessionValidationManager->isSessionExpired.value());
    EXPECT_EQ(steps.size(), 2u);
    client.setForcedLogoutState();
    EXPECT_EQ(core->logoutState.value(), LogoutState(LogoutState::forcedLogout{}));
    // Repeated values are not dropped. The first false is the state at the time of subscribing;
    // then come the logout, the 401, `logIn`, `removeAuth` with the only true, and
    // `setNotAuthenticated`. The ignored `loggedIn` and the forced logout state add nothing.
    EXPECT_EQ(loggedIn, (std::vector<bool>{false, false, false, false, true, false}));
}

TEST(OfflineModeTest, EnvironmentFirstThenSettingsBundleThenDefaults) {
    ScopedTemporaryDirectory withSettings;
    // An empty folder of this name is enough, as the rule asks for its presence and not for its
    // content.
    std::filesystem::create_directories(withSettings.path() / "Settings.bundle");
    ScopedTemporaryDirectory withoutSettings;
    ScopedTemporaryDirectory dataFolder;
    auto bundleWith = Bundle::at(withSettings.path());
    auto bundleWithout = Bundle::at(withoutSettings.path());
    ASSERT_TRUE(bundleWith && bundleWithout);

    // Builds a lookup over a fixed map, so the variables of the process that runs the tests have
    // no influence.
    auto env = [](std::map<std::string, std::string> values) -> Environment {
        return [values](const std::string& name) -> std::optional<std::string> {
            auto found = values.find(name);
            return found == values.end() ? std::nullopt : std::optional(found->second);
        };
    };
    UserDefaults defaults(std::make_shared<DefaultsStore>(dataFolder.path()));
    struct Case {
        std::map<std::string, std::string> environment;
        bool settingsBundle;
        std::optional<bool> offlineDefault;
        bool offline;
    };
    // A variable decides by being present, even with empty text as in the first row. Without the
    // settings bundle a stored true is ignored, as in the third row. With the bundle the stored
    // value decides, and a missing one means online.
    const Case cases[] = {
        {{{"XCTestConfigurationFilePath", ""}}, false, false, true},
        {{{"XCODE_RUNNING_FOR_PREVIEWS", "1"}}, true, false, true},
        {{}, false, true, false},
        {{}, true, std::nullopt, false},
        {{}, true, true, true},
        {{}, true, false, false},
    };
    for (const auto& c : cases) {
        // The defaults are shared by the rows, so a row without a value must remove the key.
        // Otherwise the fourth row would still find the true stored by the third and come out
        // offline.
        if (c.offlineDefault)
            defaults.set(PropertyValue(*c.offlineDefault), "offline_mode");
        else
            defaults.removeObject("offline_mode");
        EXPECT_EQ(AppCore::isOfflineMode(env(c.environment), c.settingsBundle ? *bundleWith : *bundleWithout,
                                         defaults),
                  c.offline);
    }
}

} // namespace
} // namespace hvk
