// The card-number decryption over any answer text. The input carries its own key material: the
// first two bytes give the lengths of salt and secret, then 16 bytes of initialisation vector,
// the salt, the secret, and the rest is the back-end's text. A deciphered number must be valid
// UTF-8 and equal what the cipher primitives give for the same key; the hex reading of the text
// must round-trip.
#include "FuzzRequire.h"
#include "VestrelCards/Api/CardPANDecryptor.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "foundation/Base64.h"
#include "security/AES.h"
#include "security/Bytes.h"
#include "security/CryptoError.h"
#include "security/Digest.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "card_number_decrypt", what);
}

std::optional<std::string> reference(std::string_view text, const std::string& salt,
                                     const std::string& secret, const hvk::Data& iv) {
    const auto cipher = hvk::base64Decoded(text);
    if (!cipher)
        return std::nullopt;
    const auto digest = hvk::SHA256::hash(salt + secret).data();
    const hvk::Data key(digest.begin(), digest.begin() + 16);
    try {
        const auto plain = hvk::AESCBC::decrypt(key, iv, *cipher);
        std::string number(plain.begin(), plain.end());
        if (!hvk::isValidUtf8(number))
            return std::nullopt;
        return number;
    } catch (const hvk::CryptoError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 18)
        return 0;
    const std::size_t saltLength = data[0] % 64, secretLength = data[1] % 64;
    if (size < 18 + saltLength + secretLength)
        return 0;
    const hvk::Data iv(data + 2, data + 18);
    const std::string salt(reinterpret_cast<const char*>(data + 18), saltLength);
    const std::string secret(reinterpret_cast<const char*>(data + 18 + saltLength), secretLength);
    const std::string_view text(reinterpret_cast<const char*>(data + 18 + saltLength + secretLength),
                                size - 18 - saltLength - secretLength);

    const hvk::CardPANDecryptor decryptor([secret] { return std::optional<std::string>(secret); },
                                          [salt, iv] {
                                              return hvk::CardPANDecryptionSettings{salt, iv};
                                          });
    const auto number = decryptor.decrypt(text);
    // An empty salt is a salt: the key is made all the same.
    require(number == reference(text, salt, secret, iv),
            "the decryption disagrees with the cipher primitives");
    if (number)
        require(hvk::isValidUtf8(*number), "a deciphered number that is no UTF-8");

    if (const auto bytes = hvk::hexBytes(text)) {
        std::string padded(text.size() % 2 ? "0" : "");
        padded.append(text);
        std::transform(padded.begin(), padded.end(), padded.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        require(hvk::hexEncodedString(*bytes) == padded, "hex bytes do not round-trip");
    }
    return 0;
}
