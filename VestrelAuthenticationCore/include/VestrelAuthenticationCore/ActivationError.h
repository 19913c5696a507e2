#pragma once
// Why an activation step failed, as the activation screens tell it apart.
namespace hvk {

enum class ActivationError {
    generalActivationFailure,
    missingAccessToken,
    certificateStoring,
    certificateReading,
    biometricsFailed,
    pushNotActivated,
    keyPairGeneration,
};

} // namespace hvk
