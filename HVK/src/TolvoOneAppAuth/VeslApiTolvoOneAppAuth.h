#pragma once
// The one-app back-end's calls on the REST client: each request is built on the one-app base
// address (read anew per call), gets its JSON body, the app headers and the signature as the call
// needs them, and goes out on the REST client's pinned session.
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "VestrelTolvoOneAppAuth/Api/RequestSigning.h"
#include "VestrelTolvoOneAppAuth/Api/VeslTolvoOneAppAuthProtocol.h"
#include "foundation/Bundle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// The container's one-app configuration, resolved at the first call of any operation and kept
/// for the process.
const std::shared_ptr<OneAppAuthConfigProtocol>& oneAppAuthConfig();

struct VeslApiTolvoOneAppAuth : virtual VeslApi, VeslTolvoOneAppAuthProtocol {
    /// What the calls are built with; each default is the app's own.
    struct Dependencies {
        /// None: `oneAppAuthConfig()`.
        std::shared_ptr<OneAppAuthConfigProtocol> config;
        /// None: `RequestSigner::shared()`.
        std::shared_ptr<const RequestSigner> signer;
        /// None: the main bundle (its short version is "x-mapp-version").
        std::optional<Bundle> bundle;
    };

    explicit VeslApiTolvoOneAppAuth(const VeslApi& api = VeslApi::shared());
    VeslApiTolvoOneAppAuth(const VeslApi& api, Dependencies dependencies);

    AnyPublisher<EnrollmentAttemptCreateResponse, Error>
    createEnrollmentAttempt(const EnrollmentAttemptCreateRequest& request) const override;
    AnyPublisher<EnrollmentAttemptSendConfirmationCodeResponse, Error> sendEnrollmentConfirmationCode(
        const EnrollmentAttemptSendConfirmationCodeRequest& request) const override;
    AnyPublisher<Void, Error> submitEnrollmentConfirmationCode(
        const EnrollmentAttemptSubmitConfirmationCodeRequest& request) const override;
    AnyPublisher<EnrollmentAttemptCompleteResponse, Error>
    completeEnrollmentAttempt(const EnrollmentAttemptCompleteRequest& request) const override;
    AnyPublisher<AuthenticationAttemptCreateResponse, Error>
    createAuthenticationAttempt(const AuthenticationAttemptCreateRequest& request) const override;
    AnyPublisher<Void, Error>
    completeAuthenticationAttempt(const AuthenticationAttemptCompleteRequest& request) const override;
    AnyPublisher<Void, Error> authenticationLogout() const override;
    AnyPublisher<MigrationAttemptCreateResponse, Error>
    createMigrationAttempt(const std::optional<std::string>& contractId,
                           const MigrationAttemptCreateRequest& request) const override;
    AnyPublisher<Void, Error>
    completeMigrationAttempt(const std::optional<std::string>& contractId,
                             const MigrationAttemptCompleteRequest& request) const override;
    AnyPublisher<CheckAppVersionResponse, Error> checkAppVersion() const override;
    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Error> getStatusMessages() const override;

private:
    /// How one call's request is finished after its body is set.
    enum class Extras { signedWithAppHeaders, appHeadersOnly, none };

    URL baseUrl() const;
    /// The request of a call, built now; throws when it cannot be signed.
    URLRequest finished(URLRequest request, Extras extras,
                        const std::optional<std::string>& contractId) const;

    /// Built now, sent on subscription with the shared decoder; a build failure fails it.
    template <class T> AnyPublisher<T, Error> decoded(const std::function<URLRequest()>& build) const;
    AnyPublisher<Void, Error> sentWithoutAnswer(const std::function<URLRequest()>& build) const;

    Dependencies dependencies_;
};

} // namespace hvk
