// The SDK PIN entry and the forgotten-PIN screen, shown by the unlock helper over a real
// simulated SDK: typed on the keypad as a user would.
#include "FuturaeTestSupport.h"
#include "VestrelCore/App/tests/AppTestSupport.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Pin/FuturaePinEntryScreens.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "di/Container.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;
using State = UnlockSdkState;

// Has to differ from sdkPin and be just as long, because the entry starts its check by itself once
// the last digit is typed.
constexpr const char* wrongPin = "111111";

/// The services the PIN screens resolve, in a registry that is the root while it lives.
class PinEntryServices {
public:
    // Members are initialised in the order of their declaration, so the old root is noted and the
    // child registry made from it before the body switches the root. Declaring registry ahead of
    // previousRoot_ would change that order.
    PinEntryServices()
        : previousRoot_(container_.root())
        , registry(container_.makeChildRegistry(container_.root())) {
        container_.setRoot(registry);
    }
    // Puts the earlier root back, so that services registered for one test are not resolved by the
    // next.
    ~PinEntryServices() { container_.setRoot(previousRoot_); }

private:
    Container& container_ = Container::shared();
    Registry& previousRoot_;

public:
    Registry& registry;
};

// Builds an authentication client from a list of functions matched by position. They answer at
// once with fixed results, and the one that increments activationsCleared leaves a trace for the
// tests. The shared counter keeps that function valid however long the client lives.
std::shared_ptr<AuthClientFailing> oneAppAuthClient(std::shared_ptr<int> activationsCleared) {
    auto done = [] { return Just(Void{}).setFailureType<Error>(); };
    return std::make_shared<AuthClientFailing>(
        [done](std::shared_ptr<LAContext>) { return done(); }, done, [] { return Just(false).setFailureType<Error>(); },
        [done](AppPinSelectionOption) { return done(); },
        [](std::optional<std::string>, std::string) { return Just(true).setFailureType<Error>(); },
        [](std::string) { return Just(true).setFailureType<Error>(); }, [] { return true; }, [] { return false; },
        [] { return Just(Void{}).setFailureType<AuthenticationError>(); }, done,
        [](const std::function<void()>& completion) { completion(); },
        [activationsCleared] { ++*activationsCleared; }, [] { return false; }, done, [] { return false; });
}

