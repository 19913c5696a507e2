/*
 * Turns upstream signals into steps on a scheduler, so that values can be held back, thinned out,
 * shifted in time or moved to another context before they go downstream. Stages that queue values
 * queue the completion too, because a finish sent directly would overtake them. They also note the
 * end in a flag at once, since the stage stays active until the queued finish runs. The timeout
 * stage differs: it passes signals straight through and uses the clock only to end a silent
 * stream.
 */
#pragma once
// Operators on a scheduler's clock. Scheduled steps hold their stage weakly and check that
// it is still active, so a cancelled subscription gets nothing that was already queued.
#include "reactive/detail/Stage.h"

#include <atomic>
#include <map>

namespace hvk::detail {

// Sends a value once interval_ has passed without a newer one. With 100 ms and values at 0, 60 and
// 300 ms, the first is overwritten, the second goes out at 160 ms and the third at 400 ms.
template <class O, class F> class DebounceStage final : public PassStage<O, O, F> {
public:
    DebounceStage(SubscriberPtr<O, F> downstream, Scheduler::Duration interval, SchedulerPtr scheduler)
        : PassStage<O, O, F>(std::move(downstream))
        , interval_(interval)
        , scheduler_(std::move(scheduler)) {}

    void receiveValue(const O& value) override {
        if (!this->active() || ended_)
            return;
        // Kept in the stage, not captured by the step, so that receiveCompletion can still find
        // and deliver it.
        pending_ = value;
        // The earlier timer must not fire: it would read pending_ and send the newer value before
        // that value's own quiet time is over.
        task_.cancel();
        task_ = scheduler_->schedule(interval_, [weak = this->template weakSelf<DebounceStage>()] {
            if (auto self = weak.lock(); self && self->active() && self->pending_) {
                // Taken out and cleared before the send, so that a value arriving during the send
                // is kept as a new one and not wiped by the reset.
                auto value = std::move(*self->pending_);
                self->pending_.reset();
                self->send(value);
            }
        });
    }
    // A value still waiting when upstream finishes is delivered before the finish, so the
    // last value is never lost; a failure drops it.
    void receiveCompletion(const Completion<F>& completion) override {
        if (!this->active() || ended_)
            return;
        ended_ = true;
        task_.cancel();
        this->releaseUpstream();
        // Queued without a delay, so a waiting value does not sit out the rest of its interval.
        // The completion is captured by value because the reference may not outlive this call.
        scheduler_->schedule([weak = this->template weakSelf<DebounceStage>(), completion] {
            auto self = weak.lock();
            if (!self || !self->active())
                return;
            if (completion.isFinished() && self->pending_) {
                auto value = std::move(*self->pending_);
                self->pending_.reset();
                self->send(value);
            }
            self->finish(completion);
        });
    }

protected:
    void didCancel() override { task_.cancel(); }

private:
    Scheduler::Duration interval_;
    SchedulerPtr scheduler_;
    std::optional<O> pending_;
    ScheduledTask task_;
    bool ended_ = false;
};

// Sends the first value without delay, then holds one value per window of interval_. With 100 ms
// and values 1, 2, 3 at 0, 10 and 20 ms, 1 goes out first, and at 100 ms 3 follows if latest_ is
// set, otherwise 2.
template <class O, class F> class ThrottleStage final : public PassStage<O, O, F> {
public:
    ThrottleStage(SubscriberPtr<O, F> downstream, Scheduler::Duration interval, SchedulerPtr scheduler,
                  bool latest)
        : PassStage<O, O, F>(std::move(downstream))
        , interval_(interval)
        , scheduler_(std::move(scheduler))
        , latest_(latest) {}

    void receiveValue(const O& value) override {
        if (!this->active() || ended_)
            return;
        if (windowOpen_) {
            if (latest_ || !pending_)
                pending_ = value;
            return;
        }
        windowOpen_ = true;
        auto weak = this->template weakSelf<ThrottleStage>();
        // Goes through the scheduler like the held values, so that downstream hears from one
        // place. The value is captured because pending_ belongs to the window opening now.
        scheduler_->schedule([weak, value] {
            if (auto self = weak.lock(); self && self->active())
                self->send(value);
        });
        openWindow();
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (!this->active() || ended_)
            return;
        ended_ = true;
        task_.cancel();
        this->releaseUpstream();
        scheduler_->schedule([weak = this->template weakSelf<ThrottleStage>(), completion] {
            auto self = weak.lock();
            if (!self || !self->active())
                return;
            // The held value goes out ahead of the finish without waiting for the window to close;
            // a failure leaves it unsent.
            if (completion.isFinished())
                self->flush();
            self->finish(completion);
        });
    }

protected:
    void didCancel() override { task_.cancel(); }

private:
    void openWindow() {
        task_ = scheduler_->schedule(interval_, [weak = this->template weakSelf<ThrottleStage>()] {
            auto self = weak.lock();
            if (!self || !self->active())
                return;
            // A flush counts as a send, so another window follows it; closing here would let the
            // next value out right behind. windowOpen_ stays true during the flush, so a value
            // arriving meanwhile is held. Only a window with nothing held closes.
            if (self->pending_) {
                self->flush();
                self->openWindow();
            } else {
                self->windowOpen_ = false;
            }
        });
    }
    void flush() {
        if (!pending_)
            return;
        auto value = std::move(*pending_);
        pending_.reset();
        this->send(value);
    }

    Scheduler::Duration interval_;
    SchedulerPtr scheduler_;
    bool latest_;
    bool windowOpen_ = false;
    bool ended_ = false;
    std::optional<O> pending_;
    ScheduledTask task_;
};

// Shifts values and completion, a failure included, by the same interval_. Each signal has its own
// task, so many can be in flight at once.
template <class O, class F> class DelayStage final : public PassStage<O, O, F> {
public:
    DelayStage(SubscriberPtr<O, F> downstream, Scheduler::Duration interval, SchedulerPtr scheduler)
        : PassStage<O, O, F>(std::move(downstream))
        , interval_(interval)
        , scheduler_(std::move(scheduler)) {}

    void receiveValue(const O& value) override {
        if (!this->active() || ended_)
            return;
        later([value](DelayStage& self) { self.send(value); });
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (!this->active() || ended_)
            return;
        ended_ = true;
        this->releaseUpstream();
        later([completion](DelayStage& self) { self.finish(completion); });
    }

protected:
    void didCancel() override { cancelAll(); }

private:
    template <class Step> void later(Step step) {
        auto id = nextId_++;
        // The place is reserved before scheduling because the step may run inside the schedule
        // call. It then erases its id, and the lookup below finds nothing. An entry added
        // afterwards would stay in the map for a step already done.
        pending_.emplace(id, ScheduledTask());
        auto task = scheduler_->schedule(interval_, [weak = this->template weakSelf<DelayStage>(), id, step] {
            auto self = weak.lock();
            if (!self || !self->active())
                return;
            // Erased first, since the step may cancel the stage, and cancelAll should then meet
            // only tasks still waiting.
            self->pending_.erase(id);
            step(*self);
        });
        // Still pending unless the scheduler ran the step at once.
        if (auto found = pending_.find(id); found != pending_.end())
            found->second = std::move(task);
    }
    void cancelAll() {
        // Moved to a local so that nothing a cancel sets off can change the map during the loop.
        // The clear makes the moved-from map certainly empty.
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& [id, task] : pending)
            task.cancel();
    }

