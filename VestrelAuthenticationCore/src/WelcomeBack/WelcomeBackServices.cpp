#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackServices.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "localauth/SimulatedDevice.h"

namespace hvk {

SchedulerPtr welcomeBackMainQueue() {
    if (auto scheduler = Container::shared().optional<Scheduler>())
        return scheduler;
    return MainQueue::scheduler();
}

std::shared_ptr<SimulatedDevice> welcomeBackDevice() {
    return Container::shared().resolve<SimulatedDevice>();
}

} // namespace hvk
