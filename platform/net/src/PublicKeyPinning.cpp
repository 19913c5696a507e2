/*
 * Turns DER certificates into base64 SHA-256 pins of their public keys, checks a chain against a
 * list of such pins, and separately decides whether a host name falls under a domain. Both pin
 * functions parse the certificate first and give none when that fails. publicKeyPin hashes the
 * key's exported form, behind a fixed header for two RSA sizes, while subjectPublicKeyInfoPin
 * hashes the key structure as the certificate encodes it. chainMatchesPins computes only the
 * former, so its pins must be made the same way.
 */
#include "net/PublicKeyPinning.h"

#include "foundation/AsciiText.h"
#include "foundation/Base64.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <algorithm>
#include <array>
#include <memory>

namespace hvk {
namespace {

struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
using X509Handle = std::unique_ptr<X509, X509Free>;

X509Handle readCertificate(ByteView der) {
    // d2i_X509 moves this pointer past what it has read, so comparing it with the end of the input
    // shows whether the certificate fills the input exactly.
    const unsigned char* p = der.data();
    X509Handle cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (cert && p != der.data() + der.size())
        return nullptr; // trailing bytes
    return cert;
}

// DER headers of an rsaEncryption SubjectPublicKeyInfo for 2048- and 4096-bit keys.
constexpr std::array<std::uint8_t, 24> rsa2048Prefix{0x30, 0x82, 0x01, 0x22, 0x30, 0x0D, 0x06, 0x09,
                                                     0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01,
                                                     0x01, 0x05, 0x00, 0x03, 0x82, 0x01, 0x0F, 0x00};
constexpr std::array<std::uint8_t, 24> rsa4096Prefix{0x30, 0x82, 0x02, 0x22, 0x30, 0x0D, 0x06, 0x09,
                                                     0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01,
                                                     0x01, 0x05, 0x00, 0x03, 0x82, 0x02, 0x0F, 0x00};

std::string sha256Base64(ByteView bytes) {
    std::array<std::uint8_t, SHA256_DIGEST_LENGTH> digest{};
    ::SHA256(bytes.data(), bytes.size(), digest.data());
    return base64Encoded(ByteView(digest));
}

/// The key as the platform exports it: PKCS#1 for RSA, the uncompressed point for EC.
std::optional<Data> externalRepresentation(X509* cert, EVP_PKEY* key) {
    if (EVP_PKEY_is_a(key, "RSA")) {
        // The subjectPublicKey bit string of an RSA SPKI is the PKCS#1 RSAPublicKey.
        const unsigned char* bytes = nullptr;
        int length = 0;
        // The bytes returned here still belong to the certificate, hence the copy into a Data that
        // can outlive it.
        if (X509_PUBKEY_get0_param(nullptr, &bytes, &length, nullptr, X509_get_X509_PUBKEY(cert)) != 1 ||
            length <= 0)
            return std::nullopt;
        return Data(bytes, bytes + length);
    }
    if (EVP_PKEY_is_a(key, "EC")) {
        // The key belongs to the certificate, so the point format is changed on a duplicate.
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> copy(EVP_PKEY_dup(key), &EVP_PKEY_free);
        if (!copy)
            return std::nullopt;
        EVP_PKEY_set_utf8_string_param(copy.get(), OSSL_PKEY_PARAM_EC_POINT_CONVERSION_FORMAT,
                                       OSSL_PKEY_EC_POINT_CONVERSION_FORMAT_UNCOMPRESSED);
        std::size_t length = 0;
        // Called without a buffer, this only reports the length; the second call fills the point.
        // An uncompressed P-256 point takes 1 + 2 * 32 = 65 bytes.
        if (EVP_PKEY_get_octet_string_param(copy.get(), OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, nullptr, 0,
                                            &length) != 1)
            return std::nullopt;
        Data point(length);
        if (EVP_PKEY_get_octet_string_param(copy.get(), OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, point.data(),
                                            length, &length) != 1)
            return std::nullopt;
        point.resize(length);
        return point;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> publicKeyPin(ByteView certificateDER) {
    auto cert = readCertificate(certificateDER);
    if (!cert)
        return std::nullopt;
    // Borrowed from the certificate: it must not be freed here and is valid only while cert lives.
    EVP_PKEY* key = X509_get0_pubkey(cert.get());
    if (!key)
        return std::nullopt;
    auto representation = externalRepresentation(cert.get(), key);
    if (!representation)
        return std::nullopt;
    Data input;
    if (EVP_PKEY_is_a(key, "RSA")) {
        // The size is in bytes: 2048 / 8 = 256 and 4096 / 8 = 512. Other RSA sizes and EC keys get
        // no header, so their pin is the hash of the exported form alone.
        int blockSize = EVP_PKEY_get_size(key);
        if (blockSize == 256)
            input.assign(rsa2048Prefix.begin(), rsa2048Prefix.end());
        else if (blockSize == 512)
            input.assign(rsa4096Prefix.begin(), rsa4096Prefix.end());
    }
    input.insert(input.end(), representation->begin(), representation->end());
    return sha256Base64(input);
}

std::optional<std::string> subjectPublicKeyInfoPin(ByteView certificateDER) {
    auto cert = readCertificate(certificateDER);
    if (!cert)
        return std::nullopt;
    int length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert.get()), nullptr);
    if (length <= 0)
        return std::nullopt;
    Data spki(static_cast<std::size_t>(length));
    // i2d_X509_PUBKEY advances the pointer it writes through, so it gets a separate one.
    unsigned char* out = spki.data();
    i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert.get()), &out);
    return sha256Base64(spki);
}

// One matching certificate anywhere in the chain is enough, and one that yields no pin is passed
// over. Pins are compared as exact, case-sensitive text. An empty list matches nothing.
bool chainMatchesPins(const std::vector<Data>& chainDER, const std::vector<std::string>& pins) {
    if (pins.empty())
        return false;
    return std::any_of(chainDER.begin(), chainDER.end(), [&](const Data& der) {
        auto pin = publicKeyPin(der);
        return pin && std::find(pins.begin(), pins.end(), *pin) != pins.end();
    });
}

bool hostMatchesDomain(std::string_view host, std::string_view domain, bool includeSubdomains) {
    auto lower = [](std::string_view text) {
        std::string out = ascii::lowercased(text);
        if (!out.empty() && out.back() == '.')
            out.pop_back(); // a fully qualified name's root dot
        return out;
    };
    std::string h = lower(host), d = lower(domain);
    // Tested after the dot is removed, so a lone "." counts as empty too.
    if (d.empty() || h.empty())
        return false;
    if (h == d)
        return true;
    // The dot test keeps the match on a label boundary. For the domain "example.com" (11
    // characters), "api.example.com" has '.' at index 15 - 11 - 1 = 3 and matches;
    // "badexample.com" has 'd' at index 2 and does not.
    return includeSubdomains && h.size() > d.size() + 1 && h.ends_with(d) &&
           h[h.size() - d.size() - 1] == '.';
}

} // namespace hvk
