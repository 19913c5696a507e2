/*
 * The first subscriber opens a connection to the upstream, later ones join it, and the last one to
 * cancel closes it. Upstream events arrive through an Inner tagged with the connection number, and
 * those of a closed connection are dropped. After a completion the list is empty, so the next
 * subscriber opens a new connection.
 */
#pragma once
// `share()`: one upstream subscription multicast to the current subscribers, without replay.
// Subscribers may come and go on any thread while upstream delivers on another: the state is
// guarded, and nothing downstream or upstream is called with the guard held.
#include "reactive/detail/Stage.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace hvk::detail {

template <class O, class F>
class ShareState final : public PublisherBase<O, F>, public std::enable_shared_from_this<ShareState<O, F>> {
public:
    explicit ShareState(AnyPublisher<O, F> upstream)
        : upstream_(std::move(upstream)) {}

    void subscribe(SubscriberPtr<O, F> subscriber) const override {
        std::const_pointer_cast<ShareState>(this->shared_from_this())->add(std::move(subscriber));
    }

    void onInnerSubscription(std::size_t connection, SubscriptionPtr subscription) {
        {
            std::lock_guard lock(mutex_);
            // If the last subscriber left before this subscription arrived, remove() had nothing
            // to cancel, so it is cancelled below once the lock is released.
            if (connected_ && connection == connection_) {
                upstreamSubscription_ = std::move(subscription);
                return;
            }
        }
        subscription->cancel();
    }
    void onInnerValue(std::size_t connection, const O& value) {
        std::vector<std::shared_ptr<Conduit>> subscribers;
        {
            std::lock_guard lock(mutex_);
            if (!connected_ || connection != connection_)
                return;
            subscribers = subscribers_;
        }
        // The list is a copy, so subscribers may join or leave during the loop. If the first one
        // cancels the second, the second is still in the copy and only its flag keeps the value
        // from it.
        for (auto& subscriber : subscribers)
            if (!subscriber->cancelled)
                subscriber->downstream->receiveValue(value);
    }
    void onInnerCompletion(std::size_t connection, const Completion<F>& completion) {
        std::vector<std::shared_ptr<Conduit>> subscribers;
        // Declared outside the locked block, so that the subscription is released after the lock.
        SubscriptionPtr ended;
        {
            std::lock_guard lock(mutex_);
            if (!connected_ || connection != connection_)
                return;
            connected_ = false;
            ended = std::move(upstreamSubscription_);
            subscribers = std::exchange(subscribers_, {});
        }
        for (auto& subscriber : subscribers)
            if (!subscriber->cancelled.exchange(true))
                subscriber->downstream->receiveCompletion(completion);
    }

private:
    struct Conduit final : Subscription {
        Conduit(std::weak_ptr<ShareState> state, SubscriberPtr<O, F> downstream)
            : state(std::move(state))
            , downstream(std::move(downstream)) {}
        void cancel() override {
            if (cancelled.exchange(true))
                return;
            if (auto owner = state.lock())
                owner->remove(this);
        }
        // Weak because the state's list holds the conduits strongly; a strong pointer back would
        // form a cycle.
        std::weak_ptr<ShareState> state;
        const SubscriberPtr<O, F> downstream;
        std::atomic<bool> cancelled = false;
    };

    void add(SubscriberPtr<O, F> subscriber) {
        auto conduit = newShared<Conduit>(this->weak_from_this(), subscriber);
        subscriber->receiveSubscription(conduit);
        std::size_t connection = 0;
        {
            std::lock_guard lock(mutex_);
            // Checked under the lock that remove() takes: a cancel either has set the flag by now,
            // or its remove() runs later and finds the entry in the list.
            if (conduit->cancelled)
                return;
            subscribers_.push_back(conduit);
            if (connected_)
                return;
            connected_ = true;
            connection = ++connection_;
        }
        // Called without the lock: an upstream that delivers while being subscribed enters
        // onInnerValue(), which locks the same non-recursive mutex.
        upstream_.subscribe(newShared<Inner<O, F, ShareState>, Subscriber<O, F>>(this->shared_from_this(), connection));
    }
    void remove(const Conduit* conduit) {
        SubscriptionPtr upstream;
        {
            std::lock_guard lock(mutex_);
            std::erase_if(subscribers_, [conduit](const auto& entry) { return entry.get() == conduit; });
            // Upstream stays connected while another subscriber remains; after a completion
            // connected_ is already false and there is nothing to close.
            if (!subscribers_.empty() || !connected_)
                return;
            connected_ = false;
            upstream = std::exchange(upstreamSubscription_, nullptr);
        }
        if (upstream)
            upstream->cancel();
    }

    const AnyPublisher<O, F> upstream_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Conduit>> subscribers_;
    SubscriptionPtr upstreamSubscription_;
    std::size_t connection_ = 0;
    bool connected_ = false;
};

} // namespace hvk::detail

namespace hvk {

template <class Output, class Failure>
AnyPublisher<Output, Failure> AnyPublisher<Output, Failure>::share() const {
    // Each call makes a state of its own, so only subscribers to the same result share an upstream
    // subscription.
    return AnyPublisher(detail::newShared<detail::ShareState<Output, Failure>>(*this));
}

} // namespace hvk
