#pragma once
// The REST client of the IAM back-end: the vocabulary of its calls (method, path, status rule), the
// request every call is built into, the check of every answer and the one error type it fails with.
#include "VestrelAuthenticationCore/ZezizodAPIError.h"
#include "VestrelAuthenticationCore/ZezizodMessages.h"
#include "VestrelAuthenticationCore/ZezizodResponseModels.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "foundation/Data.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "net/URLRequest.h"
#include "net/URLSession.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Sources.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// The login path below the authentication base URL and the maintenance filter, from the
/// configuration file "auth_config", read once on first use.
struct ZezizodAuthCommonConfig {
    struct Configuration {
        std::optional<std::string> maintenanceCheckFilter;
        std::string apiLoginPath;
        static constexpr auto codingKeys =
            json::keys(json::key("maintenanceCheckFilter", &Configuration::maintenanceCheckFilter),
                       json::key("apiLoginPath", &Configuration::apiLoginPath));
    };
    ZezizodAuthCommonConfig() = delete;

    /// Stops the program when the file is missing, does not decode or has no "apiLoginPath".
    static const Configuration& configuration();
    static std::string apiLoginPath() { return configuration().apiLoginPath; }
    static std::optional<std::string> maintenanceCheckFilter() { return configuration().maintenanceCheckFilter; }
    /// Replaces the file's value for the rest of the process (a deployment or a test); none goes
    /// back to the file.
    static void setConfiguration(std::optional<Configuration> configuration);
};

/// The transport the client is given: one answer (or a URL error) per request, sent on subscription.
class ZezizodAPIPublishersProtocol {
public:
    virtual ~ZezizodAPIPublishersProtocol() = default;
    virtual AnyPublisher<DataAndResponse, URLError> publisher(const URLRequest& request) const = 0;
};

/// A URL session as the transport.
class URLSessionZezizodPublishers final : public ZezizodAPIPublishersProtocol {
public:
    explicit URLSessionZezizodPublishers(std::shared_ptr<URLSession> session)
        : session_(std::move(session)) {}
    AnyPublisher<DataAndResponse, URLError> publisher(const URLRequest& request) const override {
        return dataTaskPublisher(session_, request);
    }

private:
    std::shared_ptr<URLSession> session_;
};

/// The fourteen operations the checks and the two-app back-end use.
class ZezizodProtocol {
public:
    template <class T> using Result = AnyPublisher<T, ZezizodAPIError>;
    virtual ~ZezizodProtocol() = default;

    virtual Result<AppUpdateZezizodResponse> appUpdateCheck(const std::string& os, const std::string& appVersion) const = 0;
    virtual Result<ZezizodAuthenticationResponse> appUpdateCheckContinue() const = 0;
    virtual Result<ZezizodAuthenticationResponse> selectAuthenticationOption(AuthenticationOption option) const = 0;
    virtual Result<ZezizodAuthenticationResponse> authenticationAccess(ApplicationIdOption application) const = 0;
    virtual Result<Void> deleteOngoingAuthentication() const = 0;
    virtual Result<RetrieveTermsResponse> retrieveTermsOfServices() const = 0;
    virtual Result<ZezizodAuthenticationResponse> acceptTermsOfServices() const = 0;
    virtual Result<MaintenanceZezizodResponse> maintenanceMessage() const = 0;
    virtual Result<Zezizod2FADevicesResponse> protectedRetrieveZezizod2faDevices() const = 0;
    virtual Result<Zezizod2FAActivationChallengeResponse> protectedRetrieveZezizod2faActivationChallenge() const = 0;
    virtual Result<Void> protectedDeletePendingSelfService() const = 0;
    virtual Result<ZezizodDeviceActivationResponse> protectedStartDeviceActivation() const = 0;
    virtual Result<ZezizodDeviceDeletionResponse> protectedStartDeviceDeletion() const = 0;
    virtual Result<ZezizodDeviceDeletionResponse> protectedRemoveDevice(const std::string& deviceId) const = 0;
};

