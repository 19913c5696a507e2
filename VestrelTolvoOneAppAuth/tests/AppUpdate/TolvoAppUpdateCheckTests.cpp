// The app update check: the back-end's version answer or its refusal as the start-up check's
// update data, always one value on the main queue.
#include "TolvoTestSupport.h"

#include "VestrelCore/Networking/APIError.h"
#include "VestrelTolvoOneAppAuth/AppUpdate/TolvoAppUpdateCheck.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "dispatch/TestScheduler.h"
#include "net/URLError.h"
#include "reactive/Sources.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

/// Answers `checkAppVersion` with the scripted publisher and counts the calls; nothing else.
struct VersionService final : VeslTolvoOneAppAuthProtocol {
    // Has to be set before the first check, because calling an empty std::function throws. As a
    // function it can make a new publisher for each call.
    std::function<AnyPublisher<CheckAppVersionResponse, Error>()> answer;
    // Mutable because the counting method is const, as the interface demands.
    mutable int checks = 0;

    // Counts when the method is called, not when its publisher is subscribed to. The last test
    // relies on this to see when the service is asked.
    AnyPublisher<CheckAppVersionResponse, Error> checkAppVersion() const override {
        ++checks;
        return answer();
    }
    // Records a failure without stopping the test, then returns a publisher that fails at once, so
    // a caller waiting for an answer still comes to an end.
    template <class T> static AnyPublisher<T, Error> unused() {
        ADD_FAILURE() << "only the version check is expected";
        return Fail<T>(Error(APIError::general()));
    }
    // This override and those after it ignore their arguments and differ only in the answer type
    // they pass to unused.
    AnyPublisher<EnrollmentAttemptCreateResponse, Error>
    createEnrollmentAttempt(const EnrollmentAttemptCreateRequest&) const override {
        return unused<EnrollmentAttemptCreateResponse>();
    }
    AnyPublisher<EnrollmentAttemptSendConfirmationCodeResponse, Error>
    sendEnrollmentConfirmationCode(const EnrollmentAttemptSendConfirmationCodeRequest&) const override {
        return unused<EnrollmentAttemptSendConfirmationCodeResponse>();
    }
    AnyPublisher<Void, Error>
    submitEnrollmentConfirmationCode(const EnrollmentAttemptSubmitConfirmationCodeRequest&) const override {
        return unused<Void>();
    }
    AnyPublisher<EnrollmentAttemptCompleteResponse, Error>
    completeEnrollmentAttempt(const EnrollmentAttemptCompleteRequest&) const override {
        return unused<EnrollmentAttemptCompleteResponse>();
    }
    AnyPublisher<AuthenticationAttemptCreateResponse, Error>
    createAuthenticationAttempt(const AuthenticationAttemptCreateRequest&) const override {
        return unused<AuthenticationAttemptCreateResponse>();
    }
    AnyPublisher<Void, Error>
    completeAuthenticationAttempt(const AuthenticationAttemptCompleteRequest&) const override {
        return unused<Void>();
    }
    AnyPublisher<Void, Error> authenticationLogout() const override { return unused<Void>(); }
    AnyPublisher<MigrationAttemptCreateResponse, Error>
    createMigrationAttempt(const std::optional<std::string>&,
                           const MigrationAttemptCreateRequest&) const override {
        return unused<MigrationAttemptCreateResponse>();
    }
    AnyPublisher<Void, Error>
    completeMigrationAttempt(const std::optional<std::string>&,
                             const MigrationAttemptCompleteRequest&) const override {
        return unused<Void>();
    }
    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Error> getStatusMessages() const override {
        return unused<std::vector<TolvoMaintenanceResponse>>();
    }
};

APIError refusal(std::string type) {
    APIError error;
    // The status is the same for each refusal built here, so the two refusal rows differ in their
    // type alone. It is the type that must make an update mandatory, not the 426.
    error.status = 426;
    error.type = std::move(type);
    return error;
}

