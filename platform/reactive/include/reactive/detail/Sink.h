/*
 * Ends a chain by passing its values and completion to two closures. A single flag, done_, is set
 * by completion or by cancel, whichever comes first, and silences everything after it.
 */
#pragma once
// The terminal subscriber behind `sink` and `assign`.
#include "reactive/detail/Stage.h"

namespace hvk::detail {

// The closures stay alive until the sink itself is released (not at completion or cancel):
// a closure may cancel its own subscription while it runs.
template <class O, class F> class SinkSubscriber final : public Subscriber<O, F>, public Cancellable {
public:
    SinkSubscriber(std::function<void(const Completion<F>&)> onCompletion,
                   std::function<void(const O&)> onValue)
        : onCompletion_(std::move(onCompletion))
        , onValue_(std::move(onValue)) {}

    void receiveSubscription(SubscriptionPtr subscription) override {
        // Only the first subscription is kept; a second one, or one that arrives after the end, is
        // cancelled.
        if (done_ || upstream_)
            subscription->cancel();
        else
            upstream_ = std::move(subscription);
    }
    void receiveValue(const O& value) override {
        if (!done_)
            onValue_(value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (done_)
            return;
        // Set before the closure runs, so a cancel() made from inside it returns at once.
        done_ = true;
        upstream_.reset();
        onCompletion_(completion);
    }
    void cancel() override {
        if (done_)
            return;
        // Cancelling ends the sink without calling onCompletion_.
        done_ = true;
        if (auto upstream = std::exchange(upstream_, nullptr))
            upstream->cancel();
    }

private:
    std::function<void(const Completion<F>&)> onCompletion_;
    std::function<void(const O&)> onValue_;
    SubscriptionPtr upstream_;
    bool done_ = false;
};

} // namespace hvk::detail

namespace hvk {

template <class Output, class Failure>
template <class OnCompletion, class OnValue>
AnyCancellable AnyPublisher<Output, Failure>::sink(OnCompletion receiveCompletion,
                                                   OnValue receiveValue) const {
    auto sink = detail::newShared<detail::SinkSubscriber<Output, Failure>>(std::move(receiveCompletion),
                                                                          std::move(receiveValue));
    // An upstream may deliver values or even complete inside this call, before the caller has the
    // cancellable; cancelling that later does nothing if the sink is already done.
    subscribe(sink);
    return AnyCancellable(std::move(sink));
}

} // namespace hvk
