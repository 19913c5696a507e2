#include "Randomness.h"

#include "foundation/Base64.h"
#include "security/Random.h"

namespace hvk::strongauth {

std::string randomActivationCode(std::size_t count) {
    static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"; // 32 letters
    std::string code;
    for (auto byte : secureRandomBytes(count))
        code += alphabet[byte & 31];
    return code;
}

std::string randomDigits(std::size_t count) {
    std::string digits;
    while (digits.size() < count) {
        for (auto byte : secureRandomBytes(count)) {
            if (byte < 250 && digits.size() < count) // 250 = 25 * 10: no digit is more likely
                digits += char('0' + byte % 10);
        }
    }
    return digits;
}

std::string randomId() {
    return hexEncodedString(secureRandomBytes(16));
}

std::string randomToken() {
    return base64urlEncoded(secureRandomBytes(24));
}

Data randomSecret() {
    return secureRandomBytes(32);
}

bool constantTimeEqual(ByteView a, ByteView b) {
    if (a.size() != b.size())
        return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= unsigned(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace hvk::strongauth
