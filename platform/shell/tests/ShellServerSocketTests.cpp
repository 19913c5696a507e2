/*
 * Exercises a running shell server through loopback WebSocket connections, from the upgrade to the
 * shutdown. A test opens pages with connectPage() or its own WsClient, then compares what the page
 * reads with what the recorder noted on the server's side. Because the server reports
 * asynchronously, tests wait on the recorder for a number of events before they look at ids or
 * counts. Waiting for the opening also gives a test the connection id it needs for send().
 * SmallLimitsTest runs the same fixture with tight message and queue limits.
 */
#include "ShellServerFixture.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace hvk::test {
namespace {

TEST_F(ShellServerTest, UpgradeAccessTable) {
    struct Case {
        std::string name;
        std::string target;
        std::optional<std::string> origin;
        std::optional<std::string> host;
        int status;
    };
    const auto own = origin();
    const auto token = server->token();
    const auto p = std::to_string(port);
    // Each refused row breaks one condition and keeps the others valid, so its status can be
    // traced to that condition. The wrong path carries a good token and still gets 404, not 403.
    const Case cases[] = {
        {"no token", "/ws", own, std::nullopt, 403},
        {"wrong token", "/ws?token=" + std::string(32, '0'), own, std::nullopt, 403},
        {"foreign origin", "/ws?token=" + token, "http://evil.example", std::nullopt, 403},
        {"origin of another port", "/ws?token=" + token, "http://127.0.0.1:1", std::nullopt, 403},
        {"foreign host", "/ws?token=" + token, own, "evil.example:" + p, 403},
        {"other path", "/socket?token=" + token, own, std::nullopt, 404},
        {"own origin", "/ws?token=" + token, own, std::nullopt, 101},
        {"by localhost", "/ws?token=" + token, "http://localhost:" + p, "localhost:" + p, 101},
        {"no origin (not a browser)", "/ws?token=" + token, std::nullopt, std::nullopt, 101},
    };
    std::size_t accepted = 0;
    for (const auto& c : cases) {
        // The client dies at the end of each round, so the rows don't share a connection.
        WsClient client;
        EXPECT_EQ(client.connect(port, c.target, c.origin, c.host), c.status) << c.name;
        if (c.status == 101)
            ++accepted;
    }
    // Three rows expect 101, so three openings must be recorded, although those clients are
    // already gone by now. An opening reported for a refused upgrade would raise the number.
    EXPECT_EQ(recorder.waitForOpened(accepted).size(), accepted);
}

TEST_F(ShellServerTest, CookieAloneDoesNotOpenTheSocket) {
    WsClient client;
    EXPECT_EQ(client.connect(port, "/ws", origin()), 403);
}

TEST_F(ShellServerTest, MessagesFromThePageReachTheHandlerInOrder) {
    auto page = connectPage();
    const auto opened = recorder.waitForOpened(1);
    ASSERT_EQ(opened.size(), 1u);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(page->write("{\"t\":\"tap\",\"n\":" + std::to_string(i) + "}"));
    // A successful write() only means the frame was handed to the socket, so the test has to wait
    // until the handler has seen the messages.
    const auto got = recorder.waitForMessages(50);
    ASSERT_EQ(got.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(got[i].first, opened[0]);
        EXPECT_EQ(got[i].second, "{\"t\":\"tap\",\"n\":" + std::to_string(i) + "}");
    }
    EXPECT_EQ(server->connectionCount(), 1u);
}

TEST_F(ShellServerTest, SendFromOtherThreadsArrivesInOrderAndBroadcastReachesEveryPage) {
    auto first = connectPage();
    auto second = connectPage();
    // The ids are used by position: opened[0] is taken to be the page that connected first.
    const auto opened = recorder.waitForOpened(2);
    ASSERT_EQ(opened.size(), 2u);

    // One thread does the sending, so the order is defined: m0 to m199, then the broadcast. The
    // first page must therefore read 201 messages in that sequence.
    std::thread sender([&] {
        for (int i = 0; i < 200; ++i)
            server->send(opened[0], "m" + std::to_string(i));
        server->broadcast("everyone");
        server->send(4242, "nobody"); // unknown connection: ignored
    });
    // Reading starts after the last send has returned, so the messages have to wait in the server
    // or in the socket buffers until then.
    sender.join();
    for (int i = 0; i < 200; ++i) {
        auto message = first->read();
        ASSERT_TRUE(message) << i << " " << first->lastError().message();
        EXPECT_EQ(*message, "m" + std::to_string(i));
    }
    EXPECT_EQ(first->read(), "everyone");
    // This is the second page's first read, so it also shows that none of the 200 messages
    // addressed to the other page came here.
    EXPECT_EQ(second->read(), "everyone");
}

// Sends from other threads go over in batches that wake the network thread once: one sent while
// the network thread takes the batch before must not wait for the next batch, whichever thread
// sends it, and each thread's messages keep their order.
TEST_F(ShellServerTest, SendsFromSeveralThreadsAtOnceAllArriveEachInOrder) {
    auto page = connectPage();
    const auto opened = recorder.waitForOpened(1);
    ASSERT_EQ(opened.size(), 1u);
    constexpr int threads = 4;
    constexpr int each = 300;
    // Each thread captures its number t by value, since the loop variable changes while the
    // threads run. The shared locals are captured by reference and outlive the threads because of
    // the joins below.
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < each; ++i) {
                server->send(opened[0], std::to_string(t) + ":" + std::to_string(i));
                if (i % 50 == 0)
                    std::this_thread::yield();
            }
        });
    for (auto& sender : senders)
        sender.join();
    // Holds the number expected next from each thread. Messages of different threads may
    // interleave freely, but "2:17" is right only if next[2] is 17, which then becomes 18. A lost,
    // repeated or swapped message breaks the match.
    std::vector<int> next(threads, 0);
    // 4 threads with 300 messages each make 1200 reads. If one message is lost, the last read runs
    // into its deadline and fails the test.
    for (int n = 0; n < threads * each; ++n) {
        auto message = page->read();
        ASSERT_TRUE(message) << n << " " << page->lastError().message();
        const auto colon = message->find(':');
        ASSERT_NE(colon, std::string::npos) << *message;
        const int t = std::stoi(message->substr(0, colon));
        // This has to be an ASSERT, because t indexes next on the following line.
        ASSERT_TRUE(t >= 0 && t < threads) << *message;
        EXPECT_EQ(std::stoi(message->substr(colon + 1)), next[t]++) << *message;
    }
}

