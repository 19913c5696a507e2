#pragma once
// The SDK's inner state, shared by its operations and by the biometric replies that outlive a call.
#include "PinHash.h"
#include "SdkState.h"
#include "SealedStore.h"
#include "strongauth/StrongAuthSdk.h"

#include <exception>
#include <functional>
#include <mutex>
#include <optional>

namespace hvk {

struct StrongAuthSdk::Impl : std::enable_shared_from_this<Impl> {
    Impl(SDKConfiguration configuration, StrongAuthSdkEnvironment environment);

    SDKConfiguration configuration;
    StrongAuthSdkEnvironment environment;
    strongauth::SealedStore store;
    mutable std::mutex mutex;
    strongauth::SdkStateDocument state;
    std::optional<double> unlockedUntil; // never stored: a new launch starts locked

    static constexpr std::string_view stateName = "sdk-state";
    static constexpr std::string_view earlierAppName = "earlier-app";

    int pinIterations() const {
        return environment.pinHashIterations > 0 ? environment.pinHashIterations
                                                 : strongauth::pinHashIterations;
    }
    double now() const { return environment.clock->now().timeIntervalSince1970(); }

    // Each "Locked" member expects `mutex` held.
    bool isLockedLocked() const;
    void unlockForDurationLocked();
    void loadLocked();
    void persistLocked();
    void freshStateLocked();
    const strongauth::SdkAccountRecord* accountLocked(const std::string& userId) const;
    /// Checks a PIN against the stored hash, counting a wrong one down to the hard lock.
    StrongAuthResult<StrongAuthNothing> checkPinLocked(std::string_view pin);
    /// Whether biometric unlock may be offered now.
    StrongAuthResult<StrongAuthNothing> biometricReadinessLocked() const;
    bool biometricsChangedLocked() const;

    /// Shows the biometric prompt; `then` runs on the thread that answers it, with the mutex not held,
    /// once the answer proved the enrolled biometrics the unlock was bound to.
    void evaluateBiometrics(std::string reason,
                            std::function<void(StrongAuthResult<StrongAuthNothing>)> then);

    template <class T> void deliver(StrongAuthCompletion<T> done, StrongAuthResult<T> result) const {
        if (!done)
            return;
        environment.callbackQueue->schedule(
            [done = std::move(done), result = std::move(result)] { done(result); });
    }

    /// Runs `body`, turning any failure into an error result.
    template <class F> static auto guarded(F&& body) -> decltype(body()) {
        try {
            return body();
        } catch (const StrongAuthError& error) {
            return error;
        } catch (const std::exception&) {
            return StrongAuthError(StrongAuthErrorCode::storageFailed, "the SDK could not complete the call");
        }
    }
};

} // namespace hvk
