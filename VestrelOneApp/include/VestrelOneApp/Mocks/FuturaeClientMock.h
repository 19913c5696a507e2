#pragma once
// Stand-ins for the SDK wrapper and the unlock helper, for previews and for exercising the screens
// without the SDK: every operation runs the closure that the creator supplies. The app never
// makes or registers them.
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"

#include <functional>

namespace hvk {

class FuturaeClientMock final : public FuturaeProtocol {
public:
    std::function<void()> _resetAndRelaunchSDK;
    std::function<bool()> _isLocked;
    std::function<std::vector<SDKAccount>()> _getAccounts;
    std::function<AnyPublisher<std::vector<SDKAccount>, Error>()> _syncAccounts;
    std::function<bool()> _haveBiometricsChanged;
    std::function<AnyPublisher<Void, Error>(std::string, std::string)> _enrollQRCode;
    std::function<AnyPublisher<Void, Error>(std::string, std::string)> _enrollActivationCode;
    std::function<AnyPublisher<Void, Error>(std::string)> _enroll;
    std::function<AnyPublisher<Void, Error>(std::string)> _enrollWithShortCode;
    std::function<AnyPublisher<Void, Error>()> _activateBiometrics;
    std::function<AnyPublisher<Void, Error>()> _deactivateBiometrics;
    std::function<FuturaeUnlockType()> _checkActiveUnlockMethods;
    std::function<AnyPublisher<Void, Error>(std::string)> _unlockSDK;
    std::function<AnyPublisher<Void, Error>()> _unlockSDKwithBiometrics;
    std::function<AnyPublisher<Void, Error>()> _lockSDK;
    std::function<AnyPublisher<FuturaeSessionInfo, Error>(std::string, std::string)>
        _getSessionInfoSessionToken;
    std::function<AnyPublisher<FuturaeSessionInfo, Error>(std::string, std::string)> _getSessionInfoSessionId;
    std::function<AnyPublisher<std::string, Error>(FuturaeSessionInfo)> _approveAuthentication;
    std::function<AnyPublisher<Void, Error>(FuturaeSessionInfo, bool)> _rejectAuthentication;
    std::function<void(Data)> _registerDeviceToken;
    std::function<void(JSONValue)> _handleNotifications;
    std::function<AnyPublisher<std::string, Error>(std::string)> _computeVerificationCodeBio;
    std::function<AnyPublisher<std::string, Error>(std::string, std::string)> _computeVerificationCodePin;
    /// Nothing calls it.
    std::function<AnyPublisher<std::string, Error>(std::string)> _approveAuthWithQrCode;
    std::function<FuturaeExtraInfo(std::string)> _extraInfo;
    std::function<SDKQRCodeType(std::string)> _qrCodeType;
    std::function<AnyPublisher<bool, Never>()> _isAccountMigrationAvailable;
    std::function<AnyPublisher<std::vector<FuturaeAccount>, Error>(std::string)> _executeAccountMigration;
    std::function<void(std::string, DeleteCompletion)> _deleteAccount;

    /// Every closure, in the order above.
    FuturaeClientMock(
        decltype(_resetAndRelaunchSDK) resetAndRelaunchSDK, decltype(_isLocked) isLocked,
        decltype(_getAccounts) getAccounts, decltype(_syncAccounts) syncAccounts,
        decltype(_haveBiometricsChanged) haveBiometricsChanged, decltype(_enrollQRCode) enrollQRCode,
        decltype(_enrollActivationCode) enrollActivationCode, decltype(_enroll) enroll,
        decltype(_enrollWithShortCode) enrollWithShortCode, decltype(_activateBiometrics) activateBiometrics,
        decltype(_deactivateBiometrics) deactivateBiometrics,
        decltype(_checkActiveUnlockMethods) checkActiveUnlockMethods, decltype(_unlockSDK) unlockSDK,
        decltype(_unlockSDKwithBiometrics) unlockSDKwithBiometrics, decltype(_lockSDK) lockSDK,
        decltype(_getSessionInfoSessionToken) getSessionInfoSessionToken,
        decltype(_getSessionInfoSessionId) getSessionInfoSessionId,
        decltype(_approveAuthentication) approveAuthentication,
        decltype(_rejectAuthentication) rejectAuthentication,
        decltype(_registerDeviceToken) registerDeviceToken,
        decltype(_handleNotifications) handleNotifications,
        decltype(_computeVerificationCodeBio) computeVerificationCodeBio,
        decltype(_computeVerificationCodePin) computeVerificationCodePin,
        decltype(_approveAuthWithQrCode) approveAuthWithQrCode, decltype(_extraInfo) extraInfo,
        decltype(_qrCodeType) qrCodeType, decltype(_isAccountMigrationAvailable) isAccountMigrationAvailable,
        decltype(_executeAccountMigration) executeAccountMigration, decltype(_deleteAccount) deleteAccount);

