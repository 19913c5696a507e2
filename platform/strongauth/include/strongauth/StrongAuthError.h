#pragma once
// The one error type of the strong-authentication layer: an integer code, as the SDK's callers match
// it, and a short text. Neither ever holds a PIN, a key, a code or a session's contents.
#include <string>

namespace hvk {

enum class StrongAuthErrorCode : int {
    // Codes the callers recognise.
    enrollmentExpired = 500,
    pushExpired = 40000,
    wrongPinManyAttemptsLeft = 40164,
    wrongPinThreeAttemptsLeft = 40163,
    wrongPinTwoAttemptsLeft = 40162,
    wrongPinOneAttemptLeft = 40161,
    hardLocked = 41002,

    // Codes of this simulation.
    invalidArgument = 400,
    invalidSdkCredentials = 401,
    enrollmentCodeInvalid = 404,
    alreadyEnrolled = 409,
    invalidPushPayload = 40002,
    invalidQRCode = 40003,
    sdkLocked = 40100,
    pinNotSet = 40130,
    pinAlreadySet = 40131,
    invalidPinFormat = 40132,
    biometricsNotActive = 40140,
    biometricsChanged = 40141,
    biometricsUnavailable = 40142,
    biometricsFailed = 40143,
    biometricsCancelled = 40144,
    accountNotFound = 40400,
    sessionNotFound = 40401,
    sessionExpired = 40402,
    sessionAlreadyAnswered = 40403,
    migrationNotAvailable = 40404,
    stateUnreadable = 50001, // a damaged or foreign state file
    storageFailed = 50002,
};

class StrongAuthError {
public:
    StrongAuthError(StrongAuthErrorCode code, std::string message);

    StrongAuthErrorCode code() const noexcept { return code_; }
    int rawCode() const noexcept { return static_cast<int>(code_); }
    const std::string& message() const noexcept { return message_; }
    /// "strong authentication error <code>: <message>", for debug output.
    std::string description() const;

    /// The wrong-PIN code for the attempts left, or `hardLocked` for none.
    static StrongAuthErrorCode wrongPinCode(int attemptsLeft);

    bool operator==(const StrongAuthError& other) const { return code_ == other.code_; }

private:
    StrongAuthErrorCode code_;
    std::string message_;
};

} // namespace hvk
