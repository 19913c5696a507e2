#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"

#include "Pin/PublishedBinding.h"
#include "VestrelAuthenticationCore/Activation/ActivationErrorView.h"
#include "VestrelAuthenticationCore/Activation/ActivationSuccessView.h"
#include "VestrelAuthenticationCore/Activation/NotActivatedView.h"
#include "VestrelAuthenticationCore/Activation/SecondFactorDisclaimer.h"
#include "VestrelAuthenticationCore/ActivationError.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"
#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinView.h"
#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationView.h"
#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationViewModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AppUpdateView.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

using TwoAppState = TwoAppActivationViewModel::State;

URL twoAppRoute(const char* text) {
    return *URL::parse(text);
}

/// The biometrics step with its model made once for the step.
struct TwoAppBiometricsStep {
    std::weak_ptr<TwoAppActivationViewModel> flow;
    std::shared_ptr<ActivationAppPinViewModel> pinModel;

    AnyView body(ViewContext& cx) const {
        auto weak = flow;
        auto pin = pinModel;
        auto model = cx.stateObject([weak, pin] {
            return std::make_shared<BiometricsInformationViewModel>([weak, pin](std::optional<Error> error) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (error)
                    self->state = TwoAppState::error{*error};
                else
                    self->state = TwoAppState::appPin{pin};
            });
        });
        return BiometricsInformationView{model, false, std::nullopt, std::nullopt};
    }
};

/// The disclaimer with its model made once for the step.
struct TwoAppDisclaimerStep {
    std::function<void()> completion;

    AnyView body(ViewContext& cx) const {
        auto go = completion;
        return SecondFactorAuthenticationDisclaimerView{
            cx.stateObject([go] { return std::make_shared<SecondFactorAuthDisclaimerViewModel>(go); })};
    }
};

AnyView twoAppUpdateScreen(const AuthenticationError::appUpdate& update,
                           const std::shared_ptr<TwoAppActivationViewModel>& viewModel) {
    AppUpdateCheckData data;
    if (update.attributes) {
        data.optionalUpdate = update.attributes->optionalUpdate;
        data.nextAuthStep = std::string(rawValue(update.attributes->nextAuthStep));
    }
    std::weak_ptr<TwoAppActivationViewModel> weak = viewModel;
    return AppUpdateView(data, [weak](const std::optional<std::string>& text) {
        auto self = weak.lock();
        if (!self || !text)
            return;
        self->continueAfterAppUpdate(nextAuthStep(std::string_view(*text)));
    });
}

AnyView twoAppErrorScreen(const Error& error, const std::shared_ptr<TwoAppActivationViewModel>& viewModel) {
    std::weak_ptr<TwoAppActivationViewModel> weak = viewModel;
    if (const auto* authentication = error.as<AuthenticationError>())
        if (const auto* update = authentication->as<AuthenticationError::appUpdate>())
            return twoAppUpdateScreen(*update, viewModel);
    if (const auto* activation = error.as<ActivationError>()) {
        if (*activation == ActivationError::biometricsFailed)
            return ActivationSuccessView(viewModel->userDefaultsClient, [weak] {
                if (auto self = weak.lock())
                    self->completeActivation();
            });
        if (*activation == ActivationError::pushNotActivated)
            return SecondFactorPushErrorView{viewModel};
    }
    auto contact = pin::publishedBinding(viewModel, &TwoAppActivationViewModel::showContactSheet);
    return AnyView(ActivationErrorView{[weak] {
                                           if (auto self = weak.lock())
                                               self->state = TwoAppState::notActivated{};
                                       },
                                       [weak] {
                                           if (auto self = weak.lock())
                                               self->showContactSheet = true;
                                       }})
        .sheet(contact, [weak, contact] {
            auto self = weak.lock();
            if (!self)
                return AnyView(EmptyView());
            return navigationViewWrapped(self->appCore.view(twoAppRoute("//contact-sheet"), contact));
        });
}

