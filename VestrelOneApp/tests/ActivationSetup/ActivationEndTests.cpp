// The activation success screen with its login and session observer, the camera access screens
// and the phone number choice.
#include "ActivationSetupFakes.h"

#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/ActivationSetup/AskForCameraAccess.h"
#include "VestrelOneApp/ActivationSetup/ChoosePhoneNumber.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationAppPin.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationSuccess.h"
#include "VestrelOneApp/ActivationSetup/QRCodeScanSuccess.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using E = OneAppAuthError;

// Each test gets a new fixture, so its scripted answers, counters and child registry start fresh,
// and the previous root registry is back in place once the test ends.
class ActivationEndTest : public ::testing::Test {
protected:
    void SetUp() override { app_test::ensureFontProvider(); }
    // Points the model at the test's core, so the model works with the same authentication states
    // that the tests assign to services.core.
    std::shared_ptr<OneAppActivationSuccessViewModel> makeSuccess() {
        auto model = OneAppActivationSuccessViewModel::make();
        model->sharedAppCore = services.sharedAppCore();
        return model;
    }
    fixtures::ActivationSetupServices services;
    // Must stay below services: members are initialised in the order of their declaration, and
    // this reference is bound through services.client.
    fixtures::ScriptedOneAppClient& client = *services.client;
};

TEST_F(ActivationEndTest, SuccessScreenByMultiContractState) {
    struct Case {
        std::optional<MultiContractState> state;
        std::string title;
    };
    for (const auto& c : {Case{std::nullopt, L10n::authentication_activation_success_title()},
                          Case{MultiContractState::addContract, L10n::authentication_activation_add_contract_success_title()},
                          // A switch ends like an added contract, never on an empty screen.
                          Case{MultiContractState::switchContract,
                               L10n::authentication_activation_add_contract_success_title()}}) {
        // Set before the host is built, as every case builds a new view that finds its state
        // already in the client.
        client.multiContract = c.state;
        TestHost host(AnyView(OneAppActivationSuccessView{}));
        EXPECT_TRUE(host.exists(byText(c.title))) << host.dump();
        EXPECT_TRUE(host.exists(byText(L10n::authentication_activation_success_button_title())));
    }
}

TEST_F(ActivationEndTest, GetStartedLogsInOnceThenOpensTheSessionAndRemovesTheFlow) {
    // Holding the answer keeps the first login open, so the second tap really falls into a running
    // login. Without the hold the client would answer at once.
    client.authenticateOnActivationAnswer.hold = true;
    auto model = makeSuccess();
    model->getStarted();
    model->getStarted(); // a second tap while the login runs
    EXPECT_EQ(client.count("authenticateOnActivation"), 1u);
    EXPECT_TRUE(model->isLoading.value());
    // One entry for two taps, and it is there while the login is still unanswered, so the marker
    // does not wait for the login to succeed.
    EXPECT_EQ(services.reactivationMarkers, std::vector<bool>{false});

    client.authenticateOnActivationAnswer.succeed();
    services.settle();
    EXPECT_EQ(services.core->validations, 1);
    // validateSession only counts in the test's core and moves no state, so the test itself plays
    // the session's answer by assigning the logged-in state.
    services.core->authenticationState = AuthState::loggedIn{false};
    services.settle();
    EXPECT_EQ(services.removeAuths, 1);
    EXPECT_TRUE(services.core->authenticationState.value().isFullyLoggedIn());
    // The observer ended: later changes are not seen.
    services.core->authenticationState = AuthState::loggedIn{false};
    services.settle();
    EXPECT_EQ(services.removeAuths, 1);
    model->getStarted();
    EXPECT_EQ(client.count("authenticateOnActivation"), 1u) << "logged in: the tap is ignored";
}

