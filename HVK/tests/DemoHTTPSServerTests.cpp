#include "DemoBackend/DemoCertificate.h"
#include "DemoBackend/DemoHTTPSServer.h"
#include "testmain/ListenerProbes.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <memory>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hvk {
namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

DemoHTTPSServer::Handler answerOK() {
    return [](const DemoHTTPRequest&) { return DemoHTTPResponse{200, "{}", {{"Content-Type", "application/json"}}}; };
}

int silentConnection(std::uint16_t port) {
    return testing::silentLoopbackConnection(port);
}

/// Waits for the server to close `fd`: true when it did (end of stream or a reset).
bool closedByServer(int fd) {
    char byte = 0;
    const auto got = ::recv(fd, &byte, 1, 0);
    return got == 0 || (got < 0 && errno == ECONNRESET);
}

template <class Condition> bool eventually(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(DemoHTTPSServer, ClosesConnectionsThatNeverShakeHands) {
    const auto certificate = DemoCertificate::make();
    DemoHTTPSServer server(certificate, answerOK(), {.maxConnections = 2, .handshakeTimeout = 300ms, .requestTimeout = 5s});
    const int first = silentConnection(server.port());
    const int second = silentConnection(server.port());
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(eventually([&] { return server.openConnections() == 2; }));

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(closedByServer(first));
    EXPECT_TRUE(closedByServer(second));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 200ms) << "not before the handshake time";
    EXPECT_LT(waited, 3s);
    EXPECT_TRUE(eventually([&] { return server.openConnections() == 0; }));
    for (const int fd : {first, second})
        ::close(fd);
}

/// True when the server closes `fd` within `limit`; what arrives before (TLS records) is skipped.
bool closedWithin(int fd, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char chunk[4096];
        const auto got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno == ECONNRESET))
            return true;
    }
}

/// A client that has shaken hands and then sends `head` (nothing, half a head...).
struct TLSClient {
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::ssl::stream<asio::ip::tcp::socket> stream{io, tls};

    explicit TLSClient(std::uint16_t port, const std::string& head = {}) {
        stream.next_layer().connect({asio::ip::address_v4::loopback(), port});
        stream.handshake(asio::ssl::stream_base::client);
        if (!head.empty())
            asio::write(stream, asio::buffer(head));
    }
    int fd() { return stream.next_layer().native_handle(); }
};

/// The status of a GET over `stream` once it is connected, or none when the exchange failed.
std::optional<int> statusOverTls(asio::ssl::stream<asio::ip::tcp::socket>& stream) {
    boost::system::error_code failed;
    stream.handshake(asio::ssl::stream_base::client, failed);
    http::request<http::empty_body> req{http::verb::get, "/", 11};
    req.set(http::field::host, "localhost");
    req.keep_alive(false);
    if (!failed)
        http::write(stream, req, failed);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    if (!failed)
        http::read(stream, buffer, res, failed);
    if (failed)
        return std::nullopt;
    return static_cast<int>(res.result_int());
}

/// The status of a GET over a connection of its own; nothing when the server shut it out. Bounded
/// only against a hang.
std::optional<int> statusOfAGet(std::uint16_t port) {
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
    boost::system::error_code ec;
    stream.next_layer().connect({asio::ip::address_v4::loopback(), port}, ec);
    if (ec)
        return std::nullopt;
    auto exchange = std::async(std::launch::async, [&] { return statusOverTls(stream); });
    if (exchange.wait_for(10s) != std::future_status::ready)
        ::shutdown(stream.next_layer().native_handle(), SHUT_RDWR);
    return exchange.get();
}

const std::string halfAHead = "GET / HTTP/1.1\r\nHost: loc";

TEST(DemoHTTPSServer, ClosesARequestHeadNotCompleteInItsTimeHoweverItIsSent) {
    const auto certificate = DemoCertificate::make();
    // A request time far beyond the wait below: only the head's own time can close them.
    DemoHTTPSServer server(certificate, answerOK(),
                           {.maxConnections = 4, .handshakeTimeout = 5s, .requestTimeout = 60s,
                            .requestHeadTimeout = 200ms});
    struct Case {
        std::string name;
        bool drip; // a header line every 50 ms after the first, for three seconds
    };
    for (const Case& c : {Case{"half a head, then nothing", false}, Case{"a head dripped line by line", true}}) {
        TLSClient client(server.port(), halfAHead + "alhost\r\n");
        const auto started = std::chrono::steady_clock::now();
        std::atomic<bool> closed{false};
        auto dripping = std::async(std::launch::async, [&] {
            for (int line = 0; c.drip && line < 60 && !closed; ++line) {
                std::this_thread::sleep_for(50ms);
                boost::system::error_code ec;
                asio::write(client.stream, asio::buffer("X-Line-" + std::to_string(line) + ": 1\r\n"), ec);
                if (ec)
                    return;
            }
        });
        EXPECT_TRUE(closedWithin(client.fd(), 10s)) << c.name << ": still open";
        closed = true;
        const auto waited = std::chrono::steady_clock::now() - started;
        dripping.wait();
        EXPECT_GE(waited, 150ms) << c.name << ": closed before its time";
    }
}

