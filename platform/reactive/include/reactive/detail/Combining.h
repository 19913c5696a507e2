/*
 * Turns several publishers into one, with a stage object per subscription that holds the
 * operator's state. Adapters subscribed to the upstreams report back to the stage under an id or a
 * compile-time index, which selects the slot an event belongs to. Upstreams may deliver or
 * complete while subscribe() is still running, and downstream may cancel from inside a callback,
 * so the handlers test for the end before they touch state. A failure ends the whole operator and
 * cancels the rest, while a normal finish follows the rule of the operator at hand.
 */
#pragma once
// Operators over several upstreams: flatMap, merge, combineLatest, zip.
#include "reactive/detail/Stage.h"

#include <array>
#include <deque>
#include <map>

namespace hvk::detail {

/// Cancels every subscription in `subscriptions`, after taking them out (cancelling may
/// re-enter the owner).
template <class Container> void cancelAll(Container& subscriptions) {
    auto taken = std::move(subscriptions);
    // The explicit reset is needed because a moved-from container has no guaranteed content. A
    // vector ends up with size 0, so its old indexes must not be used afterwards.
    subscriptions = Container();
    for (auto& entry : taken) {
        // Map entries carry the subscription in `second`; vector entries are the pointer itself.
        // Null ones are slots whose subscription has not come yet or was released.
        if constexpr (requires { entry.second; }) {
            if (entry.second)
                entry.second->cancel();
        } else {
            if (entry)
                entry->cancel();
        }
    }
}

// Runs an inner publisher for each upstream value and passes their outputs on as they come, with
// no order among the inners. It finishes normally once the upstream has finished and inners_ is
// empty: with two inners running at the upstream's finish, the first inner completion leaves one
// entry and the second ends the stage.
template <class In, class F, class Out, class Fn> class FlatMapStage final : public Stage<In, F, Out, F> {
public:
    FlatMapStage(SubscriberPtr<Out, F> downstream, Fn fn)
        : Stage<In, F, Out, F>(std::move(downstream))
        , fn_(std::move(fn)) {}

    void receiveValue(const In& value) override {
        if (!this->active())
            return;
        auto inner = fn_(value);
        auto id = nextId_++;
        // Registered before subscribing, because an inner that delivers and completes within
        // subscribe() must find its id. A one-value source as the first inner has id 0 added,
        // sends its value and has id 0 erased before subscribe() returns.
        inners_.emplace(id, nullptr);
        inner.subscribe(newShared<Inner<Out, F, FlatMapStage>, Subscriber<Out, F>>(self(), id));
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (!this->active())
            return;
        if (completion.isFailure()) {
            fail(completion);
            return;
        }
        this->releaseUpstream();
        upstreamFinished_ = true;
        if (inners_.empty())
            this->finish(completion);
    }

    void onInnerSubscription(std::size_t id, SubscriptionPtr subscription) {
        auto found = inners_.find(id);
        // A subscription that comes after the end, or for an inner no longer listed, is cancelled
        // here because no later cancelAll() would reach it.
        if (!this->active() || found == inners_.end()) {
            subscription->cancel();
            return;
        }
        found->second = std::move(subscription);
    }
    void onInnerValue(std::size_t id, const Out& value) {
        if (this->active() && inners_.contains(id))
            this->send(value);
    }
    void onInnerCompletion(std::size_t id, const Completion<F>& completion) {
        // erase() doubles as the test for a known id, so a repeated completion is ignored. It also
        // takes a failed inner out before fail() cancels the others.
        if (!this->active() || inners_.erase(id) == 0)
            return;
        if (completion.isFailure())
            fail(completion);
        else if (upstreamFinished_ && inners_.empty())
            this->finish(completion);
    }

protected:
    void didCancel() override { cancelAll(inners_); }

private:
    std::shared_ptr<FlatMapStage> self() {
        return std::static_pointer_cast<FlatMapStage>(this->shared_from_this());
    }
    void fail(const Completion<F>& completion) {
        cancelAll(inners_);
        this->finishEarly(completion);
    }

    Fn fn_;
    std::map<std::size_t, SubscriptionPtr> inners_;
    std::size_t nextId_ = 0;
    bool upstreamFinished_ = false;
};

/// Common part of operators whose upstreams are all subscribed at once.
class ManyUpstreams : public Subscription {
public:
    void cancel() override {
        if (done_)
            return;
        done_ = true;
        cancelAll(upstreams_);
    }

protected:
    explicit ManyUpstreams(std::size_t count)
        : upstreams_(count) {}
    void keep(std::size_t index, SubscriptionPtr subscription) {
        // After the end upstreams_ is empty, so a late subscription is cancelled instead of being
        // stored at an index that no longer exists.
        if (done_)
            subscription->cancel();
        else
            upstreams_[index] = std::move(subscription);
    }
    // Must not run after end() or cancel(), which empty the vector; callers test done_ first. The
    // slot becomes null, so an upstream that has completed is not cancelled later.
    void release(std::size_t index) { upstreams_[index].reset(); }
    /// Marks the operator done and cancels every upstream still running.
    void end() {
        // Set before cancelling, so that events an upstream sends while being cancelled are
        // dropped by the handlers.
        done_ = true;
        cancelAll(upstreams_);
    }
    bool done_ = false;

private:
    std::vector<SubscriptionPtr> upstreams_;
};

template <class O, class F>
class MergeStage final : public ManyUpstreams, public std::enable_shared_from_this<MergeStage<O, F>> {
public:
    // running_ starts at the full count, not at the number subscribed so far. Three upstreams that
    // each finish within subscribe() take it from 3 to 2 to 1 to 0, so the end comes with the last
    // and not after the first.
    MergeStage(SubscriberPtr<O, F> downstream, std::size_t count)
        : ManyUpstreams(count)
        , downstream_(std::move(downstream))
        , running_(count) {}

