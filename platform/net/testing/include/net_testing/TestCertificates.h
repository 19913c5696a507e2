#pragma once
// Certificates for loopback test servers, made fresh with OpenSSL each time a test asks.
#include <cstdint>
#include <string>
#include <vector>

namespace hvk {

enum class TestKeyType { rsa2048, rsa3072, rsa4096, ecP256 };

struct TestCertificateOptions {
    TestKeyType leafKey = TestKeyType::ecP256;
    /// With a CA the leaf is signed by a separate root certificate; without, it signs itself.
    bool withCA = false;
    TestKeyType caKey = TestKeyType::rsa2048;
    /// Subject alternative names: IP literals become IP entries, everything else DNS entries.
    std::vector<std::string> hosts = {"127.0.0.1", "localhost"};
    std::string commonName = "Loopback Test Server";
};

struct TestCertificates {
    std::string leafCertificatePEM;
    std::string leafPrivateKeyPEM;
    /// The certificate a client must trust: the CA, or the self-signed leaf.
    std::string rootCertificatePEM;
    /// Leaf first, then the CA when there is one.
    std::vector<std::vector<std::uint8_t>> chainDER;

    /// What the server presents: the leaf followed by the CA.
    std::string chainPEM() const;

    static TestCertificates generate(const TestCertificateOptions& options = {});
};

} // namespace hvk
