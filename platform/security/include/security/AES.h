#pragma once
// AES-GCM (authenticated) and AES-CBC with PKCS#7 padding. Keys of 16, 24 or 32 bytes.
#include "security/Bytes.h"

namespace hvk {

struct AESGCMSealedBox {
    static constexpr std::size_t nonceSize = 12;
    static constexpr std::size_t tagSize = 16;

    Data nonce;
    Data ciphertext;
    Data tag;

    /// nonce || ciphertext || tag.
    Data combined() const;
    /// Splits a combined box; throws `CryptoError` when it is too short to hold nonce and tag.
    static AESGCMSealedBox fromCombined(ByteView combined);
};

struct AESGCM {
    /// Encrypts under a fresh random 96-bit nonce; `aad` is authenticated but not encrypted.
    static AESGCMSealedBox seal(ByteView key, ByteView plaintext, ByteView aad = {});
    /// Throws `CryptoError` when the tag does not match (wrong key, nonce, aad or altered bytes).
    static Data open(ByteView key, const AESGCMSealedBox& box, ByteView aad = {});
};

struct AESCBC {
    static constexpr std::size_t blockSize = 16;
    /// `iv` must be 16 bytes. PKCS#7 padding is added.
    static Data encrypt(ByteView key, ByteView iv, ByteView plaintext);
    /// Throws `CryptoError` on a bad length or bad padding.
    static Data decrypt(ByteView key, ByteView iv, ByteView ciphertext);
};

} // namespace hvk
