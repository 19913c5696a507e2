/*
 * Computes SHA-256 and HMAC-SHA256 in one-shot OpenSSL calls; the tag check recomputes the HMAC
 * and compares.
 */
#include "security/Digest.h"

#include "OpenSSLSupport.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>

namespace hvk {

SHA256Digest SHA256::hash(ByteView data) {
    std::array<std::uint8_t, SHA256Digest::byteCount> out{};
    unsigned int length = 0;
    detail::check(EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr),
                  "SHA-256 failed");
    return SHA256Digest(out);
}

Data hmacSHA256(ByteView key, ByteView message) {
    // Sized for the largest digest, then cut to the 32 bytes that SHA-256 gives.
    Data tag(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    // HMAC() with an empty key needs a non-null pointer.
    static const std::uint8_t emptyKey = 0;
    if (!HMAC(EVP_sha256(), key.empty() ? &emptyKey : key.data(), int(key.size()), message.data(),
              message.size(), tag.data(), &length))
        detail::fail("HMAC-SHA256 failed");
    tag.resize(length);
    return tag;
}

bool isValidHMACSHA256(ByteView tag, ByteView key, ByteView message) {
    Data expected = hmacSHA256(key, message);
    // The size test comes first because CRYPTO_memcmp reads the same count from both buffers; a
    // truncated tag is refused, not compared by prefix.
    return tag.size() == expected.size() && CRYPTO_memcmp(tag.data(), expected.data(), expected.size()) == 0;
}

} // namespace hvk