class ZezizodAPI final : public ZezizodProtocol {
public:
#define HVK_ZEZIZOD_PLAIN_ENDPOINTS(X)                                                                      \
    X(checkSession, "GET", "/protected/my/self", B)                                                         \
    X(deleteOngoingAuthentication, "DELETE", "/public/authentication", standard)                            \
    X(deleteOngoingAuthenticationFlow, "DELETE", "/public/authentication/flow", standard)                   \
    X(deleteSelfRegistrationFlow, "DELETE", "/public/user-self-registration/flow", standard)                \
    X(retrieveAuthenticationOptions, "POST", "/public/authentication/selection/options/retrieve", standard) \
    X(userIdentification, "POST", "/public/authentication/username/identify", F)                            \
    X(passwordCheck, "POST", "/public/authentication/password/check", C)                                    \
    X(changePassword, "POST", "/public/authentication/password/change", standard)                           \
    X(pollZezizod2faStatus, "POST", "/public/authentication/zezizod-2fa/status/poll", F)                    \
    X(retrieveZezizod2faActivationChallenge, "POST",                                                        \
      "/public/authentication/zezizod-2fa/activation/challenge/retrieve", standard)                         \
    X(pollZezizod2faActivationStatus, "POST", "/public/authentication/zezizod-2fa/activation/status/poll",  \
      standard)                                                                                             \
    X(zezizod2FaChallengeRetrieval, "POST", "/public/authentication/zezizod-2fa/mobile-only/challenge/retrieve/", \
      standard)                                                                                             \
    X(startUserSelfRegistration, "POST", "/public/user-self-registration/flows/vesl_4-0/select/", standard) \
    X(recoveryAccess, "POST", "/public/authentication/applications/vesl_4-0_recovery/access/", D)           \
    X(mtanTokensRetrieve, "POST", "/public/authentication/mtan/tokens/retrieve/", standard)                 \
    X(mtanOtpResend, "POST", "/public/authentication/mtan/otp/resend/", standard)                           \
    X(mtanOtpCheck, "POST", "/public/authentication/mtan/otp/check", E)                                     \
    X(checkPin, "POST", "/public/authentication/brelund/pin/check/", C)                                     \
    X(changePin, "POST", "/public/authentication/brelund/pin/change/", E)                                   \
    X(retrieveTechnicalId, "GET", "/protected/my/self/", standard)                                          \
    X(startPinReset, "POST", "/protected/self-service/flows/vesl_4-0_pin_reset/select/", standard)          \
    X(protectedDeletePendingSelfService, "DELETE", "/protected/self-service/flow/", H)                      \
    X(protectedZezizod2faChallengeRetrieval, "POST",                                                        \
      "/protected/self-service/approval/zezizod-2fa/mobile-only/challenge/retrieve/", standard)             \
    X(protectedRetrieveZezizod2faActivationChallenge, "POST",                                               \
      "/protected/self-service/zezizod-2fa/activation/challenge/retrieve/", H)                              \
    X(protectedStartDeviceActivation, "POST", "/protected/self-service/flows/activate-app-device/select/", H) \
    X(protectedStartDeviceDeletion, "POST", "/protected/self-service/flows/device-delete/select/", H)       \
    X(protectedRetrieveZezizod2faDevices, "GET", "/protected/self-service/zezizod-2fa/app-devices/", H)     \
    X(protectedPollZezizod2faActivationStatus, "POST",                                                      \
      "/protected/self-service/approval/zezizod-2fa/status/poll/", standard)                                \
    X(protectedChangePin, "POST", "/protected/self-service/brelund/pin/change/", standard)                  \
    X(retrieveTermsOfServices, "POST", "/public/authentication/terms-of-services/retrieve/", standard)      \
    X(acceptTermsOfServices, "POST", "/public/authentication/terms-of-services/accept-retrieved/", F)       \
    X(maintenanceMessage, "GET", "/public/maintenance-messages/", standard)                                 \
    X(activationAccess, "POST", "/public/authentication/applications/vesl_activation/access", A)            \
    X(appUpdateCheck, "POST", "/public/authentication/finnova/appversion/check", F)                         \
    X(appUpdateCheckContinue, "POST", "/public/authentication/finnova/appversion/continue", standard)       \
    X(appPinAccess, "POST", "/public/authentication/applications/vesl_app_pin/access", A)                   \
    X(setAppPin, "POST", "/public/authentication/password/set", E)                                          \
    X(registerDeviceToken, "POST", "/protected/my/tokens/device-tokens", standard)                          \
    X(deviceTokenCheck, "POST", "/public/authentication/device-token/check/", F)                            \
    X(biometricsFallback, "POST", "/public/authentication/goto-targets/device_token_check/goto/", E)        \
    X(appPinFallback, "POST", "/public/authentication/goto-targets/app_pin_fallback/goto/", E)

