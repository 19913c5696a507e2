/*
 * Sets up what the authentication tests share: key parameters in the container, throwaway
 * self-signed certificates, and counts of what a fixture's keychain holds. The parameters are
 * registered by a global test environment, so once before the tests and not before each one.
 */
#include "AuthenticationTestSupport.h"

#include "di/Container.h"
#include "foundation/Base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace hvk::fixtures {

void registerKeyParameters(std::shared_ptr<const KeyParameters> parameters) {
    // The lambda holds a share of the parameters and so keeps them alive. Nothing may write
    // through the result: the object made by oneAppKeyParameters is itself const.
    Container::shared().register_<KeyTypeProtocol>([parameters] { return std::const_pointer_cast<KeyParameters>(parameters); });
}

std::shared_ptr<const KeyParameters> oneAppKeyParameters() {
    static const auto parameters = std::make_shared<const KeyParameters>();
    return parameters;
}

namespace {

// The shared configurations read the key parameters once: they are registered before any test runs.
class KeyParametersEnvironment : public ::testing::Environment {
public:
    void SetUp() override { registerKeyParameters(oneAppKeyParameters()); }
};

// GoogleTest takes ownership of the environment, so it is not deleted here.
const auto* const keyParametersEnvironment = ::testing::AddGlobalTestEnvironment(new KeyParametersEnvironment);

} // namespace

std::string issuedCertificateBase64(const std::string& commonName) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    // The issuer equals the subject, which makes the certificate self-signed. Signing comes last
    // because it covers the fields set before it.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    unsigned char* der = nullptr;
    // With der null, i2d_X509 allocates the buffer itself, hence the OPENSSL_free; a failed
    // encoding ends in an empty text.
    int length = i2d_X509(certificate, &der);
    std::string text = length > 0 ? base64Encoded(ByteView(der, std::size_t(length))) : std::string();
    OPENSSL_free(der);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return text;
}

std::size_t KeysFixture::keyCount() const {
    KeychainQuery query;
    query.itemClass = SecClass::key;
    query.matchLimit = MatchLimit::all;
    query.returnAttributes = true;
    std::vector<KeychainItem> items;
    keychain->copyMatching(query, &items);
    return items.size();
}

std::size_t KeysFixture::certificateCount() const {
    KeychainQuery query;
    query.itemClass = SecClass::certificate;
    query.matchLimit = MatchLimit::all;
    std::vector<KeychainItem> items;
    keychain->copyMatching(query, &items);
    return items.size();
}

} // namespace hvk::fixtures
