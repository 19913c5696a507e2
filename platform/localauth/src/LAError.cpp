/*
 * Maps each known error code to a fixed English text, with a numeric form for values that match no
 * case.
 */
#include "localauth/LAError.h"

namespace hvk {

std::string LAError::description() const {
    switch (code) {
    case LAErrorCode::authenticationFailed:
        return "Authentication failed";
    case LAErrorCode::userCancel:
        return "Canceled by user";
    case LAErrorCode::userFallback:
        return "Fallback chosen by user";
    case LAErrorCode::systemCancel:
        return "Canceled by system";
    case LAErrorCode::passcodeNotSet:
        return "Passcode not set";
    case LAErrorCode::biometryNotAvailable:
        return "Biometry not available";
    case LAErrorCode::biometryNotEnrolled:
        return "No identities are enrolled";
    case LAErrorCode::biometryLockout:
        return "Biometry is locked out";
    case LAErrorCode::appCancel:
        return "Canceled by app";
    case LAErrorCode::invalidContext:
        return "Context invalidated";
    case LAErrorCode::notInteractive:
        return "User interaction is not available";
    }
    // Stands after the switch, not in a default label, so a value outside the listed cases, such
    // as a number cast to the enum, still gives a text: -99 would read "LAError -99".
    return "LAError " + std::to_string(rawValue());
}

} // namespace hvk