// Puts a FuturaeUnlockHelper and its screen on top of the simulated SDK. The services are declared
// before the helper and the host, so they are destroyed after them and remain the root registry
// while the screen is taken down.
class FuturaeAppPinEntryTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    FuturaeAppPinEntryTest() {
        app_test::ensureFontProvider();
        defaults = UserDefaultsClient::mock();
        // The three functions share one counter, so copies of defaults, such as those given to the
        // registry and the helper, see the same count. They have to be set before those copies are
        // made. Tests read and preset the count through tryCount.
        defaults.appPinTryCount = [count = tryCount] { return *count; };
        defaults.appPinTryCountSet = [count = tryCount](std::int64_t value) { *count = value; };
        defaults.appPinTryCountReset = [count = tryCount] { *count = 0; };
        auto& registry = services.registry;
        registry.register_<FuturaeProtocol>([c = client] { return c; });
        registry.register_<UserDefaultsClient>([d = defaults] { return d; });
        registry.register_<Scheduler>([q = mainQueue] { return q; }, "mainQueue");
        registry.register_<AuthenticationProtocol>([cleared = activationsCleared] { return oneAppAuthClient(cleared); });
        registry.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); });
        registry.register_<SimulatedDevice>([d = device] { return d; });
        auto fetcher = std::make_shared<BiometricsFetcherClient>(
            [] {
                return Fail<BiometricAuthenticationFactor, BiometricsFetcherError>(BiometricsFetcherError::error);
            },
            []() -> std::optional<BiometricsFetcherError> { return std::nullopt; });
        // Created after the registrations, so that whatever the screens resolve is already in
        // place.
        helper = FuturaeUnlockHelper::make(
            {client, defaults, fetcher, mainQueue, std::make_shared<FuturaePinEntryScreens>()});
        host = std::make_unique<TestHost>(helper->unlockView(Text("Screen")));
    }

    /// Enrolled, biometric unlock on or off, locked, and a caller waiting for the unlock.
    void waitingForThePin(bool withBiometrics = false) {
        // The order matters: biometrics are switched on while the SDK is still open, then it is
        // locked, and the unlock is requested last. With biometrics, the first prompt is answered
        // as cancelled in advance, which makes the helper fall back to the PIN.
        enrol();
        if (withBiometrics)
            activateBiometrics();
        client->lockSDK();
        ASSERT_TRUE(client->isLocked());
        if (withBiometrics)
            prompt->answerNext(BiometricPromptResult::cancelled);
        // The recorder keeps what the caller of unlock() receives, so a test can tell a pending,
        // an answered and a failed request apart.
        waiter = record(helper->unlock());
        run();
        ASSERT_EQ(helper->state.value(), State::pin);
        ASSERT_TRUE(host->exists(byIdentifier("sdk_pin_entry_view")));
    }
    /// The SDK, the main queue and the screen, until nothing is left to do.
    void run() {
        // Work on one side can create work on the other: a key press starts an SDK check, and its
        // answer changes the screen. The two are therefore run in turn for four rounds, with a
        // last pass of the host for what the final settle left.
        for (int round = 0; round < 4; ++round) {
            host->runUntilIdle();
            settle();
        }
        host->runUntilIdle();
    }
    void tapKeys(const std::string& keys) {
        // The character '<' stands for backspace. Any other character becomes part of the key's
        // identifier, so '1' taps pin_key_1.
        for (char key : keys)
            host->find(byIdentifier(key == '<' ? std::string("pin_key_backspace") : std::string("pin_key_") + key))
                .tap();
    }
    // Types and waits for the outcome. tapKeys alone leaves a started check unanswered, which the
    // test about keys tapped during a check relies on.
    void type(const std::string& keys) {
        tapKeys(keys);
        run();
    }
    // Gives nullopt when no alert is shown, so one call serves for both the presence and the
    // title.
    std::optional<std::string> alertTitle() {
        auto alert = host->findIfAny(byKind(ElementKind::alert));
        if (!alert)
            return std::nullopt;
        return alert->element().text;
    }
    void tapOk() {
        // The search finds the label, while the tap belongs to the control around it.
        host->find(byText(L10n::generic_ok())).interactiveAncestor().tap();
        run();
    }

    PinEntryServices services;
    UserDefaultsClient defaults;
    std::shared_ptr<std::int64_t> tryCount = std::make_shared<std::int64_t>(0);
    std::shared_ptr<int> activationsCleared = std::make_shared<int>(0);
    std::shared_ptr<FuturaeUnlockHelper> helper;
    std::shared_ptr<fixtures::Received<Void, Error>> waiter;
    std::unique_ptr<TestHost> host;
};

TEST_F(FuturaeAppPinEntryTest, TheRightPinUnlocksTheSdkAndResumesTheWaitingCaller) {
    *tryCount = 3;
    waitingForThePin();
    type(sdkPin);
    EXPECT_FALSE(client->isLocked());
    EXPECT_EQ(helper->state.value(), State::unlocked);
    // A successful unlock delivers a Void value, so a non-empty list means that the caller was
    // answered.
    ASSERT_FALSE(waiter->values.empty()) << (waiter->failure ? waiter->failure->description() : "still waiting");
    EXPECT_EQ(*tryCount, 0) << "a successful unlock resets the count";
    EXPECT_TRUE(host->exists(byText("Screen")));
    EXPECT_FALSE(host->exists(byIdentifier("sdk_pin_entry_view")));
}

