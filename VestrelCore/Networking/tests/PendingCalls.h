#pragma once
// The calls a fake client was asked, each a subject the test answers or fails when it wants to.
#include "reactive/Reactive.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace hvk::testing {

/// One subject per call made; the test answers or fails any of them.
template <class T> struct PendingCalls {
    std::vector<std::shared_ptr<PassthroughSubject<T, Error>>> subjects;

    AnyPublisher<T, Error> next() {
        auto subject = std::make_shared<PassthroughSubject<T, Error>>();
        subjects.push_back(subject);
        return AnyPublisher<T, Error>(*subject);
    }
    std::size_t count() const { return subjects.size(); }
    /// Answers call `index` (the latest by default) with `value` and finishes it.
    void answer(const T& value, std::optional<std::size_t> index = std::nullopt) {
        auto& subject = subjects.at(index.value_or(subjects.size() - 1));
        subject->send(value);
        subject->send(Completion<Error>::finished());
    }
    void fail(const Error& error, std::optional<std::size_t> index = std::nullopt) {
        subjects.at(index.value_or(subjects.size() - 1))->send(Completion<Error>::failure(error));
    }
};

} // namespace hvk::testing