TEST_F(ActivationEndTest, LoginFailureShowsTheMappedErrorAndAllowsAnotherTap) {
    // The scripted failure is a login error. The error client turns it into the one-app error with
    // the same case, which is what the model is expected to show below.
    client.authenticateOnActivationAnswer.failure = AuthenticationError::userLocked{};
    auto model = makeSuccess();
    model->getStarted();
    services.settle();
    EXPECT_TRUE(services.core->authenticationState.value().isNotAuthenticated());
    EXPECT_EQ(model->error.value(), E(E::userLocked{}));
    EXPECT_FALSE(model->isLoading.value());
    // The marker is written although the login failed.
    EXPECT_EQ(services.reactivationMarkers, std::vector<bool>{false});
    model->error = std::nullopt;
    model->getStarted();
    // Only the number of calls matters here: the failure is still scripted, so this second login
    // is not expected to succeed.
    EXPECT_EQ(client.count("authenticateOnActivation"), 2u);
}

TEST_F(ActivationEndTest, AStateFoundAtCreationIsNotObserved) {
    // The state is in place before the model exists. The observer must react to changes only, so
    // removeAuths stays 0 even after the queue has run.
    services.core->authenticationState = AuthState::loggedIn{false};
    auto model = makeSuccess();
    services.settle();
    EXPECT_EQ(services.removeAuths, 0);
    services.core->authenticationState = AuthState::notAuthenticated{};
    services.settle();
    EXPECT_FALSE(model->error.value()) << "no error carried, nothing shown";
}

TEST_F(ActivationEndTest, CameraRequestLeadsToTheScannerOrTheDeniedScreen) {
    // cameraAnswer stays empty, so each request is held until answerCameraRequest. Both flags must
    // be false in that gap, and afterwards exactly one is true: the scanner for a grant, the
    // denied screen for a refusal.
    for (bool granted : {true, false}) {
        auto shared = std::make_shared<AskForCameraAccessViewModel>();
        auto& model = *shared;
        model.askForCameraPermission();
        EXPECT_FALSE(model.showQrCodeScanView.value());
        EXPECT_FALSE(model.cameraAccessDenied.value());
        services.answerCameraRequest(granted);
        EXPECT_FALSE(model.showQrCodeScanView.value()) << "the answer waits for the main queue";
        services.settle();
        EXPECT_EQ(model.showQrCodeScanView.value(), granted);
        EXPECT_EQ(model.cameraAccessDenied.value(), !granted);
    }
}

TEST_F(ActivationEndTest, CameraStatusIsReadOnEveryCheck) {
    AskForCameraAccessViewModel model;
    // The order matters: authorized comes again after two other states, and denied follows it. The
    // flag has to go true, false, false, true, false, which a model that kept its first reading,
    // or only ever cleared the flag, would not manage.
    for (auto [status, granted] : std::vector<std::pair<AVAuthorizationStatus, bool>>{
             {AVAuthorizationStatus::authorized, true},
             {AVAuthorizationStatus::notDetermined, false},
             {AVAuthorizationStatus::restricted, false},
             {AVAuthorizationStatus::authorized, true},
             {AVAuthorizationStatus::denied, false}}) {
        services.cameraStatus = status;
        model.checkCameraAccess();
        EXPECT_EQ(model.cameraAccessGranted.value(), granted) << int(status);
    }
    model.openSettings();
    EXPECT_EQ(services.settingsOpened, 1);
}

