#pragma once
// The devices registered for the bank's push messages: this device first, then the others, each
// with a button that deregisters it. A failed deregistration shows its error; without a vendor
// id of this device no device counts as this one, and every registered device is listed.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"
#include "dispatch/Scheduler.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DeregisterDeviceProvider : public Provider<std::string, DeviceDeregisterResponse> {
public:
    using Provider::Provider;
};

/// Which of the listed devices is this one, and which are the others, in list order.
struct RegisteredDevicesSplit {
    std::optional<DevicesResponse::Device> current;
    std::vector<DevicesResponse::Device> others;

    /// The first device whose id ends with `vendorIdentifier` is this one; an empty identifier
    /// matches none.
    static RegisteredDevicesSplit make(const std::vector<DevicesResponse::Device>& devices,
                                       const std::string& vendorIdentifier);
};

struct NotificationsChannelDetails {
    /// Where the calls go (by default the container's client, taken on its first use and
    /// kept), this device's vendor id (by default the system's) and the loaders' queue.
    struct Services {
        std::function<std::shared_ptr<VeslApiDevicesProtocol>()> devicesApi;
        std::function<std::string()> vendorIdentifier;
        SchedulerPtr scheduler;
    };

    Services services;

    static constexpr const char* identifier = "appsettings_notifications_channels_details";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
