#pragma once
// The device's embedded server: serves the browser page that acts as the phone's display and
// carries text messages both ways over one WebSocket per open page. Loopback only, guarded by a
// per-launch token and by Host and Origin checks, so no other site or machine can drive the app.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace hvk {

using ConnectionId = std::uint64_t;

struct ShellServerOptions {
    /// Folder with the page's files (index.html, scripts, styles, node_modules for the vendored
    /// scripts). Nothing outside it is ever served.
    std::filesystem::path webRoot;
    /// 0 lets the system choose a free port.
    std::uint16_t port = 0;
    /// Incoming messages above this size are dropped; the connection stays open. A message above
    /// eight times this size (at least 8 MiB) closes the connection instead.
    std::size_t maxMessageBytes = 1024 * 1024;
    /// Outgoing messages waiting for a slow page. Beyond either cap the connection is closed: the
    /// page reconnects and gets a fresh screen, which is better than silently losing a message.
    std::size_t maxQueuedMessages = 4096;
    std::size_t maxQueuedBytes = 64 * 1024 * 1024;
    /// Folder of the app's images, served as "/assets/<name>" (".svg" when the name has no
    /// extension); empty serves none.
    std::filesystem::path assetsRoot{};
};

class ShellServer {
public:
    /// Called on the server's network thread, in the order the page sent them.
    using MessageHandler = std::function<void(ConnectionId, std::string message)>;
    /// Called on the network thread; a close still open when `stop()` runs is reported from the
    /// thread calling `stop()`, after the network thread has ended.
    using ConnectionHandler = std::function<void(ConnectionId)>;

    explicit ShellServer(ShellServerOptions options);
    ~ShellServer();
    ShellServer(const ShellServer&) = delete;
    ShellServer& operator=(const ShellServer&) = delete;

    /// Handlers must be set before `start()`; later calls throw `std::logic_error`.
    void setMessageHandler(MessageHandler handler);
    void setOpenHandler(ConnectionHandler handler);
    void setCloseHandler(ConnectionHandler handler);

    /// Binds 127.0.0.1:<port> and starts the network thread. Throws `std::runtime_error` when the
    /// web root is not a folder or the port cannot be bound.
    void start();
    /// Closes every connection and joins the network thread. Safe to call twice.
    void stop();
    bool isRunning() const;

    /// The bound port (after `start()`).
    std::uint16_t port() const;
    /// 128 random bits in hex, fixed for this server's lifetime.
    const std::string& token() const;
    /// "http://127.0.0.1:<port>/?token=<token>", the address to open.
    std::string address() const;

    /// Thread-safe; messages to one connection arrive in the order they were sent. Unknown or
    /// closed connections are ignored.
    void send(ConnectionId connection, std::string text);
    void broadcast(std::string text);
    /// Open WebSocket connections.
    std::size_t connectionCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
