/*
 * Provides one shared scheduler, created on first use, and a steady clock counted from program
 * start-up, so wall clock changes do not affect it.
 */
#include "dispatch/ImmediateScheduler.h"

namespace hvk {

namespace {
const auto immediateEpoch = std::chrono::steady_clock::now();
}

const std::shared_ptr<ImmediateScheduler>& ImmediateScheduler::shared() {
    static const auto scheduler = std::make_shared<ImmediateScheduler>();
    return scheduler;
}

Scheduler::Instant ImmediateScheduler::now() const {
    return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now() - immediateEpoch);
}

} // namespace hvk
