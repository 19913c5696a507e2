#pragma once
// The device's embedded server: serves the browser page that acts as the phone's display and
// carries text messages both ways over one WebSocket per open page. Loopback only, guarded by a
// per-launch token and by Host and Origin checks, so no other site or machine can drive the app.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class ServedResources;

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
    /// Outgoing messages waiting for a slow page. A full frame (`"t":"render"`) replaces an older
    /// one that is still waiting, since the page shows only the newest. Beyond either cap the
    /// connection is closed: the page reconnects and gets a fresh screen, which is better than
    /// silently losing a message.
    std::size_t maxQueuedMessages = 4096;
    std::size_t maxQueuedBytes = 64 * 1024 * 1024;
    /// Open connections (HTTP and WebSocket). At the cap a new connection takes the place of the
    /// HTTP connection that has waited longest for its next request head (an idle keep-alive one,
    /// or a slow or silent client); a WebSocket never gives way. When none can, the new connection
    /// is closed at once.
    std::size_t maxConnections = 64;
    /// A WebSocket that sends nothing, not even the pong to the server's ping, for this long is
    /// closed; browsers answer pings by themselves, so an idle but live page stays.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(60);
    /// Time for a whole HTTP request and its answer, and for an idle connection to start its
    /// next request.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(30);
    /// From a request's first byte to the end of its head: a client dripping its head is closed
    /// (a page sends it in one go).
    std::chrono::milliseconds requestHeadTimeout = std::chrono::seconds(5);
    /// Folder of the app's images, served as "/assets/<name>" (".svg" when the name has no
    /// extension); empty serves none.
    std::filesystem::path assetsRoot{};
    /// Origins ("http://127.0.0.1:<port>") whose pages the device page may show in frames (the
    /// web views' own server); none but its own otherwise.
    std::vector<std::string> frameOrigins{};
    /// What "/served/..." answers from; none: `ServedResources::shared()`. The server tells it
    /// its address while it runs.
    ServedResources* servedResources = nullptr;
};

/// Why `webRoot` cannot show the page (no index.html, or a vendored file that `npm ci` in it
/// installs is missing), as one sentence; nothing when every file the page needs is there.
std::optional<std::string> webRootProblem(const std::filesystem::path& webRoot);

class ShellServer {
public:
    /// Called on the server's network thread, in the order the page sent them.
    using MessageHandler = std::function<void(ConnectionId, std::string message)>;
    /// Called on the network thread; a close still open when `stop()` runs is reported from the
    /// thread calling `stop()`, after the network thread has ended.
    using ConnectionHandler = std::function<void(ConnectionId)>;
    /// What the page's document shows before its socket is up: markup put at the end of its head
    /// and into its (empty) element `id="display"`.
    struct DocumentScreen {
        std::string head;
        std::string display;
    };
    using DocumentReply = std::function<void(std::optional<DocumentScreen>)>;
    /// Called on the network thread for each GET of the page's document, with the languages of its
    /// Accept-Language (most preferred first). `reply` may be called from any thread while the
    /// server exists, once; the document waits for it (a few seconds at most, then it goes as it
    /// is), and goes as it is for nothing.
    using DocumentHandler = std::function<void(std::vector<std::string> languages, DocumentReply reply)>;

    explicit ShellServer(ShellServerOptions options);
    ~ShellServer();
    ShellServer(const ShellServer&) = delete;
    ShellServer& operator=(const ShellServer&) = delete;

    /// Handlers must be set before `start()`; later calls throw `std::logic_error`.
    void setMessageHandler(MessageHandler handler);
    void setOpenHandler(ConnectionHandler handler);
    void setCloseHandler(ConnectionHandler handler);
    void setDocumentHandler(DocumentHandler handler);

    /// Binds 127.0.0.1:<port> and starts the network thread. Throws `std::runtime_error` when the
    /// web root is not a folder, lacks a file the page needs, or the port cannot be bound.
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
    /// The registry "/served/..." answers from.
    ServedResources& servedResources() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
