// The device token: its parts byte for byte, its signature checked by the OpenSSL command line
// with a key that OpenSSL made, and the key data that cannot sign.
#include "OpenSSLP256CommandLine.h"
#include "VestrelCore/Extensions/DataCoding.h"
#include "VestrelZezizodTwoAppAuth/ECCGenerator.h"
#include "keychain/SecKeyP256.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

struct TokenParts {
    std::string header, payload, signature;
};

TokenParts eccParts(const std::string& token) {
    const auto first = token.find('.');
    const auto second = token.find('.', first + 1);
    EXPECT_NE(second, std::string::npos);
    EXPECT_EQ(token.find('.', second + 1), std::string::npos);
    return {token.substr(0, first), token.substr(first + 1, second - first - 1), token.substr(second + 1)};
}

std::string eccText(const std::optional<Data>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<not base64url>");
}

TEST(ECCGenerator, ThePartsAreTheEncodedJSONWithAnEscapedSolidus) {
    EXPECT_EQ(ECCGenerator::headerJSON(), R"({"alg":"ES256","typ":"JWT"})");
    const struct {
        std::string challenge;
        std::string json;
    } cases[] = {
        {"abc", R"({"challenge":"abc"})"},
        {"a/b+c==", R"({"challenge":"a\/b+c=="})"},
        {"", R"({"challenge":""})"},
        {"say \"hi\"\n", R"({"challenge":"say \"hi\"\n"})"},
    };
    const Data key = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256).externalRepresentation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.challenge);
        EXPECT_EQ(ECCGenerator::payloadJSON(c.challenge), c.json);
        const auto token = ECCGenerator().generateJWT(c.challenge, key);
        const auto parts = eccParts(token);
        EXPECT_EQ(parts.header, "eyJhbGciOiJFUzI1NiIsInR5cCI6IkpXVCJ9") << "the same header part every time";
        EXPECT_EQ(eccText(base64URLDecoded(parts.payload)), c.json);
        EXPECT_EQ(token.find_first_of("=+/"), std::string::npos);
        const auto signature = base64URLDecoded(parts.signature);
        ASSERT_TRUE(signature);
        EXPECT_EQ(signature->size(), 64u);
    }
}

TEST(ECCGenerator, OpenSSLVerifiesTokensOfItsOwnKeyAndEveryTokenIsSignedAnew) {
    if (!p256test::OpenSSLP256CommandLine::available())
        GTEST_SKIP() << "no openssl command line";
    p256test::OpenSSLP256CommandLine openssl;
    const Data key = openssl.newX963PrivateKey();
    ASSERT_EQ(key.size(), 97u);
    const ByteView point(key.data(), 65);
    const auto first = ECCGenerator().generateJWT("q/7+Zz==", key);
    const auto second = ECCGenerator().generateJWT("q/7+Zz==", key);
    const auto a = eccParts(first);
    const auto b = eccParts(second);
    EXPECT_EQ(a.header, b.header);
    EXPECT_EQ(a.payload, b.payload);
    EXPECT_NE(a.signature, b.signature) << "ECDSA signatures are randomised";
    for (const auto& [token, parts] : {std::pair{first, a}, std::pair{second, b}}) {
        const std::string input = parts.header + "." + parts.payload;
        const auto signature = base64URLDecoded(parts.signature);
        ASSERT_TRUE(signature);
        EXPECT_TRUE(openssl.verifies(
            point, ByteView(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), *signature));
        const std::string altered = parts.header + "." + parts.payload + "x";
        EXPECT_FALSE(openssl.verifies(
            point, ByteView(reinterpret_cast<const std::uint8_t*>(altered.data()), altered.size()),
            *signature));
    }
}

TEST(ECCGenerator, KeyDataThatIsNoPrivateP256KeyThrowsTheKeychainLayersError) {
    const PrivateKey made = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    const Data good = made.externalRepresentation();
    const Data cases[] = {Data(good.begin(), good.end() - 1), made.publicKey().externalRepresentation(),
                          Data{}, Data(97, 0)};
    for (const auto& data : cases)
        EXPECT_THROW(ECCGenerator().generateJWT("c", data), SecKeyError) << data.size();
    const auto rsa = SecKey::of(PrivateKey::generate(KeyType::rsa, 2048));
    EXPECT_THROW(ECCGenerator().generateJWT("c", rsa), SecKeyError);
    // A signer that gives something other than 64 bytes is refused as well.
    EXPECT_THROW(ECCGenerator().generateJWT(
                     "c", [](ByteView, SecKeyError*) { return std::optional<Data>(Data(63, 1)); }),
                 SecKeyError);
}

} // namespace
} // namespace hvk
