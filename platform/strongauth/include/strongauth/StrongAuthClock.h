#pragma once
// Where the service and the SDK read the time: session deadlines, code validity and the unlock window.
// Tests read it from a scheduler's virtual clock.
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"

#include <memory>

namespace hvk {

class StrongAuthClock {
public:
    virtual ~StrongAuthClock() = default;
    virtual Date now() const = 0;

    /// The wall clock.
    static std::shared_ptr<const StrongAuthClock> system();
    /// `origin` plus the time the scheduler's clock has run, so a test scheduler's `advance` moves it.
    static std::shared_ptr<const StrongAuthClock> fromScheduler(SchedulerPtr scheduler, Date origin);
};

using StrongAuthClockPtr = std::shared_ptr<const StrongAuthClock>;

} // namespace hvk
