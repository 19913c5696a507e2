// Every problem type of the one-app back-end maps to its case; anything else is technical.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelTolvoOneAppAuth/Api/RequestSigning.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "net/URLError.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

using E = OneAppAuthError;

// Builds a back-end error that differs only in what the mapping might look at, its type and its
// status. An empty optional stands for an answer without a problem type.
APIError problemWithType(std::optional<std::string> type, std::int64_t status = 400) {
    APIError error;
    error.status = status;
    error.type = std::move(type);
    return error;
}

// Problem names without their common prefix, each with the case it must map to. Similar names can
// differ: a blank user id is technical for an enrolment but temporary for a migration, and an
// expired enrolment attempt can be resumed while an expired enrolment has a case of its own. Check
// each name separately before grouping or shortening entries.
const std::vector<std::pair<std::string, OneAppAuthError>>& problemTypes() {
    // Built on first use and then shared, which makes it fine to return a reference to it.
    static const std::vector<std::pair<std::string, OneAppAuthError>> table = {
        {"invalidSignature", E::temporaryWithResume{}},
        {"enrollment.attempts.publicKey.blank", E::temporaryWithResume{}},
        {"enrollment.attempts.publicKey.containsWhitespaces", E::temporaryWithResume{}},
        {"enrollment.attempts.publicKey.notBase64", E::temporaryWithResume{}},
        {"enrollment.attempts.publicKey.exists", E::temporaryWithResume{}},
        {"enrollment.attempts.confirmationCode.provided", E::temporaryWithResume{}},
        {"enrollment.attempts.confirmationCode.tooManyAttempts", E::temporaryWithResume{}},
        {"enrollment.attempts.smsSend.error", E::temporaryWithResume{}},
        {"enrollment.attempts.enrollmentAttempt.notFound", E::temporaryWithResume{}},
        {"enrollment.attempts.enrollmentAttempt.expired", E::temporaryWithResume{}},
        {"migration.attempts.userId.blank", E::temporaryWithResume{}},
        {"migration.attempts.publicKey.blank", E::temporaryWithResume{}},
        {"migration.attempts.publicKey.containsWhitespaces", E::temporaryWithResume{}},
        {"migration.attempts.publicKey.notBase64", E::temporaryWithResume{}},
        {"migration.attempts.publicKey.exists", E::temporaryWithResume{}},
        {"migration.attempts.deviceId.blank", E::temporaryWithResume{}},
        {"migration.attempts.migrationAttempt.notFound", E::temporaryWithResume{}},
        {"migration.attempts.migrationAttempt.expired", E::temporaryWithResume{}},
        {"unexpectedProblem", E::permanent{}},
        {"enrollment.attempts.enrollment.confirmationCode.sentCountMax.exceeded", E::permanent{}},
        {"enrollment.attempts.enrollment.tokenState.invalid", E::permanent{}},
        {"enrollment.attempts.enrollment.userState.invalid", E::permanent{}},
        {"enrollment.attempts.enrollment.recentPhoneNumberChangeByUser", E::permanent{}},
        {"enrollment.attempts.enrollStatus.invalid", E::permanent{}},
        {"enrollment.attempts.userId.invalid", E::permanent{}},
        {"enrollment.attempts.deviceId.invalid", E::permanent{}},
        {"enrollment.attempts.enrollmentAttempt.confirmationCode.failureCountMax.exceeded", E::permanent{}},
        {"migration.attempts.token.notFound", E::permanent{}},
        {"migration.attempts.tokenState.invalid", E::permanent{}},
        {"migration.attempts.userState.invalid", E::permanent{}},
        {"migration.attempts.tokenState.noDevices", E::permanent{}},
        {"migration.attempts.userId.invalid", E::permanent{}},
        {"migration.attempts.deviceId.migratedFromNotFound", E::permanent{}},
        {"enrollment.attempts.userId.blank", E::technical{}},
        {"enrollment.attempts.deviceId.blank", E::technical{}},
        {"enrollment.attempts.confirmationCode.notProvided", E::technical{}},
        {"authentication.failed", E::technical{}},
        {"externalServiceProblem", E::technical{}},
        {"migration.attempts.deviceId.exists", E::technical{}},
        {"enrollment.attempts.activationCodeHash.blank", E::invalidEnrollment{}},
        {"enrollment.attempts.enrollment.notFound", E::invalidEnrollment{}},
        {"enrollment.attempts.enrollment.expired", E::expiredEnrollment{}},
        {"enrollment.attempts.confirmationCode.blank", E::invalidConfirmationCode{}},
        {"enrollment.attempts.confirmationCode.invalid", E::invalidConfirmationCode{}},
        {"serviceMaintenance", E::maintenance{}},
        {"serviceUnavailable", E::maintenance{}},
        {"authentication.userPreConditionFailed", E::userLocked{}},
        {"authentication.tokenPreConditionFailed", E::userLocked{}},
        {"applicationVersion.tooOld", E::mandatoryAppUpdate{}},
    };
    return table;
}