    void resetAndRelaunchSDK() override { _resetAndRelaunchSDK(); }
    bool isLocked() override { return _isLocked(); }
    std::vector<SDKAccount> getAccounts() override { return _getAccounts(); }
    AnyPublisher<std::vector<SDKAccount>, Error> syncAccounts() override { return _syncAccounts(); }
    bool haveBiometricsChanged() override { return _haveBiometricsChanged(); }
    AnyPublisher<Void, Error> enrollQRCode(std::string sdkPin, std::string code) override {
        return _enrollQRCode(std::move(sdkPin), std::move(code));
    }
    AnyPublisher<Void, Error> enrollActivationCode(std::string sdkPin, std::string shortCode) override {
        return _enrollActivationCode(std::move(sdkPin), std::move(shortCode));
    }
    AnyPublisher<Void, Error> enroll(std::string code) override { return _enroll(std::move(code)); }
    AnyPublisher<Void, Error> enrollWithShortCode(std::string shortCode) override {
        return _enrollWithShortCode(std::move(shortCode));
    }
    AnyPublisher<Void, Error> activateBiometrics() override { return _activateBiometrics(); }
    AnyPublisher<Void, Error> deactivateBiometrics() override { return _deactivateBiometrics(); }
    FuturaeUnlockType checkActiveUnlockMethods() override { return _checkActiveUnlockMethods(); }
    AnyPublisher<Void, Error> unlockSDK(std::string sdkPin) override { return _unlockSDK(std::move(sdkPin)); }
    AnyPublisher<Void, Error> unlockSDKwithBiometrics() override { return _unlockSDKwithBiometrics(); }
    AnyPublisher<Void, Error> lockSDK() override { return _lockSDK(); }
    AnyPublisher<FuturaeSessionInfo, Error> getSessionInfoSessionToken(std::string userId,
                                                                       std::string sessionToken) override {
        return _getSessionInfoSessionToken(std::move(userId), std::move(sessionToken));
    }
    AnyPublisher<FuturaeSessionInfo, Error> getSessionInfoSessionId(std::string userId,
                                                                    std::string sessionId) override {
        return _getSessionInfoSessionId(std::move(userId), std::move(sessionId));
    }
    AnyPublisher<std::string, Error> approveAuthentication(FuturaeSessionInfo session) override {
        return _approveAuthentication(std::move(session));
    }
    AnyPublisher<Void, Error> rejectAuthentication(FuturaeSessionInfo session, bool fraud) override {
        return _rejectAuthentication(std::move(session), fraud);
    }
    void registerDeviceToken(Data token) override { _registerDeviceToken(std::move(token)); }
    void handleNotifications(JSONValue payload) override { _handleNotifications(std::move(payload)); }
    AnyPublisher<std::string, Error> computeVerificationCodeBio(std::string qrCode) override {
        return _computeVerificationCodeBio(std::move(qrCode));
    }
    AnyPublisher<std::string, Error> computeVerificationCodePin(std::string qrCode,
                                                                std::string sdkPin) override {
        return _computeVerificationCodePin(std::move(qrCode), std::move(sdkPin));
    }
    FuturaeExtraInfo extraInfo(std::string qrCode) override { return _extraInfo(std::move(qrCode)); }
    SDKQRCodeType qrCodeType(std::string qrCode) override { return _qrCodeType(std::move(qrCode)); }
    AnyPublisher<bool, Never> isAccountMigrationAvailable() override {
        return _isAccountMigrationAvailable();
    }
    AnyPublisher<std::vector<FuturaeAccount>, Error> executeAccountMigration(std::string sdkPin) override {
        return _executeAccountMigration(std::move(sdkPin));
    }
    void deleteAccount(std::string userId, DeleteCompletion completion) override {
        _deleteAccount(std::move(userId), std::move(completion));
    }
};

class FuturaeMockHelper : public FuturaeUnlocking {
public:
    std::function<void()> _unlockAsync;
    std::function<AnyPublisher<Void, Error>()> _unlock;

    FuturaeMockHelper(std::function<void()> unlockAsync, std::function<AnyPublisher<Void, Error>()> unlock);

    /// Nothing, whatever the screen.
    AnyView unlockView(AnyView content) const override;
    /// Runs `_unlockAsync`, then answers unlocked.
    void unlockAsync(UnlockCompletion completion) override;
    AnyPublisher<Void, Error> unlock() override { return _unlock(); }
};

} // namespace hvk
