#pragma once
// StrongAuthSdk: a simulated client SDK of a strong-authentication service, with StrongAuthService as
// the service behind it (both in process; nothing goes over a network).
//
// What the simulation does:
// - Enrolment redeems a full activation code or a 16-digit short code at the service, which binds the
//   code's user id to this device's id and hands over a 32-byte account secret. Enrolling with a PIN
//   sets the SDK PIN and leaves the SDK unlocked for the unlock duration.
// - The SDK is locked until it is unlocked with the SDK PIN or, once activated, with biometrics (the
//   localauth layer's prompt, so the device shell answers it). An unlock lasts the configured duration
//   (60 s) on the injected clock; `lock` ends it. Wrong PINs count down with the codes 40164 (more than
//   three left), 40163, 40162, 40161 to 41002, the hard lock, which only a reset ends. Biometric unlock
//   is bound to the device's enrolled biometrics when it is activated; a change of them disables it.
// - Session lookup, approval, rejection and account logout are refused while locked. Approvals and
//   rejections carry an HMAC under the account's secret, which the service checks; a session answers
//   once.
// - Offline QR codes carry a nonce and extra-info rows; the verification code is HOTP-SHA256 (RFC 4226)
//   of the account secret with a moving factor hashed from the nonce and the rows. Online QR codes are
//   "userId:sessionToken".
// - The SDK PIN is kept only as a salted PBKDF2-HMAC-SHA256 hash. Everything the SDK keeps (device id,
//   accounts and secrets, PIN hash, attempts, biometric binding, push token) is a JSON document sealed
//   with AES-256-GCM in the data folder, under a key kept in the keychain layer. A damaged file fails
//   the launch with `stateUnreadable`; `eraseStoredState` then starts afresh.
// - An "earlier app" store, seeded with accounts registered at the service and an optional PIN, stands
//   in for the app that accounts migrate from.
//
// Calls answer through completions run on the environment's callback queue (a test scheduler in
// tests). The SDK writes no diagnostics at all, so no PIN, key, code, payload or session leaves it.
#include "dispatch/Scheduler.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"
#include "strongauth/StrongAuthClock.h"
#include "strongauth/StrongAuthService.h"
#include "strongauth/StrongAuthTypes.h"
#include "json/JSONValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct StrongAuthSdkEnvironment {
    std::shared_ptr<StrongAuthService> service;
    std::shared_ptr<SimulatedDevice> device;
    std::shared_ptr<Keychain> keychain;
    std::filesystem::path dataFolder; // the SDK's own folder; made 0700
    StrongAuthClockPtr clock;         // none: the wall clock
    SchedulerPtr callbackQueue;       // none: a serial queue of the SDK's own
    int pinHashIterations = 0;        // PBKDF2 rounds for new PIN hashes; 0: 100 000 (tests lower it)
    int maxPinAttempts = 0;           // the service's count of wrong PINs before the hard lock; 0: the lock configuration's
};

class StrongAuthSdk {
public:
    /// Checks the configuration and the SDK credentials with the service and reads the stored state.
    /// Throws `StrongAuthError`: `invalidArgument` for an empty id, key or base address or a lock
    /// configuration without a positive duration and attempt count, `invalidSdkCredentials`,
    /// `stateUnreadable` for a damaged state file, `storageFailed`.
    static std::shared_ptr<StrongAuthSdk> launch(SDKConfiguration configuration,
                                                 StrongAuthSdkEnvironment environment);
    /// Removes the SDK's stored state and its key without launching (after `stateUnreadable`). The
    /// earlier app's store stays.
    static void eraseStoredState(const StrongAuthSdkEnvironment& environment);

    ~StrongAuthSdk();
    StrongAuthSdk(const StrongAuthSdk&) = delete;
    StrongAuthSdk& operator=(const StrongAuthSdk&) = delete;

    const SDKConfiguration& configuration() const;
    /// This installation's device id.
    std::string deviceId() const;

    /// Erases keys, device identity, SDK PIN and accounts, and leaves the SDK as newly launched (locked,
    /// with a new device id).
    void reset();