// Sends each name through the mapping twice, with status 400 and with 503, and expects the same
// case both times.
TEST(TolvoOneAppAuthErrorClientTest, EveryProblemTypeMapsToItsCase) {
    const TolvoOneAppAuthErrorClient client;
    // Guards the table itself: an entry lost or added by accident stops the test before the loop.
    // A deliberate change to the table has to change this number too.
    ASSERT_EQ(problemTypes().size(), 49u);
    for (const auto& [name, expected] : problemTypes()) {
        // The mapping expects the full name, for example
        // "urn:problem-type:mapp:serviceMaintenance", which gives the maintenance case.
        const std::string urn = "urn:problem-type:mapp:" + name;
        // Uses the helper's default status of 400.
        EXPECT_EQ(client.mapError(problemWithType(urn)), expected) << urn;
        // 503 commonly means that a service is unavailable, so it would expose a mapping that
        // falls back on the status. "unexpectedProblem", for instance, has to stay permanent and
        // not become maintenance.
        EXPECT_EQ(client.mapError(problemWithType(urn, 503)), expected)
            << urn << ": the status plays no part";
    }
}

// The technical case is the fallback. It takes in unknown or misspelt problem types as well as
// errors that never came from the back-end, such as a lost connection or a failed signature.
TEST(TolvoOneAppAuthErrorClientTest, AnythingElseIsTechnical) {
    const TolvoOneAppAuthErrorClient client;
    const E technical = E::technical{};
    struct Case {
        const char* what;
        // Holds errors of unrelated types, from an API error to a plain std::runtime_error, so the
        // mapping has to cope with a type it does not know.
        Error error;
    };
    // The first five cases each change one thing about a well-formed type: letter case, a trailing
    // space, the name, a missing prefix or a different one. Four of them use the name
    // "serviceUnavailable", which maps to maintenance when matched exactly, so a technical result
    // shows that the comparison makes no allowances.
    const Case cases[] = {
        {"a problem type in other letter case", problemWithType("urn:problem-type:mapp:ServiceUnavailable")},
        {"a problem type with a trailing space",
         problemWithType("urn:problem-type:mapp:serviceUnavailable ")},
        {"an unknown problem type", problemWithType("urn:problem-type:mapp:somethingNew")},
        {"a problem name without its prefix", problemWithType("serviceUnavailable")},
        {"another prefix", problemWithType("urn:problem-type:other:serviceUnavailable")},
        {"no type, even with 503", problemWithType(std::nullopt, 503)},
        {"an empty type", problemWithType("")},
        {"no connection", URLError{URLError::Code::notConnectedToInternet, ""}},
        {"an answer that does not decode",
         DecodingError(DecodingError::Kind::keyNotFound, "CheckAppVersionResponse", "updateRecommended",
                       "missing")},
        {"a request that could not be signed", RequestSigningError{RequestSigningError::Reason::noKey}},
        {"any other error", std::runtime_error("boom")},
    };
    // Every case expects the same result, and the description printed on failure tells which input
    // broke it.
    for (const auto& c : cases)
        EXPECT_EQ(client.mapError(c.error), technical) << c.what;
}

// An error that is already a one-app error must not be mapped a second time. Sent through the
// fallback it would turn technical and lose what it carries.
TEST(TolvoOneAppAuthErrorClientTest, AOneAppErrorPassesUnchangedWithItsPayload) {
    const TolvoOneAppAuthErrorClient client;
    // The inner expression makes the case and the outer one wraps it as a one-app error, the type
    // the mapping has to recognise before it looks for a problem type.
    const auto terms = client.mapError(E(E::termsNotAccepted{"The terms"}));
    // Stops the test on a wrong case, because the next line dereferences the pointer to that case.
    ASSERT_TRUE(terms.is<E::termsNotAccepted>());
    // The text has to survive the mapping, so passing on the kind of error alone is not enough.
    EXPECT_EQ(terms.as<E::termsNotAccepted>()->terms, "The terms");
    // Like the accepted terms above, this case and the two below appear nowhere in the table of
    // problem types. They can come out only if the error is passed through.
    EXPECT_TRUE(client.mapError(E(E::hardLock{})).is<E::hardLock>());
    EXPECT_TRUE(client.mapError(E(E::invalidPhoneNumber{})).is<E::invalidPhoneNumber>());
    EXPECT_TRUE(client.mapError(E(E::migrationWrongPin{})).is<E::migrationWrongPin>());
}

} // namespace
} // namespace hvk
