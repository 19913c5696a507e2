#pragma once
// The login steps of an activated two-app device over the IAM back-end: the two-app login opens,
// the app-version step the IAM asks for runs, then the factor: the app PIN as the password of the
// stored contract identifier, or the device token, whose challenge the device key signs. The IAM's
// follow-up steps decide the rest: a mandatory change or the terms end the login with their error.
#include "VestrelAuthenticationCore/BioSecureStorageClient.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppProtocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// The step an IAM answer names: that of "meta" when it carries one, else that of the data's
/// attributes (possibly none), else none.
std::optional<NextAuthStep> resolvedNextAuthStep(const ZezizodAuthenticationResponse& answer);

class ZezizodAuthenticationApiClient final : public AuthenticationApi {
public:
    using StepHandler = std::function<AnyPublisher<std::optional<NextAuthStep>, ZezizodAPIError>(
        std::optional<NextAuthStep>)>;
    struct Services {
        std::shared_ptr<const ZezizodTwoAppProtocol> zezizod;
        TechnicalStorageClient technicalStorageClient;
        CryptoClient cryptoClient;
        std::shared_ptr<TwoAppAuthenticationProtocol> authClient;
        /// The app-version steps: a new handler over the container's client, the stored display
        /// date and this device, for each continuation.
        StepHandler handleAppUpdate;
    };
    /// A factor exchange: the factor's calls, run when the login reaches them.
    using Exchange = std::function<AnyPublisher<ZezizodAuthenticationResponse, ZezizodAPIError>()>;

    explicit ZezizodAuthenticationApiClient(Services services)
        : services_(std::make_shared<const Services>(std::move(services))) {}
    /// The services of the dependency container, resolved now.
    static std::shared_ptr<ZezizodAuthenticationApiClient> make();

    Step authenticateFactor(BiometricAuthenticationFactor factor) override;
    Step authenticatePin(std::string pin) override;
    Step logout() override;
    /// Not offered here: the two-app PIN is set during activation. Fails with `technical`.
    Step setAppPin(std::string pin) override;
    Step acceptTerms() override;
    Step postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor factor,
                                              std::optional<NextAuthStep> nextStep) override;
    Step postOptionalUpdateAuthenticatePin(std::string pin, std::optional<NextAuthStep> nextStep) override;

    Step startAuthentication(Exchange exchange) const;
    Step continueAuthentication(std::optional<NextAuthStep> step, Exchange exchange) const;
    Exchange deviceTokenExchange(std::string deviceTokenId) const;
    Exchange appPinExchange(std::string pin) const;
    Step termsRetrieval() const;

private:
    std::shared_ptr<const Services> services_;
};

/// The biometric factor of this variant: the device-token identifier behind biometrics.
BiometricsFetcherClient
makeZezizodTwoAppBiometricsFetcher(BioSecureStorageClient bioSecureStorage,
                                   TechnicalStorageClient technicalStorage,
                                   std::shared_ptr<SecureLocalStoreProtocol> secureStore);
/// The process's value over the container's services, made on first use.
const std::shared_ptr<BiometricsFetcherClient>& zezizodTwoAppBiometricsFetcher();

} // namespace hvk
