#pragma once
// `AppCore`: the app-wide observable state object. One shared instance lives for the process
// (`AppCore::shared()`); it keeps the module registry, resolves routes, and publishes the session
// state, the contract's switches and the root presentation level.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Models/StartupRecords.h"
#include "VestrelCore/Session/AuthState.h"
#include "VestrelCore/Session/SessionValidationManager.h"
#include "dispatch/DispatchQueue.h"
#include "dispatch/Scheduler.h"
#include "foundation/Bundle.h"
#include "foundation/Data.h"
#include "foundation/DataDirectory.h"
#include "foundation/URL.h"
#include "notifications/UNNotificationTypes.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class NotificationApplication;
class SecureLocalStoreProtocol;
class UserDefaults;
// Held by pointer, so the configuration models stay out of this header.
struct StyleConfigModel;
struct GlobalMenuConfigModel;

/// The payload of a push or local notification.
using NotificationPayload = std::map<std::string, std::any>;

class AppCore : public ObservableObject, public std::enable_shared_from_this<AppCore> {
public:
    /// The one instance, made on first use under a once-guard. Nothing that building it runs may
    /// ask for `shared()` again.
    static AppCore& shared();
    static const std::shared_ptr<AppCore>& sharedPointer();

    /// Tests make instances of their own (with std::make_shared); the app only uses `shared()`.
    /// `mainScheduler` none: the main queue.
    explicit AppCore(SchedulerPtr mainScheduler = nullptr);

    // --- State, in declaration order ---
    std::shared_ptr<SecureLocalStoreProtocol> secureLocalStore;
    Published<std::string> searchText{this, ""};
    Published<std::vector<SearchModel::Result>> searchResults{this, {}};
    Published<bool> isSearching{this, false};
    Published<std::string> cardMaxLimit{this, ""};
    Published<std::optional<bool>> tradingModuleEnabled{this, std::nullopt};
    Published<std::optional<bool>> cryptoTradingEnabled{this, std::nullopt};
    Published<std::optional<ContractResponse::FinancialOverviewType>> financialOverviewType{this,
                                                                                            std::nullopt};
    Published<std::optional<bool>> scannerPlusModuleEnabled{this, std::nullopt};
    Published<std::optional<bool>> eBillModuleEnabled{this, std::nullopt};
    Published<std::optional<URL>> marketingUrl{this, std::nullopt};
    Published<std::optional<bool>> eDocumentsFunctionalityEnabled{this, std::nullopt};
    Published<std::optional<bool>> eDocumentsSettingsEnabled{this, std::nullopt};
    Published<bool> shouldHideContovistaItems{this, false};
    Published<bool> isLoggingOut{this, false};
    Published<LogoutState> logoutState{this, LogoutState::none{}};
    Published<std::vector<MaintenanceResponse>> maintenanceResponses{this, {}};
    Published<AuthState> authenticationState{this, AuthState::notAuthenticated{}};
    Published<std::optional<Data>> pushToken{this, std::nullopt};
    /// Newest first; every assignment stores the list.
    Published<std::vector<std::string>> recentSearches{this, {}};
    const std::shared_ptr<NavigationModel> navigationModel;
    AnyCancellable cancellable;
    AnyCancellable cancellableSearch;
    CancellableSet cancellables;
    std::shared_ptr<SessionValidationManager> sessionValidationManager;
    std::optional<AuthState> previousState;
    /// None without "style_config".
    std::shared_ptr<const StyleConfigModel> themes;
    std::optional<std::vector<std::string>> defaultShortcuts;
    std::optional<std::vector<std::string>> tabs;
    /// None without "global_menu_config".
    std::shared_ptr<const GlobalMenuConfigModel> globalMenuConfig;
    /// Host + path of server redirects the REST client refuses.
    std::vector<std::string> blockedRedirectUrls;
    /// Sent as "X-CSRF-TOKEN"; empty until a login. Never written to any log.
    std::string csrfToken;
    /// The secret of the last "authenticate" answer. Never written to any log.
    std::optional<std::string> secret;
    bool isPushRegistrationEnabled = true;
    const std::shared_ptr<DispatchQueue> resultsQueue;

    /// The user name prefilled by the test back-end's login.
    std::string testLoginUsername() const { return "tuser1"; }

    // --- Session ---
    virtual void validateSession();
    virtual void invalidateSession(std::function<void(const std::optional<Error>&)> completion);
    virtual void setNotAuthenticated(const std::optional<Error>& error);
    virtual bool isSessionExpired(const std::optional<Error>& error) const;
    virtual void resetSessionValidationManager();
    virtual void beginLogout();
    virtual void removeAuth();
    virtual void keepSessionAlive();
    virtual bool isLoggedIn() const;
    /// The session-expiry rule: an `APIError` with 401, or 403 unless it carries both `detail`
    /// and `errorSource`.
    static bool isSessionExpiredError(const std::optional<Error>& error);
    /// Adds host + path of `url` to `blockedRedirectUrls` (once); a URL without host changes nothing.
    void blockRedirect(const URL& url);
    /// Offline answers instead of the back-end; worked out on every read.
    static bool isOfflineMode();
    /// The same rule over a given environment, bundle and standard defaults.
    static bool isOfflineMode(const Environment& environment, const Bundle& bundle,
                              const UserDefaults& defaults);