    void start(const std::vector<AnyPublisher<O, F>>& publishers) {
        downstream_->receiveSubscription(this->shared_from_this());
        if (publishers.empty())
            finishNow(Completion<F>::finished());
        // done_ is read again on every round: an upstream that fails within subscribe(), or a
        // downstream that cancels, keeps the remaining ones from being subscribed.
        for (std::size_t i = 0; i < publishers.size() && !done_; ++i)
            publishers[i].subscribe(newShared<Inner<O, F, MergeStage>, Subscriber<O, F>>(this->shared_from_this(), i));
    }
    void onInnerSubscription(std::size_t id, SubscriptionPtr subscription) {
        keep(id, std::move(subscription));
    }
    void onInnerValue(std::size_t, const O& value) {
        if (!done_)
            downstream_->receiveValue(value);
    }
    void onInnerCompletion(std::size_t id, const Completion<F>& completion) {
        if (done_)
            return;
        release(id);
        if (completion.isFailure() || --running_ == 0)
            finishNow(completion);
    }

private:
    void finishNow(const Completion<F>& completion) {
        // Goes first so that a cancel() made by downstream from within the completion returns at
        // once.
        end();
        downstream_->receiveCompletion(completion);
    }
    SubscriberPtr<O, F> downstream_;
    std::size_t running_;
};

// Holds the last value of each upstream and, once every slot is filled, sends a tuple for each new
// value. If the first upstream sends 1 and 2 and then the second sends 7, the first tuple is (2,
// 7), and a following 3 gives (3, 7). The 1 is never delivered.
template <class F, class... Ts>
class CombineLatestStage final : public ManyUpstreams,
                                 public std::enable_shared_from_this<CombineLatestStage<F, Ts...>> {
public:
    using Output = std::tuple<Ts...>;
    explicit CombineLatestStage(SubscriberPtr<Output, F> downstream)
        : ManyUpstreams(sizeof...(Ts))
        , downstream_(std::move(downstream)) {}

    void start(const std::tuple<AnyPublisher<Ts, F>...>& publishers) {
        downstream_->receiveSubscription(this->shared_from_this());
        subscribeAll(publishers, std::index_sequence_for<Ts...>());
    }
    template <std::size_t I> void onInnerSubscription(SubscriptionPtr subscription) {
        keep(I, std::move(subscription));
    }
    template <std::size_t I, class T> void onInnerValue(const T& value) {
        if (done_)
            return;
        // Stays in place after this upstream finishes, since release() drops only the
        // subscription; later values of the others are still combined with it.
        std::get<I>(latest_) = value;
        if (allPresent(std::index_sequence_for<Ts...>()))
            downstream_->receiveValue(current(std::index_sequence_for<Ts...>()));
    }
    template <std::size_t I> void onInnerCompletion(const Completion<F>& completion) {
        if (done_)
            return;
        release(I);
        if (completion.isFailure() || ++finished_ == sizeof...(Ts)) {
            end();
            downstream_->receiveCompletion(completion);
        }
    }

private:
    template <std::size_t... I>
    void subscribeAll(const std::tuple<AnyPublisher<Ts, F>...>& publishers, std::index_sequence<I...>) {
        // The comma fold below subscribes from left to right and tests done_ before each upstream.
        auto self = this->shared_from_this();
        ((done_ ? void()
                : std::get<I>(publishers)
                      .subscribe(newShared<IndexedInner<I, Ts, F, CombineLatestStage>, Subscriber<Ts, F>>(self))),
         ...);
    }
    template <std::size_t... I> bool allPresent(std::index_sequence<I...>) const {
        return (std::get<I>(latest_).has_value() && ...);
    }
    template <std::size_t... I> Output current(std::index_sequence<I...>) const {
        return Output(*std::get<I>(latest_)...);
    }

    SubscriberPtr<Output, F> downstream_;
    std::tuple<std::optional<Ts>...> latest_;
    std::size_t finished_ = 0;
};

template <class O, class F>
class CombineLatestManyStage final : public ManyUpstreams,
                                     public std::enable_shared_from_this<CombineLatestManyStage<O, F>> {
public:
    CombineLatestManyStage(SubscriberPtr<std::vector<O>, F> downstream, std::size_t count)
        : ManyUpstreams(count)
        , downstream_(std::move(downstream))
        , latest_(count) {}

    void start(const std::vector<AnyPublisher<O, F>>& publishers) {
        downstream_->receiveSubscription(this->shared_from_this());
        if (publishers.empty()) {
            end();
            downstream_->receiveCompletion(Completion<F>::finished());
        }
        for (std::size_t i = 0; i < publishers.size() && !done_; ++i)
            publishers[i].subscribe(
                newShared<Inner<O, F, CombineLatestManyStage>, Subscriber<O, F>>(this->shared_from_this(), i));
    }
    void onInnerSubscription(std::size_t id, SubscriptionPtr subscription) {
        keep(id, std::move(subscription));
    }
    void onInnerValue(std::size_t id, const O& value) {
        if (done_)
            return;
        // present_ counts filled slots, not values. With three upstreams, values from 0, 0 and 1
        // bring it to 1, 1 and 2 and send nothing; the first value from 2 makes it 3.
        if (!latest_[id])
            ++present_;
        latest_[id] = value;
        if (present_ < latest_.size())
            return;
        // Filled in the order of the publishers, whichever upstream sent the new value. Every slot
        // is known to hold a value here.
        std::vector<O> values;
        values.reserve(latest_.size());
        for (const auto& latest : latest_)
            values.push_back(*latest);
        downstream_->receiveValue(values);
    }
    void onInnerCompletion(std::size_t id, const Completion<F>& completion) {
        if (done_)
            return;
        release(id);
        // latest_ keeps its size for the stage's whole life, so it serves as the number of
        // upstreams; upstreams_ could not, as it is emptied at the end.
        if (completion.isFailure() || ++finished_ == latest_.size()) {
            end();
            downstream_->receiveCompletion(completion);
        }
    }

private:
    SubscriberPtr<std::vector<O>, F> downstream_;
    std::vector<std::optional<O>> latest_;
    std::size_t present_ = 0;
    std::size_t finished_ = 0;
};

/// Pairs the n-th values of every upstream; ends as soon as an upstream has finished and no
/// value of it is left to pair.
template <class F, class... Ts>
class ZipStage final : public ManyUpstreams, public std::enable_shared_from_this<ZipStage<F, Ts...>> {
public:
    using Output = std::tuple<Ts...>;
    explicit ZipStage(SubscriberPtr<Output, F> downstream)
        : ManyUpstreams(sizeof...(Ts))
        , downstream_(std::move(downstream)) {}

