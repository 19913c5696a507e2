/*
 * Keeps the registration, token, application state and badge behind one mutex and reports changes
 * outwards through the main queue. Methods that notify copy what they need under the lock, release
 * it, then schedule a closure. The delegate is looked up only when that closure runs, so one set
 * or destroyed in between is respected. The mutex is not recursive, so callbacks run without it
 * and may call back into this object.
 */
#include "notifications/NotificationApplication.h"

#include "dispatch/MainQueue.h"
#include "foundation/UUID.h"

#include <algorithm>

namespace hvk {

namespace {

/// 32 bytes, as the push service's tokens are.
Data randomToken() {
    Data token;
    // A UUID holds 16 bytes, so two of them joined give the 32.
    for (int half = 0; half < 2; ++half) {
        const auto bytes = UUID::random().bytes();
        token.insert(token.end(), bytes.begin(), bytes.end());
    }
    return token;
}

} // namespace

NotificationApplication::NotificationApplication(SchedulerPtr mainQueue)
    : mainQueue_(std::move(mainQueue))
    , deviceToken_(randomToken()) {}

const std::shared_ptr<NotificationApplication>& NotificationApplication::shared() {
    // Built on first use, once even when threads race. Shared ownership is required: without it
    // `weak_from_this()` yields an empty pointer and the scheduled delegate calls do nothing.
    static const auto application = std::make_shared<NotificationApplication>(MainQueue::scheduler());
    return application;
}

void NotificationApplication::setDelegate(std::weak_ptr<RemoteNotificationsDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::shared_ptr<RemoteNotificationsDelegate> NotificationApplication::delegate() const {
    std::lock_guard lock(mutex_);
    // Null when no delegate is set or it is gone; otherwise the returned pointer keeps it alive
    // for the duration of the call.
    return delegate_.lock();
}

void NotificationApplication::registerForRemoteNotifications() {
    std::optional<Error> failure;
    Data token;
    {
        std::lock_guard lock(mutex_);
        ++registrationRequests_;
        // Taking the failure also clears it, so it hits one request: after `failNextRegistration`,
        // the first call leaves `registered_` false and the second sets it true.
        failure = std::exchange(nextFailure_, std::nullopt);
        registered_ = !failure;
        token = deviceToken_;
    }
    // Failure and token are fixed here; a later `setDeviceToken` or unregistering does not alter
    // or cancel this answer.
    mainQueue_->schedule([weak = weak_from_this(), failure = std::move(failure), token = std::move(token)] {
        auto self = weak.lock();
        auto target = self ? self->delegate() : nullptr;
        if (!target)
            return;
        if (failure)
            target->didFailToRegisterForRemoteNotifications(*failure);
        else
            target->didRegisterForRemoteNotifications(token);
    });
}

void NotificationApplication::unregisterForRemoteNotifications() {
    std::lock_guard lock(mutex_);
    registered_ = false;
}

bool NotificationApplication::isRegisteredForRemoteNotifications() const {
    std::lock_guard lock(mutex_);
    return registered_;
}

int NotificationApplication::registrationRequestCount() const {
    std::lock_guard lock(mutex_);
    return registrationRequests_;
}

void NotificationApplication::setDeviceToken(Data token) {
    std::lock_guard lock(mutex_);
    deviceToken_ = std::move(token);
}

Data NotificationApplication::deviceToken() const {
    std::lock_guard lock(mutex_);
    return deviceToken_;
}

void NotificationApplication::failNextRegistration(Error error) {
    std::lock_guard lock(mutex_);
    nextFailure_ = std::move(error);
}

void NotificationApplication::receiveRemoteNotification(NotificationUserInfo userInfo) {
    mainQueue_->schedule([weak = weak_from_this(), userInfo = std::move(userInfo)] {
        auto self = weak.lock();
        auto target = self ? self->delegate() : nullptr;
        // Without a delegate the payload is dropped, and `lastFetchResult_` keeps its earlier
        // value.
        if (!target)
            return;
        // The delegate may complete later and from another thread, hence the weak pointer and the
        // lock.
        target->didReceiveRemoteNotification(userInfo, [weak](UIBackgroundFetchResult result) {
            if (auto self = weak.lock()) {
                std::lock_guard lock(self->mutex_);
                self->lastFetchResult_ = result;
            }
        });
    });
}

std::optional<UIBackgroundFetchResult> NotificationApplication::lastFetchResult() const {
    std::lock_guard lock(mutex_);
    return lastFetchResult_;
}

UIApplicationState NotificationApplication::applicationState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void NotificationApplication::setApplicationState(UIApplicationState state) {
    std::lock_guard lock(mutex_);
    state_ = state;
}

int NotificationApplication::applicationIconBadgeNumber() const {
    std::lock_guard lock(mutex_);
    return badge_;
}

void NotificationApplication::setApplicationIconBadgeNumber(int number) {
    std::function<void(int)> observer;
    int badge = 0;
    {
        std::lock_guard lock(mutex_);
        // A call with -3 stores and reports 0.
        badge_ = badge = std::max(0, number);
        observer = badgeObserver_;
    }
    if (observer)
        mainQueue_->schedule([observer = std::move(observer), badge] { observer(badge); });
}

void NotificationApplication::setBadgeObserver(std::function<void(int)> observer) {
    std::lock_guard lock(mutex_);
    badgeObserver_ = std::move(observer);
}

} // namespace hvk
