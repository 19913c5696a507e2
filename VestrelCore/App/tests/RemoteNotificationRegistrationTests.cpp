/*
 * Drives the remote registration decision of AppCore on a hand-run scheduler, then the
 * authorization status request against the current notification centre. The first half hands the
 * core an application object through a factory and compares its request count before and after the
 * queue runs. The second half gets its answer on another thread, so it waits on a condition
 * variable.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/NotificationAuthorization.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "notifications/NotificationApplication.h"
#include "notifications/UNUserNotificationCenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace hvk {
namespace {

TEST(RemoteNotificationRegistration, OnlyAnAuthorisedUnregisteredAppAsksAndOnlyOnTheMainQueue) {
    struct Case {
        const char* name;
        UNAuthorizationStatus status;
        bool registeredBefore;
        // Counts further requests only, so a row registered beforehand can expect 0 whatever the
        // count already stands at.
        int requests;
    } const cases[] = {
        {"authorised", UNAuthorizationStatus::authorized, false, 1},
        {"authorised, registered already", UNAuthorizationStatus::authorized, true, 0},
        {"provisional", UNAuthorizationStatus::provisional, false, 0},
        {"denied", UNAuthorizationStatus::denied, false, 0},
        {"not determined", UNAuthorizationStatus::notDetermined, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto main = std::make_shared<TestScheduler>();
        auto core = std::make_shared<AppCore>(main);
        auto application = std::make_shared<NotificationApplication>(main);
        core->notificationApplication = [application] { return application; };
        if (c.registeredBefore) {
            application->registerForRemoteNotifications();
            // The earlier registration has to run before the count is taken, or it would show up
            // in the difference below.
            main->run();
        }
        const int before = application->registrationRequestCount();

        core->registerForRemoteNotificationsIfAuthorized(c.status);
        EXPECT_EQ(application->registrationRequestCount(), before) << "queued, never at once";
        main->run();
        EXPECT_EQ(application->registrationRequestCount() - before, c.requests);
    }
}

TEST(RemoteNotificationRegistration, TheStatusComesFromTheCurrentCentreOnItsOwnQueue) {
    const auto& center = UNUserNotificationCenter::current();
    for (auto status : {UNAuthorizationStatus::denied, UNAuthorizationStatus::authorized}) {
        center->setAuthorizationStatus(status);
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<UNAuthorizationStatus> received;
        std::thread::id answerThread;
        requestNotificationAuthorizationStatus([&](UNAuthorizationStatus answer) {
            // Notifying while holding the lock keeps the test from waking and destroying the
            // condition variable during the call.
            std::lock_guard lock(mutex);
            received = answer;
            answerThread = std::this_thread::get_id();
            answered.notify_one();
        });
        std::unique_lock lock(mutex);
        // The predicate covers an answer that came before the wait began, and spurious wake-ups.
        ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(5), [&] { return received.has_value(); }));
        EXPECT_EQ(*received, status);
        EXPECT_NE(answerThread, std::this_thread::get_id());
    }
}

} // namespace
} // namespace hvk
