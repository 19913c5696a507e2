/*
 * Keeps a certificate authority on disk and signs client certificates with it. loadOrCreate either
 * reads the stored key and root or makes and stores a new pair, and the object it returns then
 * issues certificates. A caller may hand in a public key or have a whole identity made; both ways
 * end in Impl::sign, which builds on the same unsigned template as the root. Issuing leaves the
 * authority's own state unchanged.
 */
#include "DemoBackend/DemoCertificateAuthority.h"

#include "security/OwnerOnlyFiles.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hvk {
namespace {

struct AuthorityFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
};
using AuthorityKey = std::unique_ptr<EVP_PKEY, AuthorityFree>;
using AuthorityCert = std::unique_ptr<X509, AuthorityFree>;

void authorityCheck(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("the demonstration certificate authority: ") + what);
}

// The issuer matters for the authority key identifier, which is taken from the issuer's
// certificate, while "hash" for the subject key identifier is computed from the public key in
// `cert`. That key must therefore be set before this is called.
void authorityExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, AuthorityFree> ext(
        X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    authorityCheck(ext && X509_add_ext(cert, ext.get(), -1) == 1, "extension");
}

// Makes the part that root and client certificates share. The result has no issuer, extensions or
// signature yet; the caller adds them in that order, since the signature covers the rest.
// `validity` is in seconds from now.
AuthorityCert authorityNewCertificate(EVP_PKEY* key, const std::string& commonName, long validity) {
    AuthorityCert cert(X509_new());
    authorityCheck(cert != nullptr, "allocation");
    X509_set_version(cert.get(), 2);
    std::unique_ptr<BIGNUM, AuthorityFree> serial(BN_new());
    // A random number below 2^127 fits in 16 bytes with the top bit clear, so its DER form stays
    // positive without an extra byte and within the 20 bytes X.509 allows.
    authorityCheck(serial && BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
                       BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())) != nullptr,
                   "serial");
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), validity);
    authorityCheck(X509_set_pubkey(cert.get(), key) == 1, "public key");
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

