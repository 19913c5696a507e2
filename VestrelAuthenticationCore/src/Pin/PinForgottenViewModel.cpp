#include "VestrelAuthenticationCore/Pin/PinForgottenViewModel.h"

#include "PinServices.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "di/Container.h"

namespace hvk {

PinForgottenViewModel::PinForgottenViewModel(bool biometryAvailable, bool biometricsChanged)
    : navigationHelper(Container::shared().optional<NavigationHelper>())
    , laContextClient(pin::resolveLAContextClient())
    , authenticationTexts(Container::shared().optional<AuthenticationTextsConfigurationProtocol>())
    , biometryAvailable(biometryAvailable)
    , biometricsChanged(biometricsChanged) {}

void PinForgottenViewModel::primaryButtonTapped() {
    if (areBiometricsUsable())
        dismissReason = DismissReason::runBiometrics;
    else
        isReactivationSheetPresented = true;
}

void PinForgottenViewModel::secondaryButtonTapped() {
    isReactivationSheetPresented = true;
}

void PinForgottenViewModel::backButtonTapped() {
    dismissReason = DismissReason::backButton;
}

void PinForgottenViewModel::reactivate() {
    if (navigationHelper && navigationHelper->onReonboarding)
        navigationHelper->onReonboarding();
}

std::string PinForgottenViewModel::reactivationDialogTitle() const {
    return authenticationTexts ? authenticationTexts->authenticationForgotAppPinReactivationDialogDescription()
                               : std::string();
}

} // namespace hvk