TEST_F(FuturaeAppPinEntryTest, WrongPinsCountDownWithTheAttemptsAlertsToTheForgottenPinScreen) {
    waitingForThePin();
    // The counter holds failures, not attempts left: after one wrong PIN three remain, after three
    // wrong PINs one remains, and the fourth gives the locked alert.
    const struct {
        std::int64_t count;
        AppPinEntryRetryError alert;
    } steps[] = {
        {1, AppPinEntryRetryError::threeAttemptsLeft},
        {2, AppPinEntryRetryError::twoAttemptsLeft},
        {3, AppPinEntryRetryError::oneAttemptLeft},
        {4, AppPinEntryRetryError::locked},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.count);
        type(wrongPin);
        EXPECT_EQ(*tryCount, step.count);
        ASSERT_EQ(alertTitle(), title(step.alert));
        EXPECT_EQ(host->find(byKind(ElementKind::alert)).element().extras().value, message(step.alert));
        // The alert has to be closed before the next round can type again, and on the fourth round
        // closing it is what opens the forgotten-PIN screen.
        tapOk();
        EXPECT_FALSE(alertTitle());
        EXPECT_TRUE(waiter->pending()) << "a wrong PIN does not end the attempt";
        // Compared in each round, so the screen must stay away for counts 1 to 3 and appear at 4.
        EXPECT_EQ(host->exists(byIdentifier("sdk_pin_forgotten_view")), step.count == 4);
    }
    EXPECT_FALSE(host->exists(byIdentifier("sdk_pin_forgotten_back_button"))) << "no way back after the fourth";
    EXPECT_TRUE(client->isLocked());
}

TEST_F(FuturaeAppPinEntryTest, ACountLeftAtFourFromAnEarlierRunShowsTheLockedAlertAtOnce) {
    *tryCount = 4;
    waitingForThePin();
    type(wrongPin);
    // The stored count goes on from 4 to 5 and still gives the locked alert, so counts above four
    // have to be covered as well, not just four itself.
    EXPECT_EQ(*tryCount, 5);
    EXPECT_EQ(alertTitle(), title(AppPinEntryRetryError::locked));
}

TEST_F(FuturaeAppPinEntryTest, TheSdkHardLockEndsTheAttemptWithTheHardLockPageAndNoAlert) {
    waitingForThePin();
    // The SDK allows five: four spent elsewhere leave one.
    for (int i = 0; i < 4; ++i) {
        // These attempts go straight to the client and bypass the entry, so the SDK uses up four
        // while tryCount stays at 0. The PIN typed afterwards is the SDK's fifth wrong one,
        // although it is the entry's first.
        auto spent = record(client->unlockSDK(wrongPin));
        settle();
        ASSERT_TRUE(spent->failure);
    }
    type(wrongPin);
    // A first failure seen by the entry would normally show the alert for three attempts left. The
    // SDK's hard lock takes precedence over it.
    EXPECT_FALSE(alertTitle());
    EXPECT_EQ(*tryCount, 0) << "the hard lock is not counted";
    EXPECT_EQ(helper->state.value(), State::hardLocked);
    ASSERT_TRUE(waiter->failure) << "the waiting caller is answered";
    // The waiter receives the general Error type, and as<>() gives null when something other than
    // an AuthenticationError is inside.
    const auto* auth = waiter->failure->as<AuthenticationError>();
    ASSERT_NE(auth, nullptr) << waiter->failure->description();
    EXPECT_TRUE(auth->is<AuthenticationError::hardLock>());
    EXPECT_TRUE(host->exists(byIdentifier("hard_lock_view")));
    EXPECT_FALSE(host->exists(byIdentifier("sdk_pin_entry_view")));
}

