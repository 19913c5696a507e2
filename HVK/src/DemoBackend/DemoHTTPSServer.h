#pragma once
// A small HTTPS server on 127.0.0.1: one thread accepts, each connection is served on a thread of
// its own with keep-alive, and every request goes to one handler. Its resources are bounded: a
// cap on open connections (at which slow or silent clients give way), a time for each request,
// times for the handshake and a request's head when given, and a back-off when accepting fails
// (a full file table).
#include "DemoBackend/DemoBackend.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct DemoHTTPSServerLimits {
    /// At the cap a new connection takes the place of the one that has waited longest for a
    /// whole request head (in its handshake, idle, or slow or silent); when every connection is
    /// being answered, the new one is closed as soon as it is accepted.
    std::size_t maxConnections = 64;
    /// From the accept to the end of the TLS handshake; none unless given. The app's handshake
    /// waits for its main queue, which answers the server's certificate and the request for its
    /// own: on a busy machine it takes as long as that queue does, and a fixed time cut the
    /// app's calls off (an activation failed). The cap bounds the silent ones.
    std::optional<std::chrono::milliseconds> handshakeTimeout;
    /// From the end of one answer (or the handshake) to the end of the next request, and for
    /// writing an answer.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(30);
    /// From a request's first byte to the end of its head, when given: a client dripping its
    /// head is closed. Without it the cap bounds such clients, as it does silent ones.
    std::optional<std::chrono::milliseconds> requestHeadTimeout;
};

/// Mutual TLS: every connection must present a client certificate issued by `issuerPEM` (valid
/// now, for client use); a connection without one fails its handshake. The handler sees the
/// certificate in `DemoHTTPRequest::clientCertificateDER`.
struct DemoClientCertificates {
    std::string issuerPEM;
};

class DemoHTTPSServer {
public:
    using Handler = std::function<DemoHTTPResponse(const DemoHTTPRequest&)>;

    /// Listens at once on a free port; throws when the certificate or the socket cannot be used.
    DemoHTTPSServer(const DemoCertificate& certificate, Handler handler, DemoHTTPSServerLimits limits = {},
                    std::optional<DemoClientCertificates> clientCertificates = std::nullopt);
    /// Stops accepting, ends the open connections and waits for their threads.
    ~DemoHTTPSServer();

    std::uint16_t port() const;
    /// Connections being served now (not those that gave way and are ending).
    std::size_t openConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
