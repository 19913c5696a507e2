#pragma once
// Waiting for the first value of a publisher, for code that wants one answer rather than a
// stream. `firstValue` is the form for view models on the main queue: it never blocks and calls
// back where the publisher delivers. `awaitFirstValue` blocks a background thread; on the main
// queue it refuses, because the answer may need the main queue that it would be holding up.
#include "dispatch/MainQueue.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <atomic>
#include <concepts>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace hvk {

/// The failure of a publisher that finished before it published anything.
struct PublisherFinishedWithoutValue {
    std::string description() const { return "The publisher finished without a value."; }
};

namespace detail {
template <class F> Error failureOf(const Completion<F>& completion) {
    if constexpr (!std::same_as<F, Never>) {
        if (completion.isFailure())
            return Error(completion.error());
    }
    return Error(PublisherFinishedWithoutValue{});
}
} // namespace detail

/// Calls `onValue` with the first value, or `onFailure` with the failure (`PublisherFinishedWithoutValue`
/// when it finishes without a value). When the publisher answers, exactly one of them runs, once, on
/// the delivering thread; a value followed by a failure counts as the value. Nothing runs after the
/// handle is cancelled.
template <class O, class F>
[[nodiscard]] AnyCancellable firstValue(const AnyPublisher<O, F>& publisher,
                                        std::function<void(const O&)> onValue,
                                        std::function<void(const Error&)> onFailure) {
    auto answered = std::make_shared<std::atomic<bool>>(false);
    return publisher.first().sink(
        [answered, onFailure = std::move(onFailure)](const Completion<F>& completion) {
            if (!answered->exchange(true))
                onFailure(detail::failureOf(completion));
        },
        [answered, onValue = std::move(onValue)](const O& value) {
            if (!answered->exchange(true))
                onValue(value);
        });
}

/// Blocks until the first value and returns it; throws the failure as an `Error` (also
/// `PublisherFinishedWithoutValue`). Throws std::logic_error when called on the main queue.
template <class O, class F> O awaitFirstValue(const AnyPublisher<O, F>& publisher) {
    if (MainQueue::shared().isCurrent())
        throw std::logic_error("awaitFirstValue would block the main queue; use firstValue");
    struct Outcome {
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<O> value;
        std::optional<Error> failure;
    };
    auto outcome = std::make_shared<Outcome>();
    auto subscription = firstValue<O, F>(
        publisher,
        [outcome](const O& value) {
            std::lock_guard lock(outcome->mutex);
            outcome->value.emplace(value);
            outcome->answered.notify_all();
        },
        [outcome](const Error& error) {
            std::lock_guard lock(outcome->mutex);
            outcome->failure.emplace(error);
            outcome->answered.notify_all();
        });
    std::unique_lock lock(outcome->mutex);
    outcome->answered.wait(lock, [&] { return outcome->value || outcome->failure; });
    if (outcome->failure)
        throw *outcome->failure;
    return std::move(*outcome->value);
}

} // namespace hvk
