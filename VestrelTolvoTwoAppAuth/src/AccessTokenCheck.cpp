#include "VestrelTolvoTwoAppAuth/AccessTokenCheck.h"

#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"
#include "foundation/Base64.h"
#include "security/Keys.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <cmath>
#include <vector>

namespace hvk {

namespace {

std::optional<JSONValue> accessTokenPart(std::string_view base64url) {
    auto bytes = base64urlDecoded(base64url);
    if (!bytes)
        return std::nullopt;
    try {
        auto value = JSONDecoder().decode<JSONValue>(stringFromData(*bytes));
        if (!value.objectValue())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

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
    try {
        return std::stod(*value->numberText());
    } catch (const std::exception&) {
        return std::nan("");
    }
}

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
    return "the access token was refused";
}

std::optional<AccessTokenRejection> checkAccessToken(std::string_view token, const JSONWebKeySet& keys,
                                                     const AccessTokenExpectations& expected) {
    const auto firstDot = token.find('.');
    const auto secondDot = firstDot == std::string_view::npos ? firstDot : token.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos || token.find('.', secondDot + 1) != std::string_view::npos)
        return AccessTokenRejection::malformed;
    auto header = accessTokenPart(token.substr(0, firstDot));
    auto claims = accessTokenPart(token.substr(firstDot + 1, secondDot - firstDot - 1));
    auto signature = base64urlDecoded(token.substr(secondDot + 1));
    if (!header || !claims || !signature || signature->empty())
        return AccessTokenRejection::malformed;

    // "none" and the shared-secret algorithms are never accepted.
    const auto* alg = accessTokenString(*header, "alg");
    if (!alg || (*alg != "RS256" && *alg != "ES256"))
        return AccessTokenRejection::unsupportedAlgorithm;
    const auto* kid = accessTokenString(*header, "kid");
    std::vector<const JSONWebKeySet::Entry*> candidates;
    for (const auto& entry : keys.entries()) {
        if (entry.algorithm != *alg || (entry.alg && *entry.alg != *alg))
            continue;
        if (kid && entry.kid && *entry.kid != *kid)
            continue;
        candidates.push_back(&entry);
    }
    if (candidates.empty())
        return AccessTokenRejection::unknownKey;
    const auto method = *alg == "RS256" ? SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256
                                        : SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256;
    const auto signingInput = token.substr(0, secondDot);
    const ByteView message(reinterpret_cast<const std::uint8_t*>(signingInput.data()), signingInput.size());
    bool verified = false;
    for (const auto* entry : candidates)
        verified = verified || entry->key->verify(method, message, *signature);
    if (!verified)
        return AccessTokenRejection::badSignature;

    const auto* iss = accessTokenString(*claims, "iss");
    if (!iss || *iss != expected.issuer)
        return AccessTokenRejection::wrongIssuer;
    if (expected.audience && !accessTokenAudienceMatches(*claims, *expected.audience))
        return AccessTokenRejection::wrongAudience;
    const double now = expected.now.timeIntervalSince1970();
    auto exp = accessTokenTime(*claims, "exp");
    if (!exp || !std::isfinite(*exp) || now > *exp + expected.leewaySeconds)
        return AccessTokenRejection::expired;
    if (auto nbf = accessTokenTime(*claims, "nbf");
        nbf && (!std::isfinite(*nbf) || *nbf > now + expected.leewaySeconds))
        return AccessTokenRejection::notYetValid;
    if (auto iat = accessTokenTime(*claims, "iat");
        iat && (!std::isfinite(*iat) || *iat > now + expected.leewaySeconds))
        return AccessTokenRejection::notYetValid;
    return std::nullopt;
}

} // namespace hvk
