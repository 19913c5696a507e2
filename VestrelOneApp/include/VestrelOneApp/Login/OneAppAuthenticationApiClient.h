#pragma once
// The login screens' API in the one-app variant: the SDK is unlocked (with the PIN here, with
// biometrics by the fetcher), then the one-app login runs and the steps the back-end asks for
// after it are resolved.
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"

#include <memory>

namespace hvk {

class OneAppAuthenticationApiClient final : public AuthenticationApi {
public:
    struct Dependencies {
        std::shared_ptr<OneAppAuthenticationProtocol> authClient;
        std::shared_ptr<FuturaeProtocol> futuraeClient;
        /// Where the current contract id is read when the back-end asks for a one-time code.
        std::shared_ptr<ContractStorageProtocol> storage;
        /// None: the process-wide one.
        OneAppAuthAttemptManager* attempts = nullptr;
    };

    /// With the container's `OneAppAuthenticationProtocol`, `FuturaeProtocol` and
    /// `ContractStorageProtocol`, and the shared attempt state.
    OneAppAuthenticationApiClient();
    explicit OneAppAuthenticationApiClient(Dependencies dependencies);

    /// The factor is not used: the SDK was unlocked with biometrics before.
    Step authenticateFactor(BiometricAuthenticationFactor factor) override;
    Step authenticatePin(std::string pin) override;
    Step logout() override;
    /// Not part of this variant: fail with `technical`.
    Step setAppPin(std::string pin) override;
    Step acceptTerms() override;
    Step postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor factor,
                                              std::optional<NextAuthStep> nextStep) override;
    Step postOptionalUpdateAuthenticatePin(std::string pin, std::optional<NextAuthStep> nextStep) override;

    const std::shared_ptr<OneAppAuthenticationProtocol>& authClient() const {
        return dependencies_.authClient;
    }
    const std::shared_ptr<FuturaeProtocol>& futuraeClient() const { return dependencies_.futuraeClient; }

private:
    Step loginAndAdditionalSteps() const;
    Step additionalSteps() const;

    Dependencies dependencies_;
};

} // namespace hvk
