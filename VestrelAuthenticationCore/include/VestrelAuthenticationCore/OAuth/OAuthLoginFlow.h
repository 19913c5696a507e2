#pragma once
// The OAuth 2.0 / OpenID Connect login of a public client: the authorization-code request with a
// proof key (S256), a fresh state and, for an OpenID provider, a fresh nonce, opened in the
// platform's web-authentication session; the callback's state checked; the code exchanged at the
// token endpoint with the verifier; the ID token checked against the provider's published keys.
#include "VestrelAuthenticationCore/Contracts/OAuthConfiguration.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "net/URLError.h"
#include "net/URLRequest.h"
#include "reactive/AnyPublisher.h"
#include "json/CodingKeys.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

class PresentationAnchor;

/// Where the provider's ID tokens come from; without it the login asks for no ID token.
struct OpenIDProviderSettings {
    std::string issuer;
    std::string jwksUri;
    static constexpr auto codingKeys = json::keys(json::key("issuer", &OpenIDProviderSettings::issuer),
                                                  json::key("jwksUri", &OpenIDProviderSettings::jwksUri));
};

struct OAuthTokenResponse {
    std::string access_token;
    std::optional<std::string> token_type;
    std::optional<std::string> id_token;
    std::optional<double> expires_in;
    static constexpr auto codingKeys =
        json::keys(json::key("access_token", &OAuthTokenResponse::access_token),
                   json::key("token_type", &OAuthTokenResponse::token_type),
                   json::key("id_token", &OAuthTokenResponse::id_token),
                   json::key("expires_in", &OAuthTokenResponse::expires_in));
};

/// What a finished login leaves: the last token response.
struct OAuthAuthorizationState {
    std::optional<OAuthTokenResponse> lastTokenResponse;
};

struct OAuthLoginError {
    enum class Code {
        /// The sheet could not be shown.
        presentationFailed,
        /// The provider answered the authorization with an error.
        authorizationDenied,
        /// The callback is not for this login: another address or another state.
        stateMismatch,
        missingCode,
        tokenExchangeFailed,
        idTokenRefused,
        keySetUnavailable,
    };
    Code code;
    /// For the debug output: never a token, a code or a secret.
    std::string detail;
    std::string description() const;
};

class OAuthLoginFlow : public std::enable_shared_from_this<OAuthLoginFlow> {
public:
    using Transport = std::function<AnyPublisher<DataAndResponse, URLError>(const URLRequest&)>;
    struct Options {
        Transport transport;
        std::optional<OpenIDProviderSettings> openID;
        /// A confidential server's secret from a run-time setting; empty for the public client.
        std::string clientSecret;
        std::function<Date()> now = [] { return Date::now(); };
    };

    /// Opens the login sheet at once over `anchor`; the publisher delivers the state or fails with
    /// the session's error or an `OAuthLoginError`. Cancelling it ends the login.
    static AnyPublisher<OAuthAuthorizationState, Error>
    present(OAuthAuthorizationRequest request, std::shared_ptr<PresentationAnchor> anchor, Options options);

    /// The form body of the code exchange (application/x-www-form-urlencoded).
    static std::string tokenRequestBody(const OAuthAuthorizationRequest& request, const std::string& code,
                                        const std::string& clientSecret);
    /// The callback's code when it answers `request`; else the reason it does not.
    static std::variant<std::string, OAuthLoginError>
    authorizationCode(const URL& callback, const OAuthAuthorizationRequest& request);
};

/// A new nonce: 32 random bytes in base64url.
std::string newOpenIDNonce();

} // namespace hvk
