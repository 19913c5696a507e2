/*
 * Builds a P-256 key and a self-signed server certificate in memory with OpenSSL, then returns
 * both as PEM and the certificate also as DER. The work is one pass: key, serial, validity, name,
 * extensions, signature, encodings. Whatever the signature covers has to be set before X509_sign.
 * Failed checks become exceptions, and owning pointers release the OpenSSL objects when one is
 * thrown.
 */
#include "DemoBackend/DemoCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <memory>
#include <stdexcept>

namespace hvk {

namespace {

// One deleter serves several OpenSSL types: unique_ptr calls the overload that matches its
// pointer.
struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
};

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("the demonstration back-end's certificate: ") + what);
}

// Issuer and subject are both `cert`, as the certificate is self-signed. X509_add_ext stores a
// copy, so `ext` still frees its own object.
void addExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    check(ext != nullptr, "extension");
    check(X509_add_ext(cert, ext.get(), -1) == 1, "extension");
}

bool isIPAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// The bytes belong to the BIO, so they are copied before the caller frees it.
std::string readBio(BIO* bio) {
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

} // namespace

DemoCertificate DemoCertificate::make(const std::vector<std::string>& hosts, const std::string& commonName) {
    std::unique_ptr<EVP_PKEY, Free> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    check(key != nullptr, "key");
    std::unique_ptr<X509, Free> cert(X509_new());
    check(cert != nullptr, "allocation");
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    // A random serial: a browser that saw an earlier start's certificate must not mix them up.
    std::unique_ptr<BIGNUM, Free> serial(BN_new());
    check(serial && BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
    check(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())) != nullptr, "serial");
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2L * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    // The serial in the name as well: two demonstration servers of one process are two anchors,
    // and a trust store finds an anchor by its name.
    std::unique_ptr<char, void (*)(char*)> serialHex(BN_bn2hex(serial.get()),
                                                     [](char* p) { OPENSSL_free(p); });
    check(serialHex != nullptr, "serial");
    const std::string subject = commonName + " " + serialHex.get();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(subject.c_str()), -1, -1, 0);
    // The issuer name is a copy, so it is set only after the CN entry is in place.
    X509_set_issuer_name(cert.get(), name);
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), NID_ext_key_usage, "serverAuth");
    std::string san;
    for (const auto& host : hosts)
        san += (san.empty() ? "" : ",") + std::string(isIPAddress(host) ? "IP:" : "DNS:") + host;
    if (!san.empty())
        addExtension(cert.get(), NID_subject_alt_name, san);
    addExtension(cert.get(), NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's size, hence the test for more than 0 rather than for 1.
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing");

    DemoCertificate result;
    {
        std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
        check(PEM_write_bio_X509(bio.get(), cert.get()) == 1, "PEM");
        result.certificatePEM = readBio(bio.get());
    }
    {
        std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
        check(PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
        result.privateKeyPEM = readBio(bio.get());
    }
    // The first call only measures. The second writes and advances `out`, which is why it gets a
    // separate pointer.
    int length = i2d_X509(cert.get(), nullptr);
    check(length > 0, "DER");
    result.certificateDER.resize(static_cast<std::size_t>(length));
    unsigned char* out = result.certificateDER.data();
    i2d_X509(cert.get(), &out);
    return result;
}

} // namespace hvk
