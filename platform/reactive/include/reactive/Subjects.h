#pragma once
// Subjects: publishers that code sends values into. Copies share the same subject. They may be
// used from several threads (network completions); subscribers run on the sending thread.
#include "reactive/AnyPublisher.h"
#include "reactive/detail/SubjectCore.h"

namespace hvk {

/// Sends each value to the subscribers present at that moment; nothing is replayed except
/// the completion, which a late subscriber gets at once.
template <class Output, class Failure = Never>
class PassthroughSubject : public AnyPublisher<Output, Failure> {
public:
    PassthroughSubject()
        : PassthroughSubject(detail::newShared<detail::SubjectCore<Output, Failure>>()) {}

    void send(const Output& value) const { core_->deliver(value); }
    void send() const requires std::same_as<Output, Void> { core_->deliver(Void{}); }
    void send(const Completion<Failure>& completion) const { core_->complete(completion); }
    bool hasSubscribers() const { return core_->hasSubscribers(); }

private:
    explicit PassthroughSubject(std::shared_ptr<detail::SubjectCore<Output, Failure>> core)
        : AnyPublisher<Output, Failure>(core)
        , core_(std::move(core)) {}
    std::shared_ptr<detail::SubjectCore<Output, Failure>> core_;
};

/// Holds a value: a new subscriber gets the current value first; `send` stores the value and
/// then delivers it.
template <class Output, class Failure = Never>
class CurrentValueSubject : public AnyPublisher<Output, Failure> {
public:
    explicit CurrentValueSubject(Output initial)
        : CurrentValueSubject(detail::newShared<detail::SubjectCore<Output, Failure>>(std::move(initial))) {}

    Output value() const { return *core_->current(); }
    void setValue(const Output& value) const { send(value); }
    void send(const Output& value) const {
        core_->store(value);
        core_->deliver(value);
    }
    void send(const Completion<Failure>& completion) const { core_->complete(completion); }

private:
    explicit CurrentValueSubject(std::shared_ptr<detail::SubjectCore<Output, Failure>> core)
        : AnyPublisher<Output, Failure>(core)
        , core_(std::move(core)) {}
    std::shared_ptr<detail::SubjectCore<Output, Failure>> core_;
};

} // namespace hvk
