/*
 * Turns the OAuth settings of a bundled JSON file into an authorization request protected by PKCE.
 * The settings are decoded once and kept as text; the accessors parse the URLs on each call, so a
 * malformed one stops the app when it is first used, not when the file is loaded. Each request
 * carries its own state and verifier, and the same request object has to be kept until the token
 * exchange, which needs that verifier.
 */
#include "VestrelAuthenticationCore/Contracts/OAuthConfiguration.h"

#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/Base64.h"
#include "json/Coding.h"
#include "security/Digest.h"
#include "security/Random.h"

#include <cctype>

namespace hvk {

namespace {

// The key serves the error message alone. The dereference after the check relies on fatalError not
// returning.
URL configuredURL(const std::string& text, const char* key) {
    auto url = URL::parse(text);
    if (!url)
        fatalError(std::string("Configuration/auth_config: \"") + key + "\" is not a URL");
    return *url;
}

/// 32 random bytes in base64url: 43 characters of the verifier alphabet.
std::string newProofKeyText() {
    return base64urlEncoded(secureRandomBytes(32));
}

} // namespace

// The hash covers the verifier's text, not the random bytes it was encoded from. The digest has 32
// bytes, so the challenge is 43 characters long as well.
std::string pkceCodeChallenge(const std::string& codeVerifier) {
    return base64urlEncoded(SHA256::hash(codeVerifier).data());
}

URL OAuthAuthorizationRequest::authorizationRequestURL() const {
    URLComponents components(configuration.authorizationEndpoint);
    std::string scopeText;
    // The blank goes in only once there is text before it: the scopes "openid" and "profile"
    // become "openid profile", with no blank at either end.
    for (const auto& scope : scopes)
        scopeText += (scopeText.empty() ? "" : " ") + scope;
    // setQueryItems replaces the whole query, so parameters that the configured endpoint already
    // has are collected first and would otherwise be lost.
    std::vector<URLQueryItem> items = components.queryItems().value_or(std::vector<URLQueryItem>{});
    items.push_back({"response_type", responseType});
    items.push_back({"client_id", clientId});
    items.push_back({"redirect_uri", redirectURL.absoluteString()});
    items.push_back({"scope", scopeText});
    items.push_back({"state", state});
    // Only the challenge goes into the URL. The verifier must stay out of it, as it is what later
    // proves that the token request comes from the same app.
    items.push_back({"code_challenge", codeChallenge});
    items.push_back({"code_challenge_method", codeChallengeMethod});
    // These are appended, not merged: a name already used above would appear twice in the query.
    for (const auto& [name, value] : additionalParameters)
        items.push_back({name, value});
    components.setQueryItems(items);
    return components.url().value_or(configuration.authorizationEndpoint);
}

OAuthServiceConfiguration OAuthConfigurationProtocol::serviceConfiguration() const {
    return {authorizationEndpointURL(), tokenEndpointURL()};
}

OAuthAuthorizationRequest OAuthConfigurationProtocol::authorizationRequest() const {
    // A mobile app cannot keep a client secret: the request proves itself with a fresh proof key.
    OAuthAuthorizationRequest request{.configuration = serviceConfiguration(),
                                      .clientId = clientId(),
                                      .scopes = scopes(),
                                      .redirectURL = redirectURL(),
                                      .responseType = "code",
                                      .state = newProofKeyText(),
                                      .codeVerifier = newProofKeyText(),
                                      .codeChallenge = {},
                                      .codeChallengeMethod = "S256",
                                      .additionalParameters = {}};
    // The challenge is filled in afterwards because it depends on the verifier created in the
    // initializer. State and verifier come from separate calls and differ from each other.
    request.codeChallenge = pkceCodeChallenge(request.codeVerifier);
    return request;
}

DefaultOAuthConfiguration DefaultOAuthConfiguration::load(const Bundle& bundle) {
    return decodeJSON<DefaultOAuthConfiguration>(bundle, "Configuration/auth_config", JSONDecoder());
}

// The main bundle's file is read on the first call and kept for the life of the process; the
// static makes that first call thread-safe. load reads afresh each time.
const DefaultOAuthConfiguration& DefaultOAuthConfiguration::shared() {
    static const DefaultOAuthConfiguration fromFile = load(Bundle::main());
    return fromFile;
}

URL DefaultOAuthConfiguration::authorizationEndpointURL() const {
    return configuredURL(oAuthConfiguration.authorizationEndpoint, "authorizationEndpoint");
}

URL DefaultOAuthConfiguration::tokenEndpointURL() const {
    return configuredURL(oAuthConfiguration.tokenEndpoint, "tokenEndpoint");
}

std::vector<std::string> DefaultOAuthConfiguration::scopes() const {
    // Split at every single blank, as configured: two blanks in a row give an empty scope.
    std::vector<std::string> result;
    const std::string& text = oAuthConfiguration.scope;
    std::size_t from = 0;
    // For "openid profile" the blank is found at 6, which yields "openid" and moves from to 7; the
    // rest, "profile", is added after the loop. Text without a blank gives one scope, and a
    // trailing blank gives an empty last one.
    for (auto at = text.find(' '); at != std::string::npos; at = text.find(' ', from)) {
        result.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    result.push_back(text.substr(from));
    return result;
}

std::string DefaultOAuthConfiguration::clientId() const {
    return oAuthConfiguration.clientId;
}

// A missing secret is reported as an empty string, so callers can't tell it from one configured as
// empty.
std::string DefaultOAuthConfiguration::clientSecret() const {
    return oAuthConfiguration.clientSecret.value_or("");
}

URL DefaultOAuthConfiguration::redirectURL() const {
    return configuredURL(oAuthConfiguration.redirectUri, "redirectUri");
}

} // namespace hvk
