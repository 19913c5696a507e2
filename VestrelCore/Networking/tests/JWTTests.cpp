#include "VestrelCore/Networking/JWT.h"
#include "foundation/Base64.h"
#include "foundation/Locale.h"
#include "foundation/UUID.h"
#include "security/Bytes.h"
#include "security/Digest.h"
#include "testmain/TestPaths.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hvk {
namespace {

// RFC 7515 appendix A.1: the HS256 example.
constexpr std::string_view rfcKey =
    "AyM1SysPpbyDfgZld3umj1qzKObwVMkoqQ-EstJQLr_T-1qS0gZH75aKtMN3Yj0iPS4hcgUuTwjAzZr1Z9CAow";
constexpr std::string_view rfcHeader = "{\"typ\":\"JWT\",\r\n \"alg\":\"HS256\"}";
constexpr std::string_view rfcPayload =
    "{\"iss\":\"joe\",\r\n \"exp\":1300819380,\r\n \"http://example.com/is_root\":true}";
constexpr std::string_view rfcToken =
    "eyJ0eXAiOiJKV1QiLA0KICJhbGciOiJIUzI1NiJ9"
    ".eyJpc3MiOiJqb2UiLA0KICJleHAiOjEzMDA4MTkzODAsDQogImh0dHA6Ly9leGFtcGxlLmNvbS9pc19yb290Ijp0cnVlfQ"
    ".dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";

TEST(HS256, MatchesThePublishedExample) {
    EXPECT_EQ(signHS256(rfcHeader, rfcPayload, *base64urlDecoded(rfcKey)), rfcToken);
}

TEST(HS256, MatchesTheCookbookExample) {
    const auto file =
        std::filesystem::path(hvk::testDataDir()) / "jose/jws/4_4.hmac-sha2_integrity_protection.json";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no test data at " << file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const JSONValue example = JSONDecoder().decode<JSONValue>(text.str());
    const auto key = base64urlDecoded(*(*(*example["input"])["key"])["k"]->stringValue());
    const std::string& sigInput = *(*example["signing"])["sig-input"]->stringValue();
    const std::string& sig = *(*example["signing"])["sig"]->stringValue();
    ASSERT_TRUE(key);
    EXPECT_EQ(base64urlEncoded(hmacSHA256(*key, byteView(sigInput))), sig);
}

class JWTGeneratorTest : public ::testing::Test {
protected:
    void TearDown() override { Locale::setCurrent(std::nullopt); }
    static TestBackendSettings settings(std::optional<std::string> key = std::string(rfcKey)) {
        return {.signingKey = std::move(key), .issuer = "test-issuer", .tenant = 7};
    }
};

TEST_F(JWTGeneratorTest, TokenIsSignedWithTheSettingsKey) {
    Locale::setCurrent(Locale("fr_CH"));
    const Date now = Date::fromTimeIntervalSince1970(1709296200.5);
    ASSERT_TRUE(JWTGenerator::generateToken("anna", std::string("VENDOR-1"), settings(), now));
    const std::string token = *JWTGenerator::token();

    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    ASSERT_NE(firstDot, lastDot);
    EXPECT_EQ(stringFromData(*base64urlDecoded(token.substr(0, firstDot))), R"({"typ":"JWT","alg":"HS256"})");
    const auto signature = base64urlDecoded(token.substr(lastDot + 1));
    ASSERT_TRUE(signature);
    EXPECT_TRUE(isValidHMACSHA256(*signature, *base64urlDecoded(rfcKey), byteView(token.substr(0, lastDot))));
    EXPECT_FALSE(
        isValidHMACSHA256(*signature, dataFromString("another key"), byteView(token.substr(0, lastDot))));

    auto claims = JWTDecoder::decode(token);
    ASSERT_EQ(claims.size(), 9u);
    EXPECT_EQ(*claims["sub"].stringValue(), "anna");
    EXPECT_EQ(*claims["iss"].stringValue(), "test-issuer");
    EXPECT_EQ(*claims["iat"].numberText(), "1709296200.5");
    EXPECT_EQ(*claims["exp"].numberText(), "1709297100.5");
    EXPECT_EQ(*claims["azp"].stringValue(), "ZEL4");
    EXPECT_EQ(*claims["tnt"].numberText(), "7");
    EXPECT_EQ(*claims["locale"].stringValue(), "fr");
    const auto& amr = *claims["amr"].arrayValue();
    ASSERT_EQ(amr.size(), 4u);
    EXPECT_EQ(*amr[0].stringValue(), "PWD_NEEDED=N");
    EXPECT_EQ(*amr[1].stringValue(), "TOKENTYPE=M_TAN");
    EXPECT_EQ(*amr[2].stringValue(), "TOKEN_IMPL=FUTURAE_PUSH_TWO_APP");
    EXPECT_EQ(*amr[3].stringValue(), "DEVICE_ID=VENDOR-1");
    const std::string& jti = *claims["jti"].stringValue();
    EXPECT_EQ(jti.size(), 36u);
    EXPECT_EQ(jti.find_first_of("ABCDEF"), std::string::npos);
    EXPECT_TRUE(UUID::parse(jti));
}

TEST_F(JWTGeneratorTest, ClaimsAreEncodedInOrder) {
    auto claims =
        JWTGenerator::makeClaims("u", std::nullopt, settings(), Date::fromTimeIntervalSince1970(100));
    claims.jti = "j";
    claims.locale = "de";
    EXPECT_EQ(claims.encoded(),
              R"({"sub":"u","iss":"test-issuer","exp":1000,"iat":100,"jti":"j","azp":"ZEL4",)"
              R"("amr":["PWD_NEEDED=N","TOKENTYPE=M_TAN","TOKEN_IMPL=FUTURAE_PUSH_TWO_APP",)"
              R"("DEVICE_ID="],"tnt":7,"locale":"de"})");
}

TEST_F(JWTGeneratorTest, EachTokenIsNewAndReplacesTheLast) {
    const Date now = Date::now();
    ASSERT_TRUE(JWTGenerator::generateToken("anna", std::nullopt, settings(), now));
    const std::string first = *JWTGenerator::token();
    ASSERT_TRUE(JWTGenerator::generateToken("anna", std::nullopt, settings(), now));
    const std::string second = *JWTGenerator::token();
    EXPECT_NE(first, second);
    auto a = JWTDecoder::decode(first);
    auto b = JWTDecoder::decode(second);
    EXPECT_NE(*a["jti"].stringValue(), *b["jti"].stringValue());
    const double exp = std::stod(*b["exp"].numberText());
    const double iat = std::stod(*b["iat"].numberText());
    EXPECT_NEAR(exp - iat, 900.0, 1e-6);
    EXPECT_EQ(*b["amr"].arrayValue()->back().stringValue(), "DEVICE_ID=");
}

TEST_F(JWTGeneratorTest, WithoutUsableKeyNoTokenIsMadeAndTheLastStays) {
    ASSERT_TRUE(JWTGenerator::generateToken("anna", std::nullopt, settings(), Date::now()));
    const auto kept = JWTGenerator::token();
    for (const std::optional<std::string>& key :
         {std::optional<std::string>(), std::optional<std::string>("not base64url!"),
          std::optional<std::string>("abcde"), std::optional<std::string>("a+b/")}) {
        EXPECT_FALSE(JWTGenerator::generateToken("bob", std::nullopt, settings(key), Date::now()));
        EXPECT_EQ(JWTGenerator::token(), kept);
    }
}

TEST_F(JWTGeneratorTest, SigningFailureClearsTheToken) {
    ASSERT_TRUE(JWTGenerator::generateToken("anna", std::nullopt, settings(), Date::now()));
    EXPECT_FALSE(JWTGenerator::generateToken("\xFF\xFE", std::nullopt, settings(), Date::now()));
    EXPECT_FALSE(JWTGenerator::token());
}

std::string insertedAt(std::string text, std::size_t at, std::string_view inserted) {
    return text.insert(at, inserted);
}

TEST(JWTDecoder, ReadsClaimsWithoutCheckingAndFailsQuietly) {
    struct Row {
        std::string token;
        std::size_t claims;
    };
    const std::string header = base64urlEncoded(std::string_view(R"({"alg":"HS256"})"));
    const Row rows[] = {
        {std::string(rfcToken), 3},
        {std::string(rfcToken.substr(0, rfcToken.rfind('.') + 1)) + "forged", 3},
        {header + "." + base64urlEncoded(std::string_view(R"({"a":1})")), 1}, // two parts, no signature
        {header + "." + base64urlEncoded(std::string_view(R"({"ab":1})")) + ".x",
         1}, // 11 characters: one "="
        {"no dots at all", 0},
        {header + ".!!!!.sig", 0},
        {header + "." + base64urlEncoded(std::string_view("[1,2]")) + ".sig", 0},
        {header + "." + base64urlEncoded(std::string_view("not json")) + ".sig", 0},
        {header + ".a.sig", 0},
        // Padding goes by the whole payload, foreign characters included; they are skipped after.
        {header + "." + insertedAt(base64urlEncoded(std::string_view(R"({"a":1})")), 5, "!") + ".sig", 0},
        {header + "." + insertedAt(base64urlEncoded(std::string_view(R"({"ab":1})")), 5, "!") + ".sig", 0},
        {header + "." + insertedAt(base64urlEncoded(std::string_view(R"({"abc":1})")), 5, "!!!!") + ".sig",
         1},
        {"", 0},
        {".", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(JWTDecoder::decode(row.token).size(), row.claims) << row.token;
}

TEST(JWTDecoder, PadsShortPayloads) {
    // "{}" is 2 bytes: 3 characters plus one "="; "{\"\":1}" is 6 bytes: 8 characters, none.
    struct Row {
        std::string_view json;
        std::size_t length;
    };
    for (const Row& row :
         {Row{"{}", 3}, Row{R"({"":1})", 8}, Row{R"({"a":1})", 10}, Row{R"({"ab":1})", 11}}) {
        const std::string payload = base64urlEncoded(row.json);
        ASSERT_EQ(payload.size(), row.length);
        EXPECT_EQ(JWTDecoder::decode("h." + payload + ".s").size(), row.json == "{}" ? 0u : 1u);
    }
}

} // namespace
} // namespace hvk
