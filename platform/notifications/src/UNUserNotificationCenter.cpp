/*
 * Keeps the app's notification permission, its waiting requests and its list of delivered
 * notifications in one State behind a mutex. A request given to add waits on the answer queue,
 * then goes through deliver, which drops it, lists it, or asks the delegate on the main queue
 * whether to show it. Completions run on the answer queue, observers and the delegate on the main
 * queue. Queued work holds State strongly and the centre weakly, so it can outlive the centre. The
 * mutex is not recursive, so callbacks that may call back into the centre are started after it is
 * released.
 */
#include "notifications/UNUserNotificationCenter.h"

#include "dispatch/DispatchQueue.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>

namespace hvk {

namespace {

bool allowsNotifications(UNAuthorizationStatus status) {
    return status == UNAuthorizationStatus::authorized || status == UNAuthorizationStatus::provisional ||
           status == UNAuthorizationStatus::ephemeral;
}

UNNotificationSetting settingFor(UNAuthorizationOptions options, UNAuthorizationOptions option) {
    return options.contains(option) ? UNNotificationSetting::enabled : UNNotificationSetting::disabled;
}

// A status that does not allow notifications turns all three settings off, whatever was asked for:
// denied with alert and sound gives three times disabled, while authorized with the same options
// leaves just the badge disabled.
UNNotificationSettings settingsFor(UNAuthorizationStatus status, UNAuthorizationOptions options) {
    UNNotificationSettings settings{status, UNNotificationSetting::disabled, UNNotificationSetting::disabled,
                                    UNNotificationSetting::disabled};
    if (allowsNotifications(status)) {
        settings.alertSetting = settingFor(options, UNAuthorizationOptions::alert);
        settings.soundSetting = settingFor(options, UNAuthorizationOptions::sound);
        settings.badgeSetting = settingFor(options, UNAuthorizationOptions::badge);
    }
    return settings;
}

constexpr UNAuthorizationOptions everyOption =
    UNAuthorizationOptions::alert | UNAuthorizationOptions::sound | UNAuthorizationOptions::badge;

} // namespace

// Shared with queued closures, so a timer or a prompt answered after the centre is destroyed still
// finds valid data. The two queues and the application are set in the constructor and then read
// without the mutex; the fields after the mutex are guarded by it.
struct UNUserNotificationCenter::State {
    SchedulerPtr answerQueue;
    SchedulerPtr mainQueue;
    std::shared_ptr<NotificationApplication> application;

    mutable std::mutex mutex;
    std::weak_ptr<UNUserNotificationCenter> center;
    // Weak, so whoever sets the delegate must keep it alive; once it is gone, the centre behaves
    // as if none were set.
    std::weak_ptr<UNUserNotificationCenterDelegate> delegate;
    std::shared_ptr<NotificationPermissionPresenter> presenter;
    UNNotificationSettings settings;
    std::vector<UNNotification> delivered;
    // The task stays empty between inserting the entry and the return of the scheduler call in
    // add. The generation tells which add call the entry belongs to.
    struct Pending {
        UNNotificationRequest request;
        ScheduledTask task;
        std::uint64_t generation = 0;
    };
    // Counts add calls across all identifiers. Adding "a" twice gives generations 1 and 2; if the
    // first timer still runs, it finds 2 where it expects 1 and leaves the newer request alone.
    std::uint64_t generation = 0;
    std::map<std::string, Pending> pending;
    std::vector<std::pair<std::string, UNNotificationPresentationOptions>> presentations;
    std::function<void(const UNNotification&)> listedObserver;
    std::function<void(UNAuthorizationStatus)> authorizationObserver;

