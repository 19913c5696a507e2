/*
 * Supplies the current time to strong authentication, either from the system or from a scheduler
 * whose elapsed time is added to a chosen origin.
 */
#include "strongauth/StrongAuthClock.h"

#include <chrono>

namespace hvk {
namespace {

class SystemClock final : public StrongAuthClock {
public:
    Date now() const override { return Date::now(); }
};

class SchedulerClock final : public StrongAuthClock {
public:
    // start_ is read through scheduler_, so scheduler_ must stay declared before it.
    SchedulerClock(SchedulerPtr scheduler, Date origin)
        : scheduler_(std::move(scheduler))
        , origin_(origin)
        , start_(scheduler_->now()) {}

    Date now() const override {
        const auto elapsed = std::chrono::duration<double>(scheduler_->now() - start_).count();
        // With an origin of 1000 s and a scheduler that has moved 2.5 s since construction, this
        // gives 1002.5 s.
        return origin_.addingTimeInterval(elapsed);
    }

private:
    SchedulerPtr scheduler_;
    Date origin_;
    Scheduler::Instant start_;
};

} // namespace

std::shared_ptr<const StrongAuthClock> StrongAuthClock::system() {
    static const auto clock = std::make_shared<const SystemClock>();
    return clock;
}

std::shared_ptr<const StrongAuthClock> StrongAuthClock::fromScheduler(SchedulerPtr scheduler, Date origin) {
    return std::make_shared<const SchedulerClock>(std::move(scheduler), origin);
}

} // namespace hvk
