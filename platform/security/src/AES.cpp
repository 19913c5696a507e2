/*
 * Encrypts and decrypts whole buffers through OpenSSL's EVP interface, with a new context per
 * call, so calls share no state. The size of the key picks the cipher, and sizes are checked
 * before OpenSSL sees a pointer, because the init calls take key and iv without a length. Output
 * goes into a buffer 16 bytes larger than the input, is written by an update and a final call, and
 * is then cut to the bytes written. On decryption the final call decides whether the result may be
 * returned; when it fails, the buffer is wiped first.
 */
#include "security/AES.h"

#include "security/Random.h"

#include "OpenSSLSupport.h"

#include <climits>
#include <openssl/crypto.h>

namespace hvk {

namespace {

const EVP_CIPHER* gcmCipher(std::size_t keySize) {
    switch (keySize) {
    case 16:
        return EVP_aes_128_gcm();
    case 24:
        return EVP_aes_192_gcm();
    case 32:
        return EVP_aes_256_gcm();
    default:
        throw CryptoError("AES key must be 16, 24 or 32 bytes");
    }
}

const EVP_CIPHER* cbcCipher(std::size_t keySize) {
    switch (keySize) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw CryptoError("AES key must be 16, 24 or 32 bytes");
    }
}

// EVP takes lengths as int, so larger sizes would not survive the casts below. The margin of 64
// also keeps the size plus one 16-byte block within int, so `total + length` cannot overflow.
void checkLength(std::size_t n) {
    if (n > std::size_t(INT_MAX) - 64)
        throw CryptoError("input too large");
}

detail::EvpCipherCtxPtr newContext() {
    detail::EvpCipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        detail::fail("out of memory");
    return ctx;
}

} // namespace

Data AESGCMSealedBox::combined() const {
    Data out;
    out.reserve(nonce.size() + ciphertext.size() + tag.size());
    out.insert(out.end(), nonce.begin(), nonce.end());
    out.insert(out.end(), ciphertext.begin(), ciphertext.end());
    out.insert(out.end(), tag.begin(), tag.end());
    return out;
}

AESGCMSealedBox AESGCMSealedBox::fromCombined(ByteView combined) {
    // 12 + 16 = 28 bytes is the least a box can have; exactly 28 gives an empty ciphertext. The
    // iterator arithmetic below relies on this check.
    if (combined.size() < nonceSize + tagSize)
        throw CryptoError("sealed box too short");
    AESGCMSealedBox box;
    box.nonce.assign(combined.begin(), combined.begin() + nonceSize);
    // The ciphertext is whatever lies between the two fixed-size ends: a box of 40 bytes gives 12
    // of nonce, 12 of ciphertext and 16 of tag.
    box.ciphertext.assign(combined.begin() + nonceSize, combined.end() - tagSize);
    box.tag.assign(combined.end() - tagSize, combined.end());
    return box;
}

AESGCMSealedBox AESGCM::seal(ByteView key, ByteView plaintext, ByteView aad) {
    const EVP_CIPHER* cipher = gcmCipher(key.size());
    checkLength(plaintext.size());
    checkLength(aad.size());
    AESGCMSealedBox box;
    // A nonce must not repeat under one key in GCM, so it is drawn here and callers cannot pass
    // their own.
    box.nonce = secureRandomBytes(AESGCMSealedBox::nonceSize);
    auto ctx = newContext();
    detail::check(EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, key.data(), box.nonce.data()),
                  "AES-GCM init failed");
    int length = 0;
    // A null output pointer makes EVP treat the input as aad. This has to come before any
    // plaintext, and `open` must feed the same bytes for the tag to match.
    if (!aad.empty())
        detail::check(EVP_EncryptUpdate(ctx.get(), nullptr, &length, aad.data(), int(aad.size())),
                      "AES-GCM aad failed");
    // The spare 16 bytes also keep the output pointer valid when the plaintext is empty.
    box.ciphertext.resize(plaintext.size() + 16);
    int total = 0;
    if (!plaintext.empty()) {
        detail::check(EVP_EncryptUpdate(ctx.get(), box.ciphertext.data(), &length, plaintext.data(),
                                        int(plaintext.size())),
                      "AES-GCM encrypt failed");
        total = length;
    }
    // For GCM this writes no ciphertext but completes the tag, so the tag can only be fetched
    // after it.
    detail::check(EVP_EncryptFinal_ex(ctx.get(), box.ciphertext.data() + total, &length),
                  "AES-GCM final failed");
    box.ciphertext.resize(std::size_t(total + length));
    box.tag.resize(AESGCMSealedBox::tagSize);
    detail::check(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(box.tag.size()), box.tag.data()),
                  "AES-GCM tag failed");
    return box;
}

