#pragma once
// What the demonstration back-end remembers, kept as "demo-backend.json" in the data folder (0600,
// replaced as a whole at every change), so that an activated demo survives a restart. Codes are
// kept only as hashes, as the app sends them; times are seconds since 1970.
#include "DemoBackend/DemoBackendAddressBook.h"
#include "json/Coding.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct DemoActivationCode {
    std::string userId;
    std::string username;
    /// SHA-256 (upper-case hex) of each accepted spelling of the code.
    std::vector<std::string> hashes;
    double expiresAt = 0;
    bool used = false;
    static constexpr auto codingKeys = json::keys(
        json::key("userId", &DemoActivationCode::userId), json::key("username", &DemoActivationCode::username),
        json::key("hashes", &DemoActivationCode::hashes), json::key("expiresAt", &DemoActivationCode::expiresAt),
        json::key("used", &DemoActivationCode::used));
};

struct DemoEnrollmentAttempt {
    std::string id;
    std::string userId;
    std::string publicKey; // base64 SubjectPublicKeyInfo
    std::string codeHash;  // the activation code's, as sent
    double expiresAt = 0;
    /// The SMS code's hash with the attempt's id, never the code: `demoSmsCodeHash`.
    std::optional<std::string> confirmationCodeHash;
    double codeExpiresAt = 0;
    int codesSent = 0;
    int wrongCodes = 0;
    bool confirmed = false;
    bool completed = false;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &DemoEnrollmentAttempt::id), json::key("userId", &DemoEnrollmentAttempt::userId),
        json::key("publicKey", &DemoEnrollmentAttempt::publicKey),
        json::key("codeHash", &DemoEnrollmentAttempt::codeHash),
        json::key("expiresAt", &DemoEnrollmentAttempt::expiresAt),
        json::key("confirmationCodeHash", &DemoEnrollmentAttempt::confirmationCodeHash),
        json::key("codeExpiresAt", &DemoEnrollmentAttempt::codeExpiresAt),
        json::key("codesSent", &DemoEnrollmentAttempt::codesSent),
        json::key("wrongCodes", &DemoEnrollmentAttempt::wrongCodes),
        json::key("confirmed", &DemoEnrollmentAttempt::confirmed),
        json::key("completed", &DemoEnrollmentAttempt::completed));
};

struct DemoDevice {
    std::string userId;
    std::string deviceId;
    std::string publicKey;
    std::string displayName;
    double activatedAt = 0;
    static constexpr auto codingKeys = json::keys(
        json::key("userId", &DemoDevice::userId), json::key("deviceId", &DemoDevice::deviceId),
        json::key("publicKey", &DemoDevice::publicKey), json::key("displayName", &DemoDevice::displayName),
        json::key("activatedAt", &DemoDevice::activatedAt));
};

struct DemoAuthenticationAttempt {
    std::string id;
    std::string deviceId;
    std::string sessionId;
    double expiresAt = 0;
    bool completed = false;
    std::string userId;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &DemoAuthenticationAttempt::id), json::key("userId", &DemoAuthenticationAttempt::userId), json::key("deviceId", &DemoAuthenticationAttempt::deviceId),
        json::key("sessionId", &DemoAuthenticationAttempt::sessionId),
        json::key("expiresAt", &DemoAuthenticationAttempt::expiresAt),
        json::key("completed", &DemoAuthenticationAttempt::completed));
};

struct DemoMigrationAttempt {
    std::string id;
    std::string userId;
    std::string publicKey;
    double expiresAt = 0;
    bool completed = false;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &DemoMigrationAttempt::id), json::key("userId", &DemoMigrationAttempt::userId),
        json::key("publicKey", &DemoMigrationAttempt::publicKey),
        json::key("expiresAt", &DemoMigrationAttempt::expiresAt),
        json::key("completed", &DemoMigrationAttempt::completed));
};

/// A completed login's session, named by the cookie the back-end set. Never written to the file: a
/// restart of the back-end ends every session.
struct DemoSession {
    std::string token;
    std::string userId;
    std::string deviceId;
    double expiresAt = 0;
};

struct DemoBackendState {
    std::vector<DemoActivationCode> codes;
    std::vector<DemoEnrollmentAttempt> enrollments;
    std::vector<DemoDevice> devices;
    std::vector<DemoAuthenticationAttempt> authentications;
    std::vector<DemoMigrationAttempt> migrations;
    /// Problem names (after the URN prefix) that the next matching call answers.
    std::vector<std::string> armedProblems;
    /// The SMS code sent last and not yet confirmed, for the device panel. Never written to the
    /// file: a restart loses it, and a new code is sent.
    std::optional<std::string> lastConfirmationCode;
    std::vector<DemoSession> sessions;
    /// The customer's master data; none until the first address call.
    std::optional<DemoAddressBook> addresses;
    static constexpr auto codingKeys =
        json::keys(json::key("codes", &DemoBackendState::codes),
                   json::key("enrollments", &DemoBackendState::enrollments),
                   json::key("devices", &DemoBackendState::devices),
                   json::key("authentications", &DemoBackendState::authentications),
                   json::key("migrations", &DemoBackendState::migrations),
                   json::key("armedProblems", &DemoBackendState::armedProblems),
                   json::key("addresses", &DemoBackendState::addresses));
};

inline constexpr const char* demoBackendStateFileName = "demo-backend.json";

/// The state of `folder`; empty when there is no file. Throws `std::runtime_error` naming the file
/// when it does not decode.
DemoBackendState loadDemoBackendState(const std::filesystem::path& folder);
/// Replaces the file atomically (0600); throws `std::system_error` when it cannot be written.
void saveDemoBackendState(const std::filesystem::path& folder, const DemoBackendState& state);

/// Drops codes and attempts whose time ended more than `grace` seconds before `now` (until then
/// they are still refused as expired or used), ended sessions, and beyond `maxEach` entries of a
/// kind the oldest ones, so the state and its file stay small. True when anything went.
bool pruneDemoBackendState(DemoBackendState& state, double now, double grace, std::size_t maxEach);

} // namespace hvk
