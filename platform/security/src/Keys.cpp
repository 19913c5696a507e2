/*
 * Wraps OpenSSL keys in shared, immutable handles and runs import, export, signing and RSA-OAEP on
 * them. Imports parse DER, PEM or a raw point into an EVP_PKEY, which `wrap` turns into the handle
 * that copies of a key object share. Exports go through `encode`, which moves OpenSSL's buffer
 * into a `Data` and wipes the original. Operations first ask `supports` whether algorithm and key
 * type fit, then work on a context of their own, so the shared handle is not used to hold their
 * progress. Raw ECDSA signatures are converted to and from DER at the edges, because OpenSSL signs
 * and verifies the DER form.
 */
#include "security/Keys.h"

#include "OpenSSLSupport.h"

#include <climits>
#include <cstring>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace hvk {

using detail::EvpPkeyPtr;
using detail::KeyHandle;

namespace {

constexpr std::size_t p256FieldSize = 32;

std::shared_ptr<const KeyHandle> wrap(EvpPkeyPtr key) {
    // Keep EC points uncompressed on export whatever form they were imported in.
    if (EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_EC)
        EVP_PKEY_set_utf8_string_param(key.get(), OSSL_PKEY_PARAM_EC_POINT_CONVERSION_FORMAT,
                                       OSSL_PKEY_EC_POINT_CONVERSION_FORMAT_UNCOMPRESSED);
    // The point format is set above while the key still has one owner; from here on it is shared
    // as const.
    return std::make_shared<const KeyHandle>(std::move(key));
}

KeyType typeOf(const EVP_PKEY* key) {
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA:
        return KeyType::rsa;
    case EVP_PKEY_EC:
        return KeyType::ecSecPrimeRandom;
    default:
        throw CryptoError("unsupported key type");
    }
}

bool isP256(const EVP_PKEY* key) {
    char name[64] = {};
    size_t length = 0;
    // A curve without a readable group name counts as not P-256. The short name compared with is
    // "prime256v1".
    return EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, name, sizeof name, &length) == 1 &&
           std::strcmp(name, SN_X9_62_prime256v1) == 0;
}

// RSA passes at any size here; the 2048 to 4096 limit applies to `generate` alone.
void requireSupportedKey(const EVP_PKEY* key) {
    KeyType type = typeOf(key);
    if (type == KeyType::ecSecPrimeRandom && !isP256(key))
        throw CryptoError("only P-256 EC keys are supported");
}

// `encoder` is an i2d-style call: given a pointer to null, it allocates the buffer and returns its
// length, or zero or less on failure. `what` is the text of the error.
template <class Encoder> Data encode(Encoder encoder, const char* what) {
    unsigned char* buffer = nullptr;
    int length = encoder(&buffer);
    if (length <= 0)
        detail::fail(what);
    Data out(buffer, buffer + length);
    // Private key exports pass through here too, so the buffer is wiped before it is freed.
    OPENSSL_clear_free(buffer, std::size_t(length));
    return out;
}

bool supports(KeyType type, SignatureAlgorithm algorithm) {
    switch (algorithm) {
    case SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256:
        return type == KeyType::rsa;
    case SignatureAlgorithm::ecdsaSignatureMessageX962SHA256:
    case SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256:
        return type == KeyType::ecSecPrimeRandom;
    }
    // Reached only for a value outside the enumeration; the switch has no default.
    return false;
}

bool supports(KeyType type, EncryptionAlgorithm) {
    return type == KeyType::rsa;
}

struct SigDeleter {
    void operator()(ECDSA_SIG* s) const { ECDSA_SIG_free(s); }
};
using EcdsaSigPtr = std::unique_ptr<ECDSA_SIG, SigDeleter>;

