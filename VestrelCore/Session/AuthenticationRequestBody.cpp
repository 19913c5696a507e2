/*
 * Gathers the device description from the bundle and system helpers on each call, keeping nothing
 * between calls.
 */
#include "VestrelCore/Session/AuthenticationRequestBody.h"

#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Networking/VeslApi.h"

namespace hvk {

DeviceDetails DeviceDetails::current() {
    auto [systemName, systemVersion] = systemNameAndVersion();
    // Designated initializers must follow the order in which the header declares the members.
    return DeviceDetails{
        .app = displayName(),
        .appVersion = shortVersion(),
        .deviceBrand = "Apple",
        .deviceType = modelIdentifier(),
        .os = systemName,
        .osVersion = systemVersion,
        .securityLevel = 0,
    };
}

} // namespace hvk