    /// The rule that classifies an answer's failure status (below 400 is never a failure, 5xx
    /// always `technicalPermanent`).
    enum class StatusRule { A, B, C, D, E, F, G, H, standard };

    /// One call of the back-end: six cases carry a payload that forms their path.
    class Endpoint {
    public:
        enum class Case {
            authenticationAccess,
            selectAuthenticationOption,
            mtanTokenSelect,
            protectedRemoveDevice,
            retrieveDeviceToken,
            deleteOldDeviceToken,
#define HVK_ENDPOINT_CASE(name, method, path, rule) name,
            HVK_ZEZIZOD_PLAIN_ENDPOINTS(HVK_ENDPOINT_CASE)
#undef HVK_ENDPOINT_CASE
        };

        static Endpoint authenticationAccess(ApplicationIdOption application) {
            return {Case::authenticationAccess, std::string(rawValue(application))};
        }
        static Endpoint selectAuthenticationOption(AuthenticationOption option) {
            return {Case::selectAuthenticationOption, std::string(rawValue(option))};
        }
        static Endpoint mtanTokenSelect(std::string tokenId) { return {Case::mtanTokenSelect, std::move(tokenId)}; }
        static Endpoint protectedRemoveDevice(std::string deviceId) {
            return {Case::protectedRemoveDevice, std::move(deviceId)};
        }
        static Endpoint retrieveDeviceToken(std::string tokenId) {
            return {Case::retrieveDeviceToken, std::move(tokenId)};
        }
        static Endpoint deleteOldDeviceToken(std::string tokenId) {
            return {Case::deleteOldDeviceToken, std::move(tokenId)};
        }
        /// A case without payload; a payload case is refused (it throws `std::invalid_argument`).
        static Endpoint plain(Case kind);

        Case kind() const { return kind_; }
        const std::string& payload() const { return payload_; }
        std::string_view method() const;
        /// The path with the payload as it is.
        std::string path() const;
        /// The path as it is sent: the payload percent-encoded as exactly one segment.
        std::string percentEncodedPath() const;
        StatusRule statusRule() const;
        friend bool operator==(const Endpoint&, const Endpoint&) = default;

    private:
        std::string pathAround(std::string_view segment) const;
        Endpoint(Case kind, std::string payload)
            : kind_(kind)
            , payload_(std::move(payload)) {}
        Case kind_;
        std::string payload_;
    };
    /// Every case without payload, in declaration order.
    static const std::vector<Endpoint::Case>& plainCases();

    /// Resolves the transport from the dependency container.
    ZezizodAPI();
    explicit ZezizodAPI(std::shared_ptr<const ZezizodAPIPublishersProtocol> transport)
        : transport_(std::move(transport)) {}

    /// Exact keys, and the core's flexible ISO 8601 dates. Made once.
    static const JSONDecoder& decoder();

    /// The request of a call: base URL, login path and the endpoint's path, 60 s, the method, and
    /// exactly the headers "Accept-Language", "Content-Type", "X-Same-Domain", then the CSRF header
    /// and the cookies of the shared storage.
    static URLRequest makeRequest(const Endpoint& endpoint, std::optional<Data> body = std::nullopt);
    /// None below 400; `technicalPermanent` for 5xx; else the endpoint's rule.
    static std::optional<ZezizodAPIError> classify(int statusCode, const Endpoint& endpoint);
    /// The answer's failure, if any; stores the answer's cookies when there is none.
    static std::optional<ZezizodAPIError> validate(const DataAndResponse& answer, const Endpoint& endpoint);

