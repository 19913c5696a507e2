#pragma once
// The small outcome types that the authentication interfaces and the login screens exchange,
// beside `AuthenticationError`, `MaintenanceMessage` and `AppPinEntryRetryError`.
#include "VestrelAuthenticationCore/AuthenticationCodes.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "localauth/LAError.h"

#include <string_view>

namespace hvk {

/// Why a biometrics fetch failed; the login screens branch on it.
enum class BiometricsFetcherError { biometricsCancelled, biometricsLocked, biometricsChanged, readingFailed, hardLocked, error };

/// A local-authentication failure as the login screens read it: cancels, lockout, everything else
/// a failed reading. Changed enrolment and hard lock are the fetcher's own findings.
BiometricsFetcherError biometricsFetcherError(const LAError& error);
/// The same by the raw code, also for codes the platform does not name.
BiometricsFetcherError biometricsFetcherError(int localAuthenticationCode);

std::string_view toString(BiometricsFetcherError error);

// `MultiContractState`, why the next login runs, lives with the step codes.

} // namespace hvk
