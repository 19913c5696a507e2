/*
 * Checks how a JSON configuration text becomes a usable config object, and which texts stop the
 * program instead. One helper yields a complete file text, and the tests append or withhold
 * members to reach their case. Decoding goes through decodeOrStop, whose failure is observed as a
 * FatalErrorStop exception. The last two tests leave decoding aside: one encodes terms back to
 * JSON, the other inspects the key settings.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfig.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

// The extra text is pasted in just before the closing brace, so it must be empty or begin with a
// comma to keep the JSON valid.
std::string tolvoConfigFile(std::string extra, bool withLogout = true) {
    std::string text = R"({"activateAccessTokenEndPoint":"https://mtls.bank.test/activate",
        "reactivateAccessTokenEndPoint":"https://mtls.bank.test/reactivate",
        "activateAccessTokenStaticClientCertificate":"static_client.p12",
        "activateAccessTokenStaticClientCertificatePassword":"static_client_password",
        "authenticationEndPoint":"https://mtls.bank.test/login")";
    if (withLogout)
        text += R"(, "logoutEndPoint":"https://mtls.bank.test/logout")";
    return text + extra + "}";
}

TEST(TolvoTwoAppAuthConfig, ReadsTheEndpointsAndTheOptionalTerms) {
    auto plain = TolvoTwoAppAuthConfig(TolvoTwoAppAuthConfiguration::decodeOrStop(tolvoConfigFile("")));
    EXPECT_EQ(plain.logoutEndPoint().absoluteString(), "https://mtls.bank.test/logout");
    EXPECT_EQ(plain.activateAccessTokenStaticClientCertificatePassword(), "static_client_password");
    EXPECT_FALSE(plain.termsAndConditions());

    // The terms name only German and French links, so urlEn has to come back empty. The
    // authBaseUrl member must not make decoding fail, although its value is no URL.
    auto withTerms = TolvoTwoAppAuthConfig(TolvoTwoAppAuthConfiguration::decodeOrStop(tolvoConfigFile(
        R"(, "termsAndConditions":{"version":3,"links":{"url_de":"https://bank.test/agb","url_fr":"https://bank.test/cg"}},
        "authBaseUrl":"ignored")")));
    ASSERT_TRUE(withTerms.termsAndConditions());
    EXPECT_EQ(withTerms.termsAndConditions()->version, 3);
    EXPECT_EQ(withTerms.termsAndConditions()->links->urlDe, "https://bank.test/agb");
    EXPECT_FALSE(withTerms.termsAndConditions()->links->urlEn);
}

TEST(TolvoTwoAppAuthConfig, AnUnusableFileStopsTheProgram) {
    ScopedFatalErrorTrap trap;
    // One defect per file: no logoutEndPoint, a version given as the string "3" instead of a
    // number, and an endpoint that does not parse as a URL. The second shows that terms may be
    // absent but not malformed.
    const std::string files[] = {
        tolvoConfigFile("", false),
        tolvoConfigFile(R"(, "termsAndConditions":{"version":"3"})"),
        R"({"activateAccessTokenEndPoint":"not a url","reactivateAccessTokenEndPoint":"https://a.test/",
            "activateAccessTokenStaticClientCertificate":"c","activateAccessTokenStaticClientCertificatePassword":"p",
            "authenticationEndPoint":"https://a.test/","logoutEndPoint":"https://a.test/"})",
    };
    for (const auto& file : files)
        EXPECT_THROW(TolvoTwoAppAuthConfiguration::decodeOrStop(file), FatalErrorStop) << file;
}

TEST(TolvoTwoAppAuthConfig, LinksLeaveOutAMissingLanguage) {
    TermsAndConditions::Links links{"https://bank.test/de", std::nullopt, std::nullopt,
                                    "https://bank.test/fr"};
    // The comparison is with the exact text, so it also fixes the key order and rules out null
    // members for the two empty languages.
    EXPECT_EQ(JSONEncoder().encode(links),
              R"({"url_de":"https://bank.test/de","url_fr":"https://bank.test/fr"})");
    EXPECT_EQ(JSONEncoder().encode(TermsAndConditions{std::nullopt, 2}), R"({"version":2})");
}

TEST(TolvoTwoAppAuthConfig, DeviceKeysAreRSA3072BoundToTheCurrentBiometrics) {
    TolvoTwoAppKeyTypeConfiguration keys;
    EXPECT_EQ(keys.keyType(), KeyType::rsa);
    EXPECT_EQ(keys.keyLengthInBits(), 3072);
    EXPECT_EQ(keys.bioSecAccessControlKey(), KeychainAccessAttribute::kSecAttrAccessControl);
    // get_if gives null when the variant holds another alternative, hence the assertion before the
    // pointer is used.
    const auto* control = std::get_if<SecAccessControl>(&keys.bioSecAccessControlValue_);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->protection(), Accessibility::whenPasscodeSetThisDeviceOnly);
    EXPECT_TRUE(control->bindsBiometrySet());
}

} // namespace
} // namespace hvk
