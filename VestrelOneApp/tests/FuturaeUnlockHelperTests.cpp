/*
 * Tests how the unlock helper brings a locked SDK back to use: biometrics first, then the PIN
 * entry, ending in an unlocked, failed or hard-locked state. The fixture joins a helper to the
 * live client, a counter for PIN attempts, a switch for biometric availability and screens that
 * keep the actions they are given. A test locks the SDK, calls unlock, advances the queues and
 * then plays the user through those recorded actions. Callers that wait at the same time share one
 * attempt and get its result together.
 */
#include "FuturaeTestSupport.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;
using State = UnlockSdkState;

/// Stands in for the SDK PIN entry module: keeps the actions it was built with.
class RecordingScreens final : public FuturaeUnlockScreens {
public:
    // Each build of the view overwrites the recorded actions, so a test must have the PIN entry
    // built before it uses them. The method is const, and the write goes through the shared
    // pointer.
    AnyView pinEntry(const FuturaeAppPinEntryActions& actions) const override {
        *lastActions = actions;
        return Text("SDK PIN entry");
    }
    AnyView hardLock() const override { return Text("Hard lock"); }
    std::shared_ptr<FuturaeAppPinEntryActions> lastActions = std::make_shared<FuturaeAppPinEntryActions>();
};

class FuturaeUnlockHelperTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    // The base environment and the members below are ready before this body runs, so client, queue
    // and screens can be used here. The closures hold copies of the shared pointers, so a test can
    // change the values behind them later.
    FuturaeUnlockHelperTest() {
        auto defaults = UserDefaultsClient::mock();
        defaults.appPinTryCount = [count = tryCount] { return *count; };
        defaults.appPinTryCountSet = [count = tryCount](std::int64_t value) { *count = value; };
        defaults.appPinTryCountReset = [count = tryCount] { *count = 0; };
        auto fetcher = std::make_shared<BiometricsFetcherClient>(
            [] {
                return Fail<BiometricAuthenticationFactor, BiometricsFetcherError>(
                    BiometricsFetcherError::error);
            },
            [available = biometricsAvailable]() -> std::optional<BiometricsFetcherError> {
                if (*available)
                    return std::nullopt;
                // An error means biometrics are unavailable, and an empty optional means they can
                // be used.
                return BiometricsFetcherError::biometricsChanged;
            });
        helper = FuturaeUnlockHelper::make({client, defaults, fetcher, mainQueue, screens});
        // Recording starts before a test acts, so the list of states begins with `initial`.
        states = record(helper->state.publisher());
    }

    /// Enrolled with the SDK PIN, biometric unlock on or off, and locked.
    void lockedSdk(bool withBiometrics) {
        enrol();
        if (withBiometrics)
            activateBiometrics();
        client->lockSDK();
        ASSERT_TRUE(client->isLocked());
    }
    /// What the PIN entry does for an entered PIN: asks the SDK, tells the helper of a success,
    /// and ends the attempt on a hard lock.
    std::optional<Error> enterPin(const std::string& pin) {
        // The first settle brings the SDK's answer, the second lets the helper act on it. A plain
        // wrong PIN calls neither action, so the attempt stays open. The returned optional is
        // empty when no failure arrived.
        auto unlocked = record(client->unlockSDK(pin));
        settle();
        if (unlocked->finished)
            screens->lastActions->pinAccepted();
        else if (unlocked->failure && unlocked->failure->is<AuthenticationError>() &&
                 unlocked->failure->as<AuthenticationError>()->is<AuthenticationError::hardLock>())
            screens->lastActions->unlockFailed(*unlocked->failure);
        settle();
        return unlocked->failure;
    }
    /// The PIN entry as the helper's view builds it for the current state.
    void showScreens() {
        // The host goes away at the end of this method; the actions stay usable because pinEntry
        // copied them into `lastActions`.
        TestHost host(helper->unlockView(Text("Screen")));
        host.runUntilIdle();
    }

    // Starts at 3 so that a reset, which gives 0, can be told from a counter nobody touched.
    std::shared_ptr<std::int64_t> tryCount = std::make_shared<std::int64_t>(3);
    std::shared_ptr<bool> biometricsAvailable = std::make_shared<bool>(true);
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<FuturaeUnlockHelper> helper;
    std::shared_ptr<fixtures::Received<State, Never>> states;
};

bool isHardLock(const std::optional<Error>& error) {
    return error && error->is<AuthenticationError>() &&
           error->as<AuthenticationError>()->is<AuthenticationError::hardLock>();
}

TEST_F(FuturaeUnlockHelperTest, AnUnlockedSdkIsUnlockedAtOnce) {
    enrol();
    auto unlocked = record(helper->unlock());
    EXPECT_TRUE(unlocked->pending()) << "the work runs as a task on the main queue";
    mainQueue->advance();
    EXPECT_TRUE(unlocked->finished);
    EXPECT_EQ(helper->state.value(), State::unlocked);
    EXPECT_EQ(*tryCount, 3) << "the PIN attempt counter is left as it was";
    EXPECT_TRUE(prompt->requests().empty());
}

