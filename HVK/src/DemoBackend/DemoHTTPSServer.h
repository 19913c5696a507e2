#pragma once
// A small HTTPS server on 127.0.0.1: one thread accepts, each connection is served on a thread of
// its own with keep-alive, and every request goes to one handler.
#include "DemoBackend/DemoBackend.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace hvk {

class DemoHTTPSServer {
public:
    using Handler = std::function<DemoHTTPResponse(const DemoHTTPRequest&)>;

    /// Listens at once on a free port; throws when the certificate or the socket cannot be used.
    DemoHTTPSServer(const DemoCertificate& certificate, Handler handler);
    /// Stops accepting, ends the open connections and waits for their threads.
    ~DemoHTTPSServer();

    std::uint16_t port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
