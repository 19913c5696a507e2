/*
 * Checks the octets the writer puts around a raw public key, first with filler bytes and then with
 * real keys. The filler tests can pin headers and lengths exactly because the key's content plays
 * no part in them. The later tests compare whole outputs with the key library's own encoding and
 * with published test vectors, so a header that is consistent but wrong would show there.
 */
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelAuthenticationCore/SimpleASN1Writer.h"
#include "security/Bytes.h"
#include "security/Keys.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>

namespace hvk {
namespace {

Data hex(std::string_view text) {
    return bytesFromHex(text).value();
}

Data spki(std::size_t keyLength, std::uint8_t fill = 0xAB) {
    return SimpleASN1Writer().subjectPublicKeyInfo(Data(keyLength, fill));
}

// The two octets of the outer header are followed by 0x12 = 18 more, which makes 20. The BIT
// STRING has length 1 even without a key, for its unused-bits octet.
TEST(SimpleASN1Writer, EmptyKeyGivesTheTwentyOctetsOfHeadersAlone) {
    EXPECT_EQ(hexEncodedString(spki(0)), "3012300d06092a864886f70d0101010500030100");
}

struct LengthCase {
    std::size_t keyLength;
    std::string outerHeader;     // hex
    std::string bitStringHeader; // hex, with the unused-bits octet
};

// The BIT STRING holds the key and one unused-bits octet, so key length 126 gives 127 (7f) and 127
// gives 128 (81 80). The outer SEQUENCE holds 15 octets of algorithm, the BIT STRING header and
// the key: 15 + 4 + 236 = 255 still fits one length octet, while 237 gives 256 and needs two.
TEST(SimpleASN1Writer, LengthsSwitchToTheLongFormAt128AndGrowAt256) {
    // Key lengths chosen so that the BIT STRING or the outer SEQUENCE sits on a length boundary.
    const LengthCase cases[] = {
        {126, "308190", "037f00"},   // BIT STRING 127: short form
        {127, "308192", "03818000"}, // BIT STRING 128: long form
        {236, "3081ff", "0381ed00"}, // outer 255
        {237, "30820100", "0381ee00"}, // outer 256
        {398, "308201a2", "0382018f00"}, // a 3072-bit RSAPublicKey
    };
    for (const auto& c : cases) {
        Data out = spki(c.keyLength);
        std::string text = hexEncodedString(out);
        EXPECT_TRUE(text.starts_with(c.outerHeader)) << c.keyLength << ": " << text.substr(0, 12);
        // Counted in hex digits: the algorithm part takes 15 octets, so 30 digits lie between the
        // outer header and the BIT STRING.
        std::size_t afterAlgorithm = c.outerHeader.size() + 30;
        EXPECT_EQ(text.substr(afterAlgorithm, c.bitStringHeader.size()), c.bitStringHeader) << c.keyLength;
        // Header sizes are halved to get octets. For key length 126 this is 3 + 15 + 3 + 126 =
        // 147.
        EXPECT_EQ(out.size(), c.outerHeader.size() / 2 + 15 + c.bitStringHeader.size() / 2 + c.keyLength)
            << c.keyLength;
    }
    EXPECT_EQ(spki(398).size(), 422u);
}

// From 128 on, the first octet is 0x80 plus the number of length octets that follow: 65535 fits
// two (82 ffff) and 65536 needs three (83 010000). A leading zero octet would break the minimal
// form, so 128 is 81 80.
TEST(SimpleASN1Writer, LengthOctetsAreMinimalBigEndian) {
    const std::pair<std::size_t, std::string> cases[] = {
        {128, "8180"}, {255, "81ff"}, {256, "820100"}, {65535, "82ffff"}, {65536, "83010000"},
    };
    for (const auto& [length, expected] : cases)
        EXPECT_EQ(hexEncodedString(lengthOctets(length)), expected) << length;
}

// The writer must not parse, trim or reject the key. The octet just before it is the unused-bits
// count, which is zero because a key is whole octets.
TEST(SimpleASN1Writer, KeyBytesAreCopiedUnchangedEvenWhenNotAKey) {
    Data junk{0xFF, 0x00, 0x30, 0x82};
    Data out = SimpleASN1Writer().subjectPublicKeyInfo(junk);
    EXPECT_EQ(Data(out.end() - 4, out.end()), junk);
    EXPECT_EQ(out[out.size() - 5], 0x00);
}

// The two RSA sizes differ only in key and lengths; the EC key also needs the type argument, which
// selects another algorithm identifier.
TEST(SimpleASN1Writer, MatchesOpenSSLForGeneratedKeys) {
    const std::pair<KeyType, int> kinds[] = {{KeyType::rsa, 3072}, {KeyType::rsa, 2048}, {KeyType::ecSecPrimeRandom, 256}};
    for (const auto& [type, bits] : kinds) {
        PublicKey key = PrivateKey::generate(type, bits).publicKey();
        EXPECT_EQ(SimpleASN1Writer().subjectPublicKeyInfo(key.externalRepresentation(), type),
                  key.subjectPublicKeyInfo())
            << bits;
    }
}

std::filesystem::path vectors(const char* name) {
    return std::filesystem::path(hvk::testDataDir()) / "wycheproof" / name;
}

// Both files have to be present, otherwise the test is skipped as a whole instead of checking one
// key type only.
TEST(SimpleASN1Writer, MatchesTheDEROfPublishedRSAAndP256Keys) {
    if (!std::filesystem::exists(vectors("rsa_signature_3072_sha256_test.json")) ||
        !std::filesystem::exists(vectors("ecdsa_secp256r1_sha256_test.json")))
        GTEST_SKIP() << "no Wycheproof vectors";
    simdjson::dom::parser parser;
    int groups = 0;
    simdjson::dom::element rsa = parser.load(vectors("rsa_signature_3072_sha256_test.json").string()).value();
    for (auto group : rsa["testGroups"].get_array()) {
        Data raw = hex(group["publicKeyAsn"].get_string().value());
        EXPECT_EQ(SimpleASN1Writer().subjectPublicKeyInfo(raw), hex(group["publicKeyDer"].get_string().value()));
        ++groups;
    }
    simdjson::dom::element ec = parser.load(vectors("ecdsa_secp256r1_sha256_test.json").string()).value();
    for (auto group : ec["testGroups"].get_array()) {
        // The EC key goes in as the uncompressed point, whereas the RSA key above goes in as its
        // own ASN.1 structure with the writer's default type.
        Data raw = hex(group["publicKey"]["uncompressed"].get_string().value());
        EXPECT_EQ(SimpleASN1Writer().subjectPublicKeyInfo(raw, KeyType::ecSecPrimeRandom),
                  hex(group["publicKeyDer"].get_string().value()));
        ++groups;
    }
    // Guards against a pass without comparisons: empty group arrays would run neither loop.
    EXPECT_GT(groups, 2);
}

} // namespace
} // namespace hvk
