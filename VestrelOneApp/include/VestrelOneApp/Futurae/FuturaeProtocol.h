#pragma once
// The one way the app talks to the strong-authentication SDK. Every publisher here is hot: the SDK
// call starts when the operation is called, and the one value (or failure) is kept for whoever
// subscribes later. Values arrive on the thread on which the SDK answers; callers pick their queue.
// Failures are the SDK's `StrongAuthError` unless an operation says it maps them.
#include "VestrelOneApp/Models/FuturaeAccount.h"
#include "VestrelOneApp/Models/FuturaeSDKCodes.h"
#include "VestrelOneApp/Models/FuturaeSessionInfo.h"
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"
#include "strongauth/StrongAuthTypes.h"
#include "json/JSONValue.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

/// The (key, value) rows of an offline QR code, in the SDK's order.
using FuturaeExtraInfo = std::vector<std::pair<std::string, std::string>>;

class FuturaeProtocol {
public:
    using DeleteCompletion = std::function<void(std::optional<Error>)>;

    virtual ~FuturaeProtocol() = default;

    /// Erases the SDK's data on the device (keys, device identity, SDK PIN, accounts) and starts it anew.
    virtual void resetAndRelaunchSDK() = 0;
    virtual bool isLocked() = 0;
    virtual std::vector<SDKAccount> getAccounts() = 0;
    /// The accounts that the service no longer holds; never fails (a failed query gives none).
    virtual AnyPublisher<std::vector<SDKAccount>, Error> syncAccounts() = 0;
    virtual bool haveBiometricsChanged() = 0;
    /// Enrols with a code and sets the SDK PIN; an expired code fails with `OneAppAuthError`
    /// `expiredEnrollment`.
    virtual AnyPublisher<Void, Error> enrollQRCode(std::string sdkPin, std::string code) = 0;
    /// Enrols with a short code and sets the SDK PIN.
    virtual AnyPublisher<Void, Error> enrollActivationCode(std::string sdkPin, std::string shortCode) = 0;
    /// Enrols with a code (the SDK PIN is set already); an expired code fails with `expiredEnrollment`.
    virtual AnyPublisher<Void, Error> enroll(std::string code) = 0;
    virtual AnyPublisher<Void, Error> enrollWithShortCode(std::string shortCode) = 0;
    virtual AnyPublisher<Void, Error> activateBiometrics() = 0;
    virtual AnyPublisher<Void, Error> deactivateBiometrics() = 0;
    virtual FuturaeUnlockType checkActiveUnlockMethods() = 0;
    /// Wrong PINs fail with `AuthenticationError` `wrongPin` carrying the attempts left, the hard
    /// lock with `AuthenticationError` `hardLock`.
    virtual AnyPublisher<Void, Error> unlockSDK(std::string sdkPin) = 0;
    /// The hard lock fails with `AuthenticationError` `hardLock`.
    virtual AnyPublisher<Void, Error> unlockSDKwithBiometrics() = 0;
    virtual AnyPublisher<Void, Error> lockSDK() = 0;
    /// An answer that does not read as a session fails with `OneAppAuthError` `technical`.
    virtual AnyPublisher<FuturaeSessionInfo, Error> getSessionInfoSessionToken(std::string userId,
                                                                               std::string sessionToken) = 0;
    virtual AnyPublisher<FuturaeSessionInfo, Error> getSessionInfoSessionId(std::string userId,
                                                                            std::string sessionId) = 0;
    /// The value is the session's id.
    virtual AnyPublisher<std::string, Error> approveAuthentication(FuturaeSessionInfo session) = 0;
    virtual AnyPublisher<Void, Error> rejectAuthentication(FuturaeSessionInfo session, bool fraud) = 0;
    virtual void registerDeviceToken(Data token) = 0;
    /// The SDK reads the payload and answers through the client's notification delegate.
    virtual void handleNotifications(JSONValue payload) = 0;
    virtual AnyPublisher<std::string, Error> computeVerificationCodeBio(std::string qrCode) = 0;
    virtual AnyPublisher<std::string, Error> computeVerificationCodePin(std::string qrCode,
                                                                        std::string sdkPin) = 0;
    /// Empty for a text that is no offline QR code.
    virtual FuturaeExtraInfo extraInfo(std::string qrCode) = 0;
    virtual SDKQRCodeType qrCodeType(std::string qrCode) = 0;
    virtual AnyPublisher<bool, Never> isAccountMigrationAvailable() = 0;
    /// Failures are `OneAppAuthError`s: `migrationWrongPin`, `hardLock` or `permanent`.
    virtual AnyPublisher<std::vector<FuturaeAccount>, Error> executeAccountMigration(std::string sdkPin) = 0;
    /// Logs the account of `userId` out of the SDK; `completion` (when given) always gets an answer.
    virtual void deleteAccount(std::string userId, DeleteCompletion completion) = 0;
};

} // namespace hvk
