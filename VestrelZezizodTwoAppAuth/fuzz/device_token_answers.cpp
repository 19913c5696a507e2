// What the IAM hands the device-token login: a device-token answer, whose challenge, when there is
// one, is signed into a token. Each answer is read or refused without a crash; decoding the text
// agrees with decoding its free-form value; an answer's own encoding decodes to an equal answer
// (its dates aside, which the first round writes to whole seconds); and the token of a challenge
// is the fixed ES256 header, the challenge's payload and a signature that the device key's
// public key verifies.
#include "FuzzRequire.h"
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "VestrelAuthenticationCore/ZezizodAPIError.h"
#include "VestrelZezizodTwoAppAuth/ECCGenerator.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppModels.h"
#include "foundation/Base64.h"
#include "security/Keys.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view input) {
    hvk::fuzzing::require(condition, "device_token_answers", what, input);
}

std::optional<hvk::DeviceTokenResponse> decode(std::string_view text,
                                               std::optional<hvk::DecodingError::Kind>& error) {
    try {
        return hvk::ZezizodAPI::decoder().decode<hvk::DeviceTokenResponse>(text);
    } catch (const hvk::DecodingError& e) {
        error = e.kind();
        return std::nullopt;
    }
}

void checkToken(const std::string& challenge, const hvk::SecKey& key, std::string_view input) {
    std::string token;
    try {
        token = hvk::ECCGenerator().generateJWT(challenge, key);
    } catch (const hvk::ZezizodAPIError&) {
        return; // a challenge that is no UTF-8 text has no JSON form; signing with this key never fails
    }
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? first : token.find('.', first + 1);
    require(second != std::string::npos && token.find('.', second + 1) == std::string::npos,
            "the token has not three parts", input);
    require(token.substr(0, first) == hvk::base64urlEncoded(hvk::ECCGenerator::headerJSON()),
            "the token's header is not the fixed one", input);
    require(token.substr(first + 1, second - first - 1) ==
                hvk::base64urlEncoded(hvk::ECCGenerator::payloadJSON(challenge)),
            "the token's payload is not the challenge's", input);
    const auto payload = hvk::base64urlDecoded(token.substr(first + 1, second - first - 1));
    require(payload.has_value(), "the token's payload is no base64url", input);
    const auto claims = hvk::JSONDecoder().decode<hvk::JSONValue>(
        std::string_view(reinterpret_cast<const char*>(payload->data()), payload->size()));
    const auto* value = claims["challenge"];
    require(value && value->stringValue() && *value->stringValue() == challenge,
            "the token's payload does not carry the challenge", input);
    const auto signature = hvk::base64urlDecoded(token.substr(second + 1));
    require(signature && signature->size() == 64, "the signature is not r || s of 64 bytes", input);
    const std::string signed_ = token.substr(0, second);
    require(key.privateKey()->publicKey().verify(
                hvk::SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256,
                hvk::ByteView(reinterpret_cast<const std::uint8_t*>(signed_.data()), signed_.size()),
                hvk::ByteView(signature->data(), signature->size())),
            "the device key's public key does not verify the signature", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto key = hvk::SecKey::of(hvk::PrivateKey::generate(hvk::KeyType::ecSecPrimeRandom, 256));
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::optional<hvk::DecodingError::Kind> textError, treeError;
    const auto answer = decode(input, textError);
    hvk::JSONValue tree;
    try {
        tree = hvk::ZezizodAPI::decoder().decode<hvk::JSONValue>(input);
    } catch (const hvk::DecodingError&) {
        require(!answer, "an answer decodes from text that is no JSON", input);
        return 0;
    }
    std::optional<hvk::DeviceTokenResponse> fromTree;
    try {
        fromTree = hvk::ZezizodAPI::decoder().decode<hvk::DeviceTokenResponse>(tree);
    } catch (const hvk::DecodingError& e) {
        treeError = e.kind();
    }
    require(answer.has_value() == fromTree.has_value() && textError == treeError,
            "text and tree decoding disagree", input);
    if (!answer)
        return 0;
    require(*answer == *fromTree, "text and tree decoding give different answers", input);
    (void)answer->firstErrorCode();

    static const hvk::JSONEncoder encoder(hvk::JSONEncoder::DateEncodingStrategy::iso8601());
    std::string encoded;
    try {
        encoded = encoder.encode(*answer);
    } catch (const hvk::EncodingError&) {
        encoded.clear(); // text that is not UTF-8 inside a string is refused by the encoder
    }
    if (!encoded.empty()) {
        std::optional<hvk::DecodingError::Kind> againError;
        const auto again = decode(encoded, againError);
        require(again.has_value(), "the encoded answer does not decode", encoded);
        const std::string encodedAgain = encoder.encode(*again);
        require(encodedAgain == encoded, "encoding is not stable", encoded);
        require(decode(encodedAgain, againError) == again, "the re-decoded answer changed", encoded);
    }
    if (answer->data && answer->data->attributes && answer->data->attributes->challenge)
        checkToken(*answer->data->attributes->challenge, key, input);
    return 0;
}
