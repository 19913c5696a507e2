#pragma once
// What the device screens take from outside: the device service (resolved from the container at
// each request unless given), the queue their loaders deliver on, and the router the device
// list asks for the logout.
#include "VestrelAuthenticationCore/Contracts/DeviceManagementService.h"
#include "dispatch/Scheduler.h"
#include "foundation/URL.h"

#include <functional>
#include <memory>

namespace hvk {

struct DeviceServices {
    /// None: the container's `DeviceManagementService`, resolved at each request.
    std::function<std::shared_ptr<DeviceManagementService>()> service;
    /// None: the main queue.
    SchedulerPtr scheduler;
    /// None: `AppCore::shared().response` without data, its answer ignored.
    std::function<void(const URL&)> respond;

    /// The same with every missing member filled in.
    DeviceServices resolved() const;
};

} // namespace hvk
