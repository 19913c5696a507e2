/*
 * Checks the web login from the SDK's session to the closed screen, with the clock and the main
 * queue under the test's control. A session is created at the service, looked up through the
 * client and handed to a model, which counts down to the deadline and sends the user's answer.
 * Looking up leaves the SDK unlocked, so tests about the PIN lock it again before they answer; the
 * answer then waits in the unlock helper until the PIN is entered or the unlock fails. The view
 * tests put the screen, a push listener and a navigation model around the same parts.
 */
#include "FuturaeTestSupport.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "VestrelOneApp/Signing/SigningInfo.h"
#include "VestrelOneApp/WebLogin/WebLoginView.h"
#include "di/Container.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;
using WebState = WebLoginViewModel::ViewState;
using WebLoginRows = std::vector<std::pair<std::string, std::string>>;

// The rows must not be empty: a session without rows starts in the general error and has no
// countdown to test.
const StrongAuthExtraInfo loginRows{{"Browser", "Firefox on Linux"}, {"Location", "Zurich"}};

/// A login session of the real service, looked up through the wrapper and then the SDK locked, so
/// that every answer needs the unlock. The helper has no PIN screen: the test plays the PIN entry.
class WebLoginTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
public:
    // Both biometric calls report an error, which leaves the PIN as the way to unlock. The members
    // are public because some tests reach them through a fixture reference inside a lambda; C++
    // refuses protected access through a reference to the base fixture from the class that a test
    // generates.
    WebLoginTest() {
        helper = FuturaeUnlockHelper::make(
            {client, UserDefaultsClient::mock(),
             std::make_shared<BiometricsFetcherClient>(
                 [] {
                     return Fail<BiometricAuthenticationFactor, BiometricsFetcherError>(
                         BiometricsFetcherError::error);
                 },
                 []() -> std::optional<BiometricsFetcherError> { return BiometricsFetcherError::error; }),
             mainQueue, nullptr});
        enrol();
    }

    /// The session as the SDK hands it over; `lifetime` seconds from now.
    FuturaeSessionInfo lookedUp(std::optional<StrongAuthExtraInfo> rows = loginRows, double lifetime = 300) {
        // The lookup needs an unlocked SDK.
        auto unlocked = record(client->unlockSDK(sdkPin));
        // The unlock has to finish before the session is looked up, so the queue is settled here
        // and once more after the lookup.
        settle();
        EXPECT_TRUE(unlocked->finished);
        created = service->createSession(StrongAuthSessionKind::login, "u1", std::move(rows), lifetime);
        auto found = record(client->getSessionInfoSessionToken("u1", created.sessionToken));
        settle();
        EXPECT_EQ(found->values.size(), 1u) << (found->failure ? found->failure->description() : "no answer");
        // A failed expectation does not stop the function, so an empty answer yields a default
        // session instead of calling `front()` on an empty vector, which is undefined.
        return found->values.empty() ? FuturaeSessionInfo{} : found->values.front();
    }
    // The model reads the fixture's clock, so its deadline and `advance` share one virtual time.
    // The signing type decides how the screen closes: a QR login goes through the navigation
    // model, a push login through the listener.
    std::shared_ptr<WebLoginViewModel> model(const FuturaeSessionInfo& session,
                                             SigningType type = SigningType::inAppFromQRCode) {
        return WebLoginViewModel::make(type, session,
                                       {client, helper, mainQueue, [clock = clock] { return clock->now(); }});
    }
    /// What the PIN entry does with the right PIN.
    void enterPin() {
        // Two steps are needed: the client unlocks the SDK itself, then the helper is told so and
        // lets the waiting answer go on. The assertion leaves only this helper when it fails, not
        // the calling test.
        auto unlocked = record(client->unlockSDK(sdkPin));
        settle();
        ASSERT_TRUE(unlocked->finished);
        helper->finishUnlock();
        settle();
    }
    // Asks the service and not the model, so a test can tell what was really answered from what
    // the screen shows.
    StrongAuthOutcome outcome() const { return service->sessionOutcome(created.sessionId); }

    std::shared_ptr<FuturaeUnlockHelper> helper;
    // Overwritten by each `lookedUp`, so `outcome()` speaks of the latest session only.
    StrongAuthSession created;
};

