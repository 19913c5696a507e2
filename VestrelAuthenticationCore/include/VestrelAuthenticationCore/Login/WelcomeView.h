#pragma once
// The entry of the logged-out app. Once per view-model lifetime it synchronises the contracts
// and then shows the login (activated for the current contract), the contract switcher (other
// contracts known) or the activation screen that the embedding screen supplies.
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class AuthenticationProtocol;

class WelcomeViewModel : public ObservableObject, public std::enable_shared_from_this<WelcomeViewModel> {
public:
    enum class ViewState { activated, notActivated, switchingContracts };

    /// Runs the initialisation: the fresh-installation clean-up, then the contract synchronisation.
    static std::shared_ptr<WelcomeViewModel> make();

    Published<std::optional<ViewState>> viewState{this, std::nullopt};
    const SchedulerPtr mainQueue;
    const std::shared_ptr<LoginViewModel> loginViewModel = std::make_shared<LoginViewModel>();
    bool shouldDeactivateAfterBiometricsChange = false;
    std::shared_ptr<AuthenticationProtocol> authClient;
    CancellableSet cancellables;

    /// Clears every activation and the recent searches and shows the activation screen.
    void reset();
    /// Reactivates after a biometrics change; the completion gets the answer, or false and the error.
    void reactivate(const std::string& pin, std::function<void(bool, const std::optional<Error>&)> completion);

    WelcomeViewModel(); // use make()

private:
    void initialise();
};

struct WelcomeView {
    template <class V>
    explicit WelcomeView(V activation)
        : activationView(AnyView(std::move(activation))) {}

    AnyView activationView;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
