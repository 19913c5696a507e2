// The biometrics enrolment step: the system checks the user against the secure store's access
// control, the same checked context goes to the variant, and the flow hears the outcome once.
#include "WelcomeBackTestSupport.h"

#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationView.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "localauth/LAContext.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::WelcomeBackEnvironment;

// Keeps every call, so the tests can tell one report from none or two. The model's callback points
// back to this object, which therefore has to outlive the model's pending work.
struct EnrolmentFinish {
    std::vector<std::optional<Error>> calls;
    std::function<void(std::optional<Error>)> action() {
        return [this](std::optional<Error> error) { calls.push_back(std::move(error)); };
    }
};

// Gives an empty result both for no error and for an error of another type. Callers that need to
// tell the two apart also check `has_value()` on the error itself.
std::optional<LAErrorCode> enrolmentErrorCode(const std::optional<Error>& error) {
    if (!error)
        return std::nullopt;
    const auto* la = error->as<LAError>();
    return la ? std::optional(la->code) : std::nullopt;
}

// Image elements that carry no image are left out, so an empty list means that no named
// illustration is shown, not that there is no image element.
std::vector<std::string> enrolmentImageNames(TestHost& host) {
    std::vector<std::string> names;
    for (auto& image : host.findAll(byKind(ElementKind::image)))
        if (image.element().image)
            names.push_back(image.element().image->name);
    return names;
}

