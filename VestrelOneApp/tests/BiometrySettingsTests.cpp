// The biometrics setting over a real simulated SDK: the PIN page it leads to, activation after the
// device's check, deactivation without one, the wrong-PIN alert, the hard lock, and the switch
// that opens the PIN page only when the user moves it.
#include "FuturaeTestSupport.h"
#include "OneAppFakes.h"
#include "VestrelCore/App/tests/AppTestSupport.h"

#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelOneApp/Biometrics/BiometrySettingsChangeView.h"
#include "localauth/ScriptedPromptPresenter.h"
#include "localauth/SimulatedDevice.h"
#include "di/Container.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using ViewState = BiometrySettingsChangeViewModel::EnrollBiometricsViewState;

/// The wrong-PIN texts ask the authentication client about the soft lock: a child registry holds it
/// while a test runs.
class AuthenticationServices {
public:
    // The old root is remembered before the child registry takes its place. The child is created
    // under that root, and only the authentication client is registered in it.
    AuthenticationServices()
        : previousRoot_(container_.root())
        , registry_(container_.makeChildRegistry(container_.root())) {
        container_.setRoot(registry_);
        registry_.register_<AuthenticationProtocol>([] { return std::make_shared<fixtures::FakeOneAppAuthClient>(); });
    }
    // The container is shared by the whole process, so the old root must come back or later tests
    // would resolve this fake.
    ~AuthenticationServices() { container_.setRoot(previousRoot_); }

private:
    // Has to be declared first, since the initialisers of the two references below already use it.
    Container& container_ = Container::shared();
    Registry& previousRoot_;
    Registry& registry_;
};

// Starts each test with an enrolled but locked SDK, so the PIN typed on the page is what unlocks
// it. Biometrics are off until a test activates them.
class BiometrySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        env.enrol();
        lock();
    }

    // The store, the SDK client and the queue all come from the same simulated environment. The
    // model therefore sees the keychain, device and prompt that the test scripts and inspects.
    std::shared_ptr<BiometrySettingsChangeViewModel> makeModel() {
        auto store = std::make_shared<SecureLocalStore>(env.keychain, LAContextClient::live(env.device));
        return BiometrySettingsChangeViewModel::make({env.client, store, env.mainQueue, env.device});
    }
    void lock() {
        fixtures::record(env.client->lockSDK());
        env.settle();
    }
    bool sdkBiometricsActive() { return env.client->checkActiveUnlockMethods() == FuturaeUnlockType::biometrics; }
    // Assigning the PIN is the whole input: the model reacts to the new value, and settle() runs
    // the unlock and what follows to its end.
    void enterPin(BiometrySettingsChangeViewModel& model, const std::string& pin) {
        model.pin = pin;
        env.settle();
    }

    // Declared before env, so the fake client is registered before the environment is built and
    // stays so until after it is destroyed.
    AuthenticationServices services;
    fixtures::FuturaeEnvironment env;
};

// Moving the switch only opens the PIN page. The correct PIN then leads to one device prompt,
// after which biometrics are active, the overview is back and the PIN has been cleared from the
// model.
TEST_F(BiometrySettingsTest, SwitchingOnActivatesAfterThePinAndTheDeviceCheck) {
    auto model = makeModel();
    EXPECT_FALSE(model->isEnabled.value());

    model->switchMoved(true);
    EXPECT_EQ(model->viewState.value(), ViewState::appPinEntry);
    env.settle();
    EXPECT_TRUE(env.prompt->requests().empty()) << "nothing happens before the PIN";

    enterPin(*model, fixtures::sdkPin);
    EXPECT_EQ(env.prompt->requests().size(), 1u);
    EXPECT_TRUE(sdkBiometricsActive());
    EXPECT_TRUE(model->isEnabled.value());
    EXPECT_EQ(model->viewState.value(), ViewState::overview);
    EXPECT_FALSE(model->loading.value());
    EXPECT_FALSE(model->pin.value().has_value());
}

TEST_F(BiometrySettingsTest, AFailedOrCancelledDeviceCheckActivatesNothing) {
    for (auto answer : {BiometricPromptResult::cancelled, BiometricPromptResult::failed}) {
        auto model = makeModel();
        // Scripted before the PIN is entered, because the prompt is raised and answered inside
        // enterPin().
        env.prompt->answerNext(answer);
        model->switchMoved(true);
        enterPin(*model, fixtures::sdkPin);
        EXPECT_FALSE(sdkBiometricsActive());
        EXPECT_EQ(model->viewState.value(), ViewState::overview);
        // Left as the user moved it, until the page is shown again.
        EXPECT_TRUE(model->isEnabled.value());
        // Showing the overview reads the SDK's real state again, which turns the switch back to
        // off.
        model->overviewAppeared();
        EXPECT_FALSE(model->isEnabled.value());
        // Locks the SDK again so that the second answer is tried from the same state as the first.
        lock();
    }
}

