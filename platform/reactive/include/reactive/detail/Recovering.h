/*
 * Each operator hands itself downstream as the one subscription and swaps what feeds it behind
 * that. CatchStage forwards values until the upstream fails, then subscribes to the publisher its
 * handler returns. RetryStage subscribes to the same upstream again until it finishes or the
 * retries run out. Inner subscribers hold the stage strongly and tag each call with an id.
 */
#pragma once
// `catch_` and `retry`: operators that replace a failed upstream with another subscription.
#include "reactive/detail/Stage.h"

namespace hvk::detail {

template <class O, class F, class F2> class CatchStage final : public Stage<O, F, O, F2> {
public:
    using Handler = std::function<AnyPublisher<O, F2>(const F&)>;
    CatchStage(SubscriberPtr<O, F2> downstream, Handler handler)
        : Stage<O, F, O, F2>(std::move(downstream))
        , handler_(std::move(handler)) {}

    void receiveValue(const O& value) override {
        if (this->active() && !replaced_)
            this->send(value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (!this->active() || replaced_)
            return;
        if (completion.isFinished()) {
            this->finish(Completion<F2>::finished());
            return;
        }
        // With Never as the failure type there is no error to hand over, so the handler call is
        // not compiled.
        if constexpr (!std::same_as<F, Never>) {
            // Set before the handler runs, so that anything the failed upstream still sends is
            // dropped.
            replaced_ = true;
            this->releaseUpstream();
            auto replacement = handler_(completion.error());
            replacement.subscribe(newShared<Inner<O, F2, CatchStage>, Subscriber<O, F2>>(
                std::static_pointer_cast<CatchStage>(this->shared_from_this()), 0));
        }
    }

    void onInnerSubscription(std::size_t, SubscriptionPtr subscription) {
        // The chain may have been cancelled while the handler or the subscribe call ran;
        // didCancel() then found no replacement to cancel.
        if (!this->active()) {
            subscription->cancel();
            return;
        }
        replacement_ = std::move(subscription);
    }
    void onInnerValue(std::size_t, const O& value) {
        if (this->active())
            this->send(value);
    }
    void onInnerCompletion(std::size_t, const Completion<F2>& completion) {
        replacement_.reset();
        this->finish(completion);
    }

protected:
    void didCancel() override {
        if (auto replacement = std::exchange(replacement_, nullptr))
            replacement->cancel();
    }

private:
    Handler handler_;
    bool replaced_ = false;
    SubscriptionPtr replacement_;
};

template <class O, class F>
class RetryStage final : public Subscription, public std::enable_shared_from_this<RetryStage<O, F>> {
public:
    RetryStage(SubscriberPtr<O, F> downstream, AnyPublisher<O, F> upstream, std::int64_t retries)
        : downstream_(std::move(downstream))
        , upstream_(std::move(upstream))
        , remaining_(retries) {}

    void start() {
        // Downstream may cancel inside this call; attempt() then sees done_ and never subscribes.
        downstream_->receiveSubscription(this->shared_from_this());
        attempt();
    }
    void cancel() override {
        if (done_)
            return;
        done_ = true;
        if (auto current = std::exchange(current_, nullptr))
            current->cancel();
    }

    void onInnerSubscription(std::size_t attempt, SubscriptionPtr subscription) {
        // Ids start at 1. Once attempt_ is 2, a subscription from attempt 1 is cancelled, and its
        // values and completion are ignored.
        if (done_ || attempt != attempt_) {
            subscription->cancel();
            return;
        }
        current_ = std::move(subscription);
    }
    void onInnerValue(std::size_t attempt, const O& value) {
        if (!done_ && attempt == attempt_)
            downstream_->receiveValue(value);
    }
    void onInnerCompletion(std::size_t attempt, const Completion<F>& completion) {
        if (done_ || attempt != attempt_)
            return;
        current_.reset();
        // With 2 retries, the failures of attempts 1 and 2 lower remaining_ to 1 and then 0, and
        // the failure of attempt 3 goes downstream. A count of zero or less passes the first
        // failure on.
        if (completion.isFailure() && remaining_ > 0) {
            --remaining_;
            // The parameter hides the method of the same name, hence `this->`.
            this->attempt();
            return;
        }
        done_ = true;
        downstream_->receiveCompletion(completion);
    }

private:
    // A loop rather than recursion: an upstream that fails while being subscribed would
    // otherwise nest one call per retry.
    void attempt() {
        // Reached when the upstream fails inside the subscribe call below; the loop already
        // running sees again_ and makes the next attempt.
        if (subscribing_) {
            again_ = true;
            return;
        }
        subscribing_ = true;
        do {
            again_ = false;
            if (done_)
                break;
            ++attempt_;
            upstream_.subscribe(
                newShared<Inner<O, F, RetryStage>, Subscriber<O, F>>(this->shared_from_this(), attempt_));
        } while (again_);
        subscribing_ = false;
    }

    SubscriberPtr<O, F> downstream_;
    AnyPublisher<O, F> upstream_;
    std::int64_t remaining_;
    std::size_t attempt_ = 0;
    SubscriptionPtr current_;
    bool done_ = false;
    bool subscribing_ = false;
    bool again_ = false;
};

} // namespace hvk::detail
