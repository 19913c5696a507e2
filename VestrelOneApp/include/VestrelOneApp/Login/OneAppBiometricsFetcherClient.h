#pragma once
// Biometric login in the one-app variant: availability follows the SDK's unlock methods, and the
// "factor" is the SDK's biometric unlock itself (so it is always `none`).
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"

#include <memory>

namespace hvk {

class OneAppBiometricsFetcherClient final : public BiometricsFetcherProtocol {
public:
    /// With the container's `FuturaeProtocol`.
    OneAppBiometricsFetcherClient();
    explicit OneAppBiometricsFetcherClient(std::shared_ptr<FuturaeProtocol> futuraeClient);

    /// A hard lock fails with `hardLocked`, every other failure (a cancelled prompt too) with
    /// `readingFailed`.
    AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError>
    getBiometricAuthenticationFactor() override;
    /// `biometricsChanged` after a change of the enrolled biometrics, whatever is active;
    /// `readingFailed` with the SDK PIN only; `error` with no unlock method.
    std::optional<BiometricsFetcherError> checkBiometricsAvailability() override;

    const std::shared_ptr<FuturaeProtocol>& futuraeClient() const { return futuraeClient_; }

private:
    std::shared_ptr<FuturaeProtocol> futuraeClient_;
};

} // namespace hvk
