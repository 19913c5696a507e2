#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackView.h"

#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryView.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenView.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

namespace {

Binding<std::optional<WelcomeBackViewModel::NextView>> welcomeBackNextView(
    const std::shared_ptr<WelcomeBackViewModel>& model) {
    std::weak_ptr<WelcomeBackViewModel> weak = model;
    return Binding<std::optional<WelcomeBackViewModel::NextView>>(
        [weak]() -> std::optional<WelcomeBackViewModel::NextView> {
            auto self = weak.lock();
            return self ? self->nextView.value() : std::nullopt;
        },
        [weak](std::optional<WelcomeBackViewModel::NextView> value) {
            auto self = weak.lock();
            if (!self)
                return;
            const bool back = !value && self->nextView.value();
            self->nextView = std::move(value);
            // The UI layer keeps a covered screen in place instead of making it appear again:
            // coming back from the pushed screen is this screen's appearing. It follows the pop,
            // so a next screen that the closing screen chose meanwhile (the PIN after a blocked
            // run) is shown instead of a new biometric prompt.
            if (back)
                self->mainQueue->schedule([weak] {
                    if (auto model = weak.lock(); model && !model->nextView.value())
                        model->tryFetchBiometrics();
                });
        });
}

AnyView welcomeBackDestination(const std::weak_ptr<WelcomeBackViewModel>& weak,
                               const WelcomeBackViewModel::NextView& next) {
    using Next = WelcomeBackViewModel::NextView;
    if (const auto* run = next.as<Next::authentication>())
        return AuthenticationView{run->viewModel, [weak](const AuthenticationViewModel::DismissReason& reason) {
                                      auto self = weak.lock();
                                      if (self && reason.is<AuthenticationViewModel::DismissReason::blocked>())
                                          self->continueWithPin();
                                  }};
    if (const auto* pin = next.as<Next::appPin>())
        return AppPinEntryView{pin->viewModel};
    if (const auto* forgotten = next.as<Next::pinForgotten>())
        return PinForgottenView{forgotten->viewModel, [weak](PinForgottenViewModel::DismissReason reason) {
                                    auto self = weak.lock();
                                    if (self && reason == PinForgottenViewModel::DismissReason::runBiometrics)
                                        self->tryFetchBiometrics();
                                }};
    return HardLockView();
}

} // namespace

WelcomeBackView::WelcomeBackView(std::shared_ptr<WelcomeBackViewModel> viewModel)
    : WelcomeBackView(*Container::shared().resolve<LAContextClient>(), std::move(viewModel)) {}

WelcomeBackView::WelcomeBackView(LAContextClient laContextClient, std::shared_ptr<WelcomeBackViewModel> viewModel)
    : laContextClient(std::move(laContextClient))
    , viewModel(std::move(viewModel)) {}

AnyView WelcomeBackView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<WelcomeBackViewModel> weak = viewModel;

    auto splash = Image::asset(std::string(Asset::Brand::AppStart::SplashScreen::large))
                      .resizable()
                      .aspectRatio(ContentMode::fill)
                      .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center})
                      .transformElements([](Element& e) { e.setAttribute("ignoresSafeArea", std::to_string(Edges::bottom.bits)); });
    auto header = Image::asset(std::string(Asset::Brand::Logos::OnDefaultBackground::regular))
                      .resizable()
                      .aspectRatio(ContentMode::fit)
                      .frame(FrameSpec{.height = Constants::logoHeight})
                      .frame(FrameSpec{.maxWidth = infinity})
                      .padding(Edges::horizontal, 31)
                      .background(ColorAssets::backgroundSurface(), Edges::top);
    auto content = VStack({.alignment = HAlign::center, .spacing = 0}, {header, Spacer()})
                       .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity});

    // The alert names the biometry the device has now.
    const auto type = laContextClient.biometryType ? laContextClient.biometryType() : LABiometryType::none;
    Binding<bool> alertShown(
        [weak] {
            auto self = weak.lock();
            return self && self->showBiometricsLockedAlert.value();
        },
        [weak](bool shown) {
            if (auto self = weak.lock())
                self->showBiometricsLockedAlert = shown;
        });

    auto screen = ZStack({.alignment = Alignment::center}, {splash, content})
                      .onAppear([weak] {
                          auto self = weak.lock();
                          if (self && !self->nextView.value())
                              self->tryFetchBiometrics();
                      })
                      .alert(L10n::authentication_login_biometrics_locked_permanent_title(localizedName(type)),
                             alertShown,
                             {AlertButton{L10n::generic_ok(), ButtonRole::none,
                                          [weak] {
                                              if (auto self = weak.lock())
                                                  self->continueWithPin();
                                          }}},
                             L10n::authentication_login_biometrics_locked_permanent_copy(localizedDescription(type)));
    (void)model;
    return hiddenItemNavigationLink(screen, welcomeBackNextView(viewModel),
                                    [weak](const WelcomeBackViewModel::NextView& next) {
                                        return welcomeBackDestination(weak, next);
                                    })
        .navigationBarHidden(true)
        .accessibilityIdentifier("welcome_back_view");
}

} // namespace hvk