// A file that cannot be opened yields an empty string; loadOrCreate then fails to parse it and
// throws.
std::string authorityRead(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string authorityPEM(X509* cert) {
    std::unique_ptr<BIO, AuthorityFree> bio(BIO_new(BIO_s_mem()));
    authorityCheck(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

// With a null `out`, i2d_X509 allocates the buffer itself and leaves `out` at its start, so the
// bytes are copied and the buffer is freed here.
Data authorityDER(X509* cert) {
    unsigned char* out = nullptr;
    const int length = i2d_X509(cert, &out);
    authorityCheck(length > 0, "DER");
    Data der(out, out + length);
    OPENSSL_free(out);
    return der;
}

// Both RSA bounds are inclusive: 2048 and 4096 bits pass, 1024 does not. "prime256v1" is OpenSSL's
// name for P-256; other curves and key types are refused.
bool authorityAcceptsKey(EVP_PKEY* key) {
    if (EVP_PKEY_is_a(key, "RSA")) {
        const int bits = EVP_PKEY_get_bits(key);
        return bits >= 2048 && bits <= 4096;
    }
    if (EVP_PKEY_is_a(key, "EC")) {
        char curve[32] = {};
        std::size_t length = 0;
        return EVP_PKEY_get_group_name(key, curve, sizeof curve, &length) == 1 &&
               std::string(curve, length) == "prime256v1";
    }
    return false;
}

} // namespace

// Holds the matching key and root certificate, with the root's PEM text kept ready for
// certificatePEM.
struct DemoCertificateAuthority::Impl {
    AuthorityKey key;
    AuthorityCert certificate;
    std::string pem;

    // Issues an end certificate for client authentication only. The issuer name is copied from the
    // root's subject, which is how a verifier finds the root. "keyid:always" makes the extension
    // fail if the root has no subject key identifier, so the root must carry one.
    Data sign(EVP_PKEY* subjectKey, const std::string& commonName, long validity) const {
        AuthorityCert cert = authorityNewCertificate(subjectKey, commonName, validity);
        X509* issuer = certificate.get();
        X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer));
        authorityExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
        authorityExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature");
        authorityExtension(cert.get(), issuer, NID_ext_key_usage, "clientAuth");
        authorityExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid:always");
        authorityCheck(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing");
        return authorityDER(cert.get());
    }
};

DemoCertificateAuthority::DemoCertificateAuthority(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}
// Defaulted here rather than in the header because deleting `impl_` needs the complete Impl.
DemoCertificateAuthority::~DemoCertificateAuthority() = default;
DemoCertificateAuthority::DemoCertificateAuthority(DemoCertificateAuthority&&) noexcept = default;
DemoCertificateAuthority& DemoCertificateAuthority::operator=(DemoCertificateAuthority&&) noexcept = default;

DemoCertificateAuthority DemoCertificateAuthority::loadOrCreate(const std::filesystem::path& folder,
                                                                const std::string& name,
                                                                const std::string& commonName) {
    auto impl = std::make_unique<Impl>();
    const auto certificateFile = folder / (name + ".pem");
    const auto keyFile = folder / (name + "-key.pem");
    // Both files must exist to be loaded. If either is missing, a new pair replaces both, and
    // certificates from the earlier authority no longer verify against the new root. `commonName`
    // is used only when a pair is made.
    if (std::filesystem::exists(certificateFile) && std::filesystem::exists(keyFile)) {
        const auto certificateText = authorityRead(certificateFile);
        auto keyText = authorityRead(keyFile);
        std::unique_ptr<BIO, AuthorityFree> certificateBio(
            BIO_new_mem_buf(certificateText.data(), static_cast<int>(certificateText.size())));
        std::unique_ptr<BIO, AuthorityFree> keyBio(
            BIO_new_mem_buf(keyText.data(), static_cast<int>(keyText.size())));
        impl->certificate.reset(PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr));
        impl->key.reset(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
        // This copy of the key text is wiped before the checks, so it is cleared on the throwing
        // path too.
        OPENSSL_cleanse(keyText.data(), keyText.size());
        // Files that parse but do not belong together are refused as well; otherwise the authority
        // would sign with a key its root does not vouch for.
        if (!impl->certificate || !impl->key ||
            X509_check_private_key(impl->certificate.get(), impl->key.get()) != 1)
            throw std::runtime_error("the demonstration certificate authority in " + folder.string() +
                                     " cannot be used");
        impl->pem = certificateText;
        return DemoCertificateAuthority(std::move(impl));
    }
    impl->key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    authorityCheck(impl->key != nullptr, "key");
    // Ten years of 365 days, 315,360,000 seconds, which still fits a 32-bit long.
    impl->certificate = authorityNewCertificate(impl->key.get(), commonName, 10L * 365 * 24 * 3600);
    X509* cert = impl->certificate.get();
    // The root names itself as issuer. "pathlen:0" lets it sign end certificates but no further
    // authority below it.
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    authorityExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    authorityExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Impl::sign refers to this identifier in the certificates it issues.
    authorityExtension(cert, cert, NID_subject_key_identifier, "hash");
    authorityCheck(X509_sign(cert, impl->key.get(), EVP_sha256()) > 0, "signing");
    impl->pem = authorityPEM(cert);

    std::unique_ptr<BIO, AuthorityFree> keyBio(BIO_new(BIO_s_mem()));
    authorityCheck(keyBio && PEM_write_bio_PrivateKey(keyBio.get(), impl->key.get(), nullptr, nullptr, 0,
                                                      nullptr, nullptr) == 1,
                   "key PEM");
    // `keyData` points into the BIO's buffer, so `keyBio` has to live until the key file is
    // written.
    char* keyData = nullptr;
    const long keyLength = BIO_get_mem_data(keyBio.get(), &keyData);
    createOwnerOnlyFolder(folder);
    // The certificate is written last. In a new folder, a stop between the two writes leaves only
    // the key file, and the next start makes a fresh pair instead of loading half of one.
    replaceOwnerOnlyFile(keyFile, ByteView(reinterpret_cast<const std::uint8_t*>(keyData),
                                           static_cast<std::size_t>(keyLength)));
    replaceOwnerOnlyFile(certificateFile, byteView(impl->pem));
    return DemoCertificateAuthority(std::move(impl));
}

const std::string& DemoCertificateAuthority::certificatePEM() const {
    return impl_->pem;
}

Data DemoCertificateAuthority::issueClientCertificate(ByteView publicKey, const std::string& commonName,
                                                      long validity) const {
    const unsigned char* cursor = publicKey.data();
    AuthorityKey key(publicKey.empty() ? nullptr
                                       : d2i_PUBKEY(nullptr, &cursor, static_cast<long>(publicKey.size())));
    // d2i_PUBKEY moves `cursor` past what it parsed. Requiring it to reach the end refuses
    // trailing bytes: a 91-byte P-256 key followed by one more byte stops at 91 of 92 and throws.
    if (!key || cursor != publicKey.data() + publicKey.size() || !authorityAcceptsKey(key.get()))
        throw std::invalid_argument("not an RSA (2048 to 4096 bits) or P-256 public key");
    return impl_->sign(key.get(), commonName, validity);
}

DemoCertificateAuthority::Identity
DemoCertificateAuthority::issueClientIdentity(const std::string& commonName, long validity) const {
    AuthorityKey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    authorityCheck(key != nullptr, "key");
    Identity identity;
    identity.certificateDER = impl_->sign(key.get(), commonName, validity);
    // The key is exported as unencrypted PKCS#8. A failed conversion leaves `length` at 0, so one
    // check covers both steps.
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key.get());
    unsigned char* out = nullptr;
    const int length = info ? i2d_PKCS8_PRIV_KEY_INFO(info, &out) : 0;
    PKCS8_PRIV_KEY_INFO_free(info);
    authorityCheck(length > 0, "key export");
    identity.privateKeyDER.assign(out, out + length);
    // The buffer held the private key, so it is wiped as it is freed; the copy in `identity` is
    // then the caller's to protect.
    OPENSSL_clear_free(out, static_cast<std::size_t>(length));
    return identity;
}

// Only decodes the certificate; no signature or date is checked.
std::string DemoCertificateAuthority::commonName(ByteView certificateDER) {
    const unsigned char* cursor = certificateDER.data();
    AuthorityCert cert(certificateDER.empty()
                           ? nullptr
                           : d2i_X509(nullptr, &cursor, static_cast<long>(certificateDER.size())));
    if (!cert)
        return {};
    char name[256] = {};
    const int length =
        X509_NAME_get_text_by_NID(X509_get_subject_name(cert.get()), NID_commonName, name, sizeof name);
    // The length is -1 when the subject has no common name, which becomes an empty string.
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

} // namespace hvk