TEST(DemoHTTPSServer, WithEverySlotHeldByStalledClientsARequestIsStillAnswered) {
    const auto certificate = DemoCertificate::make();
    DemoHTTPSServer server(certificate, answerOK(),
                           {.maxConnections = 3, .handshakeTimeout = 60s, .requestTimeout = 60s,
                            .requestHeadTimeout = 60s});
    // Oldest first: one that never shakes hands, one idle after its handshake, one with half a head.
    const int silent = silentConnection(server.port());
    ASSERT_GE(silent, 0);
    ASSERT_TRUE(eventually([&] { return server.openConnections() == 1; }));
    TLSClient idle(server.port());
    TLSClient halfway(server.port(), halfAHead);
    ASSERT_TRUE(eventually([&] { return server.openConnections() == 3; }));

    EXPECT_EQ(statusOfAGet(server.port()), 200) << "the request was shut out";
    EXPECT_TRUE(closedWithin(silent, 5s)) << "the one waiting longest made room";
    EXPECT_FALSE(closedWithin(idle.fd(), 50ms));
    EXPECT_FALSE(closedWithin(halfway.fd(), 50ms));
    // Full again once the answered one has ended: the next newcomer takes the place of the one
    // idle longest after its handshake.
    ASSERT_TRUE(eventually([&] { return server.openConnections() == 2; }));
    TLSClient late(server.port(), halfAHead);
    ASSERT_TRUE(eventually([&] { return server.openConnections() == 3; }));
    EXPECT_EQ(statusOfAGet(server.port()), 200);
    EXPECT_TRUE(closedWithin(idle.fd(), 5s));
    EXPECT_FALSE(closedWithin(halfway.fd(), 50ms));
    EXPECT_FALSE(closedWithin(late.fd(), 50ms));
    ::close(silent);
}

// The app's handshake waits for its main queue, which answers the server's certificate: on a busy
// machine it takes as long as that queue does. With room to spare no fixed time cuts it off (a
// handshake of more than ten seconds failed an activation).
TEST(DemoHTTPSServer, AHandshakeTheClientTakesItsTimeOverIsAnswered) {
    const auto certificate = DemoCertificate::make();
    DemoHTTPSServer server(certificate, answerOK());
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_verify_mode(asio::ssl::verify_peer);
    std::atomic<bool> waited{false};
    tls.set_verify_callback([&](bool, asio::ssl::verify_context&) {
        if (!waited.exchange(true))
            std::this_thread::sleep_for(12s);
        return true;
    });
    asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
    stream.next_layer().connect({asio::ip::address_v4::loopback(), server.port()});
    const auto status = statusOverTls(stream);
    ASSERT_TRUE(waited);
    EXPECT_EQ(status, 200) << "the handshake was answered once the client had taken its time";
}

// Bounded by what the server does, not by how fast the machine is: the connection cannot end
// before its request time has passed since it was opened, and the only other bound, the default
// request time, lies beyond the guard.
TEST(DemoHTTPSServer, ClosesAConnectionThatSendsNoRequestAfterItsHandshake) {
    const auto certificate = DemoCertificate::make();
    constexpr auto requestTimeout = 300ms;
    constexpr auto hangGuard = 20s;
    static_assert(hangGuard < DemoHTTPSServerLimits{}.requestTimeout);
    DemoHTTPSServer server(certificate, answerOK(), {.maxConnections = 4, .handshakeTimeout = 5s, .requestTimeout = requestTimeout});
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_verify_mode(asio::ssl::verify_none);
    asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
    const auto opened = std::chrono::steady_clock::now();
    stream.next_layer().connect({asio::ip::address_v4::loopback(), server.port()});
    stream.handshake(asio::ssl::stream_base::client);
    // The session tickets after the handshake make the socket readable: the read is what waits.
    std::optional<boost::system::error_code> ended;
    std::chrono::steady_clock::duration waited{};
    char byte = 0;
    asio::async_read(stream, asio::buffer(&byte, 1), [&](boost::system::error_code ec, std::size_t) {
        ended = ec;
        waited = std::chrono::steady_clock::now() - opened;
    });
    io.run_for(hangGuard);
    ASSERT_TRUE(ended) << "the idle connection was still open after " << hangGuard.count() << " s";
    EXPECT_TRUE(*ended) << "the server ended the idle connection instead of sending something";
    EXPECT_GE(waited, requestTimeout) << "ended before its request time had passed";
}

// With the file table full every accept fails at once; the server must wait between tries instead
// of spinning a core.
TEST(DemoHTTPSServer, BacksOffWhileTheFileTableIsFull) {
    std::unique_ptr<DemoHTTPSServer> server;
    const auto certificate = DemoCertificate::make();
    const long spent = testing::processorTimeWithTheFileTableFull([&] {
        server = std::make_unique<DemoHTTPSServer>(certificate, answerOK());
        // A first connection served: the server's threads run before the table is filled.
        const int fd = silentConnection(server->port());
        eventually([&] { return server->openConnections() == 1; });
        ::close(fd);
        return server->port();
    });
    ASSERT_GE(spent, 0) << "the child reported nothing";
    EXPECT_LT(spent, 200) << "milliseconds of processor time in one second";
}

} // namespace
} // namespace hvk