/// Raw r || s to DER; none when the length is wrong.
std::optional<Data> rawToDER(ByteView raw) {
    // P-256 gives 64 bytes, r in the first 32 and s in the last 32.
    if (raw.size() != 2 * p256FieldSize)
        return std::nullopt;
    EcdsaSigPtr sig(ECDSA_SIG_new());
    BIGNUM* r = BN_bin2bn(raw.data(), int(p256FieldSize), nullptr);
    BIGNUM* s = BN_bin2bn(raw.data() + p256FieldSize, int(p256FieldSize), nullptr);
    // On success `sig` owns r and s, so they are freed by hand only in this branch. BN_free
    // accepts null, which covers a partial allocation.
    if (!sig || !r || !s || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        ERR_clear_error();
        return std::nullopt;
    }
    unsigned char* buffer = nullptr;
    int length = i2d_ECDSA_SIG(sig.get(), &buffer);
    // Failures give none and leave the error queue empty, so `verify` can answer false without
    // throwing.
    if (length <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    Data der(buffer, buffer + length);
    OPENSSL_free(buffer);
    return der;
}

Data derToRaw(ByteView der) {
    const unsigned char* p = der.data();
    EcdsaSigPtr sig(d2i_ECDSA_SIG(nullptr, &p, long(der.size())));
    if (!sig)
        detail::fail("bad ECDSA signature");
    Data raw(2 * p256FieldSize);
    // DER drops leading zeros, so r or s may be shorter than 32 bytes; the pad call restores them
    // on the left. A 31-byte r becomes 00 and its 31 bytes. A number wider than 32 bytes returns
    // -1.
    if (BN_bn2binpad(ECDSA_SIG_get0_r(sig.get()), raw.data(), int(p256FieldSize)) < 0 ||
        BN_bn2binpad(ECDSA_SIG_get0_s(sig.get()), raw.data() + p256FieldSize, int(p256FieldSize)) < 0)
        detail::fail("bad ECDSA signature");
    return raw;
}

// Must run after the encrypt or decrypt init, which sets the operation these parameters belong to.
// Both directions use it, so digest, MGF1 digest and label are set alike; a different label makes
// decryption fail.
void configureOAEP(EVP_PKEY_CTX* ctx, ByteView label) {
    detail::check(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING), "RSA-OAEP padding");
    detail::check(EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha256()), "RSA-OAEP digest");
    detail::check(EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha256()), "RSA-OAEP MGF1 digest");
    if (!label.empty()) {
        // The context takes ownership of the label copy.
        auto* copy = static_cast<unsigned char*>(OPENSSL_memdup(label.data(), label.size()));
        // Ownership passes only when the call succeeds, hence the free on failure.
        if (!copy || EVP_PKEY_CTX_set0_rsa_oaep_label(ctx, copy, int(label.size())) <= 0) {
            OPENSSL_free(copy);
            detail::fail("RSA-OAEP label");
        }
    }
}

detail::EvpPkeyCtxPtr contextFor(EVP_PKEY* key) {
    detail::EvpPkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx)
        detail::fail("out of memory");
    return ctx;
}

EvpPkeyPtr parseSubjectPublicKeyInfo(ByteView der) {
    if (der.size() > std::size_t(LONG_MAX))
        throw CryptoError("key too large");
    const unsigned char* p = der.data();
    EvpPkeyPtr key(d2i_PUBKEY(nullptr, &p, long(der.size())));
    if (!key)
        detail::fail("malformed SubjectPublicKeyInfo");
    // d2i moves `p` past what it parsed, so any other position than the end means extra bytes.
    if (p != der.data() + der.size())
        throw CryptoError("trailing bytes after SubjectPublicKeyInfo");
    return key;
}

} // namespace

// MARK: PublicKey

PublicKey PublicKey::fromSubjectPublicKeyInfo(ByteView der) {
    EvpPkeyPtr key = parseSubjectPublicKeyInfo(der);
    requireSupportedKey(key.get());
    return PublicKey(wrap(std::move(key)));
}

PublicKey PublicKey::fromPEM(std::string_view pem) {
    // BIO_new_mem_buf takes an int length, and a negative one would mean a null-terminated string.
    if (pem.size() > std::size_t(INT_MAX))
        throw CryptoError("PEM too large");
    detail::BioPtr bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
    if (!bio)
        detail::fail("out of memory");
    EvpPkeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key)
        detail::fail("malformed PUBLIC KEY PEM");
    requireSupportedKey(key.get());
    return PublicKey(wrap(std::move(key)));
}

