/*
 * Runs enrolment, the PIN lock, biometric unlocking and launch checks through the SDK's own calls,
 * and compares the outcome with the service where both keep a record. The SDK, service, device,
 * prompt and clock are fixture members, so a test changes one of them and then watches how the SDK
 * reacts. Calls that answer through a callback go through done, which turns the answer into a
 * plain result. Order matters inside a test: an account and PIN come first, then a lock, relaunch
 * or clock step, then the call under test, because the expected error depends on the lock state
 * and the attempts already used.
 */
#include "SdkFixture.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace hvk::testing {
namespace {

using Code = StrongAuthErrorCode;

class Enrolment : public SdkFixture {};

TEST_F(Enrolment, ACodeWithPinGivesAnAccountOfThisDeviceAndUnlocks) {
    EXPECT_TRUE(sdk->accounts().empty());
    EXPECT_TRUE(sdk->activeUnlockMethods().empty());
    EXPECT_TRUE(sdk->isLocked());

    enrolWithPin("u1");

    // One expected list serves both sides, so the SDK and the service have to agree on the user,
    // the device id and the display name.
    const std::vector<SDKAccount> expected{{"u1", sdk->deviceId(), "User u1"}};
    EXPECT_EQ(sdk->accounts(), expected);
    EXPECT_EQ(service->accounts(), expected);
    EXPECT_FALSE(sdk->isLocked());
    // 3 is the entry a PIN adds. With biometrics active as well the list becomes 3, 1, as the
    // Biometrics tests check.
    EXPECT_EQ(sdk->activeUnlockMethods(), std::vector<int>{3});
}

TEST_F(Enrolment, AShortCodeWorksWithItsGroupingSpaces) {
    auto enrolment = service->createEnrolment("u1", "Anna");
    // This must stop the test on failure, because substr throws when its start lies past the end.
    // Sixteen characters split into four groups of four with three spaces between them.
    ASSERT_EQ(enrolment.shortCode.size(), 16u);
    const std::string grouped = enrolment.shortCode.substr(0, 4) + " " + enrolment.shortCode.substr(4, 4) +
                                " " + enrolment.shortCode.substr(8, 4) + " " + enrolment.shortCode.substr(12);
    auto result = done([&](auto cb) { sdk->enrollWithShortCodeAndSetupPin(grouped, testPin, cb); });
    ASSERT_TRUE(result.ok()) << result.error().description();
    ASSERT_EQ(sdk->accounts().size(), 1u);
    EXPECT_EQ(sdk->accounts()[0].username, "Anna");
}

TEST_F(Enrolment, ACodeEnrolsOnceAndExpires) {
    auto first = service->createEnrolment("u1", "A", 600);
    // Enrolling another user first sets the PIN and unlocks the SDK. Without it the plain enroll
    // calls below would fail with pinNotSet and never reach the check of the code.
    enrolWithPin("u0");
    ASSERT_TRUE(done([&](auto cb) { sdk->enroll(first.activationCode, cb); }).ok());
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->enroll(first.activationCode, cb); })),
              Code::enrollmentCodeInvalid);

    auto late = service->createEnrolment("u2", "B", 600);
    // The code was made with a lifetime of 600 seconds, and at exactly 600 it already counts as
    // expired. The same step also outlasts the unlock window, so the SDK must be unlocked again or
    // the next call would answer sdkLocked.
    advance(600);
    ASSERT_TRUE(unlock().ok());
    auto expired = done([&](auto cb) { sdk->enroll(late.activationCode, cb); });
    EXPECT_EQ(codeOf(expired), Code::enrollmentExpired);
    EXPECT_EQ(expired.error().rawCode(), 500);
    // The short code belongs to the same enrolment as the activation code and runs out together
    // with it.
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->enrollWithShortCode(late.shortCode, cb); })),
              Code::enrollmentExpired);
}

