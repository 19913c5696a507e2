/*
 * Drives the crypto client through the life of its keys: pairs are generated, exported, joined
 * with certificates into identities, used to sign or decrypt, and cleared again. The tests act
 * through the client and then check the outcome by a second route, such as tags and counts in the
 * keychain or keys rebuilt from exported bytes. Activation has a fixed order, key pairs first and
 * the two certificates after them. The asynchronous identity lookup delivers only once a test
 * advances the shared scheduler.
 */
#include "AuthenticationTestSupport.h"

#include "VestrelAuthenticationCore/IdentityConfiguration.h"
#include "VestrelCore/Extensions/DataCoding.h"
#include "security/Bytes.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// gtest builds a new fixture object for each test. Protected inheritance is enough for the test
// bodies to name crypto, keychain or scheduler directly, because TEST_F makes every body a member
// of a derived class.
class CryptoClientTest : public ::testing::Test, protected fixtures::KeysFixture {};

// Turns a throw into a value, so one EXPECT_EQ checks both that the operation failed and with
// which case. An empty result means it completed. Exceptions of other types are not caught here
// and fail the test through gtest.
template <class F> std::optional<ActivationError> activationErrorOf(F&& operation) {
    try {
        operation();
    } catch (ActivationError error) {
        return error;
    }
    return std::nullopt;
}

