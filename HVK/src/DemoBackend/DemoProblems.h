#pragma once
// The problems the demonstration back-end can answer: every problem type the app knows, with the
// HTTP status it comes with and the calls it belongs to. The device panel arms one; the next call
// it belongs to answers it, once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// The calls of the back-end, one bit each.
enum class DemoCall : std::uint32_t {
    createEnrollmentAttempt = 1u << 0,
    sendEnrollmentConfirmationCode = 1u << 1,
    submitEnrollmentConfirmationCode = 1u << 2,
    completeEnrollmentAttempt = 1u << 3,
    createAuthenticationAttempt = 1u << 4,
    completeAuthenticationAttempt = 1u << 5,
    authenticationLogout = 1u << 6,
    createMigrationAttempt = 1u << 7,
    completeMigrationAttempt = 1u << 8,
    checkAppVersion = 1u << 9,
    getActivations = 1u << 10,
    createActivation = 1u << 11,
    deleteActivation = 1u << 12,
    statusMessages = 1u << 13,
};

/// Every call under "fut/".
inline constexpr std::uint32_t everyOneAppCall = (1u << 13) - 1;

struct DemoProblem {
    /// What follows "urn:problem-type:mapp:".
    std::string_view name;
    int status;
    /// The calls that answer it when it is armed (bits of `DemoCall`).
    std::uint32_t calls;
    /// The calls as the panel describes them.
    std::string_view where;
};

inline constexpr std::string_view problemTypePrefix = "urn:problem-type:mapp:";

/// All of them, in the panel's order.
const std::vector<DemoProblem>& demoProblems();
/// The problem of a full URN; none for one the app does not know.
const DemoProblem* demoProblem(std::string_view urn);
std::string problemTypeURN(std::string_view name);
/// The answer's body: {"status", "type", "title"}.
std::string problemBody(const DemoProblem& problem, std::string_view title);
bool problemMatches(const DemoProblem& problem, DemoCall call);

} // namespace hvk
