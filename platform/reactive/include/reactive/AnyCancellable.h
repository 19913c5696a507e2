#pragma once
// `AnyCancellable`: owns a subscription and cancels it when destroyed. View models keep
// theirs in a `CancellableSet`, so their subscriptions end with them.
#include "reactive/Subscriber.h"
#include "reactive/detail/NewShared.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hvk {

class AnyCancellable;
using CancellableSet = std::vector<AnyCancellable>;

class AnyCancellable {
public:
    AnyCancellable() = default;
    explicit AnyCancellable(std::shared_ptr<Cancellable> cancellable)
        : cancellable_(std::move(cancellable)) {}
    explicit AnyCancellable(std::function<void()> cancel);

    AnyCancellable(const AnyCancellable&) = delete;
    AnyCancellable& operator=(const AnyCancellable&) = delete;
    AnyCancellable(AnyCancellable&& other) noexcept
        : cancellable_(std::move(other.cancellable_)) {}
    AnyCancellable& operator=(AnyCancellable&& other) noexcept {
        if (this != &other) {
            cancel();
            cancellable_ = std::move(other.cancellable_);
        }
        return *this;
    }
    ~AnyCancellable() { cancel(); }

    void cancel() {
        if (auto cancellable = std::exchange(cancellable_, nullptr))
            cancellable->cancel();
    }
    /// True while it holds a subscription that it has not cancelled.
    explicit operator bool() const noexcept { return static_cast<bool>(cancellable_); }

    /// Moves this handle into `set`.
    void store(CancellableSet& set) { set.push_back(std::move(*this)); }

private:
    std::shared_ptr<Cancellable> cancellable_;
};

namespace detail {
class CancelAction final : public Cancellable {
public:
    explicit CancelAction(std::function<void()> action)
        : action_(std::move(action)) {}
    void cancel() override {
        if (auto action = std::exchange(action_, nullptr))
            action();
    }

private:
    std::function<void()> action_;
};
} // namespace detail

inline AnyCancellable::AnyCancellable(std::function<void()> cancel)
    : cancellable_(detail::newShared<detail::CancelAction>(std::move(cancel))) {}

} // namespace hvk
