#include "OneAppServices.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk::oneapp {

SchedulerPtr resolveMainQueue() {
    if (auto scheduler = Container::shared().optional<Scheduler>("mainQueue"))
        return scheduler;
    return MainQueue::scheduler();
}

} // namespace hvk::oneapp
