/*
 * Decodes a JSON resource into plain texts and turns its four endpoint texts into URLs, so a
 * configuration object exists only when each endpoint parsed and has a host. Both ways in,
 * decodeOrStop for JSON text and the constructors for a bundle's resource, go through the same
 * conversion, which ends in a fatal error on a bad endpoint. The access control for biometric
 * device keys is built here too and is just as mandatory.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfig.h"

#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/Bundle.h"
#include "json/Coding.h"

namespace hvk {

namespace {

constexpr const char* tolvoConfigResource = "Configuration/auth_config";

/// The file's keys as texts; the endpoints become URLs after decoding.
struct TolvoAuthConfigFile {
    std::string activateAccessTokenEndPoint;
    std::string reactivateAccessTokenEndPoint;
    std::string activateAccessTokenStaticClientCertificate;
    std::string activateAccessTokenStaticClientCertificatePassword;
    std::string authenticationEndPoint;
    std::string logoutEndPoint;
    std::optional<TermsAndConditions> termsAndConditions;
    using F = TolvoAuthConfigFile;
    // The key texts are the JSON contract. The endpoint names appear again in tolvoConfiguration
    // for its error messages, so a renamed key has to change in both places.
    static constexpr auto codingKeys =
        json::keys(json::key("activateAccessTokenEndPoint", &F::activateAccessTokenEndPoint),
                   json::key("reactivateAccessTokenEndPoint", &F::reactivateAccessTokenEndPoint),
                   json::key("activateAccessTokenStaticClientCertificate",
                             &F::activateAccessTokenStaticClientCertificate),
                   json::key("activateAccessTokenStaticClientCertificatePassword",
                             &F::activateAccessTokenStaticClientCertificatePassword),
                   json::key("authenticationEndPoint", &F::authenticationEndPoint),
                   json::key("logoutEndPoint", &F::logoutEndPoint),
                   json::key("termsAndConditions", &F::termsAndConditions));
};

// Parsing alone is too weak a test: a relative text such as "login/start" can be a valid URL
// reference, but it has no host and is refused here.
URL tolvoEndpoint(const std::string& text, const char* key) {
    auto url = URL::parse(text);
    if (!url || !url->host())
        fatalError(std::string(tolvoConfigResource) + ": \"" + key + "\" is not a URL");
    return *url;
}

// The values are matched by position. The two certificate texts share a type, as do the four URLs,
// so swapping two of them still compiles.
TolvoTwoAppAuthConfiguration tolvoConfiguration(const TolvoAuthConfigFile& file) {
    return TolvoTwoAppAuthConfiguration{
        tolvoEndpoint(file.activateAccessTokenEndPoint, "activateAccessTokenEndPoint"),
        tolvoEndpoint(file.reactivateAccessTokenEndPoint, "reactivateAccessTokenEndPoint"),
        file.activateAccessTokenStaticClientCertificate,
        file.activateAccessTokenStaticClientCertificatePassword,
        tolvoEndpoint(file.authenticationEndPoint, "authenticationEndPoint"),
        tolvoEndpoint(file.logoutEndPoint, "logoutEndPoint"),
        file.termsAndConditions,
    };
}

} // namespace

TolvoTwoAppAuthConfiguration TolvoTwoAppAuthConfiguration::decodeOrStop(std::string_view json) {
    try {
        // Only decoding errors reach the catch below; a text that decodes but is no usable
        // endpoint stops inside tolvoEndpoint.
        return tolvoConfiguration(JSONDecoder().decode<TolvoAuthConfigFile>(json));
    } catch (const DecodingError& error) {
        detail::stopOnUndecodableResource(tolvoConfigResource, error);
    }
}

// Reached when an implementation supplies just the two certificate names and does not override
// this method.
const TolvoTwoAppAuthConfiguration& TolvoTwoAppAuthConfigProtocol::authConfig() const {
    fatalError("the Tolvo two-app configuration holds only the static certificate's names");
}

TolvoTwoAppAuthConfig::TolvoTwoAppAuthConfig()
    : TolvoTwoAppAuthConfig(Bundle::main()) {}

TolvoTwoAppAuthConfig::TolvoTwoAppAuthConfig(const Bundle& bundle)
    : authConfig_(
          tolvoConfiguration(decodeJSON<TolvoAuthConfigFile>(bundle, tolvoConfigResource, JSONDecoder()))) {}

TolvoTwoAppKeyTypeConfiguration::TolvoTwoAppKeyTypeConfiguration() {
    // The key needs a device passcode and stays on this device; biometryCurrentSet also makes it
    // unusable once the enrolled biometrics change.
    auto control = SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly,
                                            AccessControlFlags::biometryCurrentSet);
    if (!control)
        fatalError("the biometric access control of the device keys cannot be made");
    bioSecAccessControlValue_ = *control;
}

} // namespace hvk
