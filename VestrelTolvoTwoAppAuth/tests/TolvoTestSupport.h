/*
 * Lets a test and the code under test share state through shared pointers: the closures made by
 * deviceCrypto() hold the same DeviceKeychain as the test, which can change it after a client is
 * built and read back what the client did. run() subscribes to a publisher and collects its values
 * and its end in an Outcome, which the callbacks keep alive. Identities from testIdentity() carry
 * one fixed certificate, so they are compared by key through sameIdentity(). ScriptedLoginClient
 * asks replaceable functions for its login and logout answers and gives fixed answers for the
 * other calls.
 */
#pragma once
// Fakes of the Tolvo two-app services, shared by this module's tests: test identities, the
// device's two key pairs and identities in memory, a login client whose answers a test gives,
// a biometry switch, and a way to run a publisher to its end.
#include "VestrelAuthenticationCore/ActivationError.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "foundation/Base64.h"
#include "keychain/SecKey.h"
#include "reactive/Sources.h"
#include "security/Digest.h"
#include "security/Keys.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::tolvo {

// Holds one of three states: error set after a failure, finished true after a normal end, and
// neither while the publisher has not ended. Values received before a failure stay in the list.
template <class T, class F> struct Outcome {
    std::vector<T> values;
    std::optional<F> error;
    bool finished = false;
};

// Does not wait: it returns as soon as the subscription is stored, so the outcome is complete on
// return only for publishers that deliver in place. The subscription lives in `keep`, which has to
// outlive a publisher that delivers later.
template <class T, class F>
std::shared_ptr<Outcome<T, F>> run(const AnyPublisher<T, F>& publisher, CancellableSet& keep) {
    auto outcome = std::make_shared<Outcome<T, F>>();
    publisher
        .sink(
            [outcome](const Completion<F>& completion) {
                if (completion.isFailure())
                    outcome->error = completion.error();
                else
                    outcome->finished = true;
            },
            [outcome](const T& value) { outcome->values.push_back(value); })
        .store(keep);
    return outcome;
}

// testCertificateBase64() cuts this text at its first line break and at "-----END", so the header
// has to stay alone on the first line.
inline constexpr const char* testCertificatePEM = R"(-----BEGIN CERTIFICATE-----
MIIBejCCASGgAwIBAgIUFi78OolYBZz0JOKCcUOU5xL3reswCgYIKoZIzj0EAwIw
EzERMA8GA1UEAwwIaHZrIHRlc3QwHhcNMjYxMjE2MTQzMDUwWhcNMzYxMjEzMTQz
MDUwWjATMREwDwYDVQQDDAhodmsgdGVzdDBZMBMGByqGSM49AgEGCCqGSM49AwEH
A0IABLg6SRKH6bOSZf/X+B2ZdsLZfPXa+ckdDYGsbGlFqgOXUKyG534cxbsyhMPf
49r+3ualZaw54SMj+63DLD8/03KjUzBRMB0GA1UdDgQWBBQt2dqsqMBZzFR4d02h
z9TcngLnQDAfBgNVHSMEGDAWgBQt2dqsqMBZzFR4d02hz9TcngLnQDAPBgNVHRMB
Af8EBTADAQH/MAoGCCqGSM49BAMCA0cAMEQCIBvgi9FJEyrFUf60+f/3Aw+RMSi3
2O20IAh8oaXIdQjhAiAsEYdnN3B8n3dY+KVKlRyv0lAMOOvPitRfnTIYjHjuKA==
-----END CERTIFICATE-----
)";

/// Device keys that the simulated keychain makes quickly and without asking for biometrics.
struct QuickDeviceKeys final : KeyTypeProtocol {
    KeyType keyType() const override { return KeyType::ecSecPrimeRandom; }
    // Has to fit the key type above: 256 bits, the same size that testIdentity() uses.
    int keyLengthInBits() const override { return 256; }
    KeychainAccessAttribute bioSecAccessControlKey() const override {
        return KeychainAccessAttribute::kSecAttrAccessible;
    }
    KeychainAccessValue bioSecAccessControlValue() const override {
        return Accessibility::whenPasscodeSetThisDeviceOnly;
    }
};

