#pragma once
// A certificate authority made in a test: it issues server and client certificates (P-256) with a
// chosen validity, so tests can present good, expired and foreign certificates.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

struct IssuedTestCertificate {
    std::string certificatePEM;
    std::string privateKeyPEM;
    std::vector<std::uint8_t> certificateDER;
    /// PKCS#8 PrivateKeyInfo.
    std::vector<std::uint8_t> privateKeyDER;
};

enum class TestCertificatePurpose { server, client };

struct TestCertificateRequest {
    std::string commonName = "Loopback Test Client";
    TestCertificatePurpose purpose = TestCertificatePurpose::client;
    /// Subject alternative names of a server certificate (IP literals as IP entries).
    std::vector<std::string> hosts = {"127.0.0.1", "localhost"};
    /// Validity relative to now, in seconds.
    long notBeforeOffset = -3600;
    long notAfterOffset = 2L * 24 * 3600;
};

class TestCertificateAuthority {
public:
    /// A new P-256 root with `commonName`.
    explicit TestCertificateAuthority(const std::string& commonName = "Loopback Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(TestCertificateAuthority&&) noexcept;
    TestCertificateAuthority& operator=(TestCertificateAuthority&&) noexcept;

    const std::string& certificatePEM() const;
    /// The DER of the root's subject name, as a server lists it among its acceptable issuers.
    std::vector<std::uint8_t> subjectNameDER() const;

    IssuedTestCertificate issue(const TestCertificateRequest& request) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
