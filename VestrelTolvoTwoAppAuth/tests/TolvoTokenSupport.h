#pragma once
// A provider's signing key for tests: its key set as JSON and ES256 access tokens over given claims.
#include "foundation/Base64.h"
#include "security/Keys.h"

#include <string>

namespace hvk::tolvo {

struct TestTokenIssuer {
    std::string issuer = "https://login.bank.test";
    std::string keyId = "test-key";
    PrivateKey key = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);

    std::string keySet() const {
        const Data point = key.publicKey().externalRepresentation();
        const auto x = base64urlEncoded(ByteView(point).subspan(1, 32));
        const auto y = base64urlEncoded(ByteView(point).subspan(33, 32));
        return R"({"keys":[{"kty":"EC","crv":"P-256","use":"sig","alg":"ES256","kid":")" + keyId +
               R"(","x":")" + x + R"(","y":")" + y + R"("}]})";
    }
    /// A token signed with `alg` in its header (only "ES256" gets a real signature).
    std::string token(const std::string& claims, const std::string& alg = "ES256") const {
        const std::string header = R"({"alg":")" + alg + R"(","kid":")" + keyId + R"(","typ":"at+jwt"})";
        const std::string input =
            base64urlEncoded(std::string_view(header)) + "." + base64urlEncoded(std::string_view(claims));
        const Data signature =
            key.sign(SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256,
                     ByteView(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
        return input + "." + base64urlEncoded(signature);
    }
    /// The claims of a push-confirmed login valid around `now`.
    std::string pushClaims(double now, const std::string& extra = "") const {
        return R"({"iss":")" + issuer + R"(","sub":"anna","exp":)" +
               std::to_string(static_cast<long long>(now + 300)) + R"(,"iat":)" +
               std::to_string(static_cast<long long>(now - 10)) +
               R"(,"amr":["pwd","urn:qerz:amr:swk?type=css&interaction=push"])" + extra + "}";
    }
};

} // namespace hvk::tolvo
