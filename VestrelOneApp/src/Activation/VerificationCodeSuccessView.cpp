/*
 * Draws two success pages that each offer a single continue button and lead further into
 * activation. The first page needs no model: its button flips a local flag that opens the app PIN
 * information screen. The second hands the tap to a view model, which unlocks, enrolls with the
 * code held by OneAppAuthAttemptManager and then raises nextView to open the activation success
 * screen. A failure at any point ends up in error, which the view turns into an error page.
 */
#include "VestrelOneApp/Activation/VerificationCodeSuccessView.h"

#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelOneApp/Activation/ActivationNextSteps.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

namespace hvk {

namespace {

constexpr const char* verifiedImage = "Illustrations/Auth/Success/120x120";

// The arguments are positional, in the member order of OneAppBaseView: false is isDescriptionHtml,
// nullopt leaves out the secondary button and 96 is the image size. Only the description and the
// button's action differ between the callers.
OneAppBaseView verifiedPage(std::string description, std::function<void()> action) {
    return OneAppBaseView{verifiedImage,
                          L10n::authentication_activation_verification_success_title(),
                          std::move(description),
                          false,
                          ButtonConfiguration{L10n::generic_continue(), std::move(action)},
                          std::nullopt,
                          96,
                          ColorAssets::semanticPositive500()};
}

} // namespace

AnyView VerificationCodeSuccessView::body(ViewContext& cx) const {
    // The button's closure and the link's binding both refer to this one state, so a tap is enough
    // to open the next screen.
    State<bool> showNextView = cx.state<bool>(false);
    AnyView page = AnyView(verifiedPage(L10n::authentication_activation_verification_success_description(),
                                       [showNextView] { showNextView.set(true); }))
                       .navigationBarBackButtonHidden();
    return hiddenNavigationLink(page, showNextView.binding(), [] { return activation::infoActivateAppPinView(); })
        .accessibilityIdentifier("verification_code_success_view");
}

// The model has to be owned by a shared_ptr, because its methods call weak_from_this(). On an
// instance made any other way that pointer would be empty and the callbacks would return without
// doing anything.
std::shared_ptr<VerificationCodeWithoutPINSuccessViewModel> VerificationCodeWithoutPINSuccessViewModel::make() {
    auto& container = Container::shared();
    return std::make_shared<VerificationCodeWithoutPINSuccessViewModel>(
        container.resolve<OneAppAuthenticationProtocol>(), container.resolve<OneAppAuthErrorProtocol>(),
        container.resolve<FuturaeUnlocking>());
}

VerificationCodeWithoutPINSuccessViewModel::VerificationCodeWithoutPINSuccessViewModel(
    std::shared_ptr<OneAppAuthenticationProtocol> authClient, std::shared_ptr<OneAppAuthErrorProtocol> errorClient,
    std::shared_ptr<FuturaeUnlocking> futuraeHelper)
    : authClient(std::move(authClient))
    , errorClient(std::move(errorClient))
    , futuraeHelper(std::move(futuraeHelper)) {}

// Works in two stages: the unlock runs first, and enrollment starts only from its successful
// completion. isLoading stays raised across both and comes down on a missing code, on a failed
// unlock or when enrollment completes.
void VerificationCodeWithoutPINSuccessViewModel::continueActivation() {
    isLoading = true;
    // Read before the unlock and captured by value, so enrollment uses the code that was current
    // at the tap, even if the shared manager's value changes meanwhile.
    auto code = OneAppAuthAttemptManager::shared().activationCode;
    if (!code) {
        isLoading = false;
        error = OneAppAuthError::technical{};
        return;
    }
    // The subscription is stored in this model's own cancellables, so a strong capture would let
    // the model and its subscription keep each other alive.
    std::weak_ptr<VerificationCodeWithoutPINSuccessViewModel> weak = weak_from_this();
    futuraeHelper->unlock()
        .sink(
            [weak, code = *code](const Completion<Error>& end) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (end.isFailure()) {
                    // Cleared too, so the overlay does not stay once the error is dismissed.
                    self->isLoading = false;
                    // The unlock fails with a general Error, which has to be mapped to a
                    // OneAppAuthError. Enrollment already fails with that type and needs no
                    // mapping.
                    self->error = self->errorClient->mapError(end.error());
                    return;
                }
                self->enrollWithActivationCode(code);
            },
            [](const Void&) {})
        .store(cancellables);
}

// Relies on continueActivation having raised isLoading. The outcome is read from the completion,
// so the value handler stays empty.
void VerificationCodeWithoutPINSuccessViewModel::enrollWithActivationCode(const std::string& code) {
    std::weak_ptr<VerificationCodeWithoutPINSuccessViewModel> weak = weak_from_this();
    authClient->enrollAccountWithCode(code)
        .sink(
            [weak](const Completion<OneAppAuthError>& end) {
                auto self = weak.lock();
                if (!self)
                    return;
                // Lowered before the outcome is examined, so success and failure both remove the
                // overlay.
                self->isLoading = false;
                if (end.isFailure())
                    self->error = end.error();
                else
                    self->nextView = true;
            },
            [](const Void&) {})
        .store(cancellables);
}

AnyView VerificationCodeWithoutPINSuccessView::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return VerificationCodeWithoutPINSuccessViewModel::make(); });
    // The button holds the model weakly and a tap does nothing once it is gone, whereas the
    // bindings below hold it strongly.
    std::weak_ptr<VerificationCodeWithoutPINSuccessViewModel> weak = model;
    AnyView page = AnyView(UnlockView{verifiedPage(L10n::authentication_activation_verification_success_add_contract_description(),
                                                  [weak] {
                                                      if (auto self = weak.lock())
                                                          self->continueActivation();
                                                  })})
                       .navigationBarBackButtonHidden();
    page = loadingOverlay(page, {model->isLoading.value()}, 0);
    // The setter lets the error page write back to the model, so an empty value clears the error.
    OneAppErrorBinding error([model] { return model->error.value(); },
                             [model](std::optional<OneAppAuthError> value) { model->error = std::move(value); });
    page = oneAppAuthError(page.accessibilityIdentifier("verification_code_without_pin_success_view"), error);
    Binding<bool> next([model] { return model->nextView.value(); }, [model](bool value) { model->nextView = value; });
    return hiddenNavigationLink(page, next, [] { return activation::oneAppActivationSuccessView(); });
}

} // namespace hvk