    /// Empties the REST client's own URL cache at the end of a session (replaceable for tests).
    std::function<void()> clearRESTClientURLCache;
    /// The application that registers for push messages (replaceable for tests).
    std::function<std::shared_ptr<NotificationApplication>()> notificationApplication;

    // --- Routing ---
    /// The registered modules, newest first; `WebModule` last.
    static std::vector<Modular>& modules();
    virtual void register_(const Modular& module);
    template <ModularType M> void register_() { register_(Modular::of<M>()); }
    /// Ends every module's background work, the newest module's first; for the app's exit.
    static void endModulesWork();
    /// Never a redirect: redirects are followed (a cycle or a chain deeper than
    /// `maximumRedirects` counts as unanswered).
    virtual std::optional<ModularResponse> response(const URL& url, const std::any& data = {});
    /// Always a screen: the general error screen when no module answers with a view.
    virtual AnyView view(const URL& url, const std::any& data = {});
    static bool canHandle(const URL& url, const std::any& data = {});
    static std::optional<ModularResponse> sharedResponse(const URL& url, const std::any& data = {});
    static AnyView sharedView(const URL& url, const std::any& data = {});
    static constexpr int maximumRedirects = 16;

    bool isContovistaConfigurationAvailable() const;
    bool isLeftToSpendAvailable() const;
    bool isQRWizardAvailable() const;
    static bool isSupportedFile(const URL& fileURL);
    void openQRWizard(const URL& fileURL);

    // --- Search ---
    /// As a searchable module: the merged answers of every other searchable module.
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);
    /// Merges a batch of the running search into `searchResults` (on `resultsQueue`, then main).
    virtual void appendSearchResults(std::vector<SearchModel::Result> batch);
    virtual void prepareModulesForSearch();
    /// None: the current `searchText`.
    virtual void addRecentSearch(std::optional<std::string> text = std::nullopt);
    virtual void clearRecentSearches();

    // --- Notifications and deep links ---
    /// The deep link of a push payload (payload[AWSDataKey][AWSPinpointKey]["deeplink"]), when it
    /// is an internal route that a module serves.
    static std::optional<URL> pushDeepLinkURL(const NotificationPayload& payload);
    /// The QR wizard reads the file it is given: from outside, a link or an opened URL that sends
    /// it for a file not on this device (its `fileURL`) is refused.
    static bool asksTheWizardForARemoteFile(const URL& url);
    bool hasDeepLink(const NotificationPayload& payload) const;
    virtual void handlePushNotification(const NotificationPayload& payload);
    virtual void openPushDeepLink(const NotificationPayload& payload);
    virtual void handleLocalNotification(const NotificationPayload& payload);
    virtual void setApplicationBadge(int count);
    /// A URL that opened the app: only a local file (a `file:` URL) of a supported kind goes to the
    /// QR wizard (before a login, once the user has logged in); any other URL, a web address
    /// ending in ".png" included, is presented as a route.
    virtual void handleOpenURL(const std::optional<URL>& url);
    /// Queues on the main queue the registration for remote notifications when `status` is
    /// authorised and the application is not registered yet.
    void registerForRemoteNotificationsIfAuthorized(UNAuthorizationStatus status);

    /// As a module of its own: answers through `shared()`; never put into its own list.
    static std::optional<ModularResponse> moduleResponse(const URL& url, const std::any& data) {
        return sharedResponse(url, data);
    }
    static void registerDependencies() {}
    static void prepareForSearch() {}

    const SchedulerPtr& mainScheduler() const noexcept { return mainScheduler_; }

private:
    void observeEndOfSession();
    void endSession();
    void setUpSearchPipeline();
    void loadRecentSearches();
    void storeRecentSearches() const;
    void startSearch(std::string text);
    void appendSearchResults(std::vector<SearchModel::Result> batch, std::uint64_t generation);
    void keepFileForTheLogin(const URL& fileURL);
    void openFileKeptForTheLogin();

    SchedulerPtr mainScheduler_;
    /// Bumped by each search; batches of an older one are dropped.
    std::uint64_t searchGeneration_ = 0;
    /// A file opened before the login, for the QR wizard once the user is logged in.
    std::optional<URL> fileOpenedBeforeLogin_;
    AnyCancellable fileWaitingForLogin_;
};

} // namespace hvk