// Only an approved prompt leads to the variant. For "cancelled" the flow gets `userCancel` and the
// client sees no context; for "approved" it gets no error and the client sees exactly one.
TEST(BiometricsInformationViewModel, ThePromptsAnswerDecidesWhetherTheVariantIsAsked) {
    struct Case {
        const char* name;
        BiometricPromptResult answer;
        std::optional<LAErrorCode> error;
        std::size_t activations;
    };
    const Case cases[] = {
        {"approved", BiometricPromptResult::approved, std::nullopt, 1},
        {"cancelled", BiometricPromptResult::cancelled, LAErrorCode::userCancel, 0},
        {"failed", BiometricPromptResult::failed, LAErrorCode::authenticationFailed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WelcomeBackEnvironment env;
        // The answer is queued before `activate()`, which is what sends the request to the prompt.
        env.prompt->answerNext(c.answer);
        EnrolmentFinish finish;
        auto model = std::make_shared<BiometricsInformationViewModel>(finish.action());
        std::vector<bool> loading;
        // The subscription delivers the current value first, so the expected list starts with the
        // false from before `activate()`, followed by true for the wait and false once the outcome
        // is in.
        auto watch = model->isLoading.publisher().sink([&](bool value) { loading.push_back(value); });

        model->activate();
        EXPECT_TRUE(finish.calls.empty()) << "the reply waits for the main queue";
        env.settle();

        ASSERT_EQ(finish.calls.size(), 1u);
        EXPECT_EQ(enrolmentErrorCode(finish.calls[0]), c.error);
        // Needed beside the code comparison: an error that is not an `LAError` would also yield no
        // code and could pass for success in the approved case.
        EXPECT_EQ(finish.calls[0].has_value(), c.error.has_value());
        ASSERT_EQ(env.fakes.client->biometricContexts.size(), c.activations);
        // The context must be the one the user was checked on. A fresh one would carry no
        // completed check, so the variant could not rely on it for the secure store.
        if (c.activations)
            EXPECT_EQ(env.fakes.client->biometricContexts[0], model->context) << "the checked context itself";
        EXPECT_EQ(loading, (std::vector<bool>{false, true, false}));
        ASSERT_EQ(env.prompt->requests().size(), 1u);
        EXPECT_EQ(env.prompt->requests()[0].localizedReason, L10n::generic_biometric_fingerprint_prompt_body());
        EXPECT_EQ(env.prompt->requests()[0].policy, LAPolicy::deviceOwnerAuthenticationWithBiometrics)
            << "the secure store's access control is bound to biometry";
    }
}

// No answer is queued, and the prompt approves by default, so the step gets as far as the client
// and the error can only come from there. Loading has to end on this path too, or the screen would
// stay covered.
TEST(BiometricsInformationViewModel, AFailedActivationReachesTheFlowWithItsError) {
    WelcomeBackEnvironment env;
    env.fakes.client->failure = Error(LAError{LAErrorCode::biometryNotAvailable});
    EnrolmentFinish finish;
    auto model = std::make_shared<BiometricsInformationViewModel>(finish.action());
    model->activate();
    env.settle();
    ASSERT_EQ(finish.calls.size(), 1u);
    EXPECT_EQ(enrolmentErrorCode(finish.calls[0]), LAErrorCode::biometryNotAvailable);
    EXPECT_FALSE(model->isLoading.value());
}

// Releasing the model between the request and `settle()` leaves a reply on its way with nobody to
// receive it. The pending work must not hold the model alive: neither the flow nor the client may
// hear of an enrolment whose screen has gone.
TEST(BiometricsInformationViewModel, AReplyAfterTheScreenIsGoneChangesNothing) {
    WelcomeBackEnvironment env;
    EnrolmentFinish finish;
    auto model = std::make_shared<BiometricsInformationViewModel>(finish.action());
    model->activate();
    model.reset();
    env.settle();
    EXPECT_TRUE(finish.calls.empty());
    EXPECT_TRUE(env.fakes.client->biometricContexts.empty());
}

// Each row gives the full set of visible differences for one biometry type. Without biometry the
// PIN wording is used, which takes no biometry name, and the image list is empty.
TEST(BiometricsInformationView, TextsIllustrationAndButtonFollowTheBiometry) {
    struct Case {
        LABiometryType type;
        std::vector<std::string> images;
        std::string firstBody, secondBody, button;
    };
    const Case cases[] = {
        {LABiometryType::faceID,
         {"Illustrations/Auth/FaceId/120x120"},
         L10n::authentication_activation_activate_biometrics_face_body_1(),
         L10n::authentication_activation_activate_biometrics_face_body_2(L10n::generic_face_id()),
         L10n::authentication_activation_activate_biometrics_confirm_button(L10n::generic_face_id())},
        {LABiometryType::touchID,
         {"Illustrations/Auth/TouchId/120x120"},
         L10n::authentication_activation_activate_biometrics_touch_body_1(),
         L10n::authentication_activation_activate_biometrics_touch_body_2(L10n::generic_touch_id()),
         L10n::authentication_activation_activate_biometrics_confirm_button(L10n::generic_touch_id())},
        {LABiometryType::none,
         {},
         L10n::authentication_activation_activate_biometrics_pin_body_1(),
         L10n::authentication_activation_activate_biometrics_pin_body_2(),
         L10n::authentication_activation_activate_biometrics_pin_confirm_button()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(localizedName(c.type));
        // The environment gets the type before the model and the view are built, and a new one is
        // made for each row, so no type carries over.
        WelcomeBackEnvironment env(c.type);
        auto model = std::make_shared<BiometricsInformationViewModel>([](std::optional<Error>) {});
        TestHost host(BiometricsInformationView{model, false});
        EXPECT_TRUE(host.exists(byText(L10n::authentication_activation_activate_biometrics_title())));
        EXPECT_TRUE(host.exists(byText(c.firstBody)));
        EXPECT_TRUE(host.exists(byText(c.secondBody)));
        EXPECT_EQ(enrolmentImageNames(host), c.images) << "no illustration: an empty square";
        EXPECT_TRUE(host.exists(byText(c.button)));
        EXPECT_FALSE(host.exists(byIdentifier("biometrics_information_banner")));
    }
}

// The given title takes the place of the first body, not of the screen's heading, which must still
// be there. The second argument of the view is what brings up the banner: it is false in the test
// above, where the banner is absent.
TEST(BiometricsInformationView, GivenTextsReplaceTheBodiesAndTheOptionalUseShowsTheBanner) {
    WelcomeBackEnvironment env(LABiometryType::faceID);
    auto model = std::make_shared<BiometricsInformationViewModel>([](std::optional<Error>) {});
    TestHost host(BiometricsInformationView{model, true, "Own title", "Own description"});
    EXPECT_TRUE(host.exists(byText(L10n::authentication_activation_activate_biometrics_title())));
    EXPECT_TRUE(host.exists(byText("Own title")));
    EXPECT_TRUE(host.exists(byText("Own description")));
    EXPECT_FALSE(host.exists(byText(L10n::authentication_activation_activate_biometrics_face_body_1())));
    EXPECT_TRUE(host.exists(byIdentifier("biometrics_information_banner")));
}

// Follows the path from the tap to the end of the step. Loading can be seen right after the tap
// because the prompt's reply waits on the main queue until `settle(host)` runs it; the default
// approval then leads to one activation and one finish without an error.
TEST(BiometricsInformationView, TheButtonActivatesAndTheLoadingLayerCoversTheWait) {
    WelcomeBackEnvironment env(LABiometryType::faceID);
    EnrolmentFinish finish;
    auto model = std::make_shared<BiometricsInformationViewModel>(finish.action());
    TestHost host(BiometricsInformationView{model, true});
    host.find(byIdentifier("biometrics_information_confirm")).interactiveAncestor().tap();
    EXPECT_TRUE(model->isLoading.value());
    env.settle(host);
    EXPECT_FALSE(model->isLoading.value());
    ASSERT_EQ(finish.calls.size(), 1u);
    EXPECT_FALSE(finish.calls[0].has_value());
    EXPECT_EQ(env.fakes.client->count("activateBiometrics"), 1u);
}

} // namespace
} // namespace hvk