TEST_F(ActivationEndTest, CameraScreensClearTheActivationAndMoveOnAfterTheSettings) {
    // A set cameraAnswer answers the request at once, so no call to answerCameraRequest is needed
    // later in this test.
    services.cameraAnswer = false;
    services.cameraStatus = AVAuthorizationStatus::denied;
    TestHost host(AnyView(NavigationStack(AskForCameraAccessView{})));
    // Showing the screen is enough to clear the activation data; nothing has been tapped yet.
    EXPECT_EQ(client.count("clearUserActivationData"), 1u);
    host.find(byText(L10n::generic_continue())).interactiveAncestor().tap();
    // The queue has to run first, as it delivers the camera answer to the model; the host then
    // handles the resulting change of screen.
    services.settle();
    host.runUntilIdle();
    ASSERT_TRUE(host.exists(byIdentifier("denied_camera_access_view"))) << host.dump();
    EXPECT_TRUE(host.exists(byText(L10n::generic_adjust_settings())));
    host.find(byText(L10n::generic_adjust_settings())).interactiveAncestor().tap();
    EXPECT_EQ(services.settingsOpened, 1);
    // The status is still denied after the settings were opened, so the scanner must not appear.
    EXPECT_FALSE(host.exists(byIdentifier("qr_code_scan_view")));
}

TEST_F(ActivationEndTest, TheErrorPageReplacesTheQRConfirmation) {
    // The fixture registers no replacement for this shared object, so without the reset, attempts
    // from an earlier test in the same process could change the outcome.
    OneAppAuthAttemptManager::shared().reset();
    TestHost host(AnyView(NavigationStack(QRCodeScanSuccessView{})));
    ASSERT_TRUE(host.exists(byIdentifier("qr_code_scan_success_view")));
    host.find(byText(L10n::generic_continue())).interactiveAncestor().tap();
    EXPECT_TRUE(host.exists(byIdentifier("one_app_technical_error_view"))) << host.dump();
    EXPECT_FALSE(host.exists(byIdentifier("qr_code_scan_success_view")));
    // Both entry points of the unlock helper raise this counter, so zero shows that the error page
    // came up without any attempt to unlock.
    EXPECT_EQ(services.unlock->unlocks, 0);
}

TEST_F(ActivationEndTest, ANewPinTypedTwiceLeadsToTheConfirmation) {
    // A scripted bool starts as false, so success has to be set. existingAppPinAnswer keeps its
    // false, which makes this the path for a new PIN.
    client.activateAppPinAnswer.value = true;
    TestHost host(AnyView(NavigationStack(OneAppActivationAppPinView{})));
    services.settle();
    host.runUntilIdle();
    // Looks the key up again for every digit, because a tap may rebuild the view, and takes the
    // last match in case more than one keypad is in the tree.
    auto type = [&host](const std::string& pin) {
        for (char digit : pin)
            host.findAll(byIdentifier(std::string("pin_key_") + digit)).back().tap();
        host.runUntilIdle();
    };
    type("283746");
    // Lets the host's timed changes pass, so that the second entry does not start before the
    // screen is ready for it.
    host.advance(std::chrono::seconds(1));
    type("283746");
    host.advance(std::chrono::seconds(1));
    services.settle();
    host.runUntilIdle();
    // Typed twice but sent once: the client gets the PIN only after the repetition.
    EXPECT_EQ(client.appPins, std::vector<std::string>{"283746"});
    EXPECT_TRUE(host.exists(byIdentifier("app_pin_set_successfully_view"))) << host.dump();
}

// Adds nothing to the fixture; it gives the phone number tests a suite name of their own.
class ChoosePhoneNumberTest : public ActivationEndTest {};

TEST_F(ChoosePhoneNumberTest, PreselectsTheFirstDefaultNumber) {
    // The last field marks a default number: b and c carry it, a does not.
    const PhoneNumberOption a{"a", "+41 79 000 00 01", false}, b{"b", "+41 79 000 00 02", true},
        c{"c", "+41 79 000 00 03", true};
    struct Case {
        std::vector<PhoneNumberOption> list;
        std::optional<PhoneNumberOption> selected;
    };
    // With a, b and c the choice is b: neither the first in the list nor the later default c. A
    // list without a default, or an empty one, selects nothing.
    for (const auto& t : {Case{{a, b, c}, b}, Case{{a}, std::nullopt}, Case{{}, std::nullopt}}) {
        client.phoneNumbersAnswer.value = t.list;
        ChoosePhoneNumberViewModel model;
        // Loading is already true on a new model, before loadPhoneNumbers is called.
        EXPECT_TRUE(model.isLoading.value());
        model.loadPhoneNumbers();
        EXPECT_EQ(model.phoneNumbers.value(), t.list);
        EXPECT_EQ(model.selectedPhoneNumber.value(), t.selected);
        EXPECT_FALSE(model.isLoading.value());
        model.confirmSelection();
        EXPECT_EQ(client.chosenPhoneNumbers.empty(), !t.selected) << "nothing is sent without a choice";
        // The client outlives the loop round. Left in place, the b sent in the first case would
        // break the check for an empty list in the next two.
        client.chosenPhoneNumbers.clear();
    }
}

