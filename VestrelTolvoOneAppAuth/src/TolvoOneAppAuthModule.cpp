/*
 * Connects the module to the app: it answers URLs, offers search entries and registers the
 * services that the rest resolves from the container. A URL is matched by host first and then by
 * its last path component, which selects a view, a data answer or an action without an answer.
 * Registration has to come before the first routed request, because the routes resolve their
 * services on demand. Login, logout and the contract banner share one authentication client, whose
 * multi-contract state decides which banner appears.
 */
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"

#include "ModuleSearchEntries.h"
#include "VestrelAuthenticationCore/Contracts/AuthObserver.h"
#include "VestrelAuthenticationCore/Contracts/ContractStorage.h"
#include "VestrelAuthenticationCore/Contracts/ContractUtils.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/AVCaptureDeviceClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Interfaces/TolvoMaintenanceCheck.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/StartupRecords.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Networking/DefaultSessionDelegate.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelOneApp/Biometrics/BiometrySettingsChangeView.h"
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "VestrelOneApp/Login/OneAppAuthenticationApiClient.h"
#include "VestrelOneApp/Login/OneAppBiometricsFetcherClient.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "VestrelOneApp/Notification/NotificationView.h"
#include "VestrelOneApp/Pin/FuturaePinEntryScreens.h"
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "VestrelOneApp/QRScan/QRCodeScanView.h"
#include "VestrelOneApp/Signing/SigningView.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <array>
#include <mutex>