TEST_F(WebLoginTest, RowsComeFromEntriesWithBothKeyAndValue) {
    using Entries = std::vector<std::map<std::string, std::string>>;
    // An entry becomes a row only when it has both parts; further keys such as "extra" are
    // ignored. B stands before A in the last case to show that rows keep their order and are not
    // sorted.
    const struct {
        const char* what;
        std::optional<Entries> extraInfo;
        WebLoginRows rows;
    } cases[] = {
        {"none", std::nullopt, {}},
        {"empty", Entries{}, {}},
        {"second lacks its value",
         Entries{{{"key", "Browser"}, {"value", "Firefox"}}, {{"key", "Location"}}},
         {{"Browser", "Firefox"}}},
        {"value only, then both, in order",
         Entries{{{"value", "x"}},
                 {{"key", "B"}, {"value", "2"}, {"extra", "-"}},
                 {{"key", "A"}, {"value", "1"}}},
         {{"B", "2"}, {"A", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(makeSigningInfo(c.extraInfo), c.rows);
    }
}

TEST_F(WebLoginTest, ASessionWithoutRowsIsAGeneralErrorWithoutCountdown) {
    // Absent rows and an empty list are different inputs that must end in the same state.
    for (const auto& rows :
         {std::optional<StrongAuthExtraInfo>(), std::optional<StrongAuthExtraInfo>(StrongAuthExtraInfo{})}) {
        auto shown = model(lookedUp(rows));
        EXPECT_EQ(shown->viewState.value(), WebState::generalError);
        EXPECT_TRUE(shown->signingInfo.empty());
        EXPECT_FALSE(shown->isCountingDown());
        EXPECT_FALSE(shown->secondsBeforeTimeout.value());
    }
}

TEST_F(WebLoginTest, TheCountdownTruncatesAndTimesOutBelowOneSecond) {
    // 5.9 tells truncation from rounding: the first value shown is 5, where rounding would give 6.
    // Each second then leaves 4.9, 3.9, 2.9 and 1.9, shown as 4, 3, 2 and 1.
    auto shown = model(lookedUp(loginRows, 5.9));
    // The recording also receives the state that is current when it starts, which is why `sign`
    // heads the expected list.
    auto states = record(shown->viewState.publisher());
    EXPECT_EQ(shown->signingInfo, (WebLoginRows{{"Browser", "Firefox on Linux"}, {"Location", "Zurich"}}));
    EXPECT_EQ(shown->secondsBeforeTimeout.value(), 5);
    for (std::int64_t expected : {4, 3, 2, 1}) {
        advance(1);
        EXPECT_EQ(shown->secondsBeforeTimeout.value(), expected);
        EXPECT_EQ(shown->viewState.value(), WebState::sign);
    }
    advance(1); // 0.9 seconds left
    EXPECT_EQ(shown->viewState.value(), WebState::timeout);
    EXPECT_FALSE(shown->isCountingDown());
    // Time runs on well past the deadline to show that the stopped countdown does not switch the
    // state again.
    advance(5);
    EXPECT_EQ(states->values, (std::vector<WebState>{WebState::sign, WebState::timeout}))
        << "one switch only";
}

TEST_F(WebLoginTest, ADeadlineThatHasPassedOrIsNoUsableNumberTimesOutAtOnce) {
    auto session = lookedUp();
    const double now = clock->now().timeIntervalSince1970();
    // Half a second left truncates to 0 and counts as run out. NaN, infinity and 1e300 fit no
    // integer, and converting them to one is undefined in C++, so they are expected to end as a
    // time-out and not as a count of seconds.
    for (double timeout :
         {now - 10, now + 0.5, now, std::nan(""), std::numeric_limits<double>::infinity(), 1e300}) {
        SCOPED_TRACE(timeout);
        session.timeout = timeout;
        auto shown = model(session);
        EXPECT_EQ(shown->viewState.value(), WebState::timeout);
        EXPECT_FALSE(shown->isCountingDown());
        EXPECT_FALSE(shown->secondsBeforeTimeout.value());
    }
}

TEST_F(WebLoginTest, ConfirmingAndCancellingAnswerTheSdkAfterThePinUnlock) {
    const struct {
        bool confirm;
        WebState state;
        StrongAuthOutcome outcome;
    } cases[] = {{true, WebState::signValidated, StrongAuthOutcome::approved},
                 {false, WebState::signCancelled, StrongAuthOutcome::rejected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirm);
        auto shown = model(lookedUp());
        // Locked only after the lookup, which needs the SDK open. From here the answer cannot go
        // out without the PIN.
        client->lockSDK();
        c.confirm ? shown->confirm() : shown->cancel();
        // Checked before the queue is settled: loading begins with the tap itself, not when the
        // unlock starts.
        EXPECT_TRUE(shown->isLoading.value());
        settle();
        EXPECT_EQ(helper->state.value(), UnlockSdkState::pin) << "the SDK is locked: the PIN is asked for";
        EXPECT_EQ(outcome(), StrongAuthOutcome::pending) << "nothing is answered before the unlock";
        // Waiting for the PIN does not pause the deadline; only an outcome ends the countdown.
        EXPECT_TRUE(shown->isCountingDown());
        enterPin();
        EXPECT_EQ(shown->viewState.value(), c.state);
        EXPECT_FALSE(shown->isLoading.value());
        EXPECT_FALSE(shown->isCountingDown()) << "an outcome stops the countdown";
        EXPECT_EQ(outcome(), c.outcome);
        // 400 seconds is beyond the session's lifetime of 300, so a countdown still running would
        // have replaced the outcome with a time-out.
        advance(400);
        EXPECT_EQ(shown->viewState.value(), c.state) << "the deadline no longer matters";
    }
}

TEST_F(WebLoginTest, ASecondTapNeverAnswersTheSessionTwice) {
    auto shown = model(lookedUp());
    client->lockSDK();
    auto states = record(shown->viewState.publisher());
    // All three taps come before the queue runs, so the later two meet an answer already in
    // flight. The first one wins: the cancel neither replaces the confirmation nor queues behind
    // it.
    shown->confirm();
    shown->confirm();
    shown->cancel();
    settle();
    EXPECT_EQ(helper->pendingUnlocks(), 1u) << "one answer waits for the unlock";
    enterPin();
    EXPECT_EQ(outcome(), StrongAuthOutcome::approved);
    // The PIN has been entered and the outcome is reached, so these taps test the other guard: a
    // finished session takes no further answer.
    shown->confirm();
    shown->cancel();
    settle();
    EXPECT_EQ(states->values, (std::vector<WebState>{WebState::sign, WebState::signValidated}))
        << "a refused second answer would have shown the general error";
    EXPECT_FALSE(shown->isLoading.value());
}

TEST_F(WebLoginTest, TheCountdownRunningOutWhileTheAnswerWaitsShowsTheTimeOutThenTheOutcome) {
    auto shown = model(lookedUp(loginRows, 3));
    client->lockSDK();
    auto states = record(shown->viewState.publisher());
    shown->confirm();
    // Three seconds use up the whole lifetime, and the same step brings the unlock to the point
    // where it waits for the PIN.
    advance(3);
    EXPECT_EQ(shown->viewState.value(), WebState::timeout);
    EXPECT_TRUE(shown->isLoading.value()) << "the answer is still in flight";
    // The time-out does not withdraw the waiting answer. It is still sent after the PIN, and its
    // refusal then replaces the time-out on the screen.
    enterPin();
    // The service let the session run out, so it refuses the late approval.
    EXPECT_EQ(states->values,
              (std::vector<WebState>{WebState::sign, WebState::timeout, WebState::generalError}));
    EXPECT_FALSE(shown->isLoading.value());
    // Only approval is ruled out; which other outcome the service records for the expired session
    // is left open.
    EXPECT_NE(outcome(), StrongAuthOutcome::approved);
}

TEST_F(WebLoginTest, AnAbandonedUnlockIsAGeneralErrorAndAnswersNothing) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        auto shown = model(lookedUp());
        client->lockSDK();
        confirm ? shown->confirm() : shown->cancel();
        settle();
        // Fails the unlock that the answer is waiting for. The answer is dropped before it reaches
        // the service, so the session stays pending even though the screen shows an error.
        helper->failUnlock(OneAppAuthError(OneAppAuthError::technical{})); // the user leaves the PIN entry
        settle();
        EXPECT_EQ(shown->viewState.value(), WebState::generalError);
        EXPECT_FALSE(shown->isLoading.value());
        EXPECT_FALSE(shown->isCountingDown());
        EXPECT_EQ(outcome(), StrongAuthOutcome::pending);
    }
}

TEST_F(WebLoginTest, AnAnswerTheSdkRefusesIsAGeneralError) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        auto session = lookedUp();
        auto shown = model(session);
        // Answered elsewhere first (the SDK is still unlocked from the enrolment).
        auto elsewhere = record(client->rejectAuthentication(session, false));
        settle();
        ASSERT_TRUE(elsewhere->finished);
        // The SDK is not locked in this test, so the answer goes straight out without a PIN and
        // the error comes from the refusal, not from the unlock.
        confirm ? shown->confirm() : shown->cancel();
        settle();
        EXPECT_EQ(shown->viewState.value(), WebState::generalError);
        EXPECT_FALSE(shown->isLoading.value());
        EXPECT_FALSE(shown->isCountingDown());
    }
}

