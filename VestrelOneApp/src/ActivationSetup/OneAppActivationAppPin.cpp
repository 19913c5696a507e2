#include "VestrelOneApp/ActivationSetup/OneAppActivationAppPin.h"

#include "ActivationSetupCommon.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinView.h"
#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinViewModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/ActivationSetup/AppPinSetSuccessfully.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "ui/Views.h"

namespace hvk {

AnyView InfoActivateAppPinView::body(ViewContext& cx) const {
    auto& showNextView = cx.state<bool>(false);
    auto next = showNextView.binding();
    AnyView page = OneAppBaseView{
        .image = "Illustrations/Auth/FaceId/120x120",
        .title = L10n::authentication_activation_setting_app_pin_title(),
        .description = L10n::authentication_activation_setting_app_pin_description(),
        .isDescriptionHtml = false,
        .primaryButton = {L10n::authentication_activation_setting_app_pin_button_text(), [next] { next.set(true); }},
        .secondaryButton = std::nullopt,
        .imageHeightAndWeight = 120,
        .imageForegroundColor = std::nullopt,
    };
    page = activation_setup::quitActivation(cx, page.navigationBarBackButtonHidden(true));
    return hiddenNavigationLink(page.accessibilityIdentifier("info_activate_app_pin_view"), next,
                                [] { return AnyView(OneAppActivationAppPinView{}); });
}

OneAppActivationAppPinViewModel::OneAppActivationAppPinViewModel()
    : errorClient(Container::shared().resolve<OneAppAuthErrorProtocol>()) {}

void OneAppActivationAppPinViewModel::loadAppPinViewModel() {
    // Weakly: this model keeps the dialogue's model, so a strong handler would keep both forever.
    // The screen owns this model, so both still live as long as the screen.
    auto model = std::make_shared<ActivationAppPinViewModel>(
        std::nullopt, [weak = weak_from_this()](std::optional<Error> error) {
            if (auto self = weak.lock())
                self->finishAppPinStep(error);
        });
    viewState = ViewState{ViewState::setAppPin{std::move(model)}};
}

void OneAppActivationAppPinViewModel::finishAppPinStep(const std::optional<Error>& failure) {
    if (!failure) {
        showAppPinSetSuccess = true;
        return;
    }
    error = errorClient->mapError(*failure);
}

AnyView OneAppActivationAppPinView::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return std::make_shared<OneAppActivationAppPinViewModel>(); });
    using Model = OneAppActivationAppPinViewModel;
    AnyView content;
    const auto state = model->viewState.value();
    const auto pin = state.as<Model::ViewState::setAppPin>();
    if (pin) {
        content = AnyView(ActivationAppPinView{pin->model, false});
    } else {
        std::weak_ptr<Model> weak = model;
        content = AnyView(LoadingView{LoadingViewScheme::solid, nullptr, 0}).onAppear([weak] {
            if (auto self = weak.lock(); self && self->viewState.value().is<Model::ViewState::loading>())
                self->loadAppPinViewModel();
        });
    }
    // The quit control belongs to the PIN dialogue; its states are kept in both cases.
    content = activation_setup::quitActivation(cx, content, pin != nullptr);
    content = oneAppAuthError(content.accessibilityIdentifier("one_app_activation_app_pin_view"),
                              activation_setup::published(model, &Model::error));
    // The PIN dialogue's confirmation step stays pushed from this level; a stack follows the first
    // active link of a level, so the link to the confirmation screen is laid out ahead of it.
    auto next = hiddenNavigationLink(AnyView(Color::clear).frame(FrameSpec{.width = 0, .height = 0}),
                                     activation_setup::published(model, &Model::showAppPinSetSuccess),
                                     [] { return AnyView(AppPinSetSuccessfullyView{}); });
    return ZStack({std::move(next), std::move(content)});
}

} // namespace hvk
