/*
 * Exercises keychain items and keys against a simulated device and a keychain in a temporary
 * folder. The fixture gives each test its own device, folder and keychain, and helpers that build
 * items, queries and key attributes. Tests change the device, for instance by removing the
 * passcode, and then check both the returned status and what is still stored. The tag and label
 * conventions in pair() matter to several tests, because lookups, clashes and identities depend on
 * them.
 */
#include "keychain/Keychain.h"
#include "keychain/SecKey.h"
#include "localauth/ScriptedPromptPresenter.h"

#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <future>

namespace hvk {
namespace {

Data utf8(std::string_view text) {
    return {text.begin(), text.end()};
}

constexpr const char* issuedCertificatePEM = R"(-----BEGIN CERTIFICATE-----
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


class KeyItemsTest : public ::testing::Test {
protected:
    // The passcode has to be set because pair() asks for a class that requires one; without it the
    // private half is refused with errSecAuthFailed.
    KeyItemsTest() {
        device->setPasscodeSet(true);
        device->setBiometricsEnrolled(true);
        device->setPromptPresenter(prompt);
    }

    // Uses a class that does not depend on the passcode, so the item can still be read after a
    // test has turned the passcode off.
    KeychainItem password(std::string_view account, std::string_view value) const {
        KeychainItem item;
        item.account = std::string(account);
        item.valueData = utf8(value);
        item.accessible = Accessibility::whenUnlockedThisDeviceOnly;
        return item;
    }
    KeychainQuery passwordQuery(std::string_view account) const {
        KeychainQuery query;
        query.account = std::string(account);
        query.returnData = true;
        query.authenticationUI = AuthenticationUI::skip;
        return query;
    }
    // Gives nullopt both when the lookup fails and when the item comes without data. Reading
    // found[0] relies on a successful lookup returning at least one item.
    std::optional<std::string> value(std::string_view account) {
        std::vector<KeychainItem> found;
        if (keychain.copyMatching(passwordQuery(account), &found) != errSecSuccess || !found[0].valueData)
            return std::nullopt;
        return std::string(found[0].valueData->begin(), found[0].valueData->end());
    }
    // Returns a context whose biometric check has already succeeded. The result arrives through a
    // callback, so the promise makes the function wait for it; the captured reference stays valid
    // because the function does not return earlier.
    LAContext evaluated() {
        LAContext context(device);
        std::promise<bool> done;
        context.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, "keys",
                               [&](bool ok, std::optional<LAError>) { done.set_value(ok); });
        EXPECT_TRUE(done.get_future().get());
        return context;
    }
    // Builds attributes for a pair with both halves permanent: the tag "ec" gives "private.ec" and
    // "public.ec". Only the private half has an application label, the one the identity test puts
    // on its certificate.
    static SecKeyGenerationAttributes pair(KeyType type, std::string_view tag) {
        SecKeyGenerationAttributes attributes;
        attributes.keyType = type;
        attributes.keySizeInBits = type == KeyType::rsa ? 3072 : 256;
        attributes.privateKeyAttrs.isPermanent = true;
        attributes.privateKeyAttrs.applicationTag = utf8(std::string("private.") + std::string(tag));
        attributes.privateKeyAttrs.applicationLabel = utf8("label");
        attributes.privateKeyAttrs.accessible = Accessibility::whenPasscodeSetThisDeviceOnly;
        attributes.publicKeyAttrs.isPermanent = true;
        attributes.publicKeyAttrs.applicationTag = utf8(std::string("public.") + std::string(tag));
        return attributes;
    }
    // Leaves returnData alone, since the lookup functions switch it on themselves.
    static KeychainQuery keyQuery(std::string_view tag) {
        KeychainQuery query;
        query.itemClass = SecClass::key;
        query.applicationTag = utf8(tag);
        return query;
    }
    // Checks the status as well as fetching, so a call whose result is ignored is still an
    // assertion, for example that a tag is not found.
    std::vector<SecKey> keys(std::string_view tag, OSStatus expected = errSecSuccess) {
        std::vector<SecKey> found;
        EXPECT_EQ(SecKeyCopyMatching(keychain, keyQuery(tag), found), expected) << tag;
        return found;
    }

