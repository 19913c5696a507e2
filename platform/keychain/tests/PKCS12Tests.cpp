// PKCS#12 import and export: our files round-trip, files written by the openssl program import
// (and ours read there), and wrong pass phrases, empty, cut or foreign bytes get their status.
#include "keychain/PKCS12.h"

#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace hvk {
namespace {

/// A self-signed certificate and its key, made with OpenSSL.
struct MintedIdentity {
    SecIdentity identity;
    // PEM copies of the same certificate and key, which the tests write to disk as input for the
    // openssl program.
    std::string certificatePEM;
    std::string keyPEM;
};

// Any keyType other than "EC" gives a 2048-bit RSA key. The certificate and key pass through DER
// into the keychain's own types, so the result holds no OpenSSL object.
MintedIdentity mintIdentity(const std::string& name, const char* keyType = "EC") {
    // The call is variadic and reads the RSA size as a size_t, so the literal needs that exact
    // type; a plain int would be undefined behaviour.
    EVP_PKEY* key = std::string(keyType) == "EC"
                        ? EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")
                        : EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", std::size_t{2048});
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    // Both times are offsets in seconds from now: valid since a minute ago and for one more hour.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    // The issuer name is a copy of the subject, so the CN has to be added first. Equal names make
    // the certificate self-issued.
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    // The signature covers the fields set above, so signing comes last; a later change would
    // invalidate it.
    X509_sign(cert, key, EVP_sha256());

    // Given a null pointer, the i2d functions allocate the buffer themselves. The bytes are copied
    // out before that buffer is released with OPENSSL_free.
    auto bytes = [](auto encode) {
        unsigned char* out = nullptr;
        const int length = encode(&out);
        Data data(out, out + length);
        OPENSSL_free(out);
        return data;
    };
    // BIO_get_mem_data returns a pointer into the BIO's own memory, so the text is copied before
    // the BIO is freed.
    auto pem = [](auto write) {
        BIO* bio = BIO_new(BIO_s_mem());
        write(bio);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        std::string text(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        return text;
    };
    MintedIdentity minted{
        SecIdentity{Certificate::fromDER(bytes([&](unsigned char** out) { return i2d_X509(cert, out); })),
                    SecKey::of(PrivateKey::fromDER(
                        bytes([&](unsigned char** out) { return i2d_PrivateKey(key, out); })))},
        pem([&](BIO* bio) { PEM_write_bio_X509(bio, cert); }), pem([&](BIO* bio) {
            PEM_write_bio_PKCS8PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        })};
    // The certificate keeps its own reference to the key, so both objects need their own free. By
    // now minted holds only copies of their encodings.
    X509_free(cert);
    EVP_PKEY_free(key);
    return minted;
}

/// The identity's key signs what its certificate's key verifies.
bool keyMatchesCertificate(const SecIdentity& identity) {
    // The message content doesn't matter. Signing and verifying proves that the two halves belong
    // together without comparing key encodings.
    const Data message = {1, 2, 3};
    // The identity must hold a private key, because the result is dereferenced without a check.
    const auto& key = *identity.privateKey.privateKey();
    const auto algorithm = key.keyType() == KeyType::rsa
                               ? SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256
                               : SignatureAlgorithm::ecdsaSignatureMessageX962SHA256;
    return identity.certificate.publicKey().verify(algorithm, message, key.sign(algorithm, message));
}

// A missing pass phrase (nullopt) and an empty one ("") are different inputs here, and the tests
// use both.
OSStatus importing(const Data& bytes, std::optional<std::string> passphrase,
                   std::vector<SecPKCS12ImportItem>& items) {
    return SecPKCS12Import(bytes, SecPKCS12ImportOptions{std::move(passphrase)}, items);
}

// Uses one EC and one RSA key, so that both kinds pass through one file and a mix-up of keys
// between the entries would show.
TEST(PKCS12, ExportedIdentitiesImportWithKeysLabelsAndChain) {
    auto first = mintIdentity("first");
    auto second = mintIdentity("second", "RSA");
    auto issuer = mintIdentity("issuer");
    // The issuer is passed with the first entry only, yet the checks below expect it as the one
    // chain certificate of both items.
    auto file = SecPKCS12Export(
        {{first.identity, "first", {issuer.identity.certificate}}, {second.identity, "second", {}}},
        "pass phrase");
    ASSERT_TRUE(file);

    std::vector<SecPKCS12ImportItem> items;
    ASSERT_EQ(importing(*file, "pass phrase", items), errSecSuccess);
    ASSERT_EQ(items.size(), 2u);
    // Items are expected in the order of export: index 0 is "first", index 1 is "second".
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& expected = i == 0 ? first.identity : second.identity;
        ASSERT_TRUE(items[i].identity);
        EXPECT_EQ(items[i].identity->certificate.derRepresentation(),
                  expected.certificate.derRepresentation());
        EXPECT_TRUE(keyMatchesCertificate(*items[i].identity));
        EXPECT_TRUE(items[i].keyID);
        ASSERT_EQ(items[i].certChain.size(), 1u);
        EXPECT_EQ(items[i].certChain[0].derRepresentation(), issuer.identity.certificate.derRepresentation());
    }
    EXPECT_EQ(items[0].label, "first");
    EXPECT_EQ(items[1].label, "second");
}

TEST(PKCS12, BadInputGetsItsStatusAndLeavesItemsAlone) {
    auto minted = mintIdentity("one");
    auto file = *SecPKCS12Export({{minted.identity, std::nullopt, {}}}, "right");
    // Keeps the first half, rounded down: a file of 1001 bytes is cut to 500.
    Data cut(file.begin(), file.begin() + static_cast<long>(file.size() / 2));
    // The file itself is complete here; one extra zero byte after its end must be enough for a
    // refusal.
    Data trailing = file;
    trailing.push_back(0);
    // 0x30 is the DER tag of a SEQUENCE and, read as a length, 48. The bytes therefore begin like
    // real DER, a 50-byte element, and are not refused merely for an unknown first tag.
    Data garbage(200, 0x30);
    struct Case {
        const char* name;
        Data bytes;
        std::optional<std::string> passphrase;
        OSStatus status;
    };
    // Pass phrase problems on an intact file give errSecAuthFailed. Damaged or foreign bytes give
    // errSecDecode even though the right pass phrase is supplied.
    const std::vector<Case> cases = {
        {"wrong pass phrase", file, "wrong", errSecAuthFailed},
        {"no pass phrase for a protected file", file, std::nullopt, errSecAuthFailed},
        {"empty file", {}, "right", errSecDecode},
        {"cut in half", cut, "right", errSecDecode},
        {"trailing byte", trailing, "right", errSecDecode},
        {"not PKCS#12", garbage, "right", errSecDecode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with one blank item, so that a failed import which clears, appends to or fills
        // the list is noticed by the two checks below.
        std::vector<SecPKCS12ImportItem> items(1);
        EXPECT_EQ(importing(c.bytes, c.passphrase, items), c.status);
        EXPECT_EQ(items.size(), 1u);
        EXPECT_FALSE(items[0].identity);
    }
}

/// The openssl program, the outside writer and reader of these files.
class PKCS12WithOpenSSL : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so machines without the program report a
    // skip and not a failure.
    void SetUp() override {
        if (std::system("openssl version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "openssl is not on PATH";
    }

    // The stream is a temporary, closed at the end of its statement, so the content is on disk
    // before openssl is started.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path write(const std::string& name, const Data& bytes) {
        return write(name, std::string(bytes.begin(), bytes.end()));
    }
    // A file that can't be opened reads as empty data, which then fails in the caller's checks.
    Data read(const std::string& name) {
        std::ifstream in(folder.path() / name, std::ios::binary);
        return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Runs inside the folder, so arguments can use bare file names. The result is 0 only if both
    // the cd and openssl succeed; openssl's output goes to log.txt. The arguments pass through the
    // shell unquoted.
    int run(const std::string& arguments) {
        return std::system(
            ("cd '" + folder.path().string() + "' && openssl " + arguments + " > log.txt 2>&1").c_str());
    }

    ScopedTemporaryDirectory folder{"pkcs12"};
};

TEST_F(PKCS12WithOpenSSL, ItsFilesImport) {
    auto leaf = mintIdentity("leaf");
    auto rsa = mintIdentity("rsa", "RSA");
    // This certificate did not issue the leaf, since each minted certificate is self-signed. It
    // still has to appear in the leaf's chain when the file carries it.
    auto ca = mintIdentity("ca");
    write("leaf.pem", leaf.certificatePEM);
    write("leaf.key", leaf.keyPEM);
    write("rsa.pem", rsa.certificatePEM);
    write("rsa.key", rsa.keyPEM);
    write("ca.pem", ca.certificatePEM);
    struct Case {
        const char* name;
        std::string arguments;
        std::string passphrase;
        const MintedIdentity* identity; // none: a file of certificates only
        std::size_t chain;
    };
    // With -keypbe NONE and -certpbe NONE the contents are plain, and the pass phrase serves only
    // the integrity check. The file made with -nokeys must give one item that has no identity and
    // carries the certificate in its chain.
    const std::vector<Case> cases = {
        {"defaults with a chain",
         "-in leaf.pem -inkey leaf.key -certfile ca.pem -name leaf -passout pass:secret", "secret", &leaf, 1},
        {"RSA key", "-in rsa.pem -inkey rsa.key -passout pass:secret", "secret", &rsa, 0},
        {"unencrypted bags", "-in leaf.pem -inkey leaf.key -keypbe NONE -certpbe NONE -passout pass:secret",
         "secret", &leaf, 0},
        {"empty pass phrase", "-in leaf.pem -inkey leaf.key -passout pass:", "", &leaf, 0},
        {"certificates only", "-in ca.pem -nokeys -passout pass:secret", "secret", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round overwrites file.p12, so the import below sees the current case's file.
        ASSERT_EQ(run("pkcs12 -export " + c.arguments + " -out file.p12"), 0);
        std::vector<SecPKCS12ImportItem> items;
        ASSERT_EQ(importing(read("file.p12"), c.passphrase, items), errSecSuccess);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].certChain.size(), c.chain);
        if (!c.identity) {
            EXPECT_FALSE(items[0].identity);
            continue;
        }
        ASSERT_TRUE(items[0].identity);
        EXPECT_EQ(items[0].identity->certificate.derRepresentation(),
                  c.identity->identity.certificate.derRepresentation());
        EXPECT_TRUE(keyMatchesCertificate(*items[0].identity));
    }
    // file.p12 is still the one from the last case, certificates only, so a wrong pass phrase must
    // be refused even where no key is stored. The temporary vector lives until the end of the
    // expression, long enough for the reference parameter.
    EXPECT_EQ(importing(read("file.p12"), "not it", *std::make_unique<std::vector<SecPKCS12ImportItem>>()),
              errSecAuthFailed);
}

TEST_F(PKCS12WithOpenSSL, ReadsOurFiles) {
    auto minted = mintIdentity("ours");
    write("ours.p12", *SecPKCS12Export({{minted.identity, "ours", {}}}, "secret"));
    // With -nodes the key is written unencrypted, which is why its header reads BEGIN PRIVATE KEY
    // below.
    ASSERT_EQ(run("pkcs12 -in ours.p12 -passin pass:secret -nodes -out both.pem"), 0);
    auto both = read("both.pem");
    const std::string text(both.begin(), both.end());
    // Finding the exact PEM text means the certificate came through byte for byte.
    EXPECT_NE(text.find(minted.certificatePEM), std::string::npos);
    EXPECT_NE(text.find("friendlyName: ours"), std::string::npos);
    EXPECT_NE(text.find("BEGIN PRIVATE KEY"), std::string::npos);
    // A reader that ignored the pass phrase would make the success above meaningless.
    EXPECT_NE(run("pkcs12 -in ours.p12 -passin pass:wrong -nodes -out none.pem"), 0);
}

} // namespace
} // namespace hvk