    void answer(std::function<void()> work) { answerQueue->schedule(std::move(work)); }
    /// Under the lock: stores the settings; the observer to tell when the status changed.
    std::function<void(UNAuthorizationStatus)> decide(const UNNotificationSettings& next) {
        // Just the status is compared: a change of the alert, sound or badge setting alone is
        // stored but announced to nobody. The observer is returned instead of called because the
        // caller still holds the mutex.
        const bool changed = next.authorizationStatus != settings.authorizationStatus;
        settings = next;
        return changed ? authorizationObserver : nullptr;
    }
    /// Outside the lock. The status is read when the observer runs: changes made on two threads
    /// may queue their announcements in either order, and the last one must tell the last status.
    static void announceStatus(const std::shared_ptr<State>& state,
                               std::function<void(UNAuthorizationStatus)> observer) {
        // Empty both when the status did not change and when no observer is set.
        if (!observer)
            return;
        state->mainQueue->schedule([state, observer = std::move(observer)] {
            UNAuthorizationStatus status;
            {
                std::lock_guard lock(state->mutex);
                status = state->settings.authorizationStatus;
            }
            observer(status);
        });
    }
    // Takes the mutex itself, so it must not be called with the mutex held. deliver, which holds
    // it already, appends to the list and calls announceListed directly.
    void list(const UNNotification& notification) {
        std::function<void(const UNNotification&)> observer;
        {
            std::lock_guard lock(mutex);
            delivered.push_back(notification);
            observer = listedObserver;
        }
        announceListed(std::move(observer), notification);
    }
    void announceListed(std::function<void(const UNNotification&)> observer, const UNNotification& notification) {
        if (observer)
            mainQueue->schedule([observer = std::move(observer), notification] { observer(notification); });
    }
};

UNUserNotificationCenter::UNUserNotificationCenter(SchedulerPtr answerQueue, SchedulerPtr mainQueue,
                                                   std::shared_ptr<NotificationApplication> application)
    : state_(std::make_shared<State>()) {
    state_->answerQueue = std::move(answerQueue);
    state_->mainQueue = std::move(mainQueue);
    state_->application = std::move(application);
}

// Entries are removed as well as cancelled, so a timer that has already started finds no entry and
// returns.
UNUserNotificationCenter::~UNUserNotificationCenter() {
    removeAllPendingNotificationRequests();
}

// Built on the first call, once even if several threads make it together. It must be owned by a
// shared_ptr, as weak_from_this would otherwise give queued work an empty pointer and fired
// requests would be dropped.
const std::shared_ptr<UNUserNotificationCenter>& UNUserNotificationCenter::current() {
    static const std::shared_ptr<UNUserNotificationCenter> center =
        std::make_shared<UNUserNotificationCenter>(DispatchQueue::make("com.usernotifications.centre"),
                                                   MainQueue::scheduler(), NotificationApplication::shared());
    return center;
}

void UNUserNotificationCenter::setDelegate(std::weak_ptr<UNUserNotificationCenterDelegate> delegate) {
    std::lock_guard lock(state_->mutex);
    state_->delegate = std::move(delegate);
    state_->center = weak_from_this();
}

std::shared_ptr<UNUserNotificationCenterDelegate> UNUserNotificationCenter::delegate() const {
    std::lock_guard lock(state_->mutex);
    return state_->delegate.lock();
}

void UNUserNotificationCenter::setPermissionPresenter(
    std::shared_ptr<NotificationPermissionPresenter> presenter) {
    std::lock_guard lock(state_->mutex);
    state_->presenter = std::move(presenter);
}

void UNUserNotificationCenter::getNotificationSettings(
    std::function<void(UNNotificationSettings)> completion) {
    UNNotificationSettings settings;
    {
        std::lock_guard lock(state_->mutex);
        // The completion gets the settings as they were at the time of the call, even if they
        // change before the answer queue runs it.
        settings = state_->settings;
    }
    state_->answer([completion = std::move(completion), settings] { completion(settings); });
}

// A decided status is answered from the stored settings; an undecided one is settled by the
// provisional option or by the presenter. Whichever path is taken, the completion goes through the
// answer queue.
void UNUserNotificationCenter::requestAuthorization(
    UNAuthorizationOptions options, std::function<void(bool, std::optional<Error>)> completion) {
    std::shared_ptr<NotificationPermissionPresenter> presenter;
    UNAuthorizationStatus status;
    std::function<void(UNAuthorizationStatus)> observer;
    {
        std::lock_guard lock(state_->mutex);
        status = state_->settings.authorizationStatus;
        // Provisional permission needs no prompt but counts just while nothing is decided. Alert
        // with provisional stores the provisional status with alerts enabled and sound disabled,
        // and the completion receives true.
        if (status == UNAuthorizationStatus::notDetermined &&
            options.contains(UNAuthorizationOptions::provisional)) {
            observer = state_->decide(settingsFor(UNAuthorizationStatus::provisional, options));
            status = UNAuthorizationStatus::provisional;
        }
        presenter = state_->presenter;
    }
    State::announceStatus(state_, std::move(observer));
    // The options of a later request are ignored. If alerts alone were allowed and sound is
    // requested now, the completion receives true but the sound setting stays disabled.
    if (status != UNAuthorizationStatus::notDetermined) {
        state_->answer([completion = std::move(completion), status] {
            completion(allowsNotifications(status), std::nullopt);
        });
        return;
    }
    // The status remains notDetermined, so a later request can still prompt once a presenter is
    // set.
    if (!presenter) {
        state_->answer([completion = std::move(completion)] {
            completion(false, Error(UNError{UNErrorCode::notificationsNotAllowed}));
        });
        return;
    }
    // Outside the lock: a presenter may answer at once.
    presenter->present({options}, [state = state_, options,
                                   completion = std::move(completion)](NotificationPermissionAnswer answer) {
        // The status is checked again because it may have changed while the prompt was open. If
        // two requests prompt together and the first answer is allow, a dontAllow for the second
        // changes nothing, and both completions receive true.
        UNAuthorizationStatus status;
        std::function<void(UNAuthorizationStatus)> observer;
        {
            std::lock_guard lock(state->mutex);
            if (state->settings.authorizationStatus == UNAuthorizationStatus::notDetermined)
                observer = state->decide(settingsFor(answer == NotificationPermissionAnswer::allow
                                                         ? UNAuthorizationStatus::authorized
                                                         : UNAuthorizationStatus::denied,
                                                     options));
            status = state->settings.authorizationStatus;
        }
        State::announceStatus(state, std::move(observer));
        state->answer([completion, status] { completion(allowsNotifications(status), std::nullopt); });
    });
}

// Sets the status without a prompt and with all three options. Setting authorized on an alert-only
// permission thus enables sound and badge too, without an announcement since the status is equal.
// Setting notDetermined makes the next request prompt again.
void UNUserNotificationCenter::setAuthorizationStatus(UNAuthorizationStatus status) {
    std::function<void(UNAuthorizationStatus)> observer;
    {
        std::lock_guard lock(state_->mutex);
        observer = state_->decide(settingsFor(status, everyOption));
    }
    State::announceStatus(state_, std::move(observer));
}

// A new observer is told the current status through the main queue without waiting for a change.
// An empty function stops further announcements, but those already queued keep their own copy of
// the old observer and still run.
void UNUserNotificationCenter::setAuthorizationObserver(std::function<void(UNAuthorizationStatus)> observer) {
    {
        std::lock_guard lock(state_->mutex);
        state_->authorizationObserver = observer;
    }
    State::announceStatus(state_, std::move(observer));
}

void UNUserNotificationCenter::getDeliveredNotifications(
    std::function<void(std::vector<UNNotification>)> completion) {
    std::vector<UNNotification> delivered;
    {
        std::lock_guard lock(state_->mutex);
        delivered = state_->delivered;
    }
    state_->answer(
        [completion = std::move(completion), delivered = std::move(delivered)] { completion(delivered); });
}

void UNUserNotificationCenter::removeAllDeliveredNotifications() {
    std::lock_guard lock(state_->mutex);
    state_->delivered.clear();
}

// The list may hold several notifications with the same identifier, and all of them are removed.
// Unknown identifiers are ignored and the rest keep their order.
void UNUserNotificationCenter::removeDeliveredNotifications(const std::vector<std::string>& identifiers) {
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->delivered, [&](const UNNotification& notification) {
        return std::ranges::find(identifiers, notification.request.identifier) != identifiers.end();
    });
}

