#pragma once
// Which client identity a session of the variant presents when a server asks for a certificate.
#include "keychain/SecKey.h"

#include <variant>

namespace hvk {

class CertificateConfiguration {
public:
    /// The identity in the payload.
    struct clientCertificate {
        SecIdentity identity;
    };
    /// The static client certificate of the configuration, read and imported anew for every
    /// challenge.
    struct genericCertificate {};
    using Value = std::variant<clientCertificate, genericCertificate>;

    CertificateConfiguration(clientCertificate value) // NOLINT: a case is a configuration
        : value_(std::move(value)) {}
    CertificateConfiguration(genericCertificate value) // NOLINT
        : value_(value) {}

    const Value& value() const { return value_; }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

private:
    Value value_;
};

} // namespace hvk
