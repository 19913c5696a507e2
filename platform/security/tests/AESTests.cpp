#include "security/AES.h"
#include "security/CryptoError.h"
#include "security/Random.h"

#include <gtest/gtest.h>

#include <functional>

namespace hvk {
namespace {

TEST(AESGCM, RoundTripsAllKeySizesAndLengths) {
    for (std::size_t keySize : {16u, 24u, 32u}) {
        Data key = secureRandomBytes(keySize);
        for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 1000u}) {
            Data plaintext = secureRandomBytes(length);
            auto aad = byteView("item-id");
            AESGCMSealedBox box = AESGCM::seal(key, plaintext, aad);
            EXPECT_EQ(box.nonce.size(), 12u);
            EXPECT_EQ(box.tag.size(), 16u);
            EXPECT_EQ(box.ciphertext.size(), length);
            EXPECT_EQ(AESGCM::open(key, box, aad), plaintext);
            EXPECT_EQ(AESGCM::open(key, AESGCMSealedBox::fromCombined(box.combined()), aad), plaintext);
        }
    }
}

TEST(AESGCM, FreshNonceEachSeal) {
    Data key = secureRandomBytes(32);
    auto a = AESGCM::seal(key, byteView("same"));
    auto b = AESGCM::seal(key, byteView("same"));
    EXPECT_NE(a.nonce, b.nonce);
    EXPECT_NE(a.ciphertext, b.ciphertext);
}

struct Tamper {
    const char* what;
    std::function<void(AESGCMSealedBox&, Data& key, Data& aad)> apply;
};

TEST(AESGCM, AnyAlterationIsAnError) {
    const Tamper tampers[] = {
        {"ciphertext byte", [](auto& box, auto&, auto&) { box.ciphertext[3] ^= 0x01; }},
        {"tag byte", [](auto& box, auto&, auto&) { box.tag[15] ^= 0x80; }},
        {"nonce byte", [](auto& box, auto&, auto&) { box.nonce[0] ^= 0x01; }},
        {"aad byte", [](auto&, auto&, auto& aad) { aad[0] ^= 0x01; }},
        {"missing aad", [](auto&, auto&, auto& aad) { aad.clear(); }},
        {"other key", [](auto&, auto& key, auto&) { key[0] ^= 0x01; }},
        {"truncated ciphertext", [](auto& box, auto&, auto&) { box.ciphertext.pop_back(); }},
        {"extended ciphertext", [](auto& box, auto&, auto&) { box.ciphertext.push_back(0); }},
        {"short tag", [](auto& box, auto&, auto&) { box.tag.resize(12); }},
        {"short nonce", [](auto& box, auto&, auto&) { box.nonce.resize(8); }},
    };
    for (const auto& t : tampers) {
        Data key = secureRandomBytes(32);
        Data aad{'a', 'a', 'd'};
        AESGCMSealedBox box = AESGCM::seal(key, byteView("a secret value"), aad);
        t.apply(box, key, aad);
        EXPECT_THROW(AESGCM::open(key, box, aad), CryptoError) << t.what;
    }
}

TEST(AESGCM, RejectsBadKeysAndShortCombinedBoxes) {
    EXPECT_THROW(AESGCM::seal(secureRandomBytes(31), byteView("x")), CryptoError);
    EXPECT_THROW(AESGCMSealedBox::fromCombined(secureRandomBytes(27)), CryptoError);
    EXPECT_NO_THROW(AESGCMSealedBox::fromCombined(secureRandomBytes(28)));
}

TEST(AESCBC, RejectsMalformedCiphertexts) {
    Data key = secureRandomBytes(32), iv = secureRandomBytes(16);
    Data ct = AESCBC::encrypt(key, iv, byteView("sixteen byte msg"));
    EXPECT_EQ(ct.size(), 32u); // a whole block of padding
    EXPECT_THROW(AESCBC::decrypt(key, iv, ByteView(ct).first(31)), CryptoError);
    EXPECT_THROW(AESCBC::decrypt(key, iv, Data{}), CryptoError);
    EXPECT_THROW(AESCBC::decrypt(key, ByteView(iv).first(8), ct), CryptoError);
    EXPECT_THROW(AESCBC::encrypt(secureRandomBytes(10), iv, ct), CryptoError);
}

} // namespace
} // namespace hvk
