#include "Futurae/FuturaeErrorMapping.h"

#include "VestrelOneApp/Models/FuturaeSDKCodes.h"

namespace hvk::futurae {

std::optional<AppPinEntryRetryError> attemptsLeftOf(const StrongAuthError& error) {
    switch (unlockSDKErrorFromRawValue(error.rawCode()).value_or(UnlockSDKError::hardlocked)) {
    case UnlockSDKError::manyPinAttemptsLeft:
        return AppPinEntryRetryError::moreThanThreeAttemptsLeft;
    case UnlockSDKError::threePinAttemptsLeft:
        return AppPinEntryRetryError::threeAttemptsLeft;
    case UnlockSDKError::twoPinAttemptsLeft:
        return AppPinEntryRetryError::twoAttemptsLeft;
    case UnlockSDKError::onePinAttemptLeft:
        return AppPinEntryRetryError::oneAttemptLeft;
    case UnlockSDKError::hardlocked:
        return std::nullopt;
    }
    return std::nullopt;
}

bool isHardLock(const StrongAuthError& error) {
    return error.rawCode() == rawValue(UnlockSDKError::hardlocked);
}

Error enrollmentError(const StrongAuthError& error) {
    if (error.rawCode() == rawValue(ExpiredActivationError::expired))
        return OneAppAuthError(OneAppAuthError::expiredEnrollment{});
    return error;
}

Error pinUnlockError(const StrongAuthError& error) {
    if (auto attempts = attemptsLeftOf(error))
        return AuthenticationError(AuthenticationError::wrongPin{attempts});
    if (isHardLock(error))
        return AuthenticationError(AuthenticationError::hardLock{});
    return error;
}

Error biometricUnlockError(const StrongAuthError& error) {
    if (isHardLock(error))
        return AuthenticationError(AuthenticationError::hardLock{});
    return error;
}

OneAppAuthError migrationError(const StrongAuthError& error) {
    if (auto attempts = attemptsLeftOf(error))
        return OneAppAuthError::migrationWrongPin{attempts};
    if (isHardLock(error))
        return OneAppAuthError::hardLock{};
    return OneAppAuthError::permanent{};
}

} // namespace hvk::futurae
