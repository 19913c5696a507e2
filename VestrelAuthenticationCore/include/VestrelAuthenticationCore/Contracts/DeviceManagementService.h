#pragma once
// The devices on which the current contract is activated, as the device list of the
// device-and-contract management reaches them: list, activation QR code for a new device, removal.
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "json/CodingKeys.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct Device {
    /// The id of the device's activation.
    std::string id;
    std::string displayName;
    friend bool operator==(const Device&, const Device&) = default;
};

struct DeviceActivationChallenge {
    /// The QR code that a new device scans, as Base64 text of the image.
    std::string activationQrCode;
    static constexpr auto codingKeys =
        json::keys(json::key("activationQrCode", &DeviceActivationChallenge::activationQrCode));
    friend bool operator==(const DeviceActivationChallenge&, const DeviceActivationChallenge&) = default;
};

enum class DeviceManagementServiceError {
    dataNotFound,
    currentDeviceNotFound,
    activationQRCodeNotFound,
    unknownNextStep,
};

/// The current device and the others.
using DevicesOfContract = std::pair<Device, std::vector<Device>>;

class DeviceManagementService {
public:
    virtual ~DeviceManagementService() = default;
    virtual AnyPublisher<DevicesOfContract, Error> getDevices() = 0;
    virtual AnyPublisher<DeviceActivationChallenge, Error> getActivationChallenge() = 0;
    /// Signed with the current contract's key.
    virtual AnyPublisher<Void, Error> deleteDevice(const Device& device) = 0;
    virtual AnyPublisher<Void, Error> deleteDeviceUnsigned(const Device& device) = 0;
};

/// Sample answers for previews and tests, each delivered one second after the call.
struct DeviceManagementServiceOfflineMocks final : DeviceManagementService {
    DeviceManagementServiceOfflineMocks();

    Device currentDevice;
    std::vector<Device> otherDevices;
    /// The main queue unless set.
    SchedulerPtr scheduler;

    static constexpr const char* sampleActivationQrCode = "YWN0aXZhdGlvbiBRUiBjb2RlIC0gdGVzdA==";

    AnyPublisher<DevicesOfContract, Error> getDevices() override;
    AnyPublisher<DeviceActivationChallenge, Error> getActivationChallenge() override;
    /// Change nothing.
    AnyPublisher<Void, Error> deleteDevice(const Device& device) override;
    AnyPublisher<Void, Error> deleteDeviceUnsigned(const Device& device) override;

private:
    SchedulerPtr answerScheduler() const;
};

} // namespace hvk
