/*
 * Serves the routes of host "twint" and holds a request back until a login has followed it.
 * response() validates a request link, hands good parameters to the shared observer and shows the
 * loading screen; a bad link gets the error screen. The observer ends a running session and, once
 * it sees a login, presents the confirm route, which comes back to response() with the parameters
 * as data. registerDependencies() must run first, because it creates the observer and registers
 * the services used here.
 */
#include "VestrelTwint/TwintModule.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelTwint/OpenTwintAppClient.h"
#include "VestrelTwint/TwintAnswers.h"
#include "VestrelTwint/TwintConfig.h"
#include "VestrelTwint/TwintViews.h"
#include "VestrelTwint/VeslTwintProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <utility>

namespace hvk {

namespace {

/// The file's configuration; in the offline demo its authorize address moves to the demonstration
/// back-end, which answers the live-only calls there.
std::shared_ptr<TwintConfig> twintLoadedConfig(Container& c) {
    // The address moves only in offline mode and when both server configurations are found; if
    // either is missing, the one from the file stays.
    auto config = std::make_shared<TwintConfig>();
    if (apiClientOfflineMode())
        if (auto demo = c.optional<ServerConfig>(liveOnlyServerConfigName))
            if (auto configured = c.optional<ServerConfig>())
                config->twintConfig.authorizeUrl = rebasedAuthorizeUrl(config->twintConfig.authorizeUrl,
                                                                       configured->integrationLayerApiBase(),
                                                                       demo->integrationLayerApiBase());
    return config;
}

} // namespace

// The observer.

TwintStateObserver::TwintStateObserver(SchedulerPtr queue, AppCoreClient client)
    : mainQueue(std::move(queue))
    , appCoreClient(std::move(client)) {}

std::shared_ptr<TwintStateObserver> TwintStateObserver::make() {
    auto& container = Container::shared();
    return make(container.resolve<Scheduler>("mainQueue"), *container.resolve<AppCoreClient>());
}

std::shared_ptr<TwintStateObserver> TwintStateObserver::make(SchedulerPtr mainQueue,
                                                             AppCoreClient appCoreClient) {
    auto observer = std::make_shared<TwintStateObserver>(std::move(mainQueue), std::move(appCoreClient));
    // Not possible in the constructor: weak_from_this() is empty until a shared_ptr owns the
    // object.
    observer->subscribe();
    return observer;
}

// The flag is cleared before the parameters are stored. In the other order, a flag still true from
// an earlier login could pair with the new request and present it without a fresh login. A request
// that is still waiting is replaced.
void TwintStateObserver::handleRequest(const OAuthParameters& parameters) {
    isUserLoggedIn = false;
    logoutIfLoggedIn();
    oAuthParameters = parameters;
}

void TwintStateObserver::subscribe() {
    // The subscriptions live in the observer's own set, so a strong reference in their handlers
    // would make a cycle and keep the observer alive.
    const std::weak_ptr<TwintStateObserver> weak = weak_from_this();
    const AuthState loggedIn = AuthState::loggedIn{true};
    slidingWindow(appCoreClient.authStatePublisher().receiveOn(mainQueue), 2)
        .filter([loggedIn](const std::vector<AuthState>& window) {
            // Looks for the change into logged-in, not for the state itself: a window of one
            // state, or two logged-in states in a row, does not pass. A session already running at
            // the start therefore does not count as a login.
            return window.size() == 2 && !(window[0] == loggedIn) && window[1] == loggedIn;
        })
        .sink([weak](const std::vector<AuthState>&) {
            if (auto self = weak.lock())
                self->isUserLoggedIn = true;
        })
        .store(cancellables);
    isUserLoggedIn.publisher()
        .combineLatest(oAuthParameters.publisher())
        .receiveOn(mainQueue)
        .sink([weak](const std::tuple<bool, std::optional<OAuthParameters>>& pair) {
            const auto& [loggedIn, parameters] = pair;
            auto self = weak.lock();
            if (!self || !loggedIn || !parameters)
                return;
            const auto pending = *parameters;
            // The parameters travel as the route's data, and response() reads them back as exactly
            // OAuthParameters, so the type passed here cannot change alone.
            self->appCoreClient.presentView(urlFromStaticString(TwintModule::confirmViewRoute), pending);
            // Cleared so that a later login does not present the same request again.
            self->oAuthParameters = std::nullopt;
        })
        .store(cancellables);
}

void TwintStateObserver::logoutIfLoggedIn() {
    // Whoever serves it leaves the contract chosen for the running session.
    (void)AppCore::sharedResponse(DataURL::switchContractRequired());
    if (!appCoreClient.isLoggedIn())
        return;
    // The lambda holds its own copy of the client, so it does not depend on the observer still
    // being there when it runs.
    mainQueue->schedule([client = appCoreClient] {
        client.setNotAuthenticated();
        client.setForcedLogoutState();
    });
}

// The module.

std::shared_ptr<TwintStateObserver>& TwintModule::stateObserver() {
    static std::shared_ptr<TwintStateObserver> observer;
    return observer;
}

std::optional<ModularResponse> TwintModule::response(const URL& url, const std::any& data) {
    if (url.host() != host)
        return std::nullopt;
    if (url.lastPathComponent() == confirmViewComponent) {
        // The pointer form gives null for empty data or another type instead of throwing, so the
        // confirm route without parameters gets no response.
        const auto* parameters = std::any_cast<OAuthParameters>(&data);
        if (!parameters)
            return std::nullopt;
        return ModularResponse::makeView(TwintView{*parameters});
    }
    auto result = TwintDeepLinkValidationResult::validate(url);
    const auto* valid = result.as<TwintDeepLinkValidationResult::success>();
    if (!valid)
        return errorResponse(result);
    if (const auto& observer = stateObserver())
        observer->handleRequest(valid->parameters);
    return ModularResponse::makeView(TwintLoadingView{});
}

bool TwintModule::canHandle(const URL& url, const std::any&) {
    return url.host() == host;
}

void TwintModule::registerDependencies() {
    auto& container = Container::shared();
    container.register_<Scheduler>([] { return MainQueue::scheduler(); }, "mainQueue");
    container.register_<TwintConfig>([](Container& c) { return twintLoadedConfig(c); })
        .scope(Scope::application)
        .implements<TwintConfigProtocol>();
    // Live also in offline mode: the authorize call has no offline answer.
    container.register_<VeslTwintProtocol>([] { return std::make_shared<VeslApiTwint>(VeslApi::shared()); });
    container.register_<AppCoreClient>([] { return std::make_shared<AppCoreClient>(AppCoreClient::live()); });
    container.register_<OpenTwintAppClient>(
        [] { return std::make_shared<OpenTwintAppClient>(OpenTwintAppClient::live()); });
    // Comes last, since make() resolves the scheduler and the AppCoreClient registered above. The
    // assignment also drops this reference to a former observer, whose subscriptions end with it
    // once nothing else holds it.
    stateObserver() = TwintStateObserver::make();
}

SearchPublisher TwintModule::search(std::string_view, const std::optional<SearchModel::Result::Context>&) {
    return Just(SearchResults{});
}

ModularResponse TwintModule::errorResponse(const TwintDeepLinkValidationResult& result) {
    std::function<void()> dismissAction;
    // The texts are captured as copies because `result` may be gone by the time the screen closes.
    // missingRequestURI leaves the action empty, as there is no address to answer to.
    if (const auto* invalid = result.as<TwintDeepLinkValidationResult::invalidRequest>())
        dismissAction = [uri = invalid->requestUri, state = invalid->state] {
            sendInvalidRequestAnswer(uri, state);
        };
    else if (const auto* missing = result.as<TwintDeepLinkValidationResult::missingState>())
        dismissAction = [uri = missing->requestUri] { sendInvalidRequestAnswer(uri, std::nullopt); };
    return ModularResponse::makeView(TwintErrorView{std::move(dismissAction)});
}

void TwintModule::sendInvalidRequestAnswer(const std::string& redirectUri,
                                           const std::optional<std::string>& state) {
    const auto schemes = Container::shared().resolve<TwintConfigProtocol>()->querySchemesIos();
    if (auto url = twintErrorAnswerURL(redirectUri, twint_answer::invalidRequest, state, schemes))
        openInTwintApp(*url);
}

void TwintModule::openInTwintApp(const URL& url) {
    const auto client = Container::shared().resolve<OpenTwintAppClient>();
    // Qualified, because the member of the same name hides the free function.
    hvk::openInTwintApp(*client, url);
}

} // namespace hvk