namespace hvk {

namespace {

constexpr const char* authenticationHost = "authentication";
constexpr const char* startupHost = "startup";
constexpr const char* notificationsHost = "notifications";
constexpr const char* enrollBiometricsHost = "futurae-enroll-biometrics";
constexpr const char* contractManagementHost = "contract-management";
// A URL is accepted only when its host is listed here, so a new host needs an entry here and a
// branch in response.
constexpr std::array moduleHosts{authenticationHost, startupHost, notificationsHost, enrollBiometricsHost,
                                 contractManagementHost};

/// The module's host of `url`, when it has one.
std::optional<std::string> moduleHost(const URL& url) {
    auto host = url.host();
    if (!host)
        return std::nullopt;
    // The comparison is between a string and a character array, so it is by content, and it must
    // match exactly.
    for (const auto* known : moduleHosts)
        if (*host == known)
            return host;
    return std::nullopt;
}

/// The route within a host is its last path component, whatever comes before it.
std::string routeName(const URL& url) {
    // "//startup/fetchAppUpdateData" and "//startup/x/fetchAppUpdateData" both give
    // "fetchAppUpdateData"; a bare "/" gives an empty name, which matches none of the named
    // routes.
    auto last = url.lastPathComponent();
    return last == "/" ? std::string() : last;
}

// Handles the authentication host. An empty result can mean an unknown route, data of the wrong
// type, or a logout that has already been started.
std::optional<ModularResponse> authenticationRoute(const std::string& route, const std::any& data) {
    if (route == "login")
        return TolvoOneAppAuthModule::loginView();
    if (route == "logout") {
        // Cleared before the logout begins, so that a banner requested afterwards finds no state
        // left from an earlier add or switch.
        TolvoOneAppAuthModule::sharedClient()->setMultiContractState(std::nullopt);
        AppCore::shared().beginLogout();
        return std::nullopt;
    }
    if (route == "notification") {
        // The pointer form of any_cast gives null for missing data or another type instead of
        // throwing. The payload is copied into the lambda because the caller's data may be gone
        // when the view is built.
        if (const auto* payload = std::any_cast<NotificationUserInfo>(&data))
            return ModularResponse::makeView([payload = *payload] { return NotificationView(payload); });
        return std::nullopt;
    }
    if (route == "trx-web-login")
        return ModularResponse::makeView([] {
            return QRCodeScanView(QRCodeScanViewModel::make(QRCodeScanViewModel::ScanningType::signing));
        });
    if (route == "transaction") {
        // This route needs its callbacks in the data; without them there is no view, since the
        // signing screen could not report back to the payment.
        const auto* signing = std::any_cast<TransactionSigningRouteData>(&data);
        if (!signing)
            return std::nullopt;
        // Copied for the same reason as the notification payload: the view may be built after this
        // call has returned.
        return ModularResponse::makeView([signing = *signing] {
            return SigningView(SigningType::inAppFromPayment, signing.signingValidated, signing.signingStarted,
                               std::nullopt);
        });
    }
    return std::nullopt;
}

std::optional<ModularResponse> startupRoute(const std::string& route) {
    // The check is created for this one request, with the protocol resolved each time, and only
    // its responses are handed on.
    if (route == "fetchMaintenanceInfo")
        return ModularResponse::makeData(
            TolvoMaintenanceCheck(Container::shared().resolve<TolvoProtocol>()).maintenanceResponses());
    if (route == "fetchAppUpdateData")
        return TolvoOneAppAuthModule::appUpdateData();
    return std::nullopt;
}

// Chooses the banner shown after a contract was added or switched. It needs both a contractName in
// the query and a multi-contract state in the shared client; if either is missing there is no
// banner.
std::optional<ModularResponse> contractBanner(const URL& url) {
    const auto query = queryParameters(url);
    const auto name = query.find("contractName");
    if (name == query.end())
        return std::nullopt;
    const auto state = TolvoOneAppAuthModule::sharedClient()->multiContractState();
    if (!state)
        return std::nullopt;
    // Only addContract gets the success banner; any other state that is set falls through to the
    // switching text below.
    if (*state == MultiContractState::addContract)
        return ModularResponse::makeData(BannerConfiguration{
            L10n::contract_management_module_adding_contract_banner_success(name->second), std::nullopt,
            status_banner::Success{.autoDismiss = true}});
    // Unlike the success banner, this one is explicitly marked dismissible; both also go away by
    // themselves.
    return ModularResponse::makeData(BannerConfiguration{
        L10n::contract_management_module_switching_contract_banner_success(name->second), std::nullopt,
        status_banner::Information{.dismissible = true, .autoDismiss = true}});
}

// Adding and switching are actions that end in a logout and return no response; only the banner
// route can answer with data.
std::optional<ModularResponse> contractManagementRoute(const std::string& route, const URL& url) {
    if (route == "add-contract") {
        // Called before the logout begins, so the request to add a contract is made while the
        // session is still there.
        ContractUtils::addContract();
        AppCore::shared().beginLogout();
        return std::nullopt;
    }
    if (route == "switch-contract") {
        const auto query = queryParameters(url);
        // A URL without an id still starts a switch, with an empty optional in place of the
        // contract id.
        const auto id = query.find("id");
        // The logout waits for the switch: the next login must already see the chosen contract.
        ContractUtils::switchContract(id == query.end() ? std::nullopt : std::optional<std::string>(id->second),
                                      [] { AppCore::shared().beginLogout(); });
        return std::nullopt;
    }
    if (route == "banner")
        return contractBanner(url);
    return std::nullopt;
}

} // namespace

// Gives every caller the same client. It is resolved on the first call, so registerDependencies
// must have run by then; a later registration does not replace it. If resolving throws, call_once
// leaves the flag unset and the next call tries again.
std::shared_ptr<AuthenticationProtocol> TolvoOneAppAuthModule::sharedClient() {
    static std::once_flag once;
    static std::shared_ptr<AuthenticationProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<AuthenticationProtocol>(); });
    return client;
}

// Looks at the host alone, so a URL with a known host and an unknown route is accepted here and
// gets an empty answer from response.
bool TolvoOneAppAuthModule::canHandle(const URL& url, const std::any&) { return moduleHost(url).has_value(); }

// Dispatches by host. An empty answer does not prove that nothing happened, because logout, push
// and the contract actions do their work and return none.
std::optional<ModularResponse> TolvoOneAppAuthModule::response(const URL& url, const std::any& data) {
    const auto host = moduleHost(url);
    if (!host)
        return std::nullopt;
    const auto route = routeName(url);
    if (*host == authenticationHost)
        return authenticationRoute(route, data);
    if (*host == startupHost)
        return startupRoute(route);
    if (*host == notificationsHost) {
        // From now on the listener exists and receives the SDK's push callbacks.
        Container::shared().optional<NotificationListenerViewModel>();
        // Only this route presents the notification, full screen and with the caller's data passed
        // along; other routes on this host do no more than bring up the listener.
        if (route == "push")
            AppCore::shared().navigationModel->present(urlFromStaticString(notificationRoute), data,
                                                       NavigationModel::NavigationType::fullScreen);
        return std::nullopt;
    }
    // The route is ignored for this host: with or without a path, it opens the biometrics screen.
    if (*host == enrollBiometricsHost)
        return ModularResponse::makeView([] { return BiometrySettingsChangeView{}; });
    // Reached only for the contract management host, as moduleHost lets no other host through. A
    // host added to the list without its own branch above would end up here.
    return contractManagementRoute(route, url);
}

