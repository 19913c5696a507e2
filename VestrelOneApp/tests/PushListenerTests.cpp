/*
 * Sends push payloads to the listener, through a real unlock helper and the SDK's session lookup,
 * and checks what it publishes and when it closes its screen. The constructor replaces the client
 * with one whose delegate finds the listener through a shared weak pointer, so the client can
 * exist before makeListener() fills that pointer. Results are read from the published
 * notification, the flag that a notification is being handled, and a count of dismissals. Handling
 * runs on the queue that settle() drains, so a check made before it sees the earlier state. While
 * the SDK is locked, a payload waits until enterPin() or failUnlock() ends the unlock.
 */
#include "FuturaeTestSupport.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelOneApp/Notification/NotificationView.h"
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "VestrelOneApp/Push/PushPayload.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;
using Kind = StrongAuthSessionKind;

/// The SDK's delegate reaches the listener under test; the unlock helper is the real one, with no
/// PIN screen (a locked SDK waits until the test ends the attempt).
class PushListenerTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    PushListenerTest() {
        // The delegate holds a copy of the shared pointer and locks the weak one inside it at each
        // call. It gets null until makeListener() has run, and it does not keep the listener
        // alive.
        auto delegate = std::make_shared<FuturaeClient::FuturaeNotificationDelegate>(
            [target = target]() -> std::shared_ptr<FuturaePushListening> { return target->lock(); });
        // Only the wrapper is replaced: the inner SDK client is taken from the old wrapper before
        // the assignment drops it.
        client = std::make_shared<FuturaeClient>(
            client->client(), [this] { return launch(); }, delegate, mainQueue, &attempts);
        // Has to follow the replacement above, otherwise the helper would unlock through the
        // wrapper that lacks this delegate.
        helper = FuturaeUnlockHelper::make({client, UserDefaultsClient::mock(),
                                            std::make_shared<BiometricsFetcherClient>(
                                                [] {
                                                    // Reading a biometric factor fails whenever it is
                                                    // tried, so the tests unlock with the PIN.
                                                    return Fail<BiometricAuthenticationFactor,
                                                                BiometricsFetcherError>(
                                                        BiometricsFetcherError::error);
                                                },
                                                []() -> std::optional<BiometricsFetcherError> {
                                                    return std::nullopt;
                                                }),
                                            mainQueue, nullptr});
        appCore._pushTokenPublisher = [tokens = tokens] { return tokens->eraseToAnyPublisher(); };
        // Counts instead of closing anything, so a test can see how often the listener asked the
        // app to dismiss its view.
        appCore._dismissView = [count = dismissals] { ++*count; };
        // The vector is read at the time of the call. Requests must therefore be added before
        // makeListener() to count as already delivered.
        notifications.getDeliveredNotifications = [delivered = delivered] {
            return Just(*delivered).eraseToAnyPublisher();
        };
    }

    void makeListener() {
        listener = NotificationListenerViewModel::make({mainQueue, appCore, notifications, client, helper});
        *target = listener;
        // The recording starts with the current value, the initial none, so one recorded value
        // means that nothing has been published yet.
        shown = record(listener->notification.publisher());
    }
    /// What the notification screen does with the payload that opened it.
    void openWith(const JSONValue& payload) {
        // Set before the payload is sent, because the tests read this flag to see whether the
        // listener has given the screen up again.
        listener->isHandlingNotification = true;
        listener->notificationSubject.send(pushUserInfo(payload));
        settle();
    }
    /// What the PIN entry does with the right PIN.
    void enterPin() {
        // Two steps are needed: the client opens the SDK, and finishUnlock() then tells the helper
        // to release the payloads that wait for it.
        auto unlocked = record(client->unlockSDK(sdkPin));
        settle();
        ASSERT_TRUE(unlocked->finished);
        helper->finishUnlock();
        settle();
    }
    const FuturaeSessionInfo* shownSession() const {
        // Null while nothing is published, so the tests assert the pointer before they read the
        // session's id.
        return listener->notification.value() ? listener->notification.value()->session() : nullptr;
    }

    // Weak on the inside, so the listener member below is the owner and the delegate merely looks
    // at it.
    std::shared_ptr<std::weak_ptr<FuturaePushListening>> target =
        std::make_shared<std::weak_ptr<FuturaePushListening>>();
    std::shared_ptr<FuturaeUnlockHelper> helper;
    std::shared_ptr<PassthroughSubject<std::optional<Data>, Never>> tokens =
        std::make_shared<PassthroughSubject<std::optional<Data>, Never>>();
    std::shared_ptr<int> dismissals = std::make_shared<int>(0);
    std::shared_ptr<std::vector<UNNotificationRequest>> delivered =
        std::make_shared<std::vector<UNNotificationRequest>>();
    AppCoreClient appCore;
    UserNotificationsClient notifications;
    // Null until makeListener() runs, which leaves a test time to lock the SDK or fill the
    // delivered notifications first.
    std::shared_ptr<NotificationListenerViewModel> listener;
    std::shared_ptr<fixtures::Received<std::optional<NotificationType>, Never>> shown;
};