// Registers the request under its identifier, replacing a waiting one with the same identifier,
// then schedules its delivery. The entry has to exist before scheduling, because the timer looks
// it up when it fires.
void UNUserNotificationCenter::add(UNNotificationRequest request,
                                   std::function<void(std::optional<Error>)> completion) {
    // Requests without a time interval trigger go through the scheduler too, with no delay. A
    // negative interval is raised to zero.
    std::chrono::nanoseconds delay{0};
    if (request.hasTimeIntervalTrigger())
        delay = std::max(std::chrono::nanoseconds{0},
                         std::get<UNTimeIntervalNotificationTrigger>(*request.trigger).timeInterval);
    // Copied first, since the request is moved into the map while the timer and the second lookup
    // still need its identifier.
    const auto identifier = request.identifier;
    std::uint64_t generation;
    {
        std::lock_guard lock(state_->mutex);
        if (auto existing = state_->pending.find(identifier); existing != state_->pending.end())
            existing->second.task.cancel();
        generation = ++state_->generation;
        state_->pending[identifier] = {std::move(request), {}, generation};
    }
    auto fire = [state = state_, center = weak_from_this(), identifier, generation] {
        std::optional<UNNotificationRequest> fired;
        {
            // Checking and erasing under one lock decides the race with removal and replacement:
            // whichever takes the entry first wins, and one add call delivers at most once.
            std::lock_guard lock(state->mutex);
            auto found = state->pending.find(identifier);
            if (found == state->pending.end() || found->second.generation != generation)
                return;
            fired = std::move(found->second.request);
            state->pending.erase(found);
        }
        // Called after the lock is released, because deliver takes the same mutex.
        if (auto self = center.lock())
            self->deliver(*fired);
    };
    // Outside the lock: a scheduler may run the trigger at once.
    auto task = state_->answerQueue->schedule(delay, std::move(fire));
    {
        // By now the request may have fired, been removed or been replaced. The task is stored
        // just if the entry is still from this call; otherwise it would overwrite the handle of a
        // newer timer.
        std::lock_guard lock(state_->mutex);
        auto found = state_->pending.find(identifier);
        if (found != state_->pending.end() && found->second.generation == generation)
            found->second.task = std::move(task);
    }
    // Reports that the request was accepted, not that it was delivered. An empty completion is
    // allowed here.
    if (completion)
        state_->answer([completion = std::move(completion)] { completion(std::nullopt); });
}

