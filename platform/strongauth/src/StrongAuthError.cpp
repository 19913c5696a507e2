/*
 * Carries a failure as a code with a message, and maps the PIN attempts left to the code that
 * reports them.
 */
#include "strongauth/StrongAuthError.h"

namespace hvk {

StrongAuthError::StrongAuthError(StrongAuthErrorCode code, std::string message)
    : code_(code)
    , message_(std::move(message)) {}

std::string StrongAuthError::description() const {
    return "strong authentication error " + std::to_string(rawCode()) + ": " + message_;
}

StrongAuthErrorCode StrongAuthError::wrongPinCode(int attemptsLeft) {
    // Counts 1 to 3 have their own codes and 4 or more share one. Zero and below both mean the
    // hard lock, so a negative count cannot read as attempts left.
    switch (attemptsLeft) {
    case 0:
        return StrongAuthErrorCode::hardLocked;
    case 1:
        return StrongAuthErrorCode::wrongPinOneAttemptLeft;
    case 2:
        return StrongAuthErrorCode::wrongPinTwoAttemptsLeft;
    case 3:
        return StrongAuthErrorCode::wrongPinThreeAttemptsLeft;
    default:
        return attemptsLeft < 0 ? StrongAuthErrorCode::hardLocked
                                : StrongAuthErrorCode::wrongPinManyAttemptsLeft;
    }
}

} // namespace hvk
