/*
 * Builds a certificate authority in memory with OpenSSL and signs leaf certificates with it. The
 * constructor makes a P-256 key and a self-signed root, then keeps the root's PEM text. Each
 * issue() call makes a fresh key, takes the issuer name and key identifier from the root, signs
 * with the root's key and returns certificate and key as PEM and DER. In both paths names, public
 * key and extensions are set before signing, because the signature covers them. The checked
 * OpenSSL calls throw std::runtime_error when they fail.
 */
#include "net_testing/TestCertificateAuthority.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <atomic>
#include <stdexcept>

namespace hvk {
namespace {

struct CAFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
using CAKey = std::unique_ptr<EVP_PKEY, CAFree>;
using CACert = std::unique_ptr<X509, CAFree>;

void caCheck(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate authority: ") + what);
}

CAKey caNewKey() {
    CAKey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    caCheck(key != nullptr, "key generation");
    return key;
}

// Adds one extension from OpenSSL's text form. The value "hash" is computed from the public key in
// `cert`, and "keyid" is copied from the subject key identifier of `issuer`, so both must be in
// place before the call.
void caExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    // The context is an uninitialised stack struct: this clears its configuration database, and
    // the next call fills in the rest.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, CAFree> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    caCheck(ext != nullptr, "extension");
    // Position -1 appends. The certificate stores its own copy, so `ext` is still freed here.
    caCheck(X509_add_ext(cert, ext.get(), -1) == 1, "add extension");
}

// Returns an unsigned certificate without issuer or extensions; the callers add those. Both times
// are offsets in seconds from now, so -3600 means an hour ago.
CACert caNewCertificate(EVP_PKEY* key, const std::string& commonName, long notBefore, long notAfter) {
    // Shared by all authorities in the process and atomic, so certificates made in parallel get
    // different serials: 1000, 1001 and so on.
    static std::atomic<long> serial{1000};
    CACert cert(X509_new());
    caCheck(cert != nullptr, "allocation");
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), notAfter);
    X509_set_pubkey(cert.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

std::string caPEM(X509* cert) {
    std::unique_ptr<BIO, CAFree> bio(BIO_new(BIO_s_mem()));
    caCheck(PEM_write_bio_X509(bio.get(), cert) == 1, "PEM");
    char* data = nullptr;
    // `data` points into the BIO's own buffer, so the text is copied out before the BIO is freed
    // on return.
    long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

std::string caKeyPEM(EVP_PKEY* key) {
    std::unique_ptr<BIO, CAFree> bio(BIO_new(BIO_s_mem()));
    // The null cipher leaves the PKCS#8 key unencrypted, so it loads without a password.
    caCheck(PEM_write_bio_PKCS8PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "key PEM");
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

template <class Encode> std::vector<std::uint8_t> caDER(Encode encode) {
    // A null start makes the i2d functions allocate the buffer themselves, which is why it goes
    // back through OPENSSL_free.
    unsigned char* out = nullptr;
    const int length = encode(&out);
    caCheck(length > 0, "DER");
    std::vector<std::uint8_t> bytes(out, out + length);
    OPENSSL_free(out);
    return bytes;
}

} // namespace

struct TestCertificateAuthority::Impl {
    CAKey key;
    CACert certificate;
    // Encoded once, so that certificatePEM() can return a reference.
    std::string pem;
};

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName)
    : impl_(std::make_unique<Impl>()) {
    impl_->key = caNewKey();
    impl_->certificate = caNewCertificate(impl_->key.get(), commonName, -3600, 30L * 24 * 3600);
    X509* cert = impl_->certificate.get();
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    caExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    caExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // issue() depends on this identifier: its "keyid:always" extension fails when the issuer has
    // none.
    caExtension(cert, cert, NID_subject_key_identifier, "hash");
    caCheck(X509_sign(cert, impl_->key.get(), EVP_sha256()) > 0, "signing");
    impl_->pem = caPEM(cert);
}

// Defaulted here, where Impl is complete and can be destroyed. A moved-from authority has no Impl,
// so it may only be destroyed or assigned to.
TestCertificateAuthority::~TestCertificateAuthority() = default;
TestCertificateAuthority::TestCertificateAuthority(TestCertificateAuthority&&) noexcept = default;
TestCertificateAuthority& TestCertificateAuthority::operator=(TestCertificateAuthority&&) noexcept = default;

const std::string& TestCertificateAuthority::certificatePEM() const {
    return impl_->pem;
}

std::vector<std::uint8_t> TestCertificateAuthority::subjectNameDER() const {
    X509_NAME* name = X509_get_subject_name(impl_->certificate.get());
    return caDER([&](unsigned char** out) { return i2d_X509_NAME(name, out); });
}

IssuedTestCertificate TestCertificateAuthority::issue(const TestCertificateRequest& request) const {
    CAKey key = caNewKey();
    CACert cert =
        caNewCertificate(key.get(), request.commonName, request.notBeforeOffset, request.notAfterOffset);
    X509* issuer = impl_->certificate.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer));
    caExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
    caExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature");
    if (request.purpose == TestCertificatePurpose::server) {
        caExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
        std::string names;
        for (const auto& host : request.hosts) {
            unsigned char buffer[16];
            const bool ip = inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
                            inet_pton(AF_INET6, host.c_str(), buffer) == 1;
            names += (names.empty() ? "" : ",") + std::string(ip ? "IP:" : "DNS:") + host;
        }
        if (!names.empty())
            caExtension(cert.get(), issuer, NID_subject_alt_name, names);
    } else {
        caExtension(cert.get(), issuer, NID_ext_key_usage, "clientAuth");
    }
    caExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid:always");
    caCheck(X509_sign(cert.get(), impl_->key.get(), EVP_sha256()) > 0, "signing");

    IssuedTestCertificate issued;
    issued.certificatePEM = caPEM(cert.get());
    issued.privateKeyPEM = caKeyPEM(key.get());
    X509* raw = cert.get();
    issued.certificateDER = caDER([&](unsigned char** out) { return i2d_X509(raw, out); });
    EVP_PKEY* rawKey = key.get();
    issued.privateKeyDER = caDER([&](unsigned char** out) {
        PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(rawKey);
        // A failed conversion gives length 0, which caDER turns into an exception.
        const int length = info ? i2d_PKCS8_PRIV_KEY_INFO(info, out) : 0;
        PKCS8_PRIV_KEY_INFO_free(info);
        return length;
    });
    return issued;
}

} // namespace hvk
