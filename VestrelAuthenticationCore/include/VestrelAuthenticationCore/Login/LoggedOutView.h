#pragma once
// The end of a session in the logged-out app: `LoggedOutObserver` finishes a user logout one
// second after it began and turns the end of an established session into the logout state
// `loggedOut`; `View.loggedOutHandling` then shows the logged-out screen in place of the login
// until the user taps its button.
#include "VestrelCore/App/AppCoreClient.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

class AppCore;
class AuthenticationApi;

class LoggedOutObserver : public std::enable_shared_from_this<LoggedOutObserver> {
public:
    /// `core` none: the shared `AppCore`.
    explicit LoggedOutObserver(std::shared_ptr<AppCore> core = nullptr);

    const SchedulerPtr mainQueue;
    const AppCoreClient appCoreClient;
    /// The variant's login API (none when no variant is registered).
    const std::shared_ptr<AuthenticationApi> apiProvider;
    const std::shared_ptr<AppCore> core;
    CancellableSet subscriptions;

    /// The delayed end of the first user logout, and the logout state at the end of a session.
    void start();
};

class LoggedOutViewModel : public ObservableObject {
public:
    /// Makes its observer and starts it.
    explicit LoggedOutViewModel(std::shared_ptr<AppCore> core = nullptr);

    const std::shared_ptr<LoggedOutObserver> loggedOutObserver;
    const std::shared_ptr<AppCore> core;

    /// The button of the logged-out screen: back to the login, with a fresh session state and a
    /// maintenance check before the next login.
    void backToLogin();
};

struct LoggedOutViewModifier {
    std::shared_ptr<LoggedOutViewModel> loggedOutViewModel;
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

struct LoggedOutView {
    std::shared_ptr<LoggedOutViewModel> viewModel;
    AnyView body(ViewContext& cx) const;
};

/// Wraps `view` in a `LoggedOutViewModifier` with a new view model (and so a new observer).
AnyView loggedOutHandling(const AnyView& view);

} // namespace hvk
