/*
 * Runs an HTTP and WebSocket server on the loopback address, with one network thread that owns the
 * sessions, and lets other threads hand it text for the connected pages. start() binds the port,
 * arms the accept loop and the outbox wait, and then launches the thread; handlers are copied into
 * the core there, so they have to be set earlier. An accepted socket passes the connection cap in
 * admit() and becomes an HTTP session. send() and broadcast() queue text in a mutex-guarded outbox
 * and wake the network thread through an eventfd. stop() drains that outbox, closes the sessions
 * within a grace time, joins the thread and reports the connections still registered as closed.
 */
#include "shell/ShellServer.h"

#include "HttpSession.h"
#include "ServerCore.h"
#include "Token.h"
#include "WebSocketSession.h"
#include "listener/GiveWay.h"
#include "shell/DebugLog.h"
#include "shell/ServedResources.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/post.hpp>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace hvk {

namespace asio = boost::asio;
using asio::ip::tcp;
using shell::ServerCore;

namespace {

// A page that does not answer the close handshake in time is cut off.
constexpr auto stopGrace = std::chrono::seconds(2);

// Declared ahead because acceptNext and retryAcceptLater call each other.
void acceptNext(ServerCore& core);

// A failing accept (out of file handles, say) fails again at once while the connection waits in
// the backlog, so the next try waits, 10 ms doubling up to 1 s, and a streak is logged once.
void retryAcceptLater(ServerCore& core, const boost::system::error_code& ec) {
    constexpr std::chrono::milliseconds first{10};
    constexpr std::chrono::milliseconds longest{1000};
    // A back-off of zero means that no streak of failures is running, so this is its first one.
    if (core.acceptBackoff.count() == 0)
        debugLog("accept failed (" + ec.message() + "); retrying with back-off");
    // The waits run 10, 20, 40 and so on to 640 ms; the next doubling, 1280, is cut to 1000.
    core.acceptBackoff = core.acceptBackoff.count() == 0 ? first : std::min(core.acceptBackoff * 2, longest);
    core.acceptRetry.expires_after(core.acceptBackoff);
    core.acceptRetry.async_wait([&core](boost::system::error_code waited) {
        // A cancelled wait arrives with an error code. The stopping flag covers a wait that had
        // already expired when the stop cancelled it.
        if (waited || core.stopping)
            return;
        acceptNext(core);
    });
}

// At the cap, the HTTP connection that has waited longest for a whole request head gives its slot
// to the new one; a page's WebSocket and a request being answered keep theirs.
bool makeRoom(ServerCore& core) {
    if (!giveWayToANewConnection(core.httpSessions))
        return false;
    // The post-increment logs just the first of a row; admit() sets the count back when a
    // connection finds a free slot.
    if (core.gaveWayInARow++ == 0)
        debugLog("the server is full: connections waiting longest for a request give way to new ones");
    return true;
}

void admit(ServerCore& core, tcp::socket socket) {
    boost::system::error_code ignored;
    // Read once, before makeRoom can change the count, so that the streak below ends with a
    // connection that needed nobody to give way.
    const bool full = core.openConnections >= core.options.maxConnections;
    if (full && !makeRoom(core)) {
        if (core.refusedInARow++ == 0)
            debugLog("refused a connection: " + std::to_string(core.openConnections) +
                     " are open, the most allowed, and none can give way");
        // The overload with an error code does not throw, which would otherwise leave the accept
        // handler before it accepts again.
        socket.close(ignored);
        return;
    }
    if (!full)
        core.gaveWayInARow = 0;
    core.refusedInARow = 0;
    // Small messages (taps, edit results) must not wait for the delayed-ACK timer.
    socket.set_option(tcp::no_delay(true), ignored);
    // This shared pointer ends with the statement, so from here on the session lives as long as
    // something that run() started holds it.
    std::make_shared<shell::HttpSession>(core, std::move(socket), shell::ConnectionSlot(core))->run();
}

// One accept is pending at a time: its handler starts the next, directly or through the back-off
// timer, until the server stops.
void acceptNext(ServerCore& core) {
    core.acceptor.async_accept(core.ioc, [&core](boost::system::error_code ec, tcp::socket socket) {
        // Closing the acceptor aborts a pending accept; the other two checks catch one that had
        // completed just before the close.
        if (ec == asio::error::operation_aborted || !core.acceptor.is_open() || core.stopping)
            return;
        if (ec)
            return retryAcceptLater(core, ec);
        if (core.acceptBackoff.count() != 0)
            debugLog("accepting connections again");
        core.acceptBackoff = std::chrono::milliseconds{0};
        admit(core, std::move(socket));
        acceptNext(core);
    });
}

// Network thread: hands `text` to its page, or to every page.
void deliver(ServerCore& core, const std::optional<ConnectionId>& to,
             const std::shared_ptr<const std::string>& text) {
    if (to) {
        auto it = core.sockets.find(*to);
        // The page may have gone between the send and this moment; its text is then dropped.
        if (it == core.sockets.end())
            return;
        if (auto session = it->second.lock())
            session->send(text);
        return;
    }
    // The sessions are pinned first, so the walk over the map is over before send() runs and
    // nothing it causes can disturb the iteration.
    std::vector<std::shared_ptr<shell::WebSocketSession>> sessions;
    for (auto& [id, weak] : core.sockets)
        if (auto session = weak.lock())
            sessions.push_back(std::move(session));
    for (auto& session : sessions)
        session->send(text);
}

// Network thread: everything the outbox holds, in the order it was sent.
void drainOutbox(ServerCore& core) {
    std::vector<shell::Outbox::Message> messages;
    {
        std::lock_guard lock(core.outbox.mutex);
        // Swapping keeps the lock short. The flag is cleared under the same lock, so a message
        // queued after the swap writes a new wake-up instead of relying on the one just used.
        messages.swap(core.outbox.messages);
        core.outbox.wakePending = false;
    }
    for (const auto& message : messages)
        deliver(core, message.to, message.text);
}

// Network thread: waits for the outbox's wake-up. Read again after each batch is taken, so that
// a wake written meanwhile is read at once (the read tries before it waits).
void awaitOutbox(ServerCore& core) {
    // Reading an eventfd returns its counter and sets it to zero, so several wake-ups collapse
    // into one read. The buffer lives in the core because it must outlast the wait.
    core.wake.async_read_some(asio::buffer(&core.wakeCount, sizeof core.wakeCount),
                              [&core](boost::system::error_code ec, std::size_t) {
                                  if (ec == asio::error::operation_aborted || core.stopping)
                                      return;
                                  // These two codes only say that there was nothing to read, so
                                  // the loop goes on; draining an empty outbox does nothing.
                                  if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
                                      debugLog("the outbox's wake-up failed (" + ec.message() + ")");
                                      return;
                                  }
                                  drainOutbox(core);
                                  awaitOutbox(core);
                              });
}