// Four of the five cases pass the same real activation code, and the successful enrolment at the
// end shows that none of those refusals used it up. The fifth passes a code that does not exist.
TEST_F(Enrolment, RefusalsLeaveTheCodeUsable) {
    auto enrolment = service->createEnrolment("u1", "A");
    struct Case {
        const char* name;
        // The lambdas take the callback as auto, and storing them in this type fixes it to
        // StrongAuthDone. They hold enrolment by reference and run only in the loop below.
        std::function<void(StrongAuthDone)> start;
        Code expected;
    };
    const Case cases[] = {
        {"no PIN set yet", [&](auto cb) { sdk->enroll(enrolment.activationCode, cb); }, Code::pinNotSet},
        {"short PIN", [&](auto cb) { sdk->enrollAndSetupPin(enrolment.activationCode, "12345", cb); },
         Code::invalidPinFormat},
        {"PIN with a letter",
         [&](auto cb) { sdk->enrollAndSetupPin(enrolment.activationCode, "12345a", cb); },
         Code::invalidPinFormat},
        {"unknown code", [&](auto cb) { sdk->enrollAndSetupPin("NOSUCHCODE", testPin, cb); },
         Code::enrollmentCodeInvalid},
        {"full code as short code",
         [&](auto cb) { sdk->enrollWithShortCodeAndSetupPin(enrolment.activationCode, testPin, cb); },
         Code::enrollmentCodeInvalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeOf(done(c.start)), c.expected) << c.name;
    EXPECT_TRUE(sdk->accounts().empty());
    EXPECT_TRUE(done([&](auto cb) { sdk->enrollAndSetupPin(enrolment.activationCode, testPin, cb); }).ok());
}

// The second code meets two refusals, first for the locked SDK and then for bringing a PIN when
// one is set, and still enrols afterwards. The new account therefore joins the existing PIN
// instead of replacing it.
TEST_F(Enrolment, WithoutPinNeedsAnUnlockedSdkAndASecondPinIsRefused) {
    enrolWithPin("u1");
    sdk->lock();
    auto second = service->createEnrolment("u2", "B");
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->enroll(second.activationCode, cb); })), Code::sdkLocked);
    ASSERT_TRUE(unlock().ok());
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->enrollAndSetupPin(second.activationCode, "246810", cb); })),
              Code::pinAlreadySet);
    EXPECT_TRUE(done([&](auto cb) { sdk->enroll(second.activationCode, cb); }).ok());
    EXPECT_EQ(sdk->accounts().size(), 2u);
}

class PinLock : public SdkFixture {};

TEST_F(PinLock, WrongPinsCountDownToTheHardLock) {
    enrolWithPin();
    sdk->lock();
    // Five attempts are allowed. The first wrong PIN leaves four, reported as "many" with raw code
    // 40164, the fourth leaves one with 40161, and the fifth leaves none and gives hardLocked with
    // 41002. Both arrays are indexed by the same counter, so they must stay the same length.
    const Code expected[] = {Code::wrongPinManyAttemptsLeft, Code::wrongPinThreeAttemptsLeft,
                             Code::wrongPinTwoAttemptsLeft, Code::wrongPinOneAttemptLeft, Code::hardLocked};
    const int raw[] = {40164, 40163, 40162, 40161, 41002};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        auto result = unlock("000000");
        EXPECT_EQ(codeOf(result), expected[i]) << "attempt " << i + 1;
        EXPECT_EQ(result.error().rawCode(), raw[i]);
        EXPECT_TRUE(sdk->isLocked());
    }
    // Hard-locked: the right PIN and every other way in are refused too, also after a restart.
    EXPECT_EQ(codeOf(unlock()), Code::hardLocked);
    // Biometrics were not activated in this test, yet the answer is hardLocked and not
    // biometricsNotActive, so the hard lock has to be checked first.
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->unlockWithBiometrics("Unlock", cb); })), Code::hardLocked);
    relaunch();
    EXPECT_EQ(codeOf(unlock()), Code::hardLocked);

    // Reset is the way out of the hard lock here. It removes the PIN too, which is why the next
    // unlock reports pinNotSet.
    sdk->reset();
    EXPECT_TRUE(sdk->accounts().empty());
    EXPECT_EQ(codeOf(unlock()), Code::pinNotSet);
}

// Two wrong PINs leave three attempts, and the third one after the relaunch reports two, so the
// count must be stored and not just held in memory. A successful unlock puts it back to five, and
// the next wrong PIN reports "many" again. Wrong PINs count even while the SDK is still unlocked
// from enrolment.
TEST_F(PinLock, TheRightPinRestoresTheAttemptsAndRestartsDoNot) {
    enrolWithPin();
    EXPECT_EQ(codeOf(unlock("111111")), Code::wrongPinManyAttemptsLeft);
    EXPECT_EQ(codeOf(unlock("111111")), Code::wrongPinThreeAttemptsLeft);
    relaunch();
    EXPECT_EQ(codeOf(unlock("111111")), Code::wrongPinTwoAttemptsLeft);
    ASSERT_TRUE(unlock().ok());
    EXPECT_EQ(codeOf(unlock("111111")), Code::wrongPinManyAttemptsLeft);
}

TEST_F(PinLock, AnUnlockLastsTheConfiguredDurationOnTheClock) {
    enrolWithPin();
    // Locking first makes the window start at the unlock below and not at the enrolment.
    sdk->lock();
    EXPECT_TRUE(sdk->isLocked());
    ASSERT_TRUE(unlock().ok());
    // The window is 60 seconds long. At 59.5 the SDK is still open, and at exactly 60 it is
    // locked, so the end of the window belongs to the locked side.
    advance(59.5);
    EXPECT_FALSE(sdk->isLocked());
    advance(0.5);
    EXPECT_TRUE(sdk->isLocked());

    ASSERT_TRUE(unlock().ok());
    sdk->lock();
    EXPECT_TRUE(sdk->isLocked());
    // A new launch starts locked whatever the window was.
    ASSERT_TRUE(unlock().ok());
    relaunch();
    EXPECT_TRUE(sdk->isLocked());
}

