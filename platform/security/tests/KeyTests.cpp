#include "WycheproofSupport.h"

#include "security/AccessControl.h"
#include "security/CryptoError.h"
#include "security/Keys.h"

namespace hvk {
namespace {

struct SignCase {
    KeyType type;
    int bits;
    SignatureAlgorithm algorithm;
    std::size_t exportedSize; // external representation
};

class KeyPairs : public ::testing::TestWithParam<SignCase> {};

TEST_P(KeyPairs, SignVerifyExportImport) {
    const SignCase& c = GetParam();
    PrivateKey key = PrivateKey::generate(c.type, c.bits);
    EXPECT_EQ(key.bitSize(), c.bits);
    PublicKey pub = key.publicKey();
    auto message = byteView("message to sign");

    Data signature = key.sign(c.algorithm, message);
    EXPECT_TRUE(pub.verify(c.algorithm, message, signature));
    EXPECT_FALSE(pub.verify(c.algorithm, byteView("message to sigN"), signature));
    Data altered = signature;
    altered[altered.size() / 2] ^= 0x01;
    EXPECT_FALSE(pub.verify(c.algorithm, message, altered));
    EXPECT_FALSE(pub.verify(c.algorithm, message, Data{}));

    Data external = pub.externalRepresentation();
    EXPECT_EQ(external.size(), c.exportedSize);
    EXPECT_TRUE(PublicKey::fromExternalRepresentation(c.type, external) == pub);
    EXPECT_TRUE(PublicKey::fromSubjectPublicKeyInfo(pub.subjectPublicKeyInfo()) == pub);
    EXPECT_EQ(pub.subjectPublicKeyInfoSHA256(), SHA256::hash(pub.subjectPublicKeyInfo()));

    PrivateKey reloaded = PrivateKey::fromDER(key.pkcs8DER());
    EXPECT_TRUE(reloaded.publicKey() == pub);
    EXPECT_TRUE(pub.verify(c.algorithm, message, reloaded.sign(c.algorithm, message)));

    // Another key of the same kind does not verify it.
    EXPECT_FALSE(PrivateKey::generate(c.type, c.bits).publicKey().verify(c.algorithm, message, signature));
}

INSTANTIATE_TEST_SUITE_P(
    Algorithms, KeyPairs,
    ::testing::Values(
        SignCase{KeyType::rsa, 3072, SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256, 398},
        SignCase{KeyType::ecSecPrimeRandom, 256, SignatureAlgorithm::ecdsaSignatureMessageX962SHA256, 65},
        SignCase{KeyType::ecSecPrimeRandom, 256, SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256,
                 65}));

TEST(Keys, RawEcdsaSignatureIsSixtyFourBytes) {
    PrivateKey key = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(key.sign(SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256, byteView("m")).size(),
                  64u);
}

TEST(Keys, AlgorithmSupportFollowsKeyType) {
    PrivateKey ec = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    EXPECT_FALSE(ec.isAlgorithmSupported(EncryptionAlgorithm::rsaEncryptionOAEPSHA256));
    EXPECT_FALSE(ec.isAlgorithmSupported(SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256));
    EXPECT_THROW(ec.sign(SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256, byteView("m")), CryptoError);
    EXPECT_FALSE(ec.publicKey().verify(SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256, byteView("m"),
                                       Data(384, 1)));
}

TEST(Keys, OaepRoundTripWithAndWithoutLabel) {
    PrivateKey key = PrivateKey::generate(KeyType::rsa, 3072);
    for (std::string_view label : {"", "label"}) {
        Data ct = key.publicKey().encrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256,
                                          byteView("card number"), byteView(label));
        EXPECT_EQ(key.decrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, ct, byteView(label)),
                  Data(byteView("card number").begin(), byteView("card number").end()));
        EXPECT_THROW(key.decrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, ct, byteView("other")),
                     CryptoError);
    }
}

TEST(Keys, MalformedInputIsAnError) {
    Data spki = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256).publicKey().subjectPublicKeyInfo();
    Data trailing = spki;
    trailing.push_back(0);
    Data offCurve(65, 0x01);
    offCurve[0] = 0x04;
    EXPECT_THROW(PublicKey::fromSubjectPublicKeyInfo(trailing), CryptoError);
    EXPECT_THROW(PublicKey::fromSubjectPublicKeyInfo(ByteView(spki).first(spki.size() - 1)), CryptoError);
    EXPECT_THROW(PublicKey::fromSubjectPublicKeyInfo(Data{}), CryptoError);
    EXPECT_THROW(PublicKey::fromExternalRepresentation(KeyType::ecSecPrimeRandom, offCurve), CryptoError);
    EXPECT_THROW(
        PublicKey::fromExternalRepresentation(KeyType::ecSecPrimeRandom, ByteView(offCurve).first(33)),
        CryptoError);
    EXPECT_THROW(PublicKey::fromExternalRepresentation(KeyType::rsa, Data{0x30, 0x03, 0x02}), CryptoError);
    EXPECT_THROW(PublicKey::fromPEM("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"),
                 CryptoError);
    EXPECT_THROW(PrivateKey::fromDER(Data{0x30, 0x00}), CryptoError);
    EXPECT_THROW(Certificate::fromDER(spki), CryptoError);
    EXPECT_THROW(PrivateKey::generate(KeyType::rsa, 1024), CryptoError);
}

TEST(Keys, PinIsHashOfTheGivenSubjectPublicKeyInfo) {
    simdjson::dom::parser parser;
    HVK_LOAD_WYCHEPROOF(parser, doc, "rsa_signature_3072_sha256_test.json");
    auto group = doc["testGroups"].at(0).value();
    Data der = test::hexField(group, "publicKeyDer");
    EXPECT_EQ(PublicKey::fromSubjectPublicKeyInfo(der).subjectPublicKeyInfoSHA256(), SHA256::hash(der));
}

TEST(AccessControl, CreateRejectsUnknownOrContradictoryFlags) {
    EXPECT_TRUE(SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly,
                                         AccessControlFlags::biometryCurrentSet));
    EXPECT_FALSE(SecAccessControl::create(Accessibility::whenUnlocked, AccessControlFlags(1u << 20)));
    EXPECT_FALSE(SecAccessControl::create(Accessibility::whenUnlocked,
                                          AccessControlFlags::or_ | AccessControlFlags::and_));
    auto control =
        SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly, AccessControlFlags(8));
    ASSERT_TRUE(control);
    EXPECT_TRUE(control->bindsBiometrySet());
    EXPECT_TRUE(control->requiresBiometry());
}

} // namespace
} // namespace hvk
