/*
 * Decides whether an access token is acceptable and, if not, gives the first reason found. The
 * signature is verified first, because the claims mean nothing until the token is known to come
 * from a published key. Issuer, audience, expiry and the two start times follow in that order,
 * compared with the expectations the caller passes in, including the current time. An empty result
 * means accepted; describe turns a reason into a sentence.
 */
#include "VestrelTolvoTwoAppAuth/AccessTokenCheck.h"

#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"
#include "json/JSONValue.h"

#include <cmath>
#include <vector>

namespace hvk {

namespace {

// Null covers both a missing claim and one that is not a string, so callers refuse the two alike.
const std::string* accessTokenString(const JSONValue& object, std::string_view key) {
    const auto* value = object[key];
    return value ? value->stringValue() : nullptr;
}

/// None when the claim is missing; NaN when it is present but no number.
std::optional<double> accessTokenTime(const JSONValue& object, std::string_view key) {
    const auto* value = object[key];
    if (!value)
        return std::nullopt;
    if (!value->numberText())
        return std::nan("");
    // stod throws on text it cannot parse and on values outside the range of double, such as
    // 1e999; both become NaN, which the callers reject as not finite.
    try {
        return std::stod(*value->numberText());
    } catch (const std::exception&) {
        return std::nan("");
    }
}

// The claim may be one string or a list. With ["a", "b"] an expected "b" matches; an empty list,
// or elements that are not strings, match nothing.
bool accessTokenAudienceMatches(const JSONValue& claims, const std::string& audience) {
    const auto* aud = claims["aud"];
    if (!aud)
        return false;
    if (const auto* single = aud->stringValue())
        return *single == audience;
    if (const auto* list = aud->arrayValue())
        for (const auto& element : *list)
            if (const auto* text = element.stringValue(); text && *text == audience)
                return true;
    return false;
}

} // namespace

std::string_view describe(AccessTokenRejection rejection) {
    switch (rejection) {
    case AccessTokenRejection::malformed:
        return "the access token is not a signed JSON Web Token";
    case AccessTokenRejection::unsupportedAlgorithm:
        return "the access token is signed with an algorithm the app does not accept";
    case AccessTokenRejection::unknownKey:
        return "the access token is signed with a key the provider does not publish";
    case AccessTokenRejection::badSignature:
        return "the access token's signature is wrong";
    case AccessTokenRejection::wrongIssuer:
        return "the access token is from another issuer";
    case AccessTokenRejection::wrongAudience:
        return "the access token is for another audience";
    case AccessTokenRejection::expired:
        return "the access token has expired";
    case AccessTokenRejection::notYetValid:
        return "the access token is not yet valid";
    }
    // The switch has no default, so a compiler can warn about an unhandled enumerator; this line
    // serves values outside the enumeration.
    return "the access token was refused";
}

std::optional<AccessTokenRejection> checkAccessToken(std::string_view token, const JSONWebKeySet& keys,
                                                     const AccessTokenExpectations& expected) {
    // Filled by verifySignedToken when it accepts the token, and therefore dereferenced only after
    // the refusal branch.
    std::shared_ptr<const JSONValue> claims;
    if (auto refused = verifySignedToken(token, keys, claims)) {
        switch (*refused) {
        case SignedTokenRejection::malformed:
            return AccessTokenRejection::malformed;
        case SignedTokenRejection::unsupportedAlgorithm:
            return AccessTokenRejection::unsupportedAlgorithm;
        case SignedTokenRejection::unknownKey:
            return AccessTokenRejection::unknownKey;
        case SignedTokenRejection::badSignature:
            return AccessTokenRejection::badSignature;
        }
    }

    const auto* iss = accessTokenString(*claims, "iss");
    if (!iss || *iss != expected.issuer)
        return AccessTokenRejection::wrongIssuer;
    // Without an expected audience the claim is not looked at, not even for presence.
    if (expected.audience && !accessTokenAudienceMatches(*claims, *expected.audience))
        return AccessTokenRejection::wrongAudience;
    const double now = expected.now.timeIntervalSince1970();
    auto exp = accessTokenTime(*claims, "exp");
    // An expiry is mandatory. The finiteness test is needed because any comparison with NaN is
    // false, which would let the token through. With exp 1000 and a leeway of 60, the token passes
    // at 1060 and is refused at 1061.
    if (!exp || !std::isfinite(*exp) || now > *exp + expected.leewaySeconds)
        return AccessTokenRejection::expired;
    // Optional, unlike exp, but refused when present and not a number. With nbf 1000 and a leeway
    // of 60, the token is accepted from 940 on.
    if (auto nbf = accessTokenTime(*claims, "nbf");
        nbf && (!std::isfinite(*nbf) || *nbf > now + expected.leewaySeconds))
        return AccessTokenRejection::notYetValid;
    // An issue time in the future, beyond the leeway, is reported like a start time that has not
    // come.
    if (auto iat = accessTokenTime(*claims, "iat");
        iat && (!std::isfinite(*iat) || *iat > now + expected.leewaySeconds))
        return AccessTokenRejection::notYetValid;
    return std::nullopt;
}

} // namespace hvk
