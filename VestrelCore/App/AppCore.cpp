/*
 * Builds the shared app state and reacts to changes of the authentication state. Login, logout and
 * expiry only assign a new state; the observer set up at the end of the constructor compares it
 * with the previous one and clears the session's data when a session has ended. That clean-up
 * therefore runs the same way whether the user logged out or the server refused a request. The
 * remaining functions judge errors, register for push messages, collect refused redirects and work
 * out offline mode.
 */
#include "VestrelCore/App/AppCore.h"

#include "VestrelCore/App/AppCoreConfiguration.h"
#include "VestrelCore/App/WebModule.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "net/URLCache.h"
#include "notifications/NotificationApplication.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>

namespace hvk {

namespace {

/// Set while the shared instance is being made: asking for it then would re-enter its once-guard.
thread_local bool makingShared = false;

} // namespace

AppCore& AppCore::shared() {
    return *sharedPointer();
}

const std::shared_ptr<AppCore>& AppCore::sharedPointer() {
    // Entering the initialisation of a static again from the same thread is undefined behaviour,
    // so this stops with a message instead. The flag is per thread: another thread asking at that
    // moment simply waits for the instance.
    if (makingShared) {
        std::fputs("AppCore::shared() asked for while AppCore is being made\n", stderr);
        std::abort();
    }
    // If the constructor throws, the static stays uninitialised and the next call tries again. The
    // flag is therefore cleared on the failure path too; otherwise that retry would abort.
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

// Members are initialised in declaration order, so the navigation model copies the pointer before
// `mainScheduler_` moves it away. The navigation model gets the argument as passed, possibly null;
// only `mainScheduler_` falls back to the main queue here.
AppCore::AppCore(SchedulerPtr mainScheduler)
    : navigationModel(std::make_shared<NavigationModel>(mainScheduler))
    , resultsQueue(DispatchQueue::make("ThreadSafeResults.queue"))
    , mainScheduler_(mainScheduler ? std::move(mainScheduler) : MainQueue::scheduler()) {
    // Nothing here may reach AppCore::shared(): this may be the making of it.
    sessionValidationManager = std::make_shared<SessionValidationManager>(*this, nullptr, mainScheduler_);
    // Only stored here. The REST client is first asked for when a session ends, not while this
    // object is being built.
    clearRESTClientURLCache = [] { VeslApi::shared().clearURLCache(); };
    notificationApplication = [] { return NotificationApplication::shared(); };

    auto configuration = AppCoreConfiguration::fromDefaultConfig();
    themes = std::move(configuration.themes);
    defaultShortcuts = std::move(configuration.defaultShortcuts);
    tabs = std::move(configuration.tabs);
    globalMenuConfig = std::move(configuration.globalMenuConfig);

    recentSearches.setDidSet([this](const std::vector<std::string>&) { storeRecentSearches(); });
    secureLocalStore = Container::shared().optional<SecureLocalStoreProtocol>();
    loadRecentSearches();

    // The registry is shared by all instances, and tests make several, so the flag is static too
    // and the web module goes in once per process.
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
            // A logout in progress still counts as a session: logged in, then loading the logout,
            // then not authenticated clears once, at the last step. A login that fails from the
            // logged-out state clears nothing, and neither does the first state seen, as there is
            // no previous one.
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
    // The shared cache is separate from the REST client's own, so both have to be emptied.
    URLCache::shared()->removeAllCachedResponses();
    // The credentials of the ended session must not reach the next one's requests.
    csrfToken.clear();
    secret.reset();
    // The dismissal may finish after this object is gone, so the callback holds it weakly.
    // `isLoggingOut` stays true until the screens are closed. An instance not owned by a
    // `shared_ptr` would never get it reset.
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
    // Set before the state, because assigning the state notifies observers at once and they may
    // read this flag. The assignment also starts the clean-up if a session was running.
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
    // A 403 with both fields leaves the session valid; a 403 with only one of them, or none, falls
    // through and counts as expired. A 401 counts either way, a 500 never does.
    if (apiError->detail && apiError->errorSource)
        return kind == HttpStatusCode::unauthorized;
    return kind == HttpStatusCode::unauthorized || kind == HttpStatusCode::forbidden;
}

void AppCore::resetSessionValidationManager() {
    // The new manager starts with fresh state. Whoever still holds the old pointer keeps using the
    // old manager.
    sessionValidationManager = std::make_shared<SessionValidationManager>(*this, nullptr, mainScheduler_);
}

void AppCore::beginLogout() {
    // This state still counts as being in a session, so the later change to not authenticated runs
    // `endSession()`, which resets the flag set below.
    authenticationState = AuthState::loadingLogout{};
    isLoggingOut = true;
}

void AppCore::removeAuth() {
    auto* state = authenticationState.value().as<AuthState::loggedIn>();
    // Assigns only when the flag is not set yet, so a repeated call publishes nothing. In any
    // other state the call has no effect.
    if (state && !state->removeAuth)
        authenticationState = AuthState::loggedIn{true};
}

void AppCore::keepSessionAlive() {
    if (authenticationState.value().isLoggedInCase())
        sessionValidationManager->keepAlive();
}

void AppCore::registerForRemoteNotificationsIfAuthorized(UNAuthorizationStatus status) {
    if (status != UNAuthorizationStatus::authorized || !notificationApplication)
        return;
    auto application = notificationApplication();
    if (!application)
        return;
    // The tasks capture the scheduler and the application, not `this`, so they stay valid if this
    // object goes first. The check runs in the first task and the registration is queued as a
    // second one.
    auto scheduler = mainScheduler_;
    scheduler->schedule([scheduler, application] {
        if (!application->isRegisteredForRemoteNotifications())
            scheduler->schedule([application] { application->registerForRemoteNotifications(); });
    });
}

bool AppCore::isLoggedIn() const {
    return authenticationState.value().isFullyLoggedIn();
}

void AppCore::blockRedirect(const URL& url) {
    auto host = url.host();
    if (!host)
        return;
    // Scheme, port and query are left out: host "h" with path "/p" and any query becomes "h/p", so
    // one entry covers all those variants.
    auto entry = *host + url.path();
    if (std::find(blockedRedirectUrls.begin(), blockedRedirectUrls.end(), entry) == blockedRedirectUrls.end())
        blockedRedirectUrls.push_back(std::move(entry));
}

bool AppCore::isOfflineMode() {
    return isOfflineMode(processEnvironment(), Bundle::main(), UserDefaults::standard());
}

bool AppCore::isOfflineMode(const Environment& environment, const Bundle& bundle,
                            const UserDefaults& defaults) {
    // The presence of either variable is enough, and it outranks the setting below.
    if (environment("XCTestConfigurationFilePath") || environment("XCODE_RUNNING_FOR_PREVIEWS"))
        return true;
    // Without the settings bundle a stored "offline_mode" is ignored, even if it is true.
    if (!bundle.url("Settings", "bundle"))
        return false;
    return defaults.boolean("offline_mode");
}

} // namespace hvk
