#pragma once
// The checks an ID token of the OpenID login must pass before the app trusts it: a signature by a
// key of the provider's key set (RS256 or ES256 only), the issuer, the audience, the validity
// window and the nonce of this login.
#include "foundation/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class JSONValue;
class PublicKey;

/// The provider's public keys ("keys" of its JWKS document); keys of other types are skipped.
class JSONWebKeySet {
public:
    struct Entry {
        std::optional<std::string> kid;
        std::optional<std::string> alg;
        /// "RS256" or "ES256": what this key can verify.
        std::string algorithm;
        std::shared_ptr<const PublicKey> key;
    };
    /// None for text that is no JWKS document.
    static std::optional<JSONWebKeySet> parse(std::string_view json);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

/// Why a compact signed token's signature was not accepted.
enum class SignedTokenRejection { malformed, unsupportedAlgorithm, unknownKey, badSignature };

/// Checks a compact signed token: three base64url parts whose header and claims are JSON objects,
/// signed with RS256 or ES256 ("none" and the shared-secret algorithms never pass) by a key of
/// `keys` chosen by "alg" and "kid". None when it passes; then `claims` holds the decoded claims.
std::optional<SignedTokenRejection> verifySignedToken(std::string_view token, const JSONWebKeySet& keys,
                                                      std::shared_ptr<const JSONValue>& claims);

enum class IDTokenRejection {
    malformed,
    unsupportedAlgorithm,
    unknownKey,
    badSignature,
    wrongIssuer,
    wrongAudience,
    expired,
    issuedInFuture,
    wrongNonce,
};
std::string_view describe(IDTokenRejection rejection);

struct IDTokenExpectations {
    std::string issuer;
    std::string clientId;
    std::string nonce;
    Date now;
    /// Clock difference tolerated between the provider and the device.
    double leewaySeconds = 60;
};

/// None when the token passes every check.
std::optional<IDTokenRejection> checkIDToken(std::string_view token, const JSONWebKeySet& keys,
                                             const IDTokenExpectations& expected);

} // namespace hvk
