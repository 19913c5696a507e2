#include "TolvoTwoAppAuth/TolvoTwoAppDemo.h"

#include "VestrelTolvoTwoAppAuth/Session/ClientIdentityReading.h"
#include "di/Container.h"
#include "net/URLSession.h"

#include <cstdlib>

namespace hvk {

TolvoTwoAppDemo startTolvoTwoAppDemo(const TolvoTwoAppDemoOptions& options) {
    const auto folder = options.dataFolder / "tolvo-two-app";
    DemoTolvoTwoAppOptions backendOptions;
    backendOptions.dataFolder = folder;
    backendOptions.acceptsAccessToken = options.acceptsAccessToken;
    // The provider the app logs in with: its tokens are the only ones the demo takes.
    backendOptions.issuer = [] {
        const char* issuer = std::getenv("HVK_OIDC_ISSUER");
        return std::string(issuer ? issuer : "");
    };
    backendOptions.statusMessages = options.statusMessages;

    TolvoTwoAppDemo demo;
    demo.backend = std::make_shared<DemoTolvoTwoAppBackend>(std::move(backendOptions));
    URLSessionConfiguration::addDefaultTrustAnchor(demo.backend->serverCertificate().certificatePEM);
    const auto origin = demo.backend->origin();
    demo.activateAccessTokenEndPoint = origin + std::string(DemoTolvoTwoAppBackend::activationPath);
    demo.reactivateAccessTokenEndPoint = origin + std::string(DemoTolvoTwoAppBackend::reactivationPath);
    demo.authenticationEndPoint = origin + std::string(DemoTolvoTwoAppBackend::authenticationPath);
    demo.logoutEndPoint = origin + std::string(DemoTolvoTwoAppBackend::logoutPath);
    demo.statusBaseUrl = origin + "/";

    if (!ProtectedFolderResources::folderFromEnvironment()) {
        // A certificate of this start only, never one of the build.
        const auto certificates = folder / "static-certificate";
        demo.backend->writeStaticClientCertificate(certificates, options.certificateName,
                                                   options.passwordName);
        Container::shared()
            .register_<StaticCertificateResources>(
                [certificates] { return std::make_shared<ProtectedFolderResources>(certificates); })
            .scope(Scope::application);
        demo.staticCertificateFolder = certificates;
    }
    return demo;
}

} // namespace hvk
