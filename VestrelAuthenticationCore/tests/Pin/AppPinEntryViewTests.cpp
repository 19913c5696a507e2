/*
 * Drives the app PIN entry screen through a test host, from taps on keys and buttons to the state
 * they leave in the view model. The fixture puts the view in a navigation stack with the real view
 * model, while the API and the biometrics come from fakes that record or hold their calls. A test
 * acts on the host, lets pending work run, then compares the model's next view, alert state or
 * menu flag with what is on screen.
 */
#include "Interfaces/AuthenticationFakes.h"
#include "Pin/PinTestSupport.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using EntryScreenNext = AppPinEntryViewModel::NextView;

class AppPinEntryViewTest : public ::testing::Test {
protected:
    // The members, the host among them, are built before this body runs, so the helper is
    // registered for lookups made after the screen has been set up.
    AppPinEntryViewTest() {
        services.registry.register_<NavigationHelper>([] { return NavigationHelper{[] {}, nullptr, false, [] {}}; });
    }
    void type(const std::string& digits) {
        for (char digit : digits)
            fixtures::findOnTop(host, byIdentifier(std::string("pin_key_") + digit)).tap();
    }
    // A dot counts as filled by its colour alone. The query takes elements whose identifier starts
    // with "pin_dot_", since rfind with position 0 can match only at the start.
    std::size_t filledDots() {
        std::size_t filled = 0;
        for (auto& dot : fixtures::onTopScreen(host, ElementQuery{"a PIN dot", [](const Element& e) {
                                                        return e.accessibilityIdentifier.rfind("pin_dot_", 0) == 0;
                                                    }}))
            if (dot.foregroundColor() == ColorAssets::graphicsIconStandard())
                ++filled;
        return filled;
    }

    fixtures::AuthenticationFakes fakes;
    fixtures::PinScreenServices services;
    std::shared_ptr<AppPinEntryViewModel> model = AppPinEntryViewModel::make(false);
    // Declared last because its initialiser uses both services and model, and members are
    // initialised in declaration order.
    TestHost host{services.onMain(
        NavigationStack(AnyView(AppPinEntryView{model})).environmentObject(AppCore::shared().navigationModel))};
};

TEST_F(AppPinEntryViewTest, TheHeaderShowsTheLogoAndTheMenuButtonOpensTheContactMenu) {
    // The app's style file switches the menu button on.
    ASSERT_TRUE(host.exists(byIdentifier("pin_entry_menu_button")));
    host.find(byIdentifier("pin_entry_menu_button")).tap();
    EXPECT_TRUE(model->isMenuPresented.value());
    EXPECT_EQ(host.presented().size(), 1u);
    // Dismissing from the host's side has to lower the model's flag as well, otherwise the menu
    // would count as open with nothing presented.
    host.dismissTop();
    EXPECT_FALSE(model->isMenuPresented.value());
}

TEST_F(AppPinEntryViewTest, ATypedPinIsTakenForTheRunAndTheDotsAreEmptiedForTheNextOne) {
    type("135792");
    EXPECT_EQ(filledDots(), 6u);
    // All six dots are filled before this call. The next view and the API call are checked only
    // once the pending work has had its turn.
    services.advance(host, 0ms);
    ASSERT_TRUE(model->nextView.value());
    EXPECT_TRUE(model->nextView.value()->is<EntryScreenNext::authentication>());
    EXPECT_EQ(fakes.api->operations(), std::vector<std::string>{"authenticatePin"}) << "the pushed run started";

    host.goBack();
    EXPECT_EQ(model->nextView.value(), std::nullopt) << "the same entry can be pushed again";
    EXPECT_EQ(filledDots(), 0u);
}

// Sets the error and the flag directly instead of failing real attempts, so the alert is tested
// apart from the code that counts them. OK must clear both values.
TEST_F(AppPinEntryViewTest, TheAttemptsAlertShowsTheTextsOfItsCaseAndOkAcknowledgesIt) {
    model->showWrongPinMessage = true;
    model->error = AppPinEntryRetryError::oneAttemptLeft;
    host.runUntilIdle();
    ASSERT_TRUE(host.exists(byText(title(AppPinEntryRetryError::oneAttemptLeft))));
    EXPECT_EQ(host.find(byKind(ElementKind::alert)).element().extras().value,
              message(AppPinEntryRetryError::oneAttemptLeft));
    // The query finds the label, so the tap goes to the interactive element around it.
    fixtures::findOnTop(host, byText(L10n::generic_ok())).interactiveAncestor().tap();
    EXPECT_EQ(model->error.value(), std::nullopt);
    EXPECT_FALSE(model->showWrongPinMessage.value());
}

TEST_F(AppPinEntryViewTest, TheForgotPinButtonPushesTheForgottenPinScreenAndBackPopsIt) {
    host.find(byText(L10n::authentication_enter_app_pin_forgot_pin())).interactiveAncestor().tap();
    ASSERT_TRUE(model->nextView.value());
    EXPECT_TRUE(model->nextView.value()->is<EntryScreenNext::pinForgotten>());
    ASSERT_TRUE(fixtures::existsOnTop(host, byIdentifier("pin_forgotten_view")));
    fixtures::findOnTop(host, byIdentifier("pin_forgotten_back_button")).tap();
    EXPECT_EQ(model->nextView.value(), std::nullopt);
    EXPECT_FALSE(fixtures::existsOnTop(host, byIdentifier("pin_forgotten_view")));
}

TEST_F(AppPinEntryViewTest, TheBiometricsButtonStartsABiometricRun) {
    host.find(byText(L10n::generic_face_id())).interactiveAncestor().tap();
    EXPECT_EQ(fakes.biometrics->openFetches(), 1u);
    // The fetch stays open until the test answers it. Even the answer none leads to an
    // authentication run, which sends the factor operation and not the PIN one.
    fakes.biometrics->deliver(BiometricAuthenticationFactor::none{});
    services.advance(host, 0ms);
    ASSERT_TRUE(model->nextView.value());
    EXPECT_TRUE(model->nextView.value()->is<EntryScreenNext::authentication>());
    EXPECT_EQ(fakes.api->operations(), std::vector<std::string>{"authenticateFactor"});
}

} // namespace
} // namespace hvk
