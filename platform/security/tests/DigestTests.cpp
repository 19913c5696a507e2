#include "security/Bytes.h"
#include "security/Digest.h"
#include "security/Random.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

struct DigestCase {
    std::string input;
    std::string hex; // FIPS 180-4 example values
};

TEST(SHA256, KnownAnswers) {
    const DigestCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SHA256Digest digest = SHA256::hash(c.input);
        EXPECT_EQ(digest.hex(), c.hex) << c.input.substr(0, 20);
        EXPECT_EQ(digest.description(), "SHA256 digest: " + c.hex);
        EXPECT_EQ(hexEncodedString(digest.data(), HexCase::upper).size(), 64u);
    }
}

TEST(SHA256, UppercaseHexKeepsDigits) {
    SHA256Digest digest = SHA256::hash("abc");
    EXPECT_EQ(digest.hex(HexCase::upper), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

TEST(Hex, RoundTripAndRejects) {
    EXPECT_EQ(bytesFromHex("00ff10Ab"), (Data{0x00, 0xff, 0x10, 0xab}));
    EXPECT_EQ(bytesFromHex(""), Data{});
    for (std::string_view bad : {"0", "zz", "0g", "abc", " 0"})
        EXPECT_FALSE(bytesFromHex(bad)) << bad;
    Data random = secureRandomBytes(64);
    EXPECT_EQ(bytesFromHex(hexEncodedString(random)), random);
}

TEST(Random, ProducesDistinctBuffersOfTheAskedSize) {
    Data a = secureRandomBytes(32), b = secureRandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(secureRandomBytes(0).empty());
}

TEST(HMAC, Rfc4231Case2AndValidation) {
    // RFC 4231 test case 2.
    Data key(std::begin("Jefe"), std::end("Jefe") - 1);
    auto message = byteView("what do ya want for nothing?");
    Data tag = hmacSHA256(key, message);
    EXPECT_EQ(hexEncodedString(tag), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_TRUE(isValidHMACSHA256(tag, key, message));
    Data altered = tag;
    altered[31] ^= 1;
    EXPECT_FALSE(isValidHMACSHA256(altered, key, message));
    EXPECT_FALSE(isValidHMACSHA256(ByteView(tag).first(16), key, message));
}

} // namespace
} // namespace hvk
