/*
 * Defines the JSON bodies and answers of the push-device calls and the interface their clients
 * implement. Each body or answer type carries a `codingKeys` table that ties JSON keys to fields.
 * Callers pass an id or a `Device`, and the client adds the application, endpoint and provider
 * values that the body at hand needs. `DeviceState` gets its texts from the `RawValues`
 * specialisation after the namespace.
 */
#pragma once
// The push-registration calls of the e-banking back-end: list the devices registered for push,
// register this device with its push endpoint, deregister a device. Bodies are written with the
// shared encoder, answers read with the shared decoder.
#include "VestrelCore/Networking/VeslApi.h"
#include "reactive/AnyPublisher.h"
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

/// The push provider every device call names.
inline constexpr std::string_view pushProviderName = "AWSPINPOINT";

// The client fills everything except `device`, which comes from the caller.
struct DeviceRegisterRequestBody {
    struct Device {
        std::string brand;
        std::string deviceId;
        std::string type;
        // Stands below the fields because the initialiser of a static member sees just the names
        // declared above it. A new field needs an entry here to take part in the JSON.
        static constexpr auto codingKeys =
            json::keys(json::key("brand", &Device::brand), json::key("deviceId", &Device::deviceId),
                       json::key("type", &Device::type));
        friend bool operator==(const Device&, const Device&) = default;
    };

    // The order of these fields matters: `DeviceRequestBodies::registration` fills them by
    // position.
    std::string applicationId;
    std::string endpointId;
    std::string pushProvider;
    Device device;
    // The device becomes a nested object with the keys of its own table, beside three plain texts.
    static constexpr auto codingKeys =
        json::keys(json::key("applicationId", &DeviceRegisterRequestBody::applicationId),
                   json::key("endpointId", &DeviceRegisterRequestBody::endpointId),
                   json::key("pushProvider", &DeviceRegisterRequestBody::pushProvider),
                   json::key("device", &DeviceRegisterRequestBody::device));
    friend bool operator==(const DeviceRegisterRequestBody&, const DeviceRegisterRequestBody&) = default;
};

struct DeviceDeregisterRequestBody {
    // Here the device id comes first, unlike in the registration body; the positional fill in
    // `deregistration` follows this order.
    std::string deviceId;
    std::string applicationId;
    std::string pushProvider;
    static constexpr auto codingKeys =
        json::keys(json::key("deviceId", &DeviceDeregisterRequestBody::deviceId),
                   json::key("applicationId", &DeviceDeregisterRequestBody::applicationId),
                   json::key("pushProvider", &DeviceDeregisterRequestBody::pushProvider));
};

struct DeviceDeregisterResponse {
    std::string deviceId;
    static constexpr auto codingKeys = json::keys(json::key("deviceId", &DeviceDeregisterResponse::deviceId));
    friend bool operator==(const DeviceDeregisterResponse&, const DeviceDeregisterResponse&) = default;
};

/// Absent fields are left out of the JSON, never written as null.
struct RegisteredDevicesRequestBody {
    std::optional<std::string> deviceId;
    std::optional<std::string> applicationId;
    // With device id "d1" and no application id the body is {"deviceId":"d1"}; with neither it has
    // no keys.
    static constexpr auto codingKeys =
        json::keys(json::key("deviceId", &RegisteredDevicesRequestBody::deviceId),
                   json::key("applicationId", &RegisteredDevicesRequestBody::applicationId));
};

struct DevicesResponse {
    struct Device {
        // May be absent or empty; `displayName` treats the two alike, while `==` tells them apart.
        std::optional<std::string> alias;
        std::string brand;
        std::string deviceId;
        std::string type;

        // Refers to this object's own field, so the reference must not outlive the device.
        const std::string& id() const { return deviceId; }
        /// The alias when it is not empty, else brand and type.
        std::string displayName() const;

        static constexpr auto codingKeys =
            json::keys(json::key("alias", &Device::alias), json::key("brand", &Device::brand),
                       json::key("deviceId", &Device::deviceId), json::key("type", &Device::type));
        friend bool operator==(const Device&, const Device&) = default;
    };
    struct PushRegisteredDevice {
        Device device;
        std::string applicationId;
        static constexpr auto codingKeys =
            json::keys(json::key("device", &PushRegisteredDevice::device),
                       json::key("applicationId", &PushRegisteredDevice::applicationId));
        friend bool operator==(const PushRegisteredDevice&, const PushRegisteredDevice&) = default;
    };

    // Kept as received: nothing here sorts the entries or drops duplicates.
    std::vector<PushRegisteredDevice> pushRegisteredDevices;
    static constexpr auto codingKeys =
        json::keys(json::key("pushRegisteredDevices", &DevicesResponse::pushRegisteredDevices));
    friend bool operator==(const DevicesResponse&, const DevicesResponse&) = default;
};

enum class DeviceState { active, all, current, inactive, online, canSign };

// The virtual base lets a client inherit both this interface and `VeslOfflineMocks` while sharing
// one `VeslApiBaseProtocol`.
struct VeslApiDevicesProtocol : virtual VeslApiBaseProtocol {
    /// POST "devices/push-registration".
    virtual AnyPublisher<DevicesResponse, Error>
    getRegisteredDevices(std::optional<std::string> deviceId) const = 0;
    /// PATCH "devices/push-registration"; the answer's body is ignored.
    virtual AnyPublisher<Void, Error> registerDevice(DeviceRegisterRequestBody::Device device) const = 0;
    /// PATCH "devices/push-deregistration". Deregistering this device forgets that it was registered,
    /// so that the next login registers it again.
    virtual AnyPublisher<DeviceDeregisterResponse, Error> deregisterDevice(std::string deviceId) const = 0;
};

} // namespace hvk

// The array's size is deduced, so an enumerator added without a pair here still compiles but has
// no text. `canSign` is the one whose text is not its name in capitals.
template <> struct hvk::json::RawValues<hvk::DeviceState> {
    static constexpr std::array cases{std::pair{hvk::DeviceState::active, std::string_view("ACTIVE")},
                                      std::pair{hvk::DeviceState::all, std::string_view("ALL")},
                                      std::pair{hvk::DeviceState::current, std::string_view("CURRENT")},
                                      std::pair{hvk::DeviceState::inactive, std::string_view("INACTIVE")},
                                      std::pair{hvk::DeviceState::online, std::string_view("ONLINE")},
                                      std::pair{hvk::DeviceState::canSign, std::string_view("SIGALLOWED")}};
};