/// The test certificate as the back-end sends it: base64 DER.
inline std::string testCertificateBase64() {
    // Drops the header line, then everything from the footer on, then the line breaks, which
    // leaves the base64 text as one line.
    std::string text = testCertificatePEM;
    text = text.substr(text.find('\n') + 1);
    text = text.substr(0, text.find("-----END"));
    std::erase(text, '\n');
    return text;
}

/// An identity with a key of its own; told apart from others by `sameIdentity`.
inline SecIdentity testIdentity() {
    // The certificate is the same constant on each call while the key is new, so two identities
    // from here differ in their keys alone and nothing may rely on the certificate belonging to
    // the key.
    return SecIdentity{Certificate::fromPEM(testCertificatePEM),
                       SecKey::of(PrivateKey::generate(KeyType::ecSecPrimeRandom, 256))};
}
// Compares public keys, which is enough to tell key pairs apart and needs no export of a private
// key.
inline bool sameIdentity(const SecIdentity& a, const SecIdentity& b) {
    return a.privateKey.publicKey().externalRepresentation() ==
           b.privateKey.publicKey().externalRepresentation();
}

/// The device's key pairs and identities in memory, every operation noted.
struct DeviceKeychain {
    // Counts successful generations and is not reset by clearKeychain, so later key texts keep
    // getting new numbers.
    int keyPairsMade = 0;
    bool keyGenerationFails = false;
    // The client key comes first and the app pin key second, the order in which generateKeyPairs
    // returns them.
    std::optional<std::pair<Data, Data>> keys;
    std::optional<SecIdentity> clientIdentity;
    std::optional<SecIdentity> appPinIdentity;
    // Pairs of client certificate and app pin certificate, as handed to generateIdentities.
    std::vector<std::pair<std::string, std::string>> storedCertificates;
    std::vector<std::string> log;

    // Looks at what a device would hold now. The counter, the stored certificate texts and the log
    // are history and may be filled while this is true.
    bool empty() const { return !keys && !clientIdentity && !appPinIdentity; }
    // Sets both identities without touching `keys`, so a test can start from an activated device
    // without running the activation.
    void activate() {
        clientIdentity = testIdentity();
        appPinIdentity = testIdentity();
    }
};

inline CryptoClient deviceCrypto(std::shared_ptr<DeviceKeychain> device) {
    CryptoClient crypto;
    crypto.generateKeyPairs = [device] {
        device->log.push_back("generateKeyPairs");
        // Throws before the counter moves, so a failed generation leaves keyPairsMade and the
        // earlier keys as they were.
        if (device->keyGenerationFails)
            throw ActivationError::keyPairGeneration;
        ++device->keyPairsMade;
        // The first generation gives "client key 1" and "pin key 1", the second "client key 2" and
        // "pin key 2", so digests of an earlier generation do not match the current keys.
        const std::string n = std::to_string(device->keyPairsMade);
        device->keys =
            std::pair<Data, Data>{dataFromString("client key " + n), dataFromString("pin key " + n)};
        return *device->keys;
    };
    // Hashes the bytes as they come. The result equals keyDigest() when the caller passes the
    // base64 text of the key, not the raw key.
    crypto.generateHashedKey = [](ByteView bytes) { return SHA256::hash(bytes).hex(HexCase::upper); };
    // The certificate texts are noted but not parsed, so a test can use plain words such as
    // "PIN-CERT"; the identities set here are new and unrelated to them.
    crypto.generateIdentities = [device](const std::string& client, const std::string& appPin) {
        device->log.push_back("generateIdentities");
        device->storedCertificates.emplace_back(client, appPin);
        device->activate();
    };
    // The identity is looked up when the function is called, not on subscription. The return type
    // is spelled out because the two branches return different types.
    crypto.getClientIdentity = [device]() -> AnyPublisher<SecIdentity, ActivationError> {
        if (device->clientIdentity)
            return Just(*device->clientIdentity).setFailureType<ActivationError>();
        return Fail<SecIdentity, ActivationError>(ActivationError::certificateReading);
    };
    crypto.getAppPinIdentity = [device] { return device->appPinIdentity; };
    crypto.hasClientIdentity = [device] { return device->clientIdentity.has_value(); };
    crypto.hasAppPinIdentity = [device] { return device->appPinIdentity.has_value(); };
    // Copies the closure assigned just above, so this line has to come after it; placed earlier it
    // would copy an empty function. The app pin identity alone decides whether the device counts
    // as activated.
    crypto.isActivated = crypto.hasAppPinIdentity;
    crypto.clearKeychain = [device] {
        device->log.push_back("clearKeychain");
        device->keys.reset();
        device->clientIdentity.reset();
        device->appPinIdentity.reset();
    };
    return crypto;
}

