#include "webview/WebViewProxy.h"

#include "foundation/SystemRandom.h"
#include "listener/GiveWay.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/vector_body.hpp>
#include <boost/beast/http/write.hpp>

#include <array>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <sys/random.h>

namespace hvk {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

std::string randomId() {
    return hvk::randomHex(16);
}

void addCommonHeaders(HTTPHeaders& headers) {
    if (!headers.contains("Cache-Control"))
        headers.set("Cache-Control", "no-store");
    headers.set("X-Content-Type-Options", "nosniff");
    // Keeps the frame's addresses (token and frame id) from other sites, and gives the proxy the
    // page's full address on its own requests.
    headers.set("Referrer-Policy", "same-origin");
}

} // namespace

FrameResponse FrameResponse::noContent() {
    return FrameResponse{.status = 204, .headers = {}, .body = {}};
}

FrameResponse FrameResponse::redirect(const std::string& location) {
    FrameResponse response{.status = 302, .headers = {}, .body = {}};
    response.headers.set("Location", location);
    return response;
}

FrameResponse FrameResponse::text(int status, const std::string& text) {
    FrameResponse response{.status = status, .headers = {}, .body = dataFromString(text)};
    response.headers.set("Content-Type", "text/plain; charset=utf-8");
    return response;
}

struct FrameResponder::State {
    Send send;
    std::atomic<bool> answered{false};
    ~State() {
        if (!answered.exchange(true) && send)
            send(FrameResponse::noContent());
    }
};

FrameResponder::FrameResponder(Send send)
    : state_(std::make_shared<State>()) {
    state_->send = std::move(send);
}

void FrameResponder::operator()(FrameResponse response) const {
    if (state_->answered.exchange(true))
        return;
    state_->send(std::move(response));
}

namespace {

class ProxyConnection;

/// What the connections need of the proxy; apart from the io context, so that connections
/// left in it when it stops go with it.
struct ProxyState {
    explicit ProxyState(WebViewProxyOptions options)
        : options(options)
        , token(randomId()) {}

    WebViewProxyOptions options;
    std::string token;
    std::atomic<std::uint16_t> boundPort{0};
    std::atomic<std::size_t> connections{0};
    /// The open connections, for the one that gives way at the cap (on the server's thread).
    std::mutex sessionsMutex;
    std::unordered_map<std::uint64_t, std::weak_ptr<ProxyConnection>> sessions;
    std::uint64_t nextSession = 1;

    mutable std::mutex mutex;
    std::map<std::string, WebViewProxy::Handler> frames; // by prefix

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(boundPort.load()); }

    WebViewProxy::Handler frameHandler(const std::string& prefix) const {
        std::lock_guard lock(mutex);
        auto it = frames.find(prefix);
        return it == frames.end() ? WebViewProxy::Handler() : it->second;
    }
};

} // namespace

struct WebViewProxy::Impl {
    explicit Impl(WebViewProxyOptions options)
        : state(std::make_shared<ProxyState>(options)) {}

    std::shared_ptr<ProxyState> state;
    asio::io_context io;
    std::optional<tcp::acceptor> acceptor;
    asio::steady_timer acceptRetry{io};
    std::chrono::milliseconds acceptBackoff{0};
    std::thread thread;
    std::atomic<bool> running{false};

    void accept();
    void acceptLater();
};

namespace {

using Request = http::request<http::string_body>;
using Response = http::response<http::vector_body<std::uint8_t>>;

class ProxyConnection : public std::enable_shared_from_this<ProxyConnection> {
public:
    ProxyConnection(tcp::socket socket, std::shared_ptr<ProxyState> proxy)
        : stream_(std::move(socket))
        , proxy_(std::move(proxy)) {}

    ~ProxyConnection() {
        releaseSlot();
        std::lock_guard lock(proxy_->sessionsMutex);
        proxy_->sessions.erase(key_);
    }

    void start() {
        {
            std::lock_guard lock(proxy_->sessionsMutex);
            key_ = proxy_->nextSession++;
            proxy_->sessions.emplace(key_, weak_from_this());
        }
        read();
    }

    /// Between answers, until a request's head is complete.
    bool isWaiting() const { return waiting_; }
    std::chrono::steady_clock::time_point waitingSince() const { return waitingSince_; }
    /// Hands its slot to a new connection and closes.
    void giveWay() {
        waiting_ = false;
        releaseSlot();
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->close(); });
    }

