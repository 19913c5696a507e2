#pragma once
// One page's WebSocket: a read loop handing text messages to the handler, and a write queue so
// messages reach the page in the order they were sent.
#include "ServerCore.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>
#include <memory>
#include <string>

namespace hvk::shell {

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(ServerCore& core, boost::beast::tcp_stream stream, ConnectionSlot slot);
    void run(boost::beast::http::request<boost::beast::http::string_body> upgrade);
    void send(std::shared_ptr<const std::string> text);
    void shutdown(boost::beast::websocket::close_code code);
    /// Closes the socket without a close handshake.
    void abandon();

private:
    void onAccept(boost::beast::error_code ec);
    void readSome();
    void onRead(boost::beast::error_code ec);
    void writeNext();
    void onWrite(boost::beast::error_code ec, const std::string* written);
    void closeNow();
    void finish(boost::beast::error_code ec);

    void dropSupersededFrames();

    ServerCore& core_;
    ConnectionSlot slot_;
    ConnectionId id_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    bool discarding_ = false;
    std::deque<std::shared_ptr<const std::string>> queue_;
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    bool open_ = false;
    bool finished_ = false;
    boost::beast::websocket::close_code closeCode_ = boost::beast::websocket::close_code::normal;
};

} // namespace hvk::shell
