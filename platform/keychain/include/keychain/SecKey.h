#pragma once
// Key pairs kept in the keychain: generated with the attributes of each half, found again by their
// attributes, exported and used. A key item stores its key as DER (PKCS#8 for a private key,
// SubjectPublicKeyInfo for a public one), sealed like every other value; a pair that is not permanent
// lives only in the returned references.
#include "keychain/Keychain.h"
#include "security/AccessControl.h"
#include "security/Keys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// A reference to a private or a public key.
class SecKey {
public:
    static SecKey of(PrivateKey key) { return SecKey(std::move(key)); }
    static SecKey of(PublicKey key) { return SecKey(std::move(key)); }

    bool isPrivate() const { return private_.has_value(); }
    KeyType keyType() const { return public_.keyType(); }
    int bitSize() const { return public_.bitSize(); }
    /// The public half (the key itself for a public key).
    const PublicKey& publicKey() const { return public_; }
    const std::optional<PrivateKey>& privateKey() const { return private_; }

private:
    explicit SecKey(PrivateKey key)
        : private_(key)
        , public_(key.publicKey()) {}
    explicit SecKey(PublicKey key)
        : public_(std::move(key)) {}
    std::optional<PrivateKey> private_;
    PublicKey public_;
};

/// The attributes of one half of a generated pair.
struct SecKeyItemAttributes {
    bool isPermanent = false;
    std::optional<std::string> label;
    std::optional<Data> applicationLabel;
    std::optional<Data> applicationTag;
    /// When neither is given a stored key is readable while the device is unlocked, this device only.
    std::optional<Accessibility> accessible;
    std::optional<SecAccessControl> accessControl;
};

struct SecKeyGenerationAttributes {
    KeyType keyType = KeyType::rsa;
    int keySizeInBits = 3072; // RSA 2048 to 4096, EC 256
    SecKeyItemAttributes privateKeyAttrs;
    SecKeyItemAttributes publicKeyAttrs;
};

/// Why a key operation failed; the text holds no key material.
struct SecKeyError {
    OSStatus status = errSecParam;
    std::string description;
};

enum class SecKeyOperationType { sign, verify, encrypt, decrypt };

/// Generates the pair and stores each permanent half; the private key, or none with `error` set.
/// A public half that cannot be stored takes its private half with it.
std::optional<SecKey> SecKeyCreateRandomKey(Keychain& keychain, const SecKeyGenerationAttributes& attributes,
                                            SecKeyError* error = nullptr);
SecKey SecKeyCopyPublicKey(const SecKey& key);
/// PKCS#1 RSAPublicKey or RSAPrivateKey DER for RSA; 04 || x || y, followed by the scalar for a
/// private key, for P-256.
std::optional<Data> SecKeyCopyExternalRepresentation(const SecKey& key, SecKeyError* error = nullptr);
bool SecKeyIsAlgorithmSupported(const SecKey& key, SecKeyOperationType operation, EncryptionAlgorithm algorithm);
bool SecKeyIsAlgorithmSupported(const SecKey& key, SecKeyOperationType operation, SignatureAlgorithm algorithm);
std::optional<Data> SecKeyCreateDecryptedData(const SecKey& key, EncryptionAlgorithm algorithm, ByteView ciphertext,
                                              SecKeyError* error = nullptr);
std::optional<Data> SecKeyCreateSignature(const SecKey& key, SignatureAlgorithm algorithm, ByteView message,
                                          SecKeyError* error = nullptr);

/// A certificate paired with the private key whose application label is the certificate's public-key
/// hash.
struct SecIdentity {
    Certificate certificate;
    SecKey privateKey;
};

/// The identities matching `query` (its class must be `identity`); the keychain's status.
OSStatus SecIdentityCopyMatching(Keychain& keychain, KeychainQuery query, std::vector<SecIdentity>& identities);

/// The key items matching `query` (its class must be `key`) as references; the keychain's status.
/// An item whose value is not a key answers errSecDecode.
OSStatus SecKeyCopyMatching(Keychain& keychain, KeychainQuery query, std::vector<SecKey>& keys);

} // namespace hvk
