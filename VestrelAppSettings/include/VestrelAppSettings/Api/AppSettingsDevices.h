#pragma once
// The offline answers of the core's device calls that the settings module supplies: the files
// "devices_response" and "device_deregister_response" of the module's bundle. The list leads with
// this device (by its vendor id) unless the file lists it; a deregistered device leaves the next
// list, and the answer names the device that was asked for.
#include "VestrelCore/Networking/VeslApiDevices.h"
#include "di/Container.h"

#include <memory>

namespace hvk {

class OfflineNotificationSettings;

struct VeslOfflineMocksAppSettingsDevices : VeslOfflineMocksDevices {
    explicit VeslOfflineMocksAppSettingsDevices(std::shared_ptr<ServerConfig> serverConfig);
    VeslOfflineMocksAppSettingsDevices(std::shared_ptr<ServerConfig> serverConfig, PushDeviceContext context,
                                       Bundle bundle, std::shared_ptr<OfflineNotificationSettings> state);

    AnyPublisher<DevicesResponse, Error>
    getRegisteredDevices(std::optional<std::string> deviceId) const override;
    AnyPublisher<DeviceDeregisterResponse, Error> deregisterDevice(std::string deviceId) const override;

private:
    PushDeviceContext context_;
    std::shared_ptr<OfflineNotificationSettings> state_;
};

/// In offline mode, registers these answers as the container's `VeslApiDevicesProtocol` (over
/// the container's `ServerConfig`); live, leaves the core's registration alone.
void registerAppSettingsDeviceAnswers(Container& container, bool offline);

} // namespace hvk
