#pragma once
// The device keys service: key pairs in the keychain, identities from issued certificates, public
// keys as SubjectPublicKeyInfo, SHA-256 and decryption. A record of operations so that previews and
// tests can replace any of them.
#include "VestrelAuthenticationCore/ActivationError.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "keychain/Keychain.h"
#include "keychain/SecKey.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

struct IdentityConfiguration;

struct DecryptionError {
    enum class Kind { decryptionFailed, decodingFailed, algorithmNotSupported, encodingFailed };
    Kind kind;
    /// The keychain layer's reason, for `decryptionFailed` only.
    std::optional<SecKeyError> underlying;

    std::string description() const;
    bool operator==(const DecryptionError& other) const { return kind == other.kind; }
};

struct CryptoClient {
    std::function<Data(const std::optional<SecKeyGenerationAttributes>&)> generateKeyPair;
    std::function<std::pair<Data, Data>()> generateKeyPairs;
    std::function<Data(const std::optional<KeychainQuery>&)> getSubjectPublicKeyInfoData;
    std::function<bool()> isActivated;
    /// Throws `ActivationError::certificateStoring` when a certificate could not be stored.
    std::function<void(const std::string& clientCertificate, const std::string& appPinCertificate)>
        generateIdentities;
    std::function<AnyPublisher<SecIdentity, ActivationError>()> getClientIdentity;
    std::function<bool()> hasClientIdentity;
    std::function<std::optional<SecIdentity>()> getAppPinIdentity;
    std::function<bool()> hasAppPinIdentity;
    std::function<void()> clearKeychain;
    std::function<std::optional<Data>()> getPrivateKeyRepresentationData;
    std::function<std::optional<SecKey>(const std::optional<KeychainQuery>&)> getPrivateKey;
    std::function<std::string(ByteView)> generateHashedKey;
    std::function<Data(ByteView)> generateHashedData;
    std::function<Data(const std::string& keychainId)> generateKeyPairWithId;
    std::function<Data(const std::string& keychainId)> getSubjectPublicKeyInfoWithId;
    std::function<std::optional<SecKey>(const std::string& keychainId)> getPrivateKeyWithId;
    std::function<void(const std::string& keychainId)> removeKeyWithId;
    std::function<std::pair<Data, SecKey>()> generateNonPermanentKeyPair;
    /// Throws `DecryptionError`.
    std::function<std::string(const std::string& text, const SecKey& key, EncryptionAlgorithm algorithm)> decrypt;

    /// Over the keychain of the dependency container, delivering `getClientIdentity` on the main queue.
    static const CryptoClient& live();
    /// The live operations over a given keychain and main-queue scheduler.
    static CryptoClient live(std::shared_ptr<Keychain> keychain, SchedulerPtr mainQueue);
    /// The same over the client's and the app PIN's keys and identities of other names, each asked
    /// when an operation uses it (so that several sets of device identities can live side by side).
    static CryptoClient live(std::shared_ptr<Keychain> keychain, SchedulerPtr mainQueue,
                             std::function<IdentityConfiguration()> clientNames,
                             std::function<IdentityConfiguration()> appPinNames);
};

} // namespace hvk
