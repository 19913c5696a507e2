#pragma once
// Runs every action at once on the calling thread; delays are ignored.
#include "dispatch/Scheduler.h"

namespace hvk {

class ImmediateScheduler final : public Scheduler {
public:
    static const std::shared_ptr<ImmediateScheduler>& shared();

    Instant now() const override;
    void schedule(Action action) override { action(); }
    ScheduledTask schedule(Duration, Action action) override {
        action();
        return {};
    }
};

} // namespace hvk
