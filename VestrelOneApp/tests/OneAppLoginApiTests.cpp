/*
 * Logs in through the one-app login client and unlocks through the biometrics fetcher, both built
 * over the same SDK client, so an unlock made by one is seen by the other. A fake back end records
 * the name of each operation it is asked for. A test usually locks the SDK, records a publisher,
 * calls settle() so that queued work runs, and then compares the recorded result, the lock state
 * and the list of operations. That list tells a failure that stopped at the SDK, where it stays
 * empty, from one that the back end gave.
 */
#include "FuturaeTestSupport.h"
#include "OneAppFakes.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelOneApp/Login/OneAppAuthenticationApiClient.h"
#include "VestrelOneApp/Login/OneAppBiometricsFetcherClient.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;
using Step = AdditionalAuthenticationStep;

class OneAppLoginTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    /// Enrolled with the SDK PIN (biometric unlock on or off) and locked, as before a login.
    void lockedSdk(bool withBiometrics) {
        enrol("u1");
        if (withBiometrics)
            activateBiometrics();
        // The lock comes after the enrolment and the optional biometrics, so both variants end in
        // the same locked state.
        client->lockSDK();
        // A fatal assertion in a helper returns from the helper only. If the lock fails, the
        // calling test still runs on and reports its own mismatches too.
        ASSERT_TRUE(client->isLocked());
    }

    // The order of these members matters: api and fetcher are initialised from the ones above them
    // and from the client of the base class.
    std::shared_ptr<fixtures::FakeOneAppAuthClient> backEnd =
        std::make_shared<fixtures::FakeOneAppAuthClient>();
    std::shared_ptr<fixtures::MemoryContractStorage> storage =
        std::make_shared<fixtures::MemoryContractStorage>();
    // Handed to api by address, so it has to be declared before api, which is then destroyed
    // first.
    OneAppAuthAttemptManager loginAttempts;
    OneAppAuthenticationApiClient api{{backEnd, client, storage, &loginAttempts}};
    OneAppBiometricsFetcherClient fetcher{client};
};

TEST_F(OneAppLoginTest, PinLoginUnlocksTheSdkThenLogsIn) {
    lockedSdk(false);
    auto login = record(api.authenticatePin(sdkPin));
    settle();
    // The failure text is built only when the expectation fails, and the conditional keeps an
    // empty failure from being dereferenced.
    EXPECT_TRUE(login->finished) << (login->failure ? login->failure->description() : "no answer");
    EXPECT_EQ(login->values.size(), 1u);
    EXPECT_FALSE(client->isLocked());
    // The order is part of the expectation: the back end is asked about additional steps only once
    // it has accepted the login.
    EXPECT_EQ(backEnd->operations,
              (std::vector<std::string>{"authenticate", "requiresAdditionalAuthenticationSteps"}));
}

TEST_F(OneAppLoginTest, WrongPinKeepsTheSdkErrorAndNeverAsksTheBackEnd) {
    lockedSdk(false);
    // One entry per wrong PIN, in the order of the attempts: the first wrong PIN gives
    // moreThanThreeAttemptsLeft, the fourth gives oneAttemptLeft, and the fifth, sent after the
    // loop, gives the hard lock.
    const std::optional<AppPinEntryRetryError> expected[] = {
        AppPinEntryRetryError::moreThanThreeAttemptsLeft, AppPinEntryRetryError::threeAttemptsLeft,
        AppPinEntryRetryError::twoAttemptsLeft, AppPinEntryRetryError::oneAttemptLeft};
    for (const auto& attempts : expected) {
        auto login = record(api.authenticatePin("000000"));
        // Each attempt is settled before the next one starts, so the counter goes down one step
        // per turn.
        settle();
        ASSERT_TRUE(login->failure);
        EXPECT_EQ(*login->failure, AuthenticationError(AuthenticationError::wrongPin{attempts}));
    }
    auto last = record(api.authenticatePin("000000"));
    // Requested before the fifth wrong PIN has been settled, so the right PIN waits behind it and
    // meets the SDK already hard-locked.
    auto right = record(api.authenticatePin(sdkPin));
    settle();
    EXPECT_EQ(last->failure, AuthenticationError(AuthenticationError::hardLock{}));
    EXPECT_EQ(right->failure, AuthenticationError(AuthenticationError::hardLock{}))
        << "a hard-locked SDK takes no PIN";
    EXPECT_TRUE(backEnd->operations.empty());
    EXPECT_TRUE(client->isLocked());
}

