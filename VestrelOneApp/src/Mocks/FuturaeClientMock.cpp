#include "VestrelOneApp/Mocks/FuturaeClientMock.h"

#include "ui/Views.h"

namespace hvk {

FuturaeClientMock::FuturaeClientMock(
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
    decltype(_rejectAuthentication) rejectAuthentication, decltype(_registerDeviceToken) registerDeviceToken,
    decltype(_handleNotifications) handleNotifications,
    decltype(_computeVerificationCodeBio) computeVerificationCodeBio,
    decltype(_computeVerificationCodePin) computeVerificationCodePin,
    decltype(_approveAuthWithQrCode) approveAuthWithQrCode, decltype(_extraInfo) extraInfo,
    decltype(_qrCodeType) qrCodeType, decltype(_isAccountMigrationAvailable) isAccountMigrationAvailable,
    decltype(_executeAccountMigration) executeAccountMigration, decltype(_deleteAccount) deleteAccount)
    : _resetAndRelaunchSDK(std::move(resetAndRelaunchSDK))
    , _isLocked(std::move(isLocked))
    , _getAccounts(std::move(getAccounts))
    , _syncAccounts(std::move(syncAccounts))
    , _haveBiometricsChanged(std::move(haveBiometricsChanged))
    , _enrollQRCode(std::move(enrollQRCode))
    , _enrollActivationCode(std::move(enrollActivationCode))
    , _enroll(std::move(enroll))
    , _enrollWithShortCode(std::move(enrollWithShortCode))
    , _activateBiometrics(std::move(activateBiometrics))
    , _deactivateBiometrics(std::move(deactivateBiometrics))
    , _checkActiveUnlockMethods(std::move(checkActiveUnlockMethods))
    , _unlockSDK(std::move(unlockSDK))
    , _unlockSDKwithBiometrics(std::move(unlockSDKwithBiometrics))
    , _lockSDK(std::move(lockSDK))
    , _getSessionInfoSessionToken(std::move(getSessionInfoSessionToken))
    , _getSessionInfoSessionId(std::move(getSessionInfoSessionId))
    , _approveAuthentication(std::move(approveAuthentication))
    , _rejectAuthentication(std::move(rejectAuthentication))
    , _registerDeviceToken(std::move(registerDeviceToken))
    , _handleNotifications(std::move(handleNotifications))
    , _computeVerificationCodeBio(std::move(computeVerificationCodeBio))
    , _computeVerificationCodePin(std::move(computeVerificationCodePin))
    , _approveAuthWithQrCode(std::move(approveAuthWithQrCode))
    , _extraInfo(std::move(extraInfo))
    , _qrCodeType(std::move(qrCodeType))
    , _isAccountMigrationAvailable(std::move(isAccountMigrationAvailable))
    , _executeAccountMigration(std::move(executeAccountMigration))
    , _deleteAccount(std::move(deleteAccount)) {}

FuturaeMockHelper::FuturaeMockHelper(std::function<void()> unlockAsync,
                                     std::function<AnyPublisher<Void, Error>()> unlock)
    : _unlockAsync(std::move(unlockAsync))
    , _unlock(std::move(unlock)) {}

AnyView FuturaeMockHelper::unlockView(AnyView) const {
    return EmptyView();
}

void FuturaeMockHelper::unlockAsync(UnlockCompletion completion) {
    _unlockAsync();
    if (completion)
        completion(std::nullopt);
}

} // namespace hvk
