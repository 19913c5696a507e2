#pragma once
// The subscription protocol between a publisher and its subscriber. A publisher first hands
// its subscriber a `Subscription` (which the subscriber may cancel at any time, also from
// within a delivery), then zero or more values, then at most one completion. Demand is
// unlimited: there is no back-pressure.
#include "reactive/Completion.h"

#include <memory>

namespace hvk {

class Cancellable {
public:
    virtual ~Cancellable() = default;
    /// Stops all further delivery at once. Cancelling twice does nothing.
    virtual void cancel() = 0;
};

class Subscription : public Cancellable {};
using SubscriptionPtr = std::shared_ptr<Subscription>;

template <class Output, class Failure> class Subscriber {
public:
    virtual ~Subscriber() = default;
    virtual void receiveSubscription(SubscriptionPtr subscription) = 0;
    virtual void receiveValue(const Output& value) = 0;
    virtual void receiveCompletion(const Completion<Failure>& completion) = 0;
};

template <class Output, class Failure> using SubscriberPtr = std::shared_ptr<Subscriber<Output, Failure>>;

} // namespace hvk
