#include "VestrelAuthenticationCore/CryptoClient.h"

#include "VestrelAuthenticationCore/IdentityConfiguration.h"
#include "VestrelAuthenticationCore/SimpleASN1Writer.h"
#include "VestrelCore/Extensions/DataCoding.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Base64.h"
#include "reactive/Future.h"
#include "security/Digest.h"
#include "shell/DebugLog.h"

#include <chrono>
#include <string_view>
#include <unicode/utf8.h>

namespace hvk {

namespace {

using KeychainRef = std::shared_ptr<Keychain>;

std::string statusMessage(OSStatus status) {
    switch (status) {
    case errSecSuccess:
        return "No error.";
    case errSecParam:
        return "One or more parameters passed to a function were not valid.";
    case errSecAuthFailed:
        return "The user name or passphrase you entered is not correct.";
    case errSecDuplicateItem:
        return "The specified item already exists in the keychain.";
    case errSecItemNotFound:
        return "The specified item could not be found in the keychain.";
    case errSecInteractionNotAllowed:
        return "User interaction is not allowed.";
    case errSecDecode:
        return "Unable to decode the provided data.";
    case errSecIO:
        return "I/O error.";
    default:
        return {};
    }
}

std::string messageOrUnknown(OSStatus status) {
    std::string message = statusMessage(status);
    return message.empty() ? "Unknown" : message;
}

bool countsAsPresent(OSStatus status) {
    return status == errSecSuccess || status == errSecInteractionNotAllowed || status == errSecAuthFailed;
}

/// Creates the pair; `failure` when the key cannot be made, stored or exported. The public key raw.
std::pair<Data, SecKey> createPair(Keychain& keychain, const IdentityConfiguration& configuration,
                                   const std::optional<SecKeyItemAttributes>& privateKeyAttributes,
                                   ActivationError failure) {
    if (!privateKeyAttributes)
        throw failure;
    std::optional<SecKey> privateKey =
        SecKeyCreateRandomKey(keychain, configuration.keyPairGenerationAttributes(*privateKeyAttributes));
    if (!privateKey)
        throw failure;
    std::optional<Data> raw = SecKeyCopyExternalRepresentation(SecKeyCopyPublicKey(*privateKey));
    if (!raw)
        throw failure;
    return {std::move(*raw), std::move(*privateKey)};
}

std::optional<SecKey> firstKey(Keychain& keychain, const KeychainQuery& query, OSStatus* statusOut = nullptr) {
    std::vector<SecKey> keys;
    OSStatus status = SecKeyCopyMatching(keychain, query, keys);
    if (statusOut)
        *statusOut = status;
    if (status != errSecSuccess || keys.empty())
        return std::nullopt;
    return keys.front();
}

Data subjectPublicKeyInfoOf(Keychain& keychain, const KeychainQuery& query) {
    OSStatus status = errSecSuccess;
    std::optional<SecKey> key = firstKey(keychain, query, &status);
    if (!key) {
        debugLog("Failed to find private key in the Keychain: " + statusMessage(status));
        throw ActivationError::certificateReading;
    }
    SecKeyError error;
    std::optional<Data> raw = SecKeyCopyExternalRepresentation(SecKeyCopyPublicKey(*key), &error);
    if (!raw) {
        debugLog("Failed to get external representation data of the private key: " + error.description);
        throw ActivationError::certificateReading;
    }
    return SimpleASN1Writer().subjectPublicKeyInfo(*raw, key->keyType());
}

std::optional<SecIdentity> identityOf(Keychain& keychain, const IdentityConfiguration& configuration) {
    std::vector<SecIdentity> identities;
    OSStatus status = SecIdentityCopyMatching(keychain, configuration.identityLookup(), identities);
    debugLog("Get identity: " + messageOrUnknown(status));
    if (status != errSecSuccess || identities.empty())
        return std::nullopt;
    return identities.front();
}

OSStatus deleteLogged(Keychain& keychain, const KeychainQuery& query, std::string_view what) {
    OSStatus status = keychain.delete_(query);
    debugLog(std::string(what) + messageOrUnknown(status));
    return status;
}

/// Standard base64 read past characters outside its alphabet (line breaks of a wrapped text).
std::optional<Data> certificateBytes(const std::string& text) {
    std::string kept;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
            c == '=')
            kept.push_back(c);
    return base64Decoded(kept);
}

/// Whether the certificate is now in the keychain.
bool storeCertificate(Keychain& keychain, const std::string& text, const IdentityConfiguration& configuration) {
    std::optional<Data> der = certificateBytes(text);
    if (!der || der->empty())
        return false;
    std::optional<Certificate> certificate;
    try {
        certificate = Certificate::fromDER(*der);
    } catch (const std::exception&) {
        return false;
    }
    OSStatus status = keychain.add(configuration.certificateAdd(*certificate));
    debugLog("Generate identity: " + messageOrUnknown(status));
    return status == errSecSuccess;
}

std::optional<std::string> validUTF8(const Data& bytes) {
    const auto* s = reinterpret_cast<const char*>(bytes.data());
    std::int32_t length = std::int32_t(bytes.size());
    if (bytes.size() > std::size_t(INT32_MAX))
        return std::nullopt;
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return std::nullopt;
    }
    return std::string(s, bytes.size());
}