// Any thread but the network thread: queues `text` for the network thread, waking it with the
// first message of a batch.
void enqueue(ServerCore& core, std::optional<ConnectionId> to, std::shared_ptr<const std::string> text) {
    bool wake = false;
    {
        std::lock_guard lock(core.outbox.mutex);
        core.outbox.messages.push_back({to, std::move(text)});
        // exchange returns the old flag: of three messages queued before a drain, the first sees
        // false and writes, the other two see true and leave it.
        wake = !std::exchange(core.outbox.wakePending, true);
    }
    if (!wake)
        return;
    // An eventfd takes exactly eight bytes. The write happens outside the lock, so the woken
    // thread does not run into a held mutex.
    const std::uint64_t one = 1;
    // Only a full counter refuses, and then a wake-up is waiting already.
    while (::write(core.wake.native_handle(), &one, sizeof one) < 0 && errno == EINTR) {
    }
}

} // namespace

std::optional<std::string> webRootProblem(const std::filesystem::path& webRoot) {
    return shell::StaticFiles::problem(webRoot);
}

// What the public object owns on both sides of the thread's life; the network thread holds a plain
// pointer to it, so stop() has to join before it goes.
struct ShellServer::Impl {
    ShellServerOptions options;
    std::string token = shell::makeToken();
    MessageHandler onMessage;
    ConnectionHandler onOpen;
    ConnectionHandler onClose;
    DocumentHandler onDocument;