// No prompt answer is scripted, and the prompt passes. The single request also shows that
// activating biometrics in lockedSdk raised no prompt of its own.
TEST_F(FuturaeUnlockHelperTest, BiometricsFirstWhenActive) {
    lockedSdk(true);
    auto unlocked = record(helper->unlock());
    settle();
    EXPECT_TRUE(unlocked->finished);
    EXPECT_EQ(states->values, (std::vector<State>{State::initial, State::biometric, State::unlocked}));
    EXPECT_EQ(*tryCount, 0);
    EXPECT_FALSE(client->isLocked());
    EXPECT_EQ(prompt->requests().size(), 1u);
}

TEST_F(FuturaeUnlockHelperTest, ACancelledPromptFallsBackToThePin) {
    lockedSdk(true);
    // The answer has to be queued before the unlock starts, since the prompt takes it while the
    // queues settle.
    prompt->answerNext(BiometricPromptResult::cancelled);
    auto unlocked = record(helper->unlock());
    settle();
    EXPECT_EQ(helper->state.value(), State::pin);
    EXPECT_TRUE(unlocked->pending()) << "the caller now waits for the PIN";

    showScreens();
    EXPECT_TRUE(screens->lastActions->isBiometricsAvailable);
    EXPECT_FALSE(enterPin(sdkPin));
    EXPECT_TRUE(unlocked->finished);
    EXPECT_EQ(helper->state.value(), State::unlocked);
    EXPECT_EQ(*tryCount, 0);
}

TEST_F(FuturaeUnlockHelperTest, PinOnlyShowsThePinEntryWithoutAPrompt) {
    lockedSdk(false);
    *biometricsAvailable = false;
    auto unlocked = record(helper->unlock());
    // Only the main queue moves: reaching the PIN entry takes no work on the SDK queue.
    mainQueue->advance();
    EXPECT_EQ(helper->state.value(), State::pin);
    EXPECT_TRUE(prompt->requests().empty());
    showScreens();
    EXPECT_FALSE(screens->lastActions->isBiometricsAvailable);

    EXPECT_TRUE(enterPin("000000")) << "a wrong PIN";
    EXPECT_TRUE(unlocked->pending()) << "the PIN entry lets the user try again";
    EXPECT_FALSE(enterPin(sdkPin));
    EXPECT_TRUE(unlocked->finished);
}

TEST_F(FuturaeUnlockHelperTest, EveryWaitingCallerIsResumed) {
    lockedSdk(true);
    prompt->answerNext(BiometricPromptResult::cancelled);
    auto first = record(helper->unlock());
    auto second = record(helper->unlock());
    settle();
    EXPECT_EQ(prompt->requests().size(), 1u) << "the second caller joins the attempt under way";
    std::vector<std::optional<Error>> direct;
    // Joins while the PIN entry is already up and is counted at once, without a turn of the queue:
    // two publishers and this callback make 3.
    helper->unlockAsync([&](std::optional<Error> error) { direct.push_back(error); });
    EXPECT_EQ(helper->pendingUnlocks(), 3u);

    showScreens();
    screens->lastActions->biometricsAction(); // the user tries biometrics again, and passes
    settle();
    EXPECT_TRUE(first->finished);
    EXPECT_TRUE(second->finished);
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_FALSE(direct[0]);
    EXPECT_EQ(helper->pendingUnlocks(), 0u);
    EXPECT_EQ(states->values, (std::vector<State>{State::initial, State::biometric, State::pin,
                                                  State::biometric, State::unlocked}));
}

TEST_F(FuturaeUnlockHelperTest, ACallerFindingTheSdkUnlockedTakesTheWaitingOnesAlong) {
    lockedSdk(false);
    auto first = record(helper->unlock());
    mainQueue->advance();
    ASSERT_EQ(helper->state.value(), State::pin);
    // This unlock goes straight to the client, so none of the PIN entry's actions tells the helper
    // about it.
    auto unlockedElsewhere = record(client->unlockSDK(sdkPin));
    settle();
    ASSERT_TRUE(unlockedElsewhere->finished);

    auto second = record(helper->unlock());
    mainQueue->advance();
    EXPECT_TRUE(second->finished);
    EXPECT_TRUE(first->finished);
    EXPECT_EQ(helper->state.value(), State::unlocked);
}

