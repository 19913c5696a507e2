/*
 * Describes the service's whole persistent state as plain records, each listing its JSON names in
 * codingKeys. ServiceStateDocument is the root and holds the other records in flat lists, which
 * refer to one another by id strings rather than pointers. The quoted names are the stored format:
 * a member can be renamed freely, but changing its string changes how existing files are read.
 */
#pragma once
// The service's records as they are kept in its state file. Enrolment codes are kept as SHA-256 hashes
// only; times are seconds since 1970.
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk::strongauth {

// Rows in a list, unlike a map, keep their order and may repeat a key.
struct ExtraRow {
    std::string key;
    std::string value;
    static constexpr auto codingKeys =
        json::keys(json::key("key", &ExtraRow::key), json::key("value", &ExtraRow::value));
};

// Holds hashes of both forms of code, the activation code and the short code. A presented code can
// be compared by hashing it, but neither can be shown again from here.
struct EnrolmentRecord {
    std::string userId;
    std::string username;
    std::string activationCodeHash;
    std::string shortCodeHash;
    // Zero is the start of 1970, so a record left without a time lies in the past.
    double expiresAt = 0;
    static constexpr auto codingKeys = json::keys(
        json::key("userId", &EnrolmentRecord::userId), json::key("username", &EnrolmentRecord::username),
        json::key("activationCodeHash", &EnrolmentRecord::activationCodeHash),
        json::key("shortCodeHash", &EnrolmentRecord::shortCodeHash),
        json::key("expiresAt", &EnrolmentRecord::expiresAt));
};

// Has the same fields as SdkAccountRecord, the SDK's own copy, from whose secret logoutAccount()
// computes its proof.
struct AccountRecord {
    std::string userId;
    std::string deviceId;
    std::string username;
    std::string secret; // base64
    static constexpr auto codingKeys = json::keys(
        json::key("userId", &AccountRecord::userId), json::key("deviceId", &AccountRecord::deviceId),
        json::key("username", &AccountRecord::username), json::key("secret", &AccountRecord::secret));
};

struct SessionRecord {
    std::string sessionId;
    std::string token;
    std::string userId;
    std::string type;
    double timeout = 0;
    // None and an empty list are distinct here, unlike in OfflineRecord, where the list is
    // required.
    std::optional<std::vector<ExtraRow>> extraInfo;
    // The default is the empty string, which is none of the three, so the outcome has to be set
    // when the record is made.
    std::string outcome; // "pending", "approved" or "rejected"
    static constexpr auto codingKeys = json::keys(
        json::key("sessionId", &SessionRecord::sessionId), json::key("token", &SessionRecord::token),
        json::key("userId", &SessionRecord::userId), json::key("type", &SessionRecord::type),
        json::key("timeout", &SessionRecord::timeout), json::key("extraInfo", &SessionRecord::extraInfo),
        json::key("outcome", &SessionRecord::outcome));
};

struct OfflineRecord {
    std::string id;
    std::string userId;
    std::string nonce;
    std::vector<ExtraRow> extraInfo;
    double expiresAt = 0;
    bool used = false;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &OfflineRecord::id), json::key("userId", &OfflineRecord::userId),
        json::key("nonce", &OfflineRecord::nonce), json::key("extraInfo", &OfflineRecord::extraInfo),
        json::key("expiresAt", &OfflineRecord::expiresAt), json::key("used", &OfflineRecord::used));
};

// Tied to a device and not to a user: accounts enrolled through one SDK carry the same device id.
struct PushTokenRecord {
    std::string deviceId;
    std::string token;
    static constexpr auto codingKeys = json::keys(json::key("deviceId", &PushTokenRecord::deviceId),
                                                  json::key("token", &PushTokenRecord::token));
};

struct ServiceStateDocument {
    int version = 1;
    std::optional<std::string> sdkId;
    std::optional<std::string> sdkKeyHash;
    std::vector<EnrolmentRecord> enrolments;
    std::vector<AccountRecord> accounts;
    std::vector<SessionRecord> sessions;
    std::vector<OfflineRecord> offlineCodes;
    std::vector<PushTokenRecord> pushTokens;
    static constexpr auto codingKeys =
        json::keys(json::key("version", &ServiceStateDocument::version),
                   json::key("sdkId", &ServiceStateDocument::sdkId),
                   json::key("sdkKeyHash", &ServiceStateDocument::sdkKeyHash),
                   json::key("enrolments", &ServiceStateDocument::enrolments),
                   json::key("accounts", &ServiceStateDocument::accounts),
                   json::key("sessions", &ServiceStateDocument::sessions),
                   json::key("offlineCodes", &ServiceStateDocument::offlineCodes),
                   json::key("pushTokens", &ServiceStateDocument::pushTokens));
};

} // namespace hvk::strongauth