AnyView twoAppContent(const TwoAppState& state, const std::shared_ptr<TwoAppActivationViewModel>& viewModel) {
    std::weak_ptr<TwoAppActivationViewModel> weak = viewModel;
    return std::visit(
        [&](const auto& current) -> AnyView {
            using Case = std::decay_t<decltype(current)>;
            if constexpr (std::is_same_v<Case, TwoAppState::notActivated>) {
                return AnyView(TwoAppNotActivatedView{}).environmentObject(viewModel);
            } else if constexpr (std::is_same_v<Case, TwoAppState::secondFactorAuthentication>) {
                return TwoAppDisclaimerStep{current.completion};
            } else if constexpr (std::is_same_v<Case, TwoAppState::loading>) {
                return LoadingView{.scheme = LoadingViewScheme::solid};
            } else if constexpr (std::is_same_v<Case, TwoAppState::biometrics>) {
                return TwoAppBiometricsStep{weak, current.model};
            } else if constexpr (std::is_same_v<Case, TwoAppState::appPin>) {
                return ActivationAppPinView{current.model, true};
            } else if constexpr (std::is_same_v<Case, TwoAppState::activated>) {
                return ActivationSuccessView(viewModel->userDefaultsClient, [weak] {
                    if (auto self = weak.lock())
                        self->completeActivation();
                });
            } else {
                return twoAppErrorScreen(current.value, viewModel);
            }
        },
        state.value());
}

} // namespace

AnyView TwoAppActivationView::body(ViewContext& cx) const {
    auto given = model;
    auto viewModel = cx.stateObject([given] { return given ? given : TwoAppActivationViewModel::make(); });
    std::weak_ptr<TwoAppActivationViewModel> weak = viewModel;
    auto menu = pin::publishedBinding(viewModel, &TwoAppActivationViewModel::globalMenuOpened);
    // Each kind of step starts with fresh screen state.
    auto content = twoAppContent(viewModel->state.value(), viewModel).id(static_cast<int>(viewModel->state.value().value().index()));
    return addBackgroundColor(content)
        .navigationBarHidden()
        .sheet(menu,
               [weak, menu] {
                   auto self = weak.lock();
                   if (!self)
                       return AnyView(EmptyView());
                   return drillDownContext(
                       modalContext(navigationViewWrapped(self->appCore.view(twoAppRoute("//contact-menu"), menu)),
                                    ModalContext::modal),
                       DrillDownContext::start);
               })
        .accessibilityIdentifier("two_app_activation");
}

AnyView TwoAppNotActivatedView::body(ViewContext& cx) const {
    cx.environmentObject<TwoAppActivationViewModel>();
    auto viewModel = cx.environmentValues().object<TwoAppActivationViewModel>();
    std::weak_ptr<TwoAppActivationViewModel> weak = viewModel;
    auto host = std::make_shared<TwoAppAuthenticationProtocol::ViewController>(
        TwoAppAuthenticationProtocol::ViewController{cx.identity()});
    return AnyView(NotActivatedView{ButtonConfiguration{L10n::authentication_activation_link_e_banking(),
                                                        [weak] {
                                                            if (auto self = weak.lock())
                                                                self->startActivation();
                                                        }},
                                    [weak] {
                                        if (auto self = weak.lock())
                                            self->globalMenuOpened = true;
                                    }})
        .onAppear([weak, host] {
            if (auto self = weak.lock())
                self->presentingViewController = host;
        });
}

AnyView SecondFactorPushErrorView::body(ViewContext& cx) const {
    cx.observedObject(viewModel);
    std::weak_ptr<TwoAppActivationViewModel> weak = viewModel;
    auto leading = [](std::string text) {
        return Text(std::move(text)).frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading});
    };
    auto texts = VStack({.alignment = HAlign::leading, .spacing = 0},
                        {
                            leading(L10n::cronto_push_content())
                                .font(Typography::bodyRegularS())
                                .foregroundColor(ColorAssets::typographyText()),
                            leading(L10n::cronto_push_how_to_question())
                                .font(Typography::bodyStrongM())
                                .padding(Edges::vertical, 10),
                            leading(L10n::cronto_push_not_activated_instructions()).padding(Edges::bottom, 40),
                        });
    auto screen = AnyView(ErrorView{
        .image = ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::CrontoPushMissing::size120x120),
        .title = L10n::cronto_sign_activate_push_button_title(),
        .content = texts,
        .primaryButton = ButtonConfiguration{L10n::generic_ok(),
                                             [weak] {
                                                 if (auto self = weak.lock())
                                                     self->state = TwoAppState::notActivated{};
                                             }},
        .secondaryButton = ButtonConfiguration{L10n::generic_call_hotline(),
                                               [weak] {
                                                   if (auto self = weak.lock())
                                                       self->showContactSheet = true;
                                               }},
    });
    return callHotlineOverlay(screen.navigationBarHidden(),
                              pin::publishedBinding(viewModel, &TwoAppActivationViewModel::showContactSheet))
        .accessibilityIdentifier("second_factor_push_error");
}

} // namespace hvk
