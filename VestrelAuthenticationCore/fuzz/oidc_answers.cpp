// What the OpenID provider and the login sheet hand the app: a key set, an ID token, a callback
// address and the token endpoint's answer, in one input split at its first three newlines. Each is read or
// refused without a crash. The token is checked as it came with the input's key set, and once more signed
// anew with a key of the target's own (its header and claims unchanged), so that mutated claims reach the
// checks behind the signature. A token that passes names the expected issuer, audience and nonce and is valid
// now; the same token fails with another nonce, another client, or once it has expired. A callback that
// yields a code came to the redirect address with this login's state, and the code is its "code"; a login
// with another state refuses it. The token answer decodes alike from text and tree, encodes to text that
// decodes to the same answer, and its ID token is checked as the one above.
#include "FuzzRequire.h"
#include "VestrelAuthenticationCore/OAuth/OAuthLoginFlow.h"
#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"
#include "foundation/Base64.h"
#include "foundation/URL.h"
#include "security/Keys.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace hvk;

void require(bool condition, const char* what, std::string_view input) {
    hvk::fuzzing::require(condition, "oidc_answers", what, input);
}

const IDTokenExpectations expected{"http://127.0.0.1:4000", "hvk-two-app", "n-0S6",
                                   Date::fromTimeIntervalSince1970(1.8e9)};

struct OwnKey {
    PrivateKey key = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    JSONWebKeySet keys;
    OwnKey() {
        const Data point = key.publicKey().externalRepresentation(); // 04 || x || y
        const std::string x = base64urlEncoded(ByteView(point.data() + 1, 32));
        const std::string y = base64urlEncoded(ByteView(point.data() + 33, 32));
        keys = *JSONWebKeySet::parse(R"({"keys":[{"kty":"EC","crv":"P-256","kid":"k1","x":")" + x +
                                     R"(","y":")" + y + R"("}]})");
    }
};

