#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"
#include "di/Container.h"

namespace hvk {

HardLockView::HardLockView()
    : HardLockView(Container::shared().optional<NavigationHelper>(), Container::shared().resolve<AuthenticationProtocol>(),
                   Container::shared().resolve<HardLockTextsProtocol>()) {}

HardLockView::HardLockView(std::shared_ptr<NavigationHelper> navigationHelper,
                           std::shared_ptr<AuthenticationProtocol> authClient,
                           std::shared_ptr<HardLockTextsProtocol> textsConfig)
    : navigationHelper(std::move(navigationHelper))
    , authClient(std::move(authClient))
    , textsConfig(std::move(textsConfig)) {}

AnyView HardLockView::body(ViewContext&) const {
    auto helper = navigationHelper;
    auto page = ErrorView::initWithText(
        ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120), textsConfig->title(),
        textsConfig->description(),
        ButtonConfiguration{L10n::authentication_login_error_reactivate_app_button_title(), [helper] {
                                if (helper && helper->onReonboarding)
                                    helper->onReonboarding();
                            }});
    // Every showing clears the activations again, also after a return from a pushed screen.
    auto client = authClient;
    return AnyView(page)
        .onAppear([client] { client->clearAllUserActivations(); })
        .navigationBarHidden(true)
        .accessibilityIdentifier("hard_lock_view");
}

} // namespace hvk
