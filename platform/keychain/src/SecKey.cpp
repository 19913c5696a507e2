/*
 * Creates key pairs, stores them in the keychain, reads them back, and runs signing and decryption
 * with them. A stored key travels as DER: PKCS#8 for a private half, SubjectPublicKeyInfo for a
 * public one, and both lookup functions turn those bytes back into keys through one shared parser.
 * CryptoError is caught here and becomes an empty result or a status, with the optional error
 * object filled where the function takes one. Signing and decrypting first ask the matching
 * support check, which also establishes that a private key is present.
 */
#include "keychain/SecKey.h"

#include "security/CryptoError.h"

#include <openssl/crypto.h>

namespace hvk {

namespace {

// A caller may pass null when it does not want the reason; the failure then shows in the return
// value alone.
void report(SecKeyError* error, OSStatus status, std::string description) {
    if (error)
        *error = SecKeyError{status, std::move(description)};
}

// Takes the value by copy, so a caller that passes secret bytes still holds its own buffer and
// must wipe that one as well as the item's.
KeychainItem keyItem(const SecKeyItemAttributes& attributes, KeyType type, Data value) {
    KeychainItem item;
    item.itemClass = SecClass::key;
    item.label = attributes.label;
    item.applicationLabel = attributes.applicationLabel;
    item.applicationTag = attributes.applicationTag;
    item.keyType = type;
    item.synchronizable = false;
    // Without an explicit choice the item gets a this-device-only class, which fits the
    // non-synchronizable flag set above.
    item.accessible = attributes.accessible.value_or(Accessibility::whenUnlockedThisDeviceOnly);
    item.accessControl = attributes.accessControl;
    item.valueData = std::move(value);
    return item;
}

/// The query that finds exactly the item `item` was stored as.
KeychainQuery queryFor(const KeychainItem& item) {
    KeychainQuery query;
    query.itemClass = SecClass::key;
    query.applicationLabel = item.applicationLabel.value_or(Data{});
    query.applicationTag = item.applicationTag.value_or(Data{});
    query.keyType = item.keyType;
    return query;
}

// Tries the private form first, then the public one, and gives nullopt when neither parses.
// Callers learn which kind it was from isPrivate() on the result.
std::optional<SecKey> keyFromStoredValue(const Data& value) {
    // PKCS#8 and SubjectPublicKeyInfo are told apart by their structure.
    try {
        return SecKey::of(PrivateKey::fromDER(value));
    } catch (const CryptoError&) {
    }
    try {
        return SecKey::of(PublicKey::fromSubjectPublicKeyInfo(value));
    } catch (const CryptoError&) {
        return std::nullopt;
    }
}

} // namespace

// Generates the pair, then stores the private half and the public half, each only if marked
// permanent. The private half goes first, so a failure there leaves nothing to undo, while a
// failure of the public half has to take the private one out again. A pair with neither half
// permanent is just returned.
std::optional<SecKey> SecKeyCreateRandomKey(Keychain& keychain, const SecKeyGenerationAttributes& attributes,
                                            SecKeyError* error) {
    std::optional<PrivateKey> generated;
    try {
        // An unsupported size, such as 384 bits where the type takes 256, ends here as errSecParam
        // before the keychain has been touched.
        generated = PrivateKey::generate(attributes.keyType, attributes.keySizeInBits);
    } catch (const CryptoError& failure) {
        report(error, errSecParam, failure.description());
        return std::nullopt;
    }
    SecKey key = SecKey::of(*generated);
    const auto& privateAttrs = attributes.privateKeyAttrs;
    const auto& publicAttrs = attributes.publicKeyAttrs;
    std::optional<KeychainItem> storedPrivate;
    if (privateAttrs.isPermanent) {
        // The secret now exists twice, in this buffer and in the item built from it. The buffer is
        // wiped at once, the item's copy as soon as the keychain has taken it.
        Data secret = generated->pkcs8DER();
        storedPrivate = keyItem(privateAttrs, attributes.keyType, secret);
        OPENSSL_cleanse(secret.data(), secret.size());
        OSStatus status = keychain.add(*storedPrivate);
        // Wiped before the status is looked at, so success and refusal both pass through it. The
        // item itself stays, because its label, tag and type are needed if the private half must
        // be removed later.
        OPENSSL_cleanse(storedPrivate->valueData->data(), storedPrivate->valueData->size());
        if (status != errSecSuccess) {
            report(error, status, "the private key cannot be stored");
            return std::nullopt;
        }
    }
    if (publicAttrs.isPermanent) {
        OSStatus status =
            keychain.add(keyItem(publicAttrs, attributes.keyType, key.publicKey().subjectPublicKeyInfo()));
        if (status != errSecSuccess) {
            // Set only if this call stored a private half; otherwise there is nothing to roll
            // back. Example: if the public tag is already taken, the private item added a moment
            // ago is deleted and the caller gets the duplicate status.
            if (storedPrivate)
                keychain.delete_(queryFor(*storedPrivate)); // no half pair is left behind
            report(error, status, "the public key cannot be stored");
            return std::nullopt;
        }
    }
    return key;
}

// Works for either kind of key: a private key yields its public half, a public key a copy of
// itself.
SecKey SecKeyCopyPublicKey(const SecKey& key) {
    return SecKey::of(key.publicKey());
}

// What comes out depends on the kind of key: a private key exports its secret part too. For P-256
// that is 97 bytes against 65 for the public key, so the result may need the care due to a secret.
std::optional<Data> SecKeyCopyExternalRepresentation(const SecKey& key, SecKeyError* error) {
    try {
        return key.isPrivate() ? key.privateKey()->externalRepresentation() : key.publicKey().externalRepresentation();
    } catch (const CryptoError& failure) {
        report(error, errSecDecode, failure.description());
        return std::nullopt;
    }
}

// Decrypting needs the private half, while encrypting asks the public half and so also works when
// given a private key. An encryption algorithm never fits signing or verifying, hence false for
// those.
bool SecKeyIsAlgorithmSupported(const SecKey& key, SecKeyOperationType operation, EncryptionAlgorithm algorithm) {
    switch (operation) {
    case SecKeyOperationType::decrypt:
        return key.isPrivate() && key.privateKey()->isAlgorithmSupported(algorithm);
    case SecKeyOperationType::encrypt:
        return key.publicKey().isAlgorithmSupported(algorithm);
    case SecKeyOperationType::sign:
    case SecKeyOperationType::verify:
        return false;
    }
    // Reached only by an operation value that no case above names.
    return false;
}

// The mirror image for signature algorithms: signing needs the private half, verifying uses the
// public one, and encryption operations get false.
bool SecKeyIsAlgorithmSupported(const SecKey& key, SecKeyOperationType operation, SignatureAlgorithm algorithm) {
    switch (operation) {
    case SecKeyOperationType::sign:
        return key.isPrivate() && key.privateKey()->isAlgorithmSupported(algorithm);
    case SecKeyOperationType::verify:
        return key.publicKey().isAlgorithmSupported(algorithm);
    case SecKeyOperationType::encrypt:
    case SecKeyOperationType::decrypt:
        return false;
    }
    return false;
}

std::optional<Data> SecKeyCreateDecryptedData(const SecKey& key, EncryptionAlgorithm algorithm, ByteView ciphertext,
                                              SecKeyError* error) {
    // This check also guards the dereference of privateKey() below, since it is false for a public
    // key. It must stay in front of the call.
    if (!SecKeyIsAlgorithmSupported(key, SecKeyOperationType::decrypt, algorithm)) {
        report(error, errSecParam, "the key cannot decrypt with this algorithm");
        return std::nullopt;
    }
    try {
        return key.privateKey()->decrypt(algorithm, ciphertext);
    } catch (const CryptoError& failure) {
        // A different status from the one above: errSecParam means the key and algorithm do not
        // fit, errSecDecode that the decryption itself failed.
        report(error, errSecDecode, failure.description());
        return std::nullopt;
    }
}

std::optional<Data> SecKeyCreateSignature(const SecKey& key, SignatureAlgorithm algorithm, ByteView message,
                                          SecKeyError* error) {
    if (!SecKeyIsAlgorithmSupported(key, SecKeyOperationType::sign, algorithm)) {
        report(error, errSecParam, "the key cannot sign with this algorithm");
        return std::nullopt;
    }
    try {
        // The private key is known to exist here, because the support check has already turned
        // public keys away.
        return key.privateKey()->sign(algorithm, message);
    } catch (const CryptoError& failure) {
        report(error, errSecParam, failure.description());
        return std::nullopt;
    }
}

// Fills `keys` completely or leaves it empty. The query is taken by value, so forcing returnData
// on does not change the caller's copy.
OSStatus SecKeyCopyMatching(Keychain& keychain, KeychainQuery query, std::vector<SecKey>& keys) {
    // Cleared before the first return, so that keys from an earlier call cannot be mistaken for
    // the result of a failed one.
    keys.clear();
    if (query.itemClass != SecClass::key)
        return errSecParam;
    query.returnData = true;
    std::vector<KeychainItem> items;
    OSStatus status = keychain.copyMatching(query, &items);
    if (status != errSecSuccess)
        return status;
    for (KeychainItem& item : items) {
        std::optional<SecKey> key = item.valueData ? keyFromStoredValue(*item.valueData) : std::nullopt;
        // The key object has been built by now, so the raw bytes are no longer needed and are
        // wiped before the outcome is examined.
        if (item.valueData)
            OPENSSL_cleanse(item.valueData->data(), item.valueData->size());
        // One item without data or with unreadable data voids the whole result: with two good
        // items and one bad one the caller gets errSecDecode and no keys.
        if (!key) {
            keys.clear();
            return errSecDecode;
        }
        keys.push_back(std::move(*key));
    }
    return errSecSuccess;
}

// Same pattern as the key lookup, but each item carries two parts: the key's DER in valueData and
// the certificate's in certificateData.
OSStatus SecIdentityCopyMatching(Keychain& keychain, KeychainQuery query, std::vector<SecIdentity>& identities) {
    identities.clear();
    if (query.itemClass != SecClass::identity)
        return errSecParam;
    query.returnData = true;
    std::vector<KeychainItem> items;
    OSStatus status = keychain.copyMatching(query, &items);
    if (status != errSecSuccess)
        return status;
    for (KeychainItem& item : items) {
        std::optional<SecKey> key = item.valueData ? keyFromStoredValue(*item.valueData) : std::nullopt;
        if (item.valueData)
            OPENSSL_cleanse(item.valueData->data(), item.valueData->size());
        // A missing certificate and one that does not parse both leave this empty, so the single
        // test below handles the two cases alike.
        std::optional<Certificate> certificate;
        try {
            if (item.certificateData)
                certificate = Certificate::fromDER(*item.certificateData);
        } catch (const CryptoError&) {
        }
        // An identity must be able to sign, so a public key is refused here just like a missing
        // key or certificate, and the identities gathered so far are dropped.
        if (!key || !key->isPrivate() || !certificate) {
            identities.clear();
            return errSecDecode;
        }
        identities.push_back(SecIdentity{std::move(*certificate), std::move(*key)});
    }
    return errSecSuccess;
}

} // namespace hvk
