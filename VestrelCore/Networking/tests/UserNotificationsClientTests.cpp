/*
 * Runs the client against a scripted centre first, then against SystemUserNotificationCenter with
 * a scripted permission prompt, and last in its preview form. In the first two, answers wait in a
 * TestScheduler until advance() is called, so a test decides when a callback runs and can look at
 * the state in between. Giving the centre and the main queue separate schedulers makes a missing
 * or surplus queue hop visible.
 */
#include "VestrelCore/Networking/UserNotificationsClient.h"

#include "dispatch/TestScheduler.h"
#include "notifications/NotificationPermissionPresenter.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

/// A centre that answers on its own queue with scripted values and records what it was asked.
struct ScriptedCenter final : UserNotificationCenter {
    std::shared_ptr<TestScheduler> queue = std::make_shared<TestScheduler>();
    UNAuthorizationStatus status = UNAuthorizationStatus::notDetermined;
    bool granted = false;
    std::optional<Error> error;
    std::vector<UNNotification> delivered;
    // Counted at the moment of the call, not when the answer is delivered, which shows when the
    // client asks.
    int settingsReads = 0;
    std::vector<UNAuthorizationOptions> asked;
    // Holds one inner list per call, so a call with no identifiers still leaves a trace.
    std::vector<std::vector<std::string>> removed;
    int removedAll = 0;

    void getNotificationSettingsWithCompletionHandler(
        std::function<void(UNNotificationSettings)> completion) override {
        ++settingsReads;
        // The status is read when the queued block runs, so a test can still change it after the
        // client has asked. The block refers to this object, which must be alive when the queue
        // advances.
        queue->schedule([this, completion] { completion({status}); });
    }
    void
    requestAuthorizationWithOptions(UNAuthorizationOptions options,
                                    std::function<void(bool, std::optional<Error>)> completion) override {
        asked.push_back(options);
        queue->schedule([this, completion] { completion(granted, error); });
    }
    void getDeliveredNotificationsWithCompletionHandler(
        std::function<void(std::vector<UNNotification>)> completion) override {
        queue->schedule([this, completion] { completion(delivered); });
    }
    void removeAllDeliveredNotifications() override { ++removedAll; }
    void removeDeliveredNotificationsWithIdentifiers(const std::vector<std::string>& identifiers) override {
        removed.push_back(identifiers);
    }
};

// The client is built from center and main, so both must be declared before it. Its registration
// callback counts through the fixture.
struct Client : ::testing::Test {
    std::shared_ptr<ScriptedCenter> center = std::make_shared<ScriptedCenter>();
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    int registrations = 0;
    UserNotificationsClient client = UserNotificationsClient::live(
        center, [this] { ++registrations; }, main);
};

// The registration belongs to the delivery, not to the read: two subscribers to one publisher give
// two registrations when authorized. The other statuses, provisional and ephemeral among them,
// give none.
TEST_F(Client, StatusArrivesOnTheMainQueueAndAuthorizedAsksForAPushToken) {
    using enum UNAuthorizationStatus;
    for (auto [status, expectedRegistrations] :
         {std::pair{authorized, 2}, {denied, 0}, {provisional, 0}, {notDetermined, 0}, {ephemeral, 0}}) {
        SCOPED_TRACE(int(status));
        registrations = 0;
        center->status = status;
        auto publisher = client.getAuthorizationStatus();
        std::vector<UNAuthorizationStatus> first, second;
        auto a = publisher.sink([&](UNAuthorizationStatus s) { first.push_back(s); });
        // Only the centre's queue runs here. The value has left the centre but still waits for the
        // main queue.
        center->queue->advance();
        EXPECT_TRUE(first.empty()) << "delivered on the main queue, not the centre's";
        main->advance();
        // The second subscriber comes after the centre has answered and gets the same status
        // without the centre's queue moving again.
        auto b = publisher.sink([&](UNAuthorizationStatus s) { second.push_back(s); }); // the result stays
        main->advance();
        EXPECT_EQ(first, std::vector{status});
        EXPECT_EQ(second, std::vector{status});
        EXPECT_EQ(registrations, expectedRegistrations);
    }
    // With no subscriber the settings are still read once, because calling the closure starts the
    // read, but an authorized status then triggers no registration.
    const int reads = center->settingsReads;
    auto unsubscribed = client.getAuthorizationStatus();
    center->status = UNAuthorizationStatus::authorized;
    registrations = 0;
    center->queue->advance();
    main->advance();
    EXPECT_EQ(center->settingsReads, reads + 1) << "the settings are read when the closure is called";
    EXPECT_EQ(registrations, 0);
}

