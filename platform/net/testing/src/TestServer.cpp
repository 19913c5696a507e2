/*
 * Runs an HTTP or HTTPS server on the loopback address inside the test process. start() binds a
 * free port and launches an accept thread, which gives each connection its own thread. That thread
 * reads requests in turn, records each one, looks up its route and writes the answer, either whole
 * or in the paced pieces a TestDelivery asks for. One mutex guards the routes, records, connection
 * list and stop flag, so routes can change while the server runs. stop() breaks open connections,
 * wakes whatever is waiting and joins the threads.
 */
#include "net_testing/TestServer.h"

#include "foundation/AsciiText.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <sys/socket.h>

namespace hvk {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Returns a copy of the first match in the order received, or nullopt when the header is absent.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (ascii::equalsIgnoringCase(key, name))
            return value;
    return std::nullopt;
}

struct TestServer::Impl {
    Scheme scheme;
    TestCertificates certificates;
    std::unique_ptr<asio::ssl::context> tls;
    asio::io_context io;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::uint16_t port = 0;
    std::thread acceptThread;

    mutable std::mutex mutex;
    // Notified by stop(), so that delayed or dripping answers give up early instead of sleeping to
    // the end.
    std::condition_variable stopped;
    bool stopping = false;
    bool running = false;
    struct Route {
        TestHandler handler;
        // Empty means the answer is written in one go by Beast.
        std::optional<TestDelivery> delivery;
    };
    // Keyed by exact method and path, without the query. Registering the same pair again replaces
    // the route.
    std::map<std::pair<std::string, std::string>, Route> routes;
    std::vector<RecordedRequest> recorded;
    // Counts accepted connections, including those whose TLS handshake then fails. Neither
    // clearRequests() nor a restart resets it.
    std::size_t connections = 0;
    struct Connection {
        std::thread thread;
        int fd = -1;
        bool done = false;
    };
    // A list, because each connection thread holds a reference to its element: erasing other
    // elements, or splicing this one into another list in stop(), leaves that reference valid.
    std::list<Connection> open;

    // Records the request before answering, so a client that has its response will find the
    // request in requests(). The route is copied under the lock and its handler runs outside it,
    // so a handler may be slow or call back into the server without blocking on the mutex.
    std::pair<TestResponse, std::optional<TestDelivery>> answer(const RecordedRequest& request) {
        Route route;
        {
            std::lock_guard lock(mutex);
            recorded.push_back(request);
            auto it = routes.find({request.method, request.path});
            if (it != routes.end())
                route = it->second;
        }
        if (!route.handler)
            return {TestResponse{404, {{"Content-Type", "text/plain"}}, "not found", {}}, std::nullopt};
        return {route.handler(request), route.delivery};
    }

    /// Waits for the answer's delay; false when the server stops meanwhile.
    bool wait(std::chrono::milliseconds delay) {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping too, so a stop that has already begun returns
        // false at once.
        return !stopped.wait_for(lock, delay, [&] { return stopping; });
    }

    template <class Stream> void serve(Stream& stream) {
        // Lives across the loop because a read can take in bytes of the next request, which the
        // next round needs.
        beast::flat_buffer buffer;
        for (;;) {
            http::request<http::string_body> req;
            beast::error_code ec;
            http::read(stream, buffer, req, ec);
            if (ec)
                return;
            RecordedRequest recordedRequest;
            recordedRequest.method = std::string(req.method_string());
            recordedRequest.target = std::string(req.target());
            // "/a?x=1" gives path "/a" and query "x=1". Without a '?' the position is npos, so
            // substr takes the whole target as the path.
            auto question = recordedRequest.target.find('?');
            recordedRequest.path = recordedRequest.target.substr(0, question);
            if (question != std::string::npos)
                recordedRequest.query = recordedRequest.target.substr(question + 1);
            for (const auto& field : req)
                recordedRequest.headers.emplace_back(std::string(field.name_string()),
                                                     std::string(field.value()));
            recordedRequest.body = req.body();

            auto [response, delivery] = answer(recordedRequest);
            if (response.delay.count() > 0 && !wait(response.delay))
                return;

            http::response<http::string_body> res;
            res.version(req.version());
            res.result(static_cast<unsigned>(response.status));
            // insert keeps repeated names as separate fields, so an answer can carry two
            // Set-Cookie headers.
            for (const auto& [name, value] : response.headers)
                res.insert(name, value);
            res.body() = std::move(response.body);
            if (delivery) {
                // A close-delimited answer gets no payload preparation and so no computed
                // Content-Length. Its end is marked by the connection closing, which is why
                // keep-alive must be off.
                res.keep_alive(req.keep_alive() && !delivery->closeDelimited);
                if (!delivery->closeDelimited)
                    res.prepare_payload();
                if (!deliver(stream, res, *delivery) || !res.keep_alive())
                    return;
                continue;
            }
            res.keep_alive(req.keep_alive());
            res.prepare_payload();
            http::write(stream, res, ec);
            if (ec || !req.keep_alive())
                return;
        }
    }

