// The module's routes and the pending request: an invalid request gets the error screen and its
// answer when left, a valid one the loading screen and, after a fresh login, the consent screen; a
// running session ends first.
#include "TwintFakes.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelTwint/TwintModule.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

/// An app core that records what the observer asks of it.
struct FakeAppCore {
    // Holds the current state as well as announcing changes, so _isLoggedIn and the publisher
    // cannot disagree.
    CurrentValueSubject<AuthState, Never> state{AuthState(AuthState::notAuthenticated{})};
    std::vector<std::string> calls;
    std::vector<OAuthParameters> presented;

    // The closures capture this object by address, so it must outlive every client made from it.
    AppCoreClient client() {
        AppCoreClient c;
        c._authStatePublisher = [this] { return AnyPublisher<AuthState, Never>(state); };
        c._isLoggedIn = [this] { return state.value().isFullyLoggedIn(); };
        c._presentView = [this](const URL& url, const std::any& data) {
            calls.push_back("present " + url.absoluteString());
            // The pointer form of any_cast gives null for another type. Such a call is still
            // listed in calls, but adds nothing to presented.
            if (const auto* p = std::any_cast<OAuthParameters>(&data))
                presented.push_back(*p);
        };
        // Changes the state as well as recording the call, so an observer sees the session end as
        // it would in the app.
        c._setNotAuthenticated = [this] {
            calls.push_back("notAuthenticated");
            state.send(AuthState(AuthState::notAuthenticated{}));
        };
        // Only recorded; the state was already changed by _setNotAuthenticated.
        c._setForcedLogoutState = [this] { calls.push_back("forcedLogout"); };
        return c;
    }
};

// Puts the module on a fake app core, a recording app opener and a queue run by hand, so each test
// decides when scheduled work happens.
class TwintModuleRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        twint_test::registerConfig();
        // Registered anew for each test, because the closure refers to this fixture's opener.
        Container::shared().register_<OpenTwintAppClient>(
            [this] { return std::make_shared<OpenTwintAppClient>(opener.client()); });
        // The observer is static and outlives a test, so it is replaced here. The queue is then
        // run once, so that work scheduled during its creation is done before the test starts.
        TwintModule::stateObserver() = TwintStateObserver::make(queue, app.client());
        queue->run();
    }
    // The observer's client points into the fixture's app, so it has to go before the fixture
    // does.
    void TearDown() override { TwintModule::stateObserver() = nullptr; }

    // Asks the module for its answer to an address and runs the queue, so that effects the request
    // has scheduled are visible to the caller.
    std::optional<ModularResponse> open(const std::string& text, std::any data = {}) {
        auto response = TwintModule::response(*URL::parse(text), data);
        queue->run();
        return response;
    }
    /// Shows an answered screen in a presentation of its own and taps its button.
    void leave(const ModularResponse& response) {
        auto root = std::make_shared<NavigationModel>(queue);
        root->present(*URL::parse("//twint"), {}, NavigationModel::NavigationType::fullScreen);
        queue->run();
        // The screen gets the presented child as its navigation level, not the root; dismissing
        // that child is what empties the root's state below.
        TestHost host(response.as<ModularResponse::view>()->content.environmentObject(root->child()));
        host.find(byText(L10n::generic_back())).tap();
        queue->run();
        EXPECT_FALSE(root->state.value().has_value()) << "the error screen closes";
    }
    // Goes through both steps of a login: loggedIn{false} is not yet complete, loggedIn{true} is.
    // The queue runs only after both.
    void logIn() {
        app.state.send(AuthState(AuthState::loggedIn{false}));
        app.state.send(AuthState(AuthState::loggedIn{true}));
        queue->run();
    }

    std::shared_ptr<TestScheduler> queue = std::make_shared<TestScheduler>();
    FakeAppCore app;
    twint_test::Opener opener;
};

// Host matching is case-sensitive, and the consent route answers only when the data really holds
// OAuthParameters: no data and a string are both refused. A query on the route does not matter.
TEST_F(TwintModuleRoutes, OnlyTheExactHostIsServedAndTheConsentRouteNeedsItsParameters) {
    EXPECT_TRUE(TwintModule::canHandle(*URL::parse("hvkdemo://twint?x=1"), {}));
    EXPECT_FALSE(TwintModule::canHandle(*URL::parse("hvkdemo://TWINT?x=1"), {}));
    EXPECT_FALSE(TwintModule::canHandle(*URL::parse("//accounts"), {}));
    EXPECT_FALSE(open("hvkdemo://TWINT" + twint_test::request().substr(15)));
    EXPECT_FALSE(open("//twint/confirmView"));
    EXPECT_FALSE(open("//twint/confirmView", std::string("not parameters")));
    auto consent = open("//twint/confirmView?from=push", twint_test::parameters());
    ASSERT_TRUE(consent);
    EXPECT_TRUE(consent->is<ModularResponse::view>());
    EXPECT_TRUE(app.calls.empty());
    auto none = TwintModule::search("twint", std::nullopt);
    std::optional<SearchResults> results;
    // The result must arrive during the subscription itself, as the queue is not run before it is
    // checked.
    auto cancellable = none.sink([&results](const SearchResults& r) { results = r; });
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->empty());
}