TEST_F(ShellServerTest, ClosingThePageReportsTheClose) {
    auto page = connectPage();
    const auto opened = recorder.waitForOpened(1);
    ASSERT_EQ(opened.size(), 1u);
    page->close();
    const auto closed = recorder.waitForClosed(1);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], opened[0]);
    // The count is read right after the close was reported, so the server must have dropped the
    // connection from its count by the time it reports.
    EXPECT_EQ(server->connectionCount(), 0u);
}

class SmallLimitsTest : public ShellServerTest {
protected:
    // Replaces the fixture's own start, so these tests run against a server with a limit of 1024
    // bytes per message and 8 queued messages.
    void SetUp() override { startServer({.webRoot = {}, .maxMessageBytes = 1024, .maxQueuedMessages = 8}); }
};

TEST_F(SmallLimitsTest, OversizedMessagesAreDroppedAndTheConnectionGoesOn) {
    auto page = connectPage();
    struct Case {
        std::size_t size;
        bool delivered;
    };
    // 1024 bytes is the largest size still delivered and 1025 the first one dropped. The small
    // messages after the 200 KiB one show that the rest of a dropped message isn't taken for the
    // next.
    const Case cases[] = {{1024, true}, {1025, false}, {200 * 1024, false}, {10, true}, {1023, true}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        std::string text(c.size, 'x');
        ASSERT_TRUE(page->write(text)) << c.size;
        if (c.delivered)
            expected.push_back(text);
    }
    ASSERT_TRUE(page->write("after"));
    expected.push_back("after");
    // Expects four messages of 1024, 10, 1023 and 5 bytes. Since order is kept, a dropped message
    // that slipped through would shift the sizes compared below.
    const auto got = recorder.waitForMessages(expected.size());
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(got[i].second.size(), expected[i].size()) << i;
    // And the page still hears the server.
    server->send(got.back().first, "still here");
    EXPECT_EQ(page->read(), "still here");
}

TEST_F(SmallLimitsTest, BinaryMessagesAreDropped) {
    auto page = connectPage();
    // The binary message goes first, so finding "text" at the front shows that it was dropped and
    // not merely late.
    ASSERT_TRUE(page->write("binary", false));
    ASSERT_TRUE(page->write("text"));
    const auto got = recorder.waitForMessages(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second, "text");
}

