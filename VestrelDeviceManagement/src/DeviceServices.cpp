/*
 * Fills the gaps in a set of services: resolved() works on a copy, keeps what the caller set and
 * gives each empty member an app-wide default.
 */
#include "VestrelDeviceManagement/DeviceServices.h"

#include "VestrelCore/App/AppCore.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk {

DeviceServices DeviceServices::resolved() const {
    DeviceServices filled = *this;
    if (!filled.service)
        filled.service = [] { return Container::shared().resolve<DeviceManagementService>(); };
    if (!filled.scheduler)
        filled.scheduler = MainQueue::scheduler();
    if (!filled.respond)
        filled.respond = [](const URL& route) { (void)AppCore::shared().response(route); };
    return filled;
}

} // namespace hvk
