#pragma once
// The one-app devices of the device-and-contract management: the back-end's activations split
// into this device and the others, the QR code that activates a further device, and deletions.
// Errors of the calls pass on unchanged.
#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "VestrelAuthenticationCore/Contracts/DeviceManagementService.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslTolvoOneAppMCMDProtocol.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct TolvoOneAppDeviceManagementService final : DeviceManagementService {
    /// With the container's `VeslTolvoOneAppMCMDProtocol` and `ContractManager`.
    TolvoOneAppDeviceManagementService();
    TolvoOneAppDeviceManagementService(std::shared_ptr<VeslTolvoOneAppMCMDProtocol> tolvoOneAppClient,
                                       std::shared_ptr<ContractManager> manager);

    std::shared_ptr<VeslTolvoOneAppMCMDProtocol> tolvoOneAppClient;
    std::shared_ptr<ContractManager> manager;

    /// Fails with `DeviceManagementServiceError::currentDeviceNotFound` when no activation is
    /// this device's, and with the manager's error when there is no current contract.
    AnyPublisher<DevicesOfContract, Error> getDevices() override;
    /// Fails with `DeviceManagementServiceError::activationQRCodeNotFound` without a QR payload.
    AnyPublisher<DeviceActivationChallenge, Error> getActivationChallenge() override;
    AnyPublisher<Void, Error> deleteDevice(const Device& device) override;
    AnyPublisher<Void, Error> deleteDeviceUnsigned(const Device& device) override;

    /// The current device is the first whose id is `currentDeviceId`; the others are all devices
    /// but those equal to it in id and name. None without a current device.
    static std::optional<DevicesOfContract>
    splitDevices(const std::vector<TolvoOneAppDeviceResponse>& devices, const std::string& currentDeviceId);
    /// The text between the first "base64," and the next one (or the end); the whole text when it
    /// holds no "base64,"; none when that payload is empty.
    static std::optional<std::string> qrCodeBase64(std::string_view dataUri);
};

} // namespace hvk
