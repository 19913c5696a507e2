/*
 * Keeps two generations of device keys side by side, so that new keys can be made while the old
 * ones still work. A one-byte keychain note says which generation is current, and the generations
 * differ only in the names of their keychain items. crypto gives a client bound to one generation,
 * whereas currentCrypto reads the note again on each call. To switch, create the other
 * generation's keys first and then call makeCurrent, which stores the note and deletes the
 * generation left behind.
 */
#include "VestrelTolvoTwoAppAuth/TolvoKeyGenerations.h"

#include "VestrelAuthenticationCore/ActivationError.h"

#include <string>
#include <string_view>
#include <utility>

namespace hvk {

namespace {

constexpr std::string_view generationService = "com.solvaring.vestrel.keyGeneration";
constexpr std::string_view generationAccount = "current";
// Part of the stored item names: a changed suffix would leave existing second-generation keys
// unfindable.
constexpr std::string_view secondGenerationSuffix = ".generation2";

// Reading, replacing and deleting all start from this query, so they address the same keychain
// item.
KeychainQuery generationNote() {
    return {.itemClass = SecClass::genericPassword,
            .account = std::string(generationAccount),
            .service = std::string(generationService)};
}

/// The first generation keeps its names: a device activated before keeps working.
IdentityConfiguration namesOf(IdentityConfiguration names, int generation) {
    if (generation == 0)
        return names;
    // For the names held as bytes; a tag "x" becomes "x.generation2". The certificate label is a
    // string and is extended separately.
    const auto suffixed = [](Data& name) {
        name.insert(name.end(), secondGenerationSuffix.begin(), secondGenerationSuffix.end());
    };
    suffixed(names.privateKeyLabel);
    suffixed(names.privateKeyTag);
    suffixed(names.publicKeyTag);
    names.certificateLabel += secondGenerationSuffix;
    return names;
}

/// The same operation of the current generation's client, chosen when called.
template <class R, class... A>
std::function<R(A...)> ofCurrent(const TolvoKeyGenerations& generations,
                                 std::function<R(A...)> CryptoClient::*operation) {
    // Captures a copy of the generations object, so the client may outlive the one that made it.
    // The note is read inside the call, so a client created before a switch uses the new keys
    // afterwards.
    return [generations, operation](A... arguments) -> R {
        return (generations.crypto(generations.current()).*operation)(std::forward<A>(arguments)...);
    };
}

} // namespace

int TolvoKeyGenerations::current() const {
    KeychainQuery query = generationNote();
    query.returnData = true;
    std::vector<KeychainItem> items;
    // A missing note and a failed keychain read both count as generation 0, so a device that never
    // switched needs no note.
    if (keychain_->copyMatching(query, &items) != errSecSuccess || items.empty() || !items.front().valueData)
        return 0;
    const Data& value = *items.front().valueData;
    // Only the single byte '1' selects generation 1; other content, including a longer value,
    // means 0.
    return value.size() == 1 && value.front() == '1' ? 1 : 0;
}

IdentityConfiguration TolvoKeyGenerations::clientNames(int generation) {
    return namesOf(IdentityConfiguration::client(), generation);
}

IdentityConfiguration TolvoKeyGenerations::appPinNames(int generation) {
    return namesOf(IdentityConfiguration::appPin(), generation);
}

CryptoClient TolvoKeyGenerations::crypto(int generation) const {
    // The names are passed as functions with the generation captured by value, so this client
    // stays with its generation whatever the note says later.
    return CryptoClient::live(
        keychain_, mainQueue_, [generation] { return clientNames(generation); },
        [generation] { return appPinNames(generation); });
}

CryptoClient TolvoKeyGenerations::currentCrypto() const {
    CryptoClient c;
    c.generateKeyPair = ofCurrent(*this, &CryptoClient::generateKeyPair);
    c.generateKeyPairs = ofCurrent(*this, &CryptoClient::generateKeyPairs);
    c.getSubjectPublicKeyInfoData = ofCurrent(*this, &CryptoClient::getSubjectPublicKeyInfoData);
    c.isActivated = ofCurrent(*this, &CryptoClient::isActivated);
    c.generateIdentities = ofCurrent(*this, &CryptoClient::generateIdentities);
    c.getClientIdentity = ofCurrent(*this, &CryptoClient::getClientIdentity);
    c.hasClientIdentity = ofCurrent(*this, &CryptoClient::hasClientIdentity);
    c.getAppPinIdentity = ofCurrent(*this, &CryptoClient::getAppPinIdentity);
    c.hasAppPinIdentity = ofCurrent(*this, &CryptoClient::hasAppPinIdentity);
    c.getPrivateKeyRepresentationData = ofCurrent(*this, &CryptoClient::getPrivateKeyRepresentationData);
    c.getPrivateKey = ofCurrent(*this, &CryptoClient::getPrivateKey);
    c.generateHashedKey = ofCurrent(*this, &CryptoClient::generateHashedKey);
    c.generateHashedData = ofCurrent(*this, &CryptoClient::generateHashedData);
    c.generateKeyPairWithId = ofCurrent(*this, &CryptoClient::generateKeyPairWithId);
    c.getSubjectPublicKeyInfoWithId = ofCurrent(*this, &CryptoClient::getSubjectPublicKeyInfoWithId);
    c.getPrivateKeyWithId = ofCurrent(*this, &CryptoClient::getPrivateKeyWithId);
    c.removeKeyWithId = ofCurrent(*this, &CryptoClient::removeKeyWithId);
    c.generateNonPermanentKeyPair = ofCurrent(*this, &CryptoClient::generateNonPermanentKeyPair);
    c.decrypt = ofCurrent(*this, &CryptoClient::decrypt);
    // Not forwarded like the operations above, because clearing has to cover both generations, not
    // just the current one.
    c.clearKeychain = [generations = *this] {
        // The first generation's clearing also takes the keys of other kinds.
        generations.crypto(0).clearKeychain();
        // The second generation goes by its own suffixed names. With the note deleted last,
        // current() answers 0 again.
        generations.remove(1);
        generations.keychain_->delete_(generationNote());
    };
    return c;
}

// Deletes public key, private key and certificate for both the client and the app PIN names, six
// deletions in all. Their results are not examined, so an absent item does not hold up the rest.
void TolvoKeyGenerations::remove(int generation) const {
    for (const IdentityConfiguration& names : {clientNames(generation), appPinNames(generation)}) {
        keychain_->delete_(IdentityConfiguration::keyDelete(names.publicKeyTag));
        keychain_->delete_(IdentityConfiguration::keyDelete(names.privateKeyTag));
        keychain_->delete_(names.certificateDelete());
    }
}

// Expects 0 or 1, with that generation's keys already in place, since the other generation's are
// deleted at the end.
void TolvoKeyGenerations::makeCurrent(int generation) const {
    KeychainItem note;
    note.itemClass = SecClass::genericPassword;
    note.account = std::string(generationAccount);
    note.service = std::string(generationService);
    // Readable while the device is locked once it has been unlocked after a restart, and not
    // carried over to another device.
    note.accessible = Accessibility::afterFirstUnlockThisDeviceOnly;
    note.valueData = Data{static_cast<std::uint8_t>(generation == 1 ? '1' : '0')};
    // Must precede the removal: if the note cannot be stored, the exception leaves the other
    // generation's keys untouched.
    if (keychain_->replace(generationNote(), note) != errSecSuccess)
        throw ActivationError::certificateStoring;
    // Making 1 current removes 0, and the reverse.
    remove(1 - generation);
}

} // namespace hvk
