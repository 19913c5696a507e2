#pragma once
// One banking contract activated on this device.
#include "json/CodingKeys.h"

#include <optional>
#include <string>

namespace hvk {

struct Contract {
    /// Also the key of its entry in the contract storage; the authenticator account's user id.
    std::string id;
    /// This device's activation for the contract.
    std::string deviceId;
    /// Shown as the contract number.
    std::string username;
    /// The stored name; none when nothing is stored.
    std::optional<std::string> fullName;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &Contract::id), json::key("deviceId", &Contract::deviceId),
                   json::key("username", &Contract::username), json::key("fullName", &Contract::fullName));
    friend bool operator==(const Contract&, const Contract&) = default;
};

} // namespace hvk
