/*
 * Turns the session calls into publishers, either sent to the back-end or answered offline. The
 * live `authenticate()` passes each answer through `authenticationResult`, which checks the
 * status, stores the cookies and decodes the body, in that order. `keepAlive()` and `logout()`
 * need no body and report just success or failure.
 */
#include "VestrelCore/Session/VeslApiSession.h"

#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Session/AuthenticationRequestBody.h"
#include "reactive/Sources.h"
#include "json/JSONDecoder.h"

#include <string_view>

namespace hvk {

namespace {

// A view into the buffer, not a copy: `data` must outlive it.
std::string_view text(const Data& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

} // namespace

std::optional<SessionValidationResponse> authenticationResult(const DataAndResponse& result) {
    // A response that is absent or not HTTP skips the status check and the cookies and goes
    // straight to the body.
    if (auto* http = dynamic_cast<const HTTPURLResponse*>(result.response.get())) {
        if (!HttpStatusCode::isSuccess(http->statusCode))
            throw Error(JSONDecoder::shared().decode<APIError>(text(result.data)));
        // Stored before the body is looked at, so an empty or undecodable body still leaves its
        // cookies behind.
        CookieStore::storeCookies(*http);
    }
    // Empty text is not JSON and would fail to decode. The result also differs from that of
    // `{"secret":null}`, which is a response without a secret.
    if (result.data.empty())
        return std::nullopt;
    return JSONDecoder::shared().decode<SessionValidationResponse>(text(result.data));
}

VeslApiSession::VeslApiSession()
    : VeslApiSession(VeslApi::shared()) {}

// `VeslApi` is a virtual base: when a further class derives from this one, that class constructs
// it and this initialiser is ignored.
VeslApiSession::VeslApiSession(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<std::optional<SessionValidationResponse>, Error> VeslApiSession::authenticate() const {
    auto base = VeslApi::serverConfig()->integrationLayerApiCurrentVersionBase();
    // Held in locals and captured by value, so the closures do not depend on this object staying
    // alive.
    auto urlSession = session();
    return requestPublisher(
        [base] {
            // The counter is read when the closure builds the body, not when `authenticate()` is
            // called.
            AuthenticationRequestBody body{VeslApi::searchPendingPaymentsCounter.load(),
                                           DeviceDetails::current()};
            return withJSONBody(makeRequest(base, URLRequestMethod::post, "authenticate"), body);
        },
        [urlSession](const URLRequest& request) {
            return dataTaskPublisher(urlSession, request)
                .tryMap([](const DataAndResponse& result) -> std::optional<SessionValidationResponse> {
                    try {
                        return authenticationResult(result);
                    } catch (...) {
                        detail::rethrowAsError(std::current_exception());
                    }
                });
        });
}

AnyPublisher<Void, Error> VeslApiSession::keepAlive() const {
    auto base = VeslApi::serverConfig()->integrationLayerApiCurrentVersionBase();
    return voidPublisher(makeRequest(base, URLRequestMethod::get, "keep-alive"), session());
}

AnyPublisher<Void, Error> VeslApiSession::logout() const {
    auto base = VeslApi::serverConfig()->integrationLayerApiCurrentVersionBase();
    return voidPublisher(makeRequest(base, URLRequestMethod::post, "logout"), session());
}

AnyPublisher<std::optional<SessionValidationResponse>, Error> VeslOfflineMocksSession::authenticate() const {
    return mockPublisher<std::optional<SessionValidationResponse>>(Bundle::main(),
                                                                   "session_validation_response");
}

AnyPublisher<Void, Error> VeslOfflineMocksSession::keepAlive() const {
    // `Just` cannot fail; `setFailureType` merely adapts its type to the signature.
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<Void, Error> VeslOfflineMocksSession::logout() const {
    return Just(Void{}).setFailureType<Error>();
}

} // namespace hvk
