#include "DemoBackend/DemoProblems.h"

#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

namespace hvk {

namespace {

constexpr auto u = [](DemoCall call) { return static_cast<std::uint32_t>(call); };

constexpr std::uint32_t enrolmentStart = u(DemoCall::createEnrollmentAttempt);
constexpr std::uint32_t smsSend = u(DemoCall::sendEnrollmentConfirmationCode);
constexpr std::uint32_t smsSubmit = u(DemoCall::submitEnrollmentConfirmationCode);
constexpr std::uint32_t enrolmentEnd = u(DemoCall::completeEnrollmentAttempt);
constexpr std::uint32_t laterEnrolment = smsSend | smsSubmit | enrolmentEnd;
constexpr std::uint32_t login =
    u(DemoCall::createAuthenticationAttempt) | u(DemoCall::completeAuthenticationAttempt);
constexpr std::uint32_t migrationStart = u(DemoCall::createMigrationAttempt);
constexpr std::uint32_t migrationEnd = u(DemoCall::completeMigrationAttempt);

constexpr std::string_view startWhere = "enrolment start";
constexpr std::string_view sendWhere = "SMS code request";
constexpr std::string_view submitWhere = "SMS code check";
constexpr std::string_view laterWhere = "SMS code or enrolment end";
constexpr std::string_view endWhere = "enrolment end";
constexpr std::string_view loginWhere = "login";
constexpr std::string_view migrationStartWhere = "migration start";
constexpr std::string_view migrationEndWhere = "migration end";
constexpr std::string_view anyWhere = "any call";

} // namespace

const std::vector<DemoProblem>& demoProblems() {
    static const std::vector<DemoProblem> problems = {
        {"invalidSignature", 401, everyOneAppCall, anyWhere},
        {"enrollment.attempts.publicKey.blank", 400, enrolmentStart, startWhere},
        {"enrollment.attempts.publicKey.containsWhitespaces", 400, enrolmentStart, startWhere},
        {"enrollment.attempts.publicKey.notBase64", 400, enrolmentStart, startWhere},
        {"enrollment.attempts.publicKey.exists", 409, enrolmentStart, startWhere},
        {"enrollment.attempts.confirmationCode.provided", 409, smsSubmit, submitWhere},
        {"enrollment.attempts.confirmationCode.tooManyAttempts", 429, smsSubmit, submitWhere},
        {"enrollment.attempts.smsSend.error", 502, smsSend, sendWhere},
        {"enrollment.attempts.enrollmentAttempt.notFound", 404, laterEnrolment, laterWhere},
        {"enrollment.attempts.enrollmentAttempt.expired", 409, laterEnrolment, laterWhere},
        {"migration.attempts.userId.blank", 400, migrationStart, migrationStartWhere},
        {"migration.attempts.publicKey.blank", 400, migrationStart, migrationStartWhere},
        {"migration.attempts.publicKey.containsWhitespaces", 400, migrationStart, migrationStartWhere},
        {"migration.attempts.publicKey.notBase64", 400, migrationStart, migrationStartWhere},
        {"migration.attempts.publicKey.exists", 409, migrationStart, migrationStartWhere},
        {"migration.attempts.deviceId.blank", 400, migrationEnd, migrationEndWhere},
        {"migration.attempts.migrationAttempt.notFound", 404, migrationEnd, migrationEndWhere},
        {"migration.attempts.migrationAttempt.expired", 409, migrationEnd, migrationEndWhere},
        {"unexpectedProblem", 500, everyOneAppCall, anyWhere},
        {"enrollment.attempts.enrollment.confirmationCode.sentCountMax.exceeded", 429, smsSend, sendWhere},
        {"enrollment.attempts.enrollment.tokenState.invalid", 409, enrolmentStart, startWhere},
        {"enrollment.attempts.enrollment.userState.invalid", 409, enrolmentStart, startWhere},
        {"enrollment.attempts.enrollment.recentPhoneNumberChangeByUser", 409, enrolmentStart, startWhere},
        {"enrollment.attempts.enrollStatus.invalid", 409, enrolmentStart, startWhere},
        {"enrollment.attempts.userId.invalid", 400, enrolmentEnd, endWhere},
        {"enrollment.attempts.deviceId.invalid", 400, enrolmentEnd, endWhere},
        {"enrollment.attempts.enrollmentAttempt.confirmationCode.failureCountMax.exceeded", 429, smsSubmit,
         submitWhere},
        {"migration.attempts.token.notFound", 404, migrationStart, migrationStartWhere},
        {"migration.attempts.tokenState.invalid", 409, migrationStart, migrationStartWhere},
        {"migration.attempts.userState.invalid", 409, migrationStart, migrationStartWhere},
        {"migration.attempts.tokenState.noDevices", 409, migrationStart, migrationStartWhere},
        {"migration.attempts.userId.invalid", 400, migrationEnd, migrationEndWhere},
        {"migration.attempts.deviceId.migratedFromNotFound", 404, migrationEnd, migrationEndWhere},
        {"enrollment.attempts.userId.blank", 400, enrolmentEnd, endWhere},
        {"enrollment.attempts.deviceId.blank", 400, enrolmentEnd, endWhere},
        {"enrollment.attempts.confirmationCode.notProvided", 409, enrolmentEnd, endWhere},
        {"authentication.failed", 401, login, loginWhere},
        {"externalServiceProblem", 502, everyOneAppCall, anyWhere},
        {"migration.attempts.deviceId.exists", 409, migrationEnd, migrationEndWhere},
        {"enrollment.attempts.activationCodeHash.blank", 400, enrolmentStart, startWhere},
        {"enrollment.attempts.enrollment.notFound", 404, enrolmentStart, startWhere},
        {"enrollment.attempts.enrollment.expired", 409, enrolmentStart, startWhere},
        {"enrollment.attempts.confirmationCode.blank", 400, smsSubmit, submitWhere},
        {"enrollment.attempts.confirmationCode.invalid", 400, smsSubmit, submitWhere},
        {"serviceMaintenance", 503, everyOneAppCall, anyWhere},
        {"serviceUnavailable", 503, everyOneAppCall, anyWhere},
        {"authentication.userPreConditionFailed", 412, login, loginWhere},
        {"authentication.tokenPreConditionFailed", 412, login, loginWhere},
        // The version is checked on every call, so a start-up check meets it as well.
        {"applicationVersion.tooOld", 426, everyOneAppCall, anyWhere},
    };
    return problems;
}

const DemoProblem* demoProblem(std::string_view urn) {
    if (!urn.starts_with(problemTypePrefix))
        return nullptr;
    const auto name = urn.substr(problemTypePrefix.size());
    for (const auto& problem : demoProblems())
        if (problem.name == name)
            return &problem;
    return nullptr;
}

std::string problemTypeURN(std::string_view name) {
    return std::string(problemTypePrefix) + std::string(name);
}

std::string problemBody(const DemoProblem& problem, std::string_view title) {
    return JSONEncoder().encode(JSONValue::object({
        {"status", JSONValue::number(std::to_string(problem.status))},
        {"type", JSONValue::string(problemTypeURN(problem.name))},
        {"title", JSONValue::string(std::string(title))},
    }));
}

bool problemMatches(const DemoProblem& problem, DemoCall call) {
    return (problem.calls & static_cast<std::uint32_t>(call)) != 0;
}

} // namespace hvk
