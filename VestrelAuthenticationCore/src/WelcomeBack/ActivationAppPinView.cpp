#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinView.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Pin/AppPinView.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

Binding<std::optional<std::string>> activationPinBinding(const std::shared_ptr<ActivationAppPinViewModel>& model) {
    std::weak_ptr<ActivationAppPinViewModel> weak = model;
    return Binding<std::optional<std::string>>(
        [weak]() -> std::optional<std::string> {
            auto self = weak.lock();
            return self ? self->pin.value() : std::nullopt;
        },
        [weak](std::optional<std::string> value) {
            if (auto self = weak.lock())
                self->pin = std::move(value);
        });
}

} // namespace

AnyView ActivationAppPinView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    using State = ActivationAppPinViewModel::AppPinViewState;
    const auto& state = model.viewState.value();

    AnyView content;
    if (state.is<State::existingAppPin>()) {
        content = ExistingAppPinView{};
    } else if (state.is<State::setAppPin>()) {
        content = SetActivationAppPinView{};
    } else if (const auto* failed = state.as<State::error>()) {
        std::weak_ptr<ActivationAppPinViewModel> weak = viewModel;
        content = AnyView(LoadingView{}).onAppear([weak, error = failed->value] {
            if (auto self = weak.lock())
                self->onFinish(error);
        });
    } else {
        content = LoadingView{};
    }

    std::weak_ptr<ActivationAppPinViewModel> weak = viewModel;
    return content.environmentObject(viewModel)
        .onAppear([weak] {
            if (auto self = weak.lock())
                self->checkExistingPin();
        })
        .navigationBarHidden(shouldHideNavigationBar)
        .navigationBarBackButtonHidden(true)
        .accessibilityIdentifier("activation_app_pin_view");
}

AnyView ExistingAppPinView::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<ActivationAppPinViewModel>();
    std::weak_ptr<ActivationAppPinViewModel> weak = model.shared_from_this();
    auto choose = [weak](AppPinSelectionOption option) {
        return [weak, option] {
            if (auto self = weak.lock())
                self->sendSelectedOption(option);
        };
    };
    return ErrorView::initWithText(
        ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::TermsConditions::size120x120),
        L10n::app_pin_texts_existing_title(), L10n::app_pin_texts_existing_description(),
        ButtonConfiguration{L10n::generic_skip(), choose(AppPinSelectionOption::skipSettingUpAppPin)},
        ButtonConfiguration{L10n::app_pin_texts_existing_secondary_button(), choose(AppPinSelectionOption::setNewAppPin)});
}

AnyView SetActivationAppPinView::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<ActivationAppPinViewModel>();
    auto shared = model.shared_from_this();
    // The PIN check is bound to the token once, when the set-up screen is first built.
    auto& handler = cx.state<std::shared_ptr<const PinHandler>>(shared->pinHandler(shared->accessToken));
    return AppPinView(activationPinBinding(shared), handler.get());
}

} // namespace hvk