TEST_F(PushListenerTest, APayloadAfterAnUnlockPublishesItsSessionByType) {
    struct Case {
        Kind kind;
        // Decides both type checks: true expects webLogin and not signing, false the reverse.
        bool webLogin;
    };
    enrol();
    makeListener();
    // Locked before the first payload, so each turn of the loop starts with a payload that has to
    // wait.
    client->lockSDK();
    for (const auto& [kind, webLogin] : {Case{Kind::login, true}, Case{Kind::payment, false},
                                         Case{Kind::masterData, false}, Case{Kind::generic, false}}) {
        SCOPED_TRACE(std::string(sessionTypeText(kind)));
        auto s = session(kind);
        openWith(service->pushPayload(s.sessionId));
        EXPECT_FALSE(listener->notification.value()) << "the SDK is locked: nothing is handed over yet";
        enterPin();
        ASSERT_TRUE(listener->notification.value());
        EXPECT_EQ(listener->notification.value()->is<NotificationType::webLogin>(), webLogin);
        EXPECT_EQ(listener->notification.value()->is<NotificationType::signing>(), !webLogin);
        ASSERT_TRUE(shownSession());
        EXPECT_EQ(shownSession()->sessionId, s.sessionId);
        listener->notification = std::nullopt; // the confirmation screen finishes
        // Locks again for the next turn. Without it the next payload would not have to wait and
        // the check before enterPin() would fail.
        client->lockSDK();
        settle();
    }
    // One dismissal for each of the four notifications that were set back to none.
    EXPECT_EQ(*dismissals, 4);
}

TEST_F(PushListenerTest, AnExpiredPushPublishesExpired) {
    enrol();
    makeListener();
    // The 5 given here is matched by advance(5) below, so the payload is opened at the very moment
    // its session's time has run out, which already counts as expired.
    auto late = service->createSession(Kind::login, "u1", std::nullopt, 5);
    const auto payload = service->pushPayload(late.sessionId);
    advance(5);
    openWith(payload);
    ASSERT_TRUE(listener->notification.value());
    EXPECT_TRUE(listener->notification.value()->is<NotificationType::expired>());
    EXPECT_TRUE(listener->isHandlingNotification.value()) << "the expiry notice is shown until its button";
    EXPECT_EQ(*dismissals, 0);
}

