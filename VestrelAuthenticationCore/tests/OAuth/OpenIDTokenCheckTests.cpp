/*
 * Builds ID tokens by hand, signs them with freshly generated P-256 keys and compares what
 * checkIDToken answers with the exact result expected. The default claims match the default
 * expectations, so a test can spoil one value and leave the rest valid. The provider's public key
 * reaches the check as a JWKS text that is parsed first, and the time of the check is fixed, so
 * neither a network nor the clock has a say.
 */
#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"

#include "foundation/Base64.h"
#include "security/Keys.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

constexpr double issuedAt = 1'800'000'000;

std::string b64url(std::string_view text) {
    return base64urlEncoded(text);
}

/// A provider key pair and its JWKS document.
struct ProviderKey {
    PrivateKey key = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    std::string kid = "key-1";

    std::string jwks() const {
        // An uncompressed P-256 point takes 65 bytes: one format byte, then 32 bytes of x and 32
        // of y. Hence the slices starting at 1 and at 33.
        const Data point = key.publicKey().externalRepresentation();
        const ByteView view(point);
        return R"({"keys":[{"kty":"EC","crv":"P-256","use":"sig","kid":")" + kid + R"(","x":")" +
               base64urlEncoded(view.subspan(1, 32)) + R"(","y":")" + base64urlEncoded(view.subspan(33, 32)) +
               R"("}]})";
    }
    // The alg argument changes the header text only; the signature is made with ECDSA and SHA-256
    // whatever it says. That is how the "HS256" row gets a token whose header claims another
    // algorithm.
    std::string sign(const std::string& claims, const std::string& alg = "ES256") const {
        const std::string input =
            b64url(R"({"alg":")" + alg + R"(","kid":")" + kid + R"("})") + "." + b64url(claims);
        // ES256 in a JWT needs the two signature numbers side by side in 64 bytes, which is the
        // RFC 4754 form. The DER form of the same signature would not fit.
        const Data signature =
            key.sign(SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256,
                     ByteView(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
        return input + "." + base64urlEncoded(ByteView(signature));
    }
};

// The audience goes in as raw JSON, quotes included, so that a caller can pass one string or a
// list. std::to_string writes the times with six decimals, as in 1800000600.000000, so the check
// also has to read numbers with a fraction.
std::string claims(const std::string& iss = "http://127.0.0.1:4000",
                   const std::string& aud = R"("hvk-two-app")", double exp = issuedAt + 600,
                   double iat = issuedAt, const std::string& nonce = "n-0S6") {
    return R"({"iss":")" + iss + R"(","sub":"anna","aud":)" + aud + R"(,"exp":)" + std::to_string(exp) +
           R"(,"iat":)" + std::to_string(iat) + R"(,"nonce":")" + nonce + R"("})";
}

IDTokenExpectations expectations() {
    // The check takes place 5 s after the issue, which leaves a default token 595 s to run.
    return {"http://127.0.0.1:4000", "hvk-two-app", "n-0S6", Date::fromTimeIntervalSince1970(issuedAt + 5)};
}

TEST(OpenIDTokenCheck, AcceptsATokenThatPassesEveryCheck) {
    ProviderKey provider;
    auto keys = JSONWebKeySet::parse(provider.jwks());
    ASSERT_TRUE(keys.has_value());
    ASSERT_EQ(keys->entries().size(), 1u);
    EXPECT_EQ(checkIDToken(provider.sign(claims()), *keys, expectations()), std::nullopt);
    // Several audiences are fine when the token names this client as the party it was issued to.
    const auto several = claims("http://127.0.0.1:4000", R"(["hvk-two-app","other"])");
    // Cuts off the closing brace, adds the azp claim and closes the object again. The same list
    // without azp is refused as wrongAudience in the next test.
    EXPECT_EQ(checkIDToken(provider.sign(several.substr(0, several.size() - 1) + R"(,"azp":"hvk-two-app"})"),
                           *keys, expectations()),
              std::nullopt);
}

TEST(OpenIDTokenCheck, RefusesEachBrokenToken) {
    ProviderKey provider;
    ProviderKey stranger;
    const auto keys = *JSONWebKeySet::parse(provider.jwks());
    const auto good = provider.sign(claims());
    std::string tampered = good;
    // Changes a character well inside the signature. The last one would not do: 86 characters hold
    // 516 bits for 512 bits of signature, so a change there could touch spare bits alone. Choosing
    // between 'A' and 'B' makes sure that the character really differs.
    const auto at = good.rfind('.') + 10;
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    // The same signature over other claims.
    const std::string swapped = good.substr(0, good.find('.')) + "." +
                                b64url(claims("http://127.0.0.1:4000", R"("hvk-two-app")", issuedAt + 9999)) +
                                good.substr(good.rfind('.'));
    // Ends in a dot: the token still has three parts, the last one empty, so it is refused for its
    // algorithm and not as malformed.
    const std::string unsigned_ = b64url(R"({"alg":"none"})") + "." + b64url(claims()) + ".";
    struct Row {
        const char* name;
        std::string token;
        IDTokenRejection rejection;
    };
    // The times leave one thing wrong in each row. The expired token ran out 125 s before the
    // check. The one issued 3595 s after the check gets a later expiry as well, so that it does
    // not end before it begins.
    const std::vector<Row> rows = {
        {"wrong issuer", provider.sign(claims("http://127.0.0.1:4001")), IDTokenRejection::wrongIssuer},
        {"wrong audience", provider.sign(claims("http://127.0.0.1:4000", R"("other-client")")),
         IDTokenRejection::wrongAudience},
        {"audience list without azp",
         provider.sign(claims("http://127.0.0.1:4000", R"(["hvk-two-app","other"])")),
         IDTokenRejection::wrongAudience},
        {"expired", provider.sign(claims("http://127.0.0.1:4000", R"("hvk-two-app")", issuedAt - 120)),
         IDTokenRejection::expired},
        {"issued in the future",
         provider.sign(claims("http://127.0.0.1:4000", R"("hvk-two-app")", issuedAt + 9000, issuedAt + 3600)),
         IDTokenRejection::issuedInFuture},
        {"wrong nonce",
         provider.sign(
             claims("http://127.0.0.1:4000", R"("hvk-two-app")", issuedAt + 600, issuedAt, "other")),
         IDTokenRejection::wrongNonce},
        {"signature changed", tampered, IDTokenRejection::badSignature},
        {"claims changed after signing", swapped, IDTokenRejection::badSignature},
        {"signed by another key with the same id", stranger.sign(claims()), IDTokenRejection::badSignature},
        {"no signature algorithm", unsigned_, IDTokenRejection::unsupportedAlgorithm},
        {"shared-secret algorithm", provider.sign(claims(), "HS256"), IDTokenRejection::unsupportedAlgorithm},
        {"two parts", good.substr(0, good.rfind('.')), IDTokenRejection::malformed},
        {"not base64url", "a$.b.c", IDTokenRejection::malformed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(checkIDToken(row.token, keys, expectations()), row.rejection);
    }
}

TEST(OpenIDTokenCheck, KeySetsSkipWhatTheyCannotUse) {
    EXPECT_FALSE(JSONWebKeySet::parse("[]").has_value());
    EXPECT_FALSE(JSONWebKeySet::parse(R"({"keys":5})").has_value());
    // Four keys that cannot be used: a symmetric one, one on another curve, an RSA key with a very
    // short n and a P-256 key meant for encryption. The set still parses and is simply empty,
    // whereas a document of the wrong shape, as in the two lines above, gives no set at all.
    auto keys = JSONWebKeySet::parse(
        R"({"keys":[{"kty":"oct","k":"c2VjcmV0"},{"kty":"EC","crv":"P-384","x":"AA","y":"AA"},{"kty":"RSA","n":"AQAB","e":"AQAB"},{"kty":"EC","crv":"P-256","use":"enc","x":"AA","y":"AA"}]})");
    ASSERT_TRUE(keys.has_value());
    EXPECT_TRUE(keys->entries().empty());
    ProviderKey provider;
    // A well-signed token then fails as unknownKey: having no key is told apart from a signature
    // that does not match.
    EXPECT_EQ(checkIDToken(provider.sign(claims()), *keys, expectations()), IDTokenRejection::unknownKey);
}

} // namespace
} // namespace hvk
