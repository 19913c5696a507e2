// What bounds a load however the server answers: its time-out bounds the whole load, not only the
// silences, and the answers received at once share one memory budget.
#include "BodyBlockPool.h"
#include "SessionTestSupport.h"

#include "net/ResponseMemoryBudget.h"
#include "net_testing/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using nettest::bodyText;
using nettest::describe;
using nettest::get;
using nettest::load;

constexpr std::size_t MiB = 1024 * 1024;

/// Holds the server's answers back until it opens; open at the latest when the test ends, so that
/// the server's threads can finish.
class Gate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

struct OpenAtEnd {
    std::shared_ptr<Gate> gate;
    ~OpenAtEnd() { gate->open(); }
};

/// The results of tasks started together, in the order they completed.
class Completions {
public:
    DataTaskCompletion handler(std::shared_ptr<Completions> self) {
        return [self = std::move(self)](DataTaskResult result) {
            std::lock_guard lock(self->mutex_);
            self->results_.push_back(std::move(result));
            self->changed_.notify_all();
        };
    }
    /// The first `count` results; fails the test when they do not all come within `limit`.
    std::vector<DataTaskResult> first(std::size_t count, std::chrono::seconds limit = 20s) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, limit, [&] { return results_.size() >= count; }))
            ADD_FAILURE() << "only " << results_.size() << " of " << count << " completions came";
        return {results_.begin(),
                results_.begin() + static_cast<std::ptrdiff_t>(std::min(count, results_.size()))};
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DataTaskResult> results_;
};

struct LoadBounds : ::testing::Test {
    TestServer server{TestServer::Scheme::http};
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();

    void SetUp() override { server.start(); }

    static URLSessionConfiguration configuration() {
        auto configuration = URLSessionConfiguration::ephemeral();
        configuration.network = std::make_shared<SimulatedNetwork>();
        return configuration;
    }
    static std::shared_ptr<URLSession> make(URLSessionConfiguration configuration) {
        return URLSession::make(std::move(configuration), nullptr, nettest::delegateQueue());
    }
    /// An answer whose body stops after `first` bytes until the gate opens.
    TestDelivery heldBack(std::size_t first, bool closeDelimited = false) const {
        return TestDelivery{.from = TestDelivery::From::body,
                            .sentAtOnce = first,
                            .holdBack = [gate = gate] { gate->wait(); },
                            .closeDelimited = closeDelimited};
    }
};

// A byte every 100 ms is never a silence of the 1 s time-out; the drip itself would take minutes.
TEST_F(LoadBounds, ADrippingAnswerEndsAtTheTimeOut) {
    const TestHeaderList padding = {{"X-Padding", std::string(300, 'p')}};
    const std::string body(3000, 'b');
    struct Row {
        const char* path;
        TestDelivery::From drippedFrom;
    } rows[] = {{"/head", TestDelivery::From::statusLine}, {"/body", TestDelivery::From::body}};
    auto session = make(configuration());
    for (const auto& row : rows) {
        server.route("GET", row.path, TestResponse{200, padding, body},
                     TestDelivery{.from = row.drippedFrom, .dripInterval = 100ms});
        auto request = get(server.url(row.path));
        request.timeoutInterval = 1;
        // The head alone drips for over 30 s.
        auto result = load(*session, request, 15s);
        ASSERT_TRUE(result.error) << row.path << ": " << describe(result);
        EXPECT_EQ(result.error->code, URLError::Code::timedOut) << row.path;
    }
}

// Each hop answers within the time-out; the chain does not.
TEST_F(LoadBounds, TheTimeOutBoundsARedirectChainAsAWhole) {
    constexpr int hops = 10;
    for (int hop = 0; hop < hops; ++hop)
        server.route("GET", "/hop" + std::to_string(hop),
                     TestResponse{302, {{"Location", "/hop" + std::to_string(hop + 1)}}, "", 300ms});
    server.route("GET", "/hop" + std::to_string(hops), TestResponse{200, {}, "arrived"});
    auto session = make(configuration());

    auto request = get(server.url("/hop0"));
    request.timeoutInterval = 1;
    auto result = load(*session, request);
    ASSERT_TRUE(result.error) << describe(result);
    EXPECT_EQ(result.error->code, URLError::Code::timedOut);
    EXPECT_LT(server.requests().size(), static_cast<std::size_t>(hops + 1));

    request.timeoutInterval = 30;
    auto patient = load(*session, request);
    ASSERT_FALSE(patient.error) << describe(patient);
    EXPECT_EQ(bodyText(patient), "arrived");
}

