/*
 * Runs JSON test vectors through the HMAC, AES-CBC, ECDSA, RSA signature and RSA-OAEP code and
 * compares each outcome with the result the vector states. The symmetric tests take a key from
 * each vector, while the public-key tests build one key per group and use it for all vectors in
 * that group. A mismatch is reported with the vector's id and comment, and the loop goes on to the
 * next one.
 */
#include "WycheproofSupport.h"

#include "security/AES.h"
#include "security/CryptoError.h"
#include "security/Digest.h"
#include "security/Keys.h"

namespace hvk {
namespace {

using test::describe;
using test::hexField;
using test::resultOf;

// Counts the vectors checked in each direction. The loops assert nothing when a file has no groups
// or only one kind of result, so the closing checks that both counts are above zero keep such a
// file from passing.
struct Tally {
    int valid = 0;
    int invalid = 0;
};

TEST(Wycheproof, HmacSha256) {
    simdjson::dom::parser parser;
    HVK_LOAD_WYCHEPROOF(parser, doc, "hmac_sha256_test.json");
    Tally tally;
    for (auto group : doc["testGroups"].get_array()) {
        // The file gives the tag size in bits, so 128 becomes 16 bytes.
        auto tagBytes = std::size_t(group["tagSize"].get_int64().value() / 8);
        for (auto t : group["tests"].get_array()) {
            Data mac = hmacSHA256(hexField(t, "key"), hexField(t, "msg"));
            // Vectors with short tags hold only the leading bytes of the MAC. The minimum lets
            // resize only shorten: a tag size above the 32 bytes of SHA-256 would otherwise pad
            // the MAC with zeros.
            mac.resize(std::min(mac.size(), tagBytes));
            bool matches = mac == hexField(t, "tag");
            if (resultOf(t) == "valid") {
                EXPECT_TRUE(matches) << describe(t);
                ++tally.valid;
            } else {
                // Every result other than "valid" lands here, so an "acceptable" vector would also
                // have to mismatch.
                EXPECT_FALSE(matches) << describe(t);
                ++tally.invalid;
            }
        }
    }
    EXPECT_GT(tally.valid, 0);
    EXPECT_GT(tally.invalid, 0);
}

TEST(Wycheproof, AesCbcPkcs7) {
    simdjson::dom::parser parser;
    HVK_LOAD_WYCHEPROOF(parser, doc, "aes_cbc_pkcs5_test.json");
    Tally tally;
    for (auto group : doc["testGroups"].get_array()) {
        for (auto t : group["tests"].get_array()) {
            Data key = hexField(t, "key"), iv = hexField(t, "iv"), msg = hexField(t, "msg"),
                 ct = hexField(t, "ct");
            if (resultOf(t) == "valid") {
                // With key and IV given, CBC encryption is deterministic, so the ciphertext can be
                // compared byte for byte as well as decrypted back.
                EXPECT_EQ(AESCBC::encrypt(key, iv, msg), ct) << describe(t);
                EXPECT_EQ(AESCBC::decrypt(key, iv, ct), msg) << describe(t);
                ++tally.valid;
            } else {
                // Only decryption is tried for a bad vector. It must throw CryptoError: returning
                // some plaintext fails the test, and so does an exception of an unrelated type.
                EXPECT_THROW(AESCBC::decrypt(key, iv, ct), CryptoError) << describe(t);
                ++tally.invalid;
            }
        }
    }
    EXPECT_GT(tally.valid, 0);
    EXPECT_GT(tally.invalid, 0);
}

// Pairs a vector file with the algorithm that reads its signature encoding: X9.62 is a DER
// sequence of r and s, RFC 4754 is the two numbers side by side at fixed width.
struct EcdsaFile {
    const char* name;
    SignatureAlgorithm algorithm;
};

class WycheproofEcdsa : public ::testing::TestWithParam<EcdsaFile> {};

TEST_P(WycheproofEcdsa, VerifiesValidAndRejectsInvalid) {
    simdjson::dom::parser parser;
    HVK_LOAD_WYCHEPROOF(parser, doc, GetParam().name);
    Tally tally;
    for (auto group : doc["testGroups"].get_array()) {
        // Both encodings of the key must give the same key.
        PublicKey fromDer = PublicKey::fromSubjectPublicKeyInfo(hexField(group, "publicKeyDer"));
        PublicKey fromPoint = PublicKey::fromExternalRepresentation(
            KeyType::ecSecPrimeRandom, hexField(group["publicKey"], "uncompressed"));
        // An assertion that ends the test, because the vectors below are verified with `fromDer`
        // alone and would say nothing about the other key.
        ASSERT_TRUE(fromDer == fromPoint);
        EXPECT_EQ(fromDer.externalRepresentation(), hexField(group["publicKey"], "uncompressed"));
        for (auto t : group["tests"].get_array()) {
            bool ok = fromDer.verify(GetParam().algorithm, hexField(t, "msg"), hexField(t, "sig"));
            // An "acceptable" vector is still verified, but either answer passes and it enters
            // neither count.
            if (resultOf(t) == "valid") {
                EXPECT_TRUE(ok) << describe(t);
                ++tally.valid;
            } else if (resultOf(t) == "invalid") {
                EXPECT_FALSE(ok) << describe(t);
                ++tally.invalid;
            }
        }
    }
    EXPECT_GT(tally.valid, 0);
    EXPECT_GT(tally.invalid, 0);
}

INSTANTIATE_TEST_SUITE_P(Encodings, WycheproofEcdsa,
                         ::testing::Values(EcdsaFile{"ecdsa_secp256r1_sha256_test.json",
                                                     SignatureAlgorithm::ecdsaSignatureMessageX962SHA256},
                                           EcdsaFile{
                                               "ecdsa_secp256r1_sha256_p1363_test.json",
                                               SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256}));

TEST(Wycheproof, RsaPkcs1v15Sha256Signatures) {
    simdjson::dom::parser parser;
    HVK_LOAD_WYCHEPROOF(parser, doc, "rsa_signature_3072_sha256_test.json");
    Tally tally;
    for (auto group : doc["testGroups"].get_array()) {
        PublicKey key = PublicKey::fromSubjectPublicKeyInfo(hexField(group, "publicKeyDer"));
        // The PKCS#1 form is the key's external representation, both ways.
        EXPECT_EQ(key.externalRepresentation(), hexField(group, "publicKeyAsn"));
        // Keys are compared as objects here, so the parsed PKCS#1 and PEM forms must both equal
        // the one read from the SubjectPublicKeyInfo.
        EXPECT_TRUE(PublicKey::fromExternalRepresentation(KeyType::rsa, hexField(group, "publicKeyAsn")) ==
                    key);
        EXPECT_TRUE(PublicKey::fromPEM(group["publicKeyPem"].get_string().value()) == key);
        EXPECT_EQ(key.bitSize(), 3072);
        for (auto t : group["tests"].get_array()) {
            bool ok = key.verify(SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256, hexField(t, "msg"),
                                 hexField(t, "sig"));
            if (resultOf(t) == "valid") {
                EXPECT_TRUE(ok) << describe(t);
                ++tally.valid;
            } else if (resultOf(t) == "invalid") {
                EXPECT_FALSE(ok) << describe(t);
                ++tally.invalid;
            }
        }
    }
    EXPECT_GT(tally.valid, 0);
    EXPECT_GT(tally.invalid, 0);
}

TEST(Wycheproof, RsaOaepSha256Decryption) {
    simdjson::dom::parser parser;
    HVK_LOAD_WYCHEPROOF(parser, doc, "rsa_oaep_3072_sha256_mgf1sha256_test.json");
    Tally tally;
    for (auto group : doc["testGroups"].get_array()) {
        PrivateKey key = PrivateKey::fromDER(hexField(group, "privateKeyPkcs8"));
        // Stops the test early, since without support for the algorithm each valid vector below
        // would fail for the same reason.
        ASSERT_TRUE(key.isAlgorithmSupported(EncryptionAlgorithm::rsaEncryptionOAEPSHA256));
        for (auto t : group["tests"].get_array()) {
            Data ct = hexField(t, "ct"), label = hexField(t, "label");
            if (resultOf(t) == "valid") {
                // OAEP encryption is randomised, so there is no fixed ciphertext to compare and
                // only decryption is checked. The label is an input to the padding check and has
                // to be passed even when it is empty.
                EXPECT_EQ(key.decrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, ct, label),
                          hexField(t, "msg"))
                    << describe(t);
                ++tally.valid;
            } else if (resultOf(t) == "invalid") {
                // The call must throw for a bad ciphertext, padding or label; returning an empty
                // message would not count as a rejection.
                EXPECT_THROW(key.decrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, ct, label),
                             CryptoError)
                    << describe(t);
                ++tally.invalid;
            }
        }
    }
    EXPECT_GT(tally.valid, 0);
    EXPECT_GT(tally.invalid, 0);
}

} // namespace
} // namespace hvk
