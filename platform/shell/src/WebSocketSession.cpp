#include "WebSocketSession.h"

#include "shell/DebugLog.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/stream_base.hpp>

#include <algorithm>
#include <exception>
#include <string_view>

namespace hvk::shell {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

constexpr std::size_t readChunk = 64 * 1024;

std::string label(ConnectionId id) {
    return "ws " + std::to_string(id) + ": ";
}

// A full frame replaces the whole screen, so an older one still waiting is worth nothing. Other
// messages (patches among them, which build on the frame before) are never dropped.
bool isFullFrame(const std::string& text) {
    constexpr std::string_view tag = R"({"t":"render")";
    return text.starts_with(tag) && text.size() > tag.size() && (text[tag.size()] == ',' || text[tag.size()] == '}');
}

} // namespace

WebSocketSession::WebSocketSession(ServerCore& core, beast::tcp_stream stream, ConnectionSlot slot)
    : core_(core)
    , slot_(std::move(slot))
    , id_(core.nextConnection++)
    , ws_(std::move(stream)) {}

void WebSocketSession::run(beast::http::request<beast::http::string_body> upgrade) {
    // A page that is gone without a close, or has stopped reading, answers no ping: it is closed
    // after the idle time instead of holding its connection and queue for ever.
    auto timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.idle_timeout = core_.options.idleTimeout;
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& res) { res.set(beast::http::field::server, "hvk"); }));
    // Messages between the drop size and this one are read and thrown away; anything larger
    // is not worth reading at all and ends the connection.
    ws_.read_message_max(std::max<std::size_t>(core_.options.maxMessageBytes * 8, 8 * 1024 * 1024));
    ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code ec) { self->onAccept(ec); });
}

void WebSocketSession::onAccept(beast::error_code ec) {
    if (ec) {
        debugLog(label(id_) + "handshake failed (" + ec.message() + ")");
        return;
    }
    open_ = true;
    core_.sockets.emplace(id_, weak_from_this());
    ++core_.openSockets;
    debugLog(label(id_) + "open");
    if (core_.onOpen) {
        try {
            core_.onOpen(id_);
        } catch (const std::exception& e) {
            debugLog(label(id_) + "open handler threw: " + e.what());
        }
    }
    if (core_.stopping)
        shutdown(websocket::close_code::going_away);
    readSome();
}

void WebSocketSession::readSome() {
    ws_.async_read_some(buffer_, readChunk,
                        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
}

void WebSocketSession::onRead(beast::error_code ec) {
    if (ec)
        return finish(ec);
    if (buffer_.size() > core_.options.maxMessageBytes)
        discarding_ = true;
    if (discarding_)
        buffer_.consume(buffer_.size());
    if (ws_.is_message_done()) {
        if (discarding_) {
            debugLog(label(id_) + "dropped a message above " + std::to_string(core_.options.maxMessageBytes) +
                     " bytes");
        } else if (!ws_.got_text()) {
            debugLog(label(id_) + "dropped a binary message");
        } else if (core_.onMessage) {
            auto text = beast::buffers_to_string(buffer_.data());
            try {
                core_.onMessage(id_, std::move(text));
            } catch (const std::exception& e) {
                debugLog(label(id_) + "message handler threw: " + e.what());
            }
        }
        buffer_.consume(buffer_.size());
        discarding_ = false;
    }
    readSome();
}

void WebSocketSession::send(std::shared_ptr<const std::string> text) {
    if (!open_ || closing_ || finished_)
        return;
    if (isFullFrame(*text))
        dropSupersededFrames();
    if (queue_.size() >= core_.options.maxQueuedMessages ||
        queuedBytes_ + text->size() > core_.options.maxQueuedBytes) {
        // A close handshake would queue behind the same stalled writes, so cut the connection.
        debugLog(label(id_) + "page is not reading; dropping the connection after " +
                 std::to_string(queue_.size()) + " queued messages");
        return abandon();
    }
    queuedBytes_ += text->size();
    queue_.push_back(std::move(text));
    if (!writing_)
        writeNext();
}

void WebSocketSession::dropSupersededFrames() {
    // The front is being written and must stay until its write ends.
    auto it = queue_.begin() + (writing_ && !queue_.empty() ? 1 : 0);
    while (it != queue_.end()) {
        if (isFullFrame(**it)) {
            queuedBytes_ -= (*it)->size();
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebSocketSession::writeNext() {
    writing_ = true;
    ws_.text(true);
    // The lambda keeps the text alive even if the queue is cleared while it is written.
    auto text = queue_.front();
    ws_.async_write(boost::asio::buffer(*text),
                    [self = shared_from_this(), text](beast::error_code ec, std::size_t) {
                        self->onWrite(ec, text.get());
                    });
}

void WebSocketSession::onWrite(beast::error_code ec, const std::string* written) {
    writing_ = false;
    if (!queue_.empty() && queue_.front().get() == written) {
        queuedBytes_ -= queue_.front()->size();
        queue_.pop_front();
    }
    if (ec) {
        // The read side sees the same failure and ends the session.
        queue_.clear();
        queuedBytes_ = 0;
        closing_ = true;
        return;
    }
    if (closing_)
        return closeNow();
    if (!queue_.empty())
        writeNext();
}

void WebSocketSession::shutdown(websocket::close_code code) {
    if (closing_ || finished_)
        return;
    closing_ = true;
    closeCode_ = code;
    if (!writing_)
        closeNow();
}

void WebSocketSession::abandon() {
    closing_ = true;
    queue_.clear();
    queuedBytes_ = 0;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

void WebSocketSession::closeNow() {
    queue_.clear();
    queuedBytes_ = 0;
    ws_.async_close(closeCode_, [self = shared_from_this()](beast::error_code ec) {
        if (ec)
            debugLog(label(self->id_) + "close failed (" + ec.message() + ")");
        // The pending read ends with websocket::error::closed.
    });
}

void WebSocketSession::finish(beast::error_code ec) {
    if (finished_)
        return;
    finished_ = true;
    queue_.clear();
    queuedBytes_ = 0;
    if (!open_)
        return;
    core_.sockets.erase(id_);
    --core_.openSockets;
    debugLog(label(id_) + "closed (" + ec.message() + ")");
    if (core_.onClose) {
        try {
            core_.onClose(id_);
        } catch (const std::exception& e) {
            debugLog(label(id_) + "close handler threw: " + e.what());
        }
    }
}

} // namespace hvk::shell
