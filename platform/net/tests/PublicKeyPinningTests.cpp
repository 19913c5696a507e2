/*
 * Derives public key pins from generated certificates and checks them against hashes that OpenSSL
 * computes separately. A pin is the Base64 text of a SHA-256 digest over the key's encoding, and
 * which encoding is hashed depends on key type and size. Further cases cover unreadable
 * certificates, matching a chain against a list of pins, and matching host names to domains.
 */
#include "net/PublicKeyPinning.h"

#include "foundation/Base64.h"
#include "net_testing/TestCertificates.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <map>

namespace hvk {
namespace {

// Reference encodings straight from OpenSSL, independent of the code under test.
struct KeyEncodings {
    Data spki; // SubjectPublicKeyInfo
    Data raw;  // PKCS#1 for RSA, the EC point for EC
};

KeyEncodings encodings(const Data& der) {
    // d2i_X509 moves the pointer it is given past the parsed bytes, so it gets a copy.
    const unsigned char* p = der.data();
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    // The key is borrowed from the certificate and not freed here; it must be used before
    // X509_free.
    EVP_PKEY* key = X509_get0_pubkey(cert);
    KeyEncodings result;
    // With a null pointer, i2d_PUBKEY allocates the buffer itself, and the caller must free it.
    unsigned char* out = nullptr;
    int length = i2d_PUBKEY(key, &out);
    result.spki.assign(out, out + length);
    OPENSSL_free(out);
    // Back to null, or the next call would write into the buffer just freed.
    out = nullptr;
    length = i2d_PublicKey(key, &out);
    result.raw.assign(out, out + length);
    OPENSSL_free(out);
    X509_free(cert);
    return result;
}

std::string sha256(const Data& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    ::SHA256(bytes.data(), bytes.size(), digest);
    return base64Encoded(ByteView(digest, sizeof digest));
}

// Generates one set of certificates per key type and keeps it for later calls. The map's nodes
// don't move when others are added, so returned references stay valid.
const TestCertificates& certificatesWith(TestKeyType type) {
    static std::map<TestKeyType, TestCertificates> made;
    auto it = made.find(type);
    if (it == made.end()) {
        TestCertificateOptions options;
        options.leafKey = type;
        it = made.emplace(type, TestCertificates::generate(options)).first;
    }
    return it->second;
}

TEST(PublicKeyPin, HashesTheKeyAsThePlatformExportsIt) {
    struct Row {
        TestKeyType type;
        bool equalsSPKIPin; // the prefix makes prefix + PKCS#1 the SPKI for 2048 and 4096 bits
    } rows[] = {
        {TestKeyType::rsa2048, true},
        {TestKeyType::rsa4096, true},
        {TestKeyType::rsa3072, false},
        {TestKeyType::ecP256, false},
    };
    for (const auto& row : rows) {
        const Data& der = certificatesWith(row.type).chainDER.at(0);
        auto reference = encodings(der);
        auto pin = publicKeyPin(der);
        ASSERT_TRUE(pin);
        // A 32-byte digest fills ten groups of three bytes and leaves two, so Base64 needs 11 * 4
        // = 44 characters with padding.
        EXPECT_EQ(pin->size(), 44u);
        EXPECT_EQ(subjectPublicKeyInfoPin(der), sha256(reference.spki));
        if (row.equalsSPKIPin) {
            EXPECT_EQ(*pin, sha256(reference.spki)) << static_cast<int>(row.type);
        } else {
            // For these keys no prefix goes in: the hash covers the raw key alone, which differs
            // from the SPKI hash.
            EXPECT_EQ(*pin, sha256(reference.raw)) << static_cast<int>(row.type);
            EXPECT_NE(*pin, sha256(reference.spki));
        }
    }
    // An EC key is hashed as its uncompressed point: 0x04 followed by X and Y.
    auto ec = encodings(certificatesWith(TestKeyType::ecP256).chainDER.at(0));
    // One marker byte and two 32-byte coordinates of P-256.
    ASSERT_EQ(ec.raw.size(), 65u);
    EXPECT_EQ(ec.raw[0], 0x04);
}

TEST(PublicKeyPin, UnreadableCertificatesHaveNoPin) {
    Data der = certificatesWith(TestKeyType::ecP256).chainDER.at(0);
    Data truncated(der.begin(), der.begin() + static_cast<long>(der.size() / 2));
    Data trailing = der;
    // d2i_X509 by itself would stop after the certificate and ignore this extra byte; the pin
    // functions must refuse it.
    trailing.push_back(0);
    for (const Data& bad : {Data{}, Data{0x30, 0x00}, truncated, trailing}) {
        EXPECT_FALSE(publicKeyPin(bad));
        EXPECT_FALSE(subjectPublicKeyInfoPin(bad));
    }
}

TEST(PublicKeyPin, AnyCertificateOfTheChainMayCarryThePin) {
    TestCertificateOptions options;
    options.withCA = true;
    auto pki = TestCertificates::generate(options);
    ASSERT_EQ(pki.chainDER.size(), 2u);
    auto leafPin = *publicKeyPin(pki.chainDER[0]);
    auto caPin = *publicKeyPin(pki.chainDER[1]);
    auto otherPin = *publicKeyPin(certificatesWith(TestKeyType::rsa2048).chainDER[0]);
    EXPECT_TRUE(chainMatchesPins(pki.chainDER, {leafPin}));
    // The first pin matches nothing and the second matches the CA, so the search has to cover all
    // pairs of pin and certificate.
    EXPECT_TRUE(chainMatchesPins(pki.chainDER, {otherPin, caPin}));
    EXPECT_FALSE(chainMatchesPins(pki.chainDER, {otherPin}));
    EXPECT_FALSE(chainMatchesPins(pki.chainDER, {}));
    EXPECT_FALSE(chainMatchesPins({}, {leafPin}));
}

// Case is ignored. "evilbank.example" ends with the domain's text but has no dot before it,
// ".bank.example" has an empty label in front, and an empty host or domain matches nothing.
TEST(HostMatchesDomain, SubdomainsOnlyAtADotBoundary) {
    struct Row {
        const char* host;
        const char* domain;
        bool includeSubdomains;
        bool expected;
    } rows[] = {
        {"bank.example", "bank.example", false, true},
        {"BANK.example", "bank.example", false, true},
        {"api.bank.example", "bank.example", false, false},
        {"api.bank.example", "bank.example", true, true},
        {"a.b.bank.example", "bank.example", true, true},
        {"evilbank.example", "bank.example", true, false},
        {"bank.example.evil", "bank.example", true, false},
        {".bank.example", "bank.example", true, false},
        {"bank.example", "", true, false},
        {"", "bank.example", true, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(hostMatchesDomain(row.host, row.domain, row.includeSubdomains), row.expected)
            << row.host << " in " << row.domain << (row.includeSubdomains ? " with" : " without")
            << " subdomains";
}

} // namespace
} // namespace hvk
