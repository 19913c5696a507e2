// What a misbehaving or vanished page, or a process out of file handles, may cost the server.
#include "RawConnection.h"
#include "ShellServerFixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <ctime>
#include <future>
#include <sstream>
#include <thread>

namespace hvk::test {
namespace {

std::string pageRequest(std::uint16_t port, const std::string& token, bool keepAlive) {
    return "GET /?token=" + token + " HTTP/1.1\r\nHost: " + hostHeader(port) +
           (keepAlive ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
}

class ConnectionCapTest : public ShellServerTest {
protected:
    void SetUp() override { startServer({.webRoot = {}, .maxConnections = 2}); }
};

TEST_F(ConnectionCapTest, AtTheCapAWaitingConnectionGivesWayButAPageSocketNeverDoes) {
    auto page = connectPage();
    ASSERT_EQ(recorder.waitForOpened(1).size(), 1u);
    // Accepted in the order they arrive, so this one takes the second slot.
    RawConnection idle(port);

    // The server is full: the connection waiting for a request makes room for the new one.
    RawConnection extra(port);
    const auto gaveWay = idle.readUntilClosed(5s);
    ASSERT_TRUE(gaveWay) << "the idle connection kept its slot";
    EXPECT_EQ(*gaveWay, "");
    ASSERT_TRUE(extra.send(pageRequest(port, server->token(), false)));
    const auto answer = extra.readUntilClosed(5s);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->starts_with("HTTP/1.1 200")) << *answer;

    // Both slots held by pages: nothing can give way, so a new connection is closed at once.
    auto secondPage = connectPage();
    ASSERT_EQ(recorder.waitForOpened(2).size(), 2u);
    RawConnection refused(port);
    const auto closed = refused.readUntilClosed(5s);
    ASSERT_TRUE(closed) << "a connection beyond the cap was kept open";
    EXPECT_EQ(*closed, "");
    EXPECT_TRUE(recorder.waitForClosed(1, 0ms).empty()) << "a page's socket gave way";
    const auto opened = recorder.waitForOpened(2);
    server->send(opened[0], "still here");
    server->send(opened[1], "me too");
    EXPECT_EQ(page->read(), "still here");
    EXPECT_EQ(secondPage->read(), "me too");
}

// Clients that hold connections without finishing a request: slowloris.
class SlowClientTest : public ShellServerTest {
protected:
    void SetUp() override {}
    std::string halfAHead() const { return "GET /?token=" + server->token() + " HTTP/1.1\r\nHost: " + hostHeader(port); }
};

TEST_F(SlowClientTest, AHeadNotCompleteInItsTimeIsClosedHoweverItIsSent) {
    // A request time far beyond the wait below: only the head's own time can close them.
    startServer({.webRoot = {}, .requestTimeout = 60s, .requestHeadTimeout = 200ms});
    struct Case {
        std::string name;
        bool drip; // a header line every 50 ms after the first, for three seconds
    };
    for (const Case& c : {Case{"half a head, then nothing", false}, Case{"a head dripped line by line", true}}) {
        RawConnection connection(port);
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(connection.send(halfAHead() + "\r\n")) << c.name;
        auto dripping = std::async(std::launch::async, [&] {
            for (int line = 0; c.drip && line < 60; ++line) {
                std::this_thread::sleep_for(50ms);
                if (!connection.send("X-Line-" + std::to_string(line) + ": 1\r\n"))
                    return;
            }
        });
        const auto received = connection.readUntilClosed(10s);
        const auto waited = std::chrono::steady_clock::now() - started;
        dripping.wait();
        ASSERT_TRUE(received) << c.name << ": still open";
        EXPECT_EQ(*received, "") << c.name;
        EXPECT_GE(waited, 150ms) << c.name << ": closed before its time";
    }
}

TEST_F(SlowClientTest, WithEverySlotHeldByStalledClientsARequestIsStillAnswered) {
    constexpr std::size_t cap = 4;
    struct Case {
        std::string name;
        bool sendsHalfAHead;
    };
    for (const Case& c : {Case{"silent", false}, Case{"half a head", true}}) {
        // A server of its own, so the last case's connections hold no slot.
        server.reset();
        startServer({.webRoot = {}, .maxConnections = cap, .requestTimeout = 60s, .requestHeadTimeout = 60s});
        std::vector<std::unique_ptr<RawConnection>> stalled;
        for (std::size_t i = 0; i < cap; ++i) {
            stalled.push_back(std::make_unique<RawConnection>(port));
            if (c.sendsHalfAHead)
                ASSERT_TRUE(stalled.back()->send(halfAHead())) << c.name;
        }
        const auto reply = get(port, withToken("/"));
        ASSERT_TRUE(reply) << c.name << ": the request was shut out";
        EXPECT_EQ(reply->status, 200) << c.name;
        // The one that has waited longest made room; the others are still held.
        EXPECT_TRUE(stalled.front()->readUntilClosed(5s)) << c.name;
        for (std::size_t i = 1; i < cap; ++i)
            EXPECT_FALSE(stalled[i]->readUntilClosed(50ms)) << c.name << ": connection " << i;
    }
}

TEST_F(SlowClientTest, APageSocketOutlivesTheRequestTimesAndIsNeverMadeToGiveWay) {
    startServer({.webRoot = {}, .maxConnections = 3, .requestTimeout = 200ms, .requestHeadTimeout = 100ms});
    auto first = connectPage();
    auto second = connectPage();
    const auto opened = recorder.waitForOpened(2);
    ASSERT_EQ(opened.size(), 2u);
    // This one is opened after the pages and closed by the idle time, which has so passed for
    // the pages too.
    RawConnection idle(port);
    ASSERT_TRUE(idle.readUntilClosed(10s));
    // The third slot taken, then a request: the plain connection makes room, not a page.
    RawConnection held(port);
    ASSERT_TRUE(held.send(halfAHead()));
    const auto reply = get(port, withToken("/"));
    ASSERT_TRUE(reply) << "the request was shut out";
    EXPECT_EQ(reply->status, 200);
    EXPECT_TRUE(recorder.waitForClosed(1, 0ms).empty()) << "a page's socket was closed";
    server->send(opened[0], "one");
    server->send(opened[1], "two");
    EXPECT_EQ(first->read(), "one");
    EXPECT_EQ(second->read(), "two");
}

// Run in a child process: it lowers its own limit of file handles. What it saw goes back as
// "<cpu ms while out of handles> <status line after recovery>".
std::string acceptWithoutFileHandles(const std::filesystem::path& webRoot) {
    ShellServer server({.webRoot = webRoot});
    server.start();
    RawConnection client; // its handle is taken while there are still some
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 256);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<int> fillers;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;)
        fillers.push_back(fd);
    if (!client.connect(server.port())) // the kernel completes it; accepting it fails
        return "connect failed";

