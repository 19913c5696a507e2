#pragma once
// Wraps a key's raw external representation into the DER SubjectPublicKeyInfo that the
// authentication back-ends receive, writing from back to front.
#include "foundation/Data.h"
#include "security/Keys.h"

#include <cstdint>

namespace hvk {

class SimpleASN1Writer final {
public:
    const std::uint8_t bitStringIdentifier = 0x03;
    const std::uint8_t supportedFirstContentsByte = 0x00;
    Data encoding;

    /// SEQUENCE { rsaEncryption, NULL } as the back-ends expect for RSA keys.
    static const Data& rsaAlgorithmIdentifier();
    /// SEQUENCE { id-ecPublicKey, prime256v1 }.
    static const Data& p256AlgorithmIdentifier();

    /// The raw key `key` (copied unchanged) as SubjectPublicKeyInfo with the identifier of `type`.
    Data subjectPublicKeyInfo(ByteView key, KeyType type = KeyType::rsa);

    void prependContents(ByteView contents);
    void prependByte(std::uint8_t byte);
    /// The definite length of the current `encoding`, then `identifier`, in front of it.
    void prependLengthAndIdentifier(std::uint8_t identifier);
};

} // namespace hvk
