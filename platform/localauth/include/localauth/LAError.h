#pragma once
// Policies, biometry kinds and error codes of local authentication, with the platform's raw values.
#include <string>

namespace hvk {

enum class LAPolicy : int {
    deviceOwnerAuthenticationWithBiometrics = 1,
    deviceOwnerAuthentication = 2, // biometrics or, failing that, the device passcode
};

enum class LABiometryType { none, touchID, faceID };

enum class LAErrorCode : int {
    authenticationFailed = -1,
    userCancel = -2,
    userFallback = -3,
    systemCancel = -4,
    passcodeNotSet = -5,
    biometryNotAvailable = -6,
    biometryNotEnrolled = -7,
    biometryLockout = -8,
    appCancel = -9,
    invalidContext = -10,
    notInteractive = -1004,
};

struct LAError {
    LAErrorCode code;
    int rawValue() const { return int(code); }
    std::string description() const;
    bool operator==(const LAError&) const = default;
};

} // namespace hvk
