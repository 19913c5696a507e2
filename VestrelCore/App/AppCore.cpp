#include "VestrelCore/App/AppCore.h"

#include "VestrelCore/App/AppCoreConfiguration.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/WebModule.h"
#include "VestrelCore/Extensions/ListTheme.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelCore/UI/GeneralErrorView.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "net/URLCache.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <string_view>

namespace hvk {

namespace {

constexpr std::string_view recentSearchesKey = "recentSearches";

/// Set while the shared instance is being made: asking for it then would re-enter its once-guard.
thread_local bool makingShared = false;

} // namespace

AppCore& AppCore::shared() {
    return *sharedPointer();
}

const std::shared_ptr<AppCore>& AppCore::sharedPointer() {
    if (makingShared) {
        std::fputs("AppCore::shared() asked for while AppCore is being made\n", stderr);
        std::abort();
    }
    static const std::shared_ptr<AppCore> instance = [] {
        makingShared = true;
        try {
            auto made = std::make_shared<AppCore>();
            makingShared = false;
            return made;
        } catch (...) {
            makingShared = false;
            throw;
        }
    }();
    return instance;
}

AppCore::AppCore(SchedulerPtr mainScheduler)
    : navigationModel(std::make_shared<NavigationModel>(mainScheduler))
    , resultsQueue(DispatchQueue::make("ThreadSafeResults.queue"))
    , mainScheduler_(mainScheduler ? std::move(mainScheduler) : MainQueue::scheduler()) {
    // Nothing here may reach AppCore::shared(): this may be the making of it.
    sessionValidationManager = std::make_shared<SessionValidationManager>(*this, nullptr, mainScheduler_);
    clearRESTClientURLCache = [] { VeslApi::shared().clearURLCache(); };

    auto configuration = AppCoreConfiguration::fromDefaultConfig();
    themes = std::move(configuration.themes);
    defaultShortcuts = std::move(configuration.defaultShortcuts);
    tabs = std::move(configuration.tabs);
    globalMenuConfig = std::move(configuration.globalMenuConfig);

    recentSearches.setDidSet([this](const std::vector<std::string>&) { storeRecentSearches(); });
    secureLocalStore = Container::shared().optional<SecureLocalStoreProtocol>();
    loadRecentSearches();

    static std::once_flag webModuleOnce;
    std::call_once(webModuleOnce, [] { modules().insert(modules().begin(), Modular::of<WebModule>()); });

    authenticationState.setDidSet([this](const AuthState&) {
        if (authenticationState.value().isFullyLoggedIn())
            logoutState = LogoutState::none{};
    });
    observeEndOfSession();
}

// --- Session ---

void AppCore::observeEndOfSession() {
    // Sees each state before it is stored, starting with the current one.
    authenticationState.publisher()
        .sink([this](const AuthState& next) {
            const bool wasInSession = previousState && (previousState->isLoggedInCase() ||
                                                        previousState->is<AuthState::loadingLogout>());
            if (wasInSession && next.isNotAuthenticated())
                endSession();
            previousState = next;
        })
        .store(cancellables);
}

void AppCore::endSession() {
    searchResults = {};
    CookieStore::deleteAllCookies();
    if (clearRESTClientURLCache) {
        try {
            clearRESTClientURLCache();
        } catch (const std::exception&) {
            // A client that cannot be made has cached nothing.
        }
    }
    URLCache::shared()->removeAllCachedResponses();
    std::weak_ptr<AppCore> weakSelf = weak_from_this();
    navigationModel->dismissAll([weakSelf] {
        if (auto self = weakSelf.lock())
            self->isLoggingOut = false;
    });
}

void AppCore::validateSession() {
    sessionValidationManager->authenticate(false);
}

void AppCore::invalidateSession(std::function<void(const std::optional<Error>&)> completion) {
    sessionValidationManager->invalidate(std::move(completion));
}

void AppCore::setNotAuthenticated(const std::optional<Error>& error) {
    sessionValidationManager->isSessionExpired = isSessionExpiredError(error);
    authenticationState = AuthState::notAuthenticated{error};
}

bool AppCore::isSessionExpired(const std::optional<Error>& error) const {
    return isSessionExpiredError(error);
}

bool AppCore::isSessionExpiredError(const std::optional<Error>& error) {
    if (!error)
        return false;
    auto* apiError = error->as<APIError>();
    if (!apiError)
        return false;
    const auto kind = HttpStatusCode(apiError->status).kind();
    if (apiError->detail && apiError->errorSource)
        return kind == HttpStatusCode::unauthorized;
    return kind == HttpStatusCode::unauthorized || kind == HttpStatusCode::forbidden;
}

void AppCore::resetSessionValidationManager() {
    sessionValidationManager = std::make_shared<SessionValidationManager>(*this, nullptr, mainScheduler_);
}

void AppCore::beginLogout() {
    authenticationState = AuthState::loadingLogout{};
    isLoggingOut = true;
}

void AppCore::removeAuth() {
    auto* state = authenticationState.value().as<AuthState::loggedIn>();
    if (state && !state->removeAuth)
        authenticationState = AuthState::loggedIn{true};
}

void AppCore::keepSessionAlive() {
    if (authenticationState.value().isLoggedInCase())
        sessionValidationManager->keepAlive();
}

bool AppCore::isLoggedIn() const {
    return authenticationState.value().isFullyLoggedIn();
}

void AppCore::blockRedirect(const URL& url) {
    auto host = url.host();
    if (!host)
        return;
    auto entry = *host + url.path();
    if (std::find(blockedRedirectUrls.begin(), blockedRedirectUrls.end(), entry) == blockedRedirectUrls.end())
        blockedRedirectUrls.push_back(std::move(entry));
}

bool AppCore::isOfflineMode() {
    return isOfflineMode(processEnvironment(), Bundle::main(), UserDefaults::standard());
}

bool AppCore::isOfflineMode(const Environment& environment, const Bundle& bundle,
                            const UserDefaults& defaults) {
    if (environment("XCTestConfigurationFilePath") || environment("XCODE_RUNNING_FOR_PREVIEWS"))
        return true;
    if (!bundle.url("Settings", "bundle"))
        return false;
    return defaults.boolean("offline_mode");
}

// --- Recent searches ---

void AppCore::loadRecentSearches() {
    if (!secureLocalStore)
        return;
    auto stored = secureLocalStore->load(std::string(recentSearchesKey));
    if (!stored)
        return;
    try {
        recentSearches = JSONDecoder::shared().decode<std::vector<std::string>>(stringFromData(*stored));
    } catch (const std::exception&) {
        // Unreadable: the list stays empty.
    }
}

void AppCore::storeRecentSearches() const {
    if (!secureLocalStore)
        return;
    secureLocalStore->save(std::string(recentSearchesKey),
                           dataFromString(JSONEncoder::shared().encode(recentSearches.value())));
}

// --- Routing ---

std::vector<Modular>& AppCore::modules() {
    static std::vector<Modular> list;
    return list;
}

void AppCore::register_(const Modular& module) {
    modules().insert(modules().begin(), module);
    module.registerDependencies();
}

std::optional<ModularResponse> AppCore::response(const URL& url, const std::any& data) {
    URL current = url;
    std::any currentData = data;
    std::set<std::string> seen;
    // A chain deeper than the guard, or one that comes back to a route it passed, counts as
    // unanswered: modules must not redirect in a cycle.
    for (int depth = 0; depth <= maximumRedirects; ++depth) {
        if (!seen.insert(current.absoluteString()).second)
            return std::nullopt;
        std::optional<ModularResponse> answer;
        for (const auto& module : modules()) {
            answer = module.response(current, currentData);
            if (answer)
                break;
        }
        if (!answer)
            return std::nullopt;
        auto* redirect = answer->as<ModularResponse::redirect>();
        if (!redirect)
            return answer;
        current = redirect->url;
        currentData = redirect->data;
    }
    return std::nullopt;
}

AnyView AppCore::view(const URL& url, const std::any& data) {
    auto& core = shared();
    auto answer = core.response(url, data);
    if (!answer || answer->is<ModularResponse::data>())
        return GeneralErrorView{};
    if (answer->is<ModularResponse::confirm>())
        return EmptyView();
    const auto& screen = answer->as<ModularResponse::view>()->content;
    const bool inset = ListTheme::from(core.themes.get()).inset;
    return screen.environmentObject(sharedPointer())
        .listStyle(inset ? ListStyleKind::insetGrouped : ListStyleKind::grouped)
        .dynamicTypeSize(DynamicTypeSize::xxxLarge);
}

bool AppCore::canHandle(const URL& url, const std::any& data) {
    return std::any_of(modules().begin(), modules().end(),
                       [&](const Modular& module) { return module.canHandle(url, data); });
}

std::optional<ModularResponse> AppCore::sharedResponse(const URL& url, const std::any& data) {
    return shared().response(url, data);
}

AnyView AppCore::sharedView(const URL& url, const std::any& data) {
    return shared().view(url, data);
}

bool AppCore::isContovistaConfigurationAvailable() const {
    const auto& type = financialOverviewType.value();
    if (type == ContractResponse::FinancialOverviewType::basic)
        return false;
    return canHandle(DataURL::Contovista::configuration());
}

bool AppCore::isLeftToSpendAvailable() const {
    if (financialOverviewType.value() != ContractResponse::FinancialOverviewType::advanced)
        return false;
    return canHandle(DataURL::Contovista::leftToSpend());
}

bool AppCore::isQRWizardAvailable() const {
    return canHandle(urlFromStaticString("//qrwizard?fileURL=url"));
}

bool AppCore::isSupportedFile(const URL& fileURL) {
    auto extension = fileURL.pathExtension();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "pdf" || extension == "jpeg" || extension == "jpg" || extension == "png";
}

void AppCore::openQRWizard(const URL& fileURL) {
    auto base = URL::parse("//qrwizard");
    if (!base)
        return;
    auto route = appendingQueryParameters(*base, {{"fileURL", fileURL.absoluteString()}});
    auto root = navigationModel;
    auto present = [root, route] { root->present(route, {}, NavigationModel::NavigationType::fullScreen); };
    if (root->isPresenting.value())
        root->dismiss(present);
    else
        present();
}

// --- Notifications and deep links ---

std::optional<URL> AppCore::pushDeepLinkURL(const NotificationPayload& payload) {
    auto level1 = payload.find(awsDataKey);
    if (level1 == payload.end())
        return std::nullopt;
    auto* data = std::any_cast<NotificationPayload>(&level1->second);
    if (!data)
        return std::nullopt;
    auto level2 = data->find(awsPinpointKey);
    if (level2 == data->end())
        return std::nullopt;
    auto* pinpoint = std::any_cast<NotificationPayload>(&level2->second);
    if (!pinpoint)
        return std::nullopt;
    auto link = pinpoint->find("deeplink");
    if (link == pinpoint->end())
        return std::nullopt;
    auto* text = std::any_cast<std::string>(&link->second);
    return text ? URL::parse(*text) : std::nullopt;
}

void AppCore::handlePushNotification(const NotificationPayload& payload) {
    if (auto link = pushDeepLinkURL(payload)) {
        openPushDeepLink(*link, payload);
        return;
    }
    (void)response(urlFromStaticString("//notifications/push"), payload);
}

void AppCore::openPushDeepLink(const URL& deepLink, const NotificationPayload& payload) {
    auto answer = response(deepLink, payload);
    if (answer && answer->is<ModularResponse::confirm>())
        return;
    navigationModel->present(deepLink, payload, NavigationModel::NavigationType::fullScreen);
}

void AppCore::handleLocalNotification(const NotificationPayload& payload) {
    bool completed = false;
    if (auto found = payload.find("isExecutionCompleted"); found != payload.end())
        if (auto* flag = std::any_cast<bool>(&found->second))
            completed = *flag;
    navigationModel->present(completed ? urlFromStaticString("//accounts") : DataURL::Payment::cancelled(),
                             {}, NavigationModel::NavigationType::fullScreen);
}

} // namespace hvk