/// The digest the client sends for a key: SHA-256 of its base64 text, upper-case hex.
inline std::string keyDigest(const Data& key) {
    return SHA256::hash(base64Encoded(key)).hex(HexCase::upper);
}

/// Only the biometry check answers; the rest is never used here.
struct BiometrySwitch final : SecureLocalStoreProtocol {
    bool available = true;
    SecAccessControl accessControl() const override {
        return *SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly,
                                         AccessControlFlags::biometryCurrentSet);
    }
    // Saving reports success although nothing is kept, so a later load still finds nothing.
    OSStatus save(const std::string&, const Data&) override { return errSecSuccess; }
    OSStatus saveProtected(const std::string&, const Data&) override { return errSecSuccess; }
    std::optional<Data> load(const std::string&) override { return std::nullopt; }
    std::optional<Data> loadProtected(const std::string&, const LAContext&) override { return std::nullopt; }
    void delete_(const std::string&) override {}
    void deleteProtected(const std::string&) override {}
    bool exists(const std::string&) override { return false; }
    bool existsProtected(const std::string&) override { return false; }
    bool isBiometryAvailable() override { return available; }
};

/// A login client whose login and logout answers a test gives; every login noted.
struct ScriptedLoginClient final : TwoAppAuthenticationProtocol {
    // Called anew for each login, so a test can replace the answer between two logins. The default
    // succeeds at once.
    std::function<AnyPublisher<Void, Error>()> loginAnswer = [] {
        return Just(Void{}).setFailureType<Error>();
    };
    std::function<AnyPublisher<Void, Error>()> logoutAnswer = [] {
        return Just(Void{}).setFailureType<Error>();
    };
    std::vector<std::pair<SecIdentity, std::string>> logins;

    AnyPublisher<std::string, Error> authenticateUsingOAuth(std::shared_ptr<ViewController>) override {
        return unused<std::string>();
    }
    AnyPublisher<Void, Error> initiateActivationFlow(std::string) override { return unused<Void>(); }
    AnyPublisher<Void, Error> authenticate(const SecIdentity& identity, std::string password) override {
        // Noted before the answer is asked for, so a login that is answered with a failure is in
        // the list too.
        logins.emplace_back(identity, password);
        return loginAnswer();
    }
    AnyPublisher<Void, AuthenticationError> activateAfterAppUpdate(std::optional<NextAuthStep>) override {
        // unused() fails with the general Error type, so the two methods that fail with
        // AuthenticationError build their failure themselves.
        return Fail<Void, AuthenticationError>(AuthenticationError::technical{});
    }
    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override {
        return unused<Void>();
    }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return unused<Void>(); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override { return unused<bool>(); }
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override {
        return unused<Void>();
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override {
        return unused<bool>();
    }
    AnyPublisher<bool, Error> reactivate(std::string) override { return unused<bool>(); }
    bool isActivated() override { return true; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override { return logoutAnswer(); }
    // The completion runs before this method returns, and nothing is cleared.
    void clearUserActivationData(const std::function<void()>& completion) override { completion(); }
    void clearAllUserActivations() override {}
    bool isSoftLockFunctionalityAvailable() override { return true; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        return Fail<Void, AuthenticationError>(AuthenticationError::technical{});
    }
    AnyPublisher<Void, Error> syncContracts() override { return unused<Void>(); }
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return std::nullopt; }
    void setMultiContractState(std::optional<MultiContractState>) override {}

private:
    // A call no test prepared for ends with an error instead of staying silent, so a caller that
    // waits for an end gets one.
    template <class T> static AnyPublisher<T, Error> unused() {
        return Fail<T>(Error(ActivationError::generalActivationFailure));
    }
};

} // namespace hvk::tolvo
