/*
 * Draws the biometrics setting as one screen with three pages: the switch, the PIN entry and the
 * hard lock. The model's viewState picks the page, and user actions go back as method calls or as
 * writes to published values. Moving the switch leads to the PIN page, and a PIN written there
 * starts the unlock inside the model, with no submit call from the view. The hard lock page works
 * without the model: it clears the activations and ends in a forced logout.
 */
#include "VestrelOneApp/Biometrics/BiometrySettingsChangeView.h"

#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BackButton.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using Model = BiometrySettingsChangeViewModel;
using ViewState = Model::EnrollBiometricsViewState;

// Makes a two-way binding onto a published member of the model. Both closures hold the model
// strongly, so it lives at least as long as the binding. Writes go straight to the member and
// bypass the model's methods, which is why the switch has a binding of its own.
template <class T> Binding<T> publishedBinding(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

AnyView overview(const std::shared_ptr<Model>& model) {
    // Only the user's move of the switch goes through this binding; re-reads of the SDK's state
    // assign the published value directly and so never open the PIN page.
    Binding<bool> userSwitch([model] { return model->isEnabled.value(); },
                             [model](bool enabled) { model->switchMoved(enabled); });
    AnyView list = List({Section({Toggle(L10n::authentication_biometry_settings_item(), userSwitch)
                                      .toggleStyle(ToggleStyle::switch_)
                                      .tint(ColorAssets::standardMain500())
                                      .listRowBackground(ColorAssets::backgroundSurface())
                                      .accessibilityIdentifier("biometry_settings_switch")})});
    // Coming back to this page runs overviewAppeared, which reads the real state again. A user who
    // moves the switch and then leaves the PIN page therefore finds the switch back where the SDK
    // has it.
    return oneAppAuthError(dynamicToolbar(backport(list).listBackgroundHidden()
                                              .navigationTitle(L10n::authentication_biometry_settings_entry())
                                              .navigationBarTitleDisplayMode(TitleDisplayMode::inline_))
                               .background(ColorAssets::backgroundDefault(), Edges::all)
                               .onAppear([model] { model->overviewAppeared(); })
                               .accessibilityIdentifier("biometry_settings_overview"),
                           publishedBinding(model, &Model::error));
}

// Asks for the app PIN that confirms the moved switch. The dot entry writes to the model's pin,
// and the model's subscription to that value starts the unlock. The system back button is hidden
// in favour of one that calls backToOverview, since leaving means changing viewState and not
// popping a screen.
AnyView appPinEntry(const std::shared_ptr<Model>& model) {
    AnyView page =
        VStack({.alignment = HAlign::leading},
               {
                   Text(L10n::one_app_authentication_biometry_settings_app_pin_title())
                       .font(Typography::titleStrongL())
                       .foregroundColor(ColorAssets::standardMain500())
                       .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
                   Text(L10n::one_app_authentication_biometry_settings_app_pin_description())
                       .font(Typography::bodyRegularM())
                       .foregroundColor(ColorAssets::typographyText())
                       .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                       .padding(Edges::top, 16),
                   AnyView(PinDotEntryView{6, publishedBinding(model, &Model::pin)}),
               })
            .padding(Edges::horizontal, 16)
            .padding(Edges::vertical, 34);
    // Read once per build, so the alert's getter answers with the value this page was drawn with.
    // A change of showWrongPinError shows up with the next build.
    const bool showingAlert = model->showWrongPinError.value();
    // The error wrapper lies outside the loading overlay, and both cover the whole PIN page
    // including its toolbar and alert.
    return oneAppAuthError(
        loadingOverlay(page.navigationBarBackButtonHidden()
                           .toolbar({ToolbarItemAt(ToolbarPlacement::leading,
                                                   AnyView(BackButton{L10n::generic_back(),
                                                                      [model] { model->backToOverview(); }})
                                                       .accessibilityLabel(L10n::generic_back_voice()))})
                           .alert(L10n::authentication_enter_app_pin_error_title1(),
                                  Binding<bool>([showingAlert] { return showingAlert; },
                                                [model](bool shown) {
                                                    // Only closing is passed on; opening the alert is
                                                    // left to the model, which sets the flag after a
                                                    // wrong PIN.
                                                    if (!shown)
                                                        model->showWrongPinError = false;
                                                }),
                                  {AlertButton{L10n::generic_ok(), ButtonRole::none,
                                               [model] { model->wrongPinAlertDismissed(); }}},
                                  model->alertMessage.value()),
                       {model->loading.value()})
            .accessibilityIdentifier("biometry_settings_pin_entry"),
        publishedBinding(model, &Model::error));
}

} // namespace

AnyView BiometrySettingsChangeView::body(ViewContext& cx) const {
    // The factory runs when the state is first created, so the model and its PIN subscription
    // survive the rebuilds that page changes cause.
    auto model = cx.stateObject(makeViewModel);
    switch (model->viewState.value()) {
    case ViewState::overview:
        return overview(model);
    case ViewState::appPinEntry:
        return appPinEntry(model);
    case ViewState::hardLock:
        return BiometryChangeHardLockView{};
    }
    // Reached only if viewState holds a value outside the three cases, since each of them returns.
    return EmptyView();
}

BiometryChangeHardLockView::BiometryChangeHardLockView()
    : BiometryChangeHardLockView(Container::shared().resolve<HardLockTextsProtocol>(),
                                 Container::shared().resolve<OneAppAuthenticationProtocol>()) {}

BiometryChangeHardLockView::BiometryChangeHardLockView(std::shared_ptr<HardLockTextsProtocol> texts,
                                                       std::shared_ptr<OneAppAuthenticationProtocol> client)
    : textsConfig(std::move(texts))
    , authClient(std::move(client)) {}

// The page for an app locked after failed PIN entries. Activations are cleared as soon as it
// appears, so leaving without pressing the button does not keep them; the button clears them again
// before logging out. With the navigation bar hidden, that button is the way on that this page
// offers.
AnyView BiometryChangeHardLockView::body() const {
    // The callbacks outlive this call and the view is a plain value, so they capture a copy of the
    // shared pointer and not the view itself.
    auto client = authClient;
    auto screen = ErrorView::initWithText(
        ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120), textsConfig->title(),
        textsConfig->description(),
        ButtonConfiguration{L10n::authentication_login_error_reactivate_app_button_title(), [client] {
                                client->clearAllUserActivations();
                                auto& core = AppCore::shared();
                                // No error is passed, so observers that report only failures with
                                // an error, such as observeSessionStart, stay silent. The forced
                                // logout state is set last, when the session has already been
                                // given up.
                                core.setNotAuthenticated(std::nullopt);
                                core.logoutState = LogoutState::forcedLogout{};
                            }});
    return AnyView(screen)
        .navigationBarHidden()
        .onAppear([client] { client->clearAllUserActivations(); })
        .accessibilityIdentifier("biometry_change_hard_lock_view");
}

} // namespace hvk