PublicKey PublicKey::fromExternalRepresentation(KeyType type, ByteView bytes) {
    if (bytes.size() > std::size_t(LONG_MAX))
        throw CryptoError("key too large");
    if (type == KeyType::rsa) {
        const unsigned char* p = bytes.data();
        // PKCS#1 bytes do not name their algorithm, so the key type is passed in. The result is
        // RSA by construction and needs no `requireSupportedKey`.
        EvpPkeyPtr key(d2i_PublicKey(EVP_PKEY_RSA, nullptr, &p, long(bytes.size())));
        if (!key)
            detail::fail("malformed RSAPublicKey");
        if (p != bytes.data() + bytes.size())
            throw CryptoError("trailing bytes after RSAPublicKey");
        return PublicKey(wrap(std::move(key)));
    }
    // 1 + 32 + 32 = 65 bytes, led by 04. Compressed points, which start with 02 or 03 and have 33
    // bytes, are refused.
    if (bytes.size() != 1 + 2 * p256FieldSize || bytes[0] != 0x04)
        throw CryptoError("EC public key must be an uncompressed P-256 point");
    char group[] = SN_X9_62_prime256v1;
    // The params only point at `group` and `bytes`, so both must live until fromdata returns. Size
    // 0 lets OpenSSL measure the string itself.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, group, 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, const_cast<std::uint8_t*>(bytes.data()),
                                          bytes.size()),
        OSSL_PARAM_construct_end(),
    };
    detail::EvpPkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* raw = nullptr;
    if (!ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0 ||
        EVP_PKEY_fromdata(ctx.get(), &raw, EVP_PKEY_PUBLIC_KEY, params) <= 0)
        detail::fail("point is not on P-256");
    // Takes ownership at once, so the key is freed if the check below fails.
    EvpPkeyPtr key(raw);
    // fromdata does not check the point; the public check does.
    detail::EvpPkeyCtxPtr checkCtx = contextFor(key.get());
    if (EVP_PKEY_public_check(checkCtx.get()) <= 0)
        detail::fail("point is not on P-256");
    return PublicKey(wrap(std::move(key)));
}

KeyType PublicKey::keyType() const {
    return typeOf(key_->get());
}
int PublicKey::bitSize() const {
    return EVP_PKEY_get_bits(key_->get());
}

Data PublicKey::externalRepresentation() const {
    EVP_PKEY* key = key_->get();
    if (keyType() == KeyType::rsa)
        return encode([&](unsigned char** out) { return i2d_PublicKey(key, out); }, "RSA export");
    // Exactly fits the uncompressed form, 65 bytes. The format set in `wrap` is what makes a key
    // imported from a compressed point come out this way.
    Data point(1 + 2 * p256FieldSize);
    size_t length = 0;
    detail::check(EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, point.data(),
                                                  point.size(), &length),
                  "EC export");
    point.resize(length);
    return point;
}

Data PublicKey::subjectPublicKeyInfo() const {
    EVP_PKEY* key = key_->get();
    return encode([&](unsigned char** out) { return i2d_PUBKEY(key, out); }, "SubjectPublicKeyInfo export");
}

// Hashes a fresh export, not the imported bytes, so the same key gives the same pin whichever way
// it was imported.
SHA256Digest PublicKey::subjectPublicKeyInfoSHA256() const {
    return SHA256::hash(subjectPublicKeyInfo());
}

bool PublicKey::isAlgorithmSupported(SignatureAlgorithm algorithm) const {
    return supports(keyType(), algorithm);
}
bool PublicKey::isAlgorithmSupported(EncryptionAlgorithm algorithm) const {
    return supports(keyType(), algorithm);
}

bool PublicKey::verify(SignatureAlgorithm algorithm, ByteView message, ByteView signature) const {
    if (!isAlgorithmSupported(algorithm))
        return false;
    // Declared outside the branch because `checked` may point into it until verification ends.
    Data der;
    ByteView checked = signature;
    if (algorithm == SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256) {
        auto converted = rawToDER(signature);
        if (!converted)
            return false;
        der = std::move(*converted);
        checked = der;
    }
    detail::EvpMdCtxPtr ctx(EVP_MD_CTX_new());
    // EVP_DigestVerify returns 0 for a mismatch and may return a negative value for a malformed
    // signature; comparing with 1 turns both into false.
    bool ok =
        ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key_->get()) == 1 &&
        EVP_DigestVerify(ctx.get(), checked.data(), checked.size(), message.data(), message.size()) == 1;
    // A rejected signature can leave entries in the thread's error queue, which must not surface
    // in a later, unrelated failure.
    ERR_clear_error();
    return ok;
}

