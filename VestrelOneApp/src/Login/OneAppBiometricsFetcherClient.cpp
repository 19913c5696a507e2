#include "VestrelOneApp/Login/OneAppBiometricsFetcherClient.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "di/Container.h"

namespace hvk {

OneAppBiometricsFetcherClient::OneAppBiometricsFetcherClient()
    : OneAppBiometricsFetcherClient(Container::shared().resolve<FuturaeProtocol>()) {}

OneAppBiometricsFetcherClient::OneAppBiometricsFetcherClient(std::shared_ptr<FuturaeProtocol> futuraeClient)
    : futuraeClient_(std::move(futuraeClient)) {}

AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError>
OneAppBiometricsFetcherClient::getBiometricAuthenticationFactor() {
    return futuraeClient_->unlockSDKwithBiometrics()
        .map([](const Void&) { return BiometricAuthenticationFactor(BiometricAuthenticationFactor::none{}); })
        .mapError([](const Error& error) {
            const auto* authentication = error.as<AuthenticationError>();
            return authentication && authentication->is<AuthenticationError::hardLock>()
                       ? BiometricsFetcherError::hardLocked
                       : BiometricsFetcherError::readingFailed;
        });
}

std::optional<BiometricsFetcherError> OneAppBiometricsFetcherClient::checkBiometricsAvailability() {
    if (futuraeClient_->haveBiometricsChanged())
        return BiometricsFetcherError::biometricsChanged;
    switch (futuraeClient_->checkActiveUnlockMethods()) {
    case FuturaeUnlockType::biometrics:
        return std::nullopt;
    case FuturaeUnlockType::appPin:
        return BiometricsFetcherError::readingFailed;
    case FuturaeUnlockType::none:
        return BiometricsFetcherError::error;
    }
    return BiometricsFetcherError::error;
}

} // namespace hvk