    void start(const std::tuple<AnyPublisher<Ts, F>...>& publishers) {
        downstream_->receiveSubscription(this->shared_from_this());
        subscribeAll(publishers, std::index_sequence_for<Ts...>());
    }
    template <std::size_t I> void onInnerSubscription(SubscriptionPtr subscription) {
        keep(I, std::move(subscription));
    }
    template <std::size_t I, class T> void onInnerValue(const T& value) {
        if (done_)
            return;
        std::get<I>(queues_).push_back(value);
        constexpr auto all = std::index_sequence_for<Ts...>();
        // Between deliveries at least one queue is empty, and a new value lengthens just one
        // queue, so it can complete at most one tuple and no loop is needed.
        if (allQueued(all)) {
            // Taken off the queues before delivery, so that a value arriving from within
            // receiveValue() is paired with the next elements and not with these.
            auto values = popFront(all);
            downstream_->receiveValue(values);
            if (!done_ && exhausted(all))
                finishNow(Completion<F>::finished());
        }
    }
    template <std::size_t I> void onInnerCompletion(const Completion<F>& completion) {
        if (done_)
            return;
        release(I);
        finished_[I] = true;
        // A finished upstream with values still queued can yet be paired, so its end is left to
        // onInnerValue(). If 1 and 2 are queued when the first upstream finishes, 7 and 8 from the
        // second give (1, 7) and (2, 8), and the finish follows the latter. A failure ends at once
        // and drops what is queued.
        if (completion.isFailure() || std::get<I>(queues_).empty())
            finishNow(completion);
    }

private:
    template <std::size_t... I>
    void subscribeAll(const std::tuple<AnyPublisher<Ts, F>...>& publishers, std::index_sequence<I...>) {
        auto self = this->shared_from_this();
        ((done_
              ? void()
              : std::get<I>(publishers).subscribe(newShared<IndexedInner<I, Ts, F, ZipStage>, Subscriber<Ts, F>>(self))),
         ...);
    }
    template <std::size_t... I> bool allQueued(std::index_sequence<I...>) const {
        return (!std::get<I>(queues_).empty() && ...);
    }
    template <std::size_t... I> bool exhausted(std::index_sequence<I...>) const {
        // One such upstream is enough: without a further element from it no tuple can be
        // completed, whatever the other queues hold.
        return ((finished_[I] && std::get<I>(queues_).empty()) || ...);
    }
    template <std::size_t... I> Output popFront(std::index_sequence<I...>) {
        Output values(std::move(std::get<I>(queues_).front())...);
        (std::get<I>(queues_).pop_front(), ...);
        return values;
    }
    void finishNow(const Completion<F>& completion) {
        end();
        downstream_->receiveCompletion(completion);
    }

