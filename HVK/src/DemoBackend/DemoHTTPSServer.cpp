#include "DemoBackend/DemoHTTPSServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <sys/socket.h>

namespace hvk {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
// The largest request body taken: the calls' bodies are a few hundred bytes.
constexpr std::uint64_t bodyLimit = 64 * 1024;
// What is read at first to see that a request has begun.
constexpr std::size_t firstReadChunk = 4096;
} // namespace

struct DemoHTTPSServer::Impl {
    using Clock = std::chrono::steady_clock;

    Handler handler;
    DemoHTTPSServerLimits limits;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::uint16_t port = 0;
    std::thread acceptThread;

    std::thread watchdogThread;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    struct Connection {
        std::thread thread;
        int fd = -1;
        bool done = false;
        /// The blocking step under way must end by then, or the watchdog shuts the socket.
        Clock::time_point deadline = Clock::time_point::max();
        /// From the accept, or the end of an answer, to the end of the next request's head.
        bool waiting = true;
        Clock::time_point waitingSince = Clock::now();
        /// Its socket was shut to make room for a new connection; its thread is ending.
        bool gaveWay = false;
    };
    std::list<Connection> open;

    static Clock::time_point deadlineAfter(std::optional<std::chrono::milliseconds> within) {
        return within ? Clock::now() + *within : Clock::time_point::max();
    }

    void setDeadline(Connection& connection, std::optional<std::chrono::milliseconds> within) {
        std::lock_guard lock(mutex);
        connection.deadline = deadlineAfter(within);
    }

    void serve(Connection& connection, asio::ssl::stream<tcp::socket&>& stream) {
        beast::flat_buffer buffer;
        for (;;) {
            http::request_parser<http::string_body> parser;
            parser.body_limit(bodyLimit);
            parser.header_limit(16 * 1024);
            beast::error_code ec;
            if (buffer.size() == 0) {
                // Idle until the next request begins.
                setDeadline(connection, limits.requestTimeout);
                const auto n = stream.read_some(buffer.prepare(firstReadChunk), ec);
                if (ec)
                    return;
                buffer.commit(n);
            }
            // The whole head within its own time when there is one, however it is dripped.
            setDeadline(connection, std::min(limits.requestHeadTimeout.value_or(limits.requestTimeout),
                                             limits.requestTimeout));
            http::read_header(stream, buffer, parser, ec);
            if (ec)
                return;
            {
                std::lock_guard lock(mutex);
                connection.waiting = false;
                connection.deadline = Clock::now() + limits.requestTimeout;
            }
            http::read(stream, buffer, parser, ec);
            if (ec)
                return;
            auto& req = parser.get();
            DemoHTTPRequest request;
            request.method = std::string(req.method_string());
            request.target = std::string(req.target());
            request.host = std::string(req[http::field::host]);
            request.body = req.body();
            for (const auto& field : req)
                request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
            if (X509* peer = SSL_get0_peer_certificate(stream.native_handle())) {
                unsigned char* der = nullptr;
                const int length = i2d_X509(peer, &der);
                if (length > 0)
                    request.clientCertificateDER = Data(der, der + length);
                OPENSSL_free(der);
            }

            {
                // The handler's own time is not the client's to use up.
                std::lock_guard lock(mutex);
                connection.deadline = Clock::time_point::max();
            }
            DemoHTTPResponse response;
            try {
                response = handler(request);
            } catch (const std::exception&) {
                response = DemoHTTPResponse{500, R"({"status":500})", {{"Content-Type", "application/json"}}};
            }
            http::response<http::string_body> res;
            res.version(req.version());
            res.result(static_cast<unsigned>(response.status));
            for (const auto& [name, value] : response.headers)
                res.insert(name, value);
            res.body() = std::move(response.body);
            res.keep_alive(req.keep_alive());
            res.prepare_payload();
            setDeadline(connection, limits.requestTimeout);
            http::write(stream, res, ec);
            if (ec || !req.keep_alive())
                return;
            std::lock_guard lock(mutex);
            connection.waiting = true;
            connection.waitingSince = Clock::now();
        }
    }

    void handle(Connection& connection, tcp::socket socket) {
        try {
            asio::ssl::stream<tcp::socket&> stream(socket, tls);
            beast::error_code ec;
            setDeadline(connection, limits.handshakeTimeout);
            stream.handshake(asio::ssl::stream_base::server, ec);
            if (ec)
                return;
            serve(connection, stream);
            stream.shutdown(ec);
            socket.shutdown(tcp::socket::shutdown_both, ec);
        } catch (const std::exception&) {
            // A broken connection ends only itself.
        }
    }

    void acceptLoop() {
        constexpr std::chrono::milliseconds firstBackoff{10};
        constexpr std::chrono::milliseconds longestBackoff{1000};
        std::chrono::milliseconds backoff{0};
        for (;;) {
            beast::error_code ec;
            tcp::socket socket(io);
            acceptor->accept(socket, ec);
            std::unique_lock lock(mutex);
            reapFinished();
            if (stopping)
                return;
            if (ec) {
                // A full file table (or no memory) fails every accept at once: wait, not spin.
                backoff = backoff.count() == 0 ? firstBackoff : std::min(backoff * 2, longestBackoff);
                wake.wait_for(lock, backoff, [this] { return stopping; });
                continue;
            }
            backoff = std::chrono::milliseconds{0};
            if (servedConnections() >= limits.maxConnections && !makeRoom()) {
                socket.close(ec);
                continue;
            }
            socket.set_option(tcp::no_delay(true), ec);
            auto& connection = open.emplace_back();
            connection.fd = socket.native_handle();
            connection.deadline = deadlineAfter(limits.handshakeTimeout);
            connection.thread = std::thread([this, &connection, s = std::move(socket)]() mutable {
                handle(connection, std::move(s));
                std::lock_guard lock(mutex);
                connection.fd = -1;
                connection.done = true;
            });
        }
    }