TEST_F(ChoosePhoneNumberTest, FailuresEndTheOverlayAndOnlyResumableOnesRetry) {
    client.phoneNumbersAnswer.failure = E::technical{};
    ChoosePhoneNumberViewModel failedLoad;
    failedLoad.loadPhoneNumbers();
    EXPECT_EQ(failedLoad.error.value(), E(E::technical{}));
    EXPECT_FALSE(failedLoad.isLoading.value());
    // A failed load leaves no retry action behind, and the same holds for a permanent failure of
    // the choice below.
    EXPECT_FALSE(failedLoad.retryAction);

    ChoosePhoneNumberViewModel model;
    // A number can be selected without any list having been loaded.
    model.select({"x", "+41 79 000 00 09", false});
    client.choosePhoneNumberAnswer.failure = E::permanent{};
    model.confirmSelection();
    EXPECT_EQ(model.error.value(), E(E::permanent{}));
    EXPECT_FALSE(model.retryAction);
    client.choosePhoneNumberAnswer.failure = E::temporaryWithResume{};
    model.confirmSelection();
    ASSERT_TRUE(model.retryAction);
    // Clearing the failure makes the next answer a success, so the retry can lead to the next
    // view.
    client.choosePhoneNumberAnswer.failure.reset();
    model.retryAction();
    // The client records the id before it answers, so failed calls count too: one for the
    // permanent error, one for the temporary error and one for the retry.
    EXPECT_EQ(client.chosenPhoneNumbers, (std::vector<std::string>{"x", "x", "x"}));
    EXPECT_TRUE(model.nextView.value());
}

TEST_F(ChoosePhoneNumberTest, TappingARowMovesTheCheckmarkAndContinueShowsThatNumber) {
    // Neither number is a default, so the screen starts without a checkmark and with its continue
    // button disabled.
    client.phoneNumbersAnswer.value = {{"a", "+41 79 111 11 11", false}, {"b", "+41 79 222 22 22", false}};
    TestHost host(AnyView(NavigationStack(ChoosePhoneNumberView{})));
    EXPECT_FALSE(host.exists(byIdentifier("phone_number_checkmark")));
    EXPECT_FALSE(host.find(byIdentifier("choose_phone_number_continue")).isEnabled());
    host.find(byText("+41 79 222 22 22")).tap(Point{});
    EXPECT_TRUE(host.find(byIdentifier("choose_phone_number_continue")).isEnabled());
    EXPECT_EQ(host.findAll(byIdentifier("phone_number_checkmark")).size(), 1u);
    // Choosing a second row replaces the first choice: b was tapped before, yet only a is sent.
    host.find(byText("+41 79 111 11 11")).tap(Point{});
    host.find(byIdentifier("choose_phone_number_continue")).tap();
    EXPECT_EQ(client.chosenPhoneNumbers, std::vector<std::string>{"a"});
    ASSERT_TRUE(host.exists(byIdentifier("verification_code_entry_view"))) << host.dump();
    EXPECT_TRUE(host.exists(byTextContaining("+41 79 111 11 11"))) << host.dump();
    EXPECT_EQ(client.count("requestSMSConfirmationCode"), 0u) << "the chosen number needs no new request";
}

} // namespace
} // namespace hvk