// Six answers of 2 MiB, each under the 3 MiB cap, held open half received by two sessions of one
// 5 MiB budget: two find room, the other four fail as too long, and the two then complete.
TEST_F(LoadBounds, AnswersReceivedAtOnceShareOneBudget) {
    OpenAtEnd openAtEnd{gate};
    auto budget = std::make_shared<ResponseMemoryBudget>(5 * MiB);
    auto shared = configuration();
    shared.maximumResponseBodySize = 3 * MiB;
    shared.responseMemoryBudget = budget;
    const std::string large(2 * MiB, 'L');
    server.route("GET", "/large", TestResponse{200, {}, large}, heldBack(MiB));
    std::vector sessions = {make(shared), make(shared)};

    auto completions = std::make_shared<Completions>();
    std::vector<std::shared_ptr<URLSessionDataTask>> tasks;
    for (int index = 0; index < 6; ++index)
        tasks.push_back(sessions[static_cast<std::size_t>(index % 2)]->dataTask(
            get(server.url("/large")), completions->handler(completions)));
    for (auto& task : tasks)
        task->resume();

    for (const auto& refused : completions->first(4)) {
        ASSERT_TRUE(refused.error) << describe(refused);
        EXPECT_EQ(refused.error->code, URLError::Code::dataLengthExceedsMaximum);
    }
    EXPECT_GT(budget->held(), 0u);
    EXPECT_LE(budget->held(), budget->limit());

    gate->open();
    auto all = completions->first(6);
    ASSERT_EQ(all.size(), 6u);
    for (std::size_t index = 4; index < all.size(); ++index) {
        ASSERT_FALSE(all[index].error) << describe(all[index]);
        EXPECT_EQ(bodyText(all[index]), large);
    }
    // Every answer gave its room back: a later one finds it.
    EXPECT_EQ(budget->held(), 0u);
    auto later = load(*sessions[0], get(server.url("/large")));
    ASSERT_FALSE(later.error) << describe(later);
    EXPECT_EQ(later.data.size(), large.size());
    EXPECT_EQ(budget->held(), 0u);
}

// Without an announced length the body grows, and each step of its growth needs room; an answer
// announced past the cap fails before any of it is kept, without waiting for the rest.
TEST_F(LoadBounds, AnAnswerOutgrowingTheBudgetFailsAsTooLong) {
    OpenAtEnd openAtEnd{gate};
    auto budget = std::make_shared<ResponseMemoryBudget>(5 * MiB);
    auto roomy = configuration();
    roomy.maximumResponseBodySize = 8 * MiB;
    roomy.responseMemoryBudget = budget;
    server.route("GET", "/growing", TestResponse{200, {}, std::string(6 * MiB, 'g')},
                 TestDelivery{.closeDelimited = true});
    server.route("GET", "/fitting", TestResponse{200, {}, std::string(3 * MiB / 2, 'f')},
                 TestDelivery{.closeDelimited = true});
    server.route("GET", "/announced", TestResponse{200, {}, std::string(8 * MiB + 1, 'a')}, heldBack(1));
    auto session = make(roomy);

    struct Row {
        const char* path;
        std::size_t length; // 0: fails as too long
    } rows[] = {{"/growing", 0}, {"/fitting", 3 * MiB / 2}, {"/announced", 0}, {"/fitting", 3 * MiB / 2}};
    for (const auto& row : rows) {
        auto result = load(*session, get(server.url(row.path)));
        if (row.length == 0) {
            ASSERT_TRUE(result.error) << row.path << ": " << describe(result);
            EXPECT_EQ(result.error->code, URLError::Code::dataLengthExceedsMaximum) << row.path;
        } else {
            ASSERT_FALSE(result.error) << row.path << ": " << describe(result);
            EXPECT_EQ(result.data.size(), row.length) << row.path;
        }
        EXPECT_EQ(budget->held(), 0u) << row.path;
    }
}

// The part of the budget set aside for what the allocator spends beside the bodies is taken by
// no body, announced or not: an answer whose counted room would reach into it fails as too long.
TEST_F(LoadBounds, NoBodyTakesThePartOfTheBudgetSetAside) {
    auto budget = std::make_shared<ResponseMemoryBudget>(16 * MiB, 4 * MiB);
    auto roomy = configuration();
    roomy.maximumResponseBodySize = 16 * MiB; // only the budget bounds them
    roomy.responseMemoryBudget = budget;
    auto session = make(roomy);
    struct Row {
        std::size_t length;
        bool announced;
        bool fits;
    } rows[] = {
        {12 * MiB, true, true},
        {12 * MiB + 1, true, false},
        // Counted a mebibyte at a time with the block's bookkeeping beside it.
        {11 * MiB, false, true},
        {11 * MiB + 1, false, false},
    };
    for (const auto& row : rows) {
        const std::string path = "/" + std::to_string(row.length) + (row.announced ? "a" : "c");
        server.route("GET", path, TestResponse{200, {}, std::string(row.length, 'b')},
                     TestDelivery{.closeDelimited = !row.announced});
        auto result = load(*session, get(server.url(path)));
        if (row.fits) {
            ASSERT_FALSE(result.error) << path << ": " << describe(result);
            EXPECT_EQ(result.data.size(), row.length) << path;
        } else {
            ASSERT_TRUE(result.error) << path << ": " << describe(result);
            EXPECT_EQ(result.error->code, URLError::Code::dataLengthExceedsMaximum) << path;
        }
        EXPECT_EQ(budget->held(), 0u) << path;
    }
}

