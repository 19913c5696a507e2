/*
 * Runs the device protection, app update, maintenance and notification checks against simulated
 * devices, scripted route answers and private defaults, and compares what they answer at once with
 * the expected outcome. outcomeOf reduces an answer to a kind, its results and a blocking view,
 * and several tests then host that view, tap its buttons and post app notifications. The checks
 * read process-wide state: the Container, the scripted "startup" routes and the AppCore
 * maintenance list. A test therefore has to put its device, client or route answer in place before
 * it runs the check.
 */
#include "StartupTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelStartup/StartupChecks.h"
#include "VestrelStartup/StartupScreens.h"
#include "foundation/NotificationCenter.h"
#include "dispatch/MainQueue.h"
#include "foundation/Calendar.h"
#include "localauth/SimulatedDevice.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace startup_test;
using StartupRoutes = app_test::ScriptedModule<7>;

/// What a check answered at once.
struct Outcome {
    // Stays pending if the publisher neither delivers a value nor fails in time, which includes
    // one that merely finishes.
    enum class Kind { pending, passed, blocked, api } kind = Kind::pending;
    Results results;
    AnyView blockingView;
};

// Subscribes and reports only what has arrived by the time it returns. The callbacks write into a
// local through a reference, so an answer that comes later is not reflected; a check that passes
// must deliver its value synchronously to be seen as passed.
Outcome outcomeOf(const StartupCheckResults& answer) {
    Outcome outcome;
    auto subscription = answer.sink(
        [&](const Completion<StartupCheckErrorCase>& completion) {
            // A normal finish follows the value, so it must leave the kind alone or it would
            // overwrite passed.
            if (!completion.isFailure())
                return;
            // Only the check case carries a view to show; a failure of another case is reported as
            // api, without a view.
            if (auto* blocked = std::get_if<StartupCheckErrorCase::check>(&completion.error().value)) {
                outcome.kind = Outcome::Kind::blocked;
                outcome.blockingView = blocked->result.view;
            } else {
                outcome.kind = Outcome::Kind::api;
            }
        },
        [&](const Results& results) {
            outcome.kind = Outcome::Kind::passed;
            outcome.results = results;
        });
    return outcome;
}

class StartupChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureFontProvider();
        settingsRuns = registerCountingSettingsClient();
        StartupRoutes::ensureRegistered();
    }
    // The route answers and the AppCore list outlive the fixture, so they are reset here. The
    // queue is drained last, so that work still waiting on it runs within this test and not during
    // the next one.
    void TearDown() override {
        StartupRoutes::answers().clear();
        AppCore::shared().maintenanceResponses = std::vector<MaintenanceResponse>{};
        MainQueue::shared().runUntilIdle();
    }
    // Adds or replaces the answer for one path and keeps the paths set earlier in the same test,
    // then installs a new handler for the whole "startup" host.
    void answerStartupRoute(const std::string& path, ModularResponse response) {
        routes.insert_or_assign(path, std::move(response));
        // The handler owns a copy of the map, so it does not depend on the fixture's lifetime. In
        // return, a later change to routes has no effect until this method installs a new handler.
        auto copy = routes;
        StartupRoutes::answers()["startup"] = [copy](const URL& url, const std::any&) -> std::optional<ModularResponse> {
            // The lookup uses the path alone, so the key is "/fetchAppUpdateData" and not the full
            // URL. A path without an entry gives no answer, as if no module had handled it.
            auto found = copy.find(url.path());
            if (found == copy.end())
                return std::nullopt;
            return found->second;
        };
    }

    // Counts how often the settings were opened; it is shared with the client registered in SetUp.
    std::shared_ptr<int> settingsRuns;
    std::map<std::string, ModularResponse> routes;
};

// --- Device protection ---

