#include "VestrelAuthenticationCore/SimpleASN1Writer.h"

#include "VestrelAuthenticationCore/KeyTypeProtocol.h"

namespace hvk {

std::vector<std::uint8_t> lengthOctets(std::size_t length) {
    std::vector<std::uint8_t> octets;
    for (std::size_t rest = length; rest != 0; rest >>= 8)
        octets.insert(octets.begin(), std::uint8_t(rest & 0xFF));
    octets.insert(octets.begin(), std::uint8_t(0x80 + octets.size()));
    return octets;
}

const Data& SimpleASN1Writer::rsaAlgorithmIdentifier() {
    static const Data identifier{0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86,
                                 0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};
    return identifier;
}

const Data& SimpleASN1Writer::p256AlgorithmIdentifier() {
    // OID 1.2.840.10045.2.1 with the named curve 1.2.840.10045.3.1.7 as parameters.
    static const Data identifier{0x30, 0x13, 0x06, 0x07, 0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x02, 0x01,
                                 0x06, 0x08, 0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x03, 0x01, 0x07};
    return identifier;
}

Data SimpleASN1Writer::subjectPublicKeyInfo(ByteView key, KeyType type) {
    encoding.clear();
    prependContents(key);
    prependByte(supportedFirstContentsByte);
    prependLengthAndIdentifier(bitStringIdentifier);
    prependContents(type == KeyType::rsa ? rsaAlgorithmIdentifier() : p256AlgorithmIdentifier());
    prependLengthAndIdentifier(0x30);
    return encoding;
}

void SimpleASN1Writer::prependContents(ByteView contents) {
    encoding.insert(encoding.begin(), contents.begin(), contents.end());
}

void SimpleASN1Writer::prependByte(std::uint8_t byte) {
    encoding.insert(encoding.begin(), byte);
}

void SimpleASN1Writer::prependLengthAndIdentifier(std::uint8_t identifier) {
    std::size_t length = encoding.size();
    if (length < 128)
        prependByte(std::uint8_t(length));
    else
        prependContents(lengthOctets(length));
    prependByte(identifier);
}

} // namespace hvk
