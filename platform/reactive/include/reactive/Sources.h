/*
 * Wraps fixed results, a factory or a repeating clock as callbacks that serve one subscriber at a
 * time. The fixed sources deliver synchronously: they hand over a flag subscription first, then
 * test the flag before each further call, since the subscriber may cancel from inside the previous
 * one. The deferred source passes its subscriber straight to a freshly made publisher. The timer
 * instead keeps one task scheduled at a time, and each tick sets up the next.
 */
#pragma once
// Publishers made from fixed values, a factory, or a scheduler's clock.
#include "reactive/AnyPublisher.h"

namespace hvk {

/// One value, then finished.
template <class T> AnyPublisher<std::decay_t<T>, Never> Just(T&& value) {
    using O = std::decay_t<T>;
    return AnyPublisher<O, Never>::create(
        [value = O(std::forward<T>(value))](SubscriberPtr<O, Never> subscriber) {
            auto subscription = detail::newShared<detail::FlagSubscription>();
            subscriber->receiveSubscription(subscription);
            if (!subscription->cancelled())
                subscriber->receiveValue(value);
            if (!subscription->cancelled())
                subscriber->receiveCompletion(Completion<Never>::finished());
        });
}

/// Fails at once with `error`.
template <class O, class E> AnyPublisher<O, std::decay_t<E>> Fail(E&& error) {
    using F = std::decay_t<E>;
    return AnyPublisher<O, F>::create([error = F(std::forward<E>(error))](SubscriberPtr<O, F> subscriber) {
        auto subscription = detail::newShared<detail::FlagSubscription>();
        subscriber->receiveSubscription(subscription);
        if (!subscription->cancelled())
            subscriber->receiveCompletion(Completion<F>::failure(error));
    });
}

/// No value; finishes at once, or never when `completeImmediately` is false.
template <class O, class F = Never> AnyPublisher<O, F> Empty(bool completeImmediately = true) {
    return AnyPublisher<O, F>::create([completeImmediately](SubscriberPtr<O, F> subscriber) {
        auto subscription = detail::newShared<detail::FlagSubscription>();
        subscriber->receiveSubscription(subscription);
        if (completeImmediately && !subscription->cancelled())
            subscriber->receiveCompletion(Completion<F>::finished());
    });
}

/// Makes a new publisher with `factory` for every subscription.
template <class Fn, class P = std::decay_t<std::invoke_result_t<Fn&>>>
requires detail::IsAnyPublisher<P>::value P Deferred(Fn factory) {
    return P::create([factory = std::move(factory)](
                         SubscriberPtr<typename P::OutputType, typename P::FailureType> subscriber) {
        // No subscription is handed out here: the one sent by the new publisher has to be the
        // subscriber's first.
        factory().subscribe(std::move(subscriber));
    });
}

/// The elements of `values` in order, then finished.
template <class T> AnyPublisher<T, Never> publisher(std::vector<T> values) {
    // The elements sit behind a shared pointer, so copying the callback does not copy the vector.
    // An empty vector gives just the completion.
    return AnyPublisher<T, Never>::create([values = detail::newShared<const std::vector<T>>(
                                               std::move(values))](SubscriberPtr<T, Never> subscriber) {
        auto subscription = detail::newShared<detail::FlagSubscription>();
        subscriber->receiveSubscription(subscription);
        for (const auto& value : *values) {
            if (subscription->cancelled())
                return;
            subscriber->receiveValue(value);
        }
        if (!subscription->cancelled())
            subscriber->receiveCompletion(Completion<Never>::finished());
    });
}

namespace detail {
// The scheduled task holds the timer weakly, so the shared pointer given to the subscriber is what
// keeps it running. Once that is dropped, the next task finds nothing to lock and the chain stops.
class TimerSubscription final : public Subscription, public std::enable_shared_from_this<TimerSubscription> {
public:
    TimerSubscription(SubscriberPtr<Scheduler::Instant, Never> subscriber, Scheduler::Duration interval,
                      SchedulerPtr scheduler)
        : subscriber_(std::move(subscriber))
        , interval_(interval)
        , scheduler_(std::move(scheduler))
        , start_(scheduler_->now()) {}
    // Separate from the constructor because shared_from_this() needs a shared pointer that already
    // owns the object.
    void start() {
        subscriber_->receiveSubscription(shared_from_this());
        scheduleTick();
    }
    void cancel() override {
        cancelled_ = true;
        task_.cancel();
    }

private:
    // Ticks at start + n * interval, so a late tick does not shift the later ones.
    void scheduleTick() {
        // Catches a cancel() made inside receiveSubscription() or receiveValue(): the next task
        // does not exist yet at that point, so task_.cancel() could not stop it.
        if (cancelled_)
            return;
        ++ticks_;
        // With a 100 ms interval, a third tick that runs at 320 ms still puts the fourth at 400
        // ms, so the delay asked for is 80 ms.
        auto due = start_ + interval_ * ticks_;
        task_ = scheduler_->schedule(due - scheduler_->now(), [weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self || self->cancelled_)
                return;
            // Sends the time at which the tick runs, not the time it was due.
            self->subscriber_->receiveValue(self->scheduler_->now());
            self->scheduleTick();
        });
    }
    SubscriberPtr<Scheduler::Instant, Never> subscriber_;
    Scheduler::Duration interval_;
    SchedulerPtr scheduler_;
    Scheduler::Instant start_;
    std::int64_t ticks_ = 0;
    ScheduledTask task_;
    bool cancelled_ = false;
};
} // namespace detail

/// Emits the scheduler's time every `interval`, from the subscription on, until cancelled.
/// Each subscription has its own timer.
inline AnyPublisher<Scheduler::Instant, Never> timerPublisher(Scheduler::Duration interval,
                                                              SchedulerPtr scheduler) {
    return AnyPublisher<Scheduler::Instant, Never>::create(
        [interval, scheduler = std::move(scheduler)](SubscriberPtr<Scheduler::Instant, Never> subscriber) {
            detail::newShared<detail::TimerSubscription>(std::move(subscriber), interval, scheduler)->start();
        });
}

} // namespace hvk
