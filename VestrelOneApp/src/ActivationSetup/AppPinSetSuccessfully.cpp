/*
 * Shows the page that confirms the app PIN and lets the user set up biometrics or skip them. Each
 * way on is a published flag in the view model, and the view ties one hidden link to each flag.
 * Setting up only raises its flag, while skipping first asks the authentication client what is
 * still needed and may enroll the account before moving on.
 */
#include "VestrelOneApp/ActivationSetup/AppPinSetSuccessfully.h"

#include "ActivationSetupCommon.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/ActivationSetup/FirstLogin.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivateBiometrics.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationSuccess.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "ui/Views.h"

namespace hvk {

AppPinSetSuccessfullyViewModel::AppPinSetSuccessfullyViewModel()
    : authClient(Container::shared().resolve<OneAppAuthenticationProtocol>()) {}

void AppPinSetSuccessfullyViewModel::setUpBiometrics() { setUpBiometricsView = true; }

// Doubles as the retry action, so it can run more than once. Each run starts from the top and asks
// the client again whether further steps are needed.
void AppPinSetSuccessfullyViewModel::skipBiometrics() {
    isLoading = true;
    // This check has to come before enrollment: if steps remain, no enrollment is started here and
    // FirstLoginView takes over.
    if (authClient->areAdditionalStepsNeededAfterBiometrics()) {
        firstLoginView = true;
        return;
    }
    // Success is taken from the value, not from the completion, whose handler returns early unless
    // there is a failure. The callbacks capture this without owning it, so they count on the
    // subscription in cancellables ending with the model.
    authClient->enrollAccount()
        .sink(
            [this](const Completion<OneAppAuthError>& completion) {
                if (!completion.isFailure())
                    return;
                const auto failure = completion.error();
                if (failure.is<OneAppAuthError::temporaryWithResume>())
                    retryAction = [this] { skipBiometrics(); };
                // The overlay must not stay over the screen the error page gives back.
                isLoading = false;
                error = failure;
            },
            [this](const Void&) { activationSuccessView = true; })
        .store(cancellables);
}

AnyView AppPinSetSuccessfullyView::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return std::make_shared<AppPinSetSuccessfullyViewModel>(); });
    using Model = AppPinSetSuccessfullyViewModel;
    AnyView content = OneAppBaseView{
        .image = "Illustrations/Auth/Success/120x120",
        .title = L10n::authentication_activation_setting_app_pin_success_title(),
        .description = L10n::authentication_activation_setting_app_pin_success_description(),
        .isDescriptionHtml = false,
        .primaryButton = {L10n::authentication_activation_setting_app_pin_success_button_text(),
                          [model] { model->setUpBiometrics(); }},
        .secondaryButton = ButtonConfiguration{L10n::generic_skip(), [model] { model->skipBiometrics(); }},
        .imageHeightAndWeight = 96,
        .imageForegroundColor = ColorAssets::semanticPositive500(),
    };
    // The screen's own name goes inside: the error page that replaces it carries its own.
    content = loadingOverlay(content.accessibilityIdentifier("app_pin_set_successfully_view"), {model->isLoading.value()}, 0);
    // Wraps content that already has the loading overlay, so the error page lies outside it. The
    // binding writes both ways, which lets the page clear the model's error.
    content = oneAppAuthError(content, activation_setup::published(model, &Model::error), model->retryAction);
    content = content.navigationBarBackButtonHidden(true);
    // The three links are nested around the same content, and each watches its own flag. A new way
    // on needs both a flag in the model and a link here.
    content = hiddenNavigationLink(content, activation_setup::published(model, &Model::setUpBiometricsView),
                                   [] { return AnyView(OneAppActivateBiometricsView{}); });
    content = hiddenNavigationLink(content, activation_setup::published(model, &Model::activationSuccessView),
                                   [] { return AnyView(OneAppActivationSuccessView{}); });
    return hiddenNavigationLink(content, activation_setup::published(model, &Model::firstLoginView),
                                [] { return AnyView(FirstLoginView{}); });
}

} // namespace hvk
