/*
 * Draws the Cronto activation as one screen whose content follows the view model's state: an
 * introduction, two error pages, or a success page that submits the received code. State flows
 * from the models into the body, and button presses flow back as model calls. Navigation is driven
 * by published flags bound to hidden links, so a model moves on by setting a flag instead of
 * knowing the next screen.
 */
#include "VestrelOneApp/CrontoSign/CrontoSignActivationView.h"

#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "VestrelOneApp/Migration/ActivationStepScreens.h"
#include "VestrelOneApp/Signing/GeneralSigningErrorView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// Turns a published member of a model into a two-way binding, so that a link or error page can
// also write the value back, for example to clear an error. Both closures hold the model by shared
// pointer, so it lives at least as long as the binding.
template <class Model, class T> Binding<T> crontoModelBinding(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

} // namespace

AnyView CrontoSignActivationView::body(ViewContext& cx) const {
    auto model = cx.stateObject(makeViewModel);
    using Case = CrontoSignActivationViewModel::ViewState::Case;
    // A copy, so the chosen case and the code read further down belong to the same state even if
    // the model changes in between.
    const auto state = model->viewState.value();
    AnyView content;
    // There is no default branch: a case added to ViewState needs its own branch here, or content
    // stays as it was default-constructed.
    switch (state.value) {
    case Case::initial:
        content = OneAppBaseView{
            .image = "Illustrations/Logos/CrontoSignSwiss/120x120",
            .title = L10n::authentication_activation_mobile_only_migration_intro_title(),
            .description = L10n::authentication_activation_mobile_only_migration_intro_description(),
            .isDescriptionHtml = false,
            .primaryButton = {L10n::cronto_sign_active_button_title(), [model] { model->startWebAuthentication(); }},
            .secondaryButton = std::nullopt,
            .imageHeightAndWeight = 120,
        }.body()
                      .accessibilityIdentifier("cronto_sign_intro_view");
        break;
    case Case::generalError:
        // Without the back button, the page's action leads through quitAfterError, which clears
        // the activation data before navigating.
        content = AnyView(GeneralSigningErrorView{[model] { model->quitAfterError(); }}).navigationBarBackButtonHidden(true);
        break;
    case Case::unsupportedAuthenticationMethod:
        // Only the first button leaves the flow. The second calls support and does not touch the
        // model, so the same page is still there after the call.
        content =
            ErrorView::initWithText(
                ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120"),
                L10n::authentication_activation_mobile_only_migration_unsupported_authentication_error_title(),
                L10n::authentication_activation_mobile_only_migration_unsupported_authentication_error_description(),
                ButtonConfiguration{L10n::generic_back(), [model] { model->quitAfterError(); }},
                ButtonConfiguration{L10n::generic_contact_us(), [] { CallCenter::callGeneralSupport(); }})
                .body()
                .navigationBarBackButtonHidden(true)
                .accessibilityIdentifier("cronto_sign_unsupported_view");
        break;
    case Case::success: {
        // The factory and the code are copied into the closure because it may run after this body
        // has returned, when the local state no longer exists.
        auto makeSuccess = makeSuccessViewModel;
        const std::string code = state.code;
        // The code is also the page's identity: if a later authentication yields "B" after "A",
        // the page for "B" counts as a different one.
        content = AnyView(CrontoSignActivationSuccessView{[makeSuccess, code] { return makeSuccess(code); }}).id(code);
        break;
    }
    }
    // The link wraps the content of every case, so quitActivation works whichever page is showing.
    // The destination is resolved inside the closure, not while this body is built.
    return hiddenNavigationLink(VStack({.spacing = 0}, {content}).accessibilityIdentifier("cronto_sign_activation_view"), crontoModelBinding(model, &CrontoSignActivationViewModel::quitActivation),
                                [] { return ActivationStepScreens::resolve()->welcomeNotActivated(); });
}

AnyView CrontoSignActivationSuccessView::body(ViewContext& cx) const {
    auto model = cx.stateObject(makeViewModel);
    AnyView content;
    // While a submission runs, the button is not in the tree, so it cannot start a second one.
    if (model->isLoading.value()) {
        content = AnyView(LoadingView{LoadingViewScheme::solid, nullptr, 0})
                      .transition(Transition::fade())
                      .animation(Animation::easeInOut(0.2));
    } else {
        content = OneAppBaseView{
            .image = "Illustrations/Auth/Success/120x120",
            .title = L10n::authentication_activation_mobile_only_migration_successful_authentication_title(),
            .description = L10n::authentication_activation_mobile_only_migration_successful_authentication_description(),
            .isDescriptionHtml = false,
            .primaryButton = {L10n::generic_continue(), [model] { model->activate(); }},
            .secondaryButton = std::nullopt,
            .imageHeightAndWeight = 120,
        }.body();
    }
    // The retry action is read when the body is built, which is why the model sets it before it
    // publishes the error.
    AnyView screen = oneAppAuthError(Group({content}).accessibilityIdentifier("cronto_sign_success_view"), crontoModelBinding(model, &CrontoSignActivationSuccessViewModel::error),
                                     model->retryAction);
    // Placed outside the error handling, so the link is present whether the content or an error
    // page is displayed.
    screen = hiddenNavigationLink(screen, crontoModelBinding(model, &CrontoSignActivationSuccessViewModel::activationSuccess),
                                  [] { return ActivationStepScreens::resolve()->verificationCodeEntry(); });
    return screen.navigationBarBackButtonHidden(true);
}

} // namespace hvk
