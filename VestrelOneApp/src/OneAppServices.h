#pragma once
// The services that the one-app types look up in the container when they are made.
#include "dispatch/Scheduler.h"

namespace hvk::oneapp {

/// The container's "mainQueue" scheduler, else the app's main queue.
SchedulerPtr resolveMainQueue();

} // namespace hvk::oneapp
