#include "DemoBackend/DemoHTTPSServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <list>
#include <mutex>
#include <thread>

#include <sys/socket.h>

namespace hvk {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
// The largest request body taken: the calls' bodies are a few hundred bytes.
constexpr std::uint64_t bodyLimit = 64 * 1024;
} // namespace

struct DemoHTTPSServer::Impl {
    Handler handler;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::uint16_t port = 0;
    std::thread acceptThread;

    std::mutex mutex;
    bool stopping = false;
    struct Connection {
        std::thread thread;
        int fd = -1;
        bool done = false;
    };
    std::list<Connection> open;

    void serve(asio::ssl::stream<tcp::socket&>& stream) {
        beast::flat_buffer buffer;
        for (;;) {
            http::request_parser<http::string_body> parser;
            parser.body_limit(bodyLimit);
            beast::error_code ec;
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
            http::write(stream, res, ec);
            if (ec || !req.keep_alive())
                return;
        }
    }

    void handle(tcp::socket socket) {
        try {
            asio::ssl::stream<tcp::socket&> stream(socket, tls);
            beast::error_code ec;
            stream.handshake(asio::ssl::stream_base::server, ec);
            if (ec)
                return;
            serve(stream);
            stream.shutdown(ec);
            socket.shutdown(tcp::socket::shutdown_both, ec);
        } catch (const std::exception&) {
            // A broken connection ends only itself.
        }
    }

    void acceptLoop() {
        for (;;) {
            beast::error_code ec;
            tcp::socket socket(io);
            acceptor->accept(socket, ec);
            std::lock_guard lock(mutex);
            reapFinished();
            if (stopping)
                return;
            if (ec)
                continue;
            socket.set_option(tcp::no_delay(true), ec);
            auto& connection = open.emplace_back();
            connection.fd = socket.native_handle();
            connection.thread = std::thread([this, &connection, s = std::move(socket)]() mutable {
                handle(std::move(s));
                std::lock_guard lock(mutex);
                connection.fd = -1;
                connection.done = true;
            });
        }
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

DemoHTTPSServer::DemoHTTPSServer(const DemoCertificate& certificate, Handler handler)
    : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    impl_->tls.use_certificate_chain(asio::buffer(certificate.certificatePEM));
    impl_->tls.use_private_key(asio::buffer(certificate.privateKeyPEM), asio::ssl::context::pem);
    impl_->acceptor = std::make_unique<tcp::acceptor>(impl_->io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    impl_->port = impl_->acceptor->local_endpoint().port();
    impl_->acceptThread = std::thread([impl = impl_.get()] { impl->acceptLoop(); });
}

DemoHTTPSServer::~DemoHTTPSServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        for (auto& connection : impl_->open)
            if (connection.fd >= 0)
                ::shutdown(connection.fd, SHUT_RDWR);
    }
    {
        // Wakes the blocking accept so that the loop sees the stop.
        beast::error_code ec;
        tcp::socket wake(impl_->io);
        wake.connect(tcp::endpoint(asio::ip::address_v4::loopback(), impl_->port), ec);
    }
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

} // namespace hvk
