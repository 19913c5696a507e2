#pragma once
// The notification centre of the app: the user's permission, the notifications shown in the
// notification list, local notifications waiting for their trigger, and a delegate that decides
// how a notification arriving in the foreground is shown and hears of taps.
//
// Completion handlers run on the centre's own answer queue; delegate calls run on the main queue.
// Permission is asked through a prompt presenter; without one a request fails with
// `notificationsNotAllowed` and the status stays undetermined.
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "notifications/NotificationApplication.h"
#include "notifications/NotificationPermissionPresenter.h"
#include "notifications/UNNotificationTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class UNUserNotificationCenter;

class UNUserNotificationCenterDelegate {
public:
    virtual ~UNUserNotificationCenterDelegate() = default;
    /// A notification arrives while the app is active; the options decide whether and how it shows.
    virtual void
    willPresentNotification(UNUserNotificationCenter& center, const UNNotification& notification,
                            std::function<void(UNNotificationPresentationOptions)> completion) = 0;
    /// The user acted on a notification (tapped it: the default action).
    virtual void didReceiveNotificationResponse(UNUserNotificationCenter& center,
                                                const UNNotificationResponse& response,
                                                std::function<void()> completion) = 0;
};

class UNUserNotificationCenter : public std::enable_shared_from_this<UNUserNotificationCenter> {
public:
    /// `answerQueue` runs completion handlers and triggers; `mainQueue` runs delegate calls.
    UNUserNotificationCenter(SchedulerPtr answerQueue, SchedulerPtr mainQueue,
                             std::shared_ptr<NotificationApplication> application);
    ~UNUserNotificationCenter();
    UNUserNotificationCenter(const UNUserNotificationCenter&) = delete;
    UNUserNotificationCenter& operator=(const UNUserNotificationCenter&) = delete;

    /// The process's centre, over `NotificationApplication::shared()`.
    static const std::shared_ptr<UNUserNotificationCenter>& current();

    void setDelegate(std::weak_ptr<UNUserNotificationCenterDelegate> delegate);
    std::shared_ptr<UNUserNotificationCenterDelegate> delegate() const;
    void setPermissionPresenter(std::shared_ptr<NotificationPermissionPresenter> presenter);

    // Permission

    void getNotificationSettings(std::function<void(UNNotificationSettings)> completion);
    /// Prompts only while the status is undetermined (provisional asks without a prompt); later
    /// calls answer with the decision made.
    void requestAuthorization(UNAuthorizationOptions options,
                              std::function<void(bool granted, std::optional<Error> error)> completion);
    /// The user changes the permission in the system settings.
    void setAuthorizationStatus(UNAuthorizationStatus status);
    /// Hears of the permission's status on the main queue: the current one at once, then every
    /// change (a prompt answered, the settings changed), so the device can show it.
    void setAuthorizationObserver(std::function<void(UNAuthorizationStatus)> observer);

    // Delivered notifications, oldest first

    void getDeliveredNotifications(std::function<void(std::vector<UNNotification>)> completion);
    void removeAllDeliveredNotifications();
    void removeDeliveredNotifications(const std::vector<std::string>& identifiers);

    // Local notifications

    /// Schedules the request; a waiting request with the same identifier is replaced. Requests
    /// without a time-interval trigger arrive at once.
    void add(UNNotificationRequest request, std::function<void(std::optional<Error>)> completion = nullptr);
    void getPendingNotificationRequests(std::function<void(std::vector<UNNotificationRequest>)> completion);
    void removeAllPendingNotificationRequests();
    void removePendingNotificationRequests(const std::vector<std::string>& identifiers);

    // The device's side

    /// A notification arrives (a push with an alert, or a local one whose trigger fired). Active app:
    /// the delegate decides, and it is listed when the options hold `list` or `banner`. Otherwise it
    /// is listed when alerts are allowed. Nothing is shown without permission.
    void deliver(UNNotificationRequest request);
    /// The user taps a listed notification: it leaves the list and the delegate hears of it.
    /// False when no notification with that identifier is listed.
    bool activate(const std::string& identifier);
    /// Hears of every notification put into the list (to show it as a banner), on the main queue.
    void setListedObserver(std::function<void(const UNNotification&)> observer);
    /// The options the delegate chose for each notification that arrived in the foreground.
    std::vector<std::pair<std::string, UNNotificationPresentationOptions>> foregroundPresentations() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace hvk