TEST_F(PushListenerTest, AFailedUnlockPublishesNothingAndTheNextPayloadIsHandled) {
    enrol();
    makeListener();
    client->lockSDK();
    auto first = session(Kind::payment);
    openWith(service->pushPayload(first.sessionId));
    // Proves that the payload really waits at the PIN; failing an unlock that had not begun would
    // test nothing.
    ASSERT_EQ(helper->state.value(), UnlockSdkState::pin);
    helper->failUnlock(OneAppAuthError(OneAppAuthError::technical{})); // the user gave up
    settle();
    EXPECT_FALSE(listener->notification.value());
    EXPECT_EQ(shown->values.size(), 1u) << "only the initial none";
    EXPECT_FALSE(listener->isHandlingNotification.value()) << "the welcome screen shows itself again";
    EXPECT_EQ(*dismissals, 1) << "the waiting notification screen is closed";

    auto second = session(Kind::login);
    openWith(service->pushPayload(second.sessionId));
    // The SDK was never unlocked in this test, so the second payload needs the PIN as well.
    enterPin();
    ASSERT_TRUE(shownSession());
    EXPECT_EQ(shownSession()->sessionId, second.sessionId);
    EXPECT_TRUE(listener->notification.value()->is<NotificationType::webLogin>());
    // Still one, from the abandoned payload: the second notification is on show and has not ended.
    EXPECT_EQ(*dismissals, 1);
}

TEST_F(PushListenerTest, TheNotificationScreenHandsItsPayloadOverOnceAndClosesTheExpiredNotice) {
    // The view below is really rendered, which needs a font provider in place first.
    app_test::ensureFontProvider();
    enrol();
    makeListener();
    // Listens on the same subject that the screen sends to, so each hand-over adds one value.
    auto handedOver = record(listener->notificationSubject.eraseToAnyPublisher());
    auto late = service->createSession(Kind::login, "u1", std::nullopt, 5);
    const auto payload = service->pushPayload(late.sessionId);
    advance(5);

    // The host and the main queue are driven in turn: the host lets the screen send its payload,
    // settle() lets the listener handle it, and the host then renders the result.
    TestHost host(NotificationView(listener, pushUserInfo(payload)));
    host.runUntilIdle();
    // Set by the screen itself here, as this test does not go through openWith().
    EXPECT_TRUE(listener->isHandlingNotification.value());
    settle();
    host.runUntilIdle();
    ASSERT_TRUE(host.exists(byIdentifier("signing_status_view"))) << "the expired push's notice";
    EXPECT_EQ(handedOver->values.size(), 1u) << "renders of the screen hand the payload over once";

    host.find(byText(L10n::authentication_web_login_or_transaction_signing_continue_to_app_button())).tap();
    settle();
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("signing_status_view")));
    EXPECT_FALSE(listener->isHandlingNotification.value());
    EXPECT_EQ(*dismissals, 1);
    // The renders after the button was tapped have not sent the payload again.
    EXPECT_EQ(handedOver->values.size(), 1u);
}

TEST_F(PushListenerTest, AHardLockDuringTheUnlockKeepsTheScreenForTheHardLockPage) {
    enrol();
    makeListener();
    client->lockSDK();
    openWith(service->pushPayload(session(Kind::payment).sessionId));
    ASSERT_EQ(helper->state.value(), UnlockSdkState::pin);
    // The counterpart of the technical failure above: that one dismisses the view once, this one
    // clears the flag but leaves the view where it is.
    helper->failUnlock(AuthenticationError(AuthenticationError::hardLock{}));
    settle();
    EXPECT_FALSE(listener->notification.value());
    EXPECT_FALSE(listener->isHandlingNotification.value());
    EXPECT_EQ(*dismissals, 0) << "the hard-lock page is shown in the notification screen";
}

