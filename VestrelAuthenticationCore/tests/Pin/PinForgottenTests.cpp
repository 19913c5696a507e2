/*
 * Tests the forgotten-PIN screen, which offers a biometric login or the reactivation of the app,
 * depending on two flags given to its model. One shared log collects the dismissal, the reason
 * told to the opener and the start of reonboarding. Comparing the whole log therefore proves which
 * callbacks ran and also their order. The fixture's show() builds a new model and host each time,
 * and a test may set the biometry type first.
 */
#include "Interfaces/AuthenticationFakes.h"
#include "Pin/PinTestSupport.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenView.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using ForgottenReason = PinForgottenViewModel::DismissReason;

class PinForgottenTest : public ::testing::Test {
protected:
    // Replaces the reonboarding action with a log entry and gives the reactivation sheet a text of
    // its own, by which a test can tell that the sheet is open.
    PinForgottenTest() {
        services.registry.register_<NavigationHelper>([this] {
            return NavigationHelper{[this] { log.push_back("reonboarding"); }, nullptr, false, nullptr};
        });
        services.registry.register_<AuthenticationTextsConfigurationProtocol>([] {
            return std::make_shared<AuthenticationTextsConfigurationProtocolMock>("Reactivate the app now?");
        });
    }

    /// The screen as an opener shows it: its dismissal and the reason go into the log.
    std::unique_ptr<TestHost> show(bool biometryAvailable, bool biometricsChanged) {
        // The fixture keeps the newest model, so expectations made through it refer to the screen
        // shown last.
        model = std::make_shared<PinForgottenViewModel>(biometryAvailable, biometricsChanged);
        // Any reason other than runBiometrics is logged as "backButton".
        AnyView screen = PinForgottenView{model, [this](ForgottenReason reason) {
                                              log.push_back(reason == ForgottenReason::runBiometrics ? "runBiometrics"
                                                                                                   : "backButton");
                                          }};
        // Puts a recording action in the environment in place of a real dismissal. The screen
        // therefore stays in the host after it asks to be closed.
        return std::make_unique<TestHost>(services.onMain(
            screen.environment<DismissKey>(DismissAction([this] { log.push_back("dismiss"); }))));
    }
    void tap(TestHost& host, const std::string& title) { host.find(byText(title)).interactiveAncestor().tap(); }

    fixtures::AuthenticationFakes fakes;
    fixtures::PinScreenServices services;
    std::shared_ptr<PinForgottenViewModel> model;
    std::vector<std::string> log;
};

TEST_F(PinForgottenTest, WithUsableBiometricsTheBiometricLoginClosesTheScreen) {
    *services.biometryType = LABiometryType::touchID;
    auto host = show(true, false);
    EXPECT_TRUE(host->exists(byText(L10n::authentication_forgot_app_pin_title())));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_forgot_app_pin_with_biometrics_description())));
    EXPECT_FALSE(host->exists(byText(L10n::authentication_forgot_app_pin_no_biometrics_description())));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_login_error_reactivate_app_button_title())));

    tap(*host, L10n::authentication_forgot_app_pin_login_button_text(L10n::generic_touch_id()));
    // The order matters: the screen is dismissed first and the opener hears the reason afterwards.
    // The opener can then start the biometric run with this screen already closing.
    EXPECT_EQ(log, (std::vector<std::string>{"dismiss", "runBiometrics"}));
    EXPECT_FALSE(model->isReactivationSheetPresented.value());
}

TEST_F(PinForgottenTest, WithUsableBiometricsTheSecondButtonOpensTheSheet) {
    auto host = show(true, false);
    tap(*host, L10n::authentication_login_error_reactivate_app_button_title());
    EXPECT_TRUE(model->isReactivationSheetPresented.value());
    EXPECT_TRUE(host->exists(byText("Reactivate the app now?")));
    // An empty log means that opening the sheet neither dismisses the screen nor reports a reason.
    EXPECT_TRUE(log.empty());
}

TEST_F(PinForgottenTest, WithoutUsableBiometricsOneButtonOpensTheSheet) {
    // Biometrics are usable only when available and unchanged, so these are the three remaining
    // combinations of the two flags. A changed enrolment counts as unusable even on a device that
    // has biometry.
    for (auto [available, changed] : {std::pair{false, false}, std::pair{true, true}, std::pair{false, true}}) {
        // The log belongs to the fixture and outlives each round, so it is emptied for every
        // combination.
        log.clear();
        auto host = show(available, changed);
        EXPECT_TRUE(host->exists(byText(L10n::authentication_forgot_app_pin_no_biometrics_description())));
        EXPECT_FALSE(host->exists(byText(L10n::authentication_forgot_app_pin_with_biometrics_description())));
        // Exactly one button with this title, and no biometric one below: the reactivation action
        // takes the place of the login and is not added twice.
        EXPECT_EQ(host->findAll(byText(L10n::authentication_login_error_reactivate_app_button_title())).size(), 1u);
        EXPECT_FALSE(host->exists(byText(L10n::authentication_forgot_app_pin_login_button_text(L10n::generic_face_id()))));
        tap(*host, L10n::authentication_login_error_reactivate_app_button_title());
        EXPECT_TRUE(model->isReactivationSheetPresented.value()) << available << changed;
        EXPECT_TRUE(log.empty()) << "the sheet does not close the screen";
    }
}

// Walks through the sheet twice on the same screen, first with cancel and then with yes. Cancel
// closes just the sheet. Yes starts reonboarding once, and with neither "dismiss" in the log nor a
// dismiss reason in the model, the screen has not closed itself.
TEST_F(PinForgottenTest, CancelLeavesTheScreenAndYesReactivatesOnceWithoutClosing) {
    auto host = show(false, false);
    tap(*host, L10n::authentication_login_error_reactivate_app_button_title());
    tap(*host, L10n::generic_cancel());
    EXPECT_FALSE(model->isReactivationSheetPresented.value());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(host->exists(byText(L10n::authentication_forgot_app_pin_no_biometrics_description())));

    services.advance(*host, std::chrono::seconds(1)); // a pressed button rests for a second
    tap(*host, L10n::authentication_login_error_reactivate_app_button_title());
    tap(*host, L10n::generic_yes());
    EXPECT_EQ(log, std::vector<std::string>{"reonboarding"});
    EXPECT_FALSE(model->isReactivationSheetPresented.value());
    EXPECT_EQ(model->dismissReason.value(), std::nullopt);
}

// Same order as for the biometric login: the dismissal comes before the reason. Here the button is
// found by its identifier, not by a title.
TEST_F(PinForgottenTest, TheBackButtonClosesTheScreenBeforeTellingTheOpener) {
    auto host = show(true, false);
    host->find(byIdentifier("pin_forgotten_back_button")).tap();
    EXPECT_EQ(log, (std::vector<std::string>{"dismiss", "backButton"}));
}

TEST_F(PinForgottenTest, ADeviceWithoutBiometryGivesAnEmptyNameInTheTitle) {
    *services.biometryType = LABiometryType::none;
    // The flag still says that biometry is available although the device type is none. The login
    // button therefore stays, and only the name inside its title is missing.
    auto host = show(true, false);
    EXPECT_TRUE(host->exists(byText(L10n::authentication_forgot_app_pin_login_button_text(""))));
}

} // namespace
} // namespace hvk