    SubscriberPtr<Output, F> downstream_;
    std::tuple<std::deque<Ts>...> queues_;
    std::array<bool, sizeof...(Ts)> finished_{};
};

} // namespace hvk::detail

namespace hvk {

template <class O, class F> AnyPublisher<O, F> merge(std::vector<AnyPublisher<O, F>> publishers) {
    // The stage is made inside the callback, so each subscription has its own counters and slots.
    // start() calls shared_from_this(), so the stage must already be owned by a shared pointer.
    return AnyPublisher<O, F>::create([publishers = std::move(publishers)](SubscriberPtr<O, F> downstream) {
        detail::newShared<detail::MergeStage<O, F>>(std::move(downstream), publishers.size())
            ->start(publishers);
    });
}

template <class O, class F>
AnyPublisher<std::vector<O>, F> combineLatest(std::vector<AnyPublisher<O, F>> publishers) {
    return AnyPublisher<std::vector<O>, F>::create(
        [publishers = std::move(publishers)](SubscriberPtr<std::vector<O>, F> downstream) {
            detail::newShared<detail::CombineLatestManyStage<O, F>>(std::move(downstream), publishers.size())
                ->start(publishers);
        });
}

template <class Output, class Failure>
template <class... Others>
AnyPublisher<Output, Failure> AnyPublisher<Output, Failure>::merge(const Others&... others) const
    requires(std::convertible_to<const Others&, AnyPublisher> && ...)
{
    // Converting each argument to the base type lets subjects and futures, which derive from it,
    // share one vector.
    return hvk::merge(std::vector<AnyPublisher>{*this, AnyPublisher(others)...});
}

template <class Output, class Failure>
template <class... Ts>
AnyPublisher<std::tuple<Output, Ts...>, Failure>
AnyPublisher<Output, Failure>::combineLatest(const AnyPublisher<Ts, Failure>&... others) const {
    using Result = std::tuple<Output, Ts...>;
    return AnyPublisher<Result, Failure>::create(
        [publishers = std::make_tuple(*this, others...)](SubscriberPtr<Result, Failure> downstream) {
            detail::newShared<detail::CombineLatestStage<Failure, Output, Ts...>>(std::move(downstream))
                ->start(publishers);
        });
}

template <class Output, class Failure>
template <class T>
AnyPublisher<std::tuple<Output, T>, Failure>
AnyPublisher<Output, Failure>::zip(const AnyPublisher<T, Failure>& other) const {
    using Result = std::tuple<Output, T>;
    return AnyPublisher<Result, Failure>::create(
        [publishers = std::make_tuple(*this, other)](SubscriberPtr<Result, Failure> downstream) {
            detail::newShared<detail::ZipStage<Failure, Output, T>>(std::move(downstream))->start(publishers);
        });
}

template <class Output, class Failure>
template <class T, class U>
AnyPublisher<std::tuple<Output, T, U>, Failure>
AnyPublisher<Output, Failure>::zip(const AnyPublisher<T, Failure>& second,
                                   const AnyPublisher<U, Failure>& third) const {
    using Result = std::tuple<Output, T, U>;
    // Uses the same stage with three queues; a tuple goes out only when all three hold a value, so
    // the slowest upstream sets the pace.
    return AnyPublisher<Result, Failure>::create([publishers = std::make_tuple(*this, second, third)](
                                                     SubscriberPtr<Result, Failure> downstream) {
        detail::newShared<detail::ZipStage<Failure, Output, T, U>>(std::move(downstream))->start(publishers);
    });
}

} // namespace hvk
