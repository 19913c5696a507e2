/*
 * Finds the OAuth settings of the app, from its bundled configuration file or else from
 * environment variables. resolve does the work on the text and lookup function it is given, and
 * current runs it once with the real bundle and environment. The two sources are not mixed for the
 * addresses: a readable file section decides them alone. The client secret is read from the
 * environment in both cases.
 */
#include "VestrelAuthenticationCore/OAuth/ZezizodOAuthSettings.h"

#include "foundation/Bundle.h"
#include "json/JSONDecoder.h"

#include <cstdlib>

namespace hvk {

namespace {

/// The part of the configuration file these settings read; other keys are ignored.
struct OAuthSettingsFile {
    struct Object {
        std::string authorizationEndpoint;
        std::string tokenEndpoint;
        std::string scope;
        std::string clientId;
        std::string redirectUri;
        std::optional<std::string> issuer;
        std::optional<std::string> jwksUri;
        static constexpr auto codingKeys = json::keys(
            json::key("authorizationEndpoint", &Object::authorizationEndpoint),
            json::key("tokenEndpoint", &Object::tokenEndpoint), json::key("scope", &Object::scope),
            json::key("clientId", &Object::clientId), json::key("redirectUri", &Object::redirectUri),
            json::key("issuer", &Object::issuer), json::key("jwksUri", &Object::jwksUri));
    };
    // Optional, so a file without this section decodes and the environment is used instead.
    std::optional<Object> oAuthConfiguration;
    static constexpr auto codingKeys =
        json::keys(json::key("oAuthConfiguration", &OAuthSettingsFile::oAuthConfiguration));
};

// Removes all slashes at the end, so the paths added later do not start with a double one.
std::string settingsWithoutTrailingSlash(std::string text) {
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

// Returns nothing when the file gives no section and the environment names no issuer.
std::optional<ZezizodOAuthSettings>
ZezizodOAuthSettings::resolve(const std::optional<std::string>& authConfigJSON,
                              const Environment& environment) {
    ZezizodOAuthSettings settings;
    // A secret never comes from a file of the app: only a run-time setting can give one.
    settings.clientSecret = environment("HVK_OIDC_CLIENT_SECRET").value_or("");
    std::optional<OAuthSettingsFile::Object> fromFile;
    if (authConfigJSON) {
        try {
            fromFile = JSONDecoder().decode<OAuthSettingsFile>(*authConfigJSON).oAuthConfiguration;
        } catch (const std::exception&) {
            // A file that does not decode is treated like an absent one, and the environment gets
            // its turn.
            fromFile.reset();
        }
    }
    if (fromFile) {
        settings.oauth = OAuthConfiguration{fromFile->authorizationEndpoint,
                                            fromFile->tokenEndpoint,
                                            fromFile->scope,
                                            fromFile->clientId,
                                            std::nullopt,
                                            fromFile->redirectUri,
                                            std::nullopt};
        // Both values are needed: the issuer to compare with the token and the address to fetch
        // the keys. With one alone, openID stays unset.
        if (fromFile->issuer && fromFile->jwksUri)
            settings.openID = OpenIDProviderSettings{*fromFile->issuer, *fromFile->jwksUri};
        return settings;
    }
    auto issuer = environment("HVK_OIDC_ISSUER");
    // A variable that is set but empty counts as unset.
    if (!issuer || issuer->empty())
        return std::nullopt;
    const std::string base = settingsWithoutTrailingSlash(*issuer);
    settings.oauth = OAuthConfiguration{
        base + "/auth", base + "/token",
        "openid",       environment("HVK_OIDC_CLIENT_ID").value_or("hvk-two-app"),
        std::nullopt,   environment("HVK_OIDC_REDIRECT_URI").value_or("http://127.0.0.1/oauth/callback"),
        std::nullopt};
    // The issuer is kept as given, slashes included, because checkIDToken compares it exactly with
    // the token's iss claim. Only the derived addresses use the trimmed base.
    settings.openID = OpenIDProviderSettings{*issuer, base + "/jwks"};
    return settings;
}

// The static is initialised by the first call, even with several threads, so later changes to the
// environment have no effect until the process restarts.
const std::optional<ZezizodOAuthSettings>& ZezizodOAuthSettings::current() {
    static const std::optional<ZezizodOAuthSettings> settings =
        resolve(Bundle::main().contents("Configuration/auth_config", "json"),
                [](const char* name) -> std::optional<std::string> {
                    // getenv gives null for an unset variable, and a std::string must not be built
                    // from null.
                    const char* value = std::getenv(name);
                    return value ? std::optional<std::string>(value) : std::nullopt;
                });
    return settings;
}

} // namespace hvk
