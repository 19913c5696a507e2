#pragma once
// The simulated strong-authentication service: the server side of the simulated SDK. One object is
// shared by the SDK and by whatever plays the back-end (a demonstration back-end, a test). It issues
// enrolment codes bound to a user id, holds the enrolled devices with their shared secrets, creates
// authentication sessions and their push and QR payloads, creates offline challenges, and checks what
// the SDK answers: every answer carries an HMAC under the account's secret, so only the enrolled device
// can approve. Time comes from the injected clock. With a data folder every change is written to
// "strongauth-service.json" there (0600) and read back at construction; a change that cannot be
// written throws `StrongAuthError` `storageFailed`. Enrolment codes are kept only as hashes, so whoever
// shows them keeps them from `createEnrolment`. Thread-safe.
#include "foundation/Date.h"
#include "security/Bytes.h"
#include "strongauth/StrongAuthClock.h"
#include "strongauth/StrongAuthTypes.h"
#include "json/JSONValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

enum class StrongAuthSessionKind { login, payment, masterData, generic };

/// The session type text as the SDK reports it, e.g. "TYPE_TRANSACTION_LOGIN".
std::string_view sessionTypeText(StrongAuthSessionKind kind);

struct StrongAuthEnrolment {
    std::string userId;
    std::string username;
    std::string activationCode; // the full code, as an activation QR code carries it
    std::string shortCode;      // 16 digits, for typing; spaces in it are ignored
    Date expiresAt;
};

struct StrongAuthSession {
    std::string sessionId;
    std::string sessionToken;
    std::string userId;
    std::string type;
    double timeout = 0; // absolute, seconds since 1970
    std::optional<StrongAuthExtraInfo> extraInfo;
};

/// What became of a session or an offline code.
enum class StrongAuthOutcome { pending, approved, rejected, expired, unknown };

struct StrongAuthOfflineCode {
    std::string id;
    std::string userId;
    std::string qrCode; // the text to show as a QR code
    Date expiresAt;
};

/// An account of the earlier app, registered with the service, for the SDK's migration.
struct StrongAuthEarlierAccount {
    std::string userId;
    std::string deviceId;
    std::string username;
    Data secret;
};

/// What the SDK receives for a redeemed enrolment code.
struct StrongAuthEnrolmentGrant {
    std::string userId;
    std::string username;
    Data secret;
};

class StrongAuthService {
public:
    /// Throws `StrongAuthError` `stateUnreadable` when the folder holds a damaged state file.
    explicit StrongAuthService(StrongAuthClockPtr clock,
                               std::optional<std::filesystem::path> dataFolder = std::nullopt);
    ~StrongAuthService();
    StrongAuthService(const StrongAuthService&) = delete;
    StrongAuthService& operator=(const StrongAuthService&) = delete;

    static constexpr std::string_view stateFileName = "strongauth-service.json";

    // The back-end's side.

    /// Only SDKs launched with this id and key are served afterwards; without it any are.
    void setSdkCredentials(const std::string& sdkId, const std::string& sdkKey);
    /// Throws `StrongAuthError` `invalidArgument` for an empty user id or non-positive validity.
    StrongAuthEnrolment createEnrolment(const std::string& userId, const std::string& username,
                                        double validitySeconds = 600);
    /// Throws `StrongAuthError` `invalidArgument` for an empty user id or non-positive lifetime.
    StrongAuthSession createSession(StrongAuthSessionKind kind, const std::string& userId,
                                    std::optional<StrongAuthExtraInfo> extraInfo = std::nullopt,
                                    double lifetimeSeconds = 300);
    StrongAuthOutcome sessionOutcome(const std::string& sessionId) const;
    /// A push payload for a pending session: an object with "session_id" and "user_id". Throws
    /// `StrongAuthError` `sessionNotFound`.
    JSONValue pushPayload(const std::string& sessionId) const;
    /// The payload that tells a device that its account was removed.
    JSONValue unenrollPushPayload(const std::string& userId, const std::string& deviceId) const;
    /// "userId:sessionToken" of a session. Throws `StrongAuthError` `sessionNotFound`.
    std::string onlineQRCode(const std::string& sessionId) const;
    /// An offline challenge for an enrolled user; throws `StrongAuthError` `accountNotFound`.
    StrongAuthOfflineCode createOfflineCode(const std::string& userId, StrongAuthExtraInfo extraInfo,
                                            double lifetimeSeconds = 300);
    /// Checks a verification code typed from the device: approved (and used up), rejected (wrong code;
    /// the challenge stays open), expired, or unknown (no such challenge, or already used).
    StrongAuthOutcome verifyOfflineCode(const std::string& id, std::string_view code);
    /// Drops an account as an operator would; the device learns it from the status query or a push.
    bool removeAccount(const std::string& userId);
    /// The sessions still waiting for an answer, oldest first.
    std::vector<StrongAuthSession> pendingSessions() const;
    /// The enrolled accounts (secrets left out).
    std::vector<SDKAccount> accounts() const;
    std::optional<std::string> pushToken(const std::string& deviceId) const;
    /// Registers an account of the earlier app, to be seeded into the SDK's migration store.
    StrongAuthEarlierAccount createEarlierAppAccount(const std::string& userId, const std::string& username);

    // The SDK's side.

    StrongAuthResult<StrongAuthNothing> checkSdkCredentials(const std::string& sdkId,
                                                            const std::string& sdkKey) const;
    /// Redeems a full code, or a short code when `shortCode`; 500 once it has expired.
    StrongAuthResult<StrongAuthEnrolmentGrant> redeemEnrolment(std::string_view code, bool shortCode,
                                                               const std::string& deviceId);
    StrongAuthResult<StrongAuthSession> sessionByToken(const std::string& userId, const std::string& deviceId,
                                                       const std::string& token) const;
    StrongAuthResult<StrongAuthSession> sessionById(const std::string& userId, const std::string& deviceId,
                                                    const std::string& sessionId) const;
    /// Approves or rejects a pending session; `proof` is the device's HMAC over the answer.
    StrongAuthResult<StrongAuthNothing> answerSession(const std::string& userId, const std::string& deviceId,
                                                      const std::string& sessionId, bool approve, bool fraud,
                                                      const StrongAuthExtraInfo& extraInfo, ByteView proof);
    std::vector<SDKAccountStatusEntry> accountStatus(const std::string& deviceId,
                                                     const std::vector<std::string>& userIds) const;
    StrongAuthResult<StrongAuthNothing> logout(const std::string& userId, const std::string& deviceId,
                                               ByteView proof);
    void registerPushToken(const std::string& deviceId, const std::string& tokenHex);
    /// Moves an earlier-app account to the SDK's device; the earlier device id stops being valid.
    StrongAuthResult<StrongAuthNothing> migrateAccount(const std::string& userId,
                                                       const std::string& earlierDeviceId,
                                                       const std::string& deviceId, ByteView proof);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