    auto cpu = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1000 + t.tv_nsec / 1000000;
    };
    std::this_thread::sleep_for(100ms);
    const auto before = cpu();
    std::this_thread::sleep_for(1s);
    const auto used = cpu() - before;

    for (int fd : fillers)
        ::close(fd);
    std::string status = "none";
    if (client.send(pageRequest(server.port(), server.token(), false))) {
        if (auto answer = client.readUntilClosed(5s))
            status = answer->substr(0, answer->find('\r'));
    }
    server.stop();
    return std::to_string(used) + " " + status;
}

TEST(ShellServerAccept, OutOfFileHandlesTheAcceptLoopWaitsInsteadOfSpinningAndRecovers) {
    TempWebRoot web;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        std::string result;
        try {
            result = acceptWithoutFileHandles(web.root());
        } catch (const std::exception& e) {
            result = std::string("error ") + e.what();
        }
        [[maybe_unused]] auto written = ::write(report[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string result;
    char chunk[256];
    pollfd ready{report[0], POLLIN, 0};
    for (ssize_t n; ::poll(&ready, 1, 20000) > 0 && (n = ::read(report[0], chunk, sizeof chunk)) > 0;)
        result.append(chunk, static_cast<std::size_t>(n));
    ::close(report[0]);
    if (::waitpid(child, nullptr, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }

    std::istringstream fields(result);
    long cpuMs = -1;
    std::string status;
    fields >> cpuMs;
    std::getline(fields >> std::ws, status);
    ASSERT_GE(cpuMs, 0) << result;
    // A loop retrying at once burns most of that second; the back-off wakes a handful of times.
    EXPECT_LT(cpuMs, 100) << result;
    EXPECT_EQ(status, "HTTP/1.1 200 OK") << result;
}

class TimeoutTest : public ShellServerTest {
protected:
    void SetUp() override {
        startServer({.webRoot = {}, .idleTimeout = 1s, .requestTimeout = 300ms});
    }
};

TEST_F(TimeoutTest, IdleAndUnfinishedHttpRequestsAreClosed) {
    struct Case {
        std::string name;
        std::string sent;
        std::string answerStart; // empty: closed without an answer
    };
    const Case cases[] = {
        {"nothing sent", "", ""},
        {"unfinished header", "GET /?token=" + server->token() + " HTTP/1.1\r\nHost: " + hostHeader(port), ""},
        {"idle after an answer", pageRequest(port, server->token(), true), "HTTP/1.1 200"},
    };
    for (const auto& c : cases) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.send(c.sent)) << c.name;
        const auto started = std::chrono::steady_clock::now();
        const auto received = connection.readUntilClosed(5s);
        ASSERT_TRUE(received) << c.name << ": still open";
        EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms) << c.name << ": closed before its time";
        if (c.answerStart.empty()) {
            EXPECT_EQ(*received, "") << c.name;
        } else {
            EXPECT_TRUE(received->starts_with(c.answerStart)) << c.name << ": " << *received;
        }
    }
}

