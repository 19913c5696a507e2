/*
 * Builds and caches a signed token, and reads claims out of a given token. Generation goes from
 * makeClaims through the JSON encoding to signHS256, then stores the result in one process-wide
 * optional that token() returns as a copy; a mutex guards both accesses. Decoding is separate: it
 * shares no state with generation and goes from the token's second part to a map of claims.
 */
#include "VestrelCore/Networking/JWT.h"

#include "VestrelCore/Networking/LocaleCodes.h"
#include "foundation/Base64.h"
#include "foundation/UUID.h"
#include "security/Bytes.h"
#include "security/Digest.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace hvk {
namespace {

// The alg named here must stay in step with signHS256, which computes HMAC-SHA256 whatever header
// it is given.
constexpr std::string_view tokenHeader = R"({"typ":"JWT","alg":"HS256"})";
constexpr TimeInterval validity = 900;

std::mutex tokenMutex;
std::optional<std::string> cachedToken;

// The claims as the encoder writes them: dates as NumericDate numbers.
struct EncodedClaims {
    // Not owned: the claims must outlive the encode call, as they do in encoded(), which passes
    // its own object.
    const JWTGenerator::CustomClaims* claims;
    void encode(json::KeyedEncodingContainer& c) const {
        c.encode("sub", claims->sub);
        c.encode("iss", claims->iss);
        c.encode("exp", claims->exp.timeIntervalSince1970());
        c.encode("iat", claims->iat.timeIntervalSince1970());
        c.encode("jti", claims->jti);
        c.encode("azp", claims->azp);
        c.encode("amr", claims->amr);
        c.encode("tnt", claims->tnt);
        c.encode("locale", claims->locale);
    }
};

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::string JWTGenerator::CustomClaims::encoded() const {
    return JSONEncoder().encode(EncodedClaims{this});
}

std::optional<std::string> JWTGenerator::token() {
    std::lock_guard lock(tokenMutex);
    return cachedToken;
}

JWTGenerator::CustomClaims JWTGenerator::makeClaims(std::string_view sub,
                                                    const std::optional<std::string>& deviceVendorIdentifier,
                                                    const TestBackendSettings& settings, Date now) {
    CustomClaims claims;
    claims.sub = std::string(sub);
    claims.iss = settings.issuer;
    claims.iat = now;
    claims.exp = now.addingTimeInterval(validity);
    // Random for each call, so two tokens made from the same user, settings and time still differ.
    claims.jti = lowercased(UUID::random().uuidString());
    claims.azp = "ZEL4";
    // Without a device identifier the last entry stays in the list as DEVICE_ID= with nothing
    // after it.
    claims.amr = {"PWD_NEEDED=N", "TOKENTYPE=M_TAN", "TOKEN_IMPL=FUTURAE_PUSH_TWO_APP",
                  "DEVICE_ID=" + deviceVendorIdentifier.value_or("")};
    claims.tnt = settings.tenant;
    claims.locale = currentLanguageCode();
    return claims;
}

bool JWTGenerator::generateToken(std::string_view sub,
                                 const std::optional<std::string>& deviceVendorIdentifier) {
    return generateToken(sub, deviceVendorIdentifier, TestBackendSettings::current(), Date::now());
}

bool JWTGenerator::generateToken(std::string_view sub,
                                 const std::optional<std::string>& deviceVendorIdentifier,
                                 const TestBackendSettings& settings, Date now) {
    const CustomClaims claims = makeClaims(sub, deviceVendorIdentifier, settings, now);
    // The two early returns come before cachedToken is touched, so an earlier token survives a
    // missing or undecodable key.
    if (!settings.signingKey)
        return false;
    const auto key = base64urlDecoded(*settings.signingKey);
    if (!key)
        return false;
    std::optional<std::string> made;
    try {
        made = signHS256(tokenHeader, claims.encoded(), *key);
    } catch (const std::exception&) {
        // A claim that cannot be encoded (text that is no UTF-8) or a failing HMAC.
    }
    // The lock is taken only after signing, so readers do not wait for it; with concurrent calls
    // the last to get here sets the token. If signing threw, made is empty and the assignment
    // clears the earlier token.
    std::lock_guard lock(tokenMutex);
    cachedToken = made;
    return made.has_value();
}

std::string signHS256(std::string_view headerJSON, std::string_view payloadJSON, ByteView key) {
    const std::string signingInput = base64urlEncoded(headerJSON) + "." + base64urlEncoded(payloadJSON);
    // The signature covers the encoded text with its dot, not the raw JSON, so signingInput must
    // go out unchanged.
    const Data signature = hmacSHA256(key, byteView(signingInput));
    return signingInput + "." + base64urlEncoded(signature);
}

std::map<std::string, JSONValue> JWTDecoder::decode(std::string_view token) {
    std::vector<std::string_view> parts;
    // Splits at each dot and keeps empty pieces: a.b.c gives three parts, and text without a dot
    // gives one and is turned away below.
    for (std::size_t start = 0;;) {
        const std::size_t dot = token.find('.', start);
        parts.push_back(
            token.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() < 2)
        return {};
    // base64url to base64, padded by its whole length, then decoded without the characters
    // outside the alphabet: a foreign character counts towards the padding.
    std::string padded(parts[1]);
    for (char& c : padded) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
    }
    // Base64 text comes in groups of four, so a part of 6 characters gets two = signs and one of 8
    // gets none.
    while (padded.size() % 4 != 0)
        padded.push_back('=');
    std::string payload;
    for (char c : padded)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')
            payload.push_back(c);
    const auto bytes = base64Decoded(payload);
    if (!bytes)
        return {};
    try {
        const JSONValue value = JSONDecoder().decode<JSONValue>(stringFromData(*bytes));
        const auto* object = value.objectValue();
        if (object == nullptr)
            return {};
        std::map<std::string, JSONValue> claims;
        for (const auto& member : *object)
            claims.insert_or_assign(member.key, member.value);
        return claims;
    } catch (const DecodingError&) {
        return {};
    }
}

} // namespace hvk
