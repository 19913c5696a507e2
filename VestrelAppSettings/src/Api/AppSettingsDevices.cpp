/*
 * Answers device calls offline from the bundled file, adjusted by what has happened since: this
 * device is added if the file lacks it, and deregistered devices are left out. Deregistrations are
 * recorded in OfflineNotificationSettings, which the next listing consults. The registration
 * function puts this class behind VeslApiDevicesProtocol, in offline mode only.
 */
#include "VestrelAppSettings/Api/AppSettingsDevices.h"

#include "VestrelAppSettings/Api/OfflineNotificationSettings.h"
#include "VestrelAppSettings/Api/VeslApiNotificationSettings.h"
#include "VestrelCore/Extensions/BundleHelpers.h"

#include <algorithm>
#include <utility>

namespace hvk {

// The short form uses the process-wide state; the other constructor takes a separate one.
VeslOfflineMocksAppSettingsDevices::VeslOfflineMocksAppSettingsDevices(
    std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocksAppSettingsDevices(std::move(serverConfig), PushDeviceContext::live(),
                                         VeslOfflineMocksNotificationSettings::appSettingsBundle(),
                                         OfflineNotificationSettings::shared()) {}

// Bases are initialised before members, so context may be moved into context_ only after the
// device base has received its copy.
VeslOfflineMocksAppSettingsDevices::VeslOfflineMocksAppSettingsDevices(
    std::shared_ptr<ServerConfig> serverConfig, PushDeviceContext context, Bundle bundle,
    std::shared_ptr<OfflineNotificationSettings> state)
    : VeslOfflineMocks(serverConfig)
    , VeslOfflineMocksDevices(serverConfig, context, std::move(bundle))
    , context_(std::move(context))
    , state_(std::move(state)) {}

AnyPublisher<DevicesResponse, Error>
VeslOfflineMocksAppSettingsDevices::getRegisteredDevices(std::optional<std::string> deviceId) const {
    // The demo's devices are the file's, led by this device as the back-end lists a device that
    // is logged in; deregistered ones are gone.
    return VeslOfflineMocksDevices::getRegisteredDevices(std::move(deviceId))
        .map([state = state_, context = context_](DevicesResponse file) {
            // An id that ends with the vendor id counts as this device, so with vendor id V1 an
            // entry app-V1 prevents a second one. Every string ends with an empty one, so an empty
            // vendor id is ruled out explicitly, and then no device is added.
            const auto vendorId = context.vendorIdentifier();
            auto& list = file.pushRegisteredDevices;
            const bool listed = std::any_of(list.begin(), list.end(), [&](const auto& entry) {
                return !vendorId.empty() && entry.device.deviceId.ends_with(vendorId);
            });
            if (!vendorId.empty() && !listed)
                list.insert(list.begin(), DevicesResponse::PushRegisteredDevice{
                                              {std::nullopt, brandName(), vendorId, context.model},
                                              context.applicationId()});
            // Filtering comes after the insertion, so this device disappears too once its id has
            // been deregistered.
            return state->devices(std::move(file));
        });
}

AnyPublisher<DeviceDeregisterResponse, Error>
VeslOfflineMocksAppSettingsDevices::deregisterDevice(std::string deviceId) const {
    return VeslOfflineMocksDevices::deregisterDevice(deviceId).map(
        [state = state_, deviceId](DeviceDeregisterResponse answer) {
            // This runs only when an answer arrives, so a failed call leaves the device listed.
            state->deregister(deviceId);
            // The answer names the device that was asked for, whatever id the file holds.
            answer.deviceId = deviceId;
            return answer;
        });
}

void registerAppSettingsDeviceAnswers(Container& container, bool offline) {
    if (!offline)
        return;
    // Offline, the core's answers sit in the registry that resolutions go through; a
    // registration in the main registry would stay hidden behind them.
    auto lock = container.lock();
    container.root().register_<VeslApiDevicesProtocol>([](Container& c) {
        return std::make_shared<VeslOfflineMocksAppSettingsDevices>(c.resolve<ServerConfig>());
    });
}

} // namespace hvk
