/*
 * Checks how the OAuth settings are put together from an optional JSON text and from run-time
 * values looked up by name, with a map in place of the real environment.
 */
#include "VestrelAuthenticationCore/OAuth/ZezizodOAuthSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace hvk {
namespace {

ZezizodOAuthSettings::Environment environment(std::map<std::string, std::string> values) {
    // The map is captured by value, so the lookup outlives the argument. A name that is not in the
    // map gives nullopt, which differs from a value that is set but empty.
    return [values](const char* name) -> std::optional<std::string> {
        auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

TEST(ZezizodOAuthSettings, TheRunTimeSettingsNameTheProviderAndItsEndpoints) {
    // With neither a text nor a run-time value there are no settings at all, not a set of
    // defaults.
    EXPECT_FALSE(ZezizodOAuthSettings::resolve(std::nullopt, environment({})).has_value());
    // The text holds no OAuth part, so the endpoints and the key address come from the issuer:
    // ".../auth", ".../token" and ".../jwks". The client id is in neither input and falls back to
    // a default.
    auto settings = ZezizodOAuthSettings::resolve(
        R"({"apiLoginPath":"/iam"})", environment({{"HVK_OIDC_ISSUER", "http://127.0.0.1:4000"},
                                                   {"HVK_OIDC_REDIRECT_URI", "http://127.0.0.1:9/cb"}}));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->oauth.authorizationEndpoint, "http://127.0.0.1:4000/auth");
    EXPECT_EQ(settings->oauth.tokenEndpoint, "http://127.0.0.1:4000/token");
    EXPECT_EQ(settings->oauth.clientId, "hvk-two-app");
    EXPECT_EQ(settings->oauth.redirectUri, "http://127.0.0.1:9/cb");
    EXPECT_EQ(settings->oauth.clientSecret, std::nullopt);
    ASSERT_TRUE(settings->openID.has_value());
    EXPECT_EQ(settings->openID->issuer, "http://127.0.0.1:4000");
    EXPECT_EQ(settings->openID->jwksUri, "http://127.0.0.1:4000/jwks");
    EXPECT_TRUE(settings->clientSecret.empty());
}

TEST(ZezizodOAuthSettings, ASecretComesOnlyFromTheRunTimeSetting) {
    // The text names a secret on purpose. Both secret fields must stay empty after it is read,
    // while the other values from the same object are taken over.
    const std::string file = R"({"oAuthConfiguration":{"authorizationEndpoint":"https://idp.example/a",
        "tokenEndpoint":"https://idp.example/t","scope":"openid","clientId":"app","clientSecret":"from-the-file",
        "redirectUri":"http://127.0.0.1/cb","issuer":"https://idp.example","jwksUri":"https://idp.example/keys"}})";
    auto fromFile = ZezizodOAuthSettings::resolve(file, environment({}));
    ASSERT_TRUE(fromFile.has_value());
    EXPECT_EQ(fromFile->oauth.clientId, "app");
    EXPECT_EQ(fromFile->oauth.clientSecret, std::nullopt);
    EXPECT_TRUE(fromFile->clientSecret.empty());
    EXPECT_EQ(fromFile->openID->jwksUri, "https://idp.example/keys");
    // The same text again, so the run-time value is the one difference that can fill in the
    // secret.
    auto withSecret =
        ZezizodOAuthSettings::resolve(file, environment({{"HVK_OIDC_CLIENT_SECRET", "run-time"}}));
    EXPECT_EQ(withSecret->clientSecret, "run-time");
}

} // namespace
} // namespace hvk
