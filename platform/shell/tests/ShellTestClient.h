/*
 * Turns Beast's asynchronous operations into blocking calls with a time limit. Each call starts an
 * operation on an io_context that has no thread of its own, then runUntil() runs that context on
 * the caller's thread until the handler sets a flag. The handlers write to locals of the call, so
 * runUntil() doesn't return before they have finished, even on a time-out. httpRequest() uses a
 * new context and socket each time, while WsClient keeps one of each for its connection. On a
 * WsClient, connect() must come before the other operations.
 */
#pragma once
// A small loopback client for the server tests: HTTP requests and a WebSocket, every operation
// bounded by a deadline so a faulty server fails a test instead of hanging it.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace hvk::test {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;
using namespace std::chrono_literals;

struct HttpReply {
    int status = 0;
    std::map<std::string, std::string> headers; // names lower case
    std::string body;
    // The lookup is exact, so the name must be given in lower case. A missing header and an empty
    // one both give an empty string.
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

inline std::string hostHeader(std::uint16_t port) {
    return "127.0.0.1:" + std::to_string(port);
}

// Runs `ioc` until `done` or the deadline; on time-out closes `socket` and drains the handlers.
template <class Socket>
bool runUntil(boost::asio::io_context& ioc, Socket& socket, const bool& done,
              std::chrono::milliseconds limit = 5s) {
    // A context that ran out of work stays stopped and would return at once. WsClient uses the
    // same one for operation after operation, so it is restarted here.
    ioc.restart();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Each step waits at most 50 ms, so the deadline is checked regularly even when nothing
    // happens. The flag needs no lock because handlers run on this same thread.
    while (!done && std::chrono::steady_clock::now() < deadline)
        ioc.run_one_for(50ms);
    // Checked before the time, so an operation that finished in the last step counts as a success.
    if (done)
        return true;
    beast::error_code ignored;
    // Closing the socket aborts the pending operation, and run() then delivers its handler.
    // Without this, the handler would later write to locals of a caller that has already returned.
    socket.close(ignored);
    ioc.restart();
    ioc.run();
    return false;
}

/// One request on a fresh connection. `host` empty sends no Host header.
inline std::optional<HttpReply> httpRequest(std::uint16_t port, http::verb method, const std::string& target,
                                            std::map<std::string, std::string> headers = {},
                                            std::optional<std::string> host = std::nullopt) {
    boost::asio::io_context ioc;
    tcp::socket socket(ioc);
    beast::error_code ec;
    socket.connect({boost::asio::ip::address_v4::loopback(), port}, ec);
    // A refused connection ends here, which is how callers notice that no server is listening.
    if (ec)
        return std::nullopt;
    http::request<http::string_body> req{method, target, 11};
    // No value means the default host, while an empty string means that the header is left out.
    const auto hostValue = host.value_or(hostHeader(port));
    if (!hostValue.empty())
        req.set(http::field::host, hostValue);
    // set() replaces a field of the same name, so a Host entry in headers wins over the one set
    // above.
    for (auto& [name, value] : headers)
        req.set(name, value);
    req.keep_alive(false);
    req.prepare_payload();

    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // Raised above Beast's default limit so that large files don't fail as a parser error.
    parser.body_limit(64 * 1024 * 1024);
    // An answer to HEAD may state a Content-Length but has no body. Without the skip, the parser
    // would wait for bytes that don't come.
    parser.skip(method == http::verb::head);
    bool done = false;
    // The read is started from the write's handler, so the flag is set once: by a failed write or
    // by the end of the read.
    http::async_write(socket, req, [&](beast::error_code wec, std::size_t) {
        if (wec) {
            ec = wec;
            done = true;
            return;
        }
        http::async_read(socket, buffer, parser, [&](beast::error_code rec, std::size_t) {
            ec = rec;
            done = true;
        });
    });
    // ec is looked at after runUntil(), when the handlers have set it. A time-out and a broken
    // connection both give nullopt, whereas an HTTP error status is still a reply.
    if (!runUntil(ioc, socket, done) || ec)
        return std::nullopt;
    HttpReply reply;
    auto res = parser.release();
    reply.status = static_cast<int>(res.result_int());
    for (auto& field : res) {
        std::string name(field.name_string());
        // The cast to unsigned char is needed because tolower() is undefined for negative values.
        for (auto& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // If a header is repeated, the last value stays.
        reply.headers[name] = std::string(field.value());
    }
    reply.body = std::move(res.body());
    return reply;
}

inline std::optional<HttpReply> get(std::uint16_t port, const std::string& target,
                                    std::map<std::string, std::string> headers = {},
                                    std::optional<std::string> host = std::nullopt) {
    return httpRequest(port, http::verb::get, target, std::move(headers), std::move(host));
}

class WsClient {
public:
    /// Performs the upgrade; returns the HTTP status of the answer (101 on success, 0 when the
    /// connection failed).
    int connect(std::uint16_t port, const std::string& target,
                std::optional<std::string> origin = std::nullopt,
                std::optional<std::string> host = std::nullopt) {
        beast::error_code ec;
        ws_.next_layer().connect({boost::asio::ip::address_v4::loopback(), port}, ec);
        if (ec)
            return 0;
        // The decorator is kept by the stream and runs during the handshake, so it holds its own
        // copy of the origin.
        if (origin)
            ws_.set_option(websocket::stream_base::decorator(
                [o = *origin](websocket::request_type& req) { req.set(http::field::origin, o); }));
        websocket::response_type res;
        bool done = false;
        ws_.async_handshake(res, host.value_or(hostHeader(port)), target, [&](beast::error_code hec) {
            ec = hec;
            done = true;
        });
        if (!runUntil(ioc_, ws_.next_layer(), done))
            return 0;
        // A refused upgrade still has its answer; a connection closed before one has none.
        if (ec && ec != websocket::error::upgrade_declined)
            return 0;
        // When the upgrade was declined, res holds the server's answer, so a refusal comes back as
        // its status, such as 403.
        return static_cast<int>(res.result_int());
    }

    bool write(const std::string& text, bool asText = true) {
        ws_.text(asText);
        beast::error_code ec;
        bool done = false;
        // The buffer only refers to text, which stays alive because the call blocks until the
        // handler has run.
        ws_.async_write(boost::asio::buffer(text), [&](beast::error_code wec, std::size_t) {
            ec = wec;
            done = true;
        });
        return runUntil(ioc_, ws_.next_layer(), done, 10s) && !ec;
    }

    /// The next message, or nullopt with `lastError()` set when the connection ended or the wait
    /// timed out (the connection is unusable after a time-out).
    std::optional<std::string> read(std::chrono::milliseconds limit = 5s) {
        beast::flat_buffer buffer;
        bool done = false;
        ws_.async_read(buffer, [&](beast::error_code rec, std::size_t) {
            // Set by successful reads too, so an earlier error doesn't linger. write() and close()
            // leave it alone.
            error_ = rec;
            done = true;
        });
        if (!runUntil(ioc_, ws_.next_layer(), done, limit)) {
            // Must come after runUntil(), whose cleanup runs the handler and stores the abort
            // error in error_.
            error_ = boost::asio::error::timed_out;
            return std::nullopt;
        }
        if (error_)
            return std::nullopt;
        return beast::buffers_to_string(buffer.data());
    }

    void close() {
        bool done = false;
        // The handler drops the error, so a close that fails looks the same as one that succeeds.
        ws_.async_close(websocket::close_code::normal, [&](beast::error_code) { done = true; });
        runUntil(ioc_, ws_.next_layer(), done);
    }

    beast::error_code lastError() const { return error_; }
    websocket::close_reason closeReason() const { return ws_.reason(); }
    tcp::socket& socket() { return ws_.next_layer(); }

private:
    // Declared before ws_, which is constructed from it and has to be destroyed first.
    boost::asio::io_context ioc_;
    websocket::stream<tcp::socket> ws_{ioc_};
    beast::error_code error_;
};

} // namespace hvk::test
