/*
 * Checks that the live client turns the device's biometric prompt into a published value or error.
 * A helper waits for the publisher's result and returns it as a plain value, so the tests queue
 * the prompt's answer on the fixture first and then evaluate.
 */
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/Storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <future>

namespace hvk {
namespace {

// An approval fills value and a failure fills error; both stay empty when the failure is not an
// LAError.
struct Outcome {
    std::optional<bool> value;
    std::optional<LAErrorCode> error;
};

// Blocks until the sink has set the promise. The cancellable is kept in a local so that the
// subscription lives through the wait.
Outcome evaluate(const LAContextClient& client, const std::string& reason) {
    std::promise<Outcome> done;
    auto cancellable = client.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, reason)
                           .sink(
                               [&](const Completion<Error>& completion) {
                                   // A normal finish is passed over because the value has already
                                   // set the promise, and setting it twice would throw.
                                   if (completion.isFailure()) {
                                       const LAError* error = completion.error().as<LAError>();
                                       done.set_value(Outcome{std::nullopt, error ? std::optional(error->code)
                                                                                  : std::nullopt});
                                   }
                               },
                               [&](bool value) {
                                   done.set_value(Outcome{value, std::nullopt});
                               });
    return done.get_future().get();
}

TEST(LAContextClient, LiveEvaluatesThroughThePrompt) {
    fixtures::StorageFixture fixture;
    auto client = LAContextClient::live(fixture.device);
    EXPECT_EQ(client.biometryType(), LABiometryType::faceID);

    const std::vector<std::pair<BiometricPromptResult, Outcome>> cases = {
        {BiometricPromptResult::approved, {true, std::nullopt}},
        {BiometricPromptResult::failed, {std::nullopt, LAErrorCode::authenticationFailed}},
        {BiometricPromptResult::cancelled, {std::nullopt, LAErrorCode::userCancel}},
    };
    for (const auto& [answer, expected] : cases) {
        // Has to come before the evaluation, which waits for the prompt's answer.
        fixture.prompt->answerNext(answer);
        Outcome outcome = evaluate(client, "Log in");
        EXPECT_EQ(outcome.value, expected.value);
        EXPECT_EQ(outcome.error, expected.error);
    }
    // One request per evaluation: the prompt is neither skipped nor repeated.
    ASSERT_EQ(fixture.prompt->requests().size(), cases.size());
    EXPECT_EQ(fixture.prompt->requests().back().localizedReason, "Log in");
}

TEST(LAContextClient, CanEvaluateReportsThePlatformError) {
    fixtures::StorageFixture fixture;
    auto client = LAContextClient::live(fixture.device);
    std::optional<LAError> error;
    EXPECT_TRUE(client.canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, &error));
    // The client was made before this change, so it has to consult the device on each call and not
    // remember what it found when it was created.
    fixture.device->setBiometricsEnrolled(false);
    EXPECT_FALSE(client.canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, LAErrorCode::biometryNotEnrolled);
    EXPECT_EQ(evaluate(client, "x").error, LAErrorCode::biometryNotEnrolled); // no prompt then
}

} // namespace
} // namespace hvk
