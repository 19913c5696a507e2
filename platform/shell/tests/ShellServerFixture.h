/*
 * Runs a ShellServer on a temporary web root for a test and collects what its callbacks report.
 * startServer connects the handlers to a Recorder, starts the server and keeps its port, from
 * which the request helpers build their origin and connections. Callbacks and test code may be on
 * different threads, so the Recorder's lists share one mutex and one condition variable. A test
 * acts through a client, then waits on the Recorder for the number of events it expects.
 */
#pragma once
#include "ShellTestClient.h"
#include "TempWebRoot.h"
#include "shell/ShellServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hvk::test {

// What the server's handlers saw, collected across threads.
class Recorder {
public:
    void message(ConnectionId id, std::string text) {
        std::lock_guard lock(mutex_);
        messages_.emplace_back(id, std::move(text));
        // Waiters for messages, opens and closes share this condition variable, so all are woken
        // and each checks its own list.
        changed_.notify_all();
    }
    void opened(ConnectionId id) {
        std::lock_guard lock(mutex_);
        opened_.push_back(id);
        changed_.notify_all();
    }
    void closed(ConnectionId id) {
        std::lock_guard lock(mutex_);
        closed_.push_back(id);
        changed_.notify_all();
    }
    /// Waits until `count` messages have arrived; returns them all.
    std::vector<std::pair<ConnectionId, std::string>> waitForMessages(std::size_t count,
                                                                      std::chrono::milliseconds limit = 5s) {
        std::unique_lock lock(mutex_);
        // A timeout is no failure here: whatever has arrived is returned, so the caller must check
        // the size. The copy is made under the lock.
        changed_.wait_for(lock, limit, [&] { return messages_.size() >= count; });
        return messages_;
    }
    std::vector<ConnectionId> waitForOpened(std::size_t count, std::chrono::milliseconds limit = 5s) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [&] { return opened_.size() >= count; });
        return opened_;
    }
    std::vector<ConnectionId> waitForClosed(std::size_t count, std::chrono::milliseconds limit = 5s) {
        std::unique_lock lock(mutex_);
        // With a limit of 0ms this only looks at the present state, which is how tests check that
        // nothing has closed.
        changed_.wait_for(lock, limit, [&] { return closed_.size() >= count; });
        return closed_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<ConnectionId, std::string>> messages_;
    std::vector<ConnectionId> opened_;
    std::vector<ConnectionId> closed_;
};

class ShellServerTest : public ::testing::Test {
protected:
    void startServer(ShellServerOptions options = {}) {
        // Overwrites the caller's webRoot, so tests pass {} for it.
        options.webRoot = web.root();
        server = std::make_unique<ShellServer>(options);
        // Handlers must be set before start(); setMessageHandler throws std::logic_error on a
        // running server.
        server->setMessageHandler(
            [this](ConnectionId id, std::string text) { recorder.message(id, std::move(text)); });
        server->setOpenHandler([this](ConnectionId id) { recorder.opened(id); });
        server->setCloseHandler([this](ConnectionId id) { recorder.closed(id); });
        server->start();
        port = server->port();
    }
    void SetUp() override { startServer(); }

    // Adds the query itself, so path must not have one already.
    std::string withToken(const std::string& path) const { return path + "?token=" + server->token(); }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }

    /// A connected page client, with the open reported by the server.
    std::unique_ptr<WsClient> connectPage() {
        auto client = std::make_unique<WsClient>();
        // 101 is the status of an accepted WebSocket upgrade. The check is not fatal, so the
        // client is returned even if it fails.
        EXPECT_EQ(client->connect(port, withToken("/ws"), origin()), 101);
        return client;
    }

    TempWebRoot web;
    Recorder recorder;
    // Declared after recorder and so destroyed before it: a handler that runs during shutdown
    // still finds its lists.
    std::unique_ptr<ShellServer> server;
    std::uint16_t port = 0;
};

} // namespace hvk::test
