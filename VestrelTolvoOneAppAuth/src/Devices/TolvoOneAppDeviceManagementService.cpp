/*
 * Turns the back-end's activation answers into the device list and the QR code that the screens
 * use. The device list needs two sources: the activations from the client and the current device
 * id from the contract manager, which is asked only once the activations have arrived. Whatever
 * cannot be mapped is thrown inside tryMap and so reaches the subscriber as the publisher's
 * failure. Deletions go straight to the client, signed or unsigned.
 */
#include "VestrelTolvoOneAppAuth/Devices/TolvoOneAppDeviceManagementService.h"

#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "di/Container.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {
constexpr std::string_view base64Marker = "base64,";
} // namespace

TolvoOneAppDeviceManagementService::TolvoOneAppDeviceManagementService()
    : TolvoOneAppDeviceManagementService(Container::shared().resolve<VeslTolvoOneAppMCMDProtocol>(),
                                         Container::shared().resolve<ContractManager>()) {}

TolvoOneAppDeviceManagementService::TolvoOneAppDeviceManagementService(
    std::shared_ptr<VeslTolvoOneAppMCMDProtocol> client, std::shared_ptr<ContractManager> contractManager)
    : tolvoOneAppClient(std::move(client))
    , manager(std::move(contractManager)) {}

// Splits the answers into the current device and the rest, in the order received: ids A, B, C with
// current id B give B as current and A, C as others. Without a match, which includes an empty
// list, there is no result.
std::optional<DevicesOfContract>
TolvoOneAppDeviceManagementService::splitDevices(const std::vector<TolvoOneAppDeviceResponse>& responses,
                                                 const std::string& currentDeviceId) {
    std::vector<Device> devices;
    devices.reserve(responses.size());
    for (const auto& response : responses)
        devices.push_back(Device{response.id, response.displayName});
    const Device* current = nullptr;
    for (const auto& device : devices)
        if (device.id == currentDeviceId) {
            // Points into the vector above, which must not grow or be reordered until the result
            // has been copied out of it.
            current = &device;
            break;
        }
    if (!current)
        return std::nullopt;
    std::vector<Device> others;
    // Leaves out each entry equal to the current device, so an exact duplicate of it does not show
    // up among the others.
    for (const auto& device : devices)
        if (!(device == *current))
            others.push_back(device);
    return DevicesOfContract{*current, std::move(others)};
}

// Cuts the picture data out of a data URI. For "data:image/png;base64,QUJD" the marker is found at
// 15, the payload starts at 22 and the result is "QUJD".
std::optional<std::string> TolvoOneAppDeviceManagementService::qrCodeBase64(std::string_view dataUri) {
    const auto first = dataUri.find(base64Marker);
    // Text without the marker is taken to be the bare payload and returned whole.
    if (first == std::string_view::npos)
        return std::string(dataUri);
    const auto start = first + base64Marker.size();
    // A second marker ends the payload: "base64,AAbase64,BB" gives "AA".
    const auto next = dataUri.find(base64Marker, start);
    auto payload =
        dataUri.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
    // "…base64," with nothing after it holds no picture.
    if (payload.empty())
        return std::nullopt;
    return std::string(payload);
}

AnyPublisher<DevicesOfContract, Error> TolvoOneAppDeviceManagementService::getDevices() {
    return tolvoOneAppClient->getActivations().tryMap(
        [manager = manager](const std::vector<TolvoOneAppDeviceResponse>& responses) -> DevicesOfContract {
            std::string currentDeviceId;
            // The manager's own error ends the publisher, with its type kept.
            try {
                currentDeviceId = manager->currentDeviceId();
            } catch (const Error&) {
                throw;
            } catch (const ContractStorageError& error) {
                // Storage and SDK client errors are wrapped, since the publisher's failure type is
                // Error.
                throw Error(error);
            } catch (const FuturaeClientError& error) {
                throw Error(error);
            }
            auto split = splitDevices(responses, currentDeviceId);
            // An answer that lacks this device is a failure, not a list without a current device.
            if (!split)
                throw Error(DeviceManagementServiceError::currentDeviceNotFound);
            return std::move(*split);
        });
}

AnyPublisher<DeviceActivationChallenge, Error> TolvoOneAppDeviceManagementService::getActivationChallenge() {
    return tolvoOneAppClient->createActivation().tryMap(
        [](const TolvoOneAppDeviceActivationChallenge& challenge) -> DeviceActivationChallenge {
            auto code = qrCodeBase64(challenge.activationQrcodeDataUri);
            if (!code)
                throw Error(DeviceManagementServiceError::activationQRCodeNotFound);
            // The expiry is the back-end's: it refuses an expired code to the device that scans it.
            return DeviceActivationChallenge{std::move(*code)};
        });
}

AnyPublisher<Void, Error> TolvoOneAppDeviceManagementService::deleteDevice(const Device& device) {
    return tolvoOneAppClient->deleteActivation(device);
}

AnyPublisher<Void, Error> TolvoOneAppDeviceManagementService::deleteDeviceUnsigned(const Device& device) {
    return tolvoOneAppClient->deleteActivationUnsigned(device);
}

} // namespace hvk