    template <PossibleErrorsResponse T> Result<T> request(const Endpoint& endpoint) const {
        return send<T>(makeRequest(endpoint), endpoint);
    }
    /// The body encoded with a fresh encoder; one that does not encode is left out.
    template <PossibleErrorsResponse T, class Body> Result<T> request(const Endpoint& endpoint, const Body& body) const {
        return send<T>(makeRequest(endpoint, encodedBody(body)), endpoint);
    }
    /// The given header fields replace fields of the same name.
    template <PossibleErrorsResponse T>
    Result<T> request(const Endpoint& endpoint, const std::map<std::string, std::string>& headers) const {
        return send<T>(addingHeaders(makeRequest(endpoint), headers), endpoint);
    }

    Result<AppUpdateZezizodResponse> appUpdateCheck(const std::string& os, const std::string& appVersion) const override;
    Result<ZezizodAuthenticationResponse> appUpdateCheckContinue() const override;
    Result<ZezizodAuthenticationResponse> selectAuthenticationOption(AuthenticationOption option) const override;
    Result<ZezizodAuthenticationResponse> authenticationAccess(ApplicationIdOption application) const override;
    Result<Void> deleteOngoingAuthentication() const override;
    Result<RetrieveTermsResponse> retrieveTermsOfServices() const override;
    Result<ZezizodAuthenticationResponse> acceptTermsOfServices() const override;
    Result<MaintenanceZezizodResponse> maintenanceMessage() const override;
    Result<Zezizod2FADevicesResponse> protectedRetrieveZezizod2faDevices() const override;
    Result<Zezizod2FAActivationChallengeResponse> protectedRetrieveZezizod2faActivationChallenge() const override;
    Result<Void> protectedDeletePendingSelfService() const override;
    Result<ZezizodDeviceActivationResponse> protectedStartDeviceActivation() const override;
    Result<ZezizodDeviceDeletionResponse> protectedStartDeviceDeletion() const override;
    Result<ZezizodDeviceDeletionResponse> protectedRemoveDevice(const std::string& deviceId) const override;

private:
    template <class Body> static std::optional<Data> encodedBody(const Body& body) {
        try {
            return dataFromString(JSONEncoder().encode(body));
        } catch (const EncodingError&) {
            return std::nullopt;
        }
    }
    /// The answer's decoded value, or the failure that its status, its body or its first error
    /// code gives.
    template <PossibleErrorsResponse T> static AnyPublisher<T, ZezizodAPIError> evaluate(const DataAndResponse& answer,
                                                                                 const Endpoint& endpoint) {
        if (auto failure = validate(answer, endpoint))
            return Fail<T>(*failure);
        std::optional<T> decoded;
        try {
            decoded.emplace(decoder().decode<T>(
                std::string_view(reinterpret_cast<const char*>(answer.data.data()), answer.data.size())));
        } catch (const DecodingError&) {
            return Fail<T>(ZezizodAPIError(ZezizodAPIError::Case::technicalTemporary));
        }
        if (auto code = decoded->firstErrorCode())
            if (auto failure = ZezizodAPIError::fromErrorCode(*code))
                return Fail<T>(*failure);
        return Just(std::move(*decoded)).template setFailureType<ZezizodAPIError>();
    }
    template <PossibleErrorsResponse T> Result<T> send(const URLRequest& request, const Endpoint& endpoint) const {
        return transport_->publisher(request)
            .mapError([](const URLError& error) { return ZezizodAPIError::from(Error(error)); })
            .flatMap([endpoint](const DataAndResponse& answer) { return evaluate<T>(answer, endpoint); });
    }
    Result<Void> sendWithoutResult(const Endpoint& endpoint) const;

    std::shared_ptr<const ZezizodAPIPublishersProtocol> transport_;
};

using ZezizodEndpoint = ZezizodAPI::Endpoint;

} // namespace hvk