TEST_F(StartupChecksTest, DeviceProtectionPassesWithUsableOrLockedOutBiometrics) {
    struct Case {
        const char* name;
        LABiometryType type;
        bool enrolled, lockedOut;
        Outcome::Kind expected;
    };
    // A lockout after failed attempts still means that biometrics are enrolled, so that row
    // passes. With nothing enrolled or no hardware the check blocks.
    const Case cases[] = {
        {"face id", LABiometryType::faceID, true, false, Outcome::Kind::passed},
        {"touch id", LABiometryType::touchID, true, false, Outcome::Kind::passed},
        {"locked out", LABiometryType::faceID, true, true, Outcome::Kind::passed},
        {"nothing enrolled", LABiometryType::faceID, false, false, Outcome::Kind::blocked},
        {"no hardware", LABiometryType::none, false, false, Outcome::Kind::blocked},
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<SimulatedDevice>();
        device->setBiometryType(c.type);
        device->setBiometricsEnrolled(c.enrolled);
        device->setBiometryLockedOut(c.lockedOut);
        // The check is built without arguments, so the device reaches it through the shared
        // Container and has to be registered before run is called.
        Container::shared().register_<SimulatedDevice>([device] { return device; });
        auto outcome = outcomeOf(DeviceProtectionCheck{}.run(nullptr, nullptr));
        EXPECT_EQ(outcome.kind, c.expected) << c.name;
        // A pass brings no extra results, so the startup has nothing optional to show for this
        // check.
        if (outcome.kind == Outcome::Kind::passed) {
            EXPECT_TRUE(outcome.results.empty()) << c.name;
        }
    }
}

TEST_F(StartupChecksTest, TheInsecureScreenOpensSettingsAlertsWhileStillOffAndRestartsInTheForeground) {
    auto device = std::make_shared<SimulatedDevice>();
    device->setBiometryType(LABiometryType::faceID);
    device->setBiometricsEnrolled(false);
    // The Container hands out this same device object, which is why the enrollment changed further
    // down is seen by the screen without a new registration.
    Container::shared().register_<SimulatedDevice>([device] { return device; });
    int restarts = 0;
    auto outcome = outcomeOf(DeviceProtectionCheck{}.run([&] { ++restarts; }, nullptr));
    ASSERT_EQ(outcome.kind, Outcome::Kind::blocked);

    TestHost host(outcome.blockingView);
    EXPECT_TRUE(host.exists(byText(L10n::startup_device_enable_biometrics_prompt_title_ios())));
    EXPECT_TRUE(host.exists(byText(L10n::startup_device_enable_biometrics_prompt_description_ios(
        L10n::generic_face_id(), L10n::generic_face_id()))));
    // The lookup finds the label, so the tap has to go to the interactive element around it.
    host.find(byText(L10n::generic_go_to_settings())).interactiveAncestor().tap();
    EXPECT_EQ(*settingsRuns, 1);
    EXPECT_TRUE(host.presented().empty()); // the button never raises the alert

    // Becoming active makes the screen look at the device again. Nothing is enrolled yet, so the
    // alert appears once the host has processed the notification.
    NotificationCenter::default_().post("UIApplicationDidBecomeActiveNotification");
    host.runUntilIdle();
    EXPECT_FALSE(host.presented().empty());
    // The first alert must be gone before the next activation; otherwise the check for an empty
    // presentation below would fail because of the old alert.
    host.dismissTop();

    device->setBiometricsEnrolled(true);
    NotificationCenter::default_().post("UIApplicationDidBecomeActiveNotification");
    host.runUntilIdle();
    EXPECT_TRUE(host.presented().empty());

    // The restart hangs on entering the foreground and not on becoming active: two activations
    // have gone by, and the count after this one notification is 1, not 3.
    NotificationCenter::default_().post("UISceneWillEnterForegroundNotification");
    host.runUntilIdle();
    EXPECT_EQ(restarts, 1);
}

