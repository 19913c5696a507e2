#pragma once
// The fixed settings of the Tolvo two-app variant: the back-end's endpoints, the names of the
// static client certificate and of its password, and the current terms and conditions.
#include "foundation/URL.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct TermsAndConditions {
    struct Links {
        std::optional<std::string> urlDe;
        std::optional<std::string> urlEn;
        std::optional<std::string> urlIt;
        std::optional<std::string> urlFr;
        static constexpr auto codingKeys =
            json::keys(json::key("url_de", &Links::urlDe), json::key("url_en", &Links::urlEn),
                       json::key("url_it", &Links::urlIt), json::key("url_fr", &Links::urlFr));
        friend bool operator==(const Links&, const Links&) = default;
    };
    std::optional<Links> links;
    std::optional<std::int64_t> version;
    static constexpr auto codingKeys = json::keys(json::key("links", &TermsAndConditions::links),
                                                  json::key("version", &TermsAndConditions::version));
    friend bool operator==(const TermsAndConditions&, const TermsAndConditions&) = default;
};

/// The content of "Configuration/auth_config" as this variant reads it; other keys are ignored.
struct TolvoTwoAppAuthConfiguration {
    URL activateAccessTokenEndPoint;
    URL reactivateAccessTokenEndPoint;
    std::string activateAccessTokenStaticClientCertificate;
    std::string activateAccessTokenStaticClientCertificatePassword;
    URL authenticationEndPoint;
    URL logoutEndPoint;
    std::optional<TermsAndConditions> termsAndConditions;

    /// Stops the program when a required key is missing, of the wrong type or not a URL.
    static TolvoTwoAppAuthConfiguration decodeOrStop(std::string_view json);
};

class TolvoTwoAppAuthConfigProtocol {
public:
    virtual ~TolvoTwoAppAuthConfigProtocol() = default;

    /// Name of the static client certificate: the PKCS#12 resource "Configuration/" + this name.
    virtual std::string activateAccessTokenStaticClientCertificate() const = 0;
    /// Name of the resource "Configuration/" + this name whose bytes, as UTF-8, are the static
    /// certificate's password.
    virtual std::string activateAccessTokenStaticClientCertificatePassword() const = 0;

    /// The whole loaded file; a value that carries only the certificate names has none and stops
    /// the program when asked.
    virtual const TolvoTwoAppAuthConfiguration& authConfig() const;

    URL activateAccessTokenEndPoint() const { return authConfig().activateAccessTokenEndPoint; }
    URL reactivateAccessTokenEndPoint() const { return authConfig().reactivateAccessTokenEndPoint; }
    URL authenticationEndPoint() const { return authConfig().authenticationEndPoint; }
    URL logoutEndPoint() const { return authConfig().logoutEndPoint; }
    const std::optional<TermsAndConditions>& termsAndConditions() const {
        return authConfig().termsAndConditions;
    }
};

} // namespace hvk
