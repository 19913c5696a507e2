/*
 * Checks P-256 signing with raw 64-byte signatures, for keys imported from X9.63 bytes and for a
 * key kept in a keychain. The openssl command line serves as an independent key maker and
 * verifier: the test that imports its key is skipped without it, while the keychain test merely
 * drops that extra check. The refusal tests start from valid input and spoil one thing at a time.
 * Private key bytes are laid out as 0x04, X, Y and the scalar, so offsets 64 and 65 in the tests
 * mark the end of the point and the start of the scalar.
 */
#include "keychain/SecKeyP256.h"

#include "OpenSSLP256CommandLine.h"
#include "foundation/TemporaryDirectory.h"
#include "localauth/SimulatedDevice.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using p256test::OpenSSLP256CommandLine;

Data p256Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(SecKeyP256, AKeyMadeByOpenSSLSignsRawSignaturesThatOpenSSLVerifies) {
    if (!OpenSSLP256CommandLine::available())
        GTEST_SKIP() << "no openssl command line";
    OpenSSLP256CommandLine openssl;
    const Data x963 = openssl.newX963PrivateKey();
    // 1 lead byte and three 32-byte numbers: 1 + 3 * 32 = 97. The slices below rely on this
    // length.
    ASSERT_EQ(x963.size(), 97u);
    SecKeyError error;
    auto key = SecKeyCreateWithP256X963PrivateKey(x963, &error);
    ASSERT_TRUE(key) << error.description;
    // The first 65 bytes, lead byte, X and Y, are the whole public key.
    EXPECT_EQ(key->publicKey().externalRepresentation(), Data(x963.begin(), x963.begin() + 65));
    EXPECT_EQ(key->privateKey()->externalRepresentation(), x963) << "the scalar survives the import";

    const Data message = p256Bytes("eyJhbGciOiJFUzI1NiIsInR5cCI6IkpXVCJ9.eyJjaGFsbGVuZ2UiOiJhYmMifQ");
    auto first = SecKeyCreateP256RawSignature(*key, message, &error);
    auto second = SecKeyCreateP256RawSignature(*key, message, &error);
    ASSERT_TRUE(first && second) << error.description;
    // r and s at 32 bytes each, with no DER wrapping, so the length is fixed.
    EXPECT_EQ(first->size(), 64u);
    EXPECT_NE(*first, *second) << "ECDSA draws a new nonce for every signature";
    const ByteView point(x963.data(), 65);
    EXPECT_TRUE(openssl.verifies(point, message, *first));
    EXPECT_TRUE(openssl.verifies(point, message, *second));
    // The counter-check: a verifier that accepted everything would pass the two checks above.
    EXPECT_FALSE(openssl.verifies(point, p256Bytes("another message"), *first));
}

TEST(SecKeyP256, DataThatIsNoPrivateP256KeyIsRefused) {
    const PrivateKey made = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    const Data good = made.externalRepresentation();
    // The cases below write at fixed offsets up to byte 96, so a wrong length has to stop the test
    // here.
    ASSERT_EQ(good.size(), 97u);
    const Data otherPoint =
        PrivateKey::generate(KeyType::ecSecPrimeRandom, 256).publicKey().externalRepresentation();
    // Each change works on a fresh copy of the good key, so a case differs from it in one respect
    // only.
    auto with = [&](auto change) {
        Data bytes = good;
        change(bytes);
        return bytes;
    };
    // A scalar must lie between 1 and the group order minus 1, so 32 bytes of 0x00 and of 0xFF
    // miss on either side. Another key's point is on the curve and is wrong only because it
    // doesn't belong to the scalar. Flipping the lowest bit of byte 64 alters Y while X stays.
    const struct {
        const char* what;
        Data bytes;
    } cases[] = {
        {"nothing", {}},
        {"one byte short", Data(good.begin(), good.end() - 1)},
        {"one byte more", with([](Data& b) { b.push_back(0); })},
        {"a public key's 65 bytes", made.publicKey().externalRepresentation()},
        {"a compressed lead byte", with([](Data& b) { b[0] = 0x02; })},
        {"a zero scalar", with([](Data& b) { std::fill(b.begin() + 65, b.end(), 0); })},
        {"a scalar above the group order", with([](Data& b) { std::fill(b.begin() + 65, b.end(), 0xFF); })},
        {"another key's point",
         with([&](Data& b) { std::copy(otherPoint.begin(), otherPoint.end(), b.begin()); })},
        {"a point off the curve", with([](Data& b) { b[64] ^= 0x01; })},
    };
    for (const auto& c : cases) {
        // A new error for each case, so a status left by an earlier refusal can't satisfy the
        // check.
        SecKeyError error;
        EXPECT_FALSE(SecKeyCreateWithP256X963PrivateKey(c.bytes, &error)) << c.what;
        EXPECT_NE(error.status, errSecSuccess) << c.what;
    }
    // The unchanged bytes are accepted, so the refusals above come from the changes.
    EXPECT_TRUE(SecKeyCreateWithP256X963PrivateKey(good));
}

