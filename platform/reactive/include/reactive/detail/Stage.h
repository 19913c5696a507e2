#pragma once
// Building blocks of operators.
//
// Ownership rules that keep delivery safe when a subscriber cancels from inside a delivery:
// - whoever delivers to an object holds it strongly for the whole call (a stage's downstream
//   pointer is never reset; sources and timers deliver through local strong pointers);
// - cancelling releases the upstream side only and marks the stage done, so nothing is
//   delivered afterwards; the chain is freed once its source lets go of it.
#include "reactive/Subscriber.h"
#include "reactive/detail/NewShared.h"

#include <memory>
#include <utility>

namespace hvk::detail {

/// The part of a stage that does not depend on its value types: its upstream and whether it is
/// done. Every stage type made its own copy of this before.
class StageLink : public Subscription, public std::enable_shared_from_this<StageLink> {
public:
    void cancel() override {
        if (done_)
            return;
        done_ = true;
        if (auto upstream = std::exchange(upstream_, nullptr))
            upstream->cancel();
        didCancel();
    }

protected:
    virtual void didSubscribe() {}
    virtual void didCancel() {}

    bool active() const noexcept { return !done_; }
    /// Keeps `subscription` as the upstream; a second one, or one after the end, is cancelled.
    bool takeUpstream(SubscriptionPtr subscription) {
        if (upstream_ || done_) {
            subscription->cancel();
            return false;
        }
        upstream_ = std::move(subscription);
        return true;
    }
    /// Marks the stage done, upstream released (cancelled first when `cancelling`); false when it
    /// was done already.
    bool end(bool cancelling) {
        if (done_)
            return false;
        done_ = true;
        if (auto upstream = std::exchange(upstream_, nullptr); upstream && cancelling)
            upstream->cancel();
        return true;
    }
    /// Upstream has ended but this stage still delivers (timers, hops).
    void releaseUpstream() { upstream_.reset(); }
    /// Stops upstream while this stage still delivers what it holds.
    void cancelUpstream() {
        if (auto upstream = std::exchange(upstream_, nullptr))
            upstream->cancel();
    }

    template <class Self> std::weak_ptr<Self> weakSelf() {
        return std::static_pointer_cast<Self>(this->shared_from_this());
    }

private:
    SubscriptionPtr upstream_;
    bool done_ = false;
};

/// An operator with one upstream: a subscriber upstream and the subscription downstream.
template <class In, class FIn, class Out, class FOut>
class Stage : public Subscriber<In, FIn>, public StageLink {
public:
    /// The type that owns a stage: its shared pointer's control block is one per stage types.
    using StageBase = Stage;

    explicit Stage(SubscriberPtr<Out, FOut> downstream)
        : downstream_(std::move(downstream)) {}

    void receiveSubscription(SubscriptionPtr subscription) override {
        if (!takeUpstream(std::move(subscription)))
            return;
        downstream_->receiveSubscription(this->shared_from_this());
        if (active())
            didSubscribe();
    }

protected:
    void send(const Out& value) { downstream_->receiveValue(value); }
    /// Ends downstream after upstream ended.
    void finish(const Completion<FOut>& completion) {
        if (end(false))
            downstream_->receiveCompletion(completion);
    }
    /// Ends downstream on the stage's own account: upstream is cancelled first.
    void finishEarly(const Completion<FOut>& completion) {
        if (end(true))
            downstream_->receiveCompletion(completion);
    }

    SubscriberPtr<Out, FOut> downstream_;
};

/// A stage whose completion passes through unchanged.
template <class In, class Out, class F> class PassStage : public Stage<In, F, Out, F> {
public:
    using Stage<In, F, Out, F>::Stage;
    void receiveCompletion(const Completion<F>& completion) override { this->finish(completion); }
};

/// A subscriber to one of several upstreams of `Owner`, told apart by a runtime id.
template <class O, class F, class Owner> class Inner final : public Subscriber<O, F> {
public:
    Inner(std::shared_ptr<Owner> owner, std::size_t id)
        : owner_(std::move(owner))
        , id_(id) {}
    void receiveSubscription(SubscriptionPtr subscription) override {
        if (owner_)
            owner_->onInnerSubscription(id_, std::move(subscription));
        else
            subscription->cancel();
    }
    void receiveValue(const O& value) override {
        if (owner_)
            owner_->onInnerValue(id_, value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (auto owner = std::move(owner_))
            owner->onInnerCompletion(id_, completion);
    }

private:
    std::shared_ptr<Owner> owner_;
    std::size_t id_;
};

/// A subscriber to the I-th upstream of `Owner` (upstreams of different value types).
template <std::size_t I, class O, class F, class Owner> class IndexedInner final : public Subscriber<O, F> {
public:
    explicit IndexedInner(std::shared_ptr<Owner> owner)
        : owner_(std::move(owner)) {}
    void receiveSubscription(SubscriptionPtr subscription) override {
        if (owner_)
            owner_->template onInnerSubscription<I>(std::move(subscription));
        else
            subscription->cancel();
    }
    void receiveValue(const O& value) override {
        if (owner_)
            owner_->template onInnerValue<I>(value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (auto owner = std::move(owner_))
            owner->template onInnerCompletion<I>(completion);
    }

private:
    std::shared_ptr<Owner> owner_;
};

/// A subscription that only records that it was cancelled (for simple sources).
class FlagSubscription final : public Subscription {
public:
    void cancel() override { cancelled_ = true; }
    bool cancelled() const noexcept { return cancelled_; }

private:
    bool cancelled_ = false;
};

} // namespace hvk::detail