void UNUserNotificationCenter::getPendingNotificationRequests(
    std::function<void(std::vector<UNNotificationRequest>)> completion) {
    std::vector<UNNotificationRequest> requests;
    {
        // The map is sorted, so requests come back in identifier order, not in the order they were
        // added.
        std::lock_guard lock(state_->mutex);
        for (const auto& [identifier, pending] : state_->pending)
            requests.push_back(pending.request);
    }
    state_->answer(
        [completion = std::move(completion), requests = std::move(requests)] { completion(requests); });
}

void UNUserNotificationCenter::removeAllPendingNotificationRequests() {
    std::map<std::string, State::Pending> removed;
    {
        // Emptying the map in one swap keeps the lock short and lets the cancelling happen outside
        // it.
        std::lock_guard lock(state_->mutex);
        removed.swap(state_->pending);
    }
    for (auto& [identifier, pending] : removed)
        pending.task.cancel();
}

void UNUserNotificationCenter::removePendingNotificationRequests(
    const std::vector<std::string>& identifiers) {
    std::lock_guard lock(state_->mutex);
    for (const auto& identifier : identifiers) {
        if (auto found = state_->pending.find(identifier); found != state_->pending.end()) {
            found->second.task.cancel();
            state_->pending.erase(found);
        }
    }
}