std::string text(const Data& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Returns tags in the order the keychain yields the items, and callers compare that order exactly.
// An item without a tag still adds an empty string, so the number of tags equals the number of
// keys found.
std::vector<std::string> storedKeyTags(Keychain& keychain, std::vector<std::string>* labels = nullptr) {
    std::vector<KeychainItem> items;
    keychain.copyMatching(IdentityConfiguration::allKeys(), &items);
    std::vector<std::string> tags;
    for (const auto& item : items) {
        tags.push_back(text(item.applicationTag.value_or(Data{})));
        // Labels are collected only when present and not empty, so this list can be shorter than
        // the tags.
        if (labels && item.label && !item.label->empty())
            labels->push_back(*item.label);
    }
    return tags;
}

TEST_F(CryptoClientTest, ContractPairsAreKeptApartByTagAndShareOneLabel) {
    Data rawA = crypto.generateKeyPairWithId("A-1");
    crypto.generateKeyPairWithId("B-2");
    std::vector<std::string> labels;
    auto tags = storedKeyTags(*keychain, &labels);
    // The order is part of the expectation: the private key comes before the public one, and the
    // pair made first comes first.
    EXPECT_EQ(tags, (std::vector<std::string>{"com.solvaring.vestrel.privateKeyTag.contract.A-1",
                                              "com.solvaring.vestrel.publicKeyTag.contract.A-1",
                                              "com.solvaring.vestrel.privateKeyTag.contract.B-2",
                                              "com.solvaring.vestrel.publicKeyTag.contract.B-2"}));
    // Four keys give only two labels, both with the same text, so a label cannot tell contracts
    // apart; the tag has to.
    EXPECT_EQ(labels, (std::vector<std::string>(2, "com.solvaring.vestrel.privateKeyLabel.contract")));

    // The raw key is the PKCS#1 form; its SPKI is the one OpenSSL writes for the same key.
    PublicKey exported = PublicKey::fromSubjectPublicKeyInfo(crypto.getSubjectPublicKeyInfoWithId("A-1"));
    EXPECT_EQ(exported.externalRepresentation(), rawA);
    EXPECT_EQ(exported.bitSize(), 3072);
    EXPECT_EQ(crypto.getSubjectPublicKeyInfoWithId("A-1"), exported.subjectPublicKeyInfo());

    // The signing key of a contract is the private half of that contract's exported key.
    auto signer = crypto.getPrivateKeyWithId("A-1");
    // Stops the test here if no key was found, since the next statement dereferences the optional.
    ASSERT_TRUE(signer);
    // The message variants of the algorithm hash the input themselves, so signing and verifying
    // both receive the plain text and not a digest.
    auto signature = SecKeyCreateSignature(*signer, SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256,
                                           byteView("request"));
    ASSERT_TRUE(signature);
    EXPECT_TRUE(exported.verify(SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256, byteView("request"), *signature));

    // Removal by id affects both halves: the private lookup then returns an empty optional, while
    // the public export throws. The pair of the other contract must survive.
    crypto.removeKeyWithId("A-1");
    EXPECT_FALSE(crypto.getPrivateKeyWithId("A-1"));
    EXPECT_EQ(activationErrorOf([&] { crypto.getSubjectPublicKeyInfoWithId("A-1"); }),
              ActivationError::certificateReading);
    EXPECT_TRUE(crypto.getPrivateKeyWithId("B-2"));

    crypto.clearKeychain();
    EXPECT_FALSE(crypto.getPrivateKeyWithId("B-2"));
    EXPECT_EQ(keyCount(), 0u);
}

TEST_F(CryptoClientTest, ClearKeychainLeavesKeysOfOtherOwnersAlone) {
    crypto.generateKeyPairWithId("C");
    SecKeyGenerationAttributes other;
    other.keyType = KeyType::ecSecPrimeRandom;
    other.keySizeInBits = 256;
    other.privateKeyAttrs.isPermanent = true;
    // Clearing has to step over a tag that cannot be read as text, without failing on it or
    // deleting the key.
    other.privateKeyAttrs.applicationTag = Data{0xFF, 0xFE}; // not UTF-8
    other.publicKeyAttrs.isPermanent = true;
    other.publicKeyAttrs.applicationTag = Data{'o', 't', 'h', 'e', 'r'};
    crypto.generateKeyPair(other);
    crypto.clearKeychain();
    // Four keys existed before clearing, two from contract C and two with foreign tags; only the
    // foreign two remain.
    EXPECT_EQ(keyCount(), 2u);
}

TEST_F(CryptoClientTest, ActivationStoresIdentitiesAndClearingEndsIt) {
    EXPECT_FALSE(crypto.isActivated());
    EXPECT_FALSE(crypto.hasClientIdentity());
    EXPECT_EQ(crypto.getPrivateKeyRepresentationData(), std::nullopt);

    // The result holds the client key first and the app-PIN key second, and the checks below
    // depend on that order.
    auto [clientSPKI, appPinSPKI] = crypto.generateKeyPairs();
    PublicKey clientKey = PublicKey::fromSubjectPublicKeyInfo(clientSPKI);
    EXPECT_FALSE(clientKey == PublicKey::fromSubjectPublicKeyInfo(appPinSPKI));
    EXPECT_EQ(crypto.getSubjectPublicKeyInfoData(std::nullopt), clientSPKI);
    auto privateRepresentation = crypto.getPrivateKeyRepresentationData();
    ASSERT_TRUE(privateRepresentation);
    // The exported private key is compared through the public key derived from it, which proves
    // that both exports belong to one pair.
    EXPECT_TRUE(PrivateKey::fromDER(*privateRepresentation).publicKey() == clientKey);

    crypto.generateIdentities(fixtures::issuedCertificateBase64("client"), fixtures::issuedCertificateBase64("pin"));
    EXPECT_TRUE(crypto.isActivated());
    EXPECT_TRUE(crypto.hasAppPinIdentity());
    EXPECT_TRUE(crypto.hasClientIdentity());
    // The public keys went to the back-end and are no longer kept.
    EXPECT_EQ(activationErrorOf([&] { crypto.getSubjectPublicKeyInfoData(std::nullopt); }),
              ActivationError::certificateReading);
    auto appPin = crypto.getAppPinIdentity();
    ASSERT_TRUE(appPin);
    // The two identities must not share a key; otherwise the app-PIN lookup could return the
    // client identity unnoticed.
    EXPECT_FALSE(appPin->privateKey.publicKey() == clientKey);

    std::optional<SecIdentity> delivered;
    auto subscription = crypto.getClientIdentity().sink([](const auto&) {},
                                                         [&](const SecIdentity& identity) { delivered = identity; });
    // Advancing 199 ms and then 1 ms pins the delay to exactly 200 ms: an earlier delivery fails
    // the first check, a later one the second.
    scheduler->advance(199ms);
    EXPECT_FALSE(delivered) << "the lookup runs 0.2 s after the call";
    scheduler->advance(1ms);
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(delivered->privateKey.publicKey() == clientKey);

    crypto.clearKeychain();
    EXPECT_FALSE(crypto.isActivated());
    EXPECT_FALSE(crypto.hasAppPinIdentity());
    EXPECT_FALSE(crypto.hasClientIdentity());
    EXPECT_EQ(keyCount(), 0u);
    EXPECT_EQ(certificateCount(), 0u);
    std::optional<ActivationError> failure;
    // A missing identity is not thrown by the call. It arrives as a failed completion after the
    // same 200 ms, so the handler has to store it for the check below.
    auto failed = crypto.getClientIdentity().sink(
        [&](const Completion<ActivationError>& completion) {
            if (completion.isFailure())
                failure = completion.error();
        },
        [](const SecIdentity&) {});
    scheduler->advance(200ms);
    EXPECT_EQ(failure, ActivationError::certificateReading);
}

// A missing client key stops both certificates from being stored, including the one for the app
// PIN, whose private key does exist. The removal of public keys still takes place, so of the pair
// made here only the private half is left.
TEST_F(CryptoClientTest, IdentitiesWithoutAClientKeyAreRefusedAndNotStored) {
    // Only the app-PIN pair exists: made here through the generic operation with its tags.
    const IdentityConfiguration& appPin = IdentityConfiguration::appPin();
    crypto.generateKeyPair(appPin.keyPairGenerationAttributes(appPin.appPinPrivateKeyAttributes()));
    EXPECT_EQ(activationErrorOf([&] {
                  crypto.generateIdentities(fixtures::issuedCertificateBase64("client"),
                                            fixtures::issuedCertificateBase64("pin"));
              }),
              ActivationError::certificateStoring);
    EXPECT_EQ(certificateCount(), 0u);
    EXPECT_FALSE(crypto.isActivated());
    EXPECT_EQ(storedKeyTags(*keychain), std::vector<std::string>{"com.solvaring.vestrel.privateKeyTag.pin"})
        << "the app-PIN public key is removed all the same";
}

// Here both key pairs exist and only the client certificate is bad. The call still throws, yet the
// app-PIN identity is stored, so the client reports itself activated without having a client
// identity. Callers therefore cannot read the exception as "nothing was stored".
TEST_F(CryptoClientTest, ACertificateThatCannotBeStoredIsReportedAndTheOtherIsStillStored) {
    const std::pair<std::string, std::string> badCertificates[] = {
        {"%%% not base64 %%%", "bad client text"},
        {"AAECAwQF", "bytes that are no certificate"},
    };
    for (const auto& [clientText, what] : badCertificates) {
        // The previous round leaves an app-PIN identity behind. Without clearing, isActivated
        // would be true in the second round whatever the call did.
        crypto.clearKeychain();
        crypto.generateKeyPairs();
        // A structured binding cannot be captured by a lambda before C++20, so the text is copied
        // in under a new name.
        EXPECT_EQ(activationErrorOf([&, t = clientText] {
                      crypto.generateIdentities(t, fixtures::issuedCertificateBase64("pin"));
                  }),
                  ActivationError::certificateStoring)
            << what;
        EXPECT_TRUE(crypto.isActivated()) << what;
        EXPECT_FALSE(crypto.hasClientIdentity()) << what;
    }
}

TEST_F(CryptoClientTest, AnIdentityThatNeedsTheUserCountsAsPresentWithoutAPrompt) {
    const IdentityConfiguration& client = IdentityConfiguration::client();
    SecKeyItemAttributes guarded = client.appPinPrivateKeyAttributes();
    // The access control object carries the accessibility from here on, so the plain attribute is
    // emptied instead of being set alongside it.
    guarded.accessible.reset();
    // biometryCurrentSet ties the key to the biometrics enrolled now, which is what lets the later
    // enrolment change make it unreadable.
    guarded.accessControl =
        SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly, AccessControlFlags::biometryCurrentSet);
    // No app-PIN pair is generated in this test, and generateIdentities still does not throw; a
    // missing client key, by contrast, makes it fail.
    crypto.generateKeyPair(client.keyPairGenerationAttributes(guarded));
    crypto.generateIdentities(fixtures::issuedCertificateBase64("client"), fixtures::issuedCertificateBase64("pin"));
    EXPECT_TRUE(crypto.hasClientIdentity());
    EXPECT_TRUE(prompt->requests().empty());
    // Once the enrolment changes the key is unreadable (errSecAuthFailed): still present, no prompt.
    device->changeEnrolledBiometrics();
    EXPECT_TRUE(crypto.hasClientIdentity());
    EXPECT_TRUE(prompt->requests().empty());
}

