/*
 * Points the process-wide login configuration at a local HTTPS server for the lifetime of an
 * IamBackend, so two of them should not be alive at once.
 */
#include "ZezizodTestSupport.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Networking/CookieStore.h"

namespace hvk::fixtures {

namespace {
const TestCertificates& iamCertificates() {
    // Generated once per process, so the root that client() trusts belongs to the same set the
    // server was given.
    static const auto made = [] {
        TestCertificateOptions options;
        options.withCA = true;
        options.leafKey = TestKeyType::ecP256;
        return TestCertificates::generate(options);
    }();
    return made;
}
} // namespace

// previousBaseUrl_ is saved before the body overwrites the shared URL, and the destructor restores
// it.
IamBackend::IamBackend()
    : server(TestServer::Scheme::https, iamCertificates())
    , previousBaseUrl_(DefaultConfig::shared().authBaseUrl()) {
    server.start();
    DefaultConfig::shared().setAuthBaseUrl(*URL::parse(server.baseURL() + "/"));
    ZezizodAuthCommonConfig::setConfiguration(ZezizodAuthCommonConfig::Configuration{"mobile", loginPath});
    CookieStore::deleteAllCookies();
}

IamBackend::~IamBackend() {
    server.stop();
    CookieStore::deleteAllCookies();
    ZezizodAuthCommonConfig::setConfiguration(std::nullopt);
    DefaultConfig::shared().setAuthBaseUrl(previousBaseUrl_);
}

ZezizodAPI IamBackend::client() const {
    auto configuration = URLSessionConfiguration::defaultConfiguration();
    configuration.trustAnchorCertificatesPEM = {iamCertificates().rootCertificatePEM};
    // With the system store off, the generated root is the only trust anchor.
    configuration.usesSystemTrustStore = false;
    configuration.httpShouldSetCookies = false;
    configuration.network = network;
    return ZezizodAPI(std::make_shared<URLSessionZezizodPublishers>(URLSession::make(std::move(configuration))));
}

} // namespace hvk::fixtures
