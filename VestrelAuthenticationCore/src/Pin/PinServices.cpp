#include "PinServices.h"

#include "VestrelCore/Extensions/BundleHelpers.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk::pin {

SchedulerPtr resolveMainQueue() {
    if (auto scheduler = Container::shared().optional<Scheduler>(mainQueueName))
        return scheduler;
    return MainQueue::scheduler();
}

LAContextClient resolveLAContextClient() {
    return *Container::shared().resolve<LAContextClient>();
}

UserDefaultsClient resolveUserDefaultsClient() {
    if (auto client = Container::shared().optional<UserDefaultsClient>())
        return *client;
    return UserDefaultsClient::live();
}

std::string biometryName(const LAContextClient& client) {
    return localizedName(client.biometryType ? client.biometryType() : LABiometryType::none);
}

} // namespace hvk::pin
