#pragma once
// The shell services the login screens resolve from the dependency container when they are made.
// Each falls back to the live value when the container holds none, so a screen never fails to build.
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "dispatch/Scheduler.h"

namespace hvk {

/// The main-queue scheduler: the `Scheduler` registered as "mainQueue" (tests put virtual time
/// there), else the main queue.
SchedulerPtr loginMainQueue();
AppCoreClient loginAppCoreClient();
UserDefaultsClient loginUserDefaultsClient();

} // namespace hvk
