/*
 * Connects a one-shot producer with its subscribers through one shared, mutex-guarded state. The
 * producer callback runs inside the constructor and gets a handle whose copies all resolve that
 * state; subscribing either reads the stored result or joins a waiting list. Resolving stores the
 * result and takes the list in one locked step, so a subscriber is served by one side and not by
 * both. Subscriber code runs outside the lock on either path.
 */
#pragma once
// `Future`: eager single result. The work starts when the future is made; every subscriber,
// also one that comes after the result, gets the same value (then finished) or failure.
// The promise may be fulfilled from any thread; only its first result counts.
#include "reactive/AnyPublisher.h"

#include <atomic>
#include <mutex>
#include <variant>

namespace hvk {

namespace detail {
template <class O, class F>
class FutureState final : public PublisherBase<O, F>, public std::enable_shared_from_this<FutureState<O, F>> {
public:
    using Result = std::variant<O, F>;

    // The subscriber gets its subscription before the result is looked up, so it may have
    // cancelled by then; deliver() checks for that. The result is copied under the lock so that it
    // can be delivered after unlocking.
    void subscribe(SubscriberPtr<O, F> subscriber) const override {
        auto subscription = newShared<Waiting>(subscriber);
        subscriber->receiveSubscription(subscription);
        std::optional<Result> result;
        {
            std::lock_guard lock(mutex_);
            if (result_)
                result = result_;
            else
                waiting_.push_back(subscription);
        }
        if (result)
            deliver(*subscription, *result);
    }

    void resolve(Result result) const {
        std::vector<std::shared_ptr<Waiting>> waiting;
        {
            std::lock_guard lock(mutex_);
            if (result_)
                return;
            result_ = std::move(result);
            waiting = std::move(waiting_);
            waiting_.clear();
        }
        // Reading result_ without the lock works because it is set once: a later resolve() returns
        // before the assignment.
        for (auto& subscription : waiting)
            deliver(*subscription, *result_);
    }

private:
    struct Waiting final : Subscription {
        explicit Waiting(SubscriberPtr<O, F> subscriber)
            : subscriber(std::move(subscriber)) {}
        void cancel() override { cancelled = true; }
        SubscriberPtr<O, F> subscriber;
        std::atomic<bool> cancelled{false};
    };
    static void deliver(Waiting& waiting, const Result& result) {
        if (waiting.cancelled)
            return;
        // Goes by index and not by type, so a value and a failure of the same type stay apart.
        if (result.index() == 0) {
            waiting.subscriber->receiveValue(std::get<0>(result));
            // The subscriber may have cancelled from within receiveValue().
            if (!waiting.cancelled)
                waiting.subscriber->receiveCompletion(Completion<F>::finished());
        } else {
            waiting.subscriber->receiveCompletion(Completion<F>::failure(std::get<1>(result)));
        }
    }

    mutable std::mutex mutex_;
    mutable std::optional<Result> result_;
    mutable std::vector<std::shared_ptr<Waiting>> waiting_;
};
} // namespace detail

template <class Output, class Failure> class Promise {
public:
    void succeed(Output value) const {
        state_->resolve(typename State::Result(std::in_place_index<0>, std::move(value)));
    }
    void succeed() const requires std::same_as<Output, Void> { succeed(Void{}); }
    void fail(Failure error) const {
        state_->resolve(typename State::Result(std::in_place_index<1>, std::move(error)));
    }

private:
    using State = detail::FutureState<Output, Failure>;
    template <class, class> friend class Future;
    explicit Promise(std::shared_ptr<const State> state)
        : state_(std::move(state)) {}
    std::shared_ptr<const State> state_;
};

template <class Output, class Failure> class Future : public AnyPublisher<Output, Failure> {
public:
    explicit Future(const std::function<void(Promise<Output, Failure>)>& work)
        : Future(detail::newShared<const detail::FutureState<Output, Failure>>(), work) {}

private:
    Future(std::shared_ptr<const detail::FutureState<Output, Failure>> state,
           const std::function<void(Promise<Output, Failure>)>& work)
        : AnyPublisher<Output, Failure>(state) {
        // work may resolve the promise before this constructor returns; the waiting list is still
        // empty then, and the result is kept for later subscribers.
        work(Promise<Output, Failure>(std::move(state)));
    }
};

} // namespace hvk
