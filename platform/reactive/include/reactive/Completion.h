#pragma once
// How a publisher ends: finished, or failed with one error. `Never` is the failure type of
// publishers that cannot fail; `Void` is the value of publishers that only signal.
#include <optional>
#include <utility>
#include <variant>

namespace hvk {

struct Never {
    Never() = delete;
};

using Void = std::monostate;

template <class Failure> class Completion {
public:
    static Completion finished() { return Completion(); }
    static Completion failure(Failure error) {
        Completion completion;
        completion.error_.emplace(std::move(error));
        return completion;
    }

    bool isFinished() const noexcept { return !error_.has_value(); }
    bool isFailure() const noexcept { return error_.has_value(); }
    /// The error of a failure; only valid when `isFailure()`.
    const Failure& error() const { return *error_; }

private:
    Completion() = default;
    std::optional<Failure> error_;
};

} // namespace hvk