TEST_F(BiometrySettingsTest, SwitchingOffDeactivatesWithoutADeviceCheck) {
    // The SDK is locked by SetUp and has to be opened before biometrics can be activated; it is
    // locked again afterwards so the page needs the PIN.
    fixtures::record(env.client->unlockSDK(fixtures::sdkPin));
    env.settle();
    env.activateBiometrics();
    lock();
    // The preparation may already have raised prompts, so only the difference from here on counts.
    const auto promptsBefore = env.prompt->requests().size();

    auto model = makeModel();
    EXPECT_TRUE(model->isEnabled.value());
    model->switchMoved(false);
    enterPin(*model, fixtures::sdkPin);
    EXPECT_EQ(env.prompt->requests().size(), promptsBefore);
    EXPECT_FALSE(sdkBiometricsActive());
    EXPECT_FALSE(model->isEnabled.value());
    EXPECT_EQ(model->viewState.value(), ViewState::overview);
}

// Each wrong PIN keeps the user on the PIN page with a text that depends on the attempts left.
// Dismissing the alert must clear the PIN, so that even the same digits count as a new entry.
TEST_F(BiometrySettingsTest, AWrongPinShowsTheAttemptsAndOkClearsThePin) {
    auto model = makeModel();
    model->switchMoved(true);
    enterPin(*model, "111111");
    EXPECT_TRUE(model->showWrongPinError.value());
    EXPECT_EQ(model->viewState.value(), ViewState::appPinEntry);
    EXPECT_EQ(model->alertMessage.value(), message(AppPinEntryRetryError::moreThanThreeAttemptsLeft));
    model->wrongPinAlertDismissed();
    EXPECT_FALSE(model->pin.value().has_value());
    EXPECT_FALSE(model->showWrongPinError.value());

    enterPin(*model, "111111");
    // The first wrong PIN left more than three attempts and this second one leaves exactly three,
    // so the limit is five.
    EXPECT_EQ(model->alertMessage.value(), message(AppPinEntryRetryError::threeAttemptsLeft));
    model->wrongPinAlertDismissed();
    EXPECT_FALSE(sdkBiometricsActive());
    EXPECT_FALSE(model->loading.value());

    // The next PIN starts a new unlock.
    enterPin(*model, fixtures::sdkPin);
    EXPECT_TRUE(sdkBiometricsActive());
}

TEST_F(BiometrySettingsTest, TooManyWrongPinsShowTheHardLockPage) {
    auto model = makeModel();
    model->switchMoved(true);
    // The bound of five keeps the loop finite if the lock never comes, and the second condition
    // stops it as soon as the page appears. The alert is dismissed after the last PIN too, which
    // must not move the model off the hard lock page.
    for (int attempt = 0; attempt < 5 && model->viewState.value() != ViewState::hardLock; ++attempt) {
        enterPin(*model, "111111");
        model->wrongPinAlertDismissed();
    }
    EXPECT_EQ(model->viewState.value(), ViewState::hardLock);
    EXPECT_FALSE(model->loading.value());
}

// isEnabled can change because the model re-reads the SDK or because the user moves the switch.
// Only the second may lead to the PIN page, or a mere refresh would ask for a PIN.
TEST_F(BiometrySettingsTest, OnlyTheUsersMoveOpensThePinPage) {
    auto model = makeModel();
    TestHost host(BiometrySettingsChangeView{[model] { return model; }});
    host.runUntilIdle();
    EXPECT_FALSE(host.find(byIdentifier("biometry_settings_switch")).isOn());

    // The SDK's state changes elsewhere; the page re-reads it when it appears again.
    fixtures::record(env.client->unlockSDK(fixtures::sdkPin));
    env.settle();
    env.activateBiometrics();
    // Turns the switch from off to on without the user; the rendered page must follow and still
    // stay on the overview.
    model->overviewAppeared();
    host.runUntilIdle();
    EXPECT_TRUE(model->isEnabled.value());
    EXPECT_EQ(model->viewState.value(), ViewState::overview);
    EXPECT_FALSE(host.exists(byIdentifier("biometry_settings_pin_entry")));

    host.find(byIdentifier("biometry_settings_switch")).toggle();
    host.runUntilIdle();
    EXPECT_EQ(model->viewState.value(), ViewState::appPinEntry);
    // The switch already shows the wanted position, while biometrics remain active in the SDK
    // until the PIN is confirmed.
    EXPECT_FALSE(model->isEnabled.value());
    EXPECT_TRUE(host.exists(byIdentifier("biometry_settings_pin_entry")));

    // Back returns without touching the SDK.
    model->backToOverview();
    host.runUntilIdle();
    EXPECT_TRUE(sdkBiometricsActive());
    EXPECT_TRUE(host.exists(byIdentifier("biometry_settings_overview")));
}

// Rendering the page is enough to clear the activations, with no tap needed. The count must be
// exactly 1 even after the host has run until idle.
TEST(BiometryChangeHardLockViewTest, ClearsTheActivationsWhenShown) {
    app_test::ensureFontProvider();
    class Texts final : public StoredHardLockTexts {
    public:
        Texts() : StoredHardLockTexts("Locked", "Too many attempts") {}
    };
    auto client = std::make_shared<fixtures::FakeOneAppAuthClient>();
    TestHost host(BiometryChangeHardLockView{std::make_shared<Texts>(), client});
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Too many attempts")));
    EXPECT_EQ(client->clearedAllActivations, 1);
}

} // namespace
} // namespace hvk
