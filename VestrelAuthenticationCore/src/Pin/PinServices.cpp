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
    auto& container = Container::shared();
    if (auto client = container.optional<LAContextClient>())
        return *client;
    if (auto device = container.optional<SimulatedDevice>())
        return LAContextClient::live(device);
    // No device at all: a device without biometry.
    LAContextClient none;
    none.biometryType = [] { return LABiometryType::none; };
    none.canEvaluatePolicy = [](LAPolicy, std::optional<LAError>*) { return false; };
    return none;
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
