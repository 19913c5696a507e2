#pragma once
// State shared by the server and its sessions. Everything but the atomics is touched only on the
// network thread (or after it has been joined).
#include "StaticFiles.h"
#include "shell/ShellServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hvk::shell {

class HttpSession;
class WebSocketSession;

/// Messages sent from other threads than the network thread, waiting for it. They go over in
/// batches: the first message of a batch wakes the network thread (one write to an event file
/// descriptor, made outside the lock), the others of the batch only join it.
struct Outbox {
    struct Message {
        std::optional<ConnectionId> to; ///< none: to every page
        std::shared_ptr<const std::string> text;
    };
    std::mutex mutex;
    std::vector<Message> messages;
    bool wakePending = false;
};

struct ServerCore {
    ServerCore(ShellServerOptions options, std::string token)
        : options(std::move(options))
        , token(std::move(token))
        , files(this->options.webRoot, this->options.assetsRoot) {}

    ShellServerOptions options;
    std::string token;
    StaticFiles files;
    std::uint16_t port = 0;

    ShellServer::MessageHandler onMessage;
    ShellServer::ConnectionHandler onOpen;
    ShellServer::ConnectionHandler onClose;
    ShellServer::DocumentHandler onDocument;

    bool stopping = false;
    /// Accepted connections not yet closed, HTTP and WebSocket alike (see ConnectionSlot).
    std::size_t openConnections = 0;
    /// The wait before the next accept after a failed one; zero while accepting works.
    std::chrono::milliseconds acceptBackoff{0};
    /// Connections closed at once since the last one let in.
    std::size_t refusedInARow = 0;
    /// Connections that gave way to new ones since the server was last below its cap.
    std::size_t gaveWayInARow = 0;
    std::uint64_t nextHttpKey = 1;
    std::unordered_map<std::uint64_t, std::weak_ptr<HttpSession>> httpSessions;
    std::unordered_map<ConnectionId, std::weak_ptr<WebSocketSession>> sockets;
    std::atomic<ConnectionId> nextConnection{1};
    std::atomic<std::size_t> openSockets{0};
    std::atomic<std::thread::id> networkThread{};
    Outbox outbox;
    std::uint64_t wakeCount = 0;

    // Declared last so it is destroyed first: handlers it still holds may own sessions, whose
    // destructors use the maps above.
    boost::asio::io_context ioc{1};
    boost::asio::ip::tcp::acceptor acceptor{ioc};
    boost::asio::steady_timer acceptRetry{ioc};
    /// The event descriptor that wakes the network thread for the outbox.
    boost::asio::posix::stream_descriptor wake{ioc};
};

/// One accepted connection's share of `maxConnections`, held by the session that owns the socket
/// and handed on with it from HTTP to WebSocket.
class ConnectionSlot {
public:
    ConnectionSlot() = default;
    explicit ConnectionSlot(ServerCore& core)
        : core_(&core) {
        ++core.openConnections;
    }
    ConnectionSlot(ConnectionSlot&& other) noexcept
        : core_(std::exchange(other.core_, nullptr)) {}
    ConnectionSlot& operator=(ConnectionSlot&& other) noexcept {
        if (this != &other) {
            release();
            core_ = std::exchange(other.core_, nullptr);
        }
        return *this;
    }
    ~ConnectionSlot() { release(); }

private:
    void release() {
        if (core_)
            --core_->openConnections;
        core_ = nullptr;
    }
    ServerCore* core_ = nullptr;
};

} // namespace hvk::shell
