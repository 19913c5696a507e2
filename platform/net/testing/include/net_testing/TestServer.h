#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests, plain or TLS. Tests register answers per
// method and path, and read back every request the server received.
#include "net_testing/TestCertificates.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

using TestHeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    /// The request target as sent: path and query.
    std::string target;
    std::string path;
    std::string query;
    TestHeaderList headers;
    std::string body;

    /// The first header of that name (case-insensitive).
    std::optional<std::string> header(std::string_view name) const;
};

struct TestResponse {
    int status = 200;
    TestHeaderList headers;
    std::string body;
    /// Time the server waits before it answers.
    std::chrono::milliseconds delay{0};
};

using TestHandler = std::function<TestResponse(const RecordedRequest&)>;

/// How an answer goes out when not in one well-formed write: a slow, stalling or old-fashioned
/// server.
struct TestDelivery {
    enum class From { statusLine, body };
    /// Where the paced part begins: the whole answer, or its body after the head went at once.
    From from = From::statusLine;
    /// Bytes of the paced part sent at once.
    std::size_t sentAtOnce = 0;
    /// Then one byte after each such pause until the answer is out or the server stops...
    std::chrono::milliseconds dripInterval{0};
    /// ...or, without a drip interval, the rest at once when this returns (called on the
    /// connection's thread; it must return before the server stops).
    std::function<void()> holdBack;
    /// No Content-Length: the body ends where the server closes the connection.
    bool closeDelimited = false;
};

class TestServer {
public:
    enum class Scheme { http, https };

    /// An HTTPS server gets a new self-signed certificate unless one is given.
    explicit TestServer(Scheme scheme = Scheme::https, std::optional<TestCertificates> certificates = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    /// Unregistered routes answer 404. A later registration of the same route replaces it.
    void route(std::string method, std::string path, TestResponse response);
    void route(std::string method, std::string path, TestHandler handler);
    void route(std::string method, std::string path, TestResponse response, TestDelivery delivery);

    /// Binds a free port on 127.0.0.1 and starts serving. Throws when binding fails.
    void start();
    /// Closes the listener and every open connection, and waits for them. Idempotent.
    void stop();

    std::uint16_t port() const;
    /// "https://127.0.0.1:PORT" (or http).
    std::string baseURL() const;
    std::string url(std::string_view pathAndQuery) const;
    const TestCertificates& certificates() const;

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(std::string_view path) const;
    void clearRequests();
    /// Connections accepted so far (a TLS handshake each, for HTTPS).
    std::size_t connectionCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
