#pragma once
// The notification side of the shared application: registration with the push service (which
// yields the device token), push messages arriving for the app, the application's state that
// decides how they are handled, and the icon badge. The device shell drives the state and
// delivers pushes; the app's delegate receives tokens and payloads on the main queue.
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "notifications/UNNotificationTypes.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace hvk {

enum class UIApplicationState { active, inactive, background };
enum class UIBackgroundFetchResult { newData, noData, failed };

class RemoteNotificationsDelegate {
public:
    virtual ~RemoteNotificationsDelegate() = default;
    virtual void didRegisterForRemoteNotifications(const Data& deviceToken) = 0;
    virtual void didFailToRegisterForRemoteNotifications(const Error& error) = 0;
    virtual void didReceiveRemoteNotification(const NotificationUserInfo& userInfo,
                                              std::function<void(UIBackgroundFetchResult)> completion) = 0;
};

class NotificationApplication : public std::enable_shared_from_this<NotificationApplication> {
public:
    /// `mainQueue` runs every delegate call. Make it with `std::make_shared`: delegate calls hold it weakly.
    explicit NotificationApplication(SchedulerPtr mainQueue);
    /// The process's application, answering on the main queue.
    static const std::shared_ptr<NotificationApplication>& shared();

    void setDelegate(std::weak_ptr<RemoteNotificationsDelegate> delegate);

    /// Asks the push service for a token; the delegate hears of the token or the failure later, on the
    /// main queue. Once registered the same token is delivered again.
    void registerForRemoteNotifications();
    void unregisterForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const;
    /// How often registration was asked for.
    int registrationRequestCount() const;

    /// The token the push service gives this installation (random 32 bytes until set).
    void setDeviceToken(Data token);
    Data deviceToken() const;
    /// The next registration fails with `error` (no network, no push entitlement, ...).
    void failNextRegistration(Error error);

    /// A push message arrives for the app: handed to the delegate on the main queue. The fetch result
    /// the delegate reports is kept for `lastFetchResult`.
    void receiveRemoteNotification(NotificationUserInfo userInfo);
    std::optional<UIBackgroundFetchResult> lastFetchResult() const;

    UIApplicationState applicationState() const;
    void setApplicationState(UIApplicationState state);
    int applicationIconBadgeNumber() const;
    /// 0 removes the badge; negative values count as 0.
    void setApplicationIconBadgeNumber(int number);
    /// Hears of every badge number set (to show it on the icon), on the main queue.
    void setBadgeObserver(std::function<void(int)> observer);

private:
    std::shared_ptr<RemoteNotificationsDelegate> delegate() const;

    SchedulerPtr mainQueue_;
    mutable std::mutex mutex_;
    std::weak_ptr<RemoteNotificationsDelegate> delegate_;
    Data deviceToken_;
    std::optional<Error> nextFailure_;
    bool registered_ = false;
    int registrationRequests_ = 0;
    std::optional<UIBackgroundFetchResult> lastFetchResult_;
    UIApplicationState state_ = UIApplicationState::active;
    int badge_ = 0;
    std::function<void(int)> badgeObserver_;
};

} // namespace hvk
