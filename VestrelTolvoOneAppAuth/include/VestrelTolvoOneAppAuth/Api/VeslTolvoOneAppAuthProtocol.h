#pragma once
// The calls of the one-app authentication back-end: enrolment by activation code and SMS code,
// login and logout, migration from the earlier app, the app-version check and the status
// messages. Each publisher is cold and sends one request; failures are the REST client's errors
// (an `APIError` with the problem type for a refused call), or a `RequestSigningError` when a
// request that must be signed cannot be.
#include "VestrelAuthenticationCore/Interfaces/TolvoMaintenanceCheck.h"
#include "VestrelTolvoOneAppAuth/Api/TolvoOneAppAuthModels.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

class VeslTolvoOneAppAuthProtocol {
public:
    virtual ~VeslTolvoOneAppAuthProtocol() = default;

    /// POST "fut/enrollment/attempts".
    virtual AnyPublisher<EnrollmentAttemptCreateResponse, Error>
    createEnrollmentAttempt(const EnrollmentAttemptCreateRequest& request) const = 0;
    /// POST "fut/enrollment/attempts/confirmation-code": asks for a new SMS code.
    virtual AnyPublisher<EnrollmentAttemptSendConfirmationCodeResponse, Error>
    sendEnrollmentConfirmationCode(const EnrollmentAttemptSendConfirmationCodeRequest& request) const = 0;
    /// PUT "fut/enrollment/attempts/confirmation-code": submits the typed code.
    virtual AnyPublisher<Void, Error>
    submitEnrollmentConfirmationCode(const EnrollmentAttemptSubmitConfirmationCodeRequest& request) const = 0;
    /// PUT "fut/enrollment/attempts/complete".
    virtual AnyPublisher<EnrollmentAttemptCompleteResponse, Error>
    completeEnrollmentAttempt(const EnrollmentAttemptCompleteRequest& request) const = 0;
    /// POST "fut/authentication/attempts".
    virtual AnyPublisher<AuthenticationAttemptCreateResponse, Error>
    createAuthenticationAttempt(const AuthenticationAttemptCreateRequest& request) const = 0;
    /// PUT "fut/authentication/attempts/complete".
    virtual AnyPublisher<Void, Error>
    completeAuthenticationAttempt(const AuthenticationAttemptCompleteRequest& request) const = 0;
    /// POST "fut/authentication/logout", without body.
    virtual AnyPublisher<Void, Error> authenticationLogout() const = 0;
    /// POST "fut/migration/attempts"; signed with the key stored for `contractId`, or by the
    /// default rule without one.
    virtual AnyPublisher<MigrationAttemptCreateResponse, Error>
    createMigrationAttempt(const std::optional<std::string>& contractId,
                           const MigrationAttemptCreateRequest& request) const = 0;
    /// PUT "fut/migration/attempts/complete"; signed like `createMigrationAttempt`.
    virtual AnyPublisher<Void, Error>
    completeMigrationAttempt(const std::optional<std::string>& contractId,
                             const MigrationAttemptCompleteRequest& request) const = 0;
    /// GET "fut/mapp/versions/check", with the app headers, unsigned.
    virtual AnyPublisher<CheckAppVersionResponse, Error> checkAppVersion() const = 0;
    /// GET "status/v1/messages", without app headers, unsigned.
    virtual AnyPublisher<std::vector<TolvoMaintenanceResponse>, Error> getStatusMessages() const = 0;
};

} // namespace hvk
