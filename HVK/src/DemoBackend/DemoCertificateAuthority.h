#pragma once
// The demonstration back-end's authority for client certificates: a P-256 key and a root
// certificate kept in the data folder (the key 0600), so the certificates it issued to a device
// stay valid after a restart. It certifies public keys that clients send and makes whole client
// identities for the app's static activation certificate.
#include "foundation/Data.h"

#include <filesystem>
#include <memory>
#include <string>

namespace hvk {

class DemoCertificateAuthority {
public:
    /// The authority stored in `folder` under `name` (".pem" and "-key.pem"); a new one, stored
    /// there, when there is none. Throws `std::runtime_error` when the files cannot be used.
    static DemoCertificateAuthority loadOrCreate(const std::filesystem::path& folder, const std::string& name,
                                                 const std::string& commonName);
    ~DemoCertificateAuthority();
    DemoCertificateAuthority(DemoCertificateAuthority&&) noexcept;
    DemoCertificateAuthority& operator=(DemoCertificateAuthority&&) noexcept;

    const std::string& certificatePEM() const;

    /// A DER client certificate for the DER SubjectPublicKeyInfo `publicKey`, valid from an hour ago
    /// for `validity` seconds. Throws `std::invalid_argument` for a key that is not RSA of 2048 to
    /// 4096 bits or EC P-256 (or not a key at all).
    Data issueClientCertificate(ByteView publicKey, const std::string& commonName, long validity) const;

    struct Identity {
        Data certificateDER;
        /// PKCS#8: secret material.
        Data privateKeyDER;
    };
    /// A new P-256 key with a client certificate for it.
    Identity issueClientIdentity(const std::string& commonName, long validity) const;

    /// The subject common name of a DER certificate; empty when it has none or does not decode.
    static std::string commonName(ByteView certificateDER);

private:
    struct Impl;
    explicit DemoCertificateAuthority(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