Data AESGCM::open(ByteView key, const AESGCMSealedBox& box, ByteView aad) {
    const EVP_CIPHER* cipher = gcmCipher(key.size());
    // Box fields are public and can be filled by hand, so `open` checks both sizes itself; init
    // would read 12 nonce bytes whatever the vector holds.
    if (box.nonce.size() != AESGCMSealedBox::nonceSize)
        throw CryptoError("AES-GCM nonce must be 12 bytes");
    if (box.tag.size() != AESGCMSealedBox::tagSize)
        throw CryptoError("AES-GCM tag must be 16 bytes");
    checkLength(box.ciphertext.size());
    checkLength(aad.size());
    auto ctx = newContext();
    detail::check(EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, key.data(), box.nonce.data()),
                  "AES-GCM init failed");
    int length = 0;
    if (!aad.empty())
        detail::check(EVP_DecryptUpdate(ctx.get(), nullptr, &length, aad.data(), int(aad.size())),
                      "AES-GCM aad failed");
    Data plaintext(box.ciphertext.size() + 16);
    int total = 0;
    if (!box.ciphertext.empty()) {
        // The bytes written here are not yet authenticated and must not leave this function before
        // the final call succeeds.
        detail::check(EVP_DecryptUpdate(ctx.get(), plaintext.data(), &length, box.ciphertext.data(),
                                        int(box.ciphertext.size())),
                      "AES-GCM decrypt failed");
        total = length;
    }
    Data tag = box.tag; // the ctrl call takes a non-const pointer
    // The expected tag has to be set before the final call, which compares it with the computed
    // one.
    detail::check(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(tag.size()), tag.data()),
                  "AES-GCM tag failed");
    if (EVP_DecryptFinal_ex(ctx.get(), plaintext.data() + total, &length) <= 0) {
        // Wipes the unauthenticated plaintext before the buffer is freed by the throw.
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        // The OpenSSL error queue is per thread; entries left here could be taken for the cause of
        // a later failure.
        ERR_clear_error();
        throw CryptoError("AES-GCM authentication failed");
    }
    plaintext.resize(std::size_t(total + length));
    return plaintext;
}

Data AESCBC::encrypt(ByteView key, ByteView iv, ByteView plaintext) {
    const EVP_CIPHER* cipher = cbcCipher(key.size());
    if (iv.size() != blockSize)
        throw CryptoError("AES-CBC iv must be 16 bytes");
    checkLength(plaintext.size());
    auto ctx = newContext();
    detail::check(EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data()),
                  "AES-CBC init failed");
    // Padding adds 1 to 16 bytes: 5 bytes of plaintext give 16 of ciphertext, and 16 give 32,
    // since a full block of padding follows a whole last block.
    Data out(plaintext.size() + blockSize);
    int length = 0, total = 0;
    if (!plaintext.empty()) {
        detail::check(
            EVP_EncryptUpdate(ctx.get(), out.data(), &length, plaintext.data(), int(plaintext.size())),
            "AES-CBC encrypt failed");
        total = length;
    }
    detail::check(EVP_EncryptFinal_ex(ctx.get(), out.data() + total, &length), "AES-CBC final failed");
    out.resize(std::size_t(total + length));
    return out;
}

Data AESCBC::decrypt(ByteView key, ByteView iv, ByteView ciphertext) {
    const EVP_CIPHER* cipher = cbcCipher(key.size());
    if (iv.size() != blockSize)
        throw CryptoError("AES-CBC iv must be 16 bytes");
    // Padding makes even an empty plaintext one block long, so an empty ciphertext is never valid.
    if (ciphertext.empty() || ciphertext.size() % blockSize != 0)
        throw CryptoError("AES-CBC ciphertext is not a whole number of blocks");
    checkLength(ciphertext.size());
    auto ctx = newContext();
    detail::check(EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data()),
                  "AES-CBC init failed");
    Data out(ciphertext.size() + blockSize);
    int length = 0;
    detail::check(
        EVP_DecryptUpdate(ctx.get(), out.data(), &length, ciphertext.data(), int(ciphertext.size())),
        "AES-CBC decrypt failed");
    int total = length;
    // The update call holds back the last block; this one checks and strips its padding. CBC has
    // no tag, so success does not prove that the bytes are unaltered.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + total, &length) <= 0) {
        OPENSSL_cleanse(out.data(), out.size());
        ERR_clear_error();
        throw CryptoError("AES-CBC bad padding");
    }
    out.resize(std::size_t(total + length));
    return out;
}

} // namespace hvk
