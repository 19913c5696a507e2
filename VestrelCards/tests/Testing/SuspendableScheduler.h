#pragma once
// The main queue of a phone that can be suspended: while it is, time passes on the clock and no
// timer fires. Built on the virtual time of the test scheduler.
#include "dispatch/TestScheduler.h"

#include <memory>

namespace hvk::cardstest {

class SuspendableScheduler final : public Scheduler {
public:
    Instant now() const override { return queue->now() + suspended_; }
    void schedule(Action action) override { queue->schedule(std::move(action)); }
    ScheduledTask schedule(Duration delay, Action action) override {
        return queue->schedule(delay, std::move(action));
    }
    void suspendFor(Duration duration) { suspended_ += duration; }

    std::shared_ptr<TestScheduler> queue = std::make_shared<TestScheduler>();

private:
    Duration suspended_{0};
};

} // namespace hvk::cardstest