SearchPublisher TolvoOneAppAuthModule::search(std::string_view text,
                                              const std::optional<SearchModel::Result::Context>& context) {
    // Text and context are both applied by the shared filter; the entries themselves stay
    // unchanged.
    return filterResults(text, context, tolvo_module::searchEntries());
}

// Fills the shared container with factories that create a service when it is resolved, so one may
// depend on another that is registered further down. Services with application scope are shared
// across the app, which matters for those that hold state, such as the SDK client and the unlock
// helper.
void TolvoOneAppAuthModule::registerDependencies() {
    auto& container = Container::shared();
    // Registered under a name, so it has to be resolved as "mainQueue" and not by type alone.
    container.register_<Scheduler>([] { return MainQueue::scheduler(); }, "mainQueue");
    // The pinning of the REST client's session.
    container.register_<DefaultSessionDelegate>([] { return std::make_shared<DefaultSessionDelegate>(); })
        .scope(Scope::application)
        .implements<SessionDelegateProtocol>();
    container.register_<OneAppAuthConfigProtocol>([] { return std::make_shared<OneAppAuthConfig>(); })
        .scope(Scope::application);
    registerClientServices(container);
    container.register_<BiometricsFetcherProtocol>([] { return std::make_shared<OneAppBiometricsFetcherClient>(); })
        .scope(Scope::application);
    container.register_<AuthenticationApi>([] { return std::make_shared<OneAppAuthenticationApiClient>(); })
        .scope(Scope::application);
    // No scope is set for this and the next few clients, so the container's default applies to
    // them.
    container.register_<UserDefaultsClient>([] { return std::make_shared<UserDefaultsClient>(UserDefaultsClient::live()); });
    container.register_<AppCoreClient>([] { return std::make_shared<AppCoreClient>(AppCoreClient::live()); });
    container.register_<AVCaptureDeviceClient>(
        [] { return std::make_shared<AVCaptureDeviceClient>(AVCaptureDeviceClient::live()); });
    container.register_<OpenSettingsClient>([] { return std::make_shared<OpenSettingsClient>(OpenSettingsClient::live()); });
    container.register_<CryptoClient>([] { return std::make_shared<CryptoClient>(CryptoClient::live()); });
    // Launched once: the SDK keeps its state for the process.
    container.register_<StrongAuthSdk>([] { return FuturaeClient::launch(); }).scope(Scope::application);
    // One registration serves both the class and its protocol, so whoever resolves either works
    // with the same SDK client.
    container.register_<FuturaeClient>([] { return FuturaeClient::shared(); })
        .scope(Scope::application)
        .implements<FuturaeProtocol>();
    container.register_<FuturaeUnlockScreens>([] { return std::make_shared<FuturaePinEntryScreens>(); })
        .scope(Scope::application);
    // The helper answers for two unlocking interfaces from a single registration; separate ones
    // would give each interface its own helper.
    container.register_<FuturaeUnlockHelper>([] { return FuturaeUnlockHelper::make(); })
        .scope(Scope::application)
        .implements<FuturaeUnlocking>()
        .implements<UnlockingProtocol>();
    container.register_<NotificationListenerViewModel>([] { return NotificationListenerViewModel::make(); })
        .scope(Scope::application);
    container.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); })
        .scope(Scope::application);
    container
        .register_<ContractStorageProtocol>([](Container& c) {
            // The storage takes its secure store from the container that creates it, so the store
            // must be registered by the time the storage is first resolved.
            return std::make_shared<ContractStorage>(c.resolve<SecureLocalStoreProtocol>());
        })
        .scope(Scope::application);
    registerContractServices(container);
    container.register_<AuthenticationTextsConfigurationProtocol>(
        [] { return std::make_shared<AuthenticationTextsOneAppConfiguration>(); })
        .scope(Scope::application);
    // Started last, when all registrations above are in place, so that whatever it resolves from
    // them can be found.
    AuthObserver::start();
}

} // namespace hvk
