/*
 * Drives reachability publishers through a simulated network and a hand-run scheduler, and
 * compares the recorded statuses. The fixture gives both objects to one publisher, so a test
 * changes the network, calls advance to run the queued deliveries, and then reads what Received
 * collected. Sources without a monitor take another path: they deliver one unknown status and
 * finish without the scheduler being advanced.
 */
#include "VestrelCore/Networking/NetworkReachability.h"
#include "VestrelCore/Networking/NetworkReachabilityEnvironment.h"

#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using enum ReachabilityStatus;

struct Received {
    std::vector<ReachabilityStatus> statuses;
    bool finished = false;
    // Both callbacks capture this, so the Received must stay at its address and outlive the
    // returned subscription; the tests declare it first so that it is destroyed last.
    AnyCancellable subscribe(const AnyPublisher<ReachabilityStatus, Never>& publisher) {
        return publisher.sink([this](const Completion<Never>&) { finished = true; },
                              [this](ReachabilityStatus status) { statuses.push_back(status); });
    }
};

struct Reachability : ::testing::Test {
    std::shared_ptr<SimulatedNetwork> network = std::make_shared<SimulatedNetwork>();
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    // Members initialise in declaration order, so network and main have to stay above this line.
    ReachabilityPublisher live{network, main};
};

TEST_F(Reachability, ChangesArriveOnTheMainQueueFromTheFirstReading) {
    network->setConnected(false);
    Received received;
    auto subscription = received.subscribe(live.statusPublisher());
    EXPECT_TRUE(received.statuses.empty());
    main->advance();
    network->setConnected(true, NWInterfaceType::wifi);
    // Moving from wifi to cellular leaves the status at reachable, yet a second reachable is
    // expected: equal statuses in a row are not merged.
    network->setConnected(true, NWInterfaceType::cellular);
    EXPECT_EQ(received.statuses, std::vector{unreachable}) << "changes wait for the main queue";
    main->advance();
    EXPECT_EQ(received.statuses, (std::vector{unreachable, reachable, reachable}));
    EXPECT_FALSE(received.finished);
}

TEST_F(Reachability, EachReadHasItsOwnMonitorThatEndsWithItsSubscription) {
    Received first, second;
    auto a = first.subscribe(live.statusPublisher());
    auto b = second.subscribe(live.statusPublisher());
    main->advance();
    a.cancel();
    network->setConnected(false);
    main->advance();
    EXPECT_EQ(first.statuses, std::vector{reachable});
    EXPECT_EQ(second.statuses, (std::vector{reachable, unreachable}));
}

TEST_F(Reachability, WithoutAMonitorAndInPreviewsTheStatusIsUnknownOnce) {
    network->setMonitorsAvailable(false);
    const std::shared_ptr<const NetworkReachability> sources[] = {
        std::make_shared<ReachabilityPublisher>(network, main), std::make_shared<MockReachabilityPublisher>(),
        std::make_shared<AnyNetworkReachability>(std::make_shared<MockReachabilityPublisher>())};
    for (const auto& source : sources) {
        Received received;
        auto subscription = received.subscribe(source->statusPublisher());
        // No advance comes before this check, so the value and the completion must both arrive
        // during subscribe.
        EXPECT_EQ(received.statuses, std::vector{unknown});
        EXPECT_TRUE(received.finished);
    }
}

TEST(ReachabilityEnvironment, DefaultWrapsTheSharedLiveSource) {
    auto value = NetworkReachabilityKey::defaultValue();
    EXPECT_EQ(value, NetworkReachabilityKey::defaultValue());
    EXPECT_EQ(value->networkReachability(), ReachabilityPublisher::shared());
}

} // namespace
} // namespace hvk
