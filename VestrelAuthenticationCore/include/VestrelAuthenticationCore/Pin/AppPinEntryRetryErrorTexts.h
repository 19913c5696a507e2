#pragma once
// The texts of the wrong-PIN alert. They depend on whether the authentication variant offers the
// soft lock and on the device's biometry name; both are read once, at the first text built.
#include "VestrelAuthenticationCore/AuthenticationError.h"

#include <string>

namespace hvk {

std::string title(AppPinEntryRetryError error);
std::string message(AppPinEntryRetryError error);

/// The texts for a given soft-lock flag and biometry name (what the cached texts are built from).
std::string appPinEntryRetryTitle(AppPinEntryRetryError error, bool isSoftLockFunctionalityAvailable,
                                  const std::string& biometryName);
std::string appPinEntryRetryMessage(AppPinEntryRetryError error, bool isSoftLockFunctionalityAvailable,
                                    const std::string& biometryName);

} // namespace hvk
