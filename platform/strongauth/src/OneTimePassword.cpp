#include "OneTimePassword.h"

#include "security/CryptoError.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <stdexcept>

namespace hvk::strongauth {
namespace {

const EVP_MD* digestOf(OtpHash hash) {
    switch (hash) {
    case OtpHash::sha1:
        return EVP_sha1();
    case OtpHash::sha256:
        return EVP_sha256();
    case OtpHash::sha512:
        return EVP_sha512();
    }
    return EVP_sha1();
}

} // namespace

std::string hotp(ByteView key, std::uint64_t counter, int digits, OtpHash hash) {
    if (digits < 6 || digits > 9)
        throw std::invalid_argument("one-time passwords have 6 to 9 digits");
    std::array<unsigned char, 8> message{};
    for (int i = 7; i >= 0; --i) {
        message[std::size_t(i)] = static_cast<unsigned char>(counter & 0xff);
        counter >>= 8;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int macSize = 0;
    static const unsigned char emptyKey = 0;
    if (!HMAC(digestOf(hash), key.empty() ? &emptyKey : key.data(), int(key.size()), message.data(),
              message.size(), mac.data(), &macSize) ||
        macSize < 20)
        throw CryptoError("HMAC for a one-time password failed");
    const unsigned offset = mac[macSize - 1] & 0x0f;
    const std::uint32_t binary = (std::uint32_t(mac[offset] & 0x7f) << 24) |
                                 (std::uint32_t(mac[offset + 1]) << 16) |
                                 (std::uint32_t(mac[offset + 2]) << 8) | std::uint32_t(mac[offset + 3]);
    std::uint32_t modulus = 1;
    for (int i = 0; i < digits; ++i)
        modulus *= 10;
    std::string code = std::to_string(binary % modulus);
    return std::string(std::size_t(digits) - code.size(), '0') + code;
}

std::string totp(ByteView key, std::int64_t unixTime, int digits, OtpHash hash, std::int64_t step,
                 std::int64_t t0) {
    if (step <= 0 || unixTime < t0)
        throw std::invalid_argument("a time step must be positive and the time not before its origin");
    return hotp(key, std::uint64_t((unixTime - t0) / step), digits, hash);
}

} // namespace hvk::strongauth