    // Null until start() has bound the port, and kept after stop(), so that port() and late calls
    // still find it.
    std::unique_ptr<ServerCore> core;
    std::thread thread;
    std::atomic<bool> running{false};
    std::mutex mutex;
    std::condition_variable ended;
    // Guarded by mutex and signalled through ended; stop() waits on it because a thread's join has
    // no time limit.
    bool threadDone = false;

    void requireNotStarted() const {
        // start() copies the handlers, so one set later would not reach the running core.
        if (core)
            throw std::logic_error("ShellServer: handlers must be set before start()");
    }
};

ShellServer::ShellServer(ShellServerOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

ShellServer::~ShellServer() {
    // Destroying a std::thread that is still joinable ends the process, so the join must come
    // first.
    stop();
}

void ShellServer::setMessageHandler(MessageHandler handler) {
    impl_->requireNotStarted();
    impl_->onMessage = std::move(handler);
}

void ShellServer::setOpenHandler(ConnectionHandler handler) {
    impl_->requireNotStarted();
    impl_->onOpen = std::move(handler);
}

void ShellServer::setCloseHandler(ConnectionHandler handler) {
    impl_->requireNotStarted();
    impl_->onClose = std::move(handler);
}

void ShellServer::setDocumentHandler(DocumentHandler handler) {
    impl_->requireNotStarted();
    impl_->onDocument = std::move(handler);
}

void ShellServer::start() {
    if (impl_->core)
        throw std::logic_error("ShellServer: start() called twice");
    // Built in a local pointer: if opening, binding or the descriptor fails, impl_ is unchanged
    // and start() can be tried again.
    auto core = std::make_unique<ServerCore>(impl_->options, impl_->token);
    core->onMessage = impl_->onMessage;
    core->onOpen = impl_->onOpen;
    core->onClose = impl_->onClose;
    core->onDocument = impl_->onDocument;

    const tcp::endpoint endpoint{asio::ip::address_v4::loopback(), impl_->options.port};
    try {
        core->acceptor.open(endpoint.protocol());
        // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
        core->acceptor.set_option(tcp::acceptor::reuse_address(true));
        core->acceptor.bind(endpoint);
        core->acceptor.listen(asio::socket_base::max_listen_connections);
    } catch (const boost::system::system_error& e) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(impl_->options.port) + ": " +
                                 e.code().message());
    }
    // With port 0 the system picks a free one, so the real number is read back.
    core->port = core->acceptor.local_endpoint().port();
    const int wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0)
        throw std::runtime_error("cannot make the server's wake-up descriptor: " +
                                 std::error_code(errno, std::generic_category()).message());
    core->wake.assign(wakeFd);
    // Both waits are armed before the thread exists, because run() returns at once when it finds
    // no work.
    acceptNext(*core);
    awaitOutbox(*core);

    impl_->core = std::move(core);
    impl_->running = true;
    impl_->thread = std::thread([impl = impl_.get()] {
        // Set by the thread itself before any handler runs, so a send() from inside a handler
        // recognises its own thread.
        impl->core->networkThread = std::this_thread::get_id();
        try {
            impl->core->ioc.run();
        } catch (const std::exception& e) {
            debugLog(std::string("network thread ended by an exception: ") + e.what());
        }
        // Reached after an exception too, so stop() does not sit out the grace time for a thread
        // that has already ended.
        std::lock_guard lock(impl->mutex);
        impl->threadDone = true;
        impl->ended.notify_all();
    });
    servedResources().setBaseAddress("http://127.0.0.1:" + std::to_string(impl_->core->port));
    debugLog("listening on 127.0.0.1:" + std::to_string(impl_->core->port));
}

ServedResources& ShellServer::servedResources() const {
    return impl_->options.servedResources ? *impl_->options.servedResources : ServedResources::shared();
}

