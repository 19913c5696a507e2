#pragma once
// Asymmetric keys as opaque handles: RSA and EC P-256 generation, import and export, signatures and
// RSA-OAEP. Handles are cheap to copy and immutable, so they may be shared between threads.
#include "security/Bytes.h"
#include "security/Digest.h"

#include <memory>
#include <string_view>

namespace hvk {

namespace detail {
struct KeyHandle;
}

enum class KeyType { rsa, ecSecPrimeRandom };

enum class SignatureAlgorithm {
    rsaSignatureMessagePKCS1v15SHA256,
    ecdsaSignatureMessageX962SHA256,    // DER-encoded ECDSA-Sig-Value
    ecdsaSignatureMessageRFC4754SHA256, // raw r || s, each padded to the field size
};

enum class EncryptionAlgorithm { rsaEncryptionOAEPSHA256 };

class PublicKey {
public:
    /// DER SubjectPublicKeyInfo; throws `CryptoError` when malformed or followed by extra bytes.
    static PublicKey fromSubjectPublicKeyInfo(ByteView der);
    /// A "PUBLIC KEY" PEM block (SubjectPublicKeyInfo).
    static PublicKey fromPEM(std::string_view pem);
    /// The platform's external representation: PKCS#1 RSAPublicKey DER for RSA, the uncompressed
    /// point 04 || x || y for P-256.
    static PublicKey fromExternalRepresentation(KeyType type, ByteView bytes);

    KeyType keyType() const;
    int bitSize() const;

    Data externalRepresentation() const;
    Data subjectPublicKeyInfo() const;
    /// SHA-256 of the DER SubjectPublicKeyInfo, as public-key pins are written.
    SHA256Digest subjectPublicKeyInfoSHA256() const;

    bool isAlgorithmSupported(SignatureAlgorithm algorithm) const;
    bool isAlgorithmSupported(EncryptionAlgorithm algorithm) const;
    /// False for a wrong, malformed or unsupported signature; never throws for bad signatures.
    bool verify(SignatureAlgorithm algorithm, ByteView message, ByteView signature) const;
    Data encrypt(EncryptionAlgorithm algorithm, ByteView plaintext, ByteView label = {}) const;

    bool operator==(const PublicKey& other) const;

private:
    friend class PrivateKey;
    friend class Certificate;
    explicit PublicKey(std::shared_ptr<const detail::KeyHandle> key)
        : key_(std::move(key)) {}
    std::shared_ptr<const detail::KeyHandle> key_;
};

class PrivateKey {
public:
    /// RSA with `bits` (2048..4096) or EC P-256 (`bits` 256).
    static PrivateKey generate(KeyType type, int bits);
    /// PKCS#8 PrivateKeyInfo, or the traditional RSAPrivateKey / ECPrivateKey DER.
    static PrivateKey fromDER(ByteView der);

    KeyType keyType() const;
    int bitSize() const;
    PublicKey publicKey() const;
    /// PKCS#8 DER. This is secret material: keep it encrypted at rest.
    Data pkcs8DER() const;
    /// The platform's external representation: PKCS#1 RSAPrivateKey DER for RSA, 04 || x || y || d
    /// for P-256. Secret material as well.
    Data externalRepresentation() const;

    bool isAlgorithmSupported(SignatureAlgorithm algorithm) const;
    bool isAlgorithmSupported(EncryptionAlgorithm algorithm) const;
    Data sign(SignatureAlgorithm algorithm, ByteView message) const;
    /// Throws `CryptoError` for any ciphertext that does not decrypt and unpad correctly.
    Data decrypt(EncryptionAlgorithm algorithm, ByteView ciphertext, ByteView label = {}) const;

private:
    explicit PrivateKey(std::shared_ptr<const detail::KeyHandle> key)
        : key_(std::move(key)) {}
    std::shared_ptr<const detail::KeyHandle> key_;
};

/// An X.509 certificate, enough to pin and to pair with a private key.
class Certificate {
public:
    static Certificate fromDER(ByteView der);
    /// The first "CERTIFICATE" PEM block.
    static Certificate fromPEM(std::string_view pem);

    const Data& derRepresentation() const { return der_; }
    PublicKey publicKey() const;

private:
    Certificate(Data der, std::shared_ptr<const detail::KeyHandle> key)
        : der_(std::move(der))
        , key_(std::move(key)) {}
    Data der_;
    std::shared_ptr<const detail::KeyHandle> key_;
};

} // namespace hvk