    // Declared before the keychain, which is built from the folder and the device. Members are
    // destroyed in reverse order, so the keychain goes before the folder does.
    ScopedTemporaryDirectory folder{"key-items"};
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<ScriptedPromptPresenter> prompt = std::make_shared<ScriptedPromptPresenter>();
    Keychain keychain{folder.path(), device};
};

TEST_F(KeyItemsTest, ReplaceSwapsTheItemInOneStepAndKeepsTheOldOneWhenTheNewIsRefused) {
    ASSERT_EQ(keychain.add(password("pin", "old")), errSecSuccess);
    // This query now serves to name the item to be replaced, not to read it, so it asks for no
    // data.
    KeychainQuery every = passwordQuery("pin");
    every.returnData = false;
    every.synchronizable = SynchronizableQuery::any;
    EXPECT_EQ(keychain.replace(every, password("pin", "new")), errSecSuccess);
    EXPECT_EQ(value("pin"), "new");

    KeychainItem needsPasscode = password("pin", "newer");
    needsPasscode.accessible = Accessibility::whenPasscodeSetThisDeviceOnly;
    // Turned off only now, so that the new item's class cannot be met while the old item is
    // already in place.
    device->setPasscodeSet(false);
    EXPECT_EQ(keychain.replace(every, needsPasscode), errSecAuthFailed);
    EXPECT_EQ(value("pin"), "new") << "a refused write loses nothing";
    // A contradiction in itself: password() sets a this-device-only class, and the item also asks
    // to be synchronized.
    KeychainItem synchronisedThisDeviceOnly = password("pin", "bad");
    synchronisedThisDeviceOnly.synchronizable = true;
    EXPECT_EQ(keychain.replace(every, synchronisedThisDeviceOnly), errSecParam);
    EXPECT_EQ(value("pin"), "new");

    // Another item that the query does not name still stands in the way: nothing changes.
    ASSERT_EQ(keychain.add(password("other", "x")), errSecSuccess);
    // The query names "other" while the new item is called "pin". Replacing would remove "other"
    // and then collide with the existing "pin", so both must keep their old values.
    KeychainQuery onlyOther = every;
    onlyOther.account = "other";
    EXPECT_EQ(keychain.replace(onlyOther, password("pin", "clash")), errSecDuplicateItem);
    EXPECT_EQ(value("other"), "x");
    EXPECT_EQ(value("pin"), "new");
}

// Runs the same round trip for RSA and EC: create, look up both halves by tag, sign with the
// stored private half, verify with the stored public half, then compare the exported forms.
TEST_F(KeyItemsTest, PairsOfBothKindsAreStoredFoundAndUsed) {
    const std::pair<KeyType, SignatureAlgorithm> kinds[] = {
        {KeyType::rsa, SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256},
        {KeyType::ecSecPrimeRandom, SignatureAlgorithm::ecdsaSignatureMessageX962SHA256},
    };
    for (const auto& [type, algorithm] : kinds) {
        std::string tag = type == KeyType::rsa ? "rsa" : "ec";
        SecKeyError error;
        auto created = SecKeyCreateRandomKey(keychain, pair(type, tag), &error);
        ASSERT_TRUE(created) << error.description;
        EXPECT_EQ(created->bitSize(), type == KeyType::rsa ? 3072 : 256);

        auto privates = keys("private." + tag);
        auto publics = keys("public." + tag);
        ASSERT_EQ(privates.size(), 1u);
        ASSERT_EQ(publics.size(), 1u);
        EXPECT_TRUE(privates[0].isPrivate());
        EXPECT_FALSE(publics[0].isPrivate());
        // Compares with the key returned at creation, which shows that the stored bytes hold the
        // same pair and not merely some valid key.
        EXPECT_TRUE(publics[0].publicKey() == created->publicKey());

        auto signature = SecKeyCreateSignature(privates[0], algorithm, utf8("message"));
        ASSERT_TRUE(signature);
        EXPECT_TRUE(publics[0].publicKey().verify(algorithm, utf8("message"), *signature));
        EXPECT_FALSE(SecKeyCreateSignature(publics[0], algorithm, utf8("message"))) << "a public key cannot sign";

        auto raw = SecKeyCopyExternalRepresentation(publics[0]);
        ASSERT_TRUE(raw);
        EXPECT_EQ(*raw, created->publicKey().externalRepresentation());
        if (type == KeyType::ecSecPrimeRandom) {
            EXPECT_EQ(raw->size(), 65u);
            auto secret = SecKeyCopyExternalRepresentation(privates[0]);
            ASSERT_TRUE(secret);
            // 97 is the 65-byte public point plus the 32-byte scalar, and the next check confirms
            // that the point comes first.
            EXPECT_EQ(secret->size(), 97u);
            EXPECT_EQ(Data(secret->begin(), secret->begin() + 65), *raw);
        } else {
            auto secret = SecKeyCopyExternalRepresentation(privates[0]);
            ASSERT_TRUE(secret);
            EXPECT_TRUE(PrivateKey::fromDER(*secret).publicKey() == created->publicKey());
            // RSAPrivateKey: SEQUENCE { version 0, modulus INTEGER ... }, not PKCS#8's algorithm SEQUENCE.
            ASSERT_GT(secret->size(), 8u);
            // Skips the 4-byte SEQUENCE header, which has two length bytes at this key size. 02 01
            // 00 is version 0 and the following 02 opens the modulus INTEGER; in PKCS#8 the fourth
            // byte would be 30, the start of a SEQUENCE.
            EXPECT_EQ(hexEncodedString(Data(secret->begin() + 4, secret->begin() + 8)), "02010002");
        }
        // The expected value changes with the type: the RSA key can decrypt with OAEP, the EC key
        // cannot.
        EXPECT_EQ(SecKeyIsAlgorithmSupported(privates[0], SecKeyOperationType::decrypt,
                                             EncryptionAlgorithm::rsaEncryptionOAEPSHA256),
                  type == KeyType::rsa);
    }
}

// The pair must be usable in memory although neither tag can be found in the keychain.
TEST_F(KeyItemsTest, APairThatIsNotPermanentLeavesNothingBehind) {
    auto attributes = pair(KeyType::ecSecPrimeRandom, "temporary");
    attributes.privateKeyAttrs.isPermanent = false;
    attributes.publicKeyAttrs.isPermanent = false;
    auto key = SecKeyCreateRandomKey(keychain, attributes);
    ASSERT_TRUE(key);
    keys("private.temporary", errSecItemNotFound);
    keys("public.temporary", errSecItemNotFound);
    EXPECT_FALSE(SecKeyIsAlgorithmSupported(SecKeyCopyPublicKey(*key), SecKeyOperationType::encrypt,
                                            EncryptionAlgorithm::rsaEncryptionOAEPSHA256));
}

// Goes through three points of failure: storing the public half, storing the private half, and
// generating the key.
TEST_F(KeyItemsTest, AHalfPairIsNeverLeftWhenAHalfCannotBeStored) {
    ASSERT_TRUE(SecKeyCreateRandomKey(keychain, pair(KeyType::ecSecPrimeRandom, "first")));
    // The public tag is taken: the second pair's private half must go again.
    auto clash = pair(KeyType::ecSecPrimeRandom, "second");
    clash.publicKeyAttrs.applicationTag = utf8("public.first");
    SecKeyError error;
    EXPECT_FALSE(SecKeyCreateRandomKey(keychain, clash, &error));
    EXPECT_EQ(error.status, errSecDuplicateItem);
    // The private half is stored before the public one, so it was in the keychain for a moment.
    // Not finding it shows that the rollback ran.
    keys("private.second", errSecItemNotFound);

    // Without a passcode the private half is refused, and the function returns before it tries the
    // public one.
    device->setPasscodeSet(false);
    EXPECT_FALSE(SecKeyCreateRandomKey(keychain, pair(KeyType::ecSecPrimeRandom, "third"), &error));
    EXPECT_EQ(error.status, errSecAuthFailed);
    keys("public.third", errSecItemNotFound);

    auto bad = pair(KeyType::ecSecPrimeRandom, "bad");
    // The passcode is still off, yet errSecParam is expected and not errSecAuthFailed: the size is
    // refused during generation, before anything is stored.
    bad.keySizeInBits = 384;
    EXPECT_FALSE(SecKeyCreateRandomKey(keychain, bad, &error));
    EXPECT_EQ(error.status, errSecParam);
}

// Looks the same key up twice with the same query; the one difference is the evaluated context
// added in between.
TEST_F(KeyItemsTest, AKeyBehindBiometryIsGivenOutOnlyOnAnEvaluatedContext) {
    auto attributes = pair(KeyType::ecSecPrimeRandom, "guarded");
    attributes.privateKeyAttrs.accessControl =
        SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly, AccessControlFlags::biometryCurrentSet);
    ASSERT_TRUE(SecKeyCreateRandomKey(keychain, attributes));
    KeychainQuery query = keyQuery("private.guarded");
    // Asks for a failure instead of a prompt, so the first lookup has to report that interaction
    // would be needed.
    query.authenticationUI = AuthenticationUI::fail;
    std::vector<SecKey> found;
    EXPECT_EQ(SecKeyCopyMatching(keychain, query, found), errSecInteractionNotAllowed);
    query.authenticationContext = evaluated();
    EXPECT_EQ(SecKeyCopyMatching(keychain, query, found), errSecSuccess);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].isPrivate());
}