void ShellServer::stop() {
    // The exchange lets one call do the work; a second stop(), or one without a start, returns
    // here.
    if (!impl_->running.exchange(false))
        return;
    // The resources may be shared, so the address is cleared only if it is still this server's
    // own.
    if (servedResources().baseAddress() == "http://127.0.0.1:" + std::to_string(impl_->core->port))
        servedResources().setBaseAddress({});
    ServerCore& core = *impl_->core;
    // Sessions, timer and acceptor belong to the network thread, so the closing is posted there.
    asio::post(core.ioc, [&core] {
        // What was sent before the stop goes out before the close.
        drainOutbox(core);
        core.stopping = true;
        boost::system::error_code cancelled;
        core.wake.cancel(cancelled);
        boost::system::error_code ignored;
        core.acceptor.close(ignored);
        core.acceptRetry.cancel();
        // Held by strong pointers first, so that a session leaving the map during its shutdown
        // does not break the loop.
        std::vector<std::shared_ptr<shell::HttpSession>> http;
        for (auto& [key, weak] : core.httpSessions)
            if (auto session = weak.lock())
                http.push_back(std::move(session));
        for (auto& session : http)
            session->shutdown();
        for (auto& [id, weak] : core.sockets)
            if (auto session = weak.lock())
                session->shutdown(boost::beast::websocket::close_code::going_away);
    });
    bool cutOff = false;
    {
        std::unique_lock lock(impl_->mutex);
        // The thread ends by itself once the closed sessions leave run() without work. After two
        // seconds run() is stopped instead, with handlers left uncalled.
        if (!impl_->ended.wait_for(lock, stopGrace, [this] { return impl_->threadDone; })) {
            debugLog("stop: connections did not close in time; cutting them off");
            core.ioc.stop();
            cutOff = true;
        }
    }
    impl_->thread.join();
    if (cutOff) {
        // The network thread is gone, so the sessions can be touched from here.
        for (auto& [key, weak] : core.httpSessions)
            if (auto session = weak.lock())
                session->shutdown();
        for (auto& [id, weak] : core.sockets)
            if (auto session = weak.lock())
                session->abandon();
    }
    // Connections cut off above never reported their close.
    for (auto& [id, weak] : core.sockets) {
        if (!impl_->onClose)
            break;
        // A throwing handler must not keep the remaining connections from being reported, nor
        // leave stop(), which the destructor calls.
        try {
            impl_->onClose(id);
        } catch (const std::exception& e) {
            debugLog(std::string("close handler threw: ") + e.what());
        }
    }
    core.sockets.clear();
    core.openSockets = 0;
}

bool ShellServer::isRunning() const {
    return impl_->running;
}

std::uint16_t ShellServer::port() const {
    return impl_->core ? impl_->core->port : 0;
}

const std::string& ShellServer::token() const {
    return impl_->token;
}

std::string ShellServer::address() const {
    return "http://127.0.0.1:" + std::to_string(port()) + "/?token=" + impl_->token;
}

// From the network thread itself (a refusal, the echo), a post; from any other, the outbox.
void ShellServer::send(ConnectionId connection, std::string text) {
    ServerCore* core = impl_->core.get();
    if (!core)
        return;
    auto shared = std::make_shared<const std::string>(std::move(text));
    if (core->networkThread.load() != std::this_thread::get_id())
        return enqueue(*core, connection, std::move(shared));
    // Posted even though this is the right thread, so that a handler called from within a session
    // does not re-enter that session's send().
    asio::post(core->ioc, [core, connection, shared] { deliver(*core, connection, shared); });
}

void ShellServer::broadcast(std::string text) {
    ServerCore* core = impl_->core.get();
    if (!core)
        return;
    // One immutable string serves all the pages; their queues share it instead of copying.
    auto shared = std::make_shared<const std::string>(std::move(text));
    if (core->networkThread.load() != std::this_thread::get_id())
        return enqueue(*core, std::nullopt, std::move(shared));
    asio::post(core->ioc, [core, shared] { deliver(*core, std::nullopt, shared); });
}

std::size_t ShellServer::connectionCount() const {
    // Counts open WebSockets, not HTTP connections; the atomic load makes it readable from other
    // threads.
    return impl_->core ? impl_->core->openSockets.load() : 0;
}

} // namespace hvk