    // Lock.
    bool isLocked() const;
    void lock();
    void unlock(std::string pin, StrongAuthDone done);
    /// Shows the biometric prompt with `promptReason`.
    void unlockWithBiometrics(std::string promptReason, StrongAuthDone done);
    /// Needs the SDK unlocked and biometrics enrolled on the device; binds to the enrolled set.
    void activateBiometrics(StrongAuthDone done);
    void deactivateBiometrics(StrongAuthDone done);
    /// True while biometric unlock is active but the device's enrolled biometrics changed since.
    bool haveBiometricsChanged() const;
    /// 3 (SDK PIN) once a PIN is set, followed by 1 while biometric unlock is active and valid; empty
    /// before a PIN is set.
    std::vector<int> activeUnlockMethods() const;

    // Accounts and enrolment.
    std::vector<SDKAccount> accounts() const;
    /// Asks the service about every account; the ones it no longer holds are removed here as well.
    void accountsStatus(StrongAuthCompletion<std::vector<SDKAccountStatusEntry>> done);
    /// Without a PIN: needs a PIN set already and the SDK unlocked.
    void enroll(std::string activationCode, StrongAuthDone done);
    void enrollWithShortCode(std::string shortCode, StrongAuthDone done);
    /// With a PIN: sets it (six digits), needs none set before; the SDK is unlocked afterwards.
    void enrollAndSetupPin(std::string activationCode, std::string pin, StrongAuthDone done);
    void enrollWithShortCodeAndSetupPin(std::string shortCode, std::string pin, StrongAuthDone done);
    /// Logs the account out at the service and removes it here; `accountNotFound` for a user id this
    /// SDK does not hold. Refused while locked.
    void logoutAccount(std::string userId, StrongAuthDone done);

    // Sessions (refused while locked).
    void sessionInfoByToken(std::string userId, std::string sessionToken,
                            StrongAuthCompletion<JSONValue> done);
    void sessionInfoById(std::string userId, std::string sessionId, StrongAuthCompletion<JSONValue> done);
    void approveAuthentication(std::string userId, std::string sessionId, StrongAuthExtraInfo extraInfo,
                               StrongAuthDone done);
    void rejectAuthentication(std::string userId, std::string sessionId, bool fraud,
                              StrongAuthExtraInfo extraInfo, StrongAuthDone done);

    // Push.
    void registerPushToken(Data token, StrongAuthDone done);
    /// Reads a push payload and tells `delegate`, on the callback queue, what it was.
    void handleNotification(const JSONValue& payload, std::shared_ptr<SDKNotificationDelegate> delegate);

    // QR codes.
    SDKQRCodeType qrCodeType(std::string_view qrCode) const;
    /// The rows of an offline QR code, in order; `invalidQRCode` for any other text.
    StrongAuthResult<StrongAuthExtraInfo> extraInfo(std::string_view qrCode) const;
    /// Checks the SDK PIN (wrong PINs count as for `unlock`) and computes the offline code.
    void computeVerificationCode(std::string qrCode, std::string pin, StrongAuthCompletion<std::string> done);
    void computeVerificationCodeWithBiometrics(std::string qrCode, std::string promptReason,
                                               StrongAuthCompletion<std::string> done);

    // Migration from the earlier app.
    /// Replaces the earlier app's store; with a PIN its accounts are PIN-protected by it. For tests and
    /// the demonstration set-up; throws `StrongAuthError` `storageFailed`.
    void seedEarlierApp(const std::vector<StrongAuthEarlierAccount>& accounts,
                        std::optional<std::string> pin);
    void checkAccountMigration(StrongAuthCompletion<SDKMigrationCheck> done);
    /// Moves the earlier app's accounts here; the PIN becomes the SDK PIN (checked first when the
    /// accounts are PIN-protected). Needs an SDK without accounts.
    void migrateAccounts(std::string pin, StrongAuthCompletion<std::vector<SDKAccount>> done);

    struct Impl;

private:
    explicit StrongAuthSdk(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
};

} // namespace hvk
