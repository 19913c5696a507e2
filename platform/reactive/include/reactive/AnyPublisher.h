#pragma once
// `AnyPublisher<Output, Failure>`: a type-erased publisher of values that ends with a
// completion. Publishers are cold unless said otherwise: every subscription starts the work
// anew. Operators are member functions, so chains read in delivery order:
//
//     api.accounts().map(toRows).receiveOn(MainQueue::scheduler()).sink(onCompletion, onValue)
//
// Timed operators take a `SchedulerPtr`; every time-based step runs on that scheduler.
// Operators assume serial delivery (one value at a time); subjects are the thread-safe entry.
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Completion.h"
#include "reactive/Subscriber.h"
#include "reactive/detail/NewShared.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace hvk {

template <class Output, class Failure> class AnyPublisher;

namespace detail {
template <class O, class F> class PublisherBase {
public:
    virtual ~PublisherBase() = default;
    virtual void subscribe(SubscriberPtr<O, F> subscriber) const = 0;
};

template <class O, class F, class Fn> class FunctionPublisher final : public PublisherBase<O, F> {
public:
    explicit FunctionPublisher(Fn fn)
        : fn_(std::move(fn)) {}
    void subscribe(SubscriberPtr<O, F> subscriber) const override { fn_(std::move(subscriber)); }

private:
    Fn fn_;
};

template <class T> struct IsAnyPublisher : std::false_type {};
template <class O, class F> struct IsAnyPublisher<AnyPublisher<O, F>> : std::true_type {};

template <class F>
inline constexpr bool convertsToError = std::same_as<F, Never> || std::convertible_to<F, Error>;

// Operator stages, defined in the detail headers included at the end of this file.
template <class In, class F, class Out, class Fn> class MapStage;
template <class In, class F, class Out, class Fn> class TryMapStage;
template <class In, class F, class Out, class Fn> class CompactMapStage;
template <class O, class F, class Fn> class FilterStage;
template <class O, class F, class Eq> class RemoveDuplicatesStage;
template <class O, class F> class DropFirstStage;
template <class O, class F, class Pred> class PrefixStage;
template <class O, class F> class CollectStage;
template <class In, class F, class Acc, class Fn> class ReduceStage;
template <class O, class F, class F2, class Fn> class MapErrorStage;
template <class O, class F2> class SetFailureTypeStage;
template <class O, class F> class ReplaceErrorStage;
template <class O, class F> class HandleEventsStage;
template <class O, class F, class F2> class CatchStage;
template <class O, class F> class RetryStage;
template <class In, class F, class Out, class Fn> class FlatMapStage;
template <class O, class F> class MergeStage;
template <class F, class... Ts> class CombineLatestStage;
template <class O, class F> class CombineLatestManyStage;
template <class F, class... Ts> class ZipStage;
template <class O, class F> class DebounceStage;
template <class O, class F> class ThrottleStage;
template <class O, class F> class DelayStage;
template <class O, class F> class TimeoutStage;
template <class O, class F> class ReceiveOnStage;
template <class O, class F> class ShareState;
template <class O, class F> class SinkSubscriber;
} // namespace detail

/// Hooks of `handleEvents`, each optional.
template <class Output, class Failure> struct PublisherEvents {
    std::function<void()> receiveSubscription = nullptr;
    std::function<void(const Output&)> receiveOutput = nullptr;
    std::function<void(const Completion<Failure>&)> receiveCompletion = nullptr;
    std::function<void()> receiveCancel = nullptr;
};

