#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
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

namespace hvk {

namespace {

constexpr const char* authenticationHost = "authentication";
constexpr const char* notificationsHost = "notifications";
constexpr const char* enrollBiometricsHost = "futurae-enroll-biometrics";

bool isRoute(const URL& url, std::string_view host, std::string_view path) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host && url.path() == path;
}

} // namespace

bool TolvoOneAppAuthModule::canHandle(const URL& url, const std::any&) {
    const auto host = url.host();
    return host && (*host == authenticationHost || *host == notificationsHost || *host == enrollBiometricsHost);
}

std::optional<ModularResponse> TolvoOneAppAuthModule::response(const URL& url, const std::any& data) {
    if (isRoute(url, notificationsHost, "/push")) {
        AppCore::shared().navigationModel->present(urlFromStaticString(notificationRoute), data,
                                                   NavigationModel::NavigationType::fullScreen);
        return std::nullopt;
    }
    if (isRoute(url, authenticationHost, "/notification")) {
        if (const auto* payload = std::any_cast<NotificationUserInfo>(&data))
            return ModularResponse::makeView([payload = *payload] { return NotificationView(payload); });
        return std::nullopt;
    }
    if (isRoute(url, authenticationHost, "/trx-web-login"))
        return ModularResponse::makeView([] {
            return QRCodeScanView(QRCodeScanViewModel::make(QRCodeScanViewModel::ScanningType::signing));
        });
    if (isRoute(url, authenticationHost, "/sign/transaction")) {
        const auto* route = std::any_cast<TransactionSigningRouteData>(&data);
        if (!route)
            return std::nullopt;
        return ModularResponse::makeView([route = *route] {
            return SigningView(SigningType::inAppFromPayment, route.signingValidated, route.signingStarted, std::nullopt);
        });
    }
    if (isRoute(url, enrollBiometricsHost, "") || isRoute(url, enrollBiometricsHost, "/"))
        return ModularResponse::makeView([] { return BiometrySettingsChangeView{}; });
    return std::nullopt;
}

void TolvoOneAppAuthModule::registerDependencies() {
    auto& container = Container::shared();
    container.register_<OneAppAuthConfigProtocol>([] { return std::make_shared<OneAppAuthConfig>(); })
        .scope(Scope::application);
    // Launched once: the SDK keeps its state for the process.
    container.register_<StrongAuthSdk>([] { return FuturaeClient::launch(); }).scope(Scope::application);
    container.register_<FuturaeClient>([] { return FuturaeClient::shared(); })
        .scope(Scope::application)
        .implements<FuturaeProtocol>();
    container.register_<FuturaeUnlockScreens>([] { return std::make_shared<FuturaePinEntryScreens>(); })
        .scope(Scope::application);
    container.register_<FuturaeUnlockHelper>([] { return FuturaeUnlockHelper::make(); })
        .scope(Scope::application)
        .implements<FuturaeUnlocking>()
        .implements<UnlockingProtocol>();
    container.register_<NotificationListenerViewModel>([] { return NotificationListenerViewModel::make(); })
        .scope(Scope::application);
    container.register_<AuthenticationApi>([] { return std::make_shared<OneAppAuthenticationApiClient>(); });
    container.register_<BiometricsFetcherProtocol>([] { return std::make_shared<OneAppBiometricsFetcherClient>(); });
    container.register_<AuthenticationTextsConfigurationProtocol>(
        [] { return std::make_shared<AuthenticationTextsOneAppConfiguration>(); });
    container.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); })
        .scope(Scope::application);
}

} // namespace hvk
