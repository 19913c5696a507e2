/*
 * Applies a caller's function, a count or a comparison to values as they pass, directly in the
 * delivering call and without a scheduler. Stages that keep the failure type build on PassStage,
 * while those that change it, or turn many values into one result, build on Stage and handle the
 * completion themselves. Each receiveValue asks active() first, because upstream may go on
 * emitting after the stage has ended. A stage that ends the stream on its own must also let go of
 * upstream.
 */
#pragma once
// Operators that transform, select or fold values, and those that change the failure.
#include "reactive/detail/Stage.h"

#include <exception>
#include <stdexcept>

namespace hvk::detail {

// Widens a completion to the Error type. For Never there is no error to convert, so that branch is
// left out at compile time and the result is a finish.
template <class F> Completion<Error> toErrorCompletion(const Completion<F>& completion) {
    if constexpr (!std::same_as<F, Never>) {
        if (completion.isFailure())
            return Completion<Error>::failure(Error(completion.error()));
    }
    return Completion<Error>::finished();
}

template <class In, class F, class Out, class Fn> class MapStage final : public PassStage<In, Out, F> {
public:
    MapStage(SubscriberPtr<Out, F> downstream, Fn fn)
        : PassStage<In, Out, F>(std::move(downstream))
        , fn_(std::move(fn)) {}
    void receiveValue(const In& value) override {
        if (this->active())
            this->send(fn_(value));
    }

private:
    Fn fn_;
};

// Maps with a function that may throw, making the exception the stream's failure. A thrown object
// that is neither an Error nor a std::exception passes through to the caller of receiveValue.
template <class In, class F, class Out, class Fn> class TryMapStage final : public Stage<In, F, Out, Error> {
public:
    TryMapStage(SubscriberPtr<Out, Error> downstream, Fn fn)
        : Stage<In, F, Out, Error>(std::move(downstream))
        , fn_(std::move(fn)) {}
    void receiveValue(const In& value) override {
        if (!this->active())
            return;
        // The optional carries the result out of the try block, so that an exception thrown by
        // downstream during the send is not taken for a failure of fn_. It also spares Out a
        // default constructor.
        std::optional<Out> result;
        try {
            result.emplace(fn_(value));
        } catch (const Error& error) {
            // Passed on as it is, so the error inside can still be looked up by its type.
            this->finishEarly(Completion<Error>::failure(error));
            return;
        } catch (const std::exception& error) {
            // Copying through the base reference would slice the object, so just the message is
            // kept: an invalid_argument with the text "three" arrives as a runtime_error saying
            // "three".
            this->finishEarly(Completion<Error>::failure(Error(std::runtime_error(error.what()))));
            return;
        }
        this->send(*result);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        this->finish(toErrorCompletion(completion));
    }

private:
    Fn fn_;
};

template <class In, class F, class Out, class Fn> class CompactMapStage final : public PassStage<In, Out, F> {
public:
    CompactMapStage(SubscriberPtr<Out, F> downstream, Fn fn)
        : PassStage<In, Out, F>(std::move(downstream))
        , fn_(std::move(fn)) {}
    void receiveValue(const In& value) override {
        if (!this->active())
            return;
        // Presence is tested, not content: a std::optional<int> holding 0 is sent, an empty one
        // drops the value.
        if (auto result = fn_(value))
            this->send(*result);
    }

private:
    Fn fn_;
};

template <class O, class F, class Fn> class FilterStage final : public PassStage<O, O, F> {
public:
    FilterStage(SubscriberPtr<O, F> downstream, Fn fn)
        : PassStage<O, O, F>(std::move(downstream))
        , fn_(std::move(fn)) {}
    void receiveValue(const O& value) override {
        if (this->active() && fn_(value))
            this->send(value);
    }

private:
    Fn fn_;
};

// Compares a value with the last one sent, not with all earlier ones: 1, 1, 2, 1 gives 1, 2, 1.
template <class O, class F, class Eq> class RemoveDuplicatesStage final : public PassStage<O, O, F> {
public:
    RemoveDuplicatesStage(SubscriberPtr<O, F> downstream, Eq eq)
        : PassStage<O, O, F>(std::move(downstream))
        , eq_(std::move(eq)) {}
    void receiveValue(const O& value) override {
        if (!this->active())
            return;
        if (last_ && eq_(*last_, value))
            return;
        // Changed only when a value goes out, so a run is measured against its first value. If eq_
        // accepts a difference of 1, then 0, 1, 2 gives 0 and 2.
        last_ = value;
        this->send(value);
    }

private:
    Eq eq_;
    std::optional<O> last_;
};

template <class O, class F> class DropFirstStage final : public PassStage<O, O, F> {
public:
    DropFirstStage(SubscriberPtr<O, F> downstream, std::size_t count)
        : PassStage<O, O, F>(std::move(downstream))
        , remaining_(count) {}
    void receiveValue(const O& value) override {
        if (!this->active())
            return;
        // A count above the stream's length drops all values, and the completion still passes.
        if (remaining_ > 0) {
            --remaining_;
            return;
        }
        this->send(value);
    }

private:
    std::size_t remaining_;
};

/// `prefix(n)`, and `first(where:)` when `Pred` is a predicate.
template <class O, class F, class Pred> class PrefixStage final : public PassStage<O, O, F> {
public:
    PrefixStage(SubscriberPtr<O, F> downstream, std::size_t count, Pred pred)
        : PassStage<O, O, F>(std::move(downstream))
        , remaining_(count)
        , pred_(std::move(pred)) {}
    void receiveValue(const O& value) override {
        if (!this->active())
            return;
        // A Pred of std::nullptr_t means no predicate, so all values count. Otherwise a value that
        // does not match is dropped without using up remaining_.
        if constexpr (!std::same_as<Pred, std::nullptr_t>) {
            if (!pred_(value))
                return;
        }
        // Lowered before the send, so that a value arriving during the send meets the new count.
        // With a count of 2, the first value leaves 1 and is sent; the second leaves 0 and ends
        // the stream.
        --remaining_;
        if (remaining_ > 0) {
            this->send(value);
            return;
        }
        // Upstream is cancelled before the last value goes out, so that nothing more arrives.
        this->finishEarlyAfter(value);
    }

protected:
    void didSubscribe() override {
        // A count of 0 has no last value to end on, so the stream finishes on subscription.
        // Counting down from 0 would wrap the unsigned number to its maximum.
        if (remaining_ == 0)
            this->finishEarly(Completion<F>::finished());
    }

private:
    void finishEarlyAfter(const O& value) {
        this->cancelUpstream();
        this->send(value);
        this->finish(Completion<F>::finished());
    }
    std::size_t remaining_;
    Pred pred_;
};

// Gathers values and sends them as one vector at the finish. An upstream that finishes without a
// value gives an empty vector; a failure drops what was gathered.
template <class O, class F> class CollectStage final : public Stage<O, F, std::vector<O>, F> {
public:
    using Stage<O, F, std::vector<O>, F>::Stage;
    void receiveValue(const O& value) override {
        if (this->active())
            values_.push_back(value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (!this->active())
            return;
        if (completion.isFinished())
            this->send(values_);
        this->finish(completion);
    }

private:
    std::vector<O> values_;
};

template <class In, class F, class Acc, class Fn> class ReduceStage final : public Stage<In, F, Acc, F> {
public:
    ReduceStage(SubscriberPtr<Acc, F> downstream, Acc initial, Fn fn)
        : Stage<In, F, Acc, F>(std::move(downstream))
        , acc_(std::move(initial))
        , fn_(std::move(fn)) {}
    void receiveValue(const In& value) override {
        // The accumulator is moved in and replaced by the result, so a growing string or vector
        // need not be copied for each value.
        if (this->active())
            acc_ = fn_(std::move(acc_), value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (!this->active())
            return;
        // Without values the initial accumulator goes out, so a sum from 0 over nothing sends 0. A
        // failure drops the partial result.
        if (completion.isFinished())
            this->send(acc_);
        this->finish(completion);
    }

private:
    Acc acc_;
    Fn fn_;
};

template <class O, class F, class F2, class Fn> class MapErrorStage final : public Stage<O, F, O, F2> {
public:
    MapErrorStage(SubscriberPtr<O, F2> downstream, Fn fn)
        : Stage<O, F, O, F2>(std::move(downstream))
        , fn_(std::move(fn)) {}
    void receiveValue(const O& value) override {
        if (this->active())
            this->send(value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        // fn_ runs for a failure alone; a finish just changes its type. With F as Never there is
        // no error to hand over, so the call is left out.
        if (completion.isFailure()) {
            if constexpr (!std::same_as<F, Never>)
                this->finish(Completion<F2>::failure(fn_(completion.error())));
        } else {
            this->finish(Completion<F2>::finished());
        }
    }

private:
    Fn fn_;
};

// Gives a stream that cannot fail a failure type, so it fits where one is expected.
// Completion<Never> can only be a finish, hence the ignored argument.
template <class O, class F2> class SetFailureTypeStage final : public Stage<O, Never, O, F2> {
public:
    using Stage<O, Never, O, F2>::Stage;
    void receiveValue(const O& value) override {
        if (this->active())
            this->send(value);
    }
    void receiveCompletion(const Completion<Never>&) override { this->finish(Completion<F2>::finished()); }
};

template <class O, class F> class ReplaceErrorStage final : public Stage<O, F, O, Never> {
public:
    ReplaceErrorStage(SubscriberPtr<O, Never> downstream, O value)
        : Stage<O, F, O, Never>(std::move(downstream))
        , value_(std::move(value)) {}
    void receiveValue(const O& value) override {
        if (this->active())
            this->send(value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        if (!this->active())
            return;
        // The substitute is one extra value ahead of a plain finish: 1 and a failure, with a
        // value_ of -1, give 1, -1 and the finish. A stream that finishes by itself gets no extra
        // value.
        if (completion.isFailure())
            this->send(value_);
        this->finish(Completion<Never>::finished());
    }

private:
    O value_;
};

// Calls the given hooks as signals pass and leaves the signals unchanged. A hook may be empty, so
// it is tested before the call.
template <class O, class F> class HandleEventsStage final : public PassStage<O, O, F> {
public:
    HandleEventsStage(SubscriberPtr<O, F> downstream, PublisherEvents<O, F> events)
        : PassStage<O, O, F>(std::move(downstream))
        , events_(std::move(events)) {}
    void receiveSubscription(SubscriptionPtr subscription) override {
        // Reported before the base call, which may set values flowing at once; the other order
        // could log a value ahead of its subscription.
        if (events_.receiveSubscription)
            events_.receiveSubscription();
        PassStage<O, O, F>::receiveSubscription(std::move(subscription));
    }
    void receiveValue(const O& value) override {
        if (!this->active())
            return;
        if (events_.receiveOutput)
            events_.receiveOutput(value);
        this->send(value);
    }
    void receiveCompletion(const Completion<F>& completion) override {
        // Nothing is reported after a cancel, so one subscription does not report both a cancel
        // and a later completion.
        if (!this->active())
            return;
        if (events_.receiveCompletion)
            events_.receiveCompletion(completion);
        this->finish(completion);
    }

protected:
    void didCancel() override {
        if (events_.receiveCancel)
            events_.receiveCancel();
    }

private:
    PublisherEvents<O, F> events_;
};

} // namespace hvk::detail