TEST_F(TimeoutTest, ASocketThatAnswersNoPingIsClosedOneThatDoesStays) {
    auto silent = connectPage(); // never reads, so never answers a ping
    auto live = connectPage();
    const auto opened = recorder.waitForOpened(2);
    ASSERT_EQ(opened.size(), 2u);
    // The live page sends nothing either, but its read answers the pings, over several idle times.
    auto liveRead = std::async(std::launch::async, [&] { return live->read(6s); });
    std::this_thread::sleep_for(3500ms);
    const auto closed = recorder.waitForClosed(1, 0ms);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], opened[0]);
    EXPECT_EQ(server->connectionCount(), 1u);
    server->send(opened[1], "still here");
    EXPECT_EQ(liveRead.get(), "still here");
}

class SlowPageTest : public ShellServerTest {
protected:
    void SetUp() override { startServer({.webRoot = {}, .maxQueuedBytes = 2 * 1024 * 1024}); }
};

std::string render(int rev, std::size_t size) {
    return R"({"t":"render","rev":)" + std::to_string(rev) + R"(,"html":")" + std::string(size, 'y') + "\"}";
}

TEST_F(SlowPageTest, APageThatDoesNotReadKeepsOnlyTheNewestFrameAndEveryOtherMessage) {
    auto page = connectPage();
    // A small window, so the socket's buffers hold little of what is sent.
    page->socket().set_option(boost::asio::socket_base::receive_buffer_size(64 * 1024));
    const auto opened = recorder.waitForOpened(1);
    ASSERT_EQ(opened.size(), 1u);
    // 25 MiB of frames, far more than the socket's buffers and the queue's cap, with the
    // messages that are no frames among them.
    constexpr int frames = 400;
    for (int rev = 1; rev <= frames; ++rev) {
        server->send(opened[0], render(rev, 64 * 1024));
        if (rev % 100 == 0)
            server->send(opened[0], R"({"t":"edit-result","seq":)" + std::to_string(rev) + "}");
    }
    server->send(opened[0], R"({"t":"patch","rev":401,"base":400})");
    EXPECT_EQ(recorder.waitForClosed(1, 500ms).size(), 0u) << "the page was cut off";

    int lastRev = 0, received = 0;
    std::vector<std::string> others;
    while (others.size() < 5) {
        auto message = page->read();
        ASSERT_TRUE(message) << page->lastError().message();
        if (message->starts_with(R"({"t":"render")")) {
            const int rev = std::stoi(message->substr(message->find("\"rev\":") + 6));
            EXPECT_GT(rev, lastRev);
            lastRev = rev;
            ++received;
        } else {
            others.push_back(*message);
        }
    }
    EXPECT_EQ(lastRev, frames) << "the newest frame was lost";
    EXPECT_LT(received, frames);
    EXPECT_EQ(others, (std::vector<std::string>{R"({"t":"edit-result","seq":100})",
                                                R"({"t":"edit-result","seq":200})",
                                                R"({"t":"edit-result","seq":300})",
                                                R"({"t":"edit-result","seq":400})",
                                                R"({"t":"patch","rev":401,"base":400})"}));
    EXPECT_EQ(server->connectionCount(), 1u);
}

} // namespace
} // namespace hvk::test