// An error wins over the flag: "granted with error" must end in a failure and deliver no value.
TEST_F(Client, RequestAuthorizationGivesTheFlagOrTheCentresError) {
    struct Case {
        const char* name;
        bool granted;
        bool error;
    } const cases[] = {
        {"granted", true, false}, {"declined", false, false}, {"granted with error", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        center->granted = c.granted;
        center->error = c.error ? std::optional<Error>(Error(UNError{UNErrorCode::notificationsNotAllowed}))
                                : std::nullopt;
        // Both start empty in each round, so a value or failure from the previous case cannot
        // satisfy this one.
        std::optional<bool> value;
        std::optional<Error> failure;
        auto subscription =
            client.requestAuthorization(UNAuthorizationOptions::alert | UNAuthorizationOptions::badge)
                .sink(
                    [&](const Completion<Error>& completion) {
                        if (completion.isFailure())
                            failure = completion.error();
                    },
                    [&](bool granted) { value = granted; });
        // The main scheduler is left alone in this test, so a result that was sent through it
        // would not arrive.
        center->queue->advance(); // no hop to the main queue
        EXPECT_EQ(value, c.error ? std::nullopt : std::optional<bool>(c.granted));
        EXPECT_EQ(failure.has_value(), c.error);
    }
    EXPECT_EQ(center->asked.back(), UNAuthorizationOptions::alert | UNAuthorizationOptions::badge);
}

TEST_F(Client, DeliveredNotificationsAreListedInOrderAndRemovalsForwarded) {
    // Lists once and returns the identifiers. An empty optional means that no answer came, which
    // differs from an answer with an empty list. The queue has to advance while the subscription
    // is still in scope.
    auto identifiers = [&] {
        std::optional<std::vector<std::string>> result;
        auto subscription =
            client.getDeliveredNotifications().sink([&](const std::vector<UNNotificationRequest>& requests) {
                result.emplace();
                for (const auto& request : requests)
                    result->push_back(request.identifier);
            });
        center->queue->advance();
        return result;
    };
    EXPECT_EQ(identifiers(), std::vector<std::string>{});
    // "b" stands before "a" to show that the centre's order is kept and not sorted.
    center->delivered = {{Date::now(), {"b", {}, std::nullopt}}, {Date::now(), {"a", {}, std::nullopt}}};
    EXPECT_EQ(identifiers(), (std::vector<std::string>{"b", "a"}));
    // An empty list is forwarded as a call of its own and not swallowed, hence the empty first
    // element expected below.
    client.removeDeliveredNotifications({});
    client.removeDeliveredNotifications({"a"});
    client.removeAllDeliverNotifications();
    EXPECT_EQ(center->removed, (std::vector<std::vector<std::string>>{{}, {"a"}}));
    EXPECT_EQ(center->removedAll, 1);
}

// Here a single scheduler serves the centre, the application and the client's main queue, so one
// advance() carries an answer through all hops.
TEST(UserNotificationsOnTheSystemCentre, PromptAnswersAndClearing) {
    using enum NotificationPermissionAnswer;
    for (auto [answer, granted] : {std::pair{allow, true}, {dontAllow, false}}) {
        auto queue = std::make_shared<TestScheduler>();
        auto application = std::make_shared<NotificationApplication>(queue);
        auto system = std::make_shared<UNUserNotificationCenter>(queue, queue, application);
        auto prompt = std::make_shared<ScriptedPermissionPresenter>();
        prompt->answerNext(answer);
        system->setPermissionPresenter(prompt);
        int registrations = 0;
        auto client = UserNotificationsClient::live(
            std::make_shared<SystemUserNotificationCenter>(system), [&] { ++registrations; }, queue);
        std::optional<bool> result;
        auto a = client.requestAuthorization(UNAuthorizationOptions::alert)
                     .sink([](const Completion<Error>&) {}, [&](bool g) { result = g; });
        std::optional<UNAuthorizationStatus> status;
        // The prompt has to be answered before the status is asked for, since
        // getAuthorizationStatus() reads the settings when it is called.
        queue->advance();
        auto b = client.getAuthorizationStatus().sink([&](UNAuthorizationStatus s) { status = s; });
        queue->advance();
        EXPECT_EQ(result, granted);
        EXPECT_EQ(status, granted ? UNAuthorizationStatus::authorized : UNAuthorizationStatus::denied);
        EXPECT_EQ(registrations, granted ? 1 : 0);
        // Asking for the status must not bring up a second prompt.
        EXPECT_EQ(prompt->requests().size(), 1u);

        application->setApplicationState(UIApplicationState::background);
        // Delivered with the application in the background. The same delivery is listed when
        // permission was given and leaves nothing behind when it was refused.
        system->deliver({"n1", {}, UNPushNotificationTrigger{}});
        // 99 is neither of the expected counts, so a first listing that does not arrive fails the
        // test.
        std::size_t listed = 99;
        auto count = [&] {
            auto c = client.getDeliveredNotifications().sink(
                [&](const std::vector<UNNotificationRequest>& requests) { listed = requests.size(); });
            queue->advance();
            return listed;
        };
        EXPECT_EQ(count(), granted ? 1u : 0u);
        client.removeAllDeliverNotifications();
        EXPECT_EQ(count(), 0u);
    }
}

// The preview needs no scheduler: both values are there as soon as sink() returns. A denied status
// goes together with a request that is not granted.
TEST(UserNotificationsPreview, AnswersAtOnce) {
    auto client = UserNotificationsClient::preview(UNAuthorizationStatus::denied);
    std::optional<UNAuthorizationStatus> status;
    auto a = client.getAuthorizationStatus().sink([&](UNAuthorizationStatus s) { status = s; });
    std::optional<bool> granted;
    auto b =
        client.requestAuthorization({}).sink([](const Completion<Error>&) {}, [&](bool g) { granted = g; });
    EXPECT_EQ(status, UNAuthorizationStatus::denied);
    EXPECT_EQ(granted, false);
}

} // namespace
} // namespace hvk