/// The screen in the test host, with a push listener and a navigation model around it.
/// Stands in for the SDK PIN entry module.
class TextUnlockScreens final : public FuturaeUnlockScreens {
public:
    // The plain text is what a test searches for to know that the PIN entry is on screen.
    AnyView pinEntry(const FuturaeAppPinEntryActions&) const override { return Text("SDK PIN entry"); }
    AnyView hardLock() const override { return Text("Hard lock"); }
};

/// The unlock service that `UnlockView` resolves, in a registry that is the root while it lives.
class WebLoginServices {
public:
    // Remembers the current root before replacing it, so that the destructor can put it back and
    // later tests do not resolve this fixture's helper.
    WebLoginServices()
        : previousRoot_(container_.root())
        , registry(container_.makeChildRegistry(container_.root())) {
        container_.setRoot(registry);
    }
    ~WebLoginServices() { container_.setRoot(previousRoot_); }

private:
    // Members are initialised in the order they are declared, whatever the order of the
    // initialiser list. The container has to come first, since both the old root and the new
    // registry are obtained from it.
    Container& container_ = Container::shared();
    Registry& previousRoot_;

public:
    Registry& registry;
};

class WebLoginViewTest : public WebLoginTest {
protected:
    // The base constructor has already enrolled and made a helper without screens; that helper is
    // replaced here. `model()` reads `helper` when it is called, so models made by the tests get
    // the new one.
    WebLoginViewTest() {
        // The helper shows a PIN entry of its own while it waits for the PIN.
        helper = FuturaeUnlockHelper::make(
            {client, UserDefaultsClient::mock(),
             std::make_shared<BiometricsFetcherClient>(
                 [] {
                     return Fail<BiometricAuthenticationFactor, BiometricsFetcherError>(
                         BiometricsFetcherError::error);
                 },
                 []() -> std::optional<BiometricsFetcherError> { return BiometricsFetcherError::error; }),
             mainQueue, std::make_shared<TextUnlockScreens>()});
        // Registers the very helper that the models use, so the PIN entry on screen and the
        // waiting answer follow the same unlock state. `services` is a member, so its registry is
        // already the root when this body runs.
        services.registry.register_<UnlockingProtocol>([h = helper] { return h; });
        app_test::ensureFontProvider();
        // The shared container outlives the test, so the configuration is added only when none is
        // there yet.
        if (!Container::shared().optional<ServerConfig>())
            Container::shared().register_<ServerConfig>(
                [] { return std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"); });
        // The authentication state belongs to the whole process; it is kept here and restored in
        // the destructor.
        previousAuth_ = AppCore::shared().authenticationState.value();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        appCore._pushTokenPublisher = [] { return Empty<std::optional<Data>, Never>(false); };
        // Counts instead of dismissing. The closure holds the counter by shared pointer, so it
        // stays valid however long the listener keeps it. These replacements are set before the
        // listener is made from them.
        appCore._dismissView = [count = dismissals] { ++*count; };
        notifications.getDeliveredNotifications = [] {
            return Just(std::vector<UNNotificationRequest>{}).eraseToAnyPublisher();
        };
        listener = NotificationListenerViewModel::make({mainQueue, appCore, notifications, client, helper});
        // Puts a full-screen presentation into the navigation model, so that a test can see
        // whether closing the screen removes it. The queue has to run before the state is there.
        navigation->present(*URL::parse("//authentication/trx-web-login"), {},
                            NavigationModel::NavigationType::fullScreen);
        mainQueue->advance();
    }
    ~WebLoginViewTest() override { AppCore::shared().authenticationState = previousAuth_; }

    // The view is given a model that already exists, so the test can go on driving it from outside
    // while the screen is shown.
    std::unique_ptr<TestHost> show(const std::shared_ptr<WebLoginViewModel>& shown) {
        auto host = std::make_unique<TestHost>(
            AnyView(WebLoginView(listener, [shown] { return shown; })).environmentObject(navigation));
        host->runUntilIdle();
        return host;
    }

    std::shared_ptr<int> dismissals = std::make_shared<int>(0);
    AppCoreClient appCore;
    UserNotificationsClient notifications;
    std::shared_ptr<NotificationListenerViewModel> listener;
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(mainQueue);
    WebLoginServices services;

private:
    AuthState previousAuth_;
};

TEST_F(WebLoginViewTest, TheConfirmationShowsItsTextsRowsAndButtons) {
    auto host = show(model(lookedUp()));
    EXPECT_EQ(host->find(byIdentifier("web_login_title")).text(),
              L10n::authentication_web_login_confirmation_title());
    EXPECT_EQ(host->find(byIdentifier("web_login_description")).text(),
              L10n::authentication_web_login_confirmation_description());
    auto values = host->findAll(byIdentifier("signing_info_value"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].text(), "Zurich");
    EXPECT_TRUE(host->exists(byText(L10n::authentication_web_login_confirmation_button_text())));
    EXPECT_TRUE(host->exists(byText(L10n::generic_cancel())));
}

TEST_F(WebLoginViewTest, CancellingAPushLoginClearsTheListenersNotificationWhichClosesTheScreen) {
    auto session = lookedUp();
    client->lockSDK();
    // Puts the listener in the state of handling a push login. Closing the screen must clear both
    // this flag and the notification.
    listener->isHandlingNotification = true;
    listener->notification = NotificationType(NotificationType::webLogin{session});
    auto shown = model(session, SigningType::pushNotification);
    auto host = show(shown);
    host->find(byText(L10n::generic_cancel())).tap();
    settle();
    enterPin();
    host->runUntilIdle();
    EXPECT_EQ(outcome(), StrongAuthOutcome::rejected);
    EXPECT_EQ(host->find(byIdentifier("signing_status_title")).text(),
              L10n::lookup("authentication_web_login_cancelled_screen_title"));
    // The answer alone leaves the cancelled screen open; it is this tap that closes it.
    host->find(byText(L10n::generic_close_voice())).tap();
    settle();
    EXPECT_FALSE(listener->notification.value());
    EXPECT_FALSE(listener->isHandlingNotification.value());
    EXPECT_EQ(*dismissals, 1) << "the listener closes the full-screen presentation";
    EXPECT_TRUE(navigation->state.value()) << "the navigation model is left alone";
}

TEST_F(WebLoginViewTest, EveryOutcomeOfAQrLoginClosesThroughTheNavigationModel) {
    const struct {
        const char* what;
        // Brings the model to its outcome without touching the screen, which then only has to show
        // the result and close.
        std::function<void(WebLoginViewTest&, WebLoginViewModel&)> reach;
        const char* screen;
        std::string button;
    } cases[] = {
        {"confirmed",
         [](WebLoginViewTest& t, WebLoginViewModel& m) {
             m.confirm();
             t.settle();
             t.enterPin();
         },
         "signing_success_view", L10n::generic_continue()},
        {"timed out", [](WebLoginViewTest& t, WebLoginViewModel&) { t.advance(301); }, "signing_status_view",
         L10n::generic_close_voice()},
        {"failed",
         [](WebLoginViewTest& t, WebLoginViewModel& m) {
             m.cancel();
             t.settle();
             t.helper->failUnlock(OneAppAuthError(OneAppAuthError::technical{}));
             t.settle();
         },
         "general_signing_error_view", L10n::generic_back()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = model(lookedUp());
        client->lockSDK();
        auto host = show(shown);
        c.reach(*this, *shown);
        host->runUntilIdle();
        ASSERT_TRUE(host->exists(byIdentifier(c.screen))) << host->dump();
        ASSERT_TRUE(navigation->state.value());
        host->find(byText(c.button)).tap();
        mainQueue->advance();
        EXPECT_FALSE(navigation->state.value()) << "dismissed";
        EXPECT_EQ(*dismissals, 0) << "the push listener is not involved";
        // Closing has emptied the navigation state, so the next case needs a new presentation to
        // dismiss.
        navigation->present(*URL::parse("//authentication/trx-web-login"), {},
                            NavigationModel::NavigationType::fullScreen);
        mainQueue->advance();
    }
}

TEST_F(WebLoginViewTest, ThePinEntryStandsInWhileNeededAndTheLoadingLayerCoversOnlyTheScreen) {
    auto shown = model(lookedUp());
    client->lockSDK();
    auto host = show(shown);
    EXPECT_FALSE(host->exists(byIdentifier("loading_view_blur")));
    host->find(byText(L10n::authentication_web_login_confirmation_button_text())).tap();
    // Only the host runs here, not the main queue, so the unlock has not yet reached the PIN and
    // the loading layer can be seen on its own.
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("loading_view_blur"))) << "the answer is under way";
    // Now the queue runs and the helper asks for the PIN. The model is still loading, but the PIN
    // entry takes the screen's place and the layer goes with the screen.
    settle();
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byText("SDK PIN entry")));
    EXPECT_FALSE(host->exists(byIdentifier("loading_view_blur"))) << "nothing covers the PIN entry";
    enterPin();
    host->runUntilIdle();
    EXPECT_FALSE(host->exists(byIdentifier("loading_view_blur")));
    EXPECT_FALSE(host->exists(byText("SDK PIN entry")));
    EXPECT_TRUE(host->exists(byIdentifier("signing_success_view")));
}

} // namespace
} // namespace hvk
