#include "VestrelAuthenticationCore/Interfaces/AuthenticationOutcomes.h"

namespace hvk {

BiometricsFetcherError biometricsFetcherError(int localAuthenticationCode) {
    switch (LAErrorCode(localAuthenticationCode)) {
    case LAErrorCode::userCancel:
    case LAErrorCode::systemCancel:
    case LAErrorCode::appCancel:
        return BiometricsFetcherError::biometricsCancelled;
    case LAErrorCode::biometryLockout:
        return BiometricsFetcherError::biometricsLocked;
    default:
        return BiometricsFetcherError::readingFailed;
    }
}

BiometricsFetcherError biometricsFetcherError(const LAError& error) { return biometricsFetcherError(error.rawValue()); }

std::string_view toString(BiometricsFetcherError error) {
    switch (error) {
    case BiometricsFetcherError::biometricsCancelled: return "biometricsCancelled";
    case BiometricsFetcherError::biometricsLocked: return "biometricsLocked";
    case BiometricsFetcherError::biometricsChanged: return "biometricsChanged";
    case BiometricsFetcherError::readingFailed: return "readingFailed";
    case BiometricsFetcherError::hardLocked: return "hardLocked";
    case BiometricsFetcherError::error: return "error";
    }
    return "error";
}

} // namespace hvk
