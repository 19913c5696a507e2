#pragma once
// State shared by the server and its sessions. Everything but the atomics is touched only on the
// network thread (or after it has been joined).
#include "StaticFiles.h"
#include "shell/ShellServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace hvk::shell {

class HttpSession;
class WebSocketSession;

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

    bool stopping = false;
    std::uint64_t nextHttpKey = 1;
    std::unordered_map<std::uint64_t, std::weak_ptr<HttpSession>> httpSessions;
    std::unordered_map<ConnectionId, std::weak_ptr<WebSocketSession>> sockets;
    std::atomic<ConnectionId> nextConnection{1};
    std::atomic<std::size_t> openSockets{0};

    // Declared last so it is destroyed first: handlers it still holds may own sessions, whose
    // destructors use the maps above.
    boost::asio::io_context ioc{1};
    boost::asio::ip::tcp::acceptor acceptor{ioc};
};

} // namespace hvk::shell
