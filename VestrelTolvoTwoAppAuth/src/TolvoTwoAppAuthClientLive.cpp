// The client over the container's services, this process's OAuth settings and a URL session of
// its own for every call.
#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"
#include "VestrelAuthenticationCore/OAuth/ZezizodOAuthSettings.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelTolvoTwoAppAuth/Session/TolvoSessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/Session/UserIdentityManager.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthClient.h"
#include "authsession/WebAuthenticationSession.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "keychain/Keychain.h"

#include <algorithm>
#include <iostream>

namespace hvk {

namespace {

/// A session per call with the REST client's configuration and the call's certificate choice; it
/// is invalidated, which frees its network thread, once the call has ended.
AnyPublisher<DataAndResponse, URLError>
tolvoLiveCall(const URLRequest& request, const std::optional<CertificateConfiguration>& certificate) {
    auto configuration = VeslApi::shared().configuration();
    // Servers of the device itself added as anchors after the REST client was made count too.
    for (auto& anchor : URLSessionConfiguration::defaultConfiguration().trustAnchorCertificatesPEM)
        if (std::find(configuration.trustAnchorCertificatesPEM.begin(),
                      configuration.trustAnchorCertificatesPEM.end(),
                      anchor) == configuration.trustAnchorCertificatesPEM.end())
            configuration.trustAnchorCertificatesPEM.push_back(std::move(anchor));
    auto session =
        URLSession::make(std::move(configuration), std::make_shared<TolvoSessionDelegate>(certificate));
    auto release = [session] {
        // Not from inside the session's own delivery: on the next turn of the main queue.
        MainQueue::scheduler()->schedule([session] { session->invalidateAndCancel(); });
    };
    return sharedDataTaskPublisher(session, request)
        .handleEvents(PublisherEvents<DataAndResponse, URLError>{
            .receiveCompletion = [release](const Completion<URLError>&) { release(); },
            .receiveCancel = release,
        });
}

} // namespace

std::shared_ptr<TolvoTwoAppAuthClient> TolvoTwoAppAuthClient::make() {
    auto& container = Container::shared();
    const auto& settings = ZezizodOAuthSettings::current();
    OAuthLoginFlow::Options oauth{
        // The REST client's session, taken when the login first sends.
        .transport =
            [](const URLRequest& request) { return dataTaskPublisher(VeslApi::shared().session(), request); },
        .openID = settings ? settings->openID : std::nullopt,
        // Only a run-time setting ever gives a secret; the public client has none.
        .clientSecret = settings ? settings->clientSecret : std::string(),
    };
    return std::make_shared<TolvoTwoAppAuthClient>(Services{
        .oAuthConfig = container.optional<OAuthConfigurationProtocol>(),
        .authConfig = container.resolve<TolvoTwoAppAuthConfigProtocol>(),
        .mainQueue = container.resolve<Scheduler>("mainQueue"),
        .cryptoClient = *container.resolve<CryptoClient>(),
        .keyGenerations = std::make_shared<const TolvoKeyGenerations>(
            container.resolve<Keychain>(), container.resolve<Scheduler>("mainQueue")),
        .userDefaultsClient = *container.resolve<UserDefaultsClient>(),
        .transport = &tolvoLiveCall,
        .oauth = oauth,
        .presentLogin =
            [oauth](OAuthAuthorizationRequest request, std::shared_ptr<ViewController> presenter) {
                std::shared_ptr<PresentationAnchor> anchor = presenter && !presenter->hostIdentity.empty()
                                                                 ? std::make_shared<PresentationAnchor>()
                                                                 : nullptr;
                return OAuthLoginFlow::present(std::move(request), std::move(anchor), oauth);
            },
        .authBaseUrl = [] { return DefaultConfig::shared().authBaseUrl(); },
        .deviceInfo = [] { return DeviceInfo::current(); },
        .setHeldIdentity =
            [](std::optional<SecIdentity> identity) {
                UserIdentityManager::shared().setIdentity(std::move(identity));
            },
        // Diagnostic output only: the messages name what failed, never a token or a secret.
        .debugLog = [](const std::string& message) { std::cerr << message << '\n'; },
    });
}

} // namespace hvk
