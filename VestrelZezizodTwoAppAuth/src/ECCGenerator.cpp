#include "VestrelZezizodTwoAppAuth/ECCGenerator.h"

#include "VestrelAuthenticationCore/ZezizodAPIError.h"
#include "VestrelCore/Extensions/DataCoding.h"
#include "keychain/SecKeyP256.h"
#include "json/CodingKeys.h"
#include "json/JSONEncoder.h"

namespace hvk {

namespace {

struct ECCTokenHeader {
    std::string alg;
    std::string typ;
    static constexpr auto codingKeys =
        json::keys(json::key("alg", &ECCTokenHeader::alg), json::key("typ", &ECCTokenHeader::typ));
};

struct ECCTokenPayload {
    std::string challenge;
    static constexpr auto codingKeys = json::keys(json::key("challenge", &ECCTokenPayload::challenge));
};

/// The platform encoder escapes every solidus; ours leaves it, so it is done here. A solidus can
/// stand only inside a string of these objects, so every one in the text is escaped.
template <class T> std::string eccEncodedJSON(const T& value) {
    std::string text;
    try {
        text = JSONEncoder().encode(value);
    } catch (...) {
        throw ZezizodAPIError(ZezizodAPIError::Case::technicalTemporary);
    }
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '/')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string eccPart(const std::string& json) {
    return base64URLEncodedString(ByteView(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

} // namespace

std::string ECCGenerator::headerJSON() {
    return eccEncodedJSON(ECCTokenHeader{"ES256", "JWT"});
}

std::string ECCGenerator::payloadJSON(const std::string& challenge) {
    return eccEncodedJSON(ECCTokenPayload{challenge});
}

std::string ECCGenerator::generateJWT(const std::string& challenge, const Signer& sign) const {
    const std::string signingInput = eccPart(headerJSON()) + "." + eccPart(payloadJSON(challenge));
    SecKeyError error;
    auto signature =
        sign ? sign(ByteView(reinterpret_cast<const std::uint8_t*>(signingInput.data()), signingInput.size()),
                    &error)
             : std::nullopt;
    if (!signature || signature->size() != p256RawSignatureSize) {
        if (signature)
            error = SecKeyError{errSecDecode, "the signature is not 64 bytes long"};
        throw error;
    }
    return signingInput + "." + base64URLEncodedString(*signature);
}

std::string ECCGenerator::generateJWT(const std::string& challenge, const SecKey& privateKey) const {
    return generateJWT(challenge, [&privateKey](ByteView input, SecKeyError* error) {
        return SecKeyCreateP256RawSignature(privateKey, input, error);
    });
}

std::string ECCGenerator::generateJWT(const std::string& challenge, ByteView keyData) const {
    // The parts are encoded before the key is read: an encoding failure wins over a bad key.
    headerJSON();
    payloadJSON(challenge);
    SecKeyError error;
    auto key = SecKeyCreateWithP256X963PrivateKey(keyData, &error);
    if (!key)
        throw error;
    return generateJWT(challenge, *key);
}

} // namespace hvk
