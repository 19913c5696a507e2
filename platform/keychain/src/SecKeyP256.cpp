/*
 * Brings P-256 private keys in from the raw X9.63 form and makes fixed-length raw signatures with
 * P-256 keys. An import checks the form and the scalar's range, lets OpenSSL confirm that point
 * and scalar belong together, and passes the resulting PKCS#8 DER to the general key parser.
 * Signing goes through the general signing function and then checks the length; the stored-key
 * variant first looks the key up in the keychain. Failures give an empty optional and, if the
 * caller supplied an error object, a status and a description.
 */
#include "keychain/SecKeyP256.h"

#include "security/CryptoError.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/params.h>
#include <openssl/x509.h>

#include <algorithm>
#include <array>
#include <memory>

namespace hvk {

namespace {

void p256Report(SecKeyError* error, OSStatus status, std::string description) {
    if (error)
        *error = SecKeyError{status, std::move(description)};
}

// The order n of the P-256 group, big-endian.
constexpr std::array<std::uint8_t, 32> p256Order{
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xBC, 0xE6, 0xFA, 0xAD, 0xA7, 0x17, 0x9E, 0x84, 0xF3, 0xB9, 0xCA, 0xC2, 0xFC, 0x63, 0x25, 0x51};

// Accepts 1 to n - 1. The bytewise comparison equals a numeric one only because both sides are
// big-endian and 32 bytes long, so the caller must pass exactly 32 bytes. n - 1 passes; n itself
// compares as equal, not less, and is refused.
bool p256ScalarInRange(ByteView scalar) {
    if (std::all_of(scalar.begin(), scalar.end(), [](std::uint8_t byte) { return byte == 0; }))
        return false;
    return std::lexicographical_compare(scalar.begin(), scalar.end(), p256Order.begin(), p256Order.end());
}

// One deleter for the OpenSSL types used here; the overload is picked by pointer type. The BIGNUM
// holds the private scalar, so it is cleared as it is freed.
struct P256KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
    void operator()(OSSL_PARAM_BLD* builder) const { OSSL_PARAM_BLD_free(builder); }
    void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
    void operator()(BIGNUM* number) const { BN_clear_free(number); }
};
template <class T> using P256Owned = std::unique_ptr<T, P256KeyFree>;

/// The key's PKCS#8 DER, made by OpenSSL from the scalar and the point after it checked that they
/// belong together; empty when they do not.
Data p256PrivateKeyDER(ByteView point, ByteView scalar) {
    // The builder keeps only a reference to this number until the parameters are built, so it has
    // to stay alive past OSSL_PARAM_BLD_to_param.
    P256Owned<BIGNUM> d(BN_bin2bn(scalar.data(), static_cast<int>(scalar.size()), nullptr));
    P256Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new());
    if (!d || !builder ||
        !OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) ||
        !OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(),
                                          point.size()) ||
        !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_PRIV_KEY, d.get()))
        return {};
    P256Owned<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(builder.get()));
    P256Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1)
        return {};
    // OpenSSL hands the key back through a raw pointer; it is put under ownership right after the
    // call succeeds, so the later early returns free it.
    EVP_PKEY* made = nullptr;
    if (EVP_PKEY_fromdata(context.get(), &made, EVP_PKEY_KEYPAIR, params.get()) != 1)
        return {};
    P256Owned<EVP_PKEY> key(made);
    // The point must be on the curve and be the scalar's public key.
    P256Owned<EVP_PKEY_CTX> check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!check || EVP_PKEY_public_check(check.get()) != 1 || EVP_PKEY_pairwise_check(check.get()) != 1)
        return {};
    PKCS8_PRIV_KEY_INFO* pkcs8 = EVP_PKEY2PKCS8(key.get());
    if (!pkcs8)
        return {};
    // Starting from null makes OpenSSL allocate the output buffer itself, which this function then
    // has to free.
    unsigned char* der = nullptr;
    const int length = i2d_PKCS8_PRIV_KEY_INFO(pkcs8, &der);
    PKCS8_PRIV_KEY_INFO_free(pkcs8);
    if (length <= 0)
        return {};
    // Copied first, because the OpenSSL buffer holds the secret and is wiped and freed on the next
    // line. The returned copy is the caller's to wipe.
    Data bytes(der, der + length);
    OPENSSL_clear_free(der, static_cast<std::size_t>(length));
    return bytes;
}

} // namespace

