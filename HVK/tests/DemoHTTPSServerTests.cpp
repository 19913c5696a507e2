#include "DemoBackend/DemoCertificate.h"
#include "DemoBackend/DemoHTTPSServer.h"
#include "testmain/ListenerProbes.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>

#include <chrono>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace hvk {
namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;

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

TEST(DemoHTTPSServer, CapsItsConnectionsAndClosesThoseThatNeverShakeHands) {
    const auto certificate = DemoCertificate::make();
    DemoHTTPSServer server(certificate, answerOK(), {.maxConnections = 2, .handshakeTimeout = 300ms, .requestTimeout = 5s});
    const int first = silentConnection(server.port());
    const int second = silentConnection(server.port());
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(eventually([&] { return server.openConnections() == 2; }));

    const auto refusedAt = std::chrono::steady_clock::now();
    const int third = silentConnection(server.port());
    ASSERT_GE(third, 0);
    EXPECT_TRUE(closedByServer(third)) << "over the cap: closed at once";
    EXPECT_LT(std::chrono::steady_clock::now() - refusedAt, 250ms);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(closedByServer(first));
    EXPECT_TRUE(closedByServer(second));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 200ms) << "not before the handshake time";
    EXPECT_LT(waited, 3s);
    EXPECT_TRUE(eventually([&] { return server.openConnections() == 0; }));
    for (const int fd : {first, second, third})
        ::close(fd);
}

TEST(DemoHTTPSServer, ClosesAConnectionThatSendsNoRequestAfterItsHandshake) {
    const auto certificate = DemoCertificate::make();
    DemoHTTPSServer server(certificate, answerOK(), {.maxConnections = 4, .handshakeTimeout = 5s, .requestTimeout = 300ms});
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_verify_mode(asio::ssl::verify_none);
    asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
    stream.next_layer().connect({asio::ip::address_v4::loopback(), server.port()});
    stream.handshake(asio::ssl::stream_base::client);
    const auto started = std::chrono::steady_clock::now();
    char byte = 0;
    boost::system::error_code ec;
    asio::read(stream, asio::buffer(&byte, 1), ec);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(ec) << "the server ended the idle connection";
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 3s);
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
