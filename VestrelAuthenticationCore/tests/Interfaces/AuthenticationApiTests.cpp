/*
 * Tests the login API as a set of replaceable closures, in its preview, failing and custom forms,
 * and then the helpers that convert errors and screen the next login steps. One table of calls
 * drives every operation through the same checks. Each returned publisher is handed to a
 * Recording, which exposes the values, the failure and whether the stream ended. Time comes from a
 * test scheduler, so delays pass only when a test advances it.
 */
#include "AuthenticationFakes.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::Recording;
using namespace std::chrono_literals;
using LoginStep = AuthenticationApi::Step;

// The seven operations, each called with some arguments.
std::vector<std::pair<const char*, std::function<LoginStep(AuthenticationApi&)>>> everyLoginStep() {
    using F = BiometricAuthenticationFactor;
    // The order and the arguments are fixed data for the closure test, which expects them back
    // entry by entry. A new operation needs a row here and an entry there.
    return {
        {"authenticateFactor", [](AuthenticationApi& api) { return api.authenticateFactor(F::none{}); }},
        {"authenticatePin", [](AuthenticationApi& api) { return api.authenticatePin("123456"); }},
        {"logout", [](AuthenticationApi& api) { return api.logout(); }},
        {"setAppPin", [](AuthenticationApi& api) { return api.setAppPin("654321"); }},
        {"acceptTerms", [](AuthenticationApi& api) { return api.acceptTerms(); }},
        {"postOptionalUpdateAuthenticateFactor",
         [](AuthenticationApi& api) {
             // This call passes a next step and the PIN variant below passes none, so both states
             // of the optional argument are covered.
             return api.postOptionalUpdateAuthenticateFactor(F::bioSecureId{"id"}, NextAuthStep::CONTINUE_REQUIRED);
         }},
        {"postOptionalUpdateAuthenticatePin",
         [](AuthenticationApi& api) { return api.postOptionalUpdateAuthenticatePin("111111", std::nullopt); }},
    };
}

TEST(AuthenticationApiClient, ThePreviewAnswersEveryStepTwoSecondsLater) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto api = AuthenticationApiClient::preview(scheduler);
    // All seven calls share one scheduler whose clock is never reset. Each round uses up 1999 + 1
    // = 2000 ms, so the next call starts at a later time and its delay must count from there.
    for (const auto& [name, call] : everyLoginStep()) {
        Recording step(call(api));
        scheduler->advance(1999ms);
        EXPECT_TRUE(step.values().empty()) << name;
        EXPECT_FALSE(step.ended()) << name;
        scheduler->advance(1ms);
        EXPECT_EQ(step.values().size(), 1u) << name;
        EXPECT_TRUE(step.finished()) << name;
    }
}

TEST(AuthenticationApiClient, AFailingValueFailsEveryStepWithItsErrorTwoSecondsLater) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto api = AuthenticationApiClient::failing(AuthenticationError::offline{}, scheduler);
    // No value may precede the error, and the error must not come early: at 1999 ms the stream is
    // still open, at 2000 ms it has failed.
    for (const auto& [name, call] : everyLoginStep()) {
        Recording step(call(api));
        scheduler->advance(1999ms);
        EXPECT_FALSE(step.ended()) << name;
        scheduler->advance(1ms);
        EXPECT_TRUE(step.values().empty()) << name;
        ASSERT_TRUE(step.failure()) << name;
        EXPECT_TRUE(step.failure()->is<AuthenticationError::offline>()) << name;
    }
}

// The first call starts at 0 ms and is due at 2000 ms; the second starts at 1500 ms and is due at
// 3500 ms. The checks fall on exactly those two moments, so a timer shared by both calls would be
// noticed.
TEST(AuthenticationApiClient, EachStepCountsItsTwoSecondsFromItsOwnCall) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto api = AuthenticationApiClient::preview(scheduler);
    Recording first(api.logout());
    scheduler->advance(1500ms);
    Recording second(api.acceptTerms());
    scheduler->advance(500ms);
    EXPECT_TRUE(first.finished());
    EXPECT_FALSE(second.ended());
    scheduler->advance(1500ms);
    EXPECT_TRUE(second.finished());
}

TEST(AuthenticationApiClient, TheRecordPassesTheArgumentsToTheClosureOfTheSameName) {
    std::vector<std::string> seen;
    // Notes the call and answers with a publisher that succeeds at once, so this test needs no
    // scheduler.
    auto record = [&](std::string entry) {
        seen.push_back(std::move(entry));
        return Just(Void{}).setFailureType<AuthenticationError>();
    };
    auto step = [](const std::optional<NextAuthStep>& next) {
        return next ? std::string(rawValue(*next)) : std::string("none");
    };
    // The closures are matched by position. Those for authenticatePin and setAppPin have the same
    // signature, so swapping them would still compile; the different prefixes in the recorded text
    // reveal it.
    AuthenticationApiClient api(
        [&](const BiometricAuthenticationFactor& f) {
            return record(std::string("factor:") + (f.is<BiometricAuthenticationFactor::none>() ? "none" : "id"));
        },
        [&](const std::string& pin) { return record("pin:" + pin); }, [&] { return record("logout"); },
        [&](const std::string& pin) { return record("setAppPin:" + pin); }, [&] { return record("acceptTerms"); },
        [&](const BiometricAuthenticationFactor&, std::optional<NextAuthStep> next) {
            return record("updateFactor:" + step(next));
        },
        [&](const std::string& pin, std::optional<NextAuthStep> next) {
            return record("updatePin:" + pin + ":" + step(next));
        });
    // The recordings are dropped straight away, since only the entries left in seen matter.
    for (const auto& [name, call] : everyLoginStep())
        Recording(call(api));
    EXPECT_EQ(seen, (std::vector<std::string>{"factor:none", "pin:123456", "logout", "setAppPin:654321",
                                              "acceptTerms", "updateFactor:CONTINUE_REQUIRED",
                                              "updatePin:111111:none"}));
}