TEST_F(KeyItemsTest, AnIdentityIsACertificatePairedWithItsKeyAndFoundByTheKeyTag) {
    auto key = SecKeyCreateRandomKey(keychain, pair(KeyType::ecSecPrimeRandom, "id"));
    ASSERT_TRUE(key);
    // Any certificate will do: the pairing is by the key's application label, not by the key inside it.
    Certificate certificate = Certificate::fromPEM(issuedCertificatePEM);
    KeychainItem stored;
    stored.itemClass = SecClass::certificate;
    // Must equal the application label that pair() gives the private key, as this is what joins
    // the two into an identity.
    stored.applicationLabel = utf8("label");
    stored.label = "certificate";
    stored.valueData = certificate.derRepresentation();
    ASSERT_EQ(keychain.add(stored), errSecSuccess);

    KeychainQuery identities;
    identities.itemClass = SecClass::identity;
    identities.applicationTag = utf8("private.id");
    std::vector<SecIdentity> found;
    ASSERT_EQ(SecIdentityCopyMatching(keychain, identities, found), errSecSuccess);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].certificate.derRepresentation(), certificate.derRepresentation());
    // Shows that the identity carries the generated key, not the one inside the certificate.
    EXPECT_TRUE(found[0].privateKey.publicKey() == key->publicKey());

    identities.applicationTag = utf8("public.id"); // a public key makes no identity
    EXPECT_EQ(SecIdentityCopyMatching(keychain, identities, found), errSecItemNotFound);
    // With the tag gone, the search goes by label. "certificate" was set on the certificate item
    // alone, so an identity can also be found through its certificate's attributes.
    identities.applicationTag.reset();
    identities.label = "certificate";
    EXPECT_EQ(SecIdentityCopyMatching(keychain, identities, found), errSecSuccess);
    identities.label = "other";
    EXPECT_EQ(SecIdentityCopyMatching(keychain, identities, found), errSecItemNotFound);
    // The wrong class is refused by the function itself before it asks the keychain, so the label
    // that matches nothing plays no part.
    identities.itemClass = SecClass::key;
    EXPECT_EQ(SecIdentityCopyMatching(keychain, identities, found), errSecParam);
}

} // namespace
} // namespace hvk
