#pragma once
// The web views' own loopback server. A web view's page is shown in a frame whose every request
// comes here: the app fetches what the frame asks for and decides every navigation, so the page
// never talks to the network itself. It listens on 127.0.0.1 on a port of its own (an origin of
// its own, apart from the device page's), and serves a frame only under "/w/<token>/<frame>/",
// with a per-launch token and a per-frame id nobody else knows.
#include "foundation/Data.h"
#include "net/HTTPHeaders.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace hvk {

/// One request of a frame, as the app sees it.
struct FrameRequest {
    std::string method;
    /// What follows the frame's prefix: "<scheme>/<host[:port]>/<path>?<query>" for a page's
    /// own addresses, "_/<endpoint>?<query>" for the frame's talk with the app. A request for an
    /// address at the server's root ("/x" from a page) is mapped through its Referer.
    std::string rest;
    HTTPHeaders headers;
    Data body;
    /// The browser loads a document (Sec-Fetch-Mode "navigate"), not a part of one.
    bool isNavigation = false;
};

struct FrameResponse {
    int status = 200;
    HTTPHeaders headers;
    Data body;

    static FrameResponse noContent();
    static FrameResponse redirect(const std::string& location);
    static FrameResponse text(int status, const std::string& text);
};

/// Answers one request, once, from any thread. A responder dropped without an answer answers
/// 204 (the frame keeps what it shows).
class FrameResponder {
public:
    using Send = std::function<void(FrameResponse)>;
    explicit FrameResponder(Send send);
    void operator()(FrameResponse response) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

struct WebViewProxyOptions {
    /// 0 lets the system choose a free port.
    std::uint16_t port = 0;
    /// Request bodies above this size are refused (413).
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    /// Open connections. At the cap a new connection takes the place of the one that has waited
    /// longest for its next request head (idle, silent or dripping it); when none waits, the new
    /// one is closed at once.
    std::size_t maxConnections = 128;
    /// Time for a request and its answer (a page may take the load's whole time-out), and for an
    /// idle connection to start its next request.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(120);
    /// From a request's first byte to the end of its head: a client dripping its head is closed
    /// (a browser sends it in one go).
    std::chrono::milliseconds requestHeadTimeout = std::chrono::seconds(5);
};

class WebViewProxy {
public:
    /// Called on the server's thread; answer through the responder.
    using Handler = std::function<void(FrameRequest, FrameResponder)>;

    /// The process's proxy, started on first use.
    static WebViewProxy& shared();

    explicit WebViewProxy(WebViewProxyOptions options = {});
    ~WebViewProxy();
    WebViewProxy(const WebViewProxy&) = delete;
    WebViewProxy& operator=(const WebViewProxy&) = delete;

    /// Binds 127.0.0.1 and starts the server's thread; throws `std::runtime_error` when it cannot.
    void start();
    /// Closes every connection and joins the thread. Safe to call twice.
    void stop();

    std::uint16_t port() const;
    const std::string& token() const;
    /// "http://127.0.0.1:<port>".
    std::string origin() const;

    /// A new frame: its path prefix "/w/<token>/<id>/" (random id).
    std::string addFrame(Handler handler);
    /// Requests of the frame get 404 from now on.
    void removeFrame(const std::string& prefix);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