private:
    void releaseSlot() {
        if (!slotReleased_.exchange(true))
            --proxy_->connections;
    }

    void read() {
        parser_.emplace();
        parser_->body_limit(proxy_->options.maxBodyBytes);
        parser_->header_limit(32 * 1024);
        waitingSince_ = std::chrono::steady_clock::now();
        waiting_ = true;
        if (buffer_.size() != 0) // a pipelined request has begun already
            return readHead();
        // An idle connection (new or kept alive) has the request time to start its next request.
        stream_.expires_after(proxy_->options.requestTimeout);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec)
                                        return self->close();
                                    self->buffer_.commit(n);
                                    self->readHead();
                                });
    }

    void readHead() {
        // The whole head within its own time, however it is dripped; then the body within the
        // request time.
        stream_.expires_after(std::min(proxy_->options.requestHeadTimeout, proxy_->options.requestTimeout));
        http::async_read_header(
            stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec)
                    return self->onRead(ec);
                self->waiting_ = false;
                self->stream_.expires_after(self->proxy_->options.requestTimeout);
                http::async_read(self->stream_, self->buffer_, *self->parser_,
                                 [self](beast::error_code ec2, std::size_t) { self->onRead(ec2); });
            });
    }

    void onRead(beast::error_code ec) {
        waiting_ = false;
        if (ec == http::error::end_of_stream || ec == asio::error::eof)
            return close();
        if (ec == http::error::body_limit)
            return plain(413, "Too large", false);
        if (ec)
            return close();
        Request request = parser_->release();
        keepAlive_ = request.keep_alive();
        handle(std::move(request));
    }

    bool hostIsOurs(const Request& request) const {
        auto count = std::distance(request.equal_range(http::field::host).first,
                                   request.equal_range(http::field::host).second);
        if (count != 1)
            return false;
        std::string host(request[http::field::host]);
        const std::string port = std::to_string(proxy_->boundPort.load());
        return host == "127.0.0.1:" + port || host == "localhost:" + port;
    }

    /// The frame prefix and the rest of the address; a root address of a page is mapped through
    /// the page's own address in the Referer.
    bool route(const Request& request, std::string& prefix, std::string& rest) const {
        std::string target(request.target());
        const std::string head = "/w/" + proxy_->token + "/";
        auto split = [&](const std::string& path) {
            if (path.compare(0, head.size(), head) != 0)
                return false;
            auto slash = path.find('/', head.size());
            if (slash == std::string::npos)
                return false;
            prefix = path.substr(0, slash + 1);
            rest = path.substr(slash + 1);
            return true;
        };
        if (split(target))
            return true;
        std::string referer(request[http::field::referer]);
        const std::string origin = proxy_->origin();
        if (target.empty() || target[0] != '/' || referer.compare(0, origin.size(), origin) != 0)
            return false;
        std::string refererRest;
        if (!split(referer.substr(origin.size())))
            return false;
        refererRest = rest;
        // "<scheme>/<authority>/..." of the referring page, with this request's own path.
        auto schemeEnd = refererRest.find('/');
        if (schemeEnd == std::string::npos || refererRest.compare(0, 2, "_/") == 0)
            return false;
        auto authorityEnd = refererRest.find_first_of("/?", schemeEnd + 1);
        rest = refererRest.substr(0, authorityEnd == std::string::npos ? refererRest.size() : authorityEnd) +
               target;
        return true;
    }

    void handle(Request request) {
        if (!hostIsOurs(request))
            return plain(403, "Forbidden", false);
        if (request.method() != http::verb::get && request.method() != http::verb::head &&
            request.method() != http::verb::post)
            return plain(405, "Method not allowed", keepAlive_);
        // Only the frame's own pages post to the proxy.
        if (request.method() == http::verb::post) {
            auto origin = request[http::field::origin];
            if (!origin.empty() && std::string(origin) != proxy_->origin())
                return plain(403, "Forbidden", false);
        }
        std::string prefix, rest;
        if (!route(request, prefix, rest))
            return plain(404, "Not found", keepAlive_);
        auto handler = proxy_->frameHandler(prefix);
        if (!handler)
            return plain(404, "Not found", keepAlive_);

        FrameRequest frameRequest;
        frameRequest.method = std::string(request.method_string());
        frameRequest.rest = std::move(rest);
        for (const auto& field : request)
            frameRequest.headers.add(std::string(field.name_string()), std::string(field.value()));
        frameRequest.body.assign(request.body().begin(), request.body().end());
        frameRequest.isNavigation = request["Sec-Fetch-Mode"] == "navigate";
        head_ = request.method() == http::verb::head;

        // The responder keeps the connection open until the app answers.
        auto self = shared_from_this();
        auto executor = stream_.get_executor();
        FrameResponder responder([self, executor](FrameResponse response) {
            asio::post(executor, [self, response = std::move(response)]() mutable {
                self->write(std::move(response));
            });
        });
        // Waiting for the app: the load may take its whole time-out.
        stream_.expires_after(proxy_->options.requestTimeout);
        handler(std::move(frameRequest), std::move(responder));
    }

    void plain(int status, const char* text, bool keepAlive) {
        keepAlive_ = keepAlive;
        write(FrameResponse::text(status, text));
    }

    void write(FrameResponse answer) {
        addCommonHeaders(answer.headers);
        response_.emplace();
        response_->result(static_cast<unsigned>(answer.status));
        response_->version(11);
        for (const auto& field : answer.headers.fields())
            response_->insert(field.first, field.second);
        if (!head_)
            response_->body() = std::move(answer.body);
        response_->keep_alive(keepAlive_);
        response_->prepare_payload();
        stream_.expires_after(proxy_->options.requestTimeout);
        http::async_write(stream_, *response_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec || !self->keepAlive_)
                                  return self->close();
                              self->read();
                          });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    std::shared_ptr<ProxyState> proxy_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<Response> response_;
    bool keepAlive_ = true;
    bool head_ = false;
    std::uint64_t key_ = 0;
    std::atomic<bool> waiting_{false};
    std::chrono::steady_clock::time_point waitingSince_{};
    std::atomic<bool> slotReleased_{false};
};

} // namespace