TEST_F(StartupChecksTest, TheBiometryNameFollowsTheDevice) {
    struct Case {
        LABiometryType type;
        std::string name;
    };
    // A device without biometry has no name to show, so the result is an empty string and not a
    // fallback text.
    const Case cases[] = {{LABiometryType::touchID, L10n::generic_touch_id()},
                          {LABiometryType::faceID, L10n::generic_face_id()},
                          {LABiometryType::none, ""}};
    for (const auto& c : cases) {
        auto device = std::make_shared<SimulatedDevice>();
        device->setBiometryType(c.type);
        // The device is passed in directly, so this test needs no Container registration.
        EXPECT_EQ(biometryName(device), c.name);
    }
}

// --- App update ---

using UpdateData = AnyPublisher<std::optional<AppUpdateCheckData>, Never>;

TEST_F(StartupChecksTest, AppUpdateAnswersDecideBetweenPassBlockAndOffer) {
    struct Case {
        const char* name;
        std::optional<ModularResponse> answer;
        Outcome::Kind expected;
        bool offersView;
    };
    // The first field of AppUpdateCheckData picks the outcome: unset means that no update is due,
    // false blocks, and true passes with one offer. A missing module, a view, data of another type
    // and an empty optional all pass, so an unusable answer does not stop the startup.
    const Case cases[] = {
        {"no module", std::nullopt, Outcome::Kind::passed, false},
        {"a view instead of data", app_test::textScreen("x"), Outcome::Kind::passed, false},
        {"data of another type", ModularResponse::makeData(42), Outcome::Kind::passed, false},
        {"no data", ModularResponse::makeData(UpdateData(Just(std::optional<AppUpdateCheckData>()))),
         Outcome::Kind::passed, false},
        {"no update due",
         ModularResponse::makeData(UpdateData(Just(std::optional<AppUpdateCheckData>(AppUpdateCheckData{})))),
         Outcome::Kind::passed, false},
        {"mandatory",
         ModularResponse::makeData(
             UpdateData(Just(std::optional<AppUpdateCheckData>(AppUpdateCheckData{false, "next"})))),
         Outcome::Kind::blocked, false},
        {"optional",
         ModularResponse::makeData(UpdateData(Just(std::optional<AppUpdateCheckData>(AppUpdateCheckData{true, {}})))),
         Outcome::Kind::passed, true},
    };
    for (const auto& c : cases) {
        // One fixture serves the whole loop, so both the map and the installed handler are
        // emptied. Clearing only the map would leave the old handler answering from its own copy.
        routes.clear();
        StartupRoutes::answers().clear();
        if (c.answer)
            answerStartupRoute("/fetchAppUpdateData", *c.answer);
        // Each row gets its own store, so a date stored for one row could not suppress the offer
        // in another.
        PrivateDefaults store;
        auto outcome = outcomeOf(AppUpdateCheck(store.defaults).run(nullptr, nullptr));
        EXPECT_EQ(outcome.kind, c.expected) << c.name;
        EXPECT_EQ(outcome.results.size(), c.offersView ? 1u : 0u) << c.name;
        // The size is tested again because the expectation above does not stop the test, and
        // indexing an empty vector would be undefined.
        if (c.offersView && !outcome.results.empty()) {
            EXPECT_FALSE(outcome.results[0].todo) << c.name;
            EXPECT_TRUE(outcome.results[0].view) << c.name;
        }
        // Making the offer does not store the date; tapping skip does. A user who leaves without
        // choosing is therefore offered the update again on the same day.
        EXPECT_FALSE(store.defaults.string("optionalAppUpdateCheckShownDate")) << c.name;
    }
}

