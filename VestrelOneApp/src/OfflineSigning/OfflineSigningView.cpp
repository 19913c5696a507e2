/*
 * Draws the offline signing flow for a scanned QR code. The view model owns the state: the body
 * picks the content from viewState and writes the user's input back through bindings. A PIN typed
 * on the pad goes into enteredPin, which the model observes, and the model answers with a new
 * state, an alert or a hard lock. The wrong PIN alert and the hard-lock page are attached around
 * the content, so they work whichever state is showing.
 */
#include "VestrelOneApp/OfflineSigning/OfflineSigningView.h"

#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Signing/GeneralSigningErrorView.h"
#include "VestrelOneApp/Signing/SigningInfoRowsView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using OfflineState = OfflineSigningViewModel::ViewState;

// Makes a two-way binding out of a published member of the model, chosen by a member pointer. Both
// closures hold the model by shared_ptr, so it lives at least as long as the binding. A write goes
// through the published value, and so reaches its observers too.
template <class T>
Binding<T> publishedBinding(const std::shared_ptr<OfflineSigningViewModel>& model,
                            Published<T> OfflineSigningViewModel::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

// There is no confirm button: storing the PIN in enteredPin is what starts the computation. When
// the model empties enteredPin after the alert, the same binding carries the cleared value back to
// the entry.
AnyView pinPad(const std::shared_ptr<OfflineSigningViewModel>& model) {
    return VStack(
               {.alignment = HAlign::center, .spacing = 0},
               {
                   Text(L10n::authentication_login_biometrics_changed_button_text())
                       .font(Typography::titleStrongL())
                       .foregroundColor(ColorAssets::standardMain500())
                       .multilineTextAlignment(TextAlignment::center)
                       .padding(Edges::top, 50)
                       .padding(Edges::bottom, 32)
                       .accessibilityIdentifier("offline_signing_pin_prompt"),
                   AnyView(PinDotEntryView{6, publishedBinding(model, &OfflineSigningViewModel::enteredPin)}),
               })
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top})
        .accessibilityIdentifier("offline_signing_pin");
}

// Only reads the model, which fills in the code and the signing details before it switches to this
// screen. The close action is passed in, so the screen need not know how it was presented.
AnyView codeScreen(const OfflineSigningViewModel& model, const std::function<void()>& close) {
    std::vector<AnyView> rows{
        Text(L10n::authentication_verification_code_title())
            .font(Typography::bodyStrongL())
            .foregroundColor(ColorAssets::standardMain500())
            .padding(Edges::top, 30)
            .accessibilityIdentifier("offline_signing_title"),
        Text(L10n::authentication_verification_code_description())
            .font(Typography::bodyMediumM())
            .foregroundColor(ColorAssets::typographyText())
            .padding(Edges::top, 16)
            .padding(Edges::bottom, 48)
            .accessibilityIdentifier("offline_signing_description"),
    };
    // The row is left out while there is no code, so the optional is never read empty.
    if (model.verificationCode)
        // One line, never grouped: the user types it as it stands.
        rows.push_back(Text(*model.verificationCode)
                           .font(Typography::bodyMediumL())
                           .foregroundColor(ColorAssets::typographyText())
                           .lineLimit(1)
                           .multilineTextAlignment(TextAlignment::center)
                           .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::center})
                           .padding(Edges::horizontal, 30)
                           .padding(Edges::bottom, 48)
                           .accessibilityIdentifier("offline_signing_code"));
    // These details come from the same QR code as the verification code, so the user can compare
    // them with what is being signed.
    rows.push_back(SigningInfoRowsView{model.signingInfo});
    rows.push_back(Spacer());
    rows.push_back(AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                        L10n::generic_continue(), close))
                       .accessibilityIdentifier("offline_signing_continue_button"));
    return VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(rows))
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .accessibilityIdentifier("offline_signing_code_screen");
}

} // namespace

// Only stores the QR code in a factory. Making a model starts the unlock at once, so it must not
// happen merely because a view value is built.
OfflineSigningView::OfflineSigningView(std::string qrCode)
    : OfflineSigningView([qrCode = std::move(qrCode)] { return OfflineSigningViewModel::make(qrCode); }) {}

OfflineSigningView::OfflineSigningView(
    std::function<std::shared_ptr<OfflineSigningViewModel>()> makeViewModel)
    : makeViewModel(std::move(makeViewModel)) {}

AnyView OfflineSigningView::body(ViewContext& cx) const {
    // The factory goes to the state object store, which keeps the model across redraws; calling it
    // directly here would start a new unlock on each pass.
    auto model = cx.stateObject(makeViewModel);
    // Held weakly so that the close action does not keep the navigation model alive. If that model
    // is already gone, closing does nothing.
    std::weak_ptr<NavigationModel> navigationModel = cx.environmentValues().object<NavigationModel>();
    // Closes the presented QR scan together with this content.
    auto close = [navigationModel] {
        if (auto navigation = navigationModel.lock())
            navigation->dismiss();
    };

    AnyView content;
    switch (model->viewState.value()) {
    // Both are waiting states: loading follows an entered PIN, biometric lasts while the biometric
    // computation runs. Neither offers an input of its own.
    case OfflineState::loading:
    case OfflineState::biometric:
        content = LoadingView{LoadingViewScheme::solid, nullptr, 0};
        break;
    case OfflineState::appPin:
        content = pinPad(model);
        break;
    case OfflineState::verificationCode:
        content = codeScreen(*model, close);
        break;
    // Reached when no unlock method is active or the QR code cannot be used. Another PIN would not
    // help, so closing is the action handed to the page.
    case OfflineState::error:
        content = GeneralSigningErrorView{close};
        break;
    }

    // Holds a value when the SDK said how many attempts are left, and the alert then names them.
    // For other failures it is empty and the general texts are used. The model sets it before it
    // raises showWrongPinError, so the texts fit the failure that opens the alert.
    const auto attempts = model->wrongPinAttempts;
    auto alertTitle =
        attempts ? title(*attempts) : L10n::authentication_web_and_transaction_signing_otp_code_error_title();
    auto alertMessage = attempts
                            ? message(*attempts)
                            : L10n::authentication_web_and_transaction_signing_otp_code_error_description();
    // The alert opens and closes with showWrongPinError. Its button calls
    // wrongPinAlertDismissed(), which also clears the rejected PIN, so the pad is ready for a new
    // try. An empty message is passed as no message.
    auto screen = content.padding(Edges::horizontal, 16)
                      .padding(Edges::vertical, 34)
                      .navigationBarHidden(true)
                      .alert(std::move(alertTitle),
                             publishedBinding(model, &OfflineSigningViewModel::showWrongPinError),
                             {AlertButton{L10n::generic_ok(), ButtonRole::none,
                                          [model] { model->wrongPinAlertDismissed(); }}},
                             alertMessage.empty() ? std::nullopt : std::optional<std::string>(alertMessage))
                      .accessibilityIdentifier("offline_signing_view");
    // The hard-lock page stands in for the whole screen.
    return oneAppAuthError(screen, publishedBinding(model, &OfflineSigningViewModel::error));
}

} // namespace hvk
