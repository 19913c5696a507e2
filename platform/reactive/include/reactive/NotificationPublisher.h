#pragma once
// Notifications of one name as a publisher. Values arrive on the posting thread; the
// publisher never finishes. `center` must outlive the publisher's subscriptions.
#include "foundation/NotificationCenter.h"
#include "reactive/AnyPublisher.h"

#include <atomic>

namespace hvk {

namespace detail {
class NotificationSubscription final : public Subscription {
public:
    void cancel() override {
        if (cancelled.exchange(true))
            return;
        token.reset();
    }
    std::atomic<bool> cancelled{false};
    ObserverToken token;
};
} // namespace detail

inline AnyPublisher<Notification, Never> notificationPublisher(NotificationCenter& center, std::string name) {
    return AnyPublisher<Notification, Never>::create([center = &center, name = std::move(name)](
                                                         SubscriberPtr<Notification, Never> subscriber) {
        auto subscription = detail::newShared<detail::NotificationSubscription>();
        subscriber->receiveSubscription(subscription);
        if (subscription->cancelled)
            return;
        std::weak_ptr<detail::NotificationSubscription> weak = subscription;
        subscription->token = center->addObserver(name, [weak, subscriber](const Notification& notification) {
            auto subscription = weak.lock();
            if (subscription && !subscription->cancelled)
                subscriber->receiveValue(notification);
        });
    });
}

} // namespace hvk