TEST_F(SmallLimitsTest, AMalformedFrameClosesOnlyThatConnection) {
    auto bad = connectPage();
    auto good = connectPage();
    ASSERT_EQ(recorder.waitForOpened(2).size(), 2u);
    ASSERT_TRUE(bad->write("\xff\xfe not utf-8")); // a text frame must be UTF-8
    // The server ends the connection, so the read fails instead of returning a message.
    EXPECT_FALSE(bad->read());
    EXPECT_EQ(recorder.waitForClosed(1).size(), 1u);

    ASSERT_TRUE(good->write("ok"));
    const auto got = recorder.waitForMessages(1);
    // One message in total: the malformed one didn't reach the handler either.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second, "ok");
    auto reply = get(port, withToken("/"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
}

TEST_F(SmallLimitsTest, APageThatStopsReadingIsCutOffNotBuffered) {
    auto stalled = connectPage();
    const auto opened = recorder.waitForOpened(1);
    ASSERT_EQ(opened.size(), 1u);
    const std::string big(256 * 1024, 'y');
    // The stalled client runs its io_context only inside its own calls, so nothing is read during
    // this loop. The socket buffers fill first, and then the server's queue reaches its limit.
    for (int i = 0; i < 400; ++i)
        server->send(opened[0], big); // 100 MiB if it were all kept
    EXPECT_EQ(recorder.waitForClosed(1, 10s).size(), 1u);
    EXPECT_EQ(server->connectionCount(), 0u);
    auto fresh = connectPage();
    // The recorder counts openings, not live connections, so the stalled page and the fresh one
    // make two.
    EXPECT_EQ(recorder.waitForOpened(2).size(), 2u);
}

TEST_F(ShellServerTest, StopWithAConnectedPageEndsCleanly) {
    auto page = connectPage();
    ASSERT_EQ(recorder.waitForOpened(1).size(), 1u);
    // The page answers the close handshake while stop() waits for it, as a browser does.
    const auto started = std::chrono::steady_clock::now();
    // stop() needs its own thread: it blocks while it waits for the page, and the page answers the
    // close frame only while read() is running here.
    std::thread stopper([&] { server->stop(); });
    EXPECT_FALSE(page->read());
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
    EXPECT_EQ(page->lastError(), websocket::error::closed);
    EXPECT_EQ(page->closeReason().code, websocket::close_code::going_away);
    EXPECT_FALSE(server->isRunning());
    // With a zero wait, the close must already have been reported when stop() returned.
    EXPECT_EQ(recorder.waitForClosed(1, 0ms).size(), 1u);
    EXPECT_EQ(server->connectionCount(), 0u);
    server->stop(); // again: nothing happens
    server->send(1, "after stop");
    // Nothing listens on the port any more, so the connection attempt fails and get() returns
    // nullopt.
    EXPECT_FALSE(get(port, withToken("/")));
}

TEST_F(ShellServerTest, StopCutsOffAPageThatIgnoresTheCloseHandshake) {
    // A raw socket that completes the upgrade and then never reads again.
    WsClient page;
    ASSERT_EQ(page.connect(port, withToken("/ws"), origin()), 101);
    ASSERT_EQ(recorder.waitForOpened(1).size(), 1u);
    const auto started = std::chrono::steady_clock::now();
    server->stop();
    // The client's io_context isn't running, so no close reply can come and stop() has to give up
    // by itself within this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    EXPECT_EQ(recorder.waitForClosed(1, 0ms).size(), 1u);
    // The socket is really gone, not left open until the server object dies.
    const auto readStarted = std::chrono::steady_clock::now();
    EXPECT_FALSE(page.read(3s));
    // read() reports timed_out if the socket stays silent for its 3 s. Another error means that
    // the connection had really ended.
    EXPECT_NE(page.lastError(), boost::asio::error::timed_out);
    EXPECT_LT(std::chrono::steady_clock::now() - readStarted, 2s);
}

TEST_F(ShellServerTest, AThrowingHandlerDoesNotStopTheServer) {
    // The fixture's server is replaced by one whose handler throws. The old one is stopped first.
    server->stop();
    server = std::make_unique<ShellServer>(ShellServerOptions{.webRoot = web.root()});
    std::atomic<int> calls = 0;
    server->setMessageHandler([&](ConnectionId, std::string text) {
        // Counted before the throw, so the final value of 2 proves that "boom" did reach the
        // handler.
        ++calls;
        if (text == "boom")
            throw std::runtime_error("handler failed");
        recorder.message(0, std::move(text));
    });
    server->start();
    // The new server may listen on another port, so the fixture's copy has to be refreshed before
    // a page connects.
    port = server->port();
    auto page = connectPage();
    ASSERT_TRUE(page->write("boom"));
    ASSERT_TRUE(page->write("fine"));
    const auto got = recorder.waitForMessages(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second, "fine");
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace hvk::test