    Scheduler::Duration interval_;
    SchedulerPtr scheduler_;
    std::map<std::size_t, ScheduledTask> pending_;
    std::size_t nextId_ = 0;
    bool ended_ = false;
};

template <class O, class F> class TimeoutStage final : public PassStage<O, O, F> {
public:
    TimeoutStage(SubscriberPtr<O, F> downstream, Scheduler::Duration interval, SchedulerPtr scheduler,
                 std::function<F()> customError)
        : PassStage<O, O, F>(std::move(downstream))
        , interval_(interval)
        , scheduler_(std::move(scheduler))
        , customError_(std::move(customError)) {}

    void receiveValue(const O& value) override {
        if (!this->active())
            return;
        // Armed before the send, so the time counts from the value's arrival, and a cancel during
        // the send finds the new task to stop.
        arm();
        this->send(value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        task_.cancel();
        this->finish(completion);
    }

protected:
    void didSubscribe() override { arm(); }
    void didCancel() override { task_.cancel(); }

private:
    void arm() {
        task_.cancel();
        task_ = scheduler_->schedule(interval_, [weak = this->template weakSelf<TimeoutStage>()] {
            auto self = weak.lock();
            if (!self || !self->active())
                return;
            // Without customError_ a timeout is a plain finish. finishEarly is used because
            // upstream is still running and must be let go.
            if (self->customError_) {
                if constexpr (!std::same_as<F, Never>)
                    self->finishEarly(Completion<F>::failure(self->customError_()));
            } else {
                self->finishEarly(Completion<F>::finished());
            }
        });
    }

    Scheduler::Duration interval_;
    SchedulerPtr scheduler_;
    std::function<F()> customError_;
    ScheduledTask task_;
};

template <class O, class F> class ReceiveOnStage final : public PassStage<O, O, F> {
public:
    ReceiveOnStage(SubscriberPtr<O, F> downstream, SchedulerPtr scheduler)
        : PassStage<O, O, F>(std::move(downstream))
        , scheduler_(std::move(scheduler)) {}

    // Upstream may deliver on another thread (a hop exists for that): the stage's own state,
    // its hold on upstream included, is read and changed on the scheduler only, where a cancel
    // comes from, never on the delivering thread beside it.
    void receiveValue(const O& value) override {
        if (closed_)
            return;
        scheduler_->schedule([weak = this->template weakSelf<ReceiveOnStage>(), value] {
            if (auto self = weak.lock(); self && self->active())
                self->send(value);
        });
    }
    void receiveCompletion(const Completion<F>& completion) override {
        // The exchange lets the first completion through and turns later ones away, even if two
        // arrive together. Values queued before it still go out, since their steps test active()
        // and not closed_.
        if (closed_.exchange(true))
            return;
        scheduler_->schedule([weak = this->template weakSelf<ReceiveOnStage>(), completion] {
            if (auto self = weak.lock(); self && self->active())
                self->finish(completion);
        });
    }

protected:
    void didCancel() override { closed_ = true; }

private:
    SchedulerPtr scheduler_;
    /// Cancelled or ended: nothing more is scheduled. The one flag both threads touch.
    std::atomic<bool> closed_{false};
};

} // namespace hvk::detail
