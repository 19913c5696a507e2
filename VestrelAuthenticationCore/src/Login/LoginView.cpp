/*
 * Decides which unlock screen a returning user sees and shows it. The view's constructor registers
 * the caller's callbacks as a NavigationHelper, and evaluateLoginState later reads them back from
 * the container. The evaluation combines the count of PIN tries with the state of the biometrics,
 * and runs on appearance and on each return to the foreground. The body then draws the screen that
 * belongs to the resulting loginState.
 */
#include "VestrelAuthenticationCore/Login/LoginView.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelAuthenticationCore/WelcomeBack/BiometryChangedView.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackView.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackViewModel.h"
#include "Pin/PinServices.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/LoadingView.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

LoginViewModel::LoginState LoginViewModel::evaluateLoginState() {
    auto& container = Container::shared();
    NavigationHelper helper;
    if (auto registered = container.optional<NavigationHelper>())
        helper = *registered;
    const auto tries = loginUserDefaultsClient().appPinTryCount();
    auto fetcher = container.optional<BiometricsFetcherProtocol>();
    // Without a fetcher nothing can be said about biometrics: as its own `error`.
    std::optional<BiometricsFetcherError> availability =
        fetcher ? fetcher->checkBiometricsAvailability() : std::optional(BiometricsFetcherError::error);
    // With 2 tries the PIN is still available, with 3 it is soft locked. On its own this does not
    // lock the user out, as biometrics may still work.
    const bool softLocked = tries >= 3;

    auto welcomeBack = [&](bool biometricsLocked) -> LoginState {
        auto pin = softLocked ? AppPinAvailability::softLocked : AppPinAvailability::available;
        return LoginState::welcomeBack{WelcomeBackViewModel::make(biometricsLocked, pin)};
    };
    // An empty result means that the check found no obstacle to biometrics.
    if (!availability)
        return welcomeBack(false);
    switch (*availability) {
    case BiometricsFetcherError::biometricsCancelled:
    // A cancelled or failed reading says nothing against the next attempt, so biometrics stay on
    // offer.
    case BiometricsFetcherError::readingFailed:
        return welcomeBack(false);
    case BiometricsFetcherError::biometricsLocked:
        // Biometrics are out here, so the PIN decides: with 2 tries the user gets the welcome
        // screen without biometrics, with 3 no way in is left and the hard lock follows.
        if (softLocked)
            return LoginState::hardLock{};
        return welcomeBack(true);
    case BiometricsFetcherError::biometricsChanged:
        // Changed biometrics lead to their own screen only while the PIN can still be used.
        if (softLocked)
            return LoginState::hardLock{};
        return LoginState::biometricsChanged{};
    case BiometricsFetcherError::hardLocked:
        return LoginState::hardLock{};
    case BiometricsFetcherError::error:
        // Leaves the switch for the error handling below; every other case has returned by then.
        break;
    }
    // WelcomeView passes its reset as onError, so an error there clears the activations and moves
    // on to the activation screen. The loading state returned below covers the time until then.
    if (helper.onError)
        helper.onError();
    return LoginState::loading{};
}

// Publishes only a change of case. If welcomeBack follows welcomeBack, the new view model is
// dropped and the one on screen keeps its state, for instance after a short trip to the
// background.
void LoginViewModel::updateLoginState() {
    auto next = evaluateLoginState();
    if (!next.sameCase(loginState.value()))
        loginState = std::move(next);
}

LoginView::LoginView(std::shared_ptr<LoginViewModel> model, std::function<void()> onReonboarding,
                     std::function<void(const std::string&, NavigationHelper::BiometricsChangeCompletion)> onBiometricsChange,
                     bool shouldDeacticateAfterBiometricsChange, std::function<void()> onError)
    : viewModel(std::move(model)) {
    // Registered during construction, so the callbacks are in place before the first appearance
    // triggers an evaluation.
    NavigationHelper items{std::move(onReonboarding), std::move(onBiometricsChange),
                           shouldDeacticateAfterBiometricsChange, std::move(onError)};
    // Into the registry that resolutions go through, so a scoped registry of tests keeps it.
    Container::shared().root().register_<NavigationHelper>([items] { return items; }).scope(Scope::unique);
}

AnyView LoginView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const auto& state = model.loginState.value();
    AnyView content;
    if (state.is<LoginViewModel::LoginState::loading>()) {
        content = LoadingView{};
    } else if (state.is<LoginViewModel::LoginState::hardLock>()) {
        content = HardLockView();
    } else if (state.is<LoginViewModel::LoginState::biometricsChanged>()) {
        // Without a registered helper the flag counts as false.
        auto helper = Container::shared().optional<NavigationHelper>();
        content = BiometryChangedView(helper && helper->shouldDeacticateAfterBiometricsChange);
    } else if (auto* welcomeBack = state.as<LoginViewModel::LoginState::welcomeBack>()) {
        content = WelcomeBackView(pin::resolveLAContextClient(), welcomeBack->viewModel);
    }
    std::weak_ptr<LoginViewModel> weak = viewModel;
    auto update = [weak] {
        if (auto self = weak.lock())
            self->updateLoginState();
    };
    // The container keeps one identity whichever screen is shown, so it appears once.
    auto root = ZStack({content}).frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity});
    // The second trigger is needed because the user can change or lock biometrics in the system
    // while the app is in the background.
    return onSceneWillEnterForeground(root.onAppear(update), update)
        .navigationBarHidden()
        .accessibilityIdentifier("login_view");
}

} // namespace hvk