/// A loopback server that answers every request with a chunked body of `total` bytes, sent as
/// fast as the client reads, and counts what it sent on each connection.
class ChunkedServer {
public:
    explicit ChunkedServer(std::size_t total)
        : total_(total) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] {
            for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                std::lock_guard lock(mutex_);
                sent_.push_back(0);
                connections_.emplace_back([this, fd, index = sent_.size() - 1] { serve(fd, index); });
            }
        });
    }
    ~ChunkedServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        acceptor_.join();
        for (auto& connection : connections_)
            connection.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/chunked"; }
    std::vector<std::size_t> sent() const {
        std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    void serve(int fd, std::size_t index) {
        char request[4096];
        std::string head;
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t size = ::recv(fd, request, sizeof request, 0);
            if (size <= 0)
                return (void)::close(fd);
            head.append(request, static_cast<std::size_t>(size));
        }
        const std::string start =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'c') + "\r\n";
        bool open = ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) > 0;
        for (std::size_t sent = 0; open && sent < total_; sent += 0x10000) {
            open = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(chunk.size());
            if (open) {
                std::lock_guard lock(mutex_);
                sent_[index] += 0x10000;
            }
        }
        if (open)
            ::send(fd, "0\r\n\r\n", 5, MSG_NOSIGNAL);
        ::close(fd);
    }

    std::size_t total_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::size_t> sent_;
    std::vector<std::thread> connections_;
};

// Answers without a length grow as they arrive, each step taken from the budget that all answers
// in flight share: once it is spent, each is cut with the call's error, long before its end.
TEST_F(LoadBounds, AnswersWithoutALengthAreCountedAsTheyArriveAndCutOnceTheBudgetIsSpent) {
    constexpr std::size_t answerBytes = 100 * MiB;
    ChunkedServer chunked(answerBytes);
    auto budget = std::make_shared<ResponseMemoryBudget>(8 * MiB);
    auto roomy = configuration();
    roomy.maximumResponseBodySize = 200 * MiB; // only the budget bounds them
    roomy.responseMemoryBudget = budget;
    auto session = make(roomy);

    std::atomic<bool> done{false};
    std::size_t mostHeld = 0;
    std::thread watcher([&] {
        while (!done) {
            mostHeld = std::max(mostHeld, budget->held());
            std::this_thread::sleep_for(1ms);
        }
    });
    auto completions = std::make_shared<Completions>();
    std::vector<std::shared_ptr<URLSessionDataTask>> tasks;
    for (int index = 0; index < 8; ++index)
        tasks.push_back(session->dataTask(get(chunked.url()), completions->handler(completions)));
    for (auto& task : tasks)
        task->resume();
    const auto all = completions->first(8, 60s);
    done = true;
    watcher.join();
    ASSERT_EQ(all.size(), 8u);
    for (const auto& result : all) {
        ASSERT_TRUE(result.error) << describe(result);
        EXPECT_EQ(result.error->code, URLError::Code::dataLengthExceedsMaximum);
    }
    EXPECT_GT(mostHeld, 0u);
    EXPECT_LE(mostHeld, budget->limit());
    EXPECT_EQ(budget->held(), 0u);
    for (const auto sent : chunked.sent())
        EXPECT_LT(sent, answerBytes / 4) << "an answer was received far past the budget";
}

// The block an answer without a length is cut in is kept, and the next such answers are received
// into it instead of a new one: freed, each block stayed resident in the allocator beyond the
// budget. A small answer is copied out of it and leaves it kept; a large one takes it along.
TEST_F(LoadBounds, ACutAnswersBlockIsTakenByTheNextAnswerWithoutALength) {
    auto& pool = BodyBlockPool::shared();
    std::vector<Data> earlier; // what earlier tests left, so that only this test's block is kept
    while (pool.kept() > 0)
        earlier.push_back(pool.take(0));
    ChunkedServer endless(100 * MiB), small(512 * 1024), large(2 * MiB);
    auto capped = configuration();
    capped.maximumResponseBodySize = 4 * MiB;
    capped.responseMemoryBudget = std::make_shared<ResponseMemoryBudget>(16 * MiB);
    auto session = make(capped);

    auto cut = load(*session, get(endless.url()));
    ASSERT_TRUE(cut.error) << describe(cut);
    EXPECT_EQ(cut.error->code, URLError::Code::dataLengthExceedsMaximum);
    ASSERT_EQ(pool.kept(), 1u);

    struct Case {
        const ChunkedServer& server;
        std::size_t bytes;
        std::size_t keptAfter;
    };
    for (const Case& row : {Case{small, 512 * 1024, 1}, Case{large, 2 * MiB, 0}}) {
        auto answered = load(*session, get(row.server.url()));
        ASSERT_FALSE(answered.error) << describe(answered);
        EXPECT_EQ(answered.data, Data(row.bytes, 'c')) << row.bytes;
        EXPECT_EQ(pool.kept(), row.keptAfter) << row.bytes;
    }
    EXPECT_EQ(capped.responseMemoryBudget->held(), 0u);
    for (auto& block : earlier)
        pool.give(std::move(block));
}

} // namespace
} // namespace hvk
