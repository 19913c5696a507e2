/*
 * Subscribes on construction, so values a publisher delivers synchronously are already stored when
 * the constructor returns.
 */
#pragma once
// Records what a publisher delivers, for assertions.
#include "reactive/Reactive.h"

#include <optional>
#include <vector>

namespace hvk::fixtures {

struct TestError {
    int code = 0;
    bool operator==(const TestError&) const = default;
};

template <class O, class F = Never> class Recorder {
public:
    explicit Recorder(const AnyPublisher<O, F>& publisher)
        : cancellable(publisher.sink(
              [this](const Completion<F>& completion) { this->completion.emplace(completion); },
              [this](const O& value) { values.push_back(value); })) {}
    // The sinks capture this, so a copy would leave them writing into the original.
    Recorder(const Recorder&) = delete;

    bool isFinished() const { return completion && completion->isFinished(); }
    bool isFailed() const { return completion && completion->isFailure(); }
    bool isRunning() const { return !completion; }
    // Call only once isFailed() is true; completion is read unchecked.
    const F& error() const { return completion->error(); }

    std::vector<O> values;
    std::optional<Completion<F>> completion;
    // Declared last: subscribing may deliver at once, and values and completion must exist by
    // then.
    AnyCancellable cancellable;
};

} // namespace hvk::fixtures
