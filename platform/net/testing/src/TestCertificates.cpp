/*
 * Generates a leaf certificate and key for a TLS test server, signed by a fresh CA or by the
 * leaf's own key. generate() creates the keys, makeCertificate() fills in and signs each
 * certificate, and the pem() and der() helpers encode the results as text and bytes. Without a CA
 * the leaf also serves as the root, and chainPEM() recognises that case by comparing the two PEM
 * texts.
 */
#include "net_testing/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace hvk {
namespace {

struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

// An enum value outside the listed cases leaves `key` null and ends in the same exception as a
// failed generation.
Key makeKey(TestKeyType type) {
    EVP_PKEY* key = nullptr;
    switch (type) {
    case TestKeyType::rsa2048:
        // The key size is a variadic argument that OpenSSL reads as size_t, so the explicit type
        // matters: a plain int could be read wrongly.
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048});
        break;
    case TestKeyType::rsa3072:
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{3072});
        break;
    case TestKeyType::rsa4096:
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{4096});
        break;
    case TestKeyType::ecP256:
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        break;
    }
    check(key != nullptr, "key generation");
    return Key(key);
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    check(ext != nullptr, "extension");
    check(X509_add_ext(cert, ext.get(), -1) == 1, "add extension");
}

bool isIPAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// Null `issuer` and `issuerKey` give a self-signed certificate. Pass both or neither, since the
// issuer name comes from one and the signature from the other. `hosts` is used only when `isCA` is
// false.
Cert makeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                     bool isCA, const std::vector<std::string>& hosts) {
    static std::atomic<long> serial{1};
    Cert cert(X509_new());
    check(cert != nullptr, "allocation");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    // Valid from an hour ago, which tolerates small clock differences, until two days (172800
    // seconds) from now.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // The subject must already be set at this point: a self-signed certificate copies its own
    // subject as issuer.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (isCA) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        std::string san;
        for (const auto& host : hosts) {
            if (!san.empty())
                san += ",";
            // For example {"localhost", "::1"} becomes "DNS:localhost,IP:::1". With no hosts the
            // extension is left out.
            san += (isIPAddress(host) ? "IP:" : "DNS:") + host;
        }
        if (!san.empty())
            addExtension(cert.get(), signer, NID_subject_alt_name, san);
    }
    // "hash" is taken from the certificate's public key, so this has to follow X509_set_pubkey.
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // Signing comes last because later changes would not be covered. X509_sign returns the
    // signature's size, hence the test for more than zero.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

// Copies the text, because `data` belongs to the BIO and ends with it.
std::string readBio(BIO* bio) {
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

std::string pem(X509* cert) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), cert) == 1, "PEM");
    return readBio(bio.get());
}

std::string pem(EVP_PKEY* key) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    return readBio(bio.get());
}

std::vector<std::uint8_t> der(X509* cert) {
    int length = i2d_X509(cert, nullptr);
    check(length > 0, "DER");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    // The first i2d_X509 call only measured. This one writes and moves the pointer it is given
    // past the end, so it gets a separate variable.
    unsigned char* out = bytes.data();
    i2d_X509(cert, &out);
    return bytes;
}

} // namespace

// The leaf comes first, as TLS expects of a server's chain. A self-signed leaf is its own root and
// is listed once.
std::string TestCertificates::chainPEM() const {
    return leafCertificatePEM == rootCertificatePEM ? leafCertificatePEM
                                                    : leafCertificatePEM + rootCertificatePEM;
}

TestCertificates TestCertificates::generate(const TestCertificateOptions& options) {
    TestCertificates result;
    Key leafKey = makeKey(options.leafKey);
    // Without a CA, `options.caKey` has no effect and the chain holds one certificate instead of
    // two.
    if (options.withCA) {
        Key caKey = makeKey(options.caKey);
        Cert ca = makeCertificate(caKey.get(), "Loopback Test CA", nullptr, nullptr, true, {});
        Cert leaf =
            makeCertificate(leafKey.get(), options.commonName, ca.get(), caKey.get(), false, options.hosts);
        result.leafCertificatePEM = pem(leaf.get());
        result.rootCertificatePEM = pem(ca.get());
        result.chainDER = {der(leaf.get()), der(ca.get())};
    } else {
        Cert leaf =
            makeCertificate(leafKey.get(), options.commonName, nullptr, nullptr, false, options.hosts);
        result.leafCertificatePEM = pem(leaf.get());
        result.rootCertificatePEM = result.leafCertificatePEM;
        result.chainDER = {der(leaf.get())};
    }
    result.leafPrivateKeyPEM = pem(leafKey.get());
    return result;
}

} // namespace hvk
