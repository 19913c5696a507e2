// What bounds a load however the server answers: its time-out bounds the whole load, not only the
// silences, and the answers received at once share one memory budget.
#include "SessionTestSupport.h"

#include "net/ResponseMemoryBudget.h"
#include "net_testing/TestServer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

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

} // namespace
} // namespace hvk
