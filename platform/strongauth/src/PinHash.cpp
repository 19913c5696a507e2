#include "PinHash.h"

#include "Randomness.h"
#include "foundation/Base64.h"
#include "security/CryptoError.h"
#include "security/Random.h"

#include <openssl/evp.h>

namespace hvk::strongauth {

bool isValidPinFormat(std::string_view pin) {
    if (pin.size() != pinLength)
        return false;
    for (char c : pin)
        if (c < '0' || c > '9')
            return false;
    return true;
}

Data pbkdf2SHA256(std::string_view password, ByteView salt, int iterations, std::size_t length) {
    Data key(length);
    static const unsigned char empty = 0;
    if (iterations < 1 ||
        PKCS5_PBKDF2_HMAC(password.empty() ? reinterpret_cast<const char*>(&empty) : password.data(),
                          int(password.size()), salt.empty() ? &empty : salt.data(), int(salt.size()),
                          iterations, EVP_sha256(), int(length), key.data()) != 1)
        throw CryptoError("PBKDF2 failed");
    return key;
}

PinRecord hashPin(std::string_view pin, int iterations) {
    const Data salt = secureRandomBytes(16);
    return {base64Encoded(salt), base64Encoded(pbkdf2SHA256(pin, salt, iterations, 32)), iterations};
}

bool verifyPin(std::string_view pin, const PinRecord& record) {
    const auto salt = base64Decoded(record.salt);
    const auto hash = base64Decoded(record.hash);
    if (!salt || !hash || hash->empty() || hash->size() > 64 || record.iterations < 1 ||
        record.iterations > 10'000'000)
        return false;
    return constantTimeEqual(pbkdf2SHA256(pin, *salt, record.iterations, hash->size()), *hash);
}

} // namespace hvk::strongauth