/// The token's header and claims signed with `key`; none without two dots.
std::optional<std::string> signedAnew(std::string_view token, const PrivateKey& key) {
    const auto first = token.find('.');
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string input(token.substr(0, second));
    const Data signature =
        key.sign(SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256,
                 ByteView(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    return input + "." + base64urlEncoded(ByteView(signature.data(), signature.size()));
}

std::optional<JSONValue> claimsOf(std::string_view token) {
    const auto first = token.find('.');
    const auto second = token.find('.', first + 1);
    const auto bytes = base64urlDecoded(token.substr(first + 1, second - first - 1));
    if (!bytes)
        return std::nullopt;
    try {
        return JSONDecoder().decode<JSONValue>(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

std::optional<double> number(const JSONValue& claims, const char* key) {
    const auto* value = claims[key];
    if (!value || !value->numberText())
        return std::nullopt;
    return std::strtod(value->numberText()->c_str(), nullptr);
}

void checkToken(std::string_view token, const JSONWebKeySet& keys) {
    if (checkIDToken(token, keys, expected))
        return;
    const auto claims = claimsOf(token);
    require(claims && claims->objectValue(), "a token whose claims are no object passed", token);
    const auto* iss = (*claims)["iss"];
    require(iss && iss->stringValue() && *iss->stringValue() == expected.issuer,
            "a token of another issuer passed", token);
    const auto* aud = (*claims)["aud"];
    bool audience = aud && aud->stringValue() && *aud->stringValue() == expected.clientId;
    if (aud && aud->arrayValue())
        for (const auto& element : *aud->arrayValue())
            audience = audience || (element.stringValue() && *element.stringValue() == expected.clientId);
    require(audience, "a token for another client passed", token);
    const double now = expected.now.timeIntervalSince1970();
    const auto exp = number(*claims, "exp");
    const auto iat = number(*claims, "iat");
    require(exp && std::isfinite(*exp) && now <= *exp + expected.leewaySeconds, "an expired token passed",
            token);
    require(iat && std::isfinite(*iat) && *iat <= now + expected.leewaySeconds, "a token issued later passed",
            token);
    const auto* nonce = (*claims)["nonce"];
    require(nonce && nonce->stringValue() && *nonce->stringValue() == expected.nonce,
            "a token of another login passed", token);

    auto other = expected;
    other.nonce = "n-other";
    require(checkIDToken(token, keys, other) == IDTokenRejection::wrongNonce,
            "another nonce did not refuse it", token);
    other = expected;
    other.clientId = "another-app";
    require(checkIDToken(token, keys, other).has_value(), "another client did not refuse it", token);
    // A far-off expiry plus an hour is the same double: no later time is known for it.
    const double later = *exp + expected.leewaySeconds + 3600;
    if (later > *exp + expected.leewaySeconds) {
        other = expected;
        other.now = Date::fromTimeIntervalSince1970(later);
        require(checkIDToken(token, keys, other) == IDTokenRejection::expired,
                "the token still passed after it expired", token);
    }
}

void checkCallback(std::string_view text) {
    const auto url = URL::parse(text);
    if (!url)
        return;
    DefaultOAuthConfiguration configuration;
    configuration.oAuthConfiguration = OAuthConfiguration{"http://127.0.0.1:4000/auth",
                                                          "http://127.0.0.1:4000/token",
                                                          "openid",
                                                          "hvk-two-app",
                                                          std::nullopt,
                                                          "http://127.0.0.1:7000/oauth/callback.html",
                                                          std::nullopt};
    auto request = configuration.authorizationRequest();
    // A state of its own would be random: the seeds carry this one.
    request.state = "s1";
    const auto answer = OAuthLoginFlow::authorizationCode(*url, request);
    const auto* code = std::get_if<std::string>(&answer);
    if (!code)
        return;
    require(url->scheme() == request.redirectURL.scheme() && url->host() == request.redirectURL.host() &&
                url->port() == request.redirectURL.port() && url->path() == request.redirectURL.path(),
            "a callback to another address gave a code", text);
    std::optional<std::string> state, codeItem;
    for (const auto& item : URLComponents(*url).queryItems().value_or(std::vector<URLQueryItem>{})) {
        if (item.name == "state" && !state)
            state = item.value.value_or("");
        if (item.name == "code" && !codeItem)
            codeItem = item.value.value_or("");
        require(item.name != "error", "a callback with an error gave a code", text);
    }
    require(state == request.state, "a callback with another state gave a code", text);
    require(!code->empty() && codeItem == *code, "the code is not the callback's", text);
    request.state = "s2";
    require(std::holds_alternative<OAuthLoginError>(OAuthLoginFlow::authorizationCode(*url, request)),
            "a login with another state took the callback", text);
}

/// The token endpoint's answer as the login reads it; none when it does not decode.
std::optional<OAuthTokenResponse> checkTokenAnswer(std::string_view text) {
    std::optional<OAuthTokenResponse> answer, fromTree;
    std::optional<DecodingError::Kind> textError, treeError;
    try {
        answer = JSONDecoder().decode<OAuthTokenResponse>(text);
    } catch (const DecodingError& error) {
        textError = error.kind();
    }
    JSONValue tree;
    try {
        tree = JSONDecoder().decode<JSONValue>(text);
    } catch (const DecodingError&) {
        require(!answer, "a token answer decodes from text that is no JSON", text);
        return std::nullopt;
    }
    try {
        fromTree = JSONDecoder().decode<OAuthTokenResponse>(tree);
    } catch (const DecodingError& error) {
        treeError = error.kind();
    }
    require(answer.has_value() == fromTree.has_value() && textError == treeError,
            "text and tree decoding of a token answer disagree", text);
    if (!answer)
        return std::nullopt;
    const std::string encoded = JSONEncoder().encode(*answer);
    require(encoded == JSONEncoder().encode(*fromTree), "text and tree decoding give different token answers",
            text);
    const auto again = JSONDecoder().decode<OAuthTokenResponse>(std::string_view(encoded));
    require(JSONEncoder().encode(again) == encoded, "a token answer's encoding does not decode to itself",
            text);
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const OwnKey own;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto first = input.find('\n');
    const auto keysText = input.substr(0, first);
    const auto rest = first == std::string_view::npos ? std::string_view() : input.substr(first + 1);
    const auto second = rest.find('\n');
    const auto token = rest.substr(0, second);
    const auto tail = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
    const auto third = tail.find('\n');
    const auto callback = tail.substr(0, third);
    const auto tokenAnswer = third == std::string_view::npos ? std::string_view() : tail.substr(third + 1);

    const auto keys = JSONWebKeySet::parse(keysText).value_or(JSONWebKeySet{});
    for (const auto& entry : keys.entries())
        require(entry.key && (entry.algorithm == "RS256" || entry.algorithm == "ES256"),
                "a key set entry without a key or with another algorithm", keysText);
    checkToken(token, keys);
    if (const auto resigned = signedAnew(token, own.key))
        checkToken(*resigned, own.keys);
    checkCallback(callback);
    if (const auto answer = checkTokenAnswer(tokenAnswer); answer && answer->id_token) {
        checkToken(*answer->id_token, keys);
        if (const auto resigned = signedAnew(*answer->id_token, own.key))
            checkToken(*resigned, own.keys);
    }
    return 0;
}
