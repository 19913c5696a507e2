#pragma once
// The checks an access token of the two-app OAuth login must pass before its claims are believed:
// a signature by a key of the provider's key set (RS256 or ES256 only), the issuer, and the
// validity window. Only then does the push detector read its "amr" claim.
#include "foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class JSONWebKeySet;

enum class AccessTokenRejection {
    malformed,
    unsupportedAlgorithm,
    unknownKey,
    badSignature,
    wrongIssuer,
    wrongAudience,
    expired,
    notYetValid,
};
std::string_view describe(AccessTokenRejection rejection);

struct AccessTokenExpectations {
    std::string issuer;
    /// Checked only when given: the token's "aud" must name it.
    std::optional<std::string> audience;
    Date now;
    /// Clock difference tolerated between the provider and the device.
    double leewaySeconds = 60;
};

/// None when the token passes every check.
std::optional<AccessTokenRejection> checkAccessToken(std::string_view token, const JSONWebKeySet& keys,
                                                     const AccessTokenExpectations& expected);

} // namespace hvk