    // Shuts the sockets of connections past their deadline; their blocked reads then end.
    void watchdog() {
        const auto period = std::max(std::chrono::milliseconds{10},
                                     std::min({limits.handshakeTimeout.value_or(limits.requestTimeout),
                                               limits.requestTimeout,
                                               limits.requestHeadTimeout.value_or(limits.requestTimeout)}) /
                                         4);
        std::unique_lock lock(mutex);
        while (!wake.wait_for(lock, period, [this] { return stopping; })) {
            const auto now = Clock::now();
            for (auto& connection : open)
                if (connection.fd >= 0 && connection.deadline <= now) {
                    ::shutdown(connection.fd, SHUT_RDWR);
                    connection.deadline = Clock::time_point::max();
                }
        }
    }

    std::size_t servedConnections() const {
        return static_cast<std::size_t>(
            std::count_if(open.begin(), open.end(), [](const Connection& c) { return !c.done && !c.gaveWay; }));
    }

    // At the cap, the connection that has waited longest for a whole request head gives way, so
    // slow clients cannot hold every slot; one being answered keeps its own. Under the lock.
    bool makeRoom() {
        Connection* longest = nullptr;
        for (auto& connection : open)
            if (connection.waiting && !connection.gaveWay && connection.fd >= 0 &&
                (!longest || connection.waitingSince < longest->waitingSince))
                longest = &connection;
        if (!longest)
            return false;
        longest->gaveWay = true;
        ::shutdown(longest->fd, SHUT_RDWR);
        return true;
    }

    void reapFinished() {
        for (auto it = open.begin(); it != open.end();) {
            if (it->done) {
                it->thread.join();
                it = open.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

/// Asks every connection for a certificate of `issuerPEM` and refuses the handshake without one.
void requireClientCertificates(asio::ssl::context& tls, const std::string& issuerPEM) {
    SSL_CTX* context = tls.native_handle();
    BIO* bio = BIO_new_mem_buf(issuerPEM.data(), static_cast<int>(issuerPEM.size()));
    X509* issuer = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!issuer)
        throw std::runtime_error("the client certificates' issuer cannot be read");
    const bool added = X509_STORE_add_cert(SSL_CTX_get_cert_store(context), issuer) == 1 &&
                       SSL_CTX_add_client_CA(context, issuer) == 1;
    X509_free(issuer);
    if (!added)
        throw std::runtime_error("the client certificates' issuer cannot be used");
    X509_VERIFY_PARAM_set_purpose(SSL_CTX_get0_param(context), X509_PURPOSE_SSL_CLIENT);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    // Every connection shows its certificate afresh: no resumed sessions.
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    SSL_CTX_set_options(context, SSL_OP_NO_TICKET | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_num_tickets(context, 0);
}

} // namespace

DemoHTTPSServer::DemoHTTPSServer(const DemoCertificate& certificate, Handler handler,
                                 DemoHTTPSServerLimits limits,
                                 std::optional<DemoClientCertificates> clientCertificates)
    : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    impl_->limits = limits;
    impl_->tls.use_certificate_chain(asio::buffer(certificate.certificatePEM));
    impl_->tls.use_private_key(asio::buffer(certificate.privateKeyPEM), asio::ssl::context::pem);
    if (clientCertificates)
        requireClientCertificates(impl_->tls, clientCertificates->issuerPEM);
    impl_->acceptor = std::make_unique<tcp::acceptor>(impl_->io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    impl_->port = impl_->acceptor->local_endpoint().port();
    {
        // The TLS stream's timers make their service on first use, which needs descriptors: made
        // now, a connection accepted while the file table is full finds it ready.
        tcp::socket socket(impl_->io);
        asio::ssl::stream<tcp::socket&> stream(socket, impl_->tls);
    }
    impl_->acceptThread = std::thread([impl = impl_.get()] { impl->acceptLoop(); });
    impl_->watchdogThread = std::thread([impl = impl_.get()] { impl->watchdog(); });
}

DemoHTTPSServer::~DemoHTTPSServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        for (auto& connection : impl_->open)
            if (connection.fd >= 0)
                ::shutdown(connection.fd, SHUT_RDWR);
    }
    impl_->wake.notify_all();
    impl_->watchdogThread.join();
    // Wakes the blocking accept so that the loop sees the stop (a shut listening socket fails its
    // accept on Linux; a connection would need a free file descriptor, which a full table lacks).
    ::shutdown(impl_->acceptor->native_handle(), SHUT_RDWR);
    impl_->acceptThread.join();
    std::list<Impl::Connection> remaining;
    {
        std::lock_guard lock(impl_->mutex);
        remaining.splice(remaining.end(), impl_->open);
    }
    for (auto& connection : remaining)
        connection.thread.join();
    beast::error_code ec;
    impl_->acceptor->close(ec);
}

std::uint16_t DemoHTTPSServer::port() const {
    return impl_->port;
}

std::size_t DemoHTTPSServer::openConnections() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(std::count_if(impl_->open.begin(), impl_->open.end(),
                                                  [](const Impl::Connection& c) { return !c.done && !c.gaveWay; }));
}

} // namespace hvk
