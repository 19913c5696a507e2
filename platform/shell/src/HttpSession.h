#pragma once
// One HTTP connection: static files, and the hand-over to a WebSocket session on "/ws".
#include "ServerCore.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::shell {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(ServerCore& core, boost::asio::ip::tcp::socket socket, ConnectionSlot slot);
    ~HttpSession();
    void run();
    void shutdown();
    /// Between answers, until the request's head is complete: the connection may give way to a
    /// new one when the server is full.
    bool isWaiting() const { return waiting_; }
    std::chrono::steady_clock::time_point waitingSince() const { return waitingSince_; }
    /// Hands its slot to a new connection and closes.
    void giveWay();

private:
    void readRequest();
    void readHead();
    void onRead(boost::beast::error_code ec);
    void write(boost::beast::http::response<boost::beast::http::string_body> response);
    using Response = boost::beast::http::response<boost::beast::http::string_body>;
    /// The page's document waits for the screen it shows before its socket is up.
    void awaitScreen(Response response, std::vector<std::string> languages);
    void sendDocument(std::uint64_t request, std::optional<ShellServer::DocumentScreen> screen);

    ServerCore& core_;
    ConnectionSlot slot_;
    std::uint64_t key_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    bool waiting_ = false;
    /// Numbers the documents awaited on this connection, so that a late screen finds its own.
    std::uint64_t documentRequest_ = 0;
    std::shared_ptr<Response> document_;
    boost::asio::steady_timer documentWait_;
    std::chrono::steady_clock::time_point waitingSince_{};
};

} // namespace hvk::shell