TEST_F(OneAppLoginTest, OtherSdkFailuresAreTechnical) {
    // No PIN set: the SDK's own error, which the login screens cannot tell apart.
    auto login = record(api.authenticatePin(sdkPin));
    settle();
    // Nothing was enrolled here, as lockedSdk() is not called. The SDK's error has no counterpart
    // in the login errors and becomes technical instead of a wrong PIN.
    EXPECT_EQ(login->failure, AuthenticationError(AuthenticationError::technical{}));
    EXPECT_TRUE(backEnd->operations.empty());
}

TEST_F(OneAppLoginTest, BiometricLoginAfterTheFetchersUnlock) {
    lockedSdk(true);
    // The prompt's answer is prepared before the factor is requested, so it is there when the
    // prompt comes up during settle().
    prompt->answerNext(BiometricPromptResult::approved);
    auto factor = record(fetcher.getBiometricAuthenticationFactor());
    settle();
    ASSERT_EQ(factor->values.size(), 1u);
    // The factor carries nothing, because the unlock has already taken place inside the fetcher.
    // The SDK being unlocked is the real result.
    EXPECT_TRUE(factor->values[0].is<BiometricAuthenticationFactor::none>());
    EXPECT_FALSE(client->isLocked());

    auto login = record(api.authenticateFactor(factor->values[0]));
    settle();
    EXPECT_TRUE(login->finished);
    EXPECT_EQ(backEnd->operations,
              (std::vector<std::string>{"authenticate", "requiresAdditionalAuthenticationSteps"}));
}

// Two outcomes are told apart: a cancelled prompt gives readingFailed and leaves the SDK locked,
// while an SDK without attempts left gives hardLocked.
TEST_F(OneAppLoginTest, BiometricUnlockFailuresShrinkToTwo) {
    lockedSdk(true);
    prompt->answerNext(BiometricPromptResult::cancelled);
    auto cancelled = record(fetcher.getBiometricAuthenticationFactor());
    settle();
    EXPECT_EQ(cancelled->failure, BiometricsFetcherError::readingFailed);
    EXPECT_TRUE(client->isLocked());

    // Five wrong PINs use up the attempts, the same count as in the wrong-PIN test above. Their
    // results are dropped because only the hard lock they cause matters.
    for (int i = 0; i < 5; ++i)
        record(client->unlockSDK("000000"));
    settle();
    // No prompt answer is prepared this time, since the hard lock is expected to decide the
    // result.
    auto hardLocked = record(fetcher.getBiometricAuthenticationFactor());
    settle();
    EXPECT_EQ(hardLocked->failure, BiometricsFetcherError::hardLocked);
}

TEST_F(OneAppLoginTest, BackEndFailuresPassUnchanged) {
    lockedSdk(false);
    backEnd->authenticateFailure = AuthenticationError::userLocked{};
    auto login = record(api.authenticatePin(sdkPin));
    settle();
    EXPECT_EQ(login->failure, AuthenticationError(AuthenticationError::userLocked{}));
    // The list ends at the refused call: after a failure the question about additional steps is
    // not asked.
    EXPECT_EQ(backEnd->operations, (std::vector<std::string>{"authenticate"}));
}