TEST_F(StartupChecksTest, TheOptionalHintComesOncePerCalendarDay) {
    const Date today = *isoDayDate("2026-12-17");
    // The clock stands at 00:01 on 2026-12-17, so a hint stored for 2026-12-16 is due again
    // although the new day is only a minute old.
    const Date oneMinuteAfterMidnight = today.addingTimeInterval(60);
    struct Case {
        const char* stored;
        bool due;
    };
    // Only the current day suppresses the hint. An empty string, a word, the impossible month 13
    // and the future day 2026-12-18 all leave it due, so a damaged value or a clock that was set
    // back cannot hide the hint for long.
    const Case cases[] = {{"", true},           {"2026-12-16", true}, {"2026-12-17", false},
                          {"2024-13-45", true}, {"word", true},       {"2026-12-18", true}};
    for (const auto& c : cases) {
        PrivateDefaults store;
        store.defaults.set(PropertyValue(std::string(c.stored)), "optionalAppUpdateCheckShownDate");
        AppUpdateCheck check(store.defaults, [oneMinuteAfterMidnight] { return oneMinuteAfterMidnight; });
        EXPECT_EQ(check.isOptionalHintDue(), c.due) << c.stored;
    }
}

TEST_F(StartupChecksTest, SkippingTheOptionalUpdateStoresTodayAndContinues) {
    answerStartupRoute("/fetchAppUpdateData", ModularResponse::makeData(UpdateData(
                                                  Just(std::optional<AppUpdateCheckData>(AppUpdateCheckData{true, "x"})))));
    PrivateDefaults store;
    const Date now = *isoDayDate("2026-03-05");
    int continues = 0;
    // The injected clock fixes the day that gets stored. The restart callback is null because
    // skipping is expected to call only the continue callback.
    auto outcome = outcomeOf(AppUpdateCheck(store.defaults, [now] { return now; }).run(nullptr, [&] { ++continues; }));
    ASSERT_EQ(outcome.results.size(), 1u);
    TestHost host(*outcome.results[0].view);
    EXPECT_TRUE(host.exists(byText(L10n::startup_app_update_optional_title())));
    host.find(byText(L10n::startup_app_update_optional_skip_button_text())).interactiveAncestor().tap();
    EXPECT_EQ(store.defaults.string("optionalAppUpdateCheckShownDate"), "2026-03-05");
    EXPECT_EQ(continues, 1);
    // A second check with the same store and clock reads the date just written, 2026-03-05, and
    // offers nothing more that day.
    EXPECT_EQ(outcomeOf(AppUpdateCheck(store.defaults, [now] { return now; }).run(nullptr, nullptr)).results.size(), 0u);
}

TEST_F(StartupChecksTest, TheMandatoryUpdateScreenHasNoSkipAndRestartsInTheForeground) {
    // The false in the first field is enough to block; the second field is left empty here.
    answerStartupRoute("/fetchAppUpdateData", ModularResponse::makeData(UpdateData(
                                                  Just(std::optional<AppUpdateCheckData>(AppUpdateCheckData{false, {}})))));
    PrivateDefaults store;
    int restarts = 0;
    auto outcome = outcomeOf(AppUpdateCheck(store.defaults).run([&] { ++restarts; }, nullptr));
    ASSERT_EQ(outcome.kind, Outcome::Kind::blocked);
    TestHost host(outcome.blockingView);
    EXPECT_TRUE(host.exists(byText(L10n::startup_app_update_mandatory_title())));
    EXPECT_FALSE(host.exists(byText(L10n::startup_app_update_optional_skip_button_text())));
    // Returning to the foreground calls the restart callback that was given to run, so the startup
    // can check again after the user has been to the store.
    NotificationCenter::default_().post("UISceneWillEnterForegroundNotification");
    host.runUntilIdle();
    EXPECT_EQ(restarts, 1);
}

// --- Maintenance ---

using Messages = AnyPublisher<std::vector<MaintenanceResponse>, Never>;

// Derives the text from the title, so "e" gives "e text" and messages with different titles
// compare as unequal. The last field stays empty.
MaintenanceResponse maintenanceMessage(std::optional<bool> active, bool available, std::string title) {
    return MaintenanceResponse{active, available, title, title + " text", std::nullopt};
}

