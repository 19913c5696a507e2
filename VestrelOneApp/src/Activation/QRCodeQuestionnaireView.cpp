/*
 * Asks whether the user has a QR code and leads to the matching activation path. Both buttons only
 * set the model's flow, and a single item link turns that value into a screen through
 * questionnaireFlowScreen. Without a QR code, the model looks at which of two other paths are
 * available: one alone is opened directly, while both lead to ActivationOptionView, where the user
 * chooses. If neither exists, the second button is left out.
 */
#include "VestrelOneApp/Activation/QRCodeQuestionnaireView.h"

#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Activation/ActivationNextSteps.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "di/Container.h"

namespace hvk {

// Delegates to the constructor below with the container's instances, so both ways of building the
// model share one set of initializers.
QRCodeQuestionnaireViewModel::QRCodeQuestionnaireViewModel()
    : QRCodeQuestionnaireViewModel(Container::shared().resolve<OneAppAuthenticationProtocol>(),
                                   Container::shared().resolve<OneAppAuthConfigProtocol>()) {}

QRCodeQuestionnaireViewModel::QRCodeQuestionnaireViewModel(std::shared_ptr<OneAppAuthenticationProtocol> authClient,
                                                           std::shared_ptr<OneAppAuthConfigProtocol> authConfig)
    : authClient(std::move(authClient))
    , authConfig(std::move(authConfig)) {}

// A null config counts as having no endpoint. Only the presence of the URL matters here; its
// content is not looked at.
bool QRCodeQuestionnaireViewModel::hasMigrationEndpoint() const {
    return authConfig && authConfig->mobileOnlyMigrationAuthenticationEndpointBaseUrl().has_value();
}

// Must agree with selectNoQRCodeFlow: the option is hidden exactly when that method would find
// neither path and leave flow untouched. A new path has to be added in both places, or the button
// would do nothing or be missing.
bool QRCodeQuestionnaireViewModel::hidesNoQRCodeOption() const {
    if (hasMigrationEndpoint())
        return false;
    return !authClient->isActivationWithCodeFunctionalityAvailable();
}

// With web true and code false, flow becomes crontoActivation and the choice screen is skipped;
// with both true it becomes activationOption. With both false flow keeps its value, so nothing is
// pushed.
void QRCodeQuestionnaireViewModel::selectNoQRCodeFlow() {
    const bool web = hasMigrationEndpoint();
    const bool code = authClient->isActivationWithCodeFunctionalityAvailable();
    if (web && code)
        flow = Flow::activationOption;
    else if (web)
        flow = Flow::crontoActivation;
    else if (code)
        flow = Flow::shortCodeActivation;
}

namespace {

// The switch has no default, so compilers can warn when a new flow gets no case. The empty view
// after it only serves values outside the enumerators.
AnyView questionnaireFlowScreen(QRCodeQuestionnaireViewModel::Flow flow) {
    using Flow = QRCodeQuestionnaireViewModel::Flow;
    switch (flow) {
    case Flow::qrCode:
        return activation::askForCameraAccessView();
    case Flow::activationOption:
        return ActivationOptionView{};
    case Flow::shortCodeActivation:
        return activation::activationCodeView();
    case Flow::crontoActivation:
        return activation::crontoSignActivationView();
    }
    return AnyView();
}

} // namespace

AnyView QRCodeQuestionnaireView::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return std::make_shared<QRCodeQuestionnaireViewModel>(); });
    std::weak_ptr<QRCodeQuestionnaireViewModel> weak = model;
    // Stays empty when no other path exists. The check runs on each build of the body, so the
    // button follows the current configuration.
    std::optional<ButtonConfiguration> secondary;
    if (!model->hidesNoQRCodeOption())
        secondary = ButtonConfiguration{L10n::authentication_activation_qr_code_question_secondary_button_text(),
                                        [weak] {
                                            if (auto self = weak.lock())
                                                self->selectNoQRCodeFlow();
                                        }};
    AnyView page = OneAppBaseView{"Illustrations/Auth/QRCode/120x120",
                                  L10n::authentication_activation_qr_code_question_title(),
                                  L10n::authentication_activation_qr_code_question_primary_description(),
                                  false,
                                  ButtonConfiguration{L10n::authentication_activation_qr_code_question_primary_button_text(),
                                                      [weak] {
                                                          if (auto self = weak.lock())
                                                              self->flow = QRCodeQuestionnaireViewModel::Flow::qrCode;
                                                      }},
                                  secondary,
                                  120,
                                  std::nullopt};
    // The setter takes an optional so that the link can write an empty value as well, which clears
    // the choice. The buttons write to the same flow, so it is the one source for what is pushed.
    Binding<std::optional<QRCodeQuestionnaireViewModel::Flow>> flow(
        [model] { return model->flow.value(); },
        [model](std::optional<QRCodeQuestionnaireViewModel::Flow> value) { model->flow = value; });
    return hiddenItemNavigationLink(page, flow, questionnaireFlowScreen).accessibilityIdentifier("qr_code_questionnaire_view");
}

// Needs no view model: two flags in the view's own state drive two links, one for each
// destination. Each button sets just its own flag, so one tap opens one screen.
AnyView ActivationOptionView::body(ViewContext& cx) const {
    State<bool> showActivationCodeView = cx.state<bool>(false);
    State<bool> showCrontoSignActivationView = cx.state<bool>(false);
    AnyView page = OneAppBaseView{
        "Illustrations/Auth/CrontoPushInfo/120x120",
        L10n::authentication_activation_no_qr_code_select_activation_option_title(),
        L10n::authentication_activation_no_qr_code_select_activation_option_description(),
        false,
        ButtonConfiguration{L10n::authentication_activation_no_qr_code_select_activation_option_cronto_sign_option(),
                            [showCrontoSignActivationView] { showCrontoSignActivationView.set(true); }},
        ButtonConfiguration{L10n::authentication_activation_no_qr_code_select_activation_option_short_code_option(),
                            [showActivationCodeView] { showActivationCodeView.set(true); }},
        120,
        std::nullopt};
    page = hiddenNavigationLink(page, showActivationCodeView.binding(), [] { return activation::activationCodeView(); });
    page = hiddenNavigationLink(page, showCrontoSignActivationView.binding(),
                                [] { return activation::crontoSignActivationView(); });
    return page.accessibilityIdentifier("activation_option_view");
}

} // namespace hvk
