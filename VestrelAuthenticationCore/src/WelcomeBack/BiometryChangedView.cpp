#include "VestrelAuthenticationCore/WelcomeBack/BiometryChangedView.h"

#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryView.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"
#include "di/Container.h"

namespace hvk {

namespace {

std::string biometryChangedName() {
    auto client = Container::shared().resolve<LAContextClient>();
    return client && client->biometryType ? localizedName(client->biometryType()) : std::string();
}

/// A new login root whose ways out are those of `helper`.
AnyView reactivationLoginRoot(const std::shared_ptr<NavigationHelper>& helper) {
    auto forward = helper ? helper : std::make_shared<NavigationHelper>();
    return LoginView(
        std::make_shared<LoginViewModel>(),
        [forward] {
            if (forward->onReonboarding)
                forward->onReonboarding();
        },
        [forward](const std::string& pin, NavigationHelper::BiometricsChangeCompletion completion) {
            if (forward->onBiometricsChange)
                forward->onBiometricsChange(pin, std::move(completion));
        },
        forward->shouldDeacticateAfterBiometricsChange,
        [forward] {
            if (forward->onError)
                forward->onError();
        });
}

} // namespace

BiometryChangedView::BiometryChangedView(bool shouldDeactivate)
    : navigationHelper(Container::shared().optional<NavigationHelper>())
    , shouldDeactivate(shouldDeactivate)
    , biometricsType(biometryChangedName()) {}

AnyView BiometryChangedView::body(ViewContext& cx) const {
    auto& navigationIsActive = cx.state<bool>(false);
    // The pushed screen's model is made once per push: the link builds its destination at every
    // render, and a model made there would drop the PIN run or the forgotten-PIN screen it chose.
    auto& pushed = cx.state<AnyView>(AnyView());
    auto helper = navigationHelper;
    const auto image = ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::TouchId::size120x120);
    const auto title = L10n::authentication_login_biometrics_changed_title(biometricsType);

    ErrorView page =
        shouldDeactivate
            ? ErrorView::initWithText(
                  image, title, L10n::authentication_login_error_app_deactivated_copy(),
                  ButtonConfiguration{L10n::authentication_login_error_reactivate_app_button_title(),
                                      [navigationIsActive, pushed, helper] {
                                          pushed.set(reactivationLoginRoot(helper));
                                          navigationIsActive.set(true);
                                          if (helper && helper->onReonboarding)
                                              helper->onReonboarding();
                                      }})
            : ErrorView::initWithText(
                  image, title, L10n::authentication_login_biometrics_changed_copy(biometricsType),
                  ButtonConfiguration{L10n::authentication_login_biometrics_changed_button_text(),
                                      [navigationIsActive, pushed] {
                                          pushed.set(
                                              AnyView(AppPinEntryView{AppPinEntryViewModel::make(true)}));
                                          navigationIsActive.set(true);
                                      }});

    auto content =
        hiddenNavigationLink(AnyView(page), navigationIsActive.binding(), [pushed] { return pushed.get(); });
    return addBackgroundColor(content).navigationBarHidden(true).accessibilityIdentifier(
        "biometry_changed_view");
}

} // namespace hvk