TEST_F(StartupChecksTest, MaintenanceMessagesBlockOrAreHandedToAppCore) {
    // Put into AppCore before each row, so that a check which publishes nothing can be told from
    // one which publishes an empty list.
    const auto previous = maintenanceMessage(true, true, "previous");
    struct Case {
        const char* name;
        std::vector<MaintenanceResponse> messages;
        Outcome::Kind expected;
        // The AppCore list expected after the run; {previous} means that the check left it
        // untouched.
        std::vector<MaintenanceResponse> published;
        // Null where the check passes and there is no blocking view to host.
        const char* shownTitle;
    };
    // A message counts as active only when its flag is true; false and unset are both dropped,
    // which publishes an empty list. No messages at all leave the old list in place. One active
    // message with the system unavailable blocks even after an available one, publishes nothing,
    // and the first such message supplies the screen: "f" and not "g".
    const Case cases[] = {
        {"none", {}, Outcome::Kind::passed, {previous}, nullptr},
        {"inactive only", {maintenanceMessage(false, false, "a"), maintenanceMessage(std::nullopt, false, "b")}, Outcome::Kind::passed, {},
         nullptr},
        {"available", {maintenanceMessage(true, true, "c")}, Outcome::Kind::passed, {maintenanceMessage(true, true, "c")}, nullptr},
        {"available then unavailable", {maintenanceMessage(true, true, "d"), maintenanceMessage(true, false, "e")}, Outcome::Kind::blocked,
         {previous}, "e"},
        {"two unavailable", {maintenanceMessage(true, false, "f"), maintenanceMessage(true, false, "g")}, Outcome::Kind::blocked,
         {previous}, "f"},
    };
    for (const auto& c : cases) {
        AppCore::shared().maintenanceResponses = std::vector<MaintenanceResponse>{previous};
        answerStartupRoute("/fetchMaintenanceInfo", ModularResponse::makeData(Messages(Just(c.messages))));
        auto outcome = outcomeOf(MaintenanceCheck{}.run(nullptr, nullptr));
        // The queue is drained before AppCore is read, so that a list handed over through the main
        // queue is counted.
        MainQueue::shared().runUntilIdle();
        EXPECT_EQ(outcome.kind, c.expected) << c.name;
        // Messages that do not block travel through AppCore and are not returned as results, even
        // when the system is available and a message is active.
        EXPECT_TRUE(outcome.results.empty()) << c.name;
        EXPECT_EQ(AppCore::shared().maintenanceResponses.value(), c.published) << c.name;
        if (c.shownTitle) {
            TestHost host(outcome.blockingView);
            EXPECT_TRUE(host.exists(byText(c.shownTitle))) << c.name;
            EXPECT_TRUE(host.exists(byText(L10n::generic_contact_us()))) << c.name;
            // The blocking screen offers contact but no way to continue, since the system is
            // unavailable.
            EXPECT_FALSE(host.exists(byText(L10n::generic_continue()))) << c.name;
        }
    }
}

// Covers both ways of getting no usable data: first no route answers at all, then the route
// answers with a view. Neither may block the startup.
TEST_F(StartupChecksTest, MaintenanceWithoutAnAnswerPasses) {
    EXPECT_EQ(outcomeOf(MaintenanceCheck{}.run(nullptr, nullptr)).kind, Outcome::Kind::passed);
    answerStartupRoute("/fetchMaintenanceInfo", app_test::textScreen("not data"));
    EXPECT_EQ(outcomeOf(MaintenanceCheck{}.run(nullptr, nullptr)).kind, Outcome::Kind::passed);
}

// --- Notification opt-in ---

