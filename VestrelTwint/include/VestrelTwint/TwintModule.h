#pragma once
// The TWINT feature module: routes of host "twint" (the TWINT app's request and the consent
// screen), its services, and the pending request that waits for a fresh login.
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"
#include "VestrelTwint/OAuthParameters.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// Keeps a valid request until a login has completed, then presents the consent screen. A request
/// that arrives while a user is logged in ends that session first.
class TwintStateObserver : public ObservableObject, public std::enable_shared_from_this<TwintStateObserver> {
public:
    /// Resolves the main-queue scheduler and `AppCoreClient`; subscribe() must follow (make()).
    TwintStateObserver(SchedulerPtr mainQueue, AppCoreClient appCoreClient);
    static std::shared_ptr<TwintStateObserver> make();
    static std::shared_ptr<TwintStateObserver> make(SchedulerPtr mainQueue, AppCoreClient appCoreClient);

    const SchedulerPtr mainQueue;
    const AppCoreClient appCoreClient;
    Published<std::optional<OAuthParameters>> oAuthParameters{this, std::nullopt};
    Published<bool> isUserLoggedIn{this, false};

    void handleRequest(const OAuthParameters& parameters);
    void subscribe();
    void logoutIfLoggedIn();

    CancellableSet cancellables;
};

struct TwintModule {
    static constexpr std::string_view host = "twint";
    static constexpr std::string_view confirmViewComponent = "confirmView";
    static constexpr std::string_view confirmViewRoute = "//twint/confirmView";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    static ModularResponse errorResponse(const TwintDeepLinkValidationResult& result);
    /// The "invalid_request" answer under `redirectUri`, when its scheme is a TWINT scheme.
    static void sendInvalidRequestAnswer(const std::string& redirectUri,
                                         const std::optional<std::string>& state);
    static void openInTwintApp(const URL& url);

    /// Empty until the services are registered; each registration replaces it.
    static std::shared_ptr<TwintStateObserver>& stateObserver();
};

} // namespace hvk
