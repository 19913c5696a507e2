#pragma once
// The rating's serial background queue, with an end: once ended it takes no more work, the action
// that runs finishes before `end` returns, and what still waits is dropped. The rating's work reads
// process-wide objects (the dependency container, the defaults, the configuration); ended before
// they go, no action can still run while the program exits and tears them down.
#include "dispatch/DispatchQueue.h"

#include <atomic>
#include <memory>

namespace hvk {

class InAppRatingActionQueue final : public Scheduler {
public:
    explicit InAppRatingActionQueue(std::shared_ptr<DispatchQueue> queue);
    /// Ends the queue.
    ~InAppRatingActionQueue() override;
    InAppRatingActionQueue(const InAppRatingActionQueue&) = delete;
    InAppRatingActionQueue& operator=(const InAppRatingActionQueue&) = delete;

    Instant now() const override { return queue_->now(); }
    /// Nothing runs once the queue has ended, also what was scheduled before and has not started.
    void schedule(Action action) override;
    ScheduledTask schedule(Duration delay, Action action) override;

    /// Takes no more work and waits until the action that runs has finished; from the queue's own
    /// action it cannot wait for itself and only takes no more work.
    void end();
    bool hasEnded() const { return ended_->load(); }

private:
    Action guarded(Action action) const;

    std::shared_ptr<DispatchQueue> queue_;
    // Shared with the actions still queued, which may run after this object has gone.
    std::shared_ptr<std::atomic<bool>> ended_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace hvk
