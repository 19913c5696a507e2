#pragma once
// What the two-app back-ends are told about this device and app with an activation, a login and a
// reactivation; the app-version check takes its version from it too. Every member is text and
// never absent: "-" stands for what the device or the bundle does not give.
#include "foundation/Bundle.h"
#include "foundation/UUID.h"
#include "json/CodingKeys.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct DeviceInfo {
    std::string deviceId = "-";
    std::string appName = "-";
    std::string appVersion = "-";
    std::string os;
    std::string osVersion;
    std::string deviceBrand = "Apple";
    std::string deviceType;
    std::string securityLevel = "1";

    static constexpr auto codingKeys =
        json::keys(json::key("deviceId", &DeviceInfo::deviceId), json::key("appName", &DeviceInfo::appName),
                   json::key("appVersion", &DeviceInfo::appVersion), json::key("os", &DeviceInfo::os),
                   json::key("osVersion", &DeviceInfo::osVersion), json::key("deviceBrand", &DeviceInfo::deviceBrand),
                   json::key("deviceType", &DeviceInfo::deviceType),
                   json::key("securityLevel", &DeviceInfo::securityLevel));

    /// This device and the main bundle now; build a fresh value for each request.
    static DeviceInfo current();
    /// The same rules over given sources.
    static DeviceInfo current(const Bundle& bundle, const std::optional<UUID>& identifierForVendor,
                              std::string_view machineField);

    /// The device's vendor identifier in upper case, "-" when there is none.
    static std::string vendorIdentifier();
    static std::string vendorIdentifier(const std::optional<UUID>& identifierForVendor);
    /// The machine field of `uname`: every byte that is not zero, in order.
    static std::string hardwareModelIdentifier();
    static std::string hardwareModelIdentifier(std::string_view machineField);

    friend bool operator==(const DeviceInfo&, const DeviceInfo&) = default;
};

/// The identifier this app has for the device: made once at random and kept in `file`; none when
/// it can be neither read nor kept (an identifier made anew on every call would name a new device
/// each time).
std::optional<UUID> identifierForVendor(const std::filesystem::path& file);
/// The same in the app's data folder.
std::optional<UUID> identifierForVendor();

} // namespace hvk
