#pragma once
// The SDK's records as they are kept, sealed, in its data folder: the device identity, the accounts
// with their secrets, the SDK PIN's salted hash and attempt counter, and the biometric binding. The
// earlier app's store is a document of its own. Binary values are base64.
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk::strongauth {

struct SdkAccountRecord {
    std::string userId;
    std::string deviceId;
    std::string username;
    std::string secret;
    static constexpr auto codingKeys = json::keys(
        json::key("userId", &SdkAccountRecord::userId), json::key("deviceId", &SdkAccountRecord::deviceId),
        json::key("username", &SdkAccountRecord::username), json::key("secret", &SdkAccountRecord::secret));
};

struct PinRecord {
    std::string salt;
    std::string hash;
    int iterations = 0;
    static constexpr auto codingKeys =
        json::keys(json::key("salt", &PinRecord::salt), json::key("hash", &PinRecord::hash),
                   json::key("iterations", &PinRecord::iterations));
};

struct SdkStateDocument {
    int version = 1;
    std::string deviceId;
    std::vector<SdkAccountRecord> accounts;
    std::optional<PinRecord> pin;
    int attemptsLeft = 0;
    bool hardLocked = false;
    bool biometricsActive = false;
    std::optional<std::string> biometricDomainState;
    std::optional<std::string> pushToken;
    static constexpr auto codingKeys = json::keys(
        json::key("version", &SdkStateDocument::version), json::key("deviceId", &SdkStateDocument::deviceId),
        json::key("accounts", &SdkStateDocument::accounts), json::key("pin", &SdkStateDocument::pin),
        json::key("attemptsLeft", &SdkStateDocument::attemptsLeft),
        json::key("hardLocked", &SdkStateDocument::hardLocked),
        json::key("biometricsActive", &SdkStateDocument::biometricsActive),
        json::key("biometricDomainState", &SdkStateDocument::biometricDomainState),
        json::key("pushToken", &SdkStateDocument::pushToken));
};

struct EarlierAppDocument {
    int version = 1;
    std::vector<SdkAccountRecord> accounts; // with the earlier app's device ids
    std::optional<PinRecord> pin;           // present: the accounts are PIN-protected
    int attemptsLeft = 0;
    bool hardLocked = false;
    static constexpr auto codingKeys = json::keys(
        json::key("version", &EarlierAppDocument::version),
        json::key("accounts", &EarlierAppDocument::accounts), json::key("pin", &EarlierAppDocument::pin),
        json::key("attemptsLeft", &EarlierAppDocument::attemptsLeft),
        json::key("hardLocked", &EarlierAppDocument::hardLocked));
};

} // namespace hvk::strongauth
