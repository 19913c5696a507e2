/*
 * Turns the raw integer codes of four enums into typed values. Each public function hands its own
 * list of accepted cases to one shared lookup, so a number outside that list gives an empty
 * optional and never an enum value without a name.
 */
#include "VestrelOneApp/Models/FuturaeSDKCodes.h"

#include <initializer_list>

namespace hvk {

namespace {

// Compares raw with the underlying number of each listed case, in list order. A case added to an
// enum stays unreadable until it is also added to the list of its function below.
template <class E> std::optional<E> fromRawValue(std::int64_t raw, std::initializer_list<E> cases) {
    for (E value : cases)
        if (static_cast<std::int64_t>(value) == raw)
            return value;
    return std::nullopt;
}

} // namespace

std::optional<UnlockSDKError> unlockSDKErrorFromRawValue(std::int64_t raw) {
    return fromRawValue(raw, {UnlockSDKError::manyPinAttemptsLeft, UnlockSDKError::threePinAttemptsLeft,
                              UnlockSDKError::twoPinAttemptsLeft, UnlockSDKError::onePinAttemptLeft,
                              UnlockSDKError::hardlocked});
}

std::optional<NotificationError> notificationErrorFromRawValue(std::int64_t raw) {
    return fromRawValue(raw, {NotificationError::expired});
}

std::optional<ExpiredActivationError> expiredActivationErrorFromRawValue(std::int64_t raw) {
    return fromRawValue(raw, {ExpiredActivationError::expired});
}

std::optional<FuturaeUnlockType> futuraeUnlockTypeFromRawValue(std::int64_t raw) {
    return fromRawValue(raw,
                        {FuturaeUnlockType::biometrics, FuturaeUnlockType::appPin, FuturaeUnlockType::none});
}

} // namespace hvk
