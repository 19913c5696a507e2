#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackScreens.h"

#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/WelcomeBack/BiometryChangedView.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackView.h"

namespace hvk {

void registerWelcomeBackScreens() {
    auto& screens = LoginRootScreens::shared();
    screens.makeWelcomeBackViewModel = [](bool biometricsLocked, AppPinAvailability availability) {
        return WelcomeBackViewModel::make(biometricsLocked, availability);
    };
    screens.welcomeBack = [](std::shared_ptr<WelcomeBackViewModel> viewModel, const LAContextClient& client) {
        return AnyView(WelcomeBackView(client, std::move(viewModel)));
    };
    screens.hardLock = [] { return AnyView(HardLockView()); };
    screens.biometryChanged = [](bool shouldDeactivate) { return AnyView(BiometryChangedView(shouldDeactivate)); };
}

} // namespace hvk