TEST(TolvoAppUpdateCheckTest, EachOutcomeGivesItsUpdateData) {
    using Answer = std::function<AnyPublisher<CheckAppVersionResponse, Error>()>;
    // Returns a function and not a publisher, to fit the service's answer field. Just cannot fail,
    // so its failure type has to be set to match the interface.
    auto answering = [](bool available, bool recommended) -> Answer {
        return [=] { return Just(CheckAppVersionResponse{available, recommended}).setFailureType<Error>(); };
    };
    auto failing = [](Error error) -> Answer { return [=] { return Fail<CheckAppVersionResponse>(error); }; };
    // Stands for a value that is delivered but empty. That is not the same as no value, as the
    // loop below expects exactly one in each case.
    const std::optional<AppUpdateCheckData> none;
    struct Case {
        const char* what;
        Answer answer;
        std::optional<AppUpdateCheckData> expected;
    };
    // Both flags are needed for an optional update: true and true gives data with optionalUpdate
    // true, while either flag alone gives none. The refusal for age gives the same data with
    // false, which marks the update as mandatory.
    const Case cases[] = {
        {"an available and recommended update is optional", answering(true, true),
         AppUpdateCheckData{true, std::nullopt}},
        {"an available but not recommended update", answering(true, false), none},
        {"no update, though recommended", answering(false, true), none},
        {"no update", answering(false, false), none},
        {"a refusal as too old an app is a mandatory update",
         failing(refusal("urn:problem-type:mapp:applicationVersion.tooOld")),
         AppUpdateCheckData{false, std::nullopt}},
        {"another refusal", failing(refusal("urn:problem-type:mapp:serviceUnavailable")), none},
        {"no connection", failing(URLError{URLError::Code::notConnectedToInternet, ""}), none},
        {"an answer that does not decode",
         failing(DecodingError(DecodingError::Kind::keyNotFound, "CheckAppVersionResponse",
                               "updateRecommended", "")),
         none},
    };
    // Service, queue and check are new for each row, so the call count starts at zero and no work
    // is left over from the row before.
    for (const auto& c : cases) {
        auto service = std::make_shared<VersionService>();
        service->answer = c.answer;
        auto mainQueue = std::make_shared<TestScheduler>();
        const TolvoAppUpdateCheck check(service, mainQueue, std::make_shared<TolvoOneAppAuthErrorClient>());

        // The scripted publishers answer at once, so an empty list at this point shows that the
        // value is waiting for the queue and not for the service.
        auto recording = tolvotest::record(check.appUpdateCheckData());
        EXPECT_TRUE(recording.outcome->values.empty()) << c.what << ": delivered only on the main queue";
        // Runs the waiting work on the test's own scheduler, so no real main queue or waiting time
        // is involved.
        mainQueue->advance();
        // Has to stop the test on a mismatch because the first element is read right after it.
        ASSERT_EQ(recording.outcome->values.size(), 1u) << c.what;
        const auto& value = recording.outcome->values[0];
        EXPECT_EQ(value.has_value(), c.expected.has_value()) << c.what;
        // Guards both dereferences. A difference in presence has already been reported by the line
        // before.
        if (value && c.expected) {
            EXPECT_EQ(value->optionalUpdate, c.expected->optionalUpdate) << c.what;
            EXPECT_EQ(value->nextAuthStep, std::nullopt) << c.what;
        }
        // Holds for the failing rows too: an error from the service ends as an empty value and a
        // normal completion, so the start-up is not stopped by it.
        EXPECT_TRUE(recording.outcome->finished) << c.what;
        EXPECT_EQ(service->checks, 1) << c.what;
    }
}

TEST(TolvoAppUpdateCheckTest, EverySubscriptionAsksAgain) {
    auto service = std::make_shared<VersionService>();
    service->answer = [] { return Just(CheckAppVersionResponse{true, true}).setFailureType<Error>(); };
    auto mainQueue = std::make_shared<TestScheduler>();
    const TolvoAppUpdateCheck check(service, mainQueue, std::make_shared<TolvoOneAppAuthErrorClient>());

    // One publisher is kept and subscribed to twice, so the count below speaks about subscriptions
    // and not about calls of this method.
    auto data = check.appUpdateCheckData();
    EXPECT_EQ(service->checks, 0) << "nothing is asked before a subscription";
    auto first = tolvotest::record(data);
    auto second = tolvotest::record(data);
    mainQueue->advance();
    // Two calls show that the answer is neither cached nor shared between subscribers; a later
    // subscription can see a changed version answer.
    EXPECT_EQ(service->checks, 2);
    EXPECT_EQ(first.outcome->values.size(), 1u);
    EXPECT_EQ(second.outcome->values.size(), 1u);
}

} // namespace
} // namespace hvk
