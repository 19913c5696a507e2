/*
 * Drives a live proxy over raw loopback sockets and judges it from the client's end, by which
 * sockets get closed and how soon. The first test fills a two-slot proxy and parks responders in a
 * mutex-guarded vector, so that requests stay unanswered for as long as it needs. Its steps build
 * on each other: which connection gives way depends on what the earlier ones have sent and when
 * they were opened. The second test sets one short timeout at a time and measures how long a
 * connection lasts.
 */
#include "testmain/ListenerProbes.h"
#include "webview/WebViewProxy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// MSG_NOSIGNAL makes a write to a connection the peer has closed fail instead of raising SIGPIPE,
// which would end the test process. A partial send also counts as failure.
bool sendAll(int fd, const std::string& text) {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

/// Whether the proxy closed `fd` (read its end) within `within`.
bool closedWithin(int fd, std::chrono::milliseconds within) {
    pollfd ready{fd, POLLIN, 0};
    // A timeout (0) and a poll error (negative) both count as not closed.
    if (::poll(&ready, 1, static_cast<int>(within.count())) <= 0)
        return false;
    char buffer[512];
    ssize_t size = 0;
    // Bytes that came before the close, such as an earlier answer, are read away first. The limit
    // covers only the wait for the first readable event. A final 0 is an orderly close; an error
    // such as a reset gives -1 and so false.
    while ((size = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
    }
    return size == 0;
}

// The blank line that ends an HTTP head is left out, so the proxy must go on waiting and a caller
// can still append header lines.
std::string halfAHead(const WebViewProxy& proxy) {
    return "GET /w/" + proxy.token() + "/x/ HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(proxy.port()) +
           "\r\n";
}

TEST(WebViewProxyLimits, AtTheCapTheConnectionWaitingLongestForAHeadGivesWay) {
    // Both timeouts are far longer than the 2 s waits below, so a close seen here comes from the
    // cap of two.
    WebViewProxy proxy({.maxConnections = 2, .requestTimeout = 60s, .requestHeadTimeout = 60s});
    proxy.start();
    // A request the app has not answered yet holds its slot.
    std::mutex mutex;
    std::vector<FrameResponder> unanswered;
    const auto prefix = proxy.addFrame([&](FrameRequest, FrameResponder responder) {
        std::lock_guard lock(mutex);
        unanswered.push_back(std::move(responder));
    });
    const int answering = testing::silentLoopbackConnection(proxy.port());
    ASSERT_TRUE(sendAll(answering, "GET " + prefix + "https/bank.example/ HTTP/1.1\r\nHost: 127.0.0.1:" +
                                       std::to_string(proxy.port()) + "\r\n\r\n"));
    // The first request must have reached the handler before another connection opens. Until then
    // it too would be waiting for its head, and as the oldest it would be the one to give way.
    for (int i = 0; i < 500; ++i) {
        std::lock_guard lock(mutex);
        if (!unanswered.empty())
            break;
        std::this_thread::sleep_for(10ms);
    }
    const int dripping = testing::silentLoopbackConnection(proxy.port());
    ASSERT_TRUE(sendAll(dripping, halfAHead(proxy)));
    std::this_thread::sleep_for(20ms); // so that the two wait apart
    // Full: the one waiting for its head gives way, the one being answered stays.
    const int silent = testing::silentLoopbackConnection(proxy.port());
    EXPECT_TRUE(closedWithin(dripping, 2s)) << "the dripping connection kept its slot";
    EXPECT_FALSE(closedWithin(answering, 50ms)) << "a request being answered gave way";
    // Full again: the silent one gives way to the next, which is itself silent.
    const int next = testing::silentLoopbackConnection(proxy.port());
    EXPECT_TRUE(closedWithin(silent, 2s)) << "the silent connection kept its slot";
    EXPECT_FALSE(closedWithin(next, 50ms));
    {
        std::lock_guard lock(mutex);
        // Answering does not remove the responder from the vector, so its size counts the requests
        // received so far: 1 here, then 2 and 3 below.
        ASSERT_EQ(unanswered.size(), 1u);
        unanswered.front()(FrameResponse::text(200, "done"));
    }
    const auto request = [&](int fd, const std::string& path) {
        return sendAll(fd, "GET " + prefix + "https/bank.example/" + path +
                               " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(proxy.port()) + "\r\n\r\n");
    };
    // The lock is released before each sleep so that the handler can add its responder. Gives up
    // after 500 rounds of 10 ms, about 5 s.
    const auto untilUnanswered = [&](std::size_t count) {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard lock(mutex);
                if (unanswered.size() == count)
                    return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    };
    // A complete request moves this connection from waiting to being answered, which leaves the
    // first one as the only candidate to give way.
    ASSERT_TRUE(request(next, "2"));
    ASSERT_TRUE(untilUnanswered(2));
    // The first connection is kept alive after its answer and waits for its next head.
    const int replacing = testing::silentLoopbackConnection(proxy.port());
    EXPECT_TRUE(closedWithin(answering, 2s)) << "the answered connection, idle, kept its slot";
    // With every slot held by requests being answered, a new connection is closed at once.
    ASSERT_TRUE(request(replacing, "3"));
    ASSERT_TRUE(untilUnanswered(3));
    const int refused = testing::silentLoopbackConnection(proxy.port());
    EXPECT_TRUE(closedWithin(refused, 2s)) << "a connection over the cap was kept";
    EXPECT_FALSE(closedWithin(replacing, 50ms));
    EXPECT_FALSE(closedWithin(next, 50ms));
    for (int fd : {answering, dripping, silent, next, replacing, refused})
        ::close(fd);
    {
        std::lock_guard lock(mutex);
        unanswered.clear();
    }
    proxy.stop();
}

TEST(WebViewProxyLimits, AHeadNotCompleteInItsTimeIsClosedHoweverItIsSentAndAnIdleOneInTheRequestTime) {
    // A close within 2 s can only come from the 200 ms head limit, as the request time is 60 s.
    WebViewProxy proxy({.requestTimeout = 60s, .requestHeadTimeout = 200ms});
    proxy.start();
    struct Case {
        const char* name;
        bool drip; // a header line every 50 ms, for three seconds
    };
    for (const Case& c :
         {Case{"half a head, then nothing", false}, Case{"a head dripped line by line", true}}) {
        const int fd = testing::silentLoopbackConnection(proxy.port());
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(sendAll(fd, halfAHead(proxy))) << c.name;
        // Lines are sent from a second thread while this one watches for the close. 60 lines at 50
        // ms last 3 s, longer than the 2 s watch, so a limit that began anew with each line would
        // leave the connection open and fail the test.
        auto dripping = std::async(std::launch::async, [&] {
            for (int line = 0; c.drip && line < 60; ++line) {
                std::this_thread::sleep_for(50ms);
                if (!sendAll(fd, "X-Line-" + std::to_string(line) + ": 1\r\n"))
                    return;
            }
        });
        EXPECT_TRUE(closedWithin(fd, 2s)) << c.name << ": still open";
        const auto waited = std::chrono::steady_clock::now() - started;
        // The sender must have ended before the descriptor is closed, or it could write to a
        // closed or reused one.
        dripping.wait();
        // The clock starts after the connection is made, so the bound is a little below 200 ms.
        EXPECT_GE(waited, 150ms) << c.name << ": closed before its time";
        ::close(fd);
    }
    proxy.stop();

    // A connection that sends nothing has the request time.
    WebViewProxy idle({.requestTimeout = 300ms, .requestHeadTimeout = 5s});
    idle.start();
    const int fd = testing::silentLoopbackConnection(idle.port());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(closedWithin(fd, 3s));
    // Closing after at least 200 ms but within 3 s fits the 300 ms request time and rules out the
    // 5 s head limit.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
    ::close(fd);
    idle.stop();
}

} // namespace
} // namespace hvk
