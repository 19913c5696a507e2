/*
 * Tests the notification centre and the application's remote registration with hand-driven
 * schedulers in place of real queues. Work for the answer queue and the main queue waits in
 * separate schedulers until a test advances them, which shows both that a callback is not run
 * inline and which queue it uses. The fixture wires centre, application, prompt and delegate
 * together, and its helpers turn the asynchronous getters into plain return values.
 */
#include "notifications/UNUserNotificationCenter.h"

#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// Serves as delegate for both the centre and the application, noting what it is told and
// completing at once, inside the call.
struct RecordingDelegate : UNUserNotificationCenterDelegate, RemoteNotificationsDelegate {
    // Read when the main queue runs the call, so a test must set it before advancing that queue.
    UNNotificationPresentationOptions options;
    std::vector<std::string> presented, tapped;
    std::vector<Data> tokens;
    std::vector<std::string> failures;
    std::vector<NotificationUserInfo> pushes;

    void willPresentNotification(UNUserNotificationCenter&, const UNNotification& notification,
                                 std::function<void(UNNotificationPresentationOptions)> completion) override {
        presented.push_back(notification.request.identifier);
        completion(options);
    }
    void didReceiveNotificationResponse(UNUserNotificationCenter&, const UNNotificationResponse& response,
                                        std::function<void()> completion) override {
        // activate builds the response from the notification alone, so this checks that a response
        // carries the default action unless told otherwise.
        EXPECT_EQ(response.actionIdentifier, UNNotificationDefaultActionIdentifier);
        tapped.push_back(response.notification.request.identifier);
        completion();
    }
    void didRegisterForRemoteNotifications(const Data& token) override { tokens.push_back(token); }
    void didFailToRegisterForRemoteNotifications(const Error& error) override {
        failures.push_back(error.description());
    }
    void didReceiveRemoteNotification(const NotificationUserInfo& userInfo,
                                      std::function<void(UIBackgroundFetchResult)> completion) override {
        pushes.push_back(userInfo);
        completion(UIBackgroundFetchResult::noData);
    }
};

// Members are initialised in the order written, and the later ones use the earlier: the
// application needs main, and the centre needs both schedulers and the application. Keep that
// order when adding members.
struct Centre : ::testing::Test {
    std::shared_ptr<TestScheduler> answers = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<NotificationApplication> application = std::make_shared<NotificationApplication>(main);
    std::shared_ptr<UNUserNotificationCenter> center =
        std::make_shared<UNUserNotificationCenter>(answers, main, application);
    std::shared_ptr<ScriptedPermissionPresenter> prompt = std::make_shared<ScriptedPermissionPresenter>();
    // The centre holds its delegate weakly, so this member is what keeps it alive during a test.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

    void SetUp() override {
        center->setPermissionPresenter(prompt);
        center->setDelegate(delegate);
        application->setDelegate(delegate);
    }
    // The callback writes to a local variable, so the queue must be advanced before returning;
    // otherwise it would run later with a dangling reference.
    UNNotificationSettings settings() {
        std::optional<UNNotificationSettings> result;
        center->getNotificationSettings([&](UNNotificationSettings s) { result = s; });
        EXPECT_FALSE(result); // answered on the centre's queue, never inline
        answers->advance();
        return result.value();
    }
    std::vector<std::string> delivered() {
        std::vector<std::string> identifiers;
        center->getDeliveredNotifications([&](std::vector<UNNotification> notifications) {
            for (const auto& notification : notifications)
                identifiers.push_back(notification.request.identifier);
        });
        // Fills the list through the callback above; without this the helper would return an empty
        // list whatever was delivered.
        answers->advance();
        return identifiers;
    }
    // The push trigger has no interval, so passing such a request to add schedules it without
    // delay.
    static UNNotificationRequest request(std::string identifier) {
        return {std::move(identifier),
                {"Title", "", "Body", std::nullopt, true, {}},
                UNPushNotificationTrigger{}};
    }
};