Data PublicKey::encrypt(EncryptionAlgorithm algorithm, ByteView plaintext, ByteView label) const {
    if (!isAlgorithmSupported(algorithm))
        throw CryptoError("algorithm not supported by this key");
    auto ctx = contextFor(key_->get());
    detail::check(EVP_PKEY_encrypt_init(ctx.get()), "RSA-OAEP init");
    configureOAEP(ctx.get(), label);
    size_t length = 0;
    // The null output asks only for the size, which for RSA is that of the modulus: 256 bytes for
    // a 2048-bit key. Plaintext too long for OAEP fails; with SHA-256 that key takes at most 256 -
    // 2 * 32 - 2 = 190 bytes.
    detail::check(EVP_PKEY_encrypt(ctx.get(), nullptr, &length, plaintext.data(), plaintext.size()),
                  "RSA-OAEP encrypt");
    Data out(length);
    detail::check(EVP_PKEY_encrypt(ctx.get(), out.data(), &length, plaintext.data(), plaintext.size()),
                  "RSA-OAEP encrypt");
    out.resize(length);
    return out;
}

bool PublicKey::operator==(const PublicKey& other) const {
    // Copies share a handle, which settles equality at once. Otherwise the public parts are
    // compared; differing key types give a negative result, hence the test for 1.
    return key_ == other.key_ || EVP_PKEY_eq(key_->get(), other.key_->get()) == 1;
}

// MARK: PrivateKey

PrivateKey PrivateKey::generate(KeyType type, int bits) {
    EVP_PKEY* raw = nullptr;
    if (type == KeyType::rsa) {
        if (bits < 2048 || bits > 4096)
            throw CryptoError("RSA keys must have 2048 to 4096 bits");
        raw = EVP_RSA_gen(unsigned(bits));
    } else {
        if (bits != 256)
            throw CryptoError("EC keys must be P-256");
        raw = EVP_EC_gen(SN_X9_62_prime256v1);
    }
    if (!raw)
        detail::fail("key generation failed");
    return PrivateKey(wrap(EvpPkeyPtr(raw)));
}

PrivateKey PrivateKey::fromDER(ByteView der) {
    if (der.size() > std::size_t(LONG_MAX))
        throw CryptoError("key too large");
    const unsigned char* p = der.data();
    // Tells PKCS#8 and the traditional forms apart from the DER structure itself, so no type needs
    // to be passed.
    EvpPkeyPtr key(d2i_AutoPrivateKey(nullptr, &p, long(der.size())));
    if (!key)
        detail::fail("malformed private key");
    if (p != der.data() + der.size())
        throw CryptoError("trailing bytes after private key");
    requireSupportedKey(key.get());
    return PrivateKey(wrap(std::move(key)));
}

KeyType PrivateKey::keyType() const {
    return typeOf(key_->get());
}
int PrivateKey::bitSize() const {
    return EVP_PKEY_get_bits(key_->get());
}

PublicKey PrivateKey::publicKey() const {
    EVP_PKEY* key = key_->get();
    // The round trip through SubjectPublicKeyInfo builds a new key without the private part, so
    // the returned object does not keep the secret alive.
    Data spki = encode([&](unsigned char** out) { return i2d_PUBKEY(key, out); }, "public key export");
    return PublicKey(wrap(parseSubjectPublicKeyInfo(spki)));
}

Data PrivateKey::pkcs8DER() const {
    EVP_PKEY* key = key_->get();
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, detail::Deleter<PKCS8_PRIV_KEY_INFO, PKCS8_PRIV_KEY_INFO_free>> info(
        EVP_PKEY2PKCS8(key));
    if (!info)
        detail::fail("PKCS#8 export");
    return encode([&](unsigned char** out) { return i2d_PKCS8_PRIV_KEY_INFO(info.get(), out); },
                  "PKCS#8 export");
}

Data PrivateKey::externalRepresentation() const {
    EVP_PKEY* key = key_->get();
    // For RSA, i2d_PrivateKey writes the traditional PKCS#1 form, not the PKCS#8 that `pkcs8DER`
    // returns.
    if (keyType() == KeyType::rsa)
        return encode([&](unsigned char** out) { return i2d_PrivateKey(key, out); }, "RSA private export");
    Data out = publicKey().externalRepresentation();
    BIGNUM* scalar = nullptr;
    // With `scalar` null on entry OpenSSL allocates the number, and this function must free it.
    if (EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_PRIV_KEY, &scalar) != 1)
        detail::fail("EC private export");
    std::size_t at = out.size();
    out.resize(at + p256FieldSize);
    // The private number is padded to 32 bytes, leading zeros kept, so the result has 65 + 32 = 97
    // bytes whatever its value.
    int written = BN_bn2binpad(scalar, out.data() + at, int(p256FieldSize));
    // Wiped and freed before the result is tested, so both paths release it.
    BN_clear_free(scalar);
    if (written < 0) {
        OPENSSL_cleanse(out.data(), out.size());
        detail::fail("EC private export");
    }
    return out;
}