    /// Writes the answer as `delivery` says; false when the connection broke or the server stopped.
    template <class Stream>
    bool deliver(Stream& stream, const http::response<http::string_body>& res, const TestDelivery& delivery) {
        std::ostringstream head;
        head << res.base();
        const std::string bytes = head.str() + res.body();
        // With a head of 100 bytes and a body of 50, a `sentAtOnce` of 10 sends 110 bytes first
        // when counting from the body, otherwise 10. Counting from the body, 80 would make 180 and
        // is capped at the 150 there are.
        const std::size_t start = delivery.from == TestDelivery::From::body ? head.str().size() : 0;
        const std::size_t atOnce = std::min(bytes.size(), start + delivery.sentAtOnce);
        beast::error_code ec;
        asio::write(stream, asio::buffer(bytes.data(), atOnce), ec);
        if (ec)
            return false;
        // Without a drip interval the rest follows in one write. `holdBack` runs between the two
        // writes on the connection's thread, so the client has only the first part until it
        // returns; stop() joins this thread and therefore waits for it as well.
        if (delivery.dripInterval.count() == 0) {
            if (delivery.holdBack)
                delivery.holdBack();
            asio::write(stream, asio::buffer(bytes.data() + atOnce, bytes.size() - atOnce), ec);
            return !ec;
        }
        // Waits before every single byte: 40 remaining bytes at 10 ms take at least 400 ms. A stop
        // during a wait cuts the answer short.
        for (std::size_t offset = atOnce; offset < bytes.size(); ++offset) {
            if (!wait(delivery.dripInterval))
                return false;
            asio::write(stream, asio::buffer(bytes.data() + offset, 1), ec);
            if (ec)
                return false;
        }
        return true;
    }

    void handle(tcp::socket socket) {
        try {
            if (scheme == Scheme::https) {
                // The TLS stream only refers to the socket, so the plain shutdown below still
                // works once the stream is gone.
                asio::ssl::stream<tcp::socket&> stream(socket, *tls);
                beast::error_code ec;
                stream.handshake(asio::ssl::stream_base::server, ec);
                if (ec)
                    return;
                serve(stream);
                stream.shutdown(ec);
            } else {
                serve(socket);
            }
            beast::error_code ec;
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
            // Held for the rest of the round. A connection is either in `open` before stop() sets
            // its flag, and gets shut down there, or this round sees the flag and drops it.
            std::lock_guard lock(mutex);
            reapFinished();
            if (stopping)
                return;
            if (ec)
                continue;
            // Answers go out as several TLS records; without this the last one can wait for the
            // client's delayed acknowledgement.
            socket.set_option(tcp::no_delay(true), ec);
            ++connections;
            auto& connection = open.emplace_back();
            // Read before the socket moves into the thread, since a moved-from socket no longer
            // has the descriptor.
            connection.fd = socket.native_handle();
            connection.thread = std::thread([this, &connection, s = std::move(socket)]() mutable {
                handle(std::move(s));
                // This lock cannot be taken until the accept round has released the mutex, so
                // `connection.thread` is assigned before `done` can be seen.
                std::lock_guard lock(mutex);
                connection.fd = -1;
                connection.done = true;
            });
        }
    }

