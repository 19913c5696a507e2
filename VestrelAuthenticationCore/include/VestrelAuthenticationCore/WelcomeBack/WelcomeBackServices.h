#pragma once
// What the welcome-back, lock and activation-step screens take from the dependency container
// beside their interfaces.
#include "dispatch/Scheduler.h"

#include <memory>

namespace hvk {

class SimulatedDevice;

/// The main-queue scheduler: a registered `Scheduler` (virtual time in tests), else the main queue.
SchedulerPtr welcomeBackMainQueue();
/// The device whose biometry a new local-authentication context asks.
std::shared_ptr<SimulatedDevice> welcomeBackDevice();

} // namespace hvk
