#pragma once
// The authentication client of the Tolvo two-app variant: the OAuth login whose access token must
// be signed by the provider and show the second-factor app's push confirmation; the activation
// that turns that token into two device key pairs with certificates issued by the back-end; and
// the login, reactivation and logout over mutual TLS with those client certificates. Each call
// runs in a URL session of its own whose delegate presents that call's client certificate.
#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "VestrelAuthenticationCore/Contracts/OAuthConfiguration.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/TolvoMaintenanceCheck.h"
#include "VestrelAuthenticationCore/OAuth/OAuthLoginFlow.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelTolvoTwoAppAuth/Session/CertificateConfiguration.h"
#include "VestrelTolvoTwoAppAuth/TolvoKeyGenerations.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfigProtocol.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppModels.h"
#include "dispatch/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// One back-end call: the request and the client certificate its session presents (none: the
/// identity of the logged-in device); the raw answer.
using TolvoTransport = std::function<AnyPublisher<DataAndResponse, URLError>(
    const URLRequest& request, const std::optional<CertificateConfiguration>& certificate)>;

/// The login error a refusal of the back-end stands for (by its code alone).
AuthenticationError tolvoAuthenticationError(const TolvoException& exception);

class TolvoTwoAppAuthClient final : public TwoAppAuthenticationProtocol, public TolvoProtocol {
public:
    struct Services {
        /// None without OAuth settings: the web login then fails at once.
        std::shared_ptr<const OAuthConfigurationProtocol> oAuthConfig;
        std::shared_ptr<const TolvoTwoAppAuthConfigProtocol> authConfig;
        SchedulerPtr mainQueue;
        CryptoClient cryptoClient;
        /// Where a reactivation makes the new identities beside the old ones; without it no
        /// reactivation is tried.
        std::shared_ptr<const TolvoKeyGenerations> keyGenerations;
        UserDefaultsClient userDefaultsClient;
        TolvoTransport transport;
        /// The OAuth client: the token request's and the key set's transport, the provider.
        OAuthLoginFlow::Options oauth;
        /// Where the web login is shown; none in tests that never open it.
        std::function<AnyPublisher<OAuthAuthorizationState, Error>(OAuthAuthorizationRequest,
                                                                   std::shared_ptr<ViewController>)>
            presentLogin;
        /// The general authentication address (status messages).
        std::function<URL()> authBaseUrl;
        std::function<DeviceInfo()> deviceInfo;
        /// Sets or clears the identity of the logged-in device.
        std::function<void(std::optional<SecIdentity>)> setHeldIdentity;
        /// Diagnostic output; never given a token or a secret.
        std::function<void(const std::string&)> debugLog;
    };

    explicit TolvoTwoAppAuthClient(Services services)
        : services_(std::make_shared<const Services>(std::move(services))) {}
    /// The services of the dependency container and this process.
    static std::shared_ptr<TolvoTwoAppAuthClient> make();

    AnyPublisher<std::string, Error>
    authenticateUsingOAuth(std::shared_ptr<ViewController> presenter) override;
    AnyPublisher<Void, Error> initiateActivationFlow(std::string accessToken) override;
    AnyPublisher<Void, Error> authenticate(const SecIdentity& identity, std::string password) override;
    AnyPublisher<Void, AuthenticationError> activateAfterAppUpdate(std::optional<NextAuthStep> step) override;

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext> context) override;
    AnyPublisher<Void, Error> skipActivatingBiometrics() override;
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) override;
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string> accessToken,
                                             std::string appPin) override;
    AnyPublisher<bool, Error> reactivate(std::string appPin) override;
    bool isActivated() override;
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override;
    void clearUserActivationData(const std::function<void()>& completion) override;
    void clearAllUserActivations() override;
    bool isSoftLockFunctionalityAvailable() override { return true; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override;
    AnyPublisher<Void, Error> syncContracts() override;
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return multiContractState_; }
    void setMultiContractState(std::optional<MultiContractState> state) override {
        multiContractState_ = state;
    }

    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> getMaintenanceMessages() override;

    /// The access token when the provider signed it and it shows the push confirmation;
    /// `ActivationError::pushNotActivated` for a trusted token without it, and
    /// `ActivationError::generalActivationFailure` for one the app cannot trust (unsigned, forged,
    /// expired, another issuer, no key set); the reason goes to the debug output.
    AnyPublisher<std::string, Error> checkedPushToken(const std::string& accessToken) const;

private:
    std::shared_ptr<const Services> services_;
    std::optional<MultiContractState> multiContractState_;
};

} // namespace hvk
