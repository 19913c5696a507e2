// The Tolvo two-app variant: the OAuth login confirmed by the second-factor app, then logins by
// mutual TLS with the device's client certificates. Offline, its calls go to the demonstration
// back-end on loopback, which asks every connection for a client certificate.
#include "TolvoTwoAppAuth/TolvoTwoAppDemo.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfig.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthModule.h"
#include "di/Container.h"
#include "foundation/DataDirectory.h"
#include "variants/AuthVariant.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace hvk {
namespace {

URL tolvoDemoURL(const std::string& text) {
    return *URL::parse(text);
}

/// Starts the demonstration back-end once and points the variant's endpoints and status messages
/// at it; the file's other values (the certificate names, the terms) stay.
void useTheTolvoTwoAppDemo() {
    static std::unique_ptr<TolvoTwoAppDemo> demo;
    if (demo)
        return;
    const TolvoTwoAppAuthConfig file;
    auto configuration = file.authConfig();
    try {
        demo = std::make_unique<TolvoTwoAppDemo>(startTolvoTwoAppDemo(TolvoTwoAppDemoOptions{
            .dataFolder = appDataDirectory(),
            .certificateName = configuration.activateAccessTokenStaticClientCertificate,
            .passwordName = configuration.activateAccessTokenStaticClientCertificatePassword,
            .acceptsAccessToken = nullptr,
        }));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hvk: the Tolvo two-app demonstration back-end did not start: %s\n",
                     error.what());
        return;
    }
    configuration.activateAccessTokenEndPoint = tolvoDemoURL(demo->activateAccessTokenEndPoint);
    configuration.reactivateAccessTokenEndPoint = tolvoDemoURL(demo->reactivateAccessTokenEndPoint);
    configuration.authenticationEndPoint = tolvoDemoURL(demo->authenticationEndPoint);
    configuration.logoutEndPoint = tolvoDemoURL(demo->logoutEndPoint);
    // A later registration replaces the module's file-based one.
    Container::shared()
        .register_<TolvoTwoAppAuthConfig>(
            [configuration] { return std::make_shared<TolvoTwoAppAuthConfig>(configuration); })
        .scope(Scope::application)
        .implements<TolvoTwoAppAuthConfigProtocol>();
    DefaultConfig::shared().setAuthBaseUrl(tolvoDemoURL(demo->statusBaseUrl));
    std::printf("The Tolvo two-app demonstration back-end answers at %s\n", demo->statusBaseUrl.c_str());
}

void registerTolvoTwoAppModules(AppCore& core) {
    // Its authentication module first, asked last: the feature modules come after it.
    core.register_<TolvoTwoAppAuthModule>();
    if (AppCore::isOfflineMode())
        useTheTolvoTwoAppDemo();
    registerFeatureModules(core);
}

} // namespace

const AuthVariant& tolvoTwoAppVariant() {
    static const AuthVariant variant{"tolvo-two-app", &registerTolvoTwoAppModules};
    return variant;
}

} // namespace hvk
