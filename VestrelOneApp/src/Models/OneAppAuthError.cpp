/*
 * Translates failures into the app's own sign-in errors. A back-end problem type loses its common
 * prefix, is looked up in a constant table and comes out as a tag, from which errorOf builds the
 * real error. The lookup by text reports an unknown type as empty, while the mapping of a whole
 * Error has an answer for everything and falls back to technical. Callers that must tell an
 * unknown type from a technical one therefore need the lookup by text.
 */
#include "VestrelOneApp/Models/OneAppAuthError.h"

#include "VestrelCore/Networking/APIError.h"

#include <array>
#include <utility>

namespace hvk {

namespace {

// Plain tags keep the table a compile-time constant; the error object is made on a match.
// OneAppAuthError::hardLock has no tag here, so no problem type can lead to it.
enum class Mapped {
    technical,
    permanent,
    temporaryWithResume,
    invalidConfirmationCode,
    invalidEnrollment,
    expiredEnrollment,
    userLocked,
    maintenance,
    mandatoryAppUpdate,
};

// The one-app back-end's problem types, without their common prefix "urn:problem-type:mapp:".
constexpr std::array<std::pair<std::string_view, Mapped>, 49> problemTypes{{
    {"enrollment.attempts.userId.blank", Mapped::technical},
    {"enrollment.attempts.deviceId.blank", Mapped::technical},
    {"enrollment.attempts.confirmationCode.notProvided", Mapped::technical},
    {"authentication.failed", Mapped::technical},
    {"externalServiceProblem", Mapped::technical},
    {"migration.attempts.deviceId.exists", Mapped::technical},

    {"unexpectedProblem", Mapped::permanent},
    {"enrollment.attempts.enrollment.confirmationCode.sentCountMax.exceeded", Mapped::permanent},
    {"enrollment.attempts.enrollment.tokenState.invalid", Mapped::permanent},
    {"enrollment.attempts.enrollment.userState.invalid", Mapped::permanent},
    {"enrollment.attempts.enrollment.recentPhoneNumberChangeByUser", Mapped::permanent},
    {"enrollment.attempts.enrollStatus.invalid", Mapped::permanent},
    {"enrollment.attempts.userId.invalid", Mapped::permanent},
    {"enrollment.attempts.deviceId.invalid", Mapped::permanent},
    {"enrollment.attempts.enrollmentAttempt.confirmationCode.failureCountMax.exceeded", Mapped::permanent},
    {"migration.attempts.token.notFound", Mapped::permanent},
    {"migration.attempts.tokenState.invalid", Mapped::permanent},
    {"migration.attempts.userState.invalid", Mapped::permanent},
    {"migration.attempts.tokenState.noDevices", Mapped::permanent},
    {"migration.attempts.userId.invalid", Mapped::permanent},
    {"migration.attempts.deviceId.migratedFromNotFound", Mapped::permanent},

    {"invalidSignature", Mapped::temporaryWithResume},
    {"enrollment.attempts.publicKey.blank", Mapped::temporaryWithResume},
    {"enrollment.attempts.publicKey.containsWhitespaces", Mapped::temporaryWithResume},
    {"enrollment.attempts.publicKey.notBase64", Mapped::temporaryWithResume},
    {"enrollment.attempts.publicKey.exists", Mapped::temporaryWithResume},
    {"enrollment.attempts.confirmationCode.provided", Mapped::temporaryWithResume},
    {"enrollment.attempts.confirmationCode.tooManyAttempts", Mapped::temporaryWithResume},
    {"enrollment.attempts.smsSend.error", Mapped::temporaryWithResume},
    {"enrollment.attempts.enrollmentAttempt.notFound", Mapped::temporaryWithResume},
    {"enrollment.attempts.enrollmentAttempt.expired", Mapped::temporaryWithResume},
    {"migration.attempts.userId.blank", Mapped::temporaryWithResume},
    {"migration.attempts.publicKey.blank", Mapped::temporaryWithResume},
    {"migration.attempts.publicKey.containsWhitespaces", Mapped::temporaryWithResume},
    {"migration.attempts.publicKey.notBase64", Mapped::temporaryWithResume},
    {"migration.attempts.publicKey.exists", Mapped::temporaryWithResume},
    {"migration.attempts.deviceId.blank", Mapped::temporaryWithResume},
    {"migration.attempts.migrationAttempt.notFound", Mapped::temporaryWithResume},
    {"migration.attempts.migrationAttempt.expired", Mapped::temporaryWithResume},

    {"enrollment.attempts.confirmationCode.blank", Mapped::invalidConfirmationCode},
    {"enrollment.attempts.confirmationCode.invalid", Mapped::invalidConfirmationCode},

    {"enrollment.attempts.activationCodeHash.blank", Mapped::invalidEnrollment},
    {"enrollment.attempts.enrollment.notFound", Mapped::invalidEnrollment},

    {"enrollment.attempts.enrollment.expired", Mapped::expiredEnrollment},

    {"authentication.userPreConditionFailed", Mapped::userLocked},
    {"authentication.tokenPreConditionFailed", Mapped::userLocked},

    {"serviceMaintenance", Mapped::maintenance},
    {"serviceUnavailable", Mapped::maintenance},

    {"applicationVersion.tooOld", Mapped::mandatoryAppUpdate},
}};

// Guards the array size written by hand above. With too few rows the remaining entries would be
// filled with empty names and back() would no longer be this one, so the build stops; too many
// rows do not compile anyway. When adding a row, raise the size and keep this row last, or change
// the name checked here.
static_assert(problemTypes.back().first == "applicationVersion.tooOld", "every problem type has its row");

// Rows in the table leave this part out, so it must end with the colon for the rest to match.
constexpr std::string_view problemTypePrefix = "urn:problem-type:mapp:";

// The switch has no default, which lets a compiler warn when a new tag has no branch.
OneAppAuthError errorOf(Mapped mapped) {
    switch (mapped) {
    case Mapped::technical:
        return OneAppAuthError::technical{};
    case Mapped::permanent:
        return OneAppAuthError::permanent{};
    case Mapped::temporaryWithResume:
        return OneAppAuthError::temporaryWithResume{};
    case Mapped::invalidConfirmationCode:
        return OneAppAuthError::invalidConfirmationCode{};
    case Mapped::invalidEnrollment:
        return OneAppAuthError::invalidEnrollment{};
    case Mapped::expiredEnrollment:
        return OneAppAuthError::expiredEnrollment{};
    case Mapped::userLocked:
        return OneAppAuthError::userLocked{};
    case Mapped::maintenance:
        return OneAppAuthError::maintenance{};
    case Mapped::mandatoryAppUpdate:
        return OneAppAuthError::mandatoryAppUpdate{};
    }
    // Reached just for a value that is none of the named tags; it keeps the function from ending
    // without a result.
    return OneAppAuthError::technical{};
}

} // namespace

std::optional<OneAppAuthError> oneAppAuthError(std::string_view problemType) {
    // Types from another namespace are refused before the table is searched, even if their ending
    // equals one of its names.
    if (!problemType.starts_with(problemTypePrefix))
        return std::nullopt;
    // For example, "urn:problem-type:mapp:serviceMaintenance" loses its first 22 characters, and
    // "serviceMaintenance" then finds the maintenance row. The comparison is exact, including
    // case, and no name occurs twice, so the order of rows does not affect the result.
    const auto name = problemType.substr(problemTypePrefix.size());
    for (const auto& [candidate, mapped] : problemTypes)
        if (candidate == name)
            return errorOf(mapped);
    return std::nullopt;
}

// Goes from the most exact knowledge to the least. An error that is already a OneAppAuthError
// passes through unchanged, so mapping twice does no harm and details such as a hard lock survive.
OneAppAuthError mapOneAppAuthError(const Error& error) {
    if (const auto* own = error.as<OneAppAuthError>())
        return *own;
    // An API error without a type, or with one the table does not know, drops through to technical
    // below.
    if (const auto* api = error.as<APIError>(); api && api->type)
        if (auto mapped = oneAppAuthError(*api->type))
            return *mapped;
    return OneAppAuthError::technical{};
}

} // namespace hvk