TEST_F(OneAppLoginTest, AdditionalSteps) {
    struct Case {
        const char* name;
        Step step;
        // Placed in the contract storage before the login. It is the value that ends up as the
        // activation code when the step needs one.
        std::optional<std::string> currentContract;
        std::optional<Error> termsFailure;
        // Empty means that the login is expected to finish without a failure.
        std::optional<AuthenticationError> expected;
        // The activation code expected after the login: "before" if the step leaves it alone,
        // otherwise the current contract or nothing.
        std::optional<std::string> storedCode;
        std::vector<std::string> operations;
    };
    const std::vector<std::string> login = {"authenticate", "requiresAdditionalAuthenticationSteps"};
    // Two operations become three, because the terms are fetched after the step question has been
    // answered.
    auto withTerms = login;
    withTerms.emplace_back("retrieveTermsOfService");
    // With contract "u1", a one-time code or phone number step turns the stored code from "before"
    // into "u1". Without a contract the code becomes empty, so an old value does not survive.
    const Case cases[] = {
        {"none", Step::noAdditionalStep, "u1", std::nullopt, std::nullopt, "before", login},
        {"terms", Step::termsOfServiceRetrivalRequired, "u1", std::nullopt, std::nullopt, "before",
         withTerms},
        {"terms that fail with an authentication error", Step::termsOfServiceRetrivalRequired, "u1",
         Error(AuthenticationError(AuthenticationError::offline{})), AuthenticationError::offline{}, "before",
         withTerms},
        {"terms that fail otherwise", Step::termsOfServiceRetrivalRequired, "u1",
         Error(ContractStorageError::readingFailed()), AuthenticationError::technical{}, "before", withTerms},
        {"one-time code", Step::otpRequired, "u1", std::nullopt, AuthenticationError::otpRequired{}, "u1",
         login},
        {"one-time code without a contract", Step::otpRequired, std::nullopt, std::nullopt,
         AuthenticationError::otpRequired{}, std::nullopt, login},
        {"phone number", Step::phoneNumberChoiceRequired, "u1", std::nullopt,
         AuthenticationError::phoneNumberChoiceRequired{}, "u1", login},
        {"phone number without a contract", Step::phoneNumberChoiceRequired, std::nullopt, std::nullopt,
         AuthenticationError::phoneNumberChoiceRequired{}, std::nullopt, login},
    };
    // Nothing in the loop unlocks the SDK again. The empty factor is expected to go straight to
    // the back end even so.
    lockedSdk(true);
    for (const auto& c : cases) {
        // The fakes are shared by the cases, so each turn resets the list and sets its inputs
        // again.
        backEnd->operations.clear();
        backEnd->additionalStep = {c.step, "+41 •• ••• 12 34"};
        backEnd->termsFailure = c.termsFailure;
        storage->current = c.currentContract;
        // A marker value: if it is still there afterwards, the step did not write the code.
        loginAttempts.activationCode = "before";
        // Hides the operation list of the same name for the rest of the loop body; the cases
        // already hold copies of it.
        auto login = record(api.authenticateFactor(BiometricAuthenticationFactor::none{}));
        settle();
        if (c.expected)
            EXPECT_EQ(login->failure, c.expected) << c.name;
        else
            EXPECT_TRUE(login->finished) << c.name;
        EXPECT_EQ(loginAttempts.activationCode, c.storedCode) << c.name;
        EXPECT_EQ(backEnd->operations, c.operations) << c.name;
    }
}

TEST_F(OneAppLoginTest, TheStepQuestionFailing) {
    lockedSdk(false);
    // Here authenticate succeeds and only the second call fails, and that is still enough to fail
    // the login, with the error unchanged.
    backEnd->additionalStepFailure = AuthenticationError::maintenance{};
    auto login = record(api.authenticatePin(sdkPin));
    settle();
    EXPECT_EQ(login->failure, AuthenticationError(AuthenticationError::maintenance{}));
}

TEST_F(OneAppLoginTest, LogoutTermsAndTheStepsOfOtherVariants) {
    // Nothing is settled in this test, so it also expects these calls to answer at once. The first
    // logout is recorded before the failure is set and therefore succeeds.
    auto loggedOut = record(api.logout());
    backEnd->logoutFailure = Error(ContractStorageError::writingFailed());
    auto failedLogout = record(api.logout());
    backEnd->acceptTermsFailure = AuthenticationError::termsNotAccepted{"terms"};
    auto terms = record(api.acceptTerms());
    EXPECT_TRUE(loggedOut->finished);
    // A storage error is not an authentication error and becomes technical, while the terms error
    // below keeps its type and its text.
    EXPECT_EQ(failedLogout->failure, AuthenticationError(AuthenticationError::technical{}));
    EXPECT_EQ(terms->failure, AuthenticationError(AuthenticationError::termsNotAccepted{"terms"}));
    EXPECT_EQ(backEnd->operations, (std::vector<std::string>{"logout", "logout", "acceptTerms"}));

    backEnd->operations.clear();
    // The calls below have no support in this client: each fails at once with technical, and the
    // back end hears of none of them.
    const AuthenticationError technical = AuthenticationError::technical{};
    EXPECT_EQ(record(api.setAppPin("123456"))->failure, technical);
    EXPECT_EQ(record(api.postOptionalUpdateAuthenticatePin(sdkPin, std::nullopt))->failure, technical);
    EXPECT_EQ(
        record(api.postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor::none{}, std::nullopt))
            ->failure,
        technical);
    EXPECT_TRUE(backEnd->operations.empty());
}

TEST_F(OneAppLoginTest, BiometricsAvailability) {
    // The checks walk one device through four states, and the order matters because each builds on
    // the one before: nothing enrolled, PIN only, biometrics active, biometrics changed.
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::error) << "no unlock method";
    enrol("u1");
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::readingFailed) << "PIN only";
    activateBiometrics();
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), std::nullopt);
    device->changeEnrolledBiometrics();
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::biometricsChanged)
        << "whatever unlock methods are active";
}

} // namespace
} // namespace hvk