    // The caller must hold the mutex. Joining under it does not deadlock, because `done` is set in
    // the thread's last locked section.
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

TestServer::TestServer(Scheme scheme, std::optional<TestCertificates> certificates)
    : impl_(std::make_unique<Impl>()) {
    impl_->scheme = scheme;
    if (scheme == Scheme::https) {
        // Plain HTTP ignores any certificates passed in, and certificates() then returns a
        // default-constructed value.
        impl_->certificates = certificates ? std::move(*certificates) : TestCertificates::generate();
        impl_->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        auto chain = impl_->certificates.chainPEM();
        impl_->tls->use_certificate_chain(asio::buffer(chain));
        // The key must belong to the leaf, which chainPEM() puts first.
        impl_->tls->use_private_key(asio::buffer(impl_->certificates.leafPrivateKeyPEM),
                                    asio::ssl::context::pem);
    }
}

TestServer::~TestServer() {
    stop();
}

void TestServer::route(std::string method, std::string path, TestResponse response) {
    route(std::move(method), std::move(path), [response](const RecordedRequest&) { return response; });
}

void TestServer::route(std::string method, std::string path, TestHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{std::move(method), std::move(path)}] = Impl::Route{std::move(handler), std::nullopt};
}

void TestServer::route(std::string method, std::string path, TestResponse response, TestDelivery delivery) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{std::move(method), std::move(path)}] =
        Impl::Route{[response](const RecordedRequest&) { return response; }, std::move(delivery)};
}

// Does nothing while already running. After a stop() it can be called again, which binds anew
// while routes and recorded requests stay.
void TestServer::start() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->running)
        return;
    // Port 0 lets the system pick a free one. The acceptor is listening once constructed, so
    // clients can connect as soon as start() returns, even before the accept thread runs.
    impl_->acceptor =
        std::make_unique<tcp::acceptor>(impl_->io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    impl_->port = impl_->acceptor->local_endpoint().port();
    impl_->stopping = false;
    impl_->running = true;
    impl_->acceptThread = std::thread([this] { impl_->acceptLoop(); });
}

void TestServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->running)
            return;
        impl_->stopping = true;
        // Shutting down the sockets makes blocked reads and writes fail, which lets the connection
        // threads leave their loops.
        for (auto& connection : impl_->open)
            if (connection.fd >= 0)
                ::shutdown(connection.fd, SHUT_RDWR);
    }
    impl_->stopped.notify_all();
    {
        // Wakes the blocking accept so that the loop sees the stop.
        beast::error_code ec;
        tcp::socket wake(impl_->io);
        wake.connect(tcp::endpoint(asio::ip::address_v4::loopback(), impl_->port), ec);
    }
    impl_->acceptThread.join();
    // The accept thread has ended, so nothing more is added to `open`. The connections are moved
    // out and joined without the lock, because each thread needs the mutex to mark itself done and
    // would otherwise deadlock with this one.
    std::list<Impl::Connection> remaining;
    {
        std::lock_guard lock(impl_->mutex);
        remaining.splice(remaining.end(), impl_->open);
    }
    for (auto& connection : remaining)
        connection.thread.join();
    beast::error_code ec;
    impl_->acceptor->close(ec);
    std::lock_guard lock(impl_->mutex);
    impl_->running = false;
}

// Zero until the first start(); after stop() it still gives the last port used.
std::uint16_t TestServer::port() const {
    return impl_->port;
}

std::string TestServer::baseURL() const {
    return std::string(impl_->scheme == Scheme::https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(impl_->port);
}

std::string TestServer::url(std::string_view pathAndQuery) const {
    return baseURL() + std::string(pathAndQuery);
}

const TestCertificates& TestServer::certificates() const {
    return impl_->certificates;
}

std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded;
}

// Compares the path without its query, so "/a" also finds a request for "/a?x=1".
std::vector<RecordedRequest> TestServer::requests(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<RecordedRequest> matching;
    for (const auto& request : impl_->recorded)
        if (request.path == path)
            matching.push_back(request);
    return matching;
}

void TestServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->recorded.clear();
}

std::size_t TestServer::connectionCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->connections;
}

} // namespace hvk
