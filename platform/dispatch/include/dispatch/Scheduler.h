#pragma once
// `Scheduler`: where and when work runs. Reactive operators that deal with time take a
// `SchedulerPtr` (a shared pointer), so a pending step can never outlive its scheduler.
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace hvk {

/// Handle of work scheduled for later. `cancel()` guarantees the action does not start
/// afterwards; cancelling twice, or after the action ran, does nothing.
class ScheduledTask {
public:
    ScheduledTask() = default;
    explicit ScheduledTask(std::function<void()> cancel)
        : cancel_(std::move(cancel)) {}

    void cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr))
            cancel();
    }
    explicit operator bool() const noexcept { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

class Scheduler {
public:
    using Duration = std::chrono::nanoseconds;
    /// A point on the scheduler's own clock, as the time since its epoch.
    using Instant = std::chrono::nanoseconds;
    using Action = std::function<void()>;

    virtual ~Scheduler() = default;

    virtual Instant now() const = 0;
    /// Runs `action` asynchronously, after the actions scheduled before it (FIFO).
    virtual void schedule(Action action) = 0;
    /// Runs `action` once `delay` has passed on this scheduler's clock.
    virtual ScheduledTask schedule(Duration delay, Action action) = 0;
};

using SchedulerPtr = std::shared_ptr<Scheduler>;

} // namespace hvk
