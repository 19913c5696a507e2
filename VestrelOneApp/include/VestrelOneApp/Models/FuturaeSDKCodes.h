#pragma once
// The strong-authentication SDK's error codes that the app recognises, and the kind of unlock the
// SDK offers. Each is built from its integer raw value; any other value gives none.
#include <cstdint>
#include <optional>
#include <type_traits>

namespace hvk {

/// A failed unlock or SDK PIN check.
enum class UnlockSDKError : std::int64_t {
    manyPinAttemptsLeft = 40164,
    threePinAttemptsLeft = 40163,
    twoPinAttemptsLeft = 40162,
    onePinAttemptLeft = 40161,
    hardlocked = 41002,
};

/// A push request that has expired.
enum class NotificationError : std::int64_t { expired = 40000 };

/// After an enrolment with a code: the activation code has expired.
enum class ExpiredActivationError : std::int64_t { expired = 500 };

enum class FuturaeUnlockType : std::int64_t {
    /// Biometric unlock is among the active unlock methods.
    biometrics = 1,
    /// Unlock methods are active, biometrics not among them: the SDK PIN is needed.
    appPin = 3,
    /// No active unlock method.
    none = 4,
};

std::optional<UnlockSDKError> unlockSDKErrorFromRawValue(std::int64_t raw);
std::optional<NotificationError> notificationErrorFromRawValue(std::int64_t raw);
std::optional<ExpiredActivationError> expiredActivationErrorFromRawValue(std::int64_t raw);
std::optional<FuturaeUnlockType> futuraeUnlockTypeFromRawValue(std::int64_t raw);

template <class E>
constexpr std::int64_t rawValue(E value) requires(std::is_same_v<E, UnlockSDKError> ||
                                                  std::is_same_v<E, NotificationError> ||
                                                  std::is_same_v<E, ExpiredActivationError> ||
                                                  std::is_same_v<E, FuturaeUnlockType>) {
    return static_cast<std::int64_t>(value);
}

} // namespace hvk
