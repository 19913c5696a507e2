#pragma once
// The devices registered for the bank's push messages: this device first, then the others, each
// with a button that deregisters it. A failed deregistration shows its error; without a vendor
// id of this device no device counts as this one.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"
#include "ui/View.h"

#include <string>

namespace hvk {

class DeregisterDeviceProvider : public Provider<std::string, DeviceDeregisterResponse> {
public:
    using Provider::Provider;
};

struct NotificationsChannelDetails {
    static constexpr const char* identifier = "appsettings_notifications_channels_details";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
