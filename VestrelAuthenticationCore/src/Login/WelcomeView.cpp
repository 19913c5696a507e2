/*
 * Picks the first screen after the start: unlocking, activation or the choice of a contract. The
 * view model synchronises the contracts once and then sets viewState from the activation status;
 * until then viewState is empty and the view shows a loading screen. For an activated user the
 * view builds the LoginView and hands it reset and reactivate as callbacks, through which the
 * unlock screens act on this model.
 */
#include "VestrelAuthenticationCore/Login/WelcomeView.h"

#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "VestrelAuthenticationCore/Contracts/ContractSwitcherView.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/UI/LoadingView.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

WelcomeViewModel::WelcomeViewModel()
    : mainQueue(loginMainQueue()) {}

// Use this instead of the constructor alone: initialise needs weak_from_this, which works only
// once a shared_ptr owns the model, and it sets the authClient that the other methods use
// unchecked.
std::shared_ptr<WelcomeViewModel> WelcomeViewModel::make() {
    auto model = std::make_shared<WelcomeViewModel>();
    model->initialise();
    return model;
}

void WelcomeViewModel::initialise() {
    authClient = Container::shared().resolve<AuthenticationProtocol>();
    auto defaults = loginUserDefaultsClient();
    shouldDeactivateAfterBiometricsChange = authClient->shouldDeactivateAfterBiometricChange();
    // Activations left in the keychain by an earlier installation go on its first start.
    if (!defaults.hasAppBeenStartedBefore() && !defaults.hasUserAuthenticatedBefore())
        authClient->clearAllUserActivations();

    std::weak_ptr<WelcomeViewModel> weak = weak_from_this();
    // The decision sits in the completion and not in the value handler, so being offline still
    // leads past the loading screen.
    authClient->syncContracts()
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<Error>&) {
                // A failed synchronisation decides exactly as a successful one.
                auto self = weak.lock();
                if (!self)
                    return;
                // Activation is asked first, so an activated user goes to the unlock screen even
                // if a contract choice would be due.
                if (self->authClient->isActivated()) {
                    self->viewState = ViewState::activated;
                    return;
                }
                // Without an activated user, searches from earlier use must not remain for the
                // next one.
                AppCore::shared().clearRecentSearches();
                self->viewState = self->authClient->shouldShowContractSwitcher() ? ViewState::switchingContracts
                                                                                 : ViewState::notActivated;
            },
            [](const Void&) {})
        .store(cancellables);
}

// The activations are cleared before viewState changes, so the activation screen does not appear
// while old ones still exist.
void WelcomeViewModel::reset() {
    authClient->clearAllUserActivations();
    AppCore::shared().clearRecentSearches();
    viewState = ViewState::notActivated;
}

void WelcomeViewModel::reactivate(const std::string& pin,
                                  std::function<void(bool, const std::optional<Error>&)> completion) {
    authClient->reactivate(pin)
        .receiveOn(mainQueue)
        .sink(
            [completion](const Completion<Error>& end) {
                // Only a failure is reported here. A successful end has already delivered its
                // result through the value handler, and reporting it again would call completion
                // twice.
                if (end.isFailure() && completion)
                    completion(false, end.error());
            },
            [completion](bool reactivated) {
                if (completion)
                    completion(reactivated, std::nullopt);
            })
        .store(cancellables);
}

AnyView WelcomeView::body(ViewContext& cx) const {
    // The model is kept as the view's state, so a redraw does not start another synchronisation.
    auto model = cx.stateObject([] { return WelcomeViewModel::make(); });
    const auto& state = model->viewState.value();
    if (!state)
        return LoadingView{};
    switch (*state) {
    case WelcomeViewModel::ViewState::activated: {
        // The callbacks end up in the container's NavigationHelper, which may outlive this view;
        // weak pointers keep them from holding the model.
        std::weak_ptr<WelcomeViewModel> weak = model;
        auto reset = [weak] {
            if (auto self = weak.lock())
                self->reset();
        };
        auto reactivate = [weak](const std::string& pin, NavigationHelper::BiometricsChangeCompletion completion) {
            if (auto self = weak.lock())
                self->reactivate(pin, std::move(completion));
        };
        // The same reset serves a new onboarding and the error case, so both end at the activation
        // screen.
        return AnyView(LoginView(model->loginViewModel, reset, reactivate, model->shouldDeactivateAfterBiometricsChange,
                                 reset));
    }
    case WelcomeViewModel::ViewState::notActivated:
        return activationView;
    case WelcomeViewModel::ViewState::switchingContracts: {
        return AnyView(ContractSwitcherView{Container::shared().resolve<ContractManager>()});
    }
    }
    return AnyView();
}

} // namespace hvk