void WebViewProxy::Impl::acceptLater() {
    // A full file table fails every accept at once: wait, doubling up to a second, not spin.
    acceptBackoff = acceptBackoff.count() == 0 ? std::chrono::milliseconds{10}
                                               : std::min(acceptBackoff * 2, std::chrono::milliseconds{1000});
    acceptRetry.expires_after(acceptBackoff);
    acceptRetry.async_wait([this](beast::error_code waited) {
        if (!waited && running)
            accept();
    });
}

void WebViewProxy::Impl::accept() {
    acceptor->async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
        if (!running || ec == asio::error::operation_aborted)
            return;
        if (ec)
            return acceptLater();
        acceptBackoff = std::chrono::milliseconds{0};
        bool admitted = ++state->connections <= state->options.maxConnections;
        if (!admitted) {
            --state->connections;
            // A copy: the connection that gives way may go as the copy does.
            std::unordered_map<std::uint64_t, std::weak_ptr<ProxyConnection>> sessions;
            {
                std::lock_guard lock(state->sessionsMutex);
                sessions = state->sessions;
            }
            admitted = giveWayToANewConnection(sessions);
            if (admitted)
                ++state->connections;
        }
        if (admitted) {
            std::make_shared<ProxyConnection>(std::move(socket), state)->start();
        } else {
            beast::error_code ignored;
            socket.close(ignored);
        }
        accept();
    });
}

WebViewProxy& WebViewProxy::shared() {
    static WebViewProxy* proxy = [] {
        auto* made = new WebViewProxy(); // lives as long as the process: web views may outlive statics
        made->start();
        return made;
    }();
    return *proxy;
}

WebViewProxy::WebViewProxy(WebViewProxyOptions options)
    : impl_(std::make_unique<Impl>(options)) {}

WebViewProxy::~WebViewProxy() {
    stop();
}

void WebViewProxy::start() {
    if (impl_->running)
        return;
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), impl_->state->options.port);
    try {
        impl_->acceptor.emplace(impl_->io);
        impl_->acceptor->open(endpoint.protocol());
        impl_->acceptor->set_option(asio::socket_base::reuse_address(true));
        impl_->acceptor->bind(endpoint);
        impl_->acceptor->listen();
    } catch (const std::exception& e) {
        impl_->acceptor.reset();
        throw std::runtime_error(std::string("the web view proxy cannot listen: ") + e.what());
    }
    impl_->state->boundPort = impl_->acceptor->local_endpoint().port();
    impl_->running = true;
    impl_->accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

void WebViewProxy::stop() {
    if (!impl_->running.exchange(false))
        return;
    asio::post(impl_->io, [impl = impl_.get()] {
        beast::error_code ignored;
        impl->acceptor->close(ignored);
        impl->io.stop();
    });
    if (impl_->thread.joinable())
        impl_->thread.join();
}

std::uint16_t WebViewProxy::port() const {
    return impl_->state->boundPort;
}

const std::string& WebViewProxy::token() const {
    return impl_->state->token;
}

std::string WebViewProxy::origin() const {
    return impl_->state->origin();
}

std::string WebViewProxy::addFrame(Handler handler) {
    std::string prefix = "/w/" + impl_->state->token + "/" + randomId() + "/";
    std::lock_guard lock(impl_->state->mutex);
    impl_->state->frames.emplace(prefix, std::move(handler));
    return prefix;
}

void WebViewProxy::removeFrame(const std::string& prefix) {
    std::lock_guard lock(impl_->state->mutex);
    impl_->state->frames.erase(prefix);
}

} // namespace hvk
