/*
 * Declares two plain structs, one nested in the other, whose `codingKeys` tables tie JSON names to
 * members.
 */
#pragma once
// The body of "authenticate": the pending-payments counter and a description of the device,
// gathered anew for every call.
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

// Each field is optional, so a description can be built with parts missing.
struct DeviceDetails {
    std::optional<std::string> app;
    std::optional<std::string> appVersion;
    std::optional<std::string> deviceBrand;
    std::optional<std::string> deviceType;
    std::optional<std::string> os;
    std::optional<std::string> osVersion;
    std::optional<std::int64_t> securityLevel;

    /// This device and app now.
    static DeviceDetails current();

    // The strings are the names used in the JSON, so a member can be renamed without changing the
    // body. A new member takes no part in coding until it is listed here.
    static constexpr auto codingKeys =
        json::keys(json::key("app", &DeviceDetails::app), json::key("appVersion", &DeviceDetails::appVersion),
                   json::key("deviceBrand", &DeviceDetails::deviceBrand),
                   json::key("deviceType", &DeviceDetails::deviceType), json::key("os", &DeviceDetails::os),
                   json::key("osVersion", &DeviceDetails::osVersion),
                   json::key("securityLevel", &DeviceDetails::securityLevel));
};

struct AuthenticationRequestBody {
    // Not optional, so it has a value even when nobody sets it: 0.
    std::int64_t searchPendingPaymentsCounter = 0;
    std::optional<DeviceDetails> deviceDetails;

    static constexpr auto codingKeys = json::keys(
        json::key("searchPendingPaymentsCounter", &AuthenticationRequestBody::searchPendingPaymentsCounter),
        json::key("deviceDetails", &AuthenticationRequestBody::deviceDetails));
};

} // namespace hvk
