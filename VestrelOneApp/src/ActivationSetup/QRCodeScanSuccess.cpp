/*
 * Finishes an activation after the QR code has been scanned, as a chain of asynchronous steps
 * started by the continue button. The stored activation code is fetched, the SDK is unlocked, the
 * account is enrolled with the code, and then either the first login screen opens or the user is
 * authenticated and sent to the success screen. Each step starts in the completion of the one
 * before, so a failure stops the chain. The steps share isLoading, error and nextView, which the
 * view turns into an overlay, an error page and a navigation.
 */
#include "VestrelOneApp/ActivationSetup/QRCodeScanSuccess.h"

#include "ActivationSetupCommon.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelOneApp/ActivationSetup/FirstLogin.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationSuccess.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "ui/Views.h"

namespace hvk {

QRCodeScanSuccessViewModel::QRCodeScanSuccessViewModel()
    : authClient(Container::shared().resolve<OneAppAuthenticationProtocol>())
    , errorClient(Container::shared().resolve<OneAppAuthErrorProtocol>())
    , futuraeHelper(Container::shared().resolve<FuturaeUnlocking>())
    , mainQueue(activation_setup::mainQueue()) {}

// Common exit for failures before and during enrolment. It takes an error already in the form the
// error page shows, so callers with a general Error must map it first.
void QRCodeScanSuccessViewModel::failed(OneAppAuthError failure) {
    // The overlay ends with every failure, so the screen is usable once the error page is left.
    isLoading = false;
    error = std::move(failure);
}

void QRCodeScanSuccessViewModel::continueActivation() {
    isLoading = true;
    const auto code = OneAppAuthAttemptManager::shared().activationCode;
    // Without a stored code there is nothing to enrol, so the chain ends before the SDK is
    // touched. isLoading was set just above and is taken back by failed.
    if (!code) {
        failed(OneAppAuthError::technical{});
        return;
    }
    // The sinks of this chain capture a plain this and rely on cancellables, which belongs to the
    // model, to end them with it. Keeping a subscription anywhere else would call for a weak
    // pointer. The code is copied into the closure, so the enrolment uses the value read at the
    // start.
    futuraeHelper->unlock()
        .sink(
            [this, code = *code](const Completion<Error>& completion) {
                if (completion.isFailure())
                    failed(errorClient->mapError(completion.error()));
                else
                    enrollWithActivationCode(code);
            },
            [](const Void&) {})
        .store(cancellables);
}

void QRCodeScanSuccessViewModel::enrollWithActivationCode(const std::string& code) {
    authClient->enrollAccountWithCode(code)
        .receiveOn(mainQueue)
        .sink(
            [this](const Completion<OneAppAuthError>& completion) {
                if (completion.isFailure()) {
                    // Enrolment already fails with a OneAppAuthError, so it is published without
                    // the mapping that the unlock and authentication errors need.
                    failed(completion.error());
                    return;
                }
                // With additional steps pending, authentication is skipped here and the first
                // login screen takes over.
                if (authClient->areAdditionalStepsNeededAfterBiometrics())
                    nextView = NextView::firstLoginView;
                else
                    authenticateAfterEnrollment();
            },
            [](const Void&) {})
        .store(cancellables);
}

// Last step, reached only after an enrolment that needs no additional steps.
void QRCodeScanSuccessViewModel::authenticateAfterEnrollment() {
    authClient->authenticate()
        .sink(
            [this](const Completion<AuthenticationError>& completion) {
                // Reset for both outcomes, since this completion does not go through failed when
                // it reports an error.
                isLoading = false;
                if (completion.isFailure())
                    error = errorClient->mapError(Error(completion.error()));
                else
                    nextView = NextView::successfulActivation;
            },
            [](const Void&) {})
        .store(cancellables);
}

AnyView QRCodeScanSuccessView::body(ViewContext& cx) const {
    using Model = QRCodeScanSuccessViewModel;
    auto model = cx.stateObject([] { return std::make_shared<Model>(); });
    AnyView content = UnlockView{OneAppBaseView{
        .image = "Illustrations/Auth/Success/120x120",
        .title = L10n::authentication_activation_qr_code_scanned_successfully_title(),
        .description = L10n::authentication_activation_qr_code_scanned_successfully_description(),
        .isDescriptionHtml = false,
        .primaryButton = {L10n::generic_continue(), [model] { model->continueActivation(); }},
        .secondaryButton = std::nullopt,
        .imageHeightAndWeight = 96,
        .imageForegroundColor = ColorAssets::semanticPositive500(),
    }};
    content = loadingOverlay(content.navigationBarBackButtonHidden(true).accessibilityIdentifier("qr_code_scan_success_view"),
                             {model->isLoading.value()}, 0);
    content = oneAppAuthError(content, activation_setup::published(model, &Model::error));
    // One optional value drives both destinations, so two links can never be active at once. Any
    // value other than firstLoginView opens the success screen.
    return hiddenItemNavigationLink(content, activation_setup::published(model, &Model::nextView),
                                    [](Model::NextView next) -> AnyView {
                                        if (next == Model::NextView::firstLoginView)
                                            return AnyView(FirstLoginView{});
                                        return AnyView(OneAppActivationSuccessView{});
                                    });
}

} // namespace hvk