TEST_F(PushListenerTest, MalformedPayloadsPublishNothing) {
    enrol();
    makeListener();
    auto s = session(Kind::payment);
    // In order: a null value, a bare string, no user id, a number as user id, a number as session
    // id, and a well-formed request for a session that does not exist.
    const std::vector<JSONValue> requests = {
        JSONValue(),
        JSONValue::string("session_id"),
        JSONValue::object({{"session_id", JSONValue::string(s.sessionId)}}),
        JSONValue::object({{"session_id", JSONValue::string(s.sessionId)}, {"user_id", JSONValue::number("7")}}),
        JSONValue::object({{"session_id", JSONValue::number("1")}, {"user_id", JSONValue::string("u1")}}),
        JSONValue::object({{"session_id", JSONValue::string("no-such-session")}, {"user_id", JSONValue::string("u1")}}),
    };
    // These go to the listener directly and not through the notification subject, so no waiting
    // screen is involved and one settle() serves the six of them.
    for (const auto& request : requests)
        listener->handleAuthenticationRequest(request);
    settle();
    EXPECT_FALSE(listener->notification.value());

    // Through the screen: nothing the SDK can read, and values JSON cannot hold.
    struct Opaque {};
    listener->isHandlingNotification = true;
    listener->notificationSubject.send({{"nonsense", true}, {"opaque", Opaque{}}, {"session_id", 12}});
    listener->notificationSubject.send(NotificationUserInfo{});
    settle();
    EXPECT_FALSE(listener->notification.value());
    EXPECT_EQ(shown->values.size(), 1u);
    EXPECT_FALSE(listener->isHandlingNotification.value()) << "the SDK found nothing: the screen closes";
    // Two payloads came to nothing, yet the view is dismissed once, because the flag was raised
    // once and the first close lowers it.
    EXPECT_EQ(*dismissals, 1);

    // A push of a session that is not this device's account's, from the screen: closed as well.
    openWith(JSONValue::object({{"session_id", JSONValue::string(s.sessionId)}, {"user_id", JSONValue::string("u2")}}));
    EXPECT_FALSE(listener->isHandlingNotification.value());
    EXPECT_EQ(*dismissals, 2);

    auto good = session(Kind::generic);
    openWith(service->pushPayload(good.sessionId));
    ASSERT_TRUE(shownSession()) << "the listener still works";
    EXPECT_EQ(shownSession()->sessionId, good.sessionId);
}

// The screen closes itself when its payload comes to nothing; the unlock may take so long that
// the user has tapped another push meanwhile, whose screen stands over it and must stay.
std::size_t depth(const std::shared_ptr<NavigationModel>& root) {
    // Counts the levels below the root: 0 when nothing is presented, 2 for a screen with another
    // one over it.
    std::size_t count = 0;
    for (auto level = root->child(); level; level = level->child())
        ++count;
    return count;
}