void clearKeychainOf(Keychain& keychain, const IdentityConfiguration& client, const IdentityConfiguration& appPin) {
    deleteLogged(keychain, IdentityConfiguration::keyDelete(client.publicKeyTag), "Delete public keys: ");
    deleteLogged(keychain, IdentityConfiguration::keyDelete(appPin.publicKeyTag), "Delete public keys: ");
    deleteLogged(keychain, IdentityConfiguration::keyDelete(client.privateKeyTag), "Delete private keys: ");
    deleteLogged(keychain, IdentityConfiguration::keyDelete(appPin.privateKeyTag), "Delete private keys: ");
    deleteLogged(keychain, client.certificateDelete(), "Delete certificates: ");
    deleteLogged(keychain, appPin.certificateDelete(), "Delete certificates: ");

    std::vector<KeychainItem> items;
    OSStatus status = keychain.copyMatching(IdentityConfiguration::allKeys(), &items);
    if (status != errSecSuccess) {
        debugLog("Failed to fetch keys. Status: " + std::to_string(status));
        return;
    }
    constexpr std::string_view publicPrefix = "com.solvaring.vestrel.publicKeyTag.contract";
    constexpr std::string_view privatePrefix = "com.solvaring.vestrel.privateKeyTag.contract";
    for (const KeychainItem& item : items) {
        if (!item.applicationTag)
            continue;
        std::optional<std::string> tag = validUTF8(*item.applicationTag);
        if (!tag || !(tag->starts_with(publicPrefix) || tag->starts_with(privatePrefix)))
            continue;
        KeychainQuery remove;
        remove.itemClass = SecClass::key;
        remove.applicationTag = item.applicationTag;
        OSStatus removed = keychain.delete_(remove);
        if (removed == errSecSuccess)
            debugLog("Successfully deleted key with tag: " + *tag);
        else
            debugLog("Failed to delete key with tag: " + *tag + ". Status: " + std::to_string(removed));
    }
}

} // namespace

std::string DecryptionError::description() const {
    switch (kind) {
    case Kind::decryptionFailed:
        return underlying ? "decryption failed: " + underlying->description : "decryption failed";
    case Kind::decodingFailed:
        return "the text is not base64url";
    case Kind::algorithmNotSupported:
        return "the key does not support the algorithm";
    case Kind::encodingFailed:
        return "the plain text is not UTF-8";
    }
    return "decryption error";
}

CryptoClient CryptoClient::live(std::shared_ptr<Keychain> keychain, SchedulerPtr mainQueue) {
    // Asked at every use: the names are made with the key type registered when first needed.
    return live(std::move(keychain), std::move(mainQueue), [] { return IdentityConfiguration::client(); },
                [] { return IdentityConfiguration::appPin(); });
}

