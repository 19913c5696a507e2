/*
 * Verifies signed OpenID tokens against a provider's published keys and then judges their claims.
 * JSONWebKeySet::parse turns the key document into usable RSA and P-256 keys and leaves out
 * entries it cannot use. verifySignedToken splits the token, picks the keys that fit its header
 * and hands out the claims only after a signature has matched. checkIDToken builds on it and
 * compares issuer, audience, times and nonce with the expected values. In both checks an empty
 * result means acceptance.
 */
#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"

#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "foundation/Base64.h"
#include "security/CryptoError.h"
#include "security/Keys.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <cmath>

namespace hvk {

namespace {

// Gives null both for an absent key and for a value that is not a string. The pointer refers into
// the object, which must outlive it.
const std::string* oidcString(const JSONValue& object, std::string_view key) {
    const auto* value = object[key];
    return value ? value->stringValue() : nullptr;
}

std::optional<double> oidcNumber(const JSONValue& object, std::string_view key) {
    const auto* value = object[key];
    if (!value || !value->numberText())
        return std::nullopt;
    // std::stod throws when the number does not fit: 1e999 is out of range and counts as absent.
    try {
        return std::stod(*value->numberText());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<JSONValue> oidcParse(std::string_view text) {
    try {
        auto value = JSONDecoder().decode<JSONValue>(text);
        // Callers look values up by key, so an array or a bare string is refused even when it is
        // valid JSON.
        if (!value.objectValue())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// A DER INTEGER of an unsigned big-endian number.
void oidcAppendInteger(Data& out, ByteView magnitude) {
    // DER wants the shortest form, so leading zeros go, but the last byte stays: a zero is still
    // one byte long.
    std::size_t start = 0;
    while (start + 1 < magnitude.size() && magnitude[start] == 0)
        ++start;
    Data contents;
    // DER integers are signed, so a set top bit would read as negative. The byte 80 becomes 02 02
    // 00 80, while the exponent 01 00 01 needs no padding and becomes 02 03 01 00 01.
    if (magnitude.empty() || (magnitude[start] & 0x80))
        contents.push_back(0);
    contents.insert(contents.end(), magnitude.begin() + static_cast<std::ptrdiff_t>(start), magnitude.end());
    out.push_back(0x02);
    // Lengths up to 127 fit in one byte; longer ones take the multi-byte form.
    if (contents.size() < 128) {
        out.push_back(static_cast<std::uint8_t>(contents.size()));
    } else {
        auto length = lengthOctets(contents.size());
        out.insert(out.end(), length.begin(), length.end());
    }
    out.insert(out.end(), contents.begin(), contents.end());
}

/// PKCS#1 RSAPublicKey: SEQUENCE { modulus, publicExponent }.
Data oidcRSAPublicKeyDER(ByteView modulus, ByteView exponent) {
    // The body is built first because its length is written in front of it.
    Data body;
    oidcAppendInteger(body, modulus);
    oidcAppendInteger(body, exponent);
    Data der{0x30};
    if (body.size() < 128) {
        der.push_back(static_cast<std::uint8_t>(body.size()));
    } else {
        auto length = lengthOctets(body.size());
        der.insert(der.end(), length.begin(), length.end());
    }
    der.insert(der.end(), body.begin(), body.end());
    return der;
}

// Builds a usable key from one JWK. A key of no use gives nothing instead of an error, so one
// unknown entry does not spoil the whole set.
std::optional<JSONWebKeySet::Entry> oidcEntry(const JSONValue& jwk) {
    const auto* kty = oidcString(jwk, "kty");
    if (!kty)
        return std::nullopt;
    // A key without a stated use is accepted; one marked for encryption is not.
    if (const auto* use = oidcString(jwk, "use"); use && *use != "sig")
        return std::nullopt;
    JSONWebKeySet::Entry entry;
    if (const auto* kid = oidcString(jwk, "kid"))
        entry.kid = *kid;
    if (const auto* alg = oidcString(jwk, "alg"))
        entry.alg = *alg;
    try {
        if (*kty == "RSA") {
            const auto* n = oidcString(jwk, "n");
            const auto* e = oidcString(jwk, "e");
            auto modulus = n ? base64urlDecoded(*n) : std::nullopt;
            auto exponent = e ? base64urlDecoded(*e) : std::nullopt;
            // 256 bytes are 2048 bits; a shorter modulus is refused.
            if (!modulus || !exponent || modulus->size() < 256)
                return std::nullopt;
            // Derived from the key type, while alg is what the key set itself states.
            // verifySignedToken wants both to agree with the token's header.
            entry.algorithm = "RS256";
            entry.key = std::make_shared<const PublicKey>(PublicKey::fromExternalRepresentation(
                KeyType::rsa, oidcRSAPublicKeyDER(*modulus, *exponent)));
            return entry;
        }
        if (*kty == "EC") {
            const auto* crv = oidcString(jwk, "crv");
            const auto* x = oidcString(jwk, "x");
            const auto* y = oidcString(jwk, "y");
            if (!crv || *crv != "P-256" || !x || !y)
                return std::nullopt;
            auto xBytes = base64urlDecoded(*x);
            auto yBytes = base64urlDecoded(*y);
            // Each coordinate must have its full 32 bytes, because the point format has no
            // separators and a short one would shift the other.
            if (!xBytes || !yBytes || xBytes->size() != 32 || yBytes->size() != 32)
                return std::nullopt;
            // 04 marks an uncompressed point, which makes 1 + 32 + 32 = 65 bytes.
            Data point{0x04};
            point.insert(point.end(), xBytes->begin(), xBytes->end());
            point.insert(point.end(), yBytes->begin(), yBytes->end());
            entry.algorithm = "ES256";
            entry.key = std::make_shared<const PublicKey>(
                PublicKey::fromExternalRepresentation(KeyType::ecSecPrimeRandom, point));
            return entry;
        }
    } catch (const CryptoError&) {
    }
    // Reached for other key types and for keys whose construction throws CryptoError.
    return std::nullopt;
}

// Accepts aud as a string or as an array. For client a, ["a"] passes alone, but ["a","b"] also
// needs an azp of a.
bool oidcAudienceMatches(const JSONValue& claims, const std::string& clientId) {
    const auto* aud = claims["aud"];
    if (!aud)
        return false;
    if (const auto* single = aud->stringValue())
        return *single == clientId;
    const auto* list = aud->arrayValue();
    if (!list || list->empty())
        return false;
    // Elements that are not strings cannot match, but they still count towards the size tested
    // below.
    bool found = false;
    for (const auto& element : *list)
        if (const auto* text = element.stringValue(); text && *text == clientId)
            found = true;
    if (!found)
        return false;
    // With further audiences the token must name this client as the party it was issued to.
    if (list->size() > 1) {
        const auto* azp = oidcString(claims, "azp");
        return azp && *azp == clientId;
    }
    return true;
}

} // namespace

// Fails only when the document is not an object or has no keys array. A set with no usable key is
// still a result, and tokens then fail with unknownKey.
std::optional<JSONWebKeySet> JSONWebKeySet::parse(std::string_view json) {
    auto document = oidcParse(json);
    if (!document)
        return std::nullopt;
    const auto* keys = (*document)["keys"];
    if (!keys || !keys->arrayValue())
        return std::nullopt;
    JSONWebKeySet set;
    for (const auto& jwk : *keys->arrayValue())
        if (jwk.objectValue())
            if (auto entry = oidcEntry(jwk))
                set.entries_.push_back(std::move(*entry));
    return set;
}

std::string_view describe(IDTokenRejection rejection) {
    switch (rejection) {
    case IDTokenRejection::malformed:
        return "the ID token is malformed";
    case IDTokenRejection::unsupportedAlgorithm:
        return "the ID token is signed with an algorithm the app does not accept";
    case IDTokenRejection::unknownKey:
        return "the ID token is signed with a key the provider does not publish";
    case IDTokenRejection::badSignature:
        return "the ID token's signature is wrong";
    case IDTokenRejection::wrongIssuer:
        return "the ID token is from another issuer";
    case IDTokenRejection::wrongAudience:
        return "the ID token is for another client";
    case IDTokenRejection::expired:
        return "the ID token has expired";
    case IDTokenRejection::issuedInFuture:
        return "the ID token is not yet valid";
    case IDTokenRejection::wrongNonce:
        return "the ID token belongs to another login";
    }
    // Reached for a value that matches no case; without it the function would end without
    // returning a view.
    return "the ID token was refused";
}

// Writes claims only on success and leaves them untouched on refusal, so a caller never sees the
// content of an unverified token.
std::optional<SignedTokenRejection> verifySignedToken(std::string_view token, const JSONWebKeySet& keys,
                                                      std::shared_ptr<const JSONValue>& claims) {
    const auto firstDot = token.find('.');
    // Exactly two dots are required. In "aaa.bbb.ccc" they stand at 3 and 7: the signing input is
    // the first 7 characters and the payload the 3 from position 4.
    const auto secondDot = firstDot == std::string_view::npos ? firstDot : token.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos || token.find('.', secondDot + 1) != std::string_view::npos)
        return SignedTokenRejection::malformed;
    // The signature covers the encoded text as received, so it is cut from the token and never
    // re-encoded from the decoded parts.
    const auto signingInput = token.substr(0, secondDot);
    auto headerBytes = base64urlDecoded(token.substr(0, firstDot));
    auto payloadBytes = base64urlDecoded(token.substr(firstDot + 1, secondDot - firstDot - 1));
    auto signature = base64urlDecoded(token.substr(secondDot + 1));
    if (!headerBytes || !payloadBytes || !signature)
        return SignedTokenRejection::malformed;
    auto header = oidcParse(stringFromData(*headerBytes));
    auto decodedClaims = oidcParse(stringFromData(*payloadBytes));
    if (!header || !decodedClaims)
        return SignedTokenRejection::malformed;

    // The algorithm comes from the header but must be one the key was published for.
    const auto* alg = oidcString(*header, "alg");
    // Refuses "none" and the HMAC algorithms before a key is looked at.
    if (!alg || (*alg != "RS256" && *alg != "ES256"))
        return SignedTokenRejection::unsupportedAlgorithm;
    const auto* kid = oidcString(*header, "kid");
    std::vector<const JSONWebKeySet::Entry*> candidates;
    for (const auto& entry : keys.entries()) {
        // Keeps a key from being used with the algorithm of another key type.
        if (entry.algorithm != *alg || (entry.alg && *entry.alg != *alg))
            continue;
        // The kid rules a key out only when both sides name one; otherwise the key is tried.
        if (kid && entry.kid && *entry.kid != *kid)
            continue;
        candidates.push_back(&entry);
    }
    if (candidates.empty())
        return SignedTokenRejection::unknownKey;
    // The RFC 4754 variant takes the signature as r and s side by side, as ES256 tokens carry it,
    // not as DER. Both methods hash the message themselves, so it is passed unhashed.
    const auto method = *alg == "RS256" ? SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256
                                        : SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256;
    const ByteView message(reinterpret_cast<const std::uint8_t*>(signingInput.data()), signingInput.size());
    bool verified = false;
    // The first match ends the work, since || skips the remaining verify calls.
    for (const auto* entry : candidates)
        verified = verified || entry->key->verify(method, message, *signature);
    if (!verified)
        return SignedTokenRejection::badSignature;
    claims = std::make_shared<const JSONValue>(std::move(*decodedClaims));
    return std::nullopt;
}

// The signature comes first: claims stays null until it has matched, and the checks below
// dereference it.
std::optional<IDTokenRejection> checkIDToken(std::string_view token, const JSONWebKeySet& keys,
                                             const IDTokenExpectations& expected) {
    std::shared_ptr<const JSONValue> claims;
    if (auto refused = verifySignedToken(token, keys, claims)) {
        switch (*refused) {
        case SignedTokenRejection::malformed:
            return IDTokenRejection::malformed;
        case SignedTokenRejection::unsupportedAlgorithm:
            return IDTokenRejection::unsupportedAlgorithm;
        case SignedTokenRejection::unknownKey:
            return IDTokenRejection::unknownKey;
        case SignedTokenRejection::badSignature:
            return IDTokenRejection::badSignature;
        }
    }

    // Compared character by character, so a trailing slash on one side only is a mismatch.
    const auto* iss = oidcString(*claims, "iss");
    if (!iss || *iss != expected.issuer)
        return IDTokenRejection::wrongIssuer;
    if (!oidcAudienceMatches(*claims, expected.clientId))
        return IDTokenRejection::wrongAudience;
    const double now = expected.now.timeIntervalSince1970();
    auto exp = oidcNumber(*claims, "exp");
    // A missing exp counts as expired. With an exp of 1000 and a leeway of 60, the token passes up
    // to 1060 and fails after it.
    if (!exp || !std::isfinite(*exp) || now > *exp + expected.leewaySeconds)
        return IDTokenRejection::expired;
    auto iat = oidcNumber(*claims, "iat");
    // The leeway works the other way here: at time 1000 with a leeway of 60, an iat of 1060 passes
    // and 1061 does not.
    if (!iat || !std::isfinite(*iat) || *iat > now + expected.leewaySeconds)
        return IDTokenRejection::issuedInFuture;
    const auto* nonce = oidcString(*claims, "nonce");
    // An empty expected nonce is refused, so a login without a nonce cannot accept a token with an
    // empty one.
    if (!nonce || expected.nonce.empty() || *nonce != expected.nonce)
        return IDTokenRejection::wrongNonce;
    return std::nullopt;
}

} // namespace hvk