TEST_F(PushListenerTest, AnAbandonedPayloadClosesAWaitingScreenNeverOneOpenedOverIt) {
    enrol();
    makeListener();
    // Names an existing session but the wrong user, so the lookup fails each time and the same
    // payload can be used throughout the test.
    const auto foreign =
        JSONValue::object({{"session_id", JSONValue::string(session(Kind::payment).sessionId)},
                           {"user_id", JSONValue::string("u2")}});
    auto root = std::make_shared<NavigationModel>(mainQueue);
    // Presents a notification screen, finds the topmost model, and reports it to the listener as
    // the screen that is waiting. Presenting goes through the root, but the new screen stands over
    // those already open, hence the walk down the children.
    const auto openScreen = [&] {
        root->present(*URL::parse("//authentication/notification"), {},
                      NavigationModel::NavigationType::fullScreen);
        settle();
        auto shown = root->child();
        while (shown->child())
            shown = shown->child();
        // Tells the listener which model to close. The other tests skip this and see the counted
        // dismissal instead.
        listener->screenOpened(shown);
        return shown;
    };

    openScreen();
    openWith(foreign);
    EXPECT_FALSE(root->isPresenting.value()) << "alone, the screen closes";

    const auto screen = openScreen();
    // Covers the waiting screen, as a second tapped push would.
    root->present(*URL::parse("//gallery/push-target"), {}, NavigationModel::NavigationType::fullScreen);
    settle();
    ASSERT_TRUE(screen->isPresenting.value());
    // The payload fails while its screen is covered. Closing that screen now would take the one
    // above it along, so the close has to be put off.
    openWith(foreign);
    EXPECT_FALSE(listener->isHandlingNotification.value());
    EXPECT_TRUE(screen->isShown()) << "covered, it waits";
    ASSERT_TRUE(screen->state.value());
    EXPECT_EQ(screen->state.value()->url.absoluteString(), "//gallery/push-target")
        << "the tapped push's screen stays";

    // Closes what stands over the screen and not the screen itself; that one then goes because its
    // close was still due.
    screen->dismiss(); // the user closes the push's screen
    settle();
    EXPECT_FALSE(screen->isShown()) << "on top again, the screen goes";
    EXPECT_FALSE(root->isPresenting.value());

    // Two screens waiting, one over the other, both payloads handed over before either comes to
    // nothing (pushes that came at once): each abandoned payload closes one screen.
    const auto under = openScreen();
    const auto over = openScreen();
    ASSERT_TRUE(under->isPresenting.value());
    // Raised once for both payloads, so the number of closed screens has to follow the payloads
    // and not the flag.
    listener->isHandlingNotification = true;
    listener->notificationSubject.send(pushUserInfo(foreign));
    listener->notificationSubject.send(pushUserInfo(foreign));
    settle();
    EXPECT_FALSE(listener->isHandlingNotification.value());
    EXPECT_EQ(depth(root), 0u) << "no screen is left waiting for nothing";

    // A waiting screen closed otherwise (a logout's close) leaves the screen shown after it alone.
    openScreen();
    listener->isHandlingNotification = true;
    listener->notificationSubject.send(pushUserInfo(foreign));
    // Happens after the payload was sent but before it is handled: when the lookup fails, the
    // screen that waited is gone and another one is in its place.
    root->state = std::nullopt;
    root->present(*URL::parse("//login"), {}, NavigationModel::NavigationType::fullScreen);
    settle();
    ASSERT_TRUE(root->state.value());
    EXPECT_EQ(root->state.value()->url.absoluteString(), "//login");
    EXPECT_FALSE(listener->isHandlingNotification.value());
    EXPECT_EQ(*dismissals, 0) << "the screen shown now is not closed";
    EXPECT_EQ(*dismissals, 0) << "nothing else is closed";
    root->state = std::nullopt;
    settle();

    // Two screens, one payload finds its session and the other none: the session stays on one
    // screen, the other goes, and the session's end closes the one left (here the counted
    // dismissal), so no empty screen stays behind.
    const auto first = openScreen();
    // The returned model is not kept, as the checks below ask only about the lower screen.
    openScreen();
    listener->isHandlingNotification = true;
    // The SDK is not locked in this test, so settle() is enough to publish the session without a
    // PIN.
    listener->notificationSubject.send(pushUserInfo(service->pushPayload(session(Kind::payment).sessionId)));
    settle();
    ASSERT_TRUE(shownSession());
    openWith(foreign);
    ASSERT_TRUE(shownSession()) << "the session still shows";
    EXPECT_TRUE(listener->isHandlingNotification.value());
    EXPECT_EQ(depth(root), 1u) << "one screen is left, for the session";
    // The lower screen is still shown, so it was the upper one that closed for the failed payload.
    EXPECT_TRUE(first->isShown());
    // A further failed payload finds no spare screen to close and must not take the session's own.
    openWith(foreign);
    EXPECT_EQ(depth(root), 1u) << "the session's own screen stays";
    listener->notification = std::nullopt;
    settle();
    EXPECT_EQ(*dismissals, 1) << "the session's end closes its screen";
}

TEST_F(PushListenerTest, ThePresentationIsDismissedOnlyWhenTheNotificationEnds) {
    enrol();
    makeListener();
    auto first = session(Kind::payment);
    auto second = session(Kind::login);
    openWith(service->pushPayload(first.sessionId));
    // Opened while the first session is still published, so one notification turns into another
    // without a none in between. That is why nothing is dismissed.
    openWith(service->pushPayload(second.sessionId));
    ASSERT_TRUE(shownSession());
    EXPECT_EQ(shownSession()->sessionId, second.sessionId) << "the second session replaces the first";
    EXPECT_EQ(*dismissals, 0);
    EXPECT_TRUE(listener->isHandlingNotification.value());

    listener->notification = std::nullopt;
    EXPECT_EQ(*dismissals, 0) << "the dismissal runs on the main queue";
    settle();
    EXPECT_EQ(*dismissals, 1);
    EXPECT_FALSE(listener->isHandlingNotification.value());

    // The value is already none here; a dismissal belongs to the change from a notification to
    // none, not to each assignment.
    listener->notification = std::nullopt;
    settle();
    EXPECT_EQ(*dismissals, 1) << "none to none closes nothing";
}

