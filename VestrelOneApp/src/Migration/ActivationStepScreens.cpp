#include "VestrelOneApp/Migration/ActivationStepScreens.h"

#include "VestrelAuthenticationCore/Login/WelcomeView.h"
#include "VestrelOneApp/Activation/ActivationNextSteps.h"
#include "VestrelOneApp/Activation/CheckmarkSuccessView.h"
#include "VestrelOneApp/Activation/QRCodeQuestionnaireView.h"
#include "VestrelOneApp/Activation/VerificationCodeEntryView.h"
#include "VestrelOneApp/ActivationSetup/AppPinSetSuccessfully.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelOneApp/Errors/OneAppActivationScreens.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <cmath>
#include <string>

namespace hvk {

namespace {

AnyView stepStandIn(const std::string& name, const std::string& identifier) {
    return addBackgroundColor(VStack({.spacing = 16},
                                     {
                                         Spacer(),
                                         Text(name)
                                             .font(Typography::titleStrongL())
                                             .foregroundColor(ColorAssets::typographyText()),
                                         Spacer(),
                                     })
                                  .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY}))
        .accessibilityIdentifier(identifier);
}

class StandInStepScreens final : public ActivationStepScreens {
public:
    AnyView questionnaire() const override { return stepStandIn("QR code questionnaire", "qr_code_questionnaire_view"); }
    AnyView appPinSetSuccessfully() const override {
        return stepStandIn("App PIN set", "app_pin_set_successfully_view").navigationBarBackButtonHidden(true);
    }
    AnyView verificationCodeEntry() const override {
        return stepStandIn("SMS code", "verification_code_entry_view").navigationBarBackButtonHidden(true);
    }
    AnyView activationSuccess() const override {
        return stepStandIn("Activated", "one_app_activation_success_view").navigationBarBackButtonHidden(true);
    }
    AnyView checkmarkSuccess() const override {
        return addBackgroundColor(VStack({}, {Spacer(),
                                              Image::asset("Icons/Indicators/Checkmark/Outlined-20")
                                                  .resizable()
                                                  .frame(FrameSpec{.width = 80, .height = 80})
                                                  .foregroundColor(ColorAssets::semanticPositive500()),
                                              Spacer()})
                                      .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY}))
            .accessibilityIdentifier("checkmark_success_view");
    }
    AnyView welcomeNotActivated() const override {
        return AnyView(WelcomeView(OneAppActivationScreens::resolve()->notActivated())).navigationBarBackButtonHidden(true);
    }
};

/// The module's screens.
class ModuleStepScreens final : public ActivationStepScreens {
public:
    AnyView questionnaire() const override { return AnyView(QRCodeQuestionnaireView{}); }
    AnyView appPinSetSuccessfully() const override { return AnyView(AppPinSetSuccessfullyView{}); }
    AnyView verificationCodeEntry() const override { return AnyView(VerificationCodeEntryView{std::nullopt}); }
    AnyView activationSuccess() const override { return activation::oneAppActivationSuccessView(); }
    AnyView checkmarkSuccess() const override {
        return CheckmarkSuccessView{CheckmarkSuccessView::standardAnimation()}.body();
    }
    AnyView welcomeNotActivated() const override { return activation::notActivatedWelcomeView(); }
};

} // namespace

std::shared_ptr<const ActivationStepScreens> ActivationStepScreens::resolve() {
    if (auto screens = Container::shared().optional<ActivationStepScreens>())
        return screens;
    static const auto module = std::make_shared<const ModuleStepScreens>();
    return module;
}

std::shared_ptr<const ActivationStepScreens> ActivationStepScreens::standIns() {
    static const auto standIns = std::make_shared<const StandInStepScreens>();
    return standIns;
}

} // namespace hvk
