#pragma once
// Two-app builds: the OAuth settings read from "Configuration/auth_config", the interface through
// which the two-app clients read them, and the authorization request handed to the OAuth client.
#include "foundation/Bundle.h"
#include "foundation/URL.h"
#include "json/CodingKeys.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct OAuthConfiguration {
    std::string authorizationEndpoint;
    std::string tokenEndpoint;
    std::string scope;
    std::string clientId;
    /// A public client keeps no secret; an older file may still carry one. Never shown or logged.
    std::optional<std::string> clientSecret;
    std::string redirectUri;
    std::optional<std::string> responseMode;

    static constexpr auto codingKeys = json::keys(
        json::key("authorizationEndpoint", &OAuthConfiguration::authorizationEndpoint),
        json::key("tokenEndpoint", &OAuthConfiguration::tokenEndpoint), json::key("scope", &OAuthConfiguration::scope),
        json::key("clientId", &OAuthConfiguration::clientId),
        json::key("clientSecret", &OAuthConfiguration::clientSecret),
        json::key("redirectUri", &OAuthConfiguration::redirectUri),
        json::key("responseMode", &OAuthConfiguration::responseMode));
    friend bool operator==(const OAuthConfiguration&, const OAuthConfiguration&) = default;
};

/// The OAuth client's service configuration.
struct OAuthServiceConfiguration {
    URL authorizationEndpoint;
    URL tokenEndpoint;
    friend bool operator==(const OAuthServiceConfiguration&, const OAuthServiceConfiguration&) = default;
};

/// An authorization-code request with a proof key (S256): the verifier stays with the app for the
/// code exchange, only its challenge goes to the identity provider.
struct OAuthAuthorizationRequest {
    OAuthServiceConfiguration configuration;
    std::string clientId;
    std::vector<std::string> scopes;
    URL redirectURL;
    std::string responseType;
    std::string state;
    std::string codeVerifier;
    std::string codeChallenge;
    std::string codeChallengeMethod;
    std::map<std::string, std::string> additionalParameters;

    /// The authorization endpoint with the request's query: what the web login opens.
    URL authorizationRequestURL() const;
};

class OAuthConfigurationProtocol {
public:
    virtual ~OAuthConfigurationProtocol() = default;
    /// Stop the program when the configured text is not a URL.
    virtual URL authorizationEndpointURL() const = 0;
    virtual URL tokenEndpointURL() const = 0;
    /// "scope" split at every single blank, in order: two blanks in a row give an empty scope.
    virtual std::vector<std::string> scopes() const = 0;
    virtual std::string clientId() const = 0;
    /// Empty when the file carries none.
    virtual std::string clientSecret() const = 0;
    virtual URL redirectURL() const = 0;

    OAuthServiceConfiguration serviceConfiguration() const;
    /// Response type "code", no additional parameters, a new state and proof key on every call.
    OAuthAuthorizationRequest authorizationRequest() const;
};

/// The top-level object of the configuration file as far as the OAuth settings go.
struct DefaultOAuthConfiguration final : OAuthConfigurationProtocol {
    OAuthConfiguration oAuthConfiguration;
    static constexpr auto codingKeys =
        json::keys(json::key("oAuthConfiguration", &DefaultOAuthConfiguration::oAuthConfiguration));

    /// The configuration of the running app, loaded on first use and kept for the process.
    static const DefaultOAuthConfiguration& shared();
    /// Reads "Configuration/auth_config" of `bundle`; stops the program when the file or the
    /// "oAuthConfiguration" object or one of its required keys is missing.
    static DefaultOAuthConfiguration load(const Bundle& bundle);

    URL authorizationEndpointURL() const override;
    URL tokenEndpointURL() const override;
    std::vector<std::string> scopes() const override;
    std::string clientId() const override;
    std::string clientSecret() const override;
    URL redirectURL() const override;
};

/// The S256 challenge of a proof-key verifier: base64url of its SHA-256, without padding.
std::string pkceCodeChallenge(const std::string& codeVerifier);

} // namespace hvk