TEST_F(PushListenerTest, NewPushTokensReachTheSdkOnce) {
    enrol();
    makeListener();
    const auto device = client->client()->deviceId();
    // An empty token must not reach the service, which therefore still has none for this device.
    tokens->send(std::nullopt);
    settle();
    EXPECT_FALSE(service->pushToken(device));
    tokens->send(dataFromString("A"));
    settle();
    // The token is stored as the hexadecimal text of its bytes: "A" is the byte 0x41 and gives
    // "41", "B" gives "42".
    EXPECT_EQ(service->pushToken(device), "41");
    // The repeated token and a new one are sent together. The service's last value is checked,
    // which has to be the new one.
    tokens->send(dataFromString("A"));
    tokens->send(dataFromString("B"));
    settle();
    EXPECT_EQ(service->pushToken(device), "42");
}

TEST_F(PushListenerTest, DeliveredNotificationsAreHandedOverAtCreation) {
    enrol();
    client->lockSDK();
    std::vector<std::string> ids;
    for (auto kind : {Kind::payment, Kind::login, Kind::generic}) {
        auto s = session(kind);
        ids.push_back(s.sessionId);
        UNNotificationRequest request;
        request.identifier = s.sessionId;
        // Each request carries its payload in the form in which the notification centre keeps it,
        // converted by the same helper that openWith() uses.
        request.content.userInfo = pushUserInfo(service->pushPayload(s.sessionId));
        delivered->push_back(request);
    }
    // Must come after the requests were added, because the listener picks up the delivered
    // notifications when it is made.
    makeListener();
    settle();
    EXPECT_EQ(helper->pendingUnlocks(), 3u) << "one unlock per payload";
    EXPECT_EQ(shown->values.size(), 1u);
    // A single PIN entry releases the three waiting payloads together.
    enterPin();
    // The initial none and one value for each of the three sessions.
    ASSERT_EQ(shown->values.size(), 4u);
    std::vector<std::string> seen;
    // Starts at 1 to pass over the initial none, which has no session to ask for.
    for (std::size_t i = 1; i < shown->values.size(); ++i)
        seen.push_back(shown->values[i]->session()->sessionId);
    // Both lists are sorted because the order in which the payloads come through is not part of
    // the expectation.
    std::sort(seen.begin(), seen.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(seen, ids);
    EXPECT_EQ(*dismissals, 0);
}

TEST_F(PushListenerTest, PayloadsKeepTheirValuesBetweenTheCentreAndTheSdk) {
    const auto json = JSONValue::object({{"session_id", JSONValue::string("s")},
                                         {"n", JSONValue::number("12")},
                                         {"x", JSONValue::number("1.5")},
                                         {"on", JSONValue::boolean(true)},
                                         {"nested", JSONValue::object({{"k", JSONValue::string("v")}})},
                                         {"list", JSONValue::array({JSONValue::string("a")})}});
    // There and back: the JSON becomes the notification centre's dictionary and is then read as
    // JSON again.
    const auto back = pushPayloadJSON(pushUserInfo(json));
    // Asserted first, since the checks below dereference what they look up.
    ASSERT_TRUE(back["session_id"] && back["session_id"]->stringValue());
    EXPECT_EQ(*back["session_id"]->stringValue(), "s");
    EXPECT_EQ(*back["n"]->numberText(), "12");
    // Compared as a number because a fraction may be written differently after the conversion,
    // whereas the whole number above has to keep its exact text.
    EXPECT_EQ(std::stod(*back["x"]->numberText()), 1.5);
    EXPECT_EQ(back["on"]->boolValue(), true);
    EXPECT_EQ(*(*back["nested"])["k"]->stringValue(), "v");
    EXPECT_EQ(back["list"]->arrayValue()->size(), 1u);
}

} // namespace
} // namespace hvk
