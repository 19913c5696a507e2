#pragma once
// Unlocking the strong-authentication SDK before an operation that needs it: the interface that
// callers wait on, and the state that screens wrapped in `UnlockView` show.
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <optional>

namespace hvk {

enum class UnlockSdkState {
    /// No unlock asked for since the helper was made.
    initial,
    /// The SDK's biometric prompt is up.
    biometric,
    /// The user must enter the SDK PIN.
    pin,
    /// The last unlock succeeded, or the SDK was found unlocked.
    unlocked,
    /// The SDK PIN is hard-locked: the attempt ended, the screens show the hard-lock page.
    hardLocked,
    /// The attempt ended without an unlock (another error, or the user gave up); the waiting
    /// callers got the error and the screens show themselves again.
    failed,
};

class FuturaeUnlocking : public UnlockingProtocol {
public:
    /// None: unlocked.
    using UnlockCompletion = std::function<void(std::optional<Error>)>;

    /// Brings the SDK into the unlocked state, involving the user when needed; on the main queue,
    /// where `completion` is called once.
    virtual void unlockAsync(UnlockCompletion completion) = 0;
    /// The same as a hot publisher: starts at once, one empty value or the failure, kept for late
    /// subscribers. Callable from any thread.
    virtual AnyPublisher<Void, Error> unlock() = 0;
};

} // namespace hvk