TEST_F(CryptoClientTest, KeyCreationFailuresAreReportedWithTheirCase) {
    device->setPasscodeSet(false); // keys of "when passcode set" cannot be stored
    EXPECT_EQ(activationErrorOf([&] { crypto.generateKeyPairWithId("X"); }), ActivationError::certificateStoring);
    EXPECT_EQ(activationErrorOf([&] { crypto.generateKeyPairs(); }), ActivationError::certificateStoring);
    // A failed generation must leave no half of a pair behind.
    EXPECT_EQ(keyCount(), 0u);
    // A pair that is not stored does not need the passcode.
    auto [spki, key] = crypto.generateNonPermanentKeyPair();
    EXPECT_EQ(PublicKey::fromSubjectPublicKeyInfo(spki), key.publicKey());
    EXPECT_EQ(keyCount(), 0u);
}

// The text contains a letter that takes two bytes in UTF-8, so the round trip also covers
// non-ASCII output. The ciphertext is passed as base64url text, the form decrypt accepts.
TEST_F(CryptoClientTest, TheNonPermanentPairDecryptsWhatItsPublicKeyEncrypted) {
    auto [spki, key] = crypto.generateNonPermanentKeyPair();
    Data ciphertext = PublicKey::fromSubjectPublicKeyInfo(spki).encrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256,
                                                                        byteView("Grüezi"));
    EXPECT_EQ(crypto.decrypt(base64URLEncodedString(ciphertext), key, EncryptionAlgorithm::rsaEncryptionOAEPSHA256),
              "Grüezi");
    EXPECT_EQ(keyCount(), 0u);
}