// Reading and lowering the attempt count must be one indivisible step. If two callers read the
// same count, a raw code would appear twice, for example 40164, and 41002 would be missing.
TEST_F(PinLock, ConcurrentWrongPinsEachTakeOneAttempt) {
    enrolWithPin();
    // The SDK's own callback queue, and callers on threads of their own.
    auto environment = this->environment();
    environment.callbackQueue = nullptr;
    // This launch uses the same stored state, so the PIN set above is still in force.
    sdk = StrongAuthSdk::launch(configuration(), environment);
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<int> codes;
    std::vector<std::thread> callers;
    for (int i = 0; i < 5; ++i)
        callers.emplace_back([&] {
            sdk->unlock("000000", [&](StrongAuthResult<StrongAuthNothing> result) {
                // Answers arrive on a thread other than the waiting one, so the list is touched
                // only under the mutex.
                std::lock_guard lock(mutex);
                codes.push_back(result.ok() ? 0 : result.error().rawCode());
                answered.notify_all();
            });
        });
    for (auto& caller : callers)
        caller.join();
    std::unique_lock lock(mutex);
    // Joining the callers ends their calls, but the answers may still be on their way. The
    // predicate also covers answers that came in before the wait began.
    ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(20), [&] { return codes.size() == 5; }));
    // The threads finish in no fixed order, so only the set of codes can be compared.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{40161, 40162, 40163, 40164, 41002}));
}

// Each test here starts locked, with both the PIN and biometrics active.
class Biometrics : public SdkFixture {
protected:
    void SetUp() override {
        enrolWithPin();
        // Activation has to sit between enrolling and locking, since a locked SDK refuses it.
        ASSERT_TRUE(done([&](auto cb) { sdk->activateBiometrics(cb); }).ok());
        sdk->lock();
    }
    StrongAuthResult<StrongAuthNothing> unlockWithBiometrics() {
        return done([&](auto cb) { sdk->unlockWithBiometrics("Unlock the app", cb); });
    }
};

TEST_F(Biometrics, ThePromptUnlocksAndItsRefusalsDoNot) {
    EXPECT_EQ(sdk->activeUnlockMethods(), (std::vector<int>{3, 1}));
    // No answer was queued, so the prompt approves by default.
    ASSERT_TRUE(unlockWithBiometrics().ok());
    EXPECT_FALSE(sdk->isLocked());
    ASSERT_EQ(prompt->requests().size(), 1u);
    EXPECT_EQ(prompt->requests()[0].localizedReason, "Unlock the app");
    EXPECT_EQ(prompt->requests()[0].policy, LAPolicy::deviceOwnerAuthenticationWithBiometrics);

    struct Case {
        BiometricPromptResult answer;
        Code expected;
    };
    // Choosing the fallback counts as cancelled, not as failed, so an app sees the same code for
    // both ways of leaving the prompt.
    const Case cases[] = {{BiometricPromptResult::cancelled, Code::biometricsCancelled},
                          {BiometricPromptResult::fallback, Code::biometricsCancelled},
                          {BiometricPromptResult::failed, Code::biometricsFailed}};
    for (const auto& c : cases) {
        // The successful unlock above left the SDK open. Without this lock the isLocked check in
        // the first round would fail.
        sdk->lock();
        prompt->answerNext(c.answer);
        EXPECT_EQ(codeOf(unlockWithBiometrics()), c.expected) << int(c.answer);
        EXPECT_TRUE(sdk->isLocked());
    }
}

TEST_F(Biometrics, AChangeOfEnrolledBiometricsDisablesThemUntilReactivated) {
    device->changeEnrolledBiometrics();
    EXPECT_TRUE(sdk->haveBiometricsChanged());
    // The changed biometrics drop out of the active methods at once, before anyone tries to use
    // them.
    EXPECT_EQ(sdk->activeUnlockMethods(), std::vector<int>{3});
    EXPECT_EQ(codeOf(unlockWithBiometrics()), Code::biometricsChanged);
    EXPECT_TRUE(prompt->requests().empty()) << "no prompt for a binding that cannot hold";

    ASSERT_TRUE(unlock().ok());
    // Activating again binds to the biometrics enrolled now, which clears the change. It needs the
    // PIN unlock just before it.
    ASSERT_TRUE(done([&](auto cb) { sdk->activateBiometrics(cb); }).ok());
    EXPECT_FALSE(sdk->haveBiometricsChanged());
    sdk->lock();
    EXPECT_TRUE(unlockWithBiometrics().ok());
}

