#include "VestrelOneApp/Migration/MigrationViews.h"

#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelAuthenticationCore/Pin/LoginPinEntryBottomBar.h"
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Errors/OneAppActivationScreens.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "VestrelOneApp/Migration/ActivationStepScreens.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

template <class T>
Binding<T> pinModelBinding(const std::shared_ptr<MigrationAppPinViewModel>& model,
                            Published<T> MigrationAppPinViewModel::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

Binding<bool> migrationFlag(State<bool>& state) {
    return state.binding();
}

/// The quit bar button with its confirmation, over state of the screen that carries it.
AnyView withMigrationQuit(ViewContext& cx, const AnyView& content) {
    auto& asking = cx.state<bool>(false);
    auto& quitting = cx.state<bool>(false);
    return content.modifier(QuitActivationViewModifier{migrationFlag(asking), migrationFlag(quitting), true});
}

AnyView migrationLeadingText(const std::string& text, Font font, Color color) {
    return Text(text).font(font).foregroundColor(color).multilineTextAlignment(TextAlignment::leading).frame(
        FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading});
}

} // namespace

AnyView MigrationEntryView::body(ViewContext& cx) const {
    auto& backupActivationFlow = cx.state<bool>(false);
    auto& manualActivationFlow = cx.state<bool>(false);
    auto backup = migrationFlag(backupActivationFlow);
    auto manual = migrationFlag(manualActivationFlow);
    AnyView page = OneAppBaseView{
        .image = "Illustrations/Auth/CloudBackup/120x120",
        .title = L10n::authentication_activation_device_change_intro_title(),
        .description = L10n::authentication_activation_device_change_intro_description_ios(),
        .isDescriptionHtml = true,
        .primaryButton = {L10n::authentication_activation_device_change_primary_button_text(), [backup] { backup.set(true); }},
        .secondaryButton = ButtonConfiguration{L10n::authentication_activation_device_change_secondary_button_text(),
                                               [manual] { manual.set(true); }},
        .imageHeightAndWeight = 120,
    }.body();
    page = withMigrationQuit(cx, page.navigationBarBackButtonHidden(true));
    page = hiddenNavigationLink(page, backup, [make = makePinViewModel] { return AnyView(MigrationAppPinView{make}); });
    page = hiddenNavigationLink(page, manual, [] { return ActivationStepScreens::resolve()->questionnaire(); });
    return page.accessibilityIdentifier("migration_entry_view");
}

AnyView MigrationPinForgottenView::body(ViewContext& cx) const {
    auto& manualActivationFlow = cx.state<bool>(false);
    auto manual = migrationFlag(manualActivationFlow);
    AnyView page =
        VStack({.alignment = HAlign::center, .spacing = 0},
               {
                   Spacer(),
                   Image::asset("Illustrations/Auth/PinForgotten/120x120")
                       .resizable()
                       .aspectRatio(ContentMode::fit)
                       .frame(FrameSpec{.width = 120, .height = 120})
                       .padding(Edges::bottom, 24),
                   migrationLeadingText(L10n::authentication_forgot_app_pin_title(), Typography::titleStrongL(),
                               ColorAssets::standardMain500()),
                   migrationLeadingText(L10n::authentication_forgot_app_pin_no_biometrics_description(), Typography::bodyMediumM(),
                               ColorAssets::typographyText())
                       .padding(Edges::vertical, 16),
                   Spacer(),
                   AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                        L10n::authentication_login_error_reactivate_app_button_title(),
                                                        [manual] { manual.set(true); }))
                       .accessibilityIdentifier("migration_pin_forgotten_reactivate"),
               })
            .padding(Edges::horizontal, 16)
            .padding(Edges::vertical, 34);
    page = addBackgroundColor(page);
    page = hiddenNavigationLink(page, manual, [] { return ActivationStepScreens::resolve()->questionnaire(); });
    return page.accessibilityIdentifier("migration_pin_forgotten_view");
}

AnyView MigrationAppPinView::body(ViewContext& cx) const {
    auto model = cx.stateObject(makeViewModel);
    AnyView content;
    switch (model->viewState.value()) {
    case MigrationAppPinViewState::appPinEntry:
        content = VStack({.alignment = HAlign::center, .spacing = 0},
                         {
                             Spacer(),
                             migrationLeadingText(L10n::authentication_activation_device_change_app_pin_title(),
                                         Typography::titleStrongL(), ColorAssets::standardMain500()),
                             migrationLeadingText(L10n::authentication_activation_device_change_app_pin_description(),
                                         Typography::bodyMediumM(), ColorAssets::typographyText())
                                 .padding(Edges::top, 16),
                             AnyView(PinDotEntryView{6, pinModelBinding(model, &MigrationAppPinViewModel::pin)}),
                             AnyView(LoginPinEntryBottomBar([] {},
                                                            [model] { model->nextView = MigrationAppPinNextView::pinForgotten; },
                                                            true, false)),
                         })
                      .navigationBarBackButtonHidden(true);
        content = withMigrationQuit(cx, content).padding(Edges::horizontal, 16).padding(Edges::vertical, 34);
        break;
    case MigrationAppPinViewState::loading:
        content = AnyView(LoadingView{LoadingViewScheme::solid, nullptr, 0})
                      .transition(Transition::fade())
                      .animation(Animation::easeInOut(0.2))
                      .navigationBarBackButtonHidden(true);
        break;
    case MigrationAppPinViewState::success:
        content = ActivationStepScreens::resolve()
                      ->checkmarkSuccess()
                      .animation(Animation::easeInOut(0.3).delayed(0.2))
                      .navigationBarBackButtonHidden(true);
        break;
    }

    const auto attempts = model->appPinError.value();
    auto alertBinding = isPresent(pinModelBinding(model, &MigrationAppPinViewModel::appPinError));
    AnyView screen = addBackgroundColor(Group({content}))
                         .accessibilityIdentifier("migration_app_pin_view")
                         .alert(attempts ? title(*attempts) : std::string(), alertBinding,
                                {AlertButton{L10n::generic_ok(), ButtonRole::none,
                                             [model] { model->appPinError = std::nullopt; }}},
                                attempts ? message(*attempts) : std::string());
    screen = oneAppAuthError(screen, pinModelBinding(model, &MigrationAppPinViewModel::error), model->retryAction);
    screen = hiddenItemNavigationLink(screen, pinModelBinding(model, &MigrationAppPinViewModel::nextView),
                                      [](MigrationAppPinNextView next) {
                                          return next == MigrationAppPinNextView::success
                                                     ? ActivationStepScreens::resolve()->appPinSetSuccessfully()
                                                     : AnyView(MigrationPinForgottenView{});
                                      });
    return screen;
}

} // namespace hvk