// Returns the kind of the error that decrypt throws. If it throws nothing, ADD_FAILURE has already
// marked the test as failed, and the value returned after it only satisfies the signature.
DecryptionError::Kind decryptionFailure(const CryptoClient& crypto, const std::string& text, const SecKey& key) {
    try {
        crypto.decrypt(text, key, EncryptionAlgorithm::rsaEncryptionOAEPSHA256);
    } catch (const DecryptionError& error) {
        return error.kind;
    }
    ADD_FAILURE() << "decrypted";
    return DecryptionError::Kind::decryptionFailed;
}

// Each input passes the earlier steps and fails at the next: decoding the text, checking the key
// against the algorithm, decrypting, and reading the plaintext as UTF-8.
TEST_F(CryptoClientTest, DecryptFailsInTheOrderOfItsSteps) {
    SecKey rsa = SecKey::of(PrivateKey::generate(KeyType::rsa, 2048));
    SecKey ec = SecKey::of(PrivateKey::generate(KeyType::ecSecPrimeRandom, 256));
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte. Encryption
    // accepts the bytes, so the error appears only after a successful decryption.
    Data notUTF8 = rsa.publicKey().encrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, Data{0xC3, 0x28});
    using Kind = DecryptionError::Kind;
    // Five characters are one group of four plus one, and a single leftover character holds 6
    // bits, too few for a byte.
    EXPECT_EQ(decryptionFailure(crypto, "abcde", rsa), Kind::decodingFailed); // length 4n+1
    EXPECT_EQ(decryptionFailure(crypto, "ab$d", rsa), Kind::decodingFailed);
    EXPECT_EQ(decryptionFailure(crypto, "AAAA", ec), Kind::algorithmNotSupported);
    // A public key is refused at the algorithm check, before any decryption is tried.
    EXPECT_EQ(decryptionFailure(crypto, "AAAA", SecKeyCopyPublicKey(rsa)), Kind::algorithmNotSupported);
    // The text decodes to 3 bytes, whereas a 2048-bit key needs a ciphertext of 2048 / 8 = 256
    // bytes.
    EXPECT_EQ(decryptionFailure(crypto, "AAAA", rsa), Kind::decryptionFailed);
    EXPECT_EQ(decryptionFailure(crypto, base64URLEncodedString(notUTF8), rsa), Kind::encodingFailed);
}