// The answer goes to the request's own redirect address, and only if that is an address of the
// TWINT app. Without one, or with a foreign one, leaving the screen opens nothing. A state is
// appended to the answer when the request had one.
TEST_F(TwintModuleRoutes, AnInvalidRequestAnswersTheTwintAppOnlyWhenTheErrorScreenIsLeft) {
    const std::string invalid =
        "twint-issuer1://answer?error=invalid_request&error_description=missing%20or%20malformed%20parameter";
    const struct {
        std::string url;
        std::vector<std::string> answers;
    } cases[] = {
        {"hvkdemo://twint", {}},
        {"hvkdemo://twint?redirect_uri=", {}},
        {"hvkdemo://twint?redirect_uri=twint-issuer1%3A%2F%2Fanswer", {invalid}},
        {"hvkdemo://twint?redirect_uri=twint-issuer1%3A%2F%2Fanswer&state=a%20b&client_id=c",
         {invalid + "&state=a%20b"}},
        // Not the TWINT app's address: nobody gets an answer.
        {"hvkdemo://twint?redirect_uri=https%3A%2F%2Fevil.example%2Fcb&state=s", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The opener is shared by all cases, so its record is emptied for each.
        opener.opened.clear();
        auto response = open(c.url);
        ASSERT_TRUE(response && response->is<ModularResponse::view>());
        EXPECT_TRUE(opener.opened.empty()) << "nothing is sent before the screen is left";
        leave(*response);
        EXPECT_EQ(opener.opened, c.answers);
    }
    EXPECT_TRUE(app.calls.empty()) << "an invalid request leaves the session alone";
}

// The request gets the loading screen at once, and its parameters wait in the observer until a
// login is complete. Presenting uses them up, which is why a later login presents nothing.
TEST_F(TwintModuleRoutes, AValidRequestWaitsForTheNextLoginAndIsPresentedOnce) {
    auto response = open(twint_test::request());
    ASSERT_TRUE(response && response->is<ModularResponse::view>());
    EXPECT_TRUE(app.calls.empty()) << "nobody was logged in";
    logIn();
    ASSERT_EQ(app.presented.size(), 1u);
    EXPECT_EQ(app.calls, std::vector<std::string>{"present //twint/confirmView"});
    EXPECT_EQ(app.presented[0].state, "s-1");
    // This value is not in the request; it comes from the additional parameters of the test
    // configuration.
    EXPECT_EQ(app.presented[0].extraParameters.at("channel"), "app") << "with the configured parameters";
    const auto& observer = TwintModule::stateObserver();
    EXPECT_FALSE(observer->oAuthParameters.value());
    EXPECT_TRUE(observer->isUserLoggedIn.value());
    // Another login presents nothing more.
    app.state.send(AuthState(AuthState::loadingLogout{}));
    logIn();
    EXPECT_EQ(app.presented.size(), 1u);
}

// The first request ends the session, which makes the state notAuthenticated. The second then
// finds nobody logged in, so each logout call is recorded once, not twice.
TEST_F(TwintModuleRoutes, ARequestDuringASessionEndsItAndTheConsentFollowsTheFreshLogin) {
    logIn();
    open(twint_test::request("&first=1"));
    open(twint_test::request("&second=1"));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"notAuthenticated", "forcedLogout"}));
    EXPECT_TRUE(app.presented.empty());
    logIn();
    ASSERT_EQ(app.presented.size(), 1u);
    // The two requests differ only in the extra parameter, so its presence tells which of them was
    // kept.
    EXPECT_EQ(app.presented[0].extraParameters.count("second"), 1u) << "the newest request is presented";
    // The next request needs a login of its own again.
    open(twint_test::request());
    EXPECT_EQ(app.presented.size(), 1u);
    // The new request ended the session again, so the earlier login does not count for it.
    EXPECT_FALSE(TwintModule::stateObserver()->isUserLoggedIn.value());
}

// At loggedIn{false} the user is still on the way in. Ending that login would make them start
// over, so the request just waits and is presented when the same login completes.
TEST_F(TwintModuleRoutes, ALoginThatHasNotFinishedIsNotEnded) {
    app.state.send(AuthState(AuthState::loggedIn{false}));
    queue->run();
    open(twint_test::request());
    EXPECT_TRUE(app.calls.empty());
    app.state.send(AuthState(AuthState::loggedIn{true}));
    queue->run();
    EXPECT_EQ(app.presented.size(), 1u);
}

// The request is still answered with a screen, but with no observer to hold its parameters, the
// login that follows has nothing to present.
TEST_F(TwintModuleRoutes, WithoutAnObserverAValidRequestIsDropped) {
    TwintModule::stateObserver() = nullptr;
    auto response = open(twint_test::request());
    ASSERT_TRUE(response && response->is<ModularResponse::view>());
    logIn();
    EXPECT_TRUE(app.presented.empty());
}

} // namespace
} // namespace hvk
