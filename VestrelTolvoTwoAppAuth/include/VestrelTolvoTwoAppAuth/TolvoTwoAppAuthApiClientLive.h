#pragma once
// The login screens' API and biometric factor in the Tolvo two-app variant: logins present one of
// the device's two client identities, every successful login checks the accepted terms version,
// and the certificates of an activation answer become the device's identities.
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfigProtocol.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppModels.h"
#include "dispatch/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class SecureLocalStoreProtocol;

/// What the two values use; the live one resolves them from the dependency container.
struct TolvoTwoAppLoginServices {
    CryptoClient cryptoClient;
    UserDefaultsClient userDefaultsClient;
    SchedulerPtr mainQueue;
    std::shared_ptr<const TolvoTwoAppAuthConfigProtocol> authConfig;
    /// Resolved anew on every call.
    std::function<std::shared_ptr<TwoAppAuthenticationProtocol>()> authenticationClient;
    std::function<std::shared_ptr<SecureLocalStoreProtocol>()> secureLocalStore;
    /// The language code of the current locale ("en" without one).
    std::function<std::string()> languageCode;
    /// Forgets the identity of the logged-in device.
    std::function<void()> clearHeldIdentity;
};

/// The terms link for a language: "en", "fr", "it" by name, every other code the German one.
std::optional<std::string> tolvoTermsLink(const std::optional<TermsAndConditions>& terms,
                                          const std::string& languageCode);

AuthenticationApiClient tolvoTwoAppAuthenticationApiClient(TolvoTwoAppLoginServices services);
BiometricsFetcherClient tolvoTwoAppBiometricsFetcherClient(TolvoTwoAppLoginServices services);

/// The process-wide values over the container's services, made on first use.
const AuthenticationApiClient& tolvoTwoAppLiveAuthenticationApiClient();
const BiometricsFetcherClient& tolvoTwoAppLiveBiometricsFetcherClient();
TolvoTwoAppLoginServices tolvoTwoAppLiveLoginServices();

/// Picks the certificates of the two keys out of an activation answer (the first entry whose
/// digest equals each hash, compared exactly) and stores them as the client identity and the
/// app-PIN identity. Throws `ActivationError::certificateStoring` and stores nothing when the
/// list is absent or empty or either certificate is missing.
void storeActivationCertificates(const CryptoClient& cryptoClient,
                                 const std::optional<std::vector<CertificateData>>& certificateData,
                                 const std::string& clientKeyHash, const std::string& appPinKeyHash);

} // namespace hvk
