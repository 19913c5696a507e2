/*
 * Builds the login and biometrics clients as closures that share one constant set of services.
 * Login by certificate and login by PIN both end in loginWithIdentity, which authenticates,
 * compares terms versions and then maps errors on the main queue. The accept-terms closure writes
 * the version that later logins compare. Matching activation certificates to key hashes is a
 * separate step, used when an activation is answered. The live functions take their services from
 * the container, so it has to be filled before their first call.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthApiClientLive.h"

#include "VestrelAuthenticationCore/ActivationError.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelTolvoTwoAppAuth/Session/UserIdentityManager.h"
#include "di/Container.h"
#include "foundation/Locale.h"
#include "keychain/SecKey.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {

using LoginStep = AnyPublisher<Void, AuthenticationError>;

LoginStep loginFails(AuthenticationError error) {
    return Fail<Void, AuthenticationError>(std::move(error));
}

/// Throws `termsNotAccepted` when the accepted version is below the configured one.
void loginTermsCheck(const TolvoTwoAppLoginServices& services) {
    // An unset getter and a version never stored both count as 0, so any configured version above
    // 0 then blocks the login until the terms are accepted.
    const auto accepted = services.userDefaultsClient.getTermsConditionsVersion
                              ? services.userDefaultsClient.getTermsConditionsVersion().value_or(0)
                              : 0;
    const auto& terms = services.authConfig->termsAndConditions();
    const std::int64_t required = terms && terms->version ? *terms->version : 0;
    // With 2 accepted and 3 required this throws; with 3 and 3, or with no version configured
    // (required 0) and 0 accepted, the login goes on.
    if (accepted < required)
        throw Error(AuthenticationError(AuthenticationError::termsNotAccepted{
            tolvoTermsLink(terms, services.languageCode ? services.languageCode() : "en")}));
}

// Shared end of both login ways. The terms are compared only after the back-end has accepted the
// login, so a wrong PIN is reported before outdated terms.
LoginStep loginWithIdentity(const std::shared_ptr<const TolvoTwoAppLoginServices>& services,
                            const SecIdentity& identity, std::string password) {
    auto client = services->authenticationClient();
    if (!client)
        return loginFails(AuthenticationError::technical{});
    return client->authenticate(identity, std::move(password))
        .tryMap([services](const Void&) {
            loginTermsCheck(*services);
            return Void{};
        })
        .receiveOn(services->mainQueue)
        .mapError([services](const Error& error) {
            // Outdated terms are the one failure that keeps the held identity, because the login
            // itself succeeded. The other failures drop it before they are mapped. Since receiveOn
            // stands above this step, the clearing runs on the main queue.
            if (const auto* own = error.as<AuthenticationError>();
                own && own->is<AuthenticationError::termsNotAccepted>())
                return *own;
            if (services->clearHeldIdentity)
                services->clearHeldIdentity();
            return toAuthenticationError(error);
        });
}

} // namespace

// Picks the terms address by exact language code. Anything but "en", "fr" or "it" gets the German
// one, so "de" and "es" end alike, and so would a code with a region such as "en-GB".
std::optional<std::string> tolvoTermsLink(const std::optional<TermsAndConditions>& terms,
                                          const std::string& languageCode) {
    if (!terms || !terms->links)
        return std::nullopt;
    const auto& links = *terms->links;
    if (languageCode == "en")
        return links.urlEn;
    if (languageCode == "fr")
        return links.urlFr;
    if (languageCode == "it")
        return links.urlIt;
    return links.urlDe;
}

AuthenticationApiClient tolvoTwoAppAuthenticationApiClient(TolvoTwoAppLoginServices input) {
    // Each closure below holds this pointer, so the services live as long as any of the closures
    // or a publisher made from them.
    auto services = std::make_shared<const TolvoTwoAppLoginServices>(std::move(input));
    // Not offered by this variant: a clear technical failure instead of a stop.
    auto unsupported = [services] {
        return Fail<Void, AuthenticationError>(AuthenticationError::technical{});
    };
    // The closures are passed by position, and several have the same or a similar signature, so a
    // swap may still compile. Keep their order in step with the constructor.
    return AuthenticationApiClient(
        [services](BiometricAuthenticationFactor factor) -> LoginStep {
            const auto* certificate = factor.as<BiometricAuthenticationFactor::certificate>();
            if (!certificate || !certificate->identity)
                return loginFails(AuthenticationError::technical{});
            // The certificate login has no PIN to send, so the password is empty and the identity
            // alone identifies the user.
            return loginWithIdentity(services, *certificate->identity, "");
        },
        [services](std::string pin) -> LoginStep {
            // Read again at each login, so an identity replaced by a reactivation is picked up
            // without rebuilding this client.
            auto identity = services->cryptoClient.getAppPinIdentity();
            if (!identity)
                return loginFails(AuthenticationError::technical{});
            return loginWithIdentity(services, *identity, std::move(pin));
        },
        [services]() -> LoginStep {
            auto client = services->authenticationClient();
            if (!client)
                return loginFails(AuthenticationError::technical{});
            // Only the failure path clears the held identity here; TolvoTwoAppAuthClient::logout
            // clears it itself on success. Either way it is gone once the logout has ended.
            return client->logout().mapError([services](const Error& error) {
                if (services->clearHeldIdentity)
                    services->clearHeldIdentity();
                return toAuthenticationError(error);
            });
        },
        [unsupported](std::string) { return unsupported(); },
        [services]() -> LoginStep {
            // Recorded on the device only, at the moment of the call.
            const auto& terms = services->authConfig->termsAndConditions();
            // This is the value loginTermsCheck reads back: after accepting version 3, the next
            // login compares 3 with 3 and passes.
            services->userDefaultsClient.setTermsConditionsVersion(terms && terms->version ? *terms->version
                                                                                           : 0);
            return Just(Void{}).setFailureType<AuthenticationError>().receiveOn(services->mainQueue);
        },
        [unsupported](BiometricAuthenticationFactor, std::optional<NextAuthStep>) { return unsupported(); },
        [unsupported](std::string, std::optional<NextAuthStep>) { return unsupported(); });
}

BiometricsFetcherClient tolvoTwoAppBiometricsFetcherClient(TolvoTwoAppLoginServices input) {
    auto services = std::make_shared<const TolvoTwoAppLoginServices>(std::move(input));
    return BiometricsFetcherClient(
        [services] {
            return services->cryptoClient.getClientIdentity()
                .map([](const SecIdentity& identity) {
                    return BiometricAuthenticationFactor(BiometricAuthenticationFactor::certificate{
                        std::make_shared<const SecIdentity>(identity)});
                })
                .mapError([](const ActivationError&) { return BiometricsFetcherError::readingFailed; });
        },
        [services]() -> std::optional<BiometricsFetcherError> {
            // All three are asked on every call; the first that applies decides.
            auto store = services->secureLocalStore ? services->secureLocalStore() : nullptr;
            const bool biometryAvailable = store && store->isBiometryAvailable();
            const bool clientIdentity = services->cryptoClient.hasClientIdentity();
            const bool appPinIdentity = services->cryptoClient.hasAppPinIdentity();
            // The order matters: without biometry the answer is biometricsLocked even if
            // identities exist, and a missing store counts as no biometry. With biometry, a client
            // identity means no error, a PIN identity alone means biometricsChanged, and neither
            // means error.
            if (!biometryAvailable)
                return BiometricsFetcherError::biometricsLocked;
            if (clientIdentity)
                return std::nullopt;
            if (appPinIdentity)
                return BiometricsFetcherError::biometricsChanged;
            return BiometricsFetcherError::error;
        });
}

void storeActivationCertificates(const CryptoClient& cryptoClient,
                                 const std::optional<std::vector<CertificateData>>& certificateData,
                                 const std::string& clientKeyHash, const std::string& appPinKeyHash) {
    if (!certificateData || certificateData->empty())
        throw ActivationError::certificateStoring;
    // Returns a reference into certificateData, so no copy is made and the caller's vector must
    // outlive its use. If two entries carry the same hash, the first one wins.
    auto find = [&](const std::string& hash) -> const CertificateData& {
        for (const auto& entry : *certificateData)
            if (entry.publicKeySha256 == hash)
                return entry;
        throw ActivationError::certificateStoring;
    };
    // Both lookups come before generateIdentities, so an answer that lacks one of the two
    // certificates throws before any identity is made.
    const auto& client = find(clientKeyHash);
    const auto& appPin = find(appPinKeyHash);
    cryptoClient.generateIdentities(client.certificate, appPin.certificate);
}

TolvoTwoAppLoginServices tolvoTwoAppLiveLoginServices() {
    // The plain members are resolved once, here. The authentication client and the secure store
    // are closures that ask the container again at each use, so a later registration of those two
    // is seen.
    auto& container = Container::shared();
    return TolvoTwoAppLoginServices{
        .cryptoClient = *container.resolve<CryptoClient>(),
        .userDefaultsClient = *container.resolve<UserDefaultsClient>(),
        .mainQueue = container.resolve<Scheduler>("mainQueue"),
        .authConfig = container.resolve<TolvoTwoAppAuthConfigProtocol>(),
        .authenticationClient = [] { return Container::shared().resolve<TwoAppAuthenticationProtocol>(); },
        .secureLocalStore = [] { return Container::shared().resolve<SecureLocalStoreProtocol>(); },
        .languageCode =
            [] {
                auto code = Locale::current().languageCode();
                return code.empty() ? std::string("en") : code;
            },
        .clearHeldIdentity = [] { UserIdentityManager::shared().setIdentity(std::nullopt); },
    };
}

const AuthenticationApiClient& tolvoTwoAppLiveAuthenticationApiClient() {
    // Built on the first call and kept for the life of the process; C++ makes this initialisation
    // thread-safe. The biometrics client below works the same way but resolves its own set of
    // services.
    static const AuthenticationApiClient client =
        tolvoTwoAppAuthenticationApiClient(tolvoTwoAppLiveLoginServices());
    return client;
}

const BiometricsFetcherClient& tolvoTwoAppLiveBiometricsFetcherClient() {
    static const BiometricsFetcherClient client =
        tolvoTwoAppBiometricsFetcherClient(tolvoTwoAppLiveLoginServices());
    return client;
}

} // namespace hvk