// Without permission the notification is dropped. If the app is not active, it is listed at once;
// if it is active, the delegate decides on the main queue.
void UNUserNotificationCenter::deliver(UNNotificationRequest request) {
    UNNotification notification{Date::now(), std::move(request)};
    std::shared_ptr<UNUserNotificationCenterDelegate> delegate;
    {
        std::lock_guard lock(state_->mutex);
        const auto& settings = state_->settings;
        if (!allowsNotifications(settings.authorizationStatus))
            return;
        // Comes before the check of the application state, so the badge changes even if the
        // notification is then neither listed nor shown to a delegate.
        if (notification.request.content.badge && settings.badgeSetting == UNNotificationSetting::enabled)
            state_->application->setApplicationIconBadgeNumber(*notification.request.content.badge);
        if (state_->application->applicationState() != UIApplicationState::active) {
            // Provisional permission lists the notification even when alerts were not requested.
            // With authorized and sound alone, a notification arriving in the background is not
            // listed.
            if (settings.alertSetting == UNNotificationSetting::enabled ||
                settings.authorizationStatus == UNAuthorizationStatus::provisional) {
                state_->delivered.push_back(notification);
                state_->announceListed(state_->listedObserver, notification);
            }
            return;
        }
        // Becomes a strong reference that the queued closure keeps, so the delegate stays alive
        // until it has been called.
        delegate = state_->delegate.lock();
    }
    if (!delegate) // an active app without a delegate shows nothing
        return;
    state_->mainQueue->schedule([state = state_, delegate, notification, center = weak_from_this()] {
        auto self = center.lock();
        if (!self)
            return;
        // The delegate may answer inside this call or later. No lock is held here, and the answer
        // needs just State, so it still works if the centre has gone in the meantime.
        delegate->willPresentNotification(
            *self, notification, [state, notification](UNNotificationPresentationOptions options) {
                {
                    std::lock_guard lock(state->mutex);
                    state->presentations.emplace_back(notification.request.identifier, options);
                }
                // The choice is recorded above in either case, but sound alone does not put the
                // notification on the list.
                if (options.contains(UNNotificationPresentationOptions::list) ||
                    options.contains(UNNotificationPresentationOptions::banner))
                    state->list(notification);
            });
    });
}

// Entries already on the list are not announced to a new observer, unlike the status in
// setAuthorizationObserver.
void UNUserNotificationCenter::setListedObserver(std::function<void(const UNNotification&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->listedObserver = std::move(observer);
}

// Treats a listed notification as tapped: takes it off the list and tells the delegate on the main
// queue. The result says whether the identifier was listed, so it is true even without a delegate.
// Of several entries with the same identifier, the oldest is taken.
bool UNUserNotificationCenter::activate(const std::string& identifier) {
    std::optional<UNNotification> tapped;
    std::shared_ptr<UNUserNotificationCenterDelegate> delegate;
    {
        std::lock_guard lock(state_->mutex);
        auto found = std::ranges::find_if(state_->delivered, [&](const UNNotification& notification) {
            return notification.request.identifier == identifier;
        });
        if (found == state_->delivered.end())
            return false;
        // Copied before the erase, which invalidates the iterator.
        tapped = *found;
        state_->delivered.erase(found);
        delegate = state_->delegate.lock();
    }
    if (delegate)
        state_->mainQueue->schedule(
            [delegate, response = UNNotificationResponse{*tapped}, center = weak_from_this()] {
                if (auto self = center.lock())
                    delegate->didReceiveNotificationResponse(*self, response, [] {});
            });
    return true;
}

std::vector<std::pair<std::string, UNNotificationPresentationOptions>>
UNUserNotificationCenter::foregroundPresentations() const {
    std::lock_guard lock(state_->mutex);
    return state_->presentations;
}

std::string UNError::description() const {
    switch (code) {
    case UNErrorCode::notificationsNotAllowed:
        return "Notifications are not allowed";
    case UNErrorCode::notificationInvalidNoDate:
        return "The notification has no date";
    }
    // Reached for a code outside the listed cases, such as a number cast to the enum.
    return "Notification error";
}

} // namespace hvk
