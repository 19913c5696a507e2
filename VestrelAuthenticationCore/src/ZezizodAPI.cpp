#include "VestrelAuthenticationCore/ZezizodAPI.h"

#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "foundation/Bundle.h"
#include "foundation/URL.h"

#include <mutex>
#include <stdexcept>

namespace hvk {

namespace {

using EndpointCase = ZezizodAPI::Endpoint::Case;
using Rule = ZezizodAPI::StatusRule;

struct PlainEndpoint {
    EndpointCase kind;
    std::string_view method;
    std::string_view path;
    Rule rule;
};

constexpr PlainEndpoint plainEndpoints[] = {
#define HVK_ENDPOINT_ROW(name, method, path, rule) {EndpointCase::name, method, path, Rule::rule},
    HVK_ZEZIZOD_PLAIN_ENDPOINTS(HVK_ENDPOINT_ROW)
#undef HVK_ENDPOINT_ROW
};

// The cases whose payload is one segment of their path, between `before` and `after`.
struct PayloadEndpoint {
    EndpointCase kind;
    std::string_view method;
    std::string_view before;
    std::string_view after;
    Rule rule;
};

constexpr PayloadEndpoint payloadEndpoints[] = {
    {EndpointCase::authenticationAccess, "POST", "/public/authentication/applications/", "/access", Rule::A},
    {EndpointCase::selectAuthenticationOption, "POST", "/public/authentication/selection/options/", "/select",
     Rule::standard},
    {EndpointCase::mtanTokenSelect, "POST", "/public/authentication/mtan/tokens/", "/select/", Rule::standard},
    {EndpointCase::protectedRemoveDevice, "POST", "/protected/self-service/zezizod-2fa/devices/", "/remove/", Rule::H},
    {EndpointCase::retrieveDeviceToken, "POST", "/public/authentication/device-token/", "/challenge/retrieve/",
     Rule::G},
    {EndpointCase::deleteOldDeviceToken, "DELETE", "/protected/my/tokens/device-tokens/", "/", Rule::standard},
};

const PayloadEndpoint& payloadEndpoint(EndpointCase kind) {
    for (const auto& row : payloadEndpoints)
        if (row.kind == kind)
            return row;
    throw std::logic_error("an endpoint case is in neither table");
}

const PlainEndpoint* plainEndpoint(EndpointCase kind) {
    for (const auto& row : plainEndpoints)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// An id travels as exactly one path segment: everything but the unreserved characters is escaped,
// and a "." or ".." id has its dots escaped too, so no id can add, climb or end segments.
std::string encodedPathSegment(std::string_view id) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const bool dotsOnly = id == "." || id == "..";
    std::string out;
    for (const char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '~' || (c == '.' && !dotsOnly);
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::mutex configurationMutex;
std::optional<ZezizodAuthCommonConfig::Configuration> configurationOverride;

} // namespace

const ZezizodAuthCommonConfig::Configuration& ZezizodAuthCommonConfig::configuration() {
    {
        std::lock_guard lock(configurationMutex);
        if (configurationOverride)
            return *configurationOverride;
    }
    static const Configuration fromFile =
        decodeJSON<Configuration>(Bundle::main(), "Configuration/auth_config", JSONDecoder());
    return fromFile;
}

void ZezizodAuthCommonConfig::setConfiguration(std::optional<Configuration> configuration) {
    std::lock_guard lock(configurationMutex);
    configurationOverride = std::move(configuration);
}

ZezizodAPI::Endpoint ZezizodAPI::Endpoint::plain(Case kind) {
    if (!plainEndpoint(kind))
        throw std::invalid_argument("this endpoint needs its payload");
    return {kind, {}};
}

const std::vector<ZezizodAPI::Endpoint::Case>& ZezizodAPI::plainCases() {
    static const std::vector<Endpoint::Case> cases = [] {
        std::vector<Endpoint::Case> all;
        for (const auto& row : plainEndpoints)
            all.push_back(row.kind);
        return all;
    }();
    return cases;
}

std::string_view ZezizodAPI::Endpoint::method() const {
    if (const auto* row = plainEndpoint(kind_))
        return row->method;
    return payloadEndpoint(kind_).method;
}

std::string ZezizodAPI::Endpoint::pathAround(std::string_view segment) const {
    if (const auto* row = plainEndpoint(kind_))
        return std::string(row->path);
    const auto& row = payloadEndpoint(kind_);
    return std::string(row.before).append(segment).append(row.after);
}

std::string ZezizodAPI::Endpoint::path() const {
    return pathAround(payload_);
}

std::string ZezizodAPI::Endpoint::percentEncodedPath() const {
    return pathAround(encodedPathSegment(payload_));
}

ZezizodAPI::StatusRule ZezizodAPI::Endpoint::statusRule() const {
    if (const auto* row = plainEndpoint(kind_))
        return row->rule;
    return payloadEndpoint(kind_).rule;
}

ZezizodAPI::ZezizodAPI()
    : transport_(Container::shared().resolve<ZezizodAPIPublishersProtocol>()) {}

const JSONDecoder& ZezizodAPI::decoder() {
    static const JSONDecoder decoder(JSONDecoder::KeyDecodingStrategy::useDefaultKeys,
                                     JSONDecoder::DateDecodingStrategy::flexibleISO8601());
    return decoder;
}

URLRequest ZezizodAPI::makeRequest(const Endpoint& endpoint, std::optional<Data> body) {
    // The endpoint's path is already escaped, so it joins the path as it stands (escaping it again
    // would turn an id's "%2F" into "%252F").
    URLComponents components(
        DefaultConfig::shared().authBaseUrl().appendingPathComponent(ZezizodAuthCommonConfig::apiLoginPath()));
    std::string endpointPath = endpoint.percentEncodedPath();
    if (components.percentEncodedPath.ends_with('/') && endpointPath.starts_with('/'))
        endpointPath.erase(0, 1);
    else if (!components.percentEncodedPath.ends_with('/') && !endpointPath.starts_with('/'))
        components.percentEncodedPath += '/';
    components.percentEncodedPath += endpointPath;
    auto joined = components.url();
    if (!joined)
        throw std::invalid_argument("the endpoint does not form a URL");
    URL url = *joined;
    if (endpoint.kind() == Endpoint::Case::maintenanceMessage)
        url = appendingQueryParameters(url, {{"filter", ZezizodAuthCommonConfig::maintenanceCheckFilter().value_or("")}});
    URLRequest request(std::move(url), URLRequestCachePolicy::useProtocolCachePolicy, 60);
    request.body = std::move(body);
    request.httpMethod = std::string(endpoint.method());
    request.headers = HTTPHeaders{
        {"Accept-Language", currentLanguageTag()},
        {"Content-Type", "application/json"},
        {"X-Same-Domain", "1"},
    };
    return addingCookieHeaders(addingCSRFT759Header(request));
}

std::optional<ZezizodAPIError> ZezizodAPI::classify(int statusCode, const Endpoint& endpoint) {
    if (statusCode < 400)
        return std::nullopt;
    if (HttpStatusCode(statusCode).kind() == HttpStatusCode::serverError)
        return ZezizodAPIError::Case::technicalPermanent;
    const auto temporary = std::optional<ZezizodAPIError>(ZezizodAPIError::Case::technicalTemporary);
    const auto permanent = std::optional<ZezizodAPIError>(ZezizodAPIError::Case::technicalPermanent);
    switch (endpoint.statusRule()) {
    case Rule::A:
        if (statusCode == 401)
            return std::nullopt;
        return statusCode == 403 || statusCode == 404 ? permanent : temporary;
    case Rule::B:
        return statusCode == 401 || statusCode == 403 ? permanent : temporary;
    case Rule::C:
        return statusCode == 400 || statusCode == 403 ? std::nullopt : temporary;
    case Rule::D:
        return statusCode == 401 || statusCode == 403 ? std::nullopt : temporary;
    case Rule::E:
        return statusCode == 400 ? std::nullopt : temporary;
    case Rule::F:
        return statusCode == 403 ? std::nullopt : temporary;
    case Rule::G:
        if (statusCode == 404)
            return ZezizodAPIError::Case::deactivated;
        return statusCode == 403 ? std::nullopt : temporary;
    case Rule::H:
        return statusCode == 401 ? std::optional<ZezizodAPIError>(ZezizodAPIError::Case::unauthorized) : temporary;
    case Rule::standard:
        return temporary;
    }
    return temporary;
}

std::optional<ZezizodAPIError> ZezizodAPI::validate(const DataAndResponse& answer, const Endpoint& endpoint) {
    const auto* http = dynamic_cast<const HTTPURLResponse*>(answer.response.get());
    if (!http)
        return ZezizodAPIError::Case::technicalTemporary;
    if (auto failure = classify(http->statusCode, endpoint))
        return failure;
    CookieStore::storeCookies(*http);
    return std::nullopt;
}

ZezizodAPI::Result<Void> ZezizodAPI::sendWithoutResult(const Endpoint& endpoint) const {
    return transport_->publisher(makeRequest(endpoint))
        .mapError([](const URLError& error) { return ZezizodAPIError::from(Error(error)); })
        .flatMap([endpoint](const DataAndResponse& answer) -> Result<Void> {
            if (auto failure = validate(answer, endpoint))
                return Fail<Void>(*failure);
            return Just(Void{}).setFailureType<ZezizodAPIError>();
        });
}

// The request is built when the operation is called and sent when a subscriber attaches.

ZezizodAPI::Result<AppUpdateZezizodResponse> ZezizodAPI::appUpdateCheck(const std::string& os,
                                                                        const std::string& appVersion) const {
    return request<AppUpdateZezizodResponse>(Endpoint::plain(Endpoint::Case::appUpdateCheck),
                                             AppUpdateBody{os, appVersion});
}
ZezizodAPI::Result<ZezizodAuthenticationResponse> ZezizodAPI::appUpdateCheckContinue() const {
    return request<ZezizodAuthenticationResponse>(Endpoint::plain(Endpoint::Case::appUpdateCheckContinue));
}
ZezizodAPI::Result<ZezizodAuthenticationResponse>
ZezizodAPI::selectAuthenticationOption(AuthenticationOption option) const {
    return request<ZezizodAuthenticationResponse>(Endpoint::selectAuthenticationOption(option));
}
ZezizodAPI::Result<ZezizodAuthenticationResponse>
ZezizodAPI::authenticationAccess(ApplicationIdOption application) const {
    return request<ZezizodAuthenticationResponse>(Endpoint::authenticationAccess(application));
}
ZezizodAPI::Result<Void> ZezizodAPI::deleteOngoingAuthentication() const {
    return sendWithoutResult(Endpoint::plain(Endpoint::Case::deleteOngoingAuthentication));
}
ZezizodAPI::Result<RetrieveTermsResponse> ZezizodAPI::retrieveTermsOfServices() const {
    return request<RetrieveTermsResponse>(Endpoint::plain(Endpoint::Case::retrieveTermsOfServices));
}
ZezizodAPI::Result<ZezizodAuthenticationResponse> ZezizodAPI::acceptTermsOfServices() const {
    return request<ZezizodAuthenticationResponse>(Endpoint::plain(Endpoint::Case::acceptTermsOfServices));
}
ZezizodAPI::Result<MaintenanceZezizodResponse> ZezizodAPI::maintenanceMessage() const {
    return request<MaintenanceZezizodResponse>(Endpoint::plain(Endpoint::Case::maintenanceMessage));
}
ZezizodAPI::Result<Zezizod2FADevicesResponse> ZezizodAPI::protectedRetrieveZezizod2faDevices() const {
    return request<Zezizod2FADevicesResponse>(Endpoint::plain(Endpoint::Case::protectedRetrieveZezizod2faDevices));
}
ZezizodAPI::Result<Zezizod2FAActivationChallengeResponse>
ZezizodAPI::protectedRetrieveZezizod2faActivationChallenge() const {
    return request<Zezizod2FAActivationChallengeResponse>(
        Endpoint::plain(Endpoint::Case::protectedRetrieveZezizod2faActivationChallenge));
}
ZezizodAPI::Result<Void> ZezizodAPI::protectedDeletePendingSelfService() const {
    return sendWithoutResult(Endpoint::plain(Endpoint::Case::protectedDeletePendingSelfService));
}
ZezizodAPI::Result<ZezizodDeviceActivationResponse> ZezizodAPI::protectedStartDeviceActivation() const {
    return request<ZezizodDeviceActivationResponse>(Endpoint::plain(Endpoint::Case::protectedStartDeviceActivation));
}
ZezizodAPI::Result<ZezizodDeviceDeletionResponse> ZezizodAPI::protectedStartDeviceDeletion() const {
    return request<ZezizodDeviceDeletionResponse>(Endpoint::plain(Endpoint::Case::protectedStartDeviceDeletion));
}
ZezizodAPI::Result<ZezizodDeviceDeletionResponse> ZezizodAPI::protectedRemoveDevice(const std::string& deviceId) const {
    return request<ZezizodDeviceDeletionResponse>(Endpoint::protectedRemoveDevice(deviceId));
}

} // namespace hvk
