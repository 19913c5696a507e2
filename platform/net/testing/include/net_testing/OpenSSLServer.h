#pragma once
// `openssl s_server -www` on loopback as an outside TLS peer for tests: started with its
// certificate files, stopped (by its process id) when the object goes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct OpenSSLServerOptions {
    std::string certificatePEM;
    std::string privateKeyPEM;
    /// When set, the server requires a client certificate issued by this CA and refuses any other
    /// (-Verify 1 -verify_return_error); otherwise it asks for none.
    std::optional<std::string> clientCAPEM;
    /// "1.2" or "1.3"; empty for the library's default range.
    std::string tlsVersion;
};

class OpenSSLServer {
public:
    /// The openssl program on PATH; none when there is none.
    static std::optional<std::filesystem::path> program();

    /// Starts the server and waits until it listens; throws std::runtime_error when it cannot.
    explicit OpenSSLServer(const OpenSSLServerOptions& options);
    ~OpenSSLServer();
    OpenSSLServer(const OpenSSLServer&) = delete;
    OpenSSLServer& operator=(const OpenSSLServer&) = delete;

    std::uint16_t port() const { return port_; }
    /// "https://127.0.0.1:<port>/".
    std::string url() const;

private:
    void stop();

    std::filesystem::path folder_;
    int pid_ = -1;
    std::uint16_t port_ = 0;
};

} // namespace hvk
