#pragma once
// The main queue: the event loop of the main thread. UI state, timers and delivered network
// results all run here, one handler at a time.
#include "dispatch/Scheduler.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace hvk {

class MainQueue final : public Scheduler {
public:
    /// The process-wide main queue. The thread that pumps it (`run`, `runUntilIdle`,
    /// `runFor`) is the main thread; before any pumping it is the thread that created it.
    static MainQueue& shared();
    /// The same queue as a scheduler for reactive operators.
    static SchedulerPtr scheduler();

    ~MainQueue() override;

    void async(std::function<void()> work);
    ScheduledTask asyncAfter(Duration delay, std::function<void()> work);
    /// Runs `work` on the main thread and waits for it. On the main thread it runs inline
    /// (waiting for itself would deadlock). From another thread it blocks until the main thread
    /// pumps the queue. An exception thrown by `work` reaches the caller.
    void sync(std::function<void()> work);
    bool isCurrent() const;

    /// Runs handlers until `stop()` is called (from any thread, also before `run`).
    void run();
    void stop();
    /// Runs the handlers that are ready, including ones they post, up to `maxHandlers`.
    /// Returns how many ran.
    std::size_t runUntilIdle(std::size_t maxHandlers = 100'000);
    /// Runs handlers (timers included) for `duration` of real time, or until `stop()`.
    std::size_t runFor(Duration duration);

    Instant now() const override;
    void schedule(Action action) override { async(std::move(action)); }
    ScheduledTask schedule(Duration delay, Action action) override {
        return asyncAfter(delay, std::move(action));
    }

    struct Impl;

private:
    MainQueue();
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
