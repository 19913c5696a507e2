#pragma once
// The notification permission and the delivered notifications as a record of closures over the
// notification centre, so that previews and tests replace it whole.
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "notifications/UNNotificationTypes.h"
#include "notifications/UNUserNotificationCenter.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class Container;

/// The notification centre as the client uses it; `SystemUserNotificationCenter` is the system's.
class UserNotificationCenter {
public:
    virtual ~UserNotificationCenter() = default;
    virtual void
    getNotificationSettingsWithCompletionHandler(std::function<void(UNNotificationSettings)> completion) = 0;
    virtual void requestAuthorizationWithOptions(
        UNAuthorizationOptions options,
        std::function<void(bool granted, std::optional<Error> error)> completion) = 0;
    virtual void getDeliveredNotificationsWithCompletionHandler(
        std::function<void(std::vector<UNNotification>)> completion) = 0;
    virtual void removeAllDeliveredNotifications() = 0;
    virtual void removeDeliveredNotificationsWithIdentifiers(const std::vector<std::string>& identifiers) = 0;
};

class SystemUserNotificationCenter final : public UserNotificationCenter {
public:
    explicit SystemUserNotificationCenter(
        std::shared_ptr<UNUserNotificationCenter> center = UNUserNotificationCenter::current())
        : center_(std::move(center)) {}

    void getNotificationSettingsWithCompletionHandler(
        std::function<void(UNNotificationSettings)> completion) override {
        center_->getNotificationSettings(std::move(completion));
    }
    void
    requestAuthorizationWithOptions(UNAuthorizationOptions options,
                                    std::function<void(bool, std::optional<Error>)> completion) override {
        center_->requestAuthorization(options, std::move(completion));
    }
    void getDeliveredNotificationsWithCompletionHandler(
        std::function<void(std::vector<UNNotification>)> completion) override {
        center_->getDeliveredNotifications(std::move(completion));
    }
    void removeAllDeliveredNotifications() override { center_->removeAllDeliveredNotifications(); }
    void removeDeliveredNotificationsWithIdentifiers(const std::vector<std::string>& identifiers) override {
        center_->removeDeliveredNotifications(identifiers);
    }

private:
    std::shared_ptr<UNUserNotificationCenter> center_;
};

struct UserNotificationsClient {
    /// Never fails; delivered on the main queue. An authorized status also asks the system for a
    /// push token, once for each subscriber that receives it.
    std::function<AnyPublisher<UNAuthorizationStatus, Never>()> getAuthorizationStatus;
    /// The granted flag, or the centre's error; delivered where the centre answers.
    std::function<AnyPublisher<bool, Error>(UNAuthorizationOptions)> requestAuthorization;
    /// The requests of the delivered notifications, in the centre's order.
    std::function<AnyPublisher<std::vector<UNNotificationRequest>, Never>()> getDeliveredNotifications;
    std::function<void()> removeAllDeliverNotifications;
    std::function<void(std::vector<std::string>)> removeDeliveredNotifications;

    /// Over the `UserNotificationCenter` of the container, asking the shared `AppCore` for push
    /// tokens. Every call asks the centre at once, not when subscribed.
    static UserNotificationsClient live(Container& container);
    static UserNotificationsClient live();
    /// The same over `center`; `requestRemoteNotificationRegistration` asks for a push token and
    /// `mainQueue` delivers the status.
    static UserNotificationsClient live(std::shared_ptr<UserNotificationCenter> center,
                                        std::function<void()> requestRemoteNotificationRegistration,
                                        SchedulerPtr mainQueue);
    /// Fixed answers at once: the status, granted exactly when it is authorized, no notifications.
    static UserNotificationsClient preview(UNAuthorizationStatus status = UNAuthorizationStatus::authorized);
    /// Every closure stops the program naming itself: for tests that must not touch notifications.
    static UserNotificationsClient failing();
};

} // namespace hvk
