#pragma once
// How the SDK's error codes become the app's errors, per operation.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "foundation/Error.h"
#include "strongauth/StrongAuthError.h"

#include <optional>

namespace hvk::futurae {

/// The attempts left that a wrong-PIN code stands for; none for any other code.
std::optional<AppPinEntryRetryError> attemptsLeftOf(const StrongAuthError& error);
bool isHardLock(const StrongAuthError& error);

/// 500 (expired code) is `OneAppAuthError` `expiredEnrollment`; anything else stays the SDK's.
Error enrollmentError(const StrongAuthError& error);
/// Wrong PINs are `AuthenticationError` `wrongPin` with the attempts left, 41002 `hardLock`.
Error pinUnlockError(const StrongAuthError& error);
/// 41002 is `AuthenticationError` `hardLock`.
Error biometricUnlockError(const StrongAuthError& error);
/// Wrong PINs are `migrationWrongPin`, 41002 `hardLock`, anything else `permanent`.
OneAppAuthError migrationError(const StrongAuthError& error);

} // namespace hvk::futurae
