#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthModule.h"

#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "VestrelAuthenticationCore/Activation/SecondFactorDisclaimer.h"
#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"
#include "VestrelAuthenticationCore/Contracts/SecondFactorConfiguration.h"
#include "VestrelAuthenticationCore/Contracts/TransactionSigningInfoView.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/Login/LoggedOutView.h"
#include "VestrelAuthenticationCore/Login/WelcomeView.h"
#include "VestrelAuthenticationCore/OAuth/ZezizodOAuthSettings.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelAuthenticationCore/ZezizodChecks.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Networking/DefaultSessionDelegate.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelZezizodTwoAppAuth/ZezizodAuthenticationApiClient.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthClient.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <iostream>

namespace hvk {

namespace {

constexpr const char* twoAppAuthenticationHost = "authentication";
constexpr const char* twoAppStartupHost = "startup";

std::string twoAppRouteName(const URL& url) {
    auto last = url.lastPathComponent();
    return last == "/" ? std::string() : last;
}

std::optional<ModularResponse> twoAppAuthenticationRoute(const std::string& route, const std::any& data) {
    if (route == "login")
        return ModularResponse::makeView(loggedOutHandling(AnyView(WelcomeView(TwoAppActivationView{}))));
    if (route == "logout") {
        AppCore::shared().beginLogout();
        return std::nullopt;
    }
    if (route == "secondFactorAuthDisclaimerDetails") {
        const auto* binding = std::any_cast<Binding<bool>>(&data);
        return ModularResponse::makeView(
            SecondFactorAuthDisclaimerDetailsView{binding ? *binding : Binding<bool>::constant(false)});
    }
    if (route == "transaction") {
        const auto* signing = std::any_cast<TransactionSigningRouteData>(&data);
        if (!signing)
            return std::nullopt;
        return ModularResponse::makeView(TransactionSigningInfoView(
            signing->signingValidated, signing->signingStarted, signing->signingUseCase));
    }
    return std::nullopt;
}

std::optional<ModularResponse> twoAppStartupRoute(const std::string& route) {
    if (route == "fetchMaintenanceInfo")
        return ModularResponse::makeData(
            ZezizodMaintenanceCheck(Container::shared().resolve<ZezizodProtocol>(), [] {
                return Date::now();
            }).maintenanceResponses());
    return std::nullopt;
}

/// The two-app client over the container's services and this process's OAuth settings.
std::shared_ptr<ZezizodTwoAppAuthClient> makeTwoAppClient(Container& container) {
    const auto& settings = ZezizodOAuthSettings::current();
    auto configuration = settings ? container.optional<OAuthConfigurationProtocol>() : nullptr;
    auto session = VeslApi::shared().session();
    OAuthLoginFlow::Options oauth{
        .transport = [session](const URLRequest& request) { return dataTaskPublisher(session, request); },
        .openID = settings ? settings->openID : std::nullopt,
        .clientSecret = settings ? settings->clientSecret : std::string(),
    };
    auto storage = container.optional<BioSecureStorageClient>();
    const auto device = DeviceInfo::current();
    return std::make_shared<ZezizodTwoAppAuthClient>(ZezizodTwoAppAuthClient::Services{
        .authConfiguration = configuration,
        .zezizod = container.resolve<ZezizodTwoAppProtocol>(),
        .cryptoClient = CryptoClient::live(),
        .bioSecureStorageClient = storage ? *storage : BioSecureStorageClient::live(),
        .technicalStorageClient = TechnicalStorageClient::live(),
        .userDefaults = UserDefaults::standard(),
        .mainQueue = MainQueue::scheduler(),
        .oauth = std::move(oauth),
        .handleAppUpdate =
            [](std::optional<NextAuthStep> step) {
                return ZezizodAppUpdateHandler(Container::shared().resolve<ZezizodProtocol>(),
                                               UserDefaults::standard(), DeviceInfo::current(),
                                               [] { return Date::now(); })
                    .handle(step);
            },
        .now = [] { return Date::now(); },
        .deviceLabel = modelIdentifier(),
        .deviceSerial = device.deviceId,
        // Diagnostic output only: the messages name what failed, never a token or a secret.
        .debugLog = [](const std::string& message) { std::cerr << message << '\n'; },
    });
}

} // namespace

bool ZezizodTwoAppAuthModule::canHandle(const URL& url, const std::any&) {
    const auto host = url.host();
    return host && (*host == twoAppAuthenticationHost || *host == twoAppStartupHost);
}

std::optional<ModularResponse> ZezizodTwoAppAuthModule::response(const URL& url, const std::any& data) {
    const auto host = url.host();
    if (!host)
        return std::nullopt;
    if (*host == twoAppAuthenticationHost)
        return twoAppAuthenticationRoute(twoAppRouteName(url), data);
    if (*host == twoAppStartupHost)
        return twoAppStartupRoute(twoAppRouteName(url));
    return std::nullopt;
}

void ZezizodTwoAppAuthModule::registerDependencies() {
    registerServices();
}

void ZezizodTwoAppAuthModule::registerServices() {
    auto& container = Container::shared();
    container.register_<Scheduler>([] { return MainQueue::scheduler(); }, "mainQueue");
    container.register_<AppCoreClient>([] { return std::make_shared<AppCoreClient>(AppCoreClient::live()); });
    container.register_<CryptoClient>([] { return std::make_shared<CryptoClient>(CryptoClient::live()); });
    container.register_<UserDefaultsClient>(
        [] { return std::make_shared<UserDefaultsClient>(UserDefaultsClient::live()); });
    // The OAuth settings of this process, read at the first resolution (the demonstration provider
    // is started after the modules are registered). Without settings the activation's web login
    // fails at once and nothing reads this value.
    container
        .register_<DefaultOAuthConfiguration>([] {
            auto configuration = std::make_shared<DefaultOAuthConfiguration>();
            if (const auto& settings = ZezizodOAuthSettings::current())
                configuration->oAuthConfiguration = settings->oauth;
            return configuration;
        })
        .implements<OAuthConfigurationProtocol>();
    container
        .register_<BioSecureStorageClient>(
            [] { return std::make_shared<BioSecureStorageClient>(BioSecureStorageClient::live()); })
        .scope(Scope::application);
    // Chosen now: a configuration that names no second-factor app stops the program here.
    const auto secondFactorTexts = std::make_shared<SecondFactorTextsConfiguration>(
        SecondFactorTextsConfiguration::of(TwoAppAuthCommonConfig::secondFactorKind()));
    container.register_<SecondFactorTextsConfiguration>([secondFactorTexts] { return secondFactorTexts; })
        .scope(Scope::application);
    container.register_<DefaultSessionDelegate>([] { return std::make_shared<DefaultSessionDelegate>(); })
        .scope(Scope::application)
        .implements<SessionDelegateProtocol>();
    // A new client at every resolution; the login API below keeps the one it resolved first.
    container.register_<ZezizodTwoAppAuthClient>([](Container& c) { return makeTwoAppClient(c); })
        .implements<TwoAppAuthenticationProtocol>()
        .implements<AuthenticationProtocol>();
    container
        .register_<ECCKeyTypeConfiguration>([] {
            return std::make_shared<ECCKeyTypeConfiguration>(Accessibility::whenPasscodeSetThisDeviceOnly,
                                                             KeychainAccessAttribute::kSecAttrAccessible,
                                                             KeyType::ecSecPrimeRandom, 256);
        })
        .scope(Scope::application)
        .implements<KeyTypeProtocol>();
    container.register_<BiometricsFetcherClient>([] { return zezizodTwoAppBiometricsFetcher(); })
        .scope(Scope::application)
        .implements<BiometricsFetcherProtocol>();
    container.register_<ZezizodAuthenticationApiClient>([] { return ZezizodAuthenticationApiClient::make(); })
        .scope(Scope::application)
        .implements<AuthenticationApi>();
    container.register_<HardLockTextsProtocol>([] { return std::make_shared<TwoAppHardLockTexts>(); })
        .scope(Scope::application);
    // Always the IAM over the network (offline, the demonstration back-end's): one value answers
    // both protocols, over the transport resolved when it is made.
    container
        .register_<ZezizodTwoAppProtocol>([](Container& c) -> std::shared_ptr<ZezizodTwoAppProtocol> {
            return std::make_shared<ZezizodTwoAppAPI>(c.resolve<ZezizodAPIPublishersProtocol>());
        })
        .scope(Scope::application)
        .implements<ZezizodProtocol>();
    container
        .register_<ZezizodAPIPublishersProtocol>(
            [] { return std::make_shared<URLSessionZezizodPublishers>(VeslApi::shared().session()); })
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