TEST_F(FuturaeUnlockHelperTest, ALockedSdkWithoutUnlockMethodFailsAtOnce) {
    // Nothing was enrolled, so the SDK is locked and has no method to unlock it. The helper then
    // fails the caller and leaves the state at `initial`, not `failed`.
    ASSERT_TRUE(client->isLocked());
    ASSERT_EQ(client->checkActiveUnlockMethods(), FuturaeUnlockType::none);
    auto unlocked = record(helper->unlock());
    mainQueue->advance();
    ASSERT_TRUE(unlocked->failure);
    const auto* error = unlocked->failure->as<OneAppAuthError>();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is<OneAppAuthError::technical>());
    EXPECT_EQ(helper->state.value(), State::initial);
    EXPECT_EQ(helper->pendingUnlocks(), 0u);
}

TEST_F(FuturaeUnlockHelperTest, AHardLockAtThePinEndsTheAttemptForEveryone) {
    lockedSdk(false);
    auto first = record(helper->unlock());
    auto second = record(helper->unlock());
    mainQueue->advance();
    showScreens();
    std::optional<Error> last;
    // The first wrong PINs leave both callers waiting. Once the SDK answers with a hard lock,
    // enterPin passes it to unlockFailed, and both callers receive that same kind of error.
    for (int attempt = 0; attempt < 5; ++attempt)
        last = enterPin("000000");
    EXPECT_TRUE(isHardLock(last));
    EXPECT_EQ(helper->state.value(), State::hardLocked);
    EXPECT_TRUE(isHardLock(first->failure));
    EXPECT_TRUE(isHardLock(second->failure));
    EXPECT_EQ(helper->pendingUnlocks(), 0u);
}

TEST_F(FuturaeUnlockHelperTest, AHardLockAtTheBiometricPromptEndsTheAttempt) {
    lockedSdk(true);
    // The recorders are dropped at once, so these answers are not seen, yet the attempts count:
    // the check below finds biometrics as the only method left.
    for (int attempt = 0; attempt < 5; ++attempt)
        record(client->unlockSDK("000000"));
    settle();
    ASSERT_EQ(client->checkActiveUnlockMethods(), FuturaeUnlockType::biometrics);
    auto unlocked = record(helper->unlock());
    settle();
    EXPECT_TRUE(isHardLock(unlocked->failure));
    EXPECT_EQ(helper->state.value(), State::hardLocked) << "not the PIN entry: the PIN is locked too";
}

TEST_F(FuturaeUnlockHelperTest, AnotherEndingErrorFailsTheWaitersAndTheNextUnlockStartsAfresh) {
    lockedSdk(false);
    auto first = record(helper->unlock());
    mainQueue->advance();
    showScreens();
    // The action is called directly with an error that is no hard lock. It reaches the waiting
    // caller with its type kept, and the state becomes `failed`, not `hardLocked`.
    screens->lastActions->unlockFailed(StrongAuthError(StrongAuthErrorCode::storageFailed, "disk full"));
    settle();
    ASSERT_TRUE(first->failure);
    EXPECT_TRUE(first->failure->is<StrongAuthError>());
    EXPECT_EQ(helper->state.value(), State::failed);

    auto again = record(helper->unlock());
    mainQueue->advance();
    EXPECT_EQ(helper->state.value(), State::pin);
    // The PIN entry is not built again here; the actions recorded during the first attempt also
    // complete the second.
    EXPECT_FALSE(enterPin(sdkPin));
    EXPECT_TRUE(again->finished);
}

TEST_F(FuturaeUnlockHelperTest, APinEntryFinishingWithNobodyWaiting) {
    // No enrolment or unlock call came before. The helper still moves to `unlocked` and resets the
    // counter from 3 to 0.
    helper->finishUnlock();
    mainQueue->advance();
    EXPECT_EQ(helper->state.value(), State::unlocked);
    EXPECT_EQ(*tryCount, 0);
}

TEST_F(FuturaeUnlockHelperTest, TheWrappedScreenFollowsTheState) {
    lockedSdk(true);
    prompt->answerNext(BiometricPromptResult::cancelled);
    // One host stays up for the whole test, so it must redraw as the state changes. It also builds
    // the PIN entry, which gives enterPin its actions without showScreens.
    TestHost host(helper->unlockView(Text("Screen")));
    EXPECT_TRUE(host.exists(byText("Screen")));

    auto unlocked = record(helper->unlock());
    mainQueue->advance(); // the unlock task
    mainQueue->advance(); // the biometric task: the prompt is up
    host.runUntilIdle();
    EXPECT_EQ(helper->state.value(), State::biometric);
    EXPECT_FALSE(host.exists(byText("Screen"))) << "the loading view stands in during the prompt";
    EXPECT_FALSE(host.exists(byText("SDK PIN entry")));

    // Delivers the scripted cancellation, which moves the state from `biometric` to `pin`.
    settle();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("SDK PIN entry")));
    EXPECT_FALSE(host.exists(byText("Screen")));

    for (int attempt = 0; attempt < 5; ++attempt)
        enterPin("000000");
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Hard lock")));
    EXPECT_TRUE(isHardLock(unlocked->failure));
}

} // namespace
} // namespace hvk
