/*
 * Pins down how mapOneAppAuthError turns errors into a OneAppAuthError. An APIError is mapped by
 * its problem type, a OneAppAuthError passes through unchanged, and the other errors tried here
 * become technical. Equality looks at the case and not at the payload, so the table test proves
 * cases only, and the pass-through test has to open the payload itself. The helpers problem and
 * prefixed build the inputs for the mapping tests.
 */
#include "VestrelCore/Networking/APIError.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hvk {
namespace {

// Only the type and the status are set. The table test keeps the default status of 400 for its
// rows, which shows that one status can lead to many different cases.
APIError problem(std::optional<std::string> type, std::int64_t status = 400) {
    APIError error;
    error.status = status;
    error.type = std::move(type);
    return error;
}

// Adds the namespace that the mapping requires: "serviceUnavailable" becomes
// "urn:problem-type:mapp:serviceUnavailable", and the bare name is not recognised.
std::string prefixed(const char* name) {
    return std::string("urn:problem-type:mapp:") + name;
}

// Because payloads are ignored, a passing EXPECT_EQ on two errors says nothing about attempts or
// terms. A test that cares about them must read them with as<>().
TEST(OneAppAuthErrorTest, ValuesAreEqualByCaseWhateverTheirPayload) {
    using E = OneAppAuthError;
    EXPECT_EQ(E(E::migrationWrongPin{AppPinEntryRetryError::oneAttemptLeft}),
              E(E::migrationWrongPin{AppPinEntryRetryError::moreThanThreeAttemptsLeft}));
    // A missing payload equals a present one as well, not just two different values.
    EXPECT_EQ(E(E::migrationWrongPin{std::nullopt}), E(E::migrationWrongPin{AppPinEntryRetryError::locked}));
    EXPECT_EQ(E(E::termsNotAccepted{"terms"}), E(E::termsNotAccepted{std::nullopt}));
    EXPECT_NE(E(E::technical{}), E(E::temporaryWithResume{})) << "the same screen, not the same case";
    EXPECT_NE(E(E::termsNotAccepted{}), E(E::migrationWrongPin{}));
    // A default-constructed client error is the currentAccountNotFound case.
    EXPECT_EQ(FuturaeClientError(), FuturaeClientError(FuturaeClientError::currentAccountNotFound{}));
    // Equal values must have equal hashes, or unordered containers would not find them. The braces
    // build a second default error.
    EXPECT_EQ(std::hash<FuturaeClientError>{}(FuturaeClientError()), std::hash<FuturaeClientError>{}({}));
}

// The 49 problem types of the one-app back-end, as its documentation groups them.
TEST(OneAppAuthErrorTest, EveryProblemTypeMapsToItsCase) {
    using E = OneAppAuthError;
    // Each row is a problem type without its prefix and the case it must give. Similar names can
    // differ in outcome: a blank enrollment deviceId is technical, while a blank migration
    // deviceId is temporaryWithResume. The cases therefore cannot be derived from the last part of
    // the name.
    const struct {
        const char* name;
        E expected;
    } cases[] = {
        {"enrollment.attempts.userId.blank", E::technical{}},
        {"enrollment.attempts.deviceId.blank", E::technical{}},
        {"enrollment.attempts.confirmationCode.notProvided", E::technical{}},
        {"authentication.failed", E::technical{}},
        {"externalServiceProblem", E::technical{}},
        {"migration.attempts.deviceId.exists", E::technical{}},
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
        {"enrollment.attempts.confirmationCode.blank", E::invalidConfirmationCode{}},
        {"enrollment.attempts.confirmationCode.invalid", E::invalidConfirmationCode{}},
        {"enrollment.attempts.activationCodeHash.blank", E::invalidEnrollment{}},
        {"enrollment.attempts.enrollment.notFound", E::invalidEnrollment{}},
        {"enrollment.attempts.enrollment.expired", E::expiredEnrollment{}},
        {"authentication.userPreConditionFailed", E::userLocked{}},
        {"authentication.tokenPreConditionFailed", E::userLocked{}},
        {"serviceMaintenance", E::maintenance{}},
        {"serviceUnavailable", E::maintenance{}},
        {"applicationVersion.tooOld", E::mandatoryAppUpdate{}},
    };
    for (const auto& c : cases) {
        // Kept in a variable so that the failure text can show the case that was actually given.
        auto mapped = mapOneAppAuthError(problem(prefixed(c.name)));
        EXPECT_EQ(mapped, c.expected) << c.name << " gave " << mapped.description();
    }
}

TEST(OneAppAuthErrorTest, AnythingElseIsTechnical) {
    // Near misses of a listed type. The match is exact: a trailing space, a different letter case,
    // a missing prefix or a shortened prefix is enough to lose serviceUnavailable, which would
    // otherwise give maintenance. An absent type, an empty one and an unknown name after the right
    // prefix end the same way.
    const std::optional<std::string> unlisted[] = {
        std::nullopt,
        prefixed("serviceUnavailable") + " ",
        "urn:problem-type:mapp:ServiceUnavailable",
        "URN:PROBLEM-TYPE:MAPP:serviceUnavailable",
        "serviceUnavailable",
        "urn:problem-type:serviceUnavailable",
        prefixed(""),
        prefixed("somethingNew"),
        "",
    };
    // Nine types with three statuses give 27 combinations. A 401 or 503 without a known type stays
    // technical, so the status does not stand in for the type.
    for (const auto& type : unlisted)
        for (std::int64_t status : {0, 401, 503})
            EXPECT_TRUE(mapOneAppAuthError(problem(type, status)).is<OneAppAuthError::technical>())
                << type.value_or("(no type)") << " " << status;
    // Errors that are no APIError at all carry no problem type, and these two fall to the same
    // case.
    EXPECT_TRUE(mapOneAppAuthError(std::runtime_error("offline")).is<OneAppAuthError::technical>());
    EXPECT_TRUE(mapOneAppAuthError(FuturaeClientError()).is<OneAppAuthError::technical>());
}

TEST(OneAppAuthErrorTest, AOneAppErrorPassesUnchangedPayloadIncluded) {
    // The terms text is what could get lost here, and equality would not notice, so it is compared
    // on its own.
    auto mapped = mapOneAppAuthError(OneAppAuthError(OneAppAuthError::termsNotAccepted{"the terms"}));
    // as<>() gives a pointer to the payload, so the case is confirmed before it is followed.
    ASSERT_TRUE(mapped.is<OneAppAuthError::termsNotAccepted>());
    EXPECT_EQ(mapped.as<OneAppAuthError::termsNotAccepted>()->terms, "the terms");
    auto pin = mapOneAppAuthError(
        OneAppAuthError(OneAppAuthError::migrationWrongPin{AppPinEntryRetryError::twoAttemptsLeft}));
    // The number of attempts has to survive too, since the PIN alerts differ by it.
    EXPECT_EQ(pin.as<OneAppAuthError::migrationWrongPin>()->attempts, AppPinEntryRetryError::twoAttemptsLeft);
    EXPECT_TRUE(
        mapOneAppAuthError(OneAppAuthError(OneAppAuthError::hardLock{})).is<OneAppAuthError::hardLock>());
}

} // namespace
} // namespace hvk