TEST_F(FuturaeAppPinEntryTest, KeysTappedWhileACheckRunsStartNoSecondCheck) {
    waitingForThePin();
    tapKeys(wrongPin);
    // Runs the host but not the SDK, so the check of the wrong PIN has begun and has no answer
    // yet.
    host->runUntilIdle();
    // The SDK has not answered yet: make the dots read the right PIN.
    tapKeys(std::string("<") + sdkPin[5]);
    // Six backspaces empty the entry and the right PIN fills it again, so the full length is
    // reached a second time while the first check is open.
    tapKeys(std::string("<<<<<<") + sdkPin);
    host->runUntilIdle();
    run();
    EXPECT_TRUE(client->isLocked()) << "the right PIN typed during the check was not tried";
    // A count of 1 shows that only the first PIN was checked. If the second had been tried as
    // well, the SDK would have been unlocked.
    EXPECT_EQ(*tryCount, 1);
    EXPECT_EQ(alertTitle(), title(AppPinEntryRetryError::threeAttemptsLeft));
    EXPECT_TRUE(waiter->pending());
    // After the alert the entry takes a PIN again.
    tapOk();
    type(sdkPin);
    EXPECT_FALSE(client->isLocked());
    EXPECT_FALSE(waiter->values.empty());
}

TEST_F(FuturaeAppPinEntryTest, TheForgottenPinLinkOpensTheScreenWithReactivationOnlyAndBackReturns) {
    waitingForThePin();
    host->find(byIdentifier("pin_forgotten_button")).tap();
    run();
    ASSERT_TRUE(host->exists(byIdentifier("sdk_pin_forgotten_view")));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_forgot_app_pin_title())));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_login_error_reactivate_app_button_title())));
    // The fixture was prepared without biometrics here, so reactivation is the only way on that is
    // offered.
    EXPECT_FALSE(host->exists(byText(L10n::authentication_forgot_app_pin_login_button_text(L10n::generic_face_id()))))
        << "biometric unlock is not active in the SDK";
    host->find(byIdentifier("sdk_pin_forgotten_back_button")).tap();
    run();
    EXPECT_FALSE(host->exists(byIdentifier("sdk_pin_forgotten_view")));
    EXPECT_TRUE(host->exists(byIdentifier("sdk_pin_entry_view")));
}

TEST_F(FuturaeAppPinEntryTest, ReactivationClearsTheActivationsAndForcesTheLogout) {
    waitingForThePin();
    host->find(byIdentifier("pin_forgotten_button")).tap();
    run();
    host->find(byText(L10n::authentication_login_error_reactivate_app_button_title())).interactiveAncestor().tap();
    run();
    // Exactly one clearing, so a single tap must not trigger it twice.
    EXPECT_EQ(*activationsCleared, 1);
    EXPECT_TRUE(AppCore::shared().logoutState.value().is<LogoutState::forcedLogout>());
    // The logout goes to the shared AppCore, which outlives the test, so its state is set back for
    // the tests that follow.
    AppCore::shared().logoutState = LogoutState::none{};
}

TEST_F(FuturaeAppPinEntryTest, WithBiometricUnlockActiveTheForgottenPinScreenOffersItAndItReplacesTheEntry) {
    // Biometrics are active but the first prompt was cancelled, which is how the PIN entry comes
    // up although biometric unlock is available.
    waitingForThePin(true);
    host->find(byIdentifier("pin_forgotten_button")).tap();
    run();
    const auto biometricLogin = L10n::authentication_forgot_app_pin_login_button_text(L10n::generic_face_id());
    ASSERT_TRUE(host->exists(byText(biometricLogin))) << host->dump();
    EXPECT_TRUE(host->exists(byText(L10n::authentication_login_error_reactivate_app_button_title())));
    // The answer is set before the tap, because the prompt appears and is answered while run()
    // works.
    prompt->answerNext(BiometricPromptResult::approved);
    host->find(byText(biometricLogin)).interactiveAncestor().tap();
    run();
    EXPECT_FALSE(client->isLocked());
    EXPECT_EQ(helper->state.value(), State::unlocked);
    // The caller that began waiting before the detour through the forgotten-PIN screen is still
    // the one that gets the result.
    EXPECT_FALSE(waiter->values.empty());
    EXPECT_TRUE(host->exists(byText("Screen")));
}

} // namespace
} // namespace hvk
