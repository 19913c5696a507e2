/*
 * Offers to switch on biometrics during activation and sends the user on afterwards. The view
 * creates two models that last as long as the screen: its own, and the one that runs the prompt
 * and reports back through biometricsActivationFinished. That method turns the outcome into one of
 * three published values, error, firstLoginView or successfullyActivatedView, and the wrappers
 * laid around the content in body turn these into an error page or a pushed screen.
 */
#include "VestrelOneApp/ActivationSetup/OneAppActivateBiometrics.h"

#include "ActivationSetupCommon.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationView.h"
#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationViewModel.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/ActivationSetup/FirstLogin.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationSuccess.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "localauth/LAError.h"
#include "ui/Views.h"

namespace hvk {

OneAppActivateBiometricsViewModel::OneAppActivateBiometricsViewModel()
    : authClient(Container::shared().resolve<OneAppAuthenticationProtocol>())
    , errorClient(Container::shared().resolve<OneAppAuthErrorProtocol>()) {}

// Takes the outcome of the prompt, where an empty optional means success. A single call publishes
// at most one of the three values, so an error page and a navigation are never started together.
void OneAppActivateBiometricsViewModel::biometricsActivationFinished(const std::optional<Error>& failure) {
    if (failure) {
        // Unavailable or unenrolled biometry leaves all published values untouched, so the screen
        // stays as it is. Other LAError codes, and errors of any other type, go on to the mapping.
        if (auto la = failure->as<LAError>(); la && (la->code == LAErrorCode::biometryNotAvailable ||
                                                     la->code == LAErrorCode::biometryNotEnrolled))
            return; // the user can try again
        error = errorClient->mapError(*failure);
        return;
    }
    // Asked after success, because the answer decides whether a first login comes before the
    // confirmation screen.
    if (authClient->areAdditionalStepsNeededAfterBiometrics())
        firstLoginView = true;
    else
        successfullyActivatedView = true;
}

OneAppActivateBiometricsView::OneAppActivateBiometricsView()
    : laContextClient(*Container::shared().resolve<LAContextClient>()) {}

AnyView OneAppActivateBiometricsView::body(ViewContext& cx) const {
    using Model = OneAppActivateBiometricsViewModel;
    auto model = cx.stateObject([] { return std::make_shared<Model>(); });
    // The callback holds the model weakly, so an answer that arrives after the screen has gone is
    // dropped.
    std::weak_ptr<Model> weak = model;
    // One model for the life of the screen: a model made anew on every build would drop the
    // answer of a prompt that is up while the screen is built again (a change of appearance).
    auto biometrics = cx.stateObject([weak] {
        return std::make_shared<BiometricsInformationViewModel>([weak](std::optional<Error> error) {
            if (auto self = weak.lock())
                self->biometricsActivationFinished(error);
        });
    });
    const auto name = [this] { return localizedName(laContextClient.biometryType()); };
    AnyView content = BiometricsInformationView{
        .viewModel = biometrics,
        .isBiometricsOptional = true,
        .title = L10n::authentication_activation_activate_biometrics_body_1_ios(name()),
        .description = L10n::authentication_activation_activate_biometrics_body_2_ios(name()),
    };
    content = oneAppAuthError(content.accessibilityIdentifier("one_app_activate_biometrics_view"),
                              activation_setup::published(model, &Model::error));
    content = hiddenNavigationLink(content,
                                   activation_setup::published(model, &Model::successfullyActivatedView),
                                   [] { return AnyView(OneAppActivationSuccessView{}); });
    return hiddenNavigationLink(content, activation_setup::published(model, &Model::firstLoginView),
                                [] { return AnyView(FirstLoginView{}); });
}

} // namespace hvk