TEST(AuthenticationApi, GeneralErrorsBecomeTechnicalUnlessTheyAreAuthenticationErrors) {
    EXPECT_TRUE(toAuthenticationError(Error(AuthenticationError(AuthenticationError::hardLock{})))
                    .is<AuthenticationError::hardLock>());
    // The conversion must unwrap the original error and not rebuild it from its case alone, or the
    // number of attempts left would be lost.
    auto wrongPin = toAuthenticationError(Error(AuthenticationError(AuthenticationError::wrongPin{AppPinEntryRetryError::twoAttemptsLeft})));
    ASSERT_TRUE(wrongPin.as<AuthenticationError::wrongPin>());
    EXPECT_EQ(wrongPin.as<AuthenticationError::wrongPin>()->attempts, AppPinEntryRetryError::twoAttemptsLeft)
        << "the payload is kept";
    EXPECT_TRUE(toAuthenticationError(Error(std::runtime_error("socket closed"))).is<AuthenticationError::technical>());
    // An error from the biometrics code gets no special treatment: a cancelled prompt becomes
    // technical, just like a runtime_error.
    EXPECT_TRUE(toAuthenticationError(Error(BiometricsFetcherError::biometricsCancelled)).is<AuthenticationError::technical>());
}

TEST(AuthenticationApi, TheNextStepCheckFailsAtTheFirstMandatoryStep) {
    struct Case {
        const char* name;
        std::vector<NextAuthStep> steps;
        std::vector<NextAuthStep> passed;
        std::optional<AuthenticationError> failure;
    };
    using S = NextAuthStep;
    // A mandatory step is not delivered as a value; it ends the stream with its error. In the
    // password case the first step passes, the second fails, and OTP_REQUIRED is never seen. In
    // the PIN case two mandatory steps follow each other and the earlier one decides the error,
    // with nothing passed.
    const Case cases[] = {
        {"ordinary steps pass", {S::PASSWORD_REQUIRED, S::MTAN_OTP_REQUIRED}, {S::PASSWORD_REQUIRED, S::MTAN_OTP_REQUIRED}, std::nullopt},
        {"password change", {S::PASSWORD_REQUIRED, S::MANDATORY_PASSWORD_CHANGE, S::OTP_REQUIRED}, {S::PASSWORD_REQUIRED},
         AuthenticationError::passwordChange{}},
        {"PIN change", {S::MANDATORY_PIN_CHANGE, S::MANDATORY_PASSWORD_CHANGE}, {}, AuthenticationError::pinChange{}},
        {"terms", {S::TERMS_OF_SERVICES_RETRIEVAL_REQUIRED, S::TERMS_OF_SERVICES_ACCEPT_REQUIRED},
         {S::TERMS_OF_SERVICES_RETRIEVAL_REQUIRED}, AuthenticationError::termsAcceptanceRequired{}},
    };
    for (const auto& c : cases) {
        Recording checked(checkRequiredAuthSteps(publisher(c.steps)));
        EXPECT_EQ(checked.values(), c.passed) << c.name;
        if (c.failure) {
            ASSERT_TRUE(checked.failure()) << c.name;
            // The checked stream fails with a general error type, so the AuthenticationError has
            // to be extracted before the two can be compared.
            const auto* error = checked.failure()->as<AuthenticationError>();
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(*error, *c.failure) << c.name;
        } else {
            EXPECT_TRUE(checked.finished()) << c.name;
        }
    }
}

TEST(AuthenticationApi, TheNextStepCheckPassesAnUpstreamFailureOn) {
    PassthroughSubject<NextAuthStep, AuthenticationError> steps;
    // The subscription has to exist before the first send, because a passthrough subject keeps no
    // values for later subscribers.
    Recording checked(checkRequiredAuthSteps(AnyPublisher<NextAuthStep, AuthenticationError>(steps)));
    steps.send(NextAuthStep::USERNAME_REQUIRED);
    // The check must forward this error unchanged, after the step that had already passed.
    steps.send(Completion<AuthenticationError>::failure(AuthenticationError::blocked{}));
    EXPECT_EQ(checked.values(), std::vector<NextAuthStep>{NextAuthStep::USERNAME_REQUIRED});
    ASSERT_TRUE(checked.failure());
    ASSERT_TRUE(checked.failure()->as<AuthenticationError>());
    EXPECT_TRUE(checked.failure()->as<AuthenticationError>()->is<AuthenticationError::blocked>());
}

} // namespace
} // namespace hvk