/// Changes the enrolled biometrics while its prompt is up, then passes it.
class ChangingPrompt : public BiometricPromptPresenter {
public:
    explicit ChangingPrompt(SimulatedDevice& device)
        : device_(device) {}
    void present(const BiometricPromptRequest&, std::function<void(BiometricPromptResult)> answer) override {
        // The change must come before the answer, so that the SDK receives an approval for
        // biometrics that no longer match.
        device_.changeEnrolledBiometrics();
        answer(BiometricPromptResult::approved);
    }

private:
    SimulatedDevice& device_;
};

// A check made only before showing the prompt would miss this case. The SDK has to compare again
// after the approval, and the refusal must leave it locked.
TEST_F(Biometrics, AChangeDuringThePromptIsNotAnUnlock) {
    device->setPromptPresenter(std::make_shared<ChangingPrompt>(*device));
    EXPECT_EQ(codeOf(unlockWithBiometrics()), Code::biometricsChanged);
    EXPECT_TRUE(sdk->isLocked());
}

TEST_F(Biometrics, ActivationNeedsAnUnlockedSdkWithEnrolledBiometrics) {
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->activateBiometrics(cb); })), Code::sdkLocked);
    ASSERT_TRUE(unlock().ok());
    device->setBiometricsEnrolled(false);
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->activateBiometrics(cb); })), Code::biometricsUnavailable);

    // Deactivation works although no biometrics are enrolled on the device. Afterwards no change
    // is reported, because there is no binding left to compare with.
    ASSERT_TRUE(done([&](auto cb) { sdk->deactivateBiometrics(cb); }).ok());
    EXPECT_EQ(sdk->activeUnlockMethods(), std::vector<int>{3});
    EXPECT_FALSE(sdk->haveBiometricsChanged());
    EXPECT_EQ(codeOf(unlockWithBiometrics()), Code::biometricsNotActive);
}

class Launch : public SdkFixture {};

TEST_F(Launch, RefusesAnIncompleteConfiguration) {
    struct Case {
        const char* name;
        std::function<void(SDKConfiguration&)> change;
    };
    const Case cases[] = {
        {"no id", [](auto& c) { c.sdkId.clear(); }},
        {"no key", [](auto& c) { c.sdkKey.clear(); }},
        {"no address", [](auto& c) { c.baseUrl.clear(); }},
        {"no duration", [](auto& c) { c.lockConfiguration.unlockDuration = 0; }},
        {"no attempts", [](auto& c) { c.lockConfiguration.maxPinAttempts = 0; }},
    };
    for (const auto& c : cases) {
        // Each case changes a new copy, so exactly one field is wrong at a time.
        auto configuration = this->configuration();
        c.change(configuration);
        try {
            StrongAuthSdk::launch(configuration, environment());
            // Reached only if launch returns. Launch reports its errors by throwing, not through a
            // callback.
            ADD_FAILURE() << c.name << ": launched";
        } catch (const StrongAuthError& error) {
            EXPECT_EQ(error.code(), Code::invalidArgument) << c.name;
        }
    }
}

TEST_F(Launch, TheServiceServesOnlyTheSdkKeyItWasGiven) {
    service->setSdkCredentials("hvk-test-sdk", "another-key");
    try {
        StrongAuthSdk::launch(configuration(), environment());
        ADD_FAILURE() << "launched with a wrong key";
    } catch (const StrongAuthError& error) {
        EXPECT_EQ(error.code(), Code::invalidSdkCredentials);
        // The error text may end up in logs, so it must not repeat the configured key.
        EXPECT_EQ(error.message().find("test-only-sdk-key"), std::string::npos);
    }
    service->setSdkCredentials("hvk-test-sdk", "test-only-sdk-key");
    EXPECT_NO_THROW(StrongAuthSdk::launch(configuration(), environment()));
}

TEST_F(Launch, ResetGivesANewDeviceWithoutAccountsOrPin) {
    enrolWithPin();
    const auto before = sdk->deviceId();
    sdk->reset();
    EXPECT_NE(sdk->deviceId(), before);
    EXPECT_TRUE(sdk->accounts().empty());
    EXPECT_TRUE(sdk->activeUnlockMethods().empty());
    EXPECT_TRUE(sdk->isLocked());
    // The relaunch shows that reset also cleared the stored state and not just the running object.
    relaunch();
    EXPECT_TRUE(sdk->accounts().empty());
    // The new device can enrol again with a new PIN.
    enrolWithPin("u1", "246810");
    sdk->lock();
    EXPECT_TRUE(unlock("246810").ok());
}

} // namespace
} // namespace hvk::testing