TEST_F(StartupChecksTest, TheOptInBlocksOnlyAnUndecidedUserWhoDidNotPutItOff) {
    struct Case {
        UNAuthorizationStatus status;
        bool done;
        Outcome::Kind expected;
    };
    // Blocking takes both an undecided status and an unset flag. Denied, authorized and ephemeral
    // pass although the flag is unset, so a decided status is enough by itself.
    const Case cases[] = {
        {UNAuthorizationStatus::notDetermined, false, Outcome::Kind::blocked},
        {UNAuthorizationStatus::notDetermined, true, Outcome::Kind::passed},
        {UNAuthorizationStatus::denied, false, Outcome::Kind::passed},
        {UNAuthorizationStatus::authorized, false, Outcome::Kind::passed},
        {UNAuthorizationStatus::provisional, true, Outcome::Kind::passed},
        {UNAuthorizationStatus::ephemeral, false, Outcome::Kind::passed},
    };
    for (const auto& c : cases) {
        // The status is captured by value because the factory stays in the Container after the
        // loop and its table are gone. The check gets its client as an argument; the registration
        // is there for the view model behind the screen, whose constructor takes none.
        Container::shared().register_<UserNotificationsClient>(
            [status = c.status] { return UserNotificationsClient::preview(status); });
        PrivateDefaults store;
        // The key is written only for a user who put the question off, so the other rows also
        // cover a store that has never held the flag.
        if (c.done)
            store.defaults.set(PropertyValue(true), "notificationStartupCheckDone");
        auto outcome =
            outcomeOf(PushNotificationCheck(UserNotificationsClient::preview(c.status), store.defaults).run(nullptr, nullptr));
        EXPECT_EQ(outcome.kind, c.expected) << static_cast<int>(c.status) << " " << c.done;
        if (c.expected == Outcome::Kind::blocked) {
            TestHost host(outcome.blockingView);
            EXPECT_TRUE(host.exists(byText(L10n::startup_push_notifications_enable_button())));
            EXPECT_TRUE(host.exists(byText(L10n::startup_push_notifications_prompt_body_2())));
        }
    }
}

TEST_F(StartupChecksTest, LaterStoresTheFlagAndRestarts) {
    // Putting the question off does not need the notification system, so the failing client is
    // registered here.
    Container::shared().register_<UserNotificationsClient>([] { return UserNotificationsClient::failing(); });
    PrivateDefaults store;
    int restarts = 0;
    PushNotificationViewModel model([&] { ++restarts; }, UNAuthorizationStatus::notDetermined, store.defaults);
    model.laterButtonAction();
    EXPECT_TRUE(store.defaults.boolean("notificationStartupCheckDone"));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(*settingsRuns, 0);
}

TEST_F(StartupChecksTest, EnableAsksTheSystemAndRestartsOnTheMainQueue) {
    // The client reports denied and the restart is still expected, so it does not depend on the
    // user agreeing.
    Container::shared().register_<UserNotificationsClient>(
        [] { return UserNotificationsClient::preview(UNAuthorizationStatus::denied); });
    // This scheduler holds deliveries until advance is called, which makes the step from 0 to 1
    // restarts visible.
    auto main = std::make_shared<TestScheduler>();
    PrivateDefaults store;
    int restarts = 0;
    PushNotificationViewModel model([&] { ++restarts; }, UNAuthorizationStatus::notDetermined, store.defaults, main);
    EXPECT_EQ(model.primaryButtonText.value(), L10n::startup_push_notifications_enable_button());
    model.primaryButtonAction();
    EXPECT_EQ(restarts, 0); // received on the main queue
    main->advance();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(*settingsRuns, 0);
    // Only the later button writes the flag; asking the system leaves it unset.
    EXPECT_FALSE(store.defaults.boolean("notificationStartupCheckDone"));
}

TEST_F(StartupChecksTest, ADecidedStatusOffersTheSettingsInstead) {
    Container::shared().register_<UserNotificationsClient>([] { return UserNotificationsClient::failing(); });
    PrivateDefaults store;
    int restarts = 0;
    // The status given to the constructor selects both the button's label and its action: here it
    // opens the settings instead of asking the system again.
    PushNotificationViewModel model([&] { ++restarts; }, UNAuthorizationStatus::denied, store.defaults);
    EXPECT_EQ(model.primaryButtonText.value(), L10n::generic_adjust_settings());
    model.primaryButtonAction();
    EXPECT_EQ(*settingsRuns, 1);
    // Opening the settings does not restart by itself, so the screen stays while the user is away.
    EXPECT_EQ(restarts, 0);
}

} // namespace
} // namespace hvk
