#pragma once
// Read-only access to the variant's loaded configuration ("Configuration/auth_config").
#include <string>

namespace hvk {

class TolvoTwoAppAuthConfigProtocol {
public:
    virtual ~TolvoTwoAppAuthConfigProtocol() = default;

    /// Name of the static client certificate: the PKCS#12 resource "Configuration/" + this name.
    virtual std::string activateAccessTokenStaticClientCertificate() const = 0;
    /// Name of the resource "Configuration/" + this name whose bytes, as UTF-8, are the static
    /// certificate's password.
    virtual std::string activateAccessTokenStaticClientCertificatePassword() const = 0;
};

} // namespace hvk