TEST_F(CryptoClientTest, DecryptAgreesWithPublishedOAEPVectors) {
    auto path = std::filesystem::path(hvk::testDataDir()) / "wycheproof" / "rsa_oaep_3072_sha256_mgf1sha256_test.json";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no Wycheproof vectors";
    simdjson::dom::parser parser;
    simdjson::dom::element doc = parser.load(path.string()).value();
    int decrypted = 0, refused = 0;
    for (auto group : doc["testGroups"].get_array()) {
        SecKey key = SecKey::of(PrivateKey::fromDER(bytesFromHex(group["privateKeyPkcs8"].get_string().value()).value()));
        for (auto t : group["tests"].get_array()) {
            if (!std::string_view(t["label"].get_string().value()).empty())
                continue; // the service decrypts without a label
            Data ct = bytesFromHex(t["ct"].get_string().value()).value();
            Data msg = bytesFromHex(t["msg"].get_string().value()).value();
            std::string_view result = t["result"].get_string().value();
            auto id = t["tcId"].get_int64().value();
            try {
                // The vectors give the ciphertext in hex, so it is converted to the base64url text
                // that decrypt expects.
                std::string plain = crypto.decrypt(base64URLEncodedString(ct), key,
                                                   EncryptionAlgorithm::rsaEncryptionOAEPSHA256);
                EXPECT_EQ(result, "valid") << id;
                EXPECT_EQ(plain, text(msg)) << id;
                ++decrypted;
            } catch (const DecryptionError& error) {
                // A valid vector may be refused for one reason only: its message decrypts but is
                // not UTF-8 text. Any other vector has to fail in the decryption itself.
                if (result == "valid")
                    EXPECT_EQ(error.kind, DecryptionError::Kind::encodingFailed) << id;
                else
                    EXPECT_EQ(error.kind, DecryptionError::Kind::decryptionFailed) << id;
                ++refused;
            }
        }
    }
    // Guards against an empty pass: if the label filter skipped every vector, the loop would check
    // nothing and still succeed.
    EXPECT_GT(decrypted, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(CryptoClientTest, HashesAreSHA256InUpperCaseHexAndAsBytes) {
    EXPECT_EQ(crypto.generateHashedKey(byteView("abc")),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // A SHA-256 digest has 32 bytes and thus 64 hex digits, for empty input too. Decoding the hex
    // form must give the same bytes as generateHashedData.
    for (std::string_view input : {"", "abc", "contract-42"}) {
        std::string hexText = crypto.generateHashedKey(byteView(input));
        EXPECT_EQ(hexText.size(), 64u);
        EXPECT_EQ(crypto.generateHashedData(byteView(input)), bytesFromHex(hexText).value()) << input;
    }
}

TEST_F(CryptoClientTest, P256ContractKeysAreExportedWithTheirOwnAlgorithm) {
    auto p256 = std::make_shared<fixtures::KeyParameters>();
    p256->type = KeyType::ecSecPrimeRandom;
    p256->bits = 256;
    // The key parameters are registered through a free function and not held by this fixture
    // object, so the test has to put the usual ones back itself.
    fixtures::registerKeyParameters(p256);
    Data raw = crypto.generateKeyPairWithId("ec");
    Data spki = crypto.getSubjectPublicKeyInfoWithId("ec");
    auto signer = crypto.getPrivateKeyWithId("ec");
    // Restored before the assertions, because a failing ASSERT_TRUE returns from the test at once
    // and would skip anything placed later.
    fixtures::registerKeyParameters(fixtures::oneAppKeyParameters());
    // An uncompressed P-256 point is one prefix byte and two coordinates of 32 bytes: 1 + 32 + 32
    // = 65.
    EXPECT_EQ(raw.size(), 65u);
    // The raw point does not say which algorithm it belongs to, so the key type is passed along
    // with it; the SPKI compared below does carry it.
    PublicKey key = PublicKey::fromExternalRepresentation(KeyType::ecSecPrimeRandom, raw);
    EXPECT_EQ(spki, key.subjectPublicKeyInfo());
    ASSERT_TRUE(signer);
    auto signature = SecKeyCreateSignature(*signer, SignatureAlgorithm::ecdsaSignatureMessageX962SHA256, byteView("m"));
    ASSERT_TRUE(signature);
    EXPECT_TRUE(key.verify(SignatureAlgorithm::ecdsaSignatureMessageX962SHA256, byteView("m"), *signature));
}

} // namespace
} // namespace hvk
