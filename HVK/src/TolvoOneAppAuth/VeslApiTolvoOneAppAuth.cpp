#include "TolvoOneAppAuth/VeslApiTolvoOneAppAuth.h"

#include "VestrelCore/Networking/RequestBuilding.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <string_view>

namespace hvk {

namespace {

constexpr std::string_view enrollmentAttemptsPath = "fut/enrollment/attempts";
constexpr std::string_view confirmationCodePath = "fut/enrollment/attempts/confirmation-code";
constexpr std::string_view enrollmentCompletePath = "fut/enrollment/attempts/complete";
constexpr std::string_view authenticationAttemptsPath = "fut/authentication/attempts";
constexpr std::string_view authenticationCompletePath = "fut/authentication/attempts/complete";
constexpr std::string_view logoutPath = "fut/authentication/logout";
constexpr std::string_view migrationAttemptsPath = "fut/migration/attempts";
constexpr std::string_view migrationCompletePath = "fut/migration/attempts/complete";
constexpr std::string_view versionCheckPath = "fut/mapp/versions/check";

/// The request is built when the operation is called; a request that cannot be built (its body
/// does not encode, it cannot be signed) fails the publisher and is never sent.
template <class T, class Build, class Send> AnyPublisher<T, Error> built(Build build, Send send) {
    std::optional<URLRequest> request;
    try {
        request.emplace(build());
    } catch (...) {
        try {
            detail::rethrowAsError(std::current_exception());
        } catch (const Error& error) {
            return Fail<T>(error);
        }
    }
    return send(*request);
}

} // namespace

template <class T>
AnyPublisher<T, Error> VeslApiTolvoOneAppAuth::decoded(const std::function<URLRequest()>& build) const {
    return built<T>(build,
                    [session = session()](const URLRequest& r) { return decodedPublisher<T>(r, session); });
}

AnyPublisher<Void, Error>
VeslApiTolvoOneAppAuth::sentWithoutAnswer(const std::function<URLRequest()>& build) const {
    return built<Void>(build,
                       [session = session()](const URLRequest& r) { return voidPublisher(r, session); });
}

const std::shared_ptr<OneAppAuthConfigProtocol>& oneAppAuthConfig() {
    static const std::shared_ptr<OneAppAuthConfigProtocol> config =
        Container::shared().resolve<OneAppAuthConfigProtocol>();
    return config;
}

VeslApiTolvoOneAppAuth::VeslApiTolvoOneAppAuth(const VeslApi& api)
    : VeslApiTolvoOneAppAuth(api, Dependencies{}) {}

VeslApiTolvoOneAppAuth::VeslApiTolvoOneAppAuth(const VeslApi& api, Dependencies dependencies)
    : VeslApi(api)
    , dependencies_(std::move(dependencies)) {}

URL VeslApiTolvoOneAppAuth::baseUrl() const {
    const auto& config = dependencies_.config ? dependencies_.config : oneAppAuthConfig();
    return config->authBaseUrl();
}

URLRequest VeslApiTolvoOneAppAuth::finished(URLRequest request, Extras extras,
                                            const std::optional<std::string>& contractId) const {
    if (extras == Extras::none)
        return request;
    request = addingAppHeaders(request, dependencies_.bundle ? *dependencies_.bundle : Bundle::main());
    if (extras == Extras::appHeadersOnly)
        return request;
    const RequestSigner& signer = dependencies_.signer ? *dependencies_.signer : RequestSigner::shared();
    return signer.sign(request, contractId);
}

AnyPublisher<EnrollmentAttemptCreateResponse, Error>
VeslApiTolvoOneAppAuth::createEnrollmentAttempt(const EnrollmentAttemptCreateRequest& request) const {
    return decoded<EnrollmentAttemptCreateResponse>([&] {
        return finished(
            withJSONBody(makeRequest(baseUrl(), URLRequestMethod::post, enrollmentAttemptsPath), request),
            Extras::signedWithAppHeaders, std::nullopt);
    });
}

AnyPublisher<EnrollmentAttemptSendConfirmationCodeResponse, Error>
VeslApiTolvoOneAppAuth::sendEnrollmentConfirmationCode(
    const EnrollmentAttemptSendConfirmationCodeRequest& request) const {
    return decoded<EnrollmentAttemptSendConfirmationCodeResponse>([&] {
        return finished(
            withJSONBody(makeRequest(baseUrl(), URLRequestMethod::post, confirmationCodePath), request),
            Extras::signedWithAppHeaders, std::nullopt);
    });
}

AnyPublisher<Void, Error> VeslApiTolvoOneAppAuth::submitEnrollmentConfirmationCode(
    const EnrollmentAttemptSubmitConfirmationCodeRequest& request) const {
    return sentWithoutAnswer([&] {
        return finished(
            withJSONBody(makeRequest(baseUrl(), URLRequestMethod::put, confirmationCodePath), request),
            Extras::signedWithAppHeaders, std::nullopt);
    });
}

AnyPublisher<EnrollmentAttemptCompleteResponse, Error>
VeslApiTolvoOneAppAuth::completeEnrollmentAttempt(const EnrollmentAttemptCompleteRequest& request) const {
    return decoded<EnrollmentAttemptCompleteResponse>([&] {
        return finished(
            withJSONBody(makeRequest(baseUrl(), URLRequestMethod::put, enrollmentCompletePath), request),
            Extras::signedWithAppHeaders, std::nullopt);
    });
}

AnyPublisher<AuthenticationAttemptCreateResponse, Error>
VeslApiTolvoOneAppAuth::createAuthenticationAttempt(const AuthenticationAttemptCreateRequest& request) const {
    return decoded<AuthenticationAttemptCreateResponse>([&] {
        return finished(
            withJSONBody(makeRequest(baseUrl(), URLRequestMethod::post, authenticationAttemptsPath), request),
            Extras::signedWithAppHeaders, std::nullopt);
    });
}

AnyPublisher<Void, Error> VeslApiTolvoOneAppAuth::completeAuthenticationAttempt(
    const AuthenticationAttemptCompleteRequest& request) const {
    return sentWithoutAnswer([&] {
        return finished(
            withJSONBody(makeRequest(baseUrl(), URLRequestMethod::put, authenticationCompletePath), request),
            Extras::signedWithAppHeaders, std::nullopt);
    });
}

AnyPublisher<Void, Error> VeslApiTolvoOneAppAuth::authenticationLogout() const {
    return sentWithoutAnswer([&] {
        return finished(makeRequest(baseUrl(), URLRequestMethod::post, logoutPath),
                        Extras::signedWithAppHeaders, std::nullopt);
    });
}

AnyPublisher<MigrationAttemptCreateResponse, Error>
VeslApiTolvoOneAppAuth::createMigrationAttempt(const std::optional<std::string>& contractId,
                                               const MigrationAttemptCreateRequest& request) const {
    return decoded<MigrationAttemptCreateResponse>([&] {
        return finished(
            withJSONBody(makeRequest(baseUrl(), URLRequestMethod::post, migrationAttemptsPath), request),
            Extras::signedWithAppHeaders, contractId);
    });
}

AnyPublisher<Void, Error>
VeslApiTolvoOneAppAuth::completeMigrationAttempt(const std::optional<std::string>& contractId,
                                                 const MigrationAttemptCompleteRequest& request) const {
    return sentWithoutAnswer([&] {
        return finished(
            withJSONBody(makeRequest(baseUrl(), URLRequestMethod::put, migrationCompletePath), request),
            Extras::signedWithAppHeaders, contractId);
    });
}

AnyPublisher<CheckAppVersionResponse, Error> VeslApiTolvoOneAppAuth::checkAppVersion() const {
    return decoded<CheckAppVersionResponse>([&] {
        return finished(makeRequest(baseUrl(), URLRequestMethod::get, versionCheckPath),
                        Extras::appHeadersOnly, std::nullopt);
    });
}

AnyPublisher<std::vector<TolvoMaintenanceResponse>, Error> VeslApiTolvoOneAppAuth::getStatusMessages() const {
    return decoded<std::vector<TolvoMaintenanceResponse>>(
        [&] { return makeRequest(baseUrl(), URLRequestMethod::get, TolvoEndpoints::statusMessages); });
}

} // namespace hvk
