#pragma once
// Serial queues for work off the main thread ("com.scanning.queue"). Each queue runs its
// work one item at a time, in order, on a small pool of worker threads shared by all queues.
#include "dispatch/Scheduler.h"

#include <functional>
#include <memory>
#include <string>

namespace hvk {

class DispatchQueue final : public Scheduler {
public:
    static std::shared_ptr<DispatchQueue> make(std::string label);
    explicit DispatchQueue(std::string label);
    ~DispatchQueue() override;

    const std::string& label() const noexcept { return label_; }

    void async(std::function<void()> work);
    ScheduledTask asyncAfter(Duration delay, std::function<void()> work);
    /// Runs `work` on this queue and waits for it; inline when already on this queue.
    /// An exception thrown by `work` reaches the caller.
    void sync(std::function<void()> work);
    bool isCurrent() const;

    Instant now() const override;
    void schedule(Action action) override { async(std::move(action)); }
    ScheduledTask schedule(Duration delay, Action action) override {
        return asyncAfter(delay, std::move(action));
    }

    struct Impl;

private:
    std::string label_;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