TEST(SecKeyP256, OnlyAPrivateP256KeySigns) {
    const auto rsa = SecKey::of(PrivateKey::generate(KeyType::rsa, 2048));
    // Right curve, but only the public half, so there is nothing to sign with.
    const auto ecPublic = SecKey::of(PrivateKey::generate(KeyType::ecSecPrimeRandom, 256).publicKey());
    SecKeyError error;
    EXPECT_FALSE(SecKeyCreateP256RawSignature(rsa, p256Bytes("m"), &error));
    EXPECT_EQ(error.status, errSecParam);
    EXPECT_FALSE(SecKeyCreateP256RawSignature(ecPublic, p256Bytes("m"), &error));
}

TEST(SecKeyP256, TheKeychainsDeviceKeySignsWhereItIsKept) {
    ScopedTemporaryDirectory folder{"p256-keychain"};
    auto device = std::make_shared<SimulatedDevice>();
    // Set before the key is created, because the key's accessibility class below depends on a
    // passcode.
    device->setPasscodeSet(true);
    Keychain keychain{folder.path(), device};
    SecKeyGenerationAttributes attributes;
    attributes.keyType = KeyType::ecSecPrimeRandom;
    attributes.keySizeInBits = 256;
    attributes.privateKeyAttrs.isPermanent = true;
    attributes.privateKeyAttrs.applicationTag = p256Bytes("device.private");
    attributes.privateKeyAttrs.accessible = Accessibility::whenPasscodeSetThisDeviceOnly;
    auto created = SecKeyCreateRandomKey(keychain, attributes);
    ASSERT_TRUE(created);
    // Finds the key by class and by the same tag it was stored under.
    KeychainQuery query;
    query.itemClass = SecClass::key;
    query.applicationTag = p256Bytes("device.private");

    const Data message = p256Bytes("signing input");
    SecKeyError error;
    auto signature = SecKeyCreateP256RawSignatureWithStoredKey(keychain, query, message, &error);
    ASSERT_TRUE(signature) << error.description;
    EXPECT_EQ(signature->size(), 64u);
    // The RFC4754 algorithm takes the raw r and s form. Verifying with the public key returned at
    // creation shows that the query found that very key.
    EXPECT_TRUE(created->publicKey().verify(SignatureAlgorithm::ecdsaSignatureMessageRFC4754SHA256, message,
                                            *signature));
    if (OpenSSLP256CommandLine::available()) {
        OpenSSLP256CommandLine openssl;
        EXPECT_TRUE(openssl.verifies(created->publicKey().externalRepresentation(), message, *signature));
    }

    // The key is readable only while a passcode is set; without one nothing is signed.
    device->setPasscodeSet(false);
    EXPECT_FALSE(SecKeyCreateP256RawSignatureWithStoredKey(keychain, query, message, &error));
    // The passcode is back, so the next refusal comes from the unknown tag and not from a missing
    // passcode.
    device->setPasscodeSet(true);
    query.applicationTag = p256Bytes("no.such.key");
    EXPECT_FALSE(SecKeyCreateP256RawSignatureWithStoredKey(keychain, query, message, &error));
    EXPECT_EQ(error.status, errSecItemNotFound);
}

} // namespace
} // namespace hvk