// Splits the input into 65 bytes of point (04, then 32 for x and 32 for y) and 32 bytes of scalar,
// 97 in total. The pieces are views into the caller's buffer, which must stay valid during the
// call.
std::optional<SecKey> SecKeyCreateWithP256X963PrivateKey(ByteView x963, SecKeyError* error) {
    // The length test comes first so that an empty input never reaches the read of its first byte.
    if (x963.size() != p256X963PrivateKeySize || x963[0] != 0x04) {
        p256Report(error, errSecParam, "not a P-256 private key in X9.63 form (04 || x || y || d, 97 bytes)");
        return std::nullopt;
    }
    const ByteView point = x963.first(65);
    const ByteView scalar = x963.subspan(65, 32);
    if (!p256ScalarInRange(scalar)) {
        p256Report(error, errSecParam, "the private scalar is out of range");
        return std::nullopt;
    }
    Data der = p256PrivateKeyDER(point, scalar);
    // An empty result is the helper's one sign of failure; DER for a real key is never empty.
    if (der.empty()) {
        p256Report(error, errSecDecode, "the point is not the private scalar's public key");
        return std::nullopt;
    }
    try {
        auto key = SecKey::of(PrivateKey::fromDER(der));
        // The encoded private key is wiped on this path and again in the handler, since fromDER
        // may leave by exception.
        OPENSSL_cleanse(der.data(), der.size());
        return key;
    } catch (const CryptoError& failure) {
        OPENSSL_cleanse(der.data(), der.size());
        p256Report(error, errSecDecode, failure.description());
        return std::nullopt;
    }
}

// Returns the 64-byte r || s form, 32 bytes for each number. Type and size are checked here
// because the general signing function also takes RSA keys and other sizes.
std::optional<Data> SecKeyCreateP256RawSignature(const SecKey& key, ByteView message, SecKeyError* error) {
    if (!key.isPrivate() || key.keyType() != KeyType::ecSecPrimeRandom || key.bitSize() != 256) {
        p256Report(error, errSecParam, "not a private P-256 key");
        return std::nullopt;
    }
    // The RFC 4754 form has a fixed length, whereas the X9.62 form is DER and varies. If signing
    // fails, the callee has already filled `error`, and the empty result falls through to the
    // final return.
    auto signature =
        SecKeyCreateSignature(key, SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256, message, error);
    if (signature && signature->size() != p256RawSignatureSize) {
        p256Report(error, errSecDecode, "the signature is not 64 bytes long");
        return std::nullopt;
    }
    return signature;
}

// Signs with the first key the query finds, so a query that matches several should be narrowed by
// the caller. If that first key is public, the signing function refuses it with errSecParam.
std::optional<Data> SecKeyCreateP256RawSignatureWithStoredKey(Keychain& keychain, const KeychainQuery& query,
                                                              ByteView message, SecKeyError* error) {
    std::vector<SecKey> keys;
    const OSStatus status = SecKeyCopyMatching(keychain, query, keys);
    if (status != errSecSuccess || keys.empty()) {
        // A lookup that succeeds with no keys is reported as errSecItemNotFound; another status is
        // passed on unchanged.
        p256Report(error, status == errSecSuccess ? errSecItemNotFound : status,
                   "no device key in the keychain");
        return std::nullopt;
    }
    return SecKeyCreateP256RawSignature(keys.front(), message, error);
}

} // namespace hvk
