#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"

#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "net/URLCache.h"
#include "reactive/Sources.h"

#include <utility>

namespace hvk::testlogin {

AuthenticationRequestBody makeAuthenticationRequestBody(std::string username,
                                                        std::optional<std::string> tenant,
                                                        SignAction signAction,
                                                        TransactionVerificationType verificationType,
                                                        TokenType tokenType, std::string deviceId) {
    AuthenticationRequestBody body;
    body.contract = std::move(username);
    body.tenant = std::move(tenant);
    body.deviceId = std::move(deviceId);
    // The test server knows no "default": accepting is its default.
    body.signAction = signAction == SignAction::default_ ? SignAction::accept : signAction;
    body.tokenType = tokenType;
    body.tokenImpl = TokenImplementation::futuraePushTwoApp;
    if (verificationType != TransactionVerificationType::default_)
        body.transactionVerificationType = verificationType;
    return body;
}

VeslApiAuthentication::VeslApiAuthentication(const VeslApi& api)
    : VeslApiAuthentication(api, [] { return vendorIdentifier(identifierForVendor()); }) {}

VeslApiAuthentication::VeslApiAuthentication(const VeslApi& api, std::function<std::string()> deviceId)
    : VeslApi(api)
    , deviceId_(std::move(deviceId)) {}

AnyPublisher<Void, Error>
VeslApiAuthentication::login(std::string username, std::optional<std::string> tenant, SignAction signAction,
                             TransactionVerificationType verificationType, TokenType tokenType) const {
    // Every attempt starts without the cookies and cached answers of an earlier session.
    CookieStore::deleteAllCookies();
    URLCache::shared()->removeAllCachedResponses();
    clearURLCache();
    auto body =
        makeAuthenticationRequestBody(std::move(username), std::move(tenant), signAction, verificationType,
                                      tokenType, deviceId_ ? deviceId_() : std::string());
    auto base = serverConfig()->integrationLayerApiCurrentVersionBase();
    return requestPublisher(
        [base, body = std::move(body)] {
            return withJSONBody(makeRequest(base, URLRequestMethod::post, "login"), body);
        },
        [urlSession = session()](const URLRequest& request) { return voidPublisher(request, urlSession); });
}

AnyPublisher<Void, Error> VeslOfflineMocksAuthentication::login(std::string, std::optional<std::string>,
                                                                SignAction, TransactionVerificationType,
                                                                TokenType) const {
    return Just(Void{}).setFailureType<Error>();
}

} // namespace hvk::testlogin
