/*
 * Each function returns the service registered in the container, or the live one if there is none.
 * A replacement has to be registered before the call, since a value already handed out does not
 * change.
 */
#include "VestrelAuthenticationCore/Login/LoginServices.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk {

SchedulerPtr loginMainQueue() {
    if (auto scheduler = Container::shared().optional<Scheduler>("mainQueue"))
        return scheduler;
    return MainQueue::scheduler();
}

AppCoreClient loginAppCoreClient() {
    if (auto client = Container::shared().optional<AppCoreClient>())
        return *client;
    return AppCoreClient::live();
}

UserDefaultsClient loginUserDefaultsClient() {
    if (auto client = Container::shared().optional<UserDefaultsClient>())
        return *client;
    return UserDefaultsClient::live();
}

} // namespace hvk