template <class Output, class Failure = Never> class AnyPublisher {
public:
    using OutputType = Output;
    using FailureType = Failure;

    explicit AnyPublisher(std::shared_ptr<const detail::PublisherBase<Output, Failure>> impl)
        : impl_(std::move(impl)) {}

    /// A publisher whose every subscription calls `subscribe(subscriber)`.
    template <class Fn> static AnyPublisher create(Fn subscribe) {
        return AnyPublisher(
            detail::newShared<const detail::FunctionPublisher<Output, Failure, Fn>,
                              const detail::PublisherBase<Output, Failure>>(std::move(subscribe)));
    }

    void subscribe(SubscriberPtr<Output, Failure> subscriber) const {
        impl_->subscribe(std::move(subscriber));
    }
    AnyPublisher eraseToAnyPublisher() const { return *this; }

    // Values

    template <class Fn, class R = std::decay_t<std::invoke_result_t<Fn&, const Output&>>>
    AnyPublisher<R, Failure> map(Fn transform) const {
        return lift<R, Failure, detail::MapStage<Output, Failure, R, Fn>>(std::move(transform));
    }
    /// Like `map`, but an exception thrown by `transform` ends the publisher with it as the
    /// failure: a thrown `Error` as it is, any other `std::exception` as its message.
    template <class Fn, class R = std::decay_t<std::invoke_result_t<Fn&, const Output&>>>
    requires detail::convertsToError<Failure> AnyPublisher<R, Error> tryMap(Fn transform)
    const { return lift<R, Error, detail::TryMapStage<Output, Failure, R, Fn>>(std::move(transform)); }
    template <class Fn, class R = typename std::decay_t<std::invoke_result_t<Fn&, const Output&>>::value_type>
    AnyPublisher<R, Failure> compactMap(Fn transform) const {
        return lift<R, Failure, detail::CompactMapStage<Output, Failure, R, Fn>>(std::move(transform));
    }
    template <class Fn> AnyPublisher filter(Fn isIncluded) const {
        return lift<Output, Failure, detail::FilterStage<Output, Failure, Fn>>(std::move(isIncluded));
    }
    /// Drops a value equal to the one before it.
    AnyPublisher removeDuplicates() const requires std::equality_comparable<Output> {
        return removeDuplicates(std::equal_to<Output>());
    }
    template <class Eq> AnyPublisher removeDuplicates(Eq isDuplicate) const {
        return lift<Output, Failure, detail::RemoveDuplicatesStage<Output, Failure, Eq>>(
            std::move(isDuplicate));
    }
    AnyPublisher dropFirst(std::size_t count = 1) const {
        return lift<Output, Failure, detail::DropFirstStage<Output, Failure>>(count);
    }
    /// The first `count` values, then finished (upstream is cancelled).
    AnyPublisher prefix(std::size_t count) const {
        return lift<Output, Failure, detail::PrefixStage<Output, Failure, std::nullptr_t>>(count, nullptr);
    }
    AnyPublisher first() const { return prefix(1); }
    template <class Pred> AnyPublisher first(Pred where) const {
        return lift<Output, Failure, detail::PrefixStage<Output, Failure, Pred>>(std::size_t{1},
                                                                                 std::move(where));
    }
    /// All values as one array once upstream finishes.
    AnyPublisher<std::vector<Output>, Failure> collect() const {
        return lift<std::vector<Output>, Failure, detail::CollectStage<Output, Failure>>();
    }
    template <class Acc, class Fn> AnyPublisher<Acc, Failure> reduce(Acc initial, Fn next) const {
        return lift<Acc, Failure, detail::ReduceStage<Output, Failure, Acc, Fn>>(std::move(initial),
                                                                                 std::move(next));
    }

    // Failures

    template <class Fn, class F2 = std::decay_t<std::invoke_result_t<Fn&, const Failure&>>>
    AnyPublisher<Output, F2> mapError(Fn transform) const {
        return lift<Output, F2, detail::MapErrorStage<Output, Failure, F2, Fn>>(std::move(transform));
    }
    template <class F2>
    requires std::same_as<Failure, Never> AnyPublisher<Output, F2> setFailureType()
    const { return lift<Output, F2, detail::SetFailureTypeStage<Output, F2>>(); }
    /// On failure: emits `value` and finishes.
    AnyPublisher<Output, Never> replaceError(Output value) const {
        return lift<Output, Never, detail::ReplaceErrorStage<Output, Failure>>(std::move(value));
    }
    /// On failure: continues with the publisher that `handler` makes from the error.
    template <class Fn, class P = std::decay_t<std::invoke_result_t<Fn&, const Failure&>>>
    requires detail::IsAnyPublisher<P>::value && std::same_as<typename P::OutputType, Output>
        AnyPublisher<Output, typename P::FailureType> catch_(Fn handler)
    const {
        using F2 = typename P::FailureType;
        return AnyPublisher<Output, F2>::create(
            [upstream = *this, handler = std::function<P(const Failure&)>(std::move(handler))](
                SubscriberPtr<Output, F2> downstream) {
                using Stage = detail::CatchStage<Output, Failure, F2>;
                auto stage = detail::newShared<Stage, typename Stage::StageBase>(std::move(downstream), handler);
                upstream.subscribe(stage);
            });
    }
    /// On failure: subscribes to this same publisher again, at most `retries` more times.
    AnyPublisher retry(std::int64_t retries) const {
        return create([upstream = *this, retries](SubscriberPtr<Output, Failure> downstream) {
            auto stage = detail::newShared<detail::RetryStage<Output, Failure>>(std::move(downstream),
                                                                                upstream, retries);
            stage->start();
        });
    }

    // Side effects and sharing

    AnyPublisher handleEvents(PublisherEvents<Output, Failure> events) const {
        return lift<Output, Failure, detail::HandleEventsStage<Output, Failure>>(std::move(events));
    }
    /// One upstream subscription for all current subscribers, started by the first one; no
    /// replay: a later subscriber gets only later values. Once upstream ends, or every
    /// subscriber cancelled, the next subscriber starts a new upstream subscription.
    AnyPublisher share() const;

    // Combining

    template <class Fn, class P = std::decay_t<std::invoke_result_t<Fn&, const Output&>>>
    requires detail::IsAnyPublisher<P>::value && std::same_as<typename P::FailureType, Failure>
        AnyPublisher<typename P::OutputType, Failure> flatMap(Fn transform)
    const {
        using R = typename P::OutputType;
        return AnyPublisher<R, Failure>::create(
            [upstream = *this, transform = std::move(transform)](SubscriberPtr<R, Failure> downstream) {
                using Stage = detail::FlatMapStage<Output, Failure, R, Fn>;
                upstream.subscribe(
                    detail::newShared<Stage, typename Stage::StageBase>(std::move(downstream), transform));
            });
    }
    // A trailing constraint: clang 14 matches no out-of-line definition to a leading one.
    template <class... Others>
    AnyPublisher merge(const Others&... others) const
        requires(std::convertible_to<const Others&, AnyPublisher> && ...);
    template <class... Ts>
    AnyPublisher<std::tuple<Output, Ts...>, Failure>
    combineLatest(const AnyPublisher<Ts, Failure>&... others) const;
    template <class T>
    AnyPublisher<std::tuple<Output, T>, Failure> zip(const AnyPublisher<T, Failure>& other) const;
    template <class T, class U>
    AnyPublisher<std::tuple<Output, T, U>, Failure> zip(const AnyPublisher<T, Failure>& second,
                                                        const AnyPublisher<U, Failure>& third) const;

    // Time

    /// Passes a value only once `interval` went by without a newer one; the last one wins.
    AnyPublisher debounce(Scheduler::Duration interval, SchedulerPtr scheduler) const {
        return lift<Output, Failure, detail::DebounceStage<Output, Failure>>(interval, std::move(scheduler));
    }
    /// At most one value per `interval`: the first at once, then at the end of each interval
    /// the latest (`latest`) or the first value that arrived in it.
    AnyPublisher throttle(Scheduler::Duration interval, SchedulerPtr scheduler, bool latest) const {
        return lift<Output, Failure, detail::ThrottleStage<Output, Failure>>(interval, std::move(scheduler),
                                                                             latest);
    }
    /// Every value and the completion, `interval` later.
    AnyPublisher delay(Scheduler::Duration interval, SchedulerPtr scheduler) const {
        return lift<Output, Failure, detail::DelayStage<Output, Failure>>(interval, std::move(scheduler));
    }
    /// Fails with `customError()` (or finishes, without one) when upstream stays silent for
    /// `interval`, counted from the subscription and restarted by every value.
    AnyPublisher timeout(Scheduler::Duration interval, SchedulerPtr scheduler,
                         std::function<Failure()> customError = nullptr) const {
        return lift<Output, Failure, detail::TimeoutStage<Output, Failure>>(interval, std::move(scheduler),
                                                                            std::move(customError));
    }
    /// Delivers values and the completion through `scheduler`: always a hop, even when the
    /// value arrives on that scheduler already.
    AnyPublisher receiveOn(SchedulerPtr scheduler) const {
        return lift<Output, Failure, detail::ReceiveOnStage<Output, Failure>>(std::move(scheduler));
    }

    // Subscribing

    template <class OnCompletion, class OnValue>
    [[nodiscard]] AnyCancellable sink(OnCompletion receiveCompletion, OnValue receiveValue) const;
    template <class OnValue>
    requires std::same_as<Failure, Never>
    [[nodiscard]] AnyCancellable sink(OnValue receiveValue) const {
        return sink([](const Completion<Never>&) {}, std::move(receiveValue));
    }
    /// Assigns every value to `member` of `object` while the object lives.
    template <class Root, class Member>
    requires std::same_as<Failure, Never>
    [[nodiscard]] AnyCancellable assign(Member Root::*member, std::weak_ptr<Root> object) const {
        return sink([member, object = std::move(object)](const Output& value) {
            if (auto target = object.lock())
                (*target).*member = value;
        });
    }

private:
    template <class Out, class FOut, class StageType, class... Args>
    AnyPublisher<Out, FOut> lift(Args... args) const {
        return AnyPublisher<Out, FOut>::create(
            [upstream = *this, args...](SubscriberPtr<Out, FOut> downstream) {
                upstream.subscribe(
                    detail::newShared<StageType, typename StageType::StageBase>(std::move(downstream), args...));
            });
    }

    std::shared_ptr<const detail::PublisherBase<Output, Failure>> impl_;
};

/// All values of all `publishers` as they come; finishes when all finished, fails with the
/// first failure (cancelling the rest).
template <class O, class F> AnyPublisher<O, F> merge(std::vector<AnyPublisher<O, F>> publishers);
/// The latest value of each publisher, once all have one; finishes when all finished.
/// An empty array finishes at once.
template <class O, class F>
AnyPublisher<std::vector<O>, F> combineLatest(std::vector<AnyPublisher<O, F>> publishers);

} // namespace hvk

#include "reactive/detail/Combining.h"
#include "reactive/detail/Recovering.h"
#include "reactive/detail/Share.h"
#include "reactive/detail/Sink.h"
#include "reactive/detail/Timing.h"
#include "reactive/detail/Transforming.h"