CryptoClient CryptoClient::live(std::shared_ptr<Keychain> keychain, SchedulerPtr mainQueue,
                                std::function<IdentityConfiguration()> clientNames,
                                std::function<IdentityConfiguration()> appPinNames) {
    using Names = std::function<IdentityConfiguration()>;
    const Names clientOf = std::move(clientNames);
    const Names appPinOf = std::move(appPinNames);
    CryptoClient c;
    c.generateKeyPair = [keychain, clientOf](const std::optional<SecKeyGenerationAttributes>& attributes) {
        if (attributes) {
            std::optional<SecKey> key = SecKeyCreateRandomKey(*keychain, *attributes);
            std::optional<Data> raw = key ? SecKeyCopyExternalRepresentation(SecKeyCopyPublicKey(*key)) : std::nullopt;
            if (!raw)
                throw ActivationError::certificateStoring;
            return *raw;
        }
        const IdentityConfiguration client = clientOf();
        return createPair(*keychain, client, client.standardPrivateKeyAttributes(), ActivationError::certificateStoring)
            .first;
    };
    c.generateKeyPairs = [keychain, clientOf, appPinOf] {
        const IdentityConfiguration client = clientOf();
        const IdentityConfiguration appPin = appPinOf();
        SecKey clientKey = createPair(*keychain, client, client.standardPrivateKeyAttributes(),
                                      ActivationError::certificateStoring)
                               .second;
        SecKey appPinKey = createPair(*keychain, appPin, appPin.appPinPrivateKeyAttributes(),
                                      ActivationError::certificateStoring)
                               .second;
        SimpleASN1Writer writer;
        auto spki = [&](const SecKey& key) {
            std::optional<Data> raw = SecKeyCopyExternalRepresentation(SecKeyCopyPublicKey(key));
            if (!raw)
                throw ActivationError::certificateStoring;
            return writer.subjectPublicKeyInfo(*raw, key.keyType());
        };
        return std::pair<Data, Data>(spki(clientKey), spki(appPinKey));
    };
    c.getSubjectPublicKeyInfoData = [keychain, clientOf](const std::optional<KeychainQuery>& query) {
        return subjectPublicKeyInfoOf(*keychain, query ? *query : clientOf().publicKeyQuery());
    };
    c.isActivated = [keychain, appPinOf] {
        return countsAsPresent(keychain->copyMatching(appPinOf().identityPresence()));
    };
    c.generateIdentities = [keychain, clientOf, appPinOf](const std::string& clientCertificate, const std::string& appPinCertificate) {
        const IdentityConfiguration client = clientOf();
        const IdentityConfiguration appPin = appPinOf();
        OSStatus first =
            deleteLogged(*keychain, IdentityConfiguration::keyDelete(client.publicKeyTag), "Delete public keys: ");
        deleteLogged(*keychain, IdentityConfiguration::keyDelete(appPin.publicKeyTag), "Delete public keys: ");
        // No client pair was made here: there is nothing to pair a certificate with.
        if (first != errSecSuccess)
            throw ActivationError::certificateStoring;
        bool clientStored = storeCertificate(*keychain, clientCertificate, client);
        bool appPinStored = storeCertificate(*keychain, appPinCertificate, appPin);
        if (!clientStored || !appPinStored)
            throw ActivationError::certificateStoring;
    };
    c.getClientIdentity = [keychain, mainQueue, clientOf] {
        return AnyPublisher<SecIdentity, ActivationError>(
            Future<SecIdentity, ActivationError>([keychain, mainQueue, clientOf](Promise<SecIdentity, ActivationError> promise) {
                mainQueue->schedule(std::chrono::milliseconds(200), [keychain, promise, clientOf] {
                    if (auto identity = identityOf(*keychain, clientOf()))
                        promise.succeed(std::move(*identity));
                    else
                        promise.fail(ActivationError::certificateReading);
                });
            }));
    };
    c.hasClientIdentity = [keychain, clientOf] {
        return countsAsPresent(keychain->copyMatching(clientOf().identityPresence()));
    };
    c.getAppPinIdentity = [keychain, appPinOf] { return identityOf(*keychain, appPinOf()); };
    c.hasAppPinIdentity = c.isActivated;
    c.clearKeychain = [keychain, clientOf, appPinOf] { clearKeychainOf(*keychain, clientOf(), appPinOf()); };
    c.getPrivateKeyRepresentationData = [keychain, clientOf]() -> std::optional<Data> {
        OSStatus status = errSecSuccess;
        std::optional<SecKey> key = firstKey(*keychain, clientOf().privateKeyQuery(), &status);
        if (!key) {
            debugLog("Failed to find private key in the Keychain: " + statusMessage(status));
            return std::nullopt;
        }
        SecKeyError error;
        std::optional<Data> raw = SecKeyCopyExternalRepresentation(*key, &error);
        if (!raw)
            debugLog("Failed to get external representation data of the private key: " + error.description);
        return raw;
    };
    c.getPrivateKey = [keychain, clientOf](const std::optional<KeychainQuery>& query) {
        return firstKey(*keychain, query ? *query : clientOf().privateKeyQuery());
    };
    c.generateHashedKey = [](ByteView bytes) { return SHA256::hash(bytes).hex(HexCase::upper); };
    c.generateHashedData = [](ByteView bytes) { return SHA256::hash(bytes).data(); };
    c.generateKeyPairWithId = [keychain](const std::string& keychainId) {
        IdentityConfiguration contract = IdentityConfiguration::contract(keychainId);
        return createPair(*keychain, contract, contract.standardPrivateKeyAttributes(),
                          ActivationError::certificateStoring)
            .first;
    };
    c.getSubjectPublicKeyInfoWithId = [keychain](const std::string& keychainId) {
        return subjectPublicKeyInfoOf(*keychain, IdentityConfiguration::contract(keychainId).publicKeyQuery());
    };
    c.getPrivateKeyWithId = [keychain](const std::string& keychainId) {
        return firstKey(*keychain, IdentityConfiguration::contract(keychainId).privateKeyQuery());
    };
    c.removeKeyWithId = [keychain](const std::string& keychainId) {
        IdentityConfiguration contract = IdentityConfiguration::contract(keychainId);
        keychain->delete_(IdentityConfiguration::keyDelete(contract.publicKeyTag));
        keychain->delete_(IdentityConfiguration::keyDelete(contract.privateKeyTag));
    };
    c.generateNonPermanentKeyPair = [keychain] {
        const IdentityConfiguration& configuration = IdentityConfiguration::nonPermanent();
        auto [raw, key] = createPair(*keychain, configuration, configuration.standardPrivateKeyAttributes(),
                                     ActivationError::keyPairGeneration);
        return std::pair<Data, SecKey>(SimpleASN1Writer().subjectPublicKeyInfo(raw, key.keyType()), key);
    };
    c.decrypt = [](const std::string& text, const SecKey& key, EncryptionAlgorithm algorithm) {
        std::optional<Data> bytes = base64URLDecoded(text);
        if (!bytes)
            throw DecryptionError{DecryptionError::Kind::decodingFailed, std::nullopt};
        if (!SecKeyIsAlgorithmSupported(key, SecKeyOperationType::decrypt, algorithm))
            throw DecryptionError{DecryptionError::Kind::algorithmNotSupported, std::nullopt};
        SecKeyError error;
        std::optional<Data> plain = SecKeyCreateDecryptedData(key, algorithm, *bytes, &error);
        if (!plain)
            throw DecryptionError{DecryptionError::Kind::decryptionFailed, error};
        std::optional<std::string> text_ = validUTF8(*plain);
        if (!text_)
            throw DecryptionError{DecryptionError::Kind::encodingFailed, std::nullopt};
        return *text_;
    };
    return c;
}

const CryptoClient& CryptoClient::live() {
    static const CryptoClient client = live(Container::shared().resolve<Keychain>(), MainQueue::scheduler());
    return client;
}

} // namespace hvk
