/*
 * Answers in-app URLs for two hosts and fills the shared container with this variant's services. A
 * URL is first matched by host, then by its last path component, and the route yields a view, data
 * or nothing. Routes and factories resolve their services from the container when they run, so
 * registerDependencies has to come before the first such request. The crypto client registered
 * here fetches the client identity in a fixed order: biometric prompt, hop to the main queue,
 * keychain lookup.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthModule.h"

#include "VestrelAuthenticationCore/Activation/SecondFactorDisclaimer.h"
#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"
#include "VestrelAuthenticationCore/BioSecureStorageClient.h"
#include "VestrelAuthenticationCore/Contracts/SecondFactorConfiguration.h"
#include "VestrelAuthenticationCore/Contracts/TransactionSigningInfoView.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/IdentityConfiguration.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/Login/LoggedOutView.h"
#include "VestrelAuthenticationCore/Login/WelcomeView.h"
#include "VestrelAuthenticationCore/OAuth/ZezizodOAuthSettings.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelTolvoTwoAppAuth/Session/TolvoSessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/TolvoKeyGenerations.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthApiClientLive.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthClient.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfig.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "keychain/Keychain.h"
#include "keychain/SecKey.h"
#include "localauth/LAContext.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/Future.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {

constexpr const char* tolvoAuthenticationHost = "authentication";
constexpr const char* tolvoStartupHost = "startup";

// Only the last component counts, so "/login" and "/a/login" both give "login". A bare "/" becomes
// an empty name, which matches no route.
std::string tolvoRouteName(const URL& url) {
    auto last = url.lastPathComponent();
    return last == "/" ? std::string() : last;
}

// An empty result has two meanings: the route is unknown or lacks its data, or, for "logout", the
// work was started and there is nothing to show.
std::optional<ModularResponse> tolvoAuthenticationRoute(const std::string& route, const std::any& data) {
    if (route == "login")
        return ModularResponse::makeView(loggedOutHandling(AnyView(WelcomeView(TwoAppActivationView{}))));
    if (route == "logout") {
        AppCore::shared().beginLogout();
        return std::nullopt;
    }
    if (route == "secondFactorAuthDisclaimerDetails") {
        // The pointer form of any_cast gives null on a wrong or missing type instead of throwing.
        // The details view then still opens, with a binding fixed to false.
        const auto* binding = std::any_cast<Binding<bool>>(&data);
        return ModularResponse::makeView(
            SecondFactorAuthDisclaimerDetailsView{binding ? *binding : Binding<bool>::constant(false)});
    }
    if (route == "transaction") {
        // Unlike the disclaimer, this view has no usable fallback for its data, so a wrong or
        // missing payload gives no response.
        const auto* signing = std::any_cast<TransactionSigningRouteData>(&data);
        if (!signing)
            return std::nullopt;
        return ModularResponse::makeView(TransactionSigningInfoView(
            signing->signingValidated, signing->signingStarted, signing->signingUseCase));
    }
    return std::nullopt;
}

std::optional<ModularResponse> tolvoStartupRoute(const std::string& route) {
    if (route == "fetchMaintenanceInfo")
        return ModularResponse::makeData(
            TolvoMaintenanceCheck(Container::shared().resolve<TolvoProtocol>()).maintenanceResponses());
    return std::nullopt;
}

/// The client identity once the user confirmed with biometrics: its key may be used only so, and the
/// keychain hands it out only to a context that evaluated its access control.
AnyPublisher<SecIdentity, ActivationError> tolvoClientIdentityAfterBiometrics() {
    auto& container = Container::shared();
    auto keychain = container.resolve<Keychain>();
    auto device = container.resolve<SimulatedDevice>();
    auto mainQueue = MainQueue::scheduler();
    return Future<SecIdentity, ActivationError>(
        [keychain, device, mainQueue](Promise<SecIdentity, ActivationError> promise) {
            // The completion below keeps a copy of this context, because the later keychain query
            // must carry the context that passed the evaluation.
            LAContext context(device);
            const auto control = TolvoTwoAppKeyTypeConfiguration().bioSecAccessControlValue_;
            context.evaluateAccessControl(
                std::get<SecAccessControl>(control), LAAccessControlOperation::useKeySign,
                L10n::generic_biometric_fingerprint_prompt_body(),
                [keychain, context, promise, mainQueue](bool success, std::optional<LAError>) {
                    // The reply may arrive on another queue. From here the keychain lookup and the
                    // promise's result run on the main queue.
                    mainQueue->schedule([keychain, context, promise, success, mainQueue] {
                        // The LAError is dropped: a cancelled prompt and a failed match both reach
                        // the subscriber as certificateReading.
                        if (!success)
                            return promise.fail(ActivationError::certificateReading);
                        // The generation is determined after the prompt, so a change made while
                        // the user was being asked is taken into account.
                        const TolvoKeyGenerations generations(keychain, mainQueue);
                        KeychainQuery query =
                            TolvoKeyGenerations::clientNames(generations.current()).identityLookup();
                        // Without the evaluated context the keychain would not release a key that
                        // is bound to biometrics.
                        query.authenticationContext = context;
                        std::vector<SecIdentity> identities;
                        // The emptiness check also protects front() below, should a lookup report
                        // success with no matches.
                        if (SecIdentityCopyMatching(*keychain, query, identities) != errSecSuccess ||
                            identities.empty())
                            return promise.fail(ActivationError::certificateReading);
                        promise.succeed(std::move(identities.front()));
                    });
                });
        });
}

/// The OAuth settings of this process (the file's object or the run-time settings), if any.
std::shared_ptr<DefaultOAuthConfiguration> tolvoOAuthConfiguration() {
    // With no settings the result is a null pointer, and the container's factory for
    // DefaultOAuthConfiguration passes that null on.
    const auto& settings = ZezizodOAuthSettings::current();
    if (!settings)
        return nullptr;
    auto configuration = std::make_shared<DefaultOAuthConfiguration>();
    configuration->oAuthConfiguration = settings->oauth;
    return configuration;
}

} // namespace

// This looks at the host alone and so accepts more than response can answer: an unknown route on
// the "authentication" host is true here and yields nothing there.
bool TolvoTwoAppAuthModule::canHandle(const URL& url, const std::any&) {
    const auto host = url.host();
    return host && (*host == tolvoAuthenticationHost || *host == tolvoStartupHost);
}

// The host is checked again, so calling this without canHandle first is fine; a foreign or missing
// host gives an empty result.
std::optional<ModularResponse> TolvoTwoAppAuthModule::response(const URL& url, const std::any& data) {
    const auto host = url.host();
    if (!host)
        return std::nullopt;
    if (*host == tolvoAuthenticationHost)
        return tolvoAuthenticationRoute(tolvoRouteName(url), data);
    if (*host == tolvoStartupHost)
        return tolvoStartupRoute(tolvoRouteName(url));
    return std::nullopt;
}

// Factories look up their dependencies inside their own bodies, so the entries need not follow
// dependency order. Entries with a scope share an instance for as long as that scope lasts.
void TolvoTwoAppAuthModule::registerDependencies() {
    auto& container = Container::shared();
    // Registered under a name; whoever resolves this scheduler has to give the same "mainQueue".
    container.register_<Scheduler>([] { return MainQueue::scheduler(); }, "mainQueue");
    container.register_<TwoAppAuthCommonConfig>([] { return std::make_shared<TwoAppAuthCommonConfig>(); })
        .scope(Scope::cached);
    container.register_<TolvoTwoAppAuthConfig>([] { return std::make_shared<TolvoTwoAppAuthConfig>(); })
        .scope(Scope::cached)
        .implements<TolvoTwoAppAuthConfigProtocol>();
    container.register_<AppCoreClient>([] { return std::make_shared<AppCoreClient>(AppCoreClient::live()); });
    // Leave this without a lasting scope: a kept client would go on using the identities of an
    // earlier generation after a new one became current.
    container.register_<CryptoClient>([] {
        // The current generation of the device identities, found anew at every call.
        auto crypto = std::make_shared<CryptoClient>(
            TolvoKeyGenerations(Container::shared().resolve<Keychain>(), MainQueue::scheduler())
                .currentCrypto());
        // Replaces the getter that currentCrypto supplied, so each request for the client identity
        // goes through the biometric prompt.
        crypto->getClientIdentity = &tolvoClientIdentityAfterBiometrics;
        return crypto;
    });
    container.register_<UserDefaultsClient>(
        [] { return std::make_shared<UserDefaultsClient>(UserDefaultsClient::live()); });
    // The device's biometry answers LAContextClient; the app's services register it.
    container
        .register_<DefaultOAuthConfiguration>(
            []() -> std::shared_ptr<DefaultOAuthConfiguration> { return tolvoOAuthConfiguration(); })
        .implements<OAuthConfigurationProtocol>();
    container
        .register_<BioSecureStorageClient>(
            [] { return std::make_shared<BioSecureStorageClient>(BioSecureStorageClient::live()); })
        .scope(Scope::application);
    container
        .register_<SecondFactorTextsConfiguration>([] {
            // This variant's second factor is always the CrontoSign app; the configured kind is not read.
            return std::make_shared<SecondFactorTextsConfiguration>(
                SecondFactorTextsConfiguration::crontoSign());
        })
        .scope(Scope::application);
    // One registration serves three protocols; the "fetchMaintenanceInfo" route depends on the
    // TolvoProtocol entry.
    container.register_<TolvoTwoAppAuthClient>([] { return TolvoTwoAppAuthClient::make(); })
        .implements<TwoAppAuthenticationProtocol>()
        .implements<AuthenticationProtocol>()
        .implements<TolvoProtocol>();
    // Resolving this can stop the app, since the constructor does so when the access control
    // cannot be made.
    container
        .register_<TolvoTwoAppKeyTypeConfiguration>(
            [] { return std::make_shared<TolvoTwoAppKeyTypeConfiguration>(); })
        .scope(Scope::application)
        .implements<KeyTypeProtocol>();
    container
        .register_<BiometricsFetcherClient>([] {
            return std::make_shared<BiometricsFetcherClient>(tolvoTwoAppLiveBiometricsFetcherClient());
        })
        .scope(Scope::application)
        .implements<BiometricsFetcherProtocol>();
    container
        .register_<AuthenticationApiClient>([] {
            return std::make_shared<AuthenticationApiClient>(tolvoTwoAppLiveAuthenticationApiClient());
        })
        .scope(Scope::application)
        .implements<AuthenticationApi>();
    // Built without a configuration, the app-wide delegate presents whichever identity
    // UserIdentityManager holds at the time of the challenge.
    container
        .register_<TolvoSessionDelegate>([] { return std::make_shared<TolvoSessionDelegate>(std::nullopt); })
        .scope(Scope::application)
        .implements<SessionDelegateProtocol>();
    container.register_<HardLockTextsProtocol>([] { return std::make_shared<TwoAppHardLockTexts>(); })
        .scope(Scope::application);
    container
        .register_<AuthenticationTextsConfigurationProtocol>([] {
            // The text itself: the reactivation dialog shows this value as it stands.
            return std::make_shared<AuthenticationTextsTwoAppConfiguration>(
                L10n::authentication_forgot_app_pin_reactivation_dialog_description_2());
        })
        .scope(Scope::application);
}

} // namespace hvk