// Each case makes the same request twice on a new centre and then checks the result, the number of
// prompts and the stored settings. The provisional case expects no prompt at all, although its
// scripted answer would be dontAllow.
TEST_F(Centre, PermissionIsAskedOnceAndTheDecisionStays) {
    using enum NotificationPermissionAnswer;
    const auto alertAndSound = UNAuthorizationOptions::alert | UNAuthorizationOptions::sound;
    struct Case {
        const char* name;
        NotificationPermissionAnswer answer;
        UNAuthorizationOptions options;
        bool granted;
        UNAuthorizationStatus status;
        int prompts;
    } const cases[] = {
        {"allowed", allow, alertAndSound, true, UNAuthorizationStatus::authorized, 1},
        {"declined", dontAllow, alertAndSound, false, UNAuthorizationStatus::denied, 1},
        {"provisional asks nobody", dontAllow,
         UNAuthorizationOptions::alert | UNAuthorizationOptions::provisional, true,
         UNAuthorizationStatus::provisional, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<UNUserNotificationCenter>(answers, main, application);
        // The presenter is constructed with the opposite of the expected answer, so in the two
        // prompting cases the right status shows that the answer queued by answerNext was used.
        auto presenter = std::make_shared<ScriptedPermissionPresenter>(c.answer == allow ? dontAllow : allow);
        presenter->answerNext(c.answer);
        fresh->setPermissionPresenter(presenter);
        // The settings() helper asks the fixture's centre, so the new one has to take its place.
        center = fresh;
        EXPECT_EQ(settings().authorizationStatus, UNAuthorizationStatus::notDetermined);
        for (int round = 0; round < 2; ++round) { // the second request must not prompt again
            std::optional<bool> granted;
            center->requestAuthorization(c.options, [&](bool g, std::optional<Error> error) {
                EXPECT_FALSE(error);
                granted = g;
            });
            // Checks that the optional is still empty, not that permission was refused: the
            // presenter answers at once, yet the completion has to wait for the queue.
            EXPECT_FALSE(granted);
            answers->advance();
            // An empty optional is unequal to both true and false, so this also fails if the
            // completion did not run.
            EXPECT_EQ(granted, c.granted);
        }
        EXPECT_EQ(int(presenter->requests().size()), c.prompts);
        auto now = settings();
        EXPECT_EQ(now.authorizationStatus, c.status);
        // Sound is on in the allowed case alone: the declined one asked for it but was refused,
        // and the provisional one was granted without asking for it.
        EXPECT_EQ(now.soundSetting == UNNotificationSetting::enabled,
                  c.granted && c.options.contains(UNAuthorizationOptions::sound));
    }
}

TEST_F(Centre, WithoutAPromptTheRequestFailsAndNothingIsDecided) {
    center->setPermissionPresenter(nullptr);
    std::optional<Error> failure;
    center->requestAuthorization(UNAuthorizationOptions::alert,
                                 [&](bool granted, std::optional<Error> error) {
                                     EXPECT_FALSE(granted);
                                     failure = error;
                                 });
    answers->advance();
    // Stops the test here if there is no error, since the next lines look inside it.
    ASSERT_TRUE(failure);
    ASSERT_TRUE(failure->is<UNError>());
    EXPECT_EQ(failure->as<UNError>()->code, UNErrorCode::notificationsNotAllowed);
    EXPECT_EQ(settings().authorizationStatus, UNAuthorizationStatus::notDetermined);
}

// Follows one observer through registration, a granted prompt, a repeated status and two changes
// in quick succession.
TEST_F(Centre, TheStatusIsAnnouncedOnTheMainQueueAtOnceAndOnEveryChange) {
    using enum UNAuthorizationStatus;
    std::vector<UNAuthorizationStatus> heard;
    center->setAuthorizationObserver([&](UNAuthorizationStatus status) { heard.push_back(status); });
    EXPECT_TRUE(heard.empty()) << "announced inline, off the main queue";
    main->advance();
    EXPECT_EQ(heard, (std::vector{notDetermined}));

    prompt->answerNext(NotificationPermissionAnswer::allow);
    // The scripted presenter answers inside this call, so the status is already authorized and its
    // announcement queued when the call returns.
    center->requestAuthorization(UNAuthorizationOptions::alert, [](bool, std::optional<Error>) {});
    answers->advance();
    main->advance();
    center->setAuthorizationStatus(authorized); // no change: nothing to tell
    main->advance();
    center->setAuthorizationStatus(denied);
    main->advance();
    EXPECT_EQ(heard, (std::vector{notDetermined, authorized, denied}));

    // Two changes queued before the main queue runs: both announcements tell the last status.
    center->setAuthorizationStatus(provisional);
    center->setAuthorizationStatus(authorized);
    main->advance();
    // The last two entries are equal because each announcement reads the status when it runs. Had
    // the status been captured at the time of the change, they would be provisional and
    // authorized.
    EXPECT_EQ(heard, (std::vector{notDetermined, authorized, denied, authorized, authorized}));
}

// The table covers what deliver can do with a notification, and the part after the loop covers
// removal from the list. The denied case is active and would choose a banner, which shows that the
// status is checked before the delegate is asked.
TEST_F(Centre, ArrivingNotificationsAreListedByStateAndChoiceAndCleared) {
    const UNNotificationPresentationOptions none{},
        banner = UNNotificationPresentationOptions::banner | UNNotificationPresentationOptions::sound;
    struct Case {
        const char* name;
        UNAuthorizationStatus status;
        UIApplicationState state;
        UNNotificationPresentationOptions options;
        bool delegateAsked, listed;
    } const cases[] = {
        {"foreground, shown", UNAuthorizationStatus::authorized, UIApplicationState::active, banner, true,
         true},
        {"foreground, kept quiet", UNAuthorizationStatus::authorized, UIApplicationState::active, none, true,
         false},
        {"background", UNAuthorizationStatus::authorized, UIApplicationState::background, none, false, true},
        {"denied", UNAuthorizationStatus::denied, UIApplicationState::active, banner, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one centre and one delegate, so leftovers from the previous case have to
        // go first.
        center->removeAllDeliveredNotifications();
        delegate->presented.clear();
        center->setAuthorizationStatus(c.status);
        application->setApplicationState(c.state);
        delegate->options = c.options;
        center->deliver(request(c.name));
        EXPECT_TRUE(delegate->presented.empty()); // the delegate runs on the main queue
        // Must come before delivered() is read, since in the foreground the notification is listed
        // when the delegate answers on this queue.
        main->advance();
        EXPECT_EQ(delegate->presented.size(), c.delegateAsked ? 1u : 0u);
        EXPECT_EQ(delivered(), c.listed ? std::vector<std::string>{c.name} : std::vector<std::string>{});
    }

    center->setAuthorizationStatus(UNAuthorizationStatus::authorized);
    // In the background deliver lists a notification directly, so the main queue need not run
    // before the list is read.
    application->setApplicationState(UIApplicationState::background);
    for (const char* identifier : {"a", "b", "c"})
        center->deliver(request(identifier));
    center->removeDeliveredNotifications({"b", "unknown"});
    EXPECT_EQ(delivered(), (std::vector<std::string>{"a", "c"}));
    center->removeAllDeliveredNotifications();
    EXPECT_TRUE(delivered().empty());
}

// Follows a local notification from add through its timer to the list, and from a tap to the
// delegate.
TEST_F(Centre, LocalNotificationFiresAfterItsIntervalAndATapReachesTheDelegate) {
    using namespace std::chrono_literals;
    center->setAuthorizationStatus(UNAuthorizationStatus::authorized);
    application->setApplicationState(UIApplicationState::background);
    auto local = request("payment");
    local.trigger = UNTimeIntervalNotificationTrigger{5s};
    center->add(local);
    center->add(request("cancelled"));
    // This request has no delay and would fire at the first advance, so it has to be removed
    // before the queue runs.
    center->removePendingNotificationRequests({"cancelled"});
    // Four of the five seconds pass, so nothing may be listed yet; the further second below
    // reaches the interval exactly and fires the timer.
    answers->advance(4s);
    EXPECT_TRUE(delivered().empty());
    answers->advance(1s);
    EXPECT_EQ(delivered(), std::vector<std::string>{"payment"});

    EXPECT_FALSE(center->activate("unknown"));
    EXPECT_TRUE(center->activate("payment"));
    // The tap has already removed the entry from the list; the delegate hears of it when this
    // queue runs.
    main->advance();
    EXPECT_EQ(delegate->tapped, std::vector<std::string>{"payment"});
    EXPECT_TRUE(delivered().empty());
}

// Both observers are set before anything happens, and both have to stay silent until the main
// queue runs.
TEST_F(Centre, EveryListedNotificationAndBadgeIsAnnouncedOnTheMainQueue) {
    std::vector<std::string> listed;
    std::vector<int> badges;
    center->setListedObserver([&](const UNNotification& n) { listed.push_back(n.request.identifier); });
    application->setBadgeObserver([&](int badge) { badges.push_back(badge); });
    center->setAuthorizationStatus(UNAuthorizationStatus::authorized);

    application->setApplicationState(UIApplicationState::background);
    center->deliver(request("in the background"));
    application->setApplicationIconBadgeNumber(4);
    application->setApplicationIconBadgeNumber(-2);
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(badges.empty());
    // Runs the announcements made in the background before the application becomes active for the
    // second half.
    main->advance();
    application->setApplicationState(UIApplicationState::active);
    delegate->options = UNNotificationPresentationOptions::banner;
    center->deliver(request("shown in front"));
    main->advance();
    delegate->options = {};
    // With no options the delegate is still asked, but the notification is not listed and so not
    // announced.
    center->deliver(request("kept quiet"));
    main->advance();
    EXPECT_EQ(listed, (std::vector<std::string>{"in the background", "shown in front"}));
    // The badge of -2 is announced as 0, so negative numbers are raised to zero.
    EXPECT_EQ(badges, (std::vector<int>{4, 0}));
}

// Covers a successful registration, a failed one and an incoming push, all reported to the
// delegate through the main queue.
TEST_F(Centre, RemoteRegistrationYieldsTheTokenOrTheFailureOnTheMainQueue) {
    application->setDeviceToken({0x0a, 0xff});
    EXPECT_FALSE(application->isRegisteredForRemoteNotifications());
    application->registerForRemoteNotifications();
    EXPECT_TRUE(delegate->tokens.empty());
    main->advance();
    EXPECT_EQ(delegate->tokens, std::vector<Data>{Data({0x0a, 0xff})});
    EXPECT_TRUE(application->isRegisteredForRemoteNotifications());

    // Undoes the first registration, so that the final check shows the failed attempt left the
    // application unregistered.
    application->unregisterForRemoteNotifications();
    application->failNextRegistration(Error(UNError{UNErrorCode::notificationsNotAllowed}));
    application->registerForRemoteNotifications();
    main->advance();
    // The text comes from UNError::description through the wrapping Error, so changing the wording
    // there breaks this check.
    EXPECT_EQ(delegate->failures, std::vector<std::string>{"Notifications are not allowed"});
    EXPECT_FALSE(application->isRegisteredForRemoteNotifications());
    // The failed attempt is counted as well.
    EXPECT_EQ(application->registrationRequestCount(), 2);

    application->receiveRemoteNotification({{"aps", std::string("x")}});
    main->advance();
    EXPECT_EQ(delegate->pushes.size(), 1u);
    // The delegate completes with noData inside its call, and the application keeps that value.
    EXPECT_EQ(application->lastFetchResult(), UIBackgroundFetchResult::noData);
    // An application that was given no token has one of 32 bytes by default, unlike the two-byte
    // token set above.
    EXPECT_EQ(NotificationApplication(main).deviceToken().size(), 32u);
}

} // namespace
} // namespace hvk