bool PrivateKey::isAlgorithmSupported(SignatureAlgorithm algorithm) const {
    return supports(keyType(), algorithm);
}
bool PrivateKey::isAlgorithmSupported(EncryptionAlgorithm algorithm) const {
    return supports(keyType(), algorithm);
}

Data PrivateKey::sign(SignatureAlgorithm algorithm, ByteView message) const {
    if (!isAlgorithmSupported(algorithm))
        throw CryptoError("algorithm not supported by this key");
    detail::EvpMdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx)
        detail::fail("out of memory");
    detail::check(EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key_->get()), "sign init");
    size_t length = 0;
    // The first call returns only an upper bound. DER ECDSA signatures vary in length, at most 72
    // bytes for P-256, so the second call reports the real size and the buffer is cut to it.
    detail::check(EVP_DigestSign(ctx.get(), nullptr, &length, message.data(), message.size()), "sign");
    Data signature(length);
    detail::check(EVP_DigestSign(ctx.get(), signature.data(), &length, message.data(), message.size()),
                  "sign");
    signature.resize(length);
    // OpenSSL produces DER for EC keys; the raw form is always 64 bytes.
    if (algorithm == SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256)
        return derToRaw(signature);
    return signature;
}

Data PrivateKey::decrypt(EncryptionAlgorithm algorithm, ByteView ciphertext, ByteView label) const {
    if (!isAlgorithmSupported(algorithm))
        throw CryptoError("algorithm not supported by this key");
    auto ctx = contextFor(key_->get());
    detail::check(EVP_PKEY_decrypt_init(ctx.get()), "RSA-OAEP init");
    configureOAEP(ctx.get(), label);
    size_t length = 0;
    // Gives the largest possible plaintext size; the real one is known only after the second call,
    // which updates `length`.
    if (EVP_PKEY_decrypt(ctx.get(), nullptr, &length, ciphertext.data(), ciphertext.size()) <= 0)
        detail::fail("RSA-OAEP decryption failed");
    Data out(length);
    if (EVP_PKEY_decrypt(ctx.get(), out.data(), &length, ciphertext.data(), ciphertext.size()) <= 0) {
        // A failed call may have written part of the plaintext, so the buffer is wiped before the
        // error is raised. Both failures carry the same text.
        OPENSSL_cleanse(out.data(), out.size());
        detail::fail("RSA-OAEP decryption failed");
    }
    out.resize(length);
    return out;
}

// MARK: Certificate

Certificate Certificate::fromDER(ByteView der) {
    if (der.size() > std::size_t(LONG_MAX))
        throw CryptoError("certificate too large");
    const unsigned char* p = der.data();
    detail::X509Ptr cert(d2i_X509(nullptr, &p, long(der.size())));
    if (!cert)
        detail::fail("malformed certificate");
    if (p != der.data() + der.size())
        throw CryptoError("trailing bytes after certificate");
    // X509_get_pubkey returns a reference of its own, so the key stays valid after `cert` is
    // freed.
    EvpPkeyPtr key(X509_get_pubkey(cert.get()));
    if (!key)
        detail::fail("certificate has no usable public key");
    // Keeps a copy of the input bytes as given, not a re-encoding, so `derRepresentation` returns
    // exactly what was parsed.
    return Certificate(Data(der.begin(), der.end()), wrap(std::move(key)));
}

Certificate Certificate::fromPEM(std::string_view pem) {
    if (pem.size() > std::size_t(INT_MAX))
        throw CryptoError("PEM too large");
    detail::BioPtr bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
    if (!bio)
        detail::fail("out of memory");
    detail::X509Ptr cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!cert)
        detail::fail("malformed CERTIFICATE PEM");
    X509* raw = cert.get();
    // Converting to DER and parsing again lets `fromDER` build both kinds, with the same checks.
    // Text after the first block is not read.
    Data der = encode([&](unsigned char** out) { return i2d_X509(raw, out); }, "certificate export");
    return fromDER(der);
}

PublicKey Certificate::publicKey() const {
    // Shares the handle extracted in `fromDER`, so nothing is parsed again and the key may outlive
    // the certificate.
    return PublicKey(key_);
}

} // namespace hvk
