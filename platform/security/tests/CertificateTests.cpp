#include "security/CryptoError.h"
#include "security/Keys.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// A self-signed P-256 test certificate; its pin was computed separately with the openssl tool
// (SHA-256 of the DER SubjectPublicKeyInfo).
constexpr const char* testCertificatePEM = R"(-----BEGIN CERTIFICATE-----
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
constexpr const char* testCertificatePin = "bc4ecc10ba94f1033b72f30ee7d1485b8098431c92a4b409196671a8391bdf0a";

TEST(Certificate, PinOfItsPublicKey) {
    Certificate certificate = Certificate::fromPEM(testCertificatePEM);
    EXPECT_EQ(certificate.publicKey().subjectPublicKeyInfoSHA256().hex(), testCertificatePin);
    EXPECT_EQ(certificate.publicKey().keyType(), KeyType::ecSecPrimeRandom);
    // DER round trip.
    Certificate again = Certificate::fromDER(certificate.derRepresentation());
    EXPECT_EQ(again.derRepresentation(), certificate.derRepresentation());
    EXPECT_TRUE(again.publicKey() == certificate.publicKey());
}

TEST(Certificate, DamagedInputIsAnError) {
    Data der = Certificate::fromPEM(testCertificatePEM).derRepresentation();
    Data trailing = der;
    trailing.push_back(0);
    EXPECT_THROW(Certificate::fromDER(trailing), CryptoError);
    EXPECT_THROW(Certificate::fromDER(ByteView(der).first(der.size() - 10)), CryptoError);
    EXPECT_THROW(Certificate::fromDER(Data{}), CryptoError);
    EXPECT_THROW(Certificate::fromPEM("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"),
                 CryptoError);
    EXPECT_THROW(Certificate::fromPEM(""), CryptoError);
}

} // namespace
} // namespace hvk
