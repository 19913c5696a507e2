/*
 * Drives path monitors from a simulated network and a hand-advanced scheduler, so delivery happens
 * at known points. Starting a monitor queues its first reading, later network changes queue more,
 * and the handler runs when the test advances the queue. The cases cover order of delivery,
 * cancelling, two monitors on one network, and starts that must fail.
 */
#include "net/NWPathMonitor.h"

#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

struct Monitoring : ::testing::Test {
    std::shared_ptr<SimulatedNetwork> network = std::make_shared<SimulatedNetwork>();
    std::shared_ptr<TestScheduler> queue = std::make_shared<TestScheduler>();
    std::vector<NWPath> received;
};

TEST_F(Monitoring, FirstReadingThenEveryChangeOnTheQueue) {
    network->setConnected(false);
    NWPathMonitor monitor(network);
    monitor.pathUpdateHandler = [&](const NWPath& path) { received.push_back(path); };
    ASSERT_TRUE(monitor.start(queue));
    EXPECT_TRUE(received.empty()); // delivered on the queue, not inline
    queue->advance();
    network->setConnected(true, NWInterfaceType::wifi);
    network->setConnected(true, NWInterfaceType::cellular);
    queue->advance();
    std::vector<NWPath> expected{{NWPathStatus::unsatisfied, NWInterfaceType::none},
                                 {NWPathStatus::satisfied, NWInterfaceType::wifi},
                                 {NWPathStatus::satisfied, NWInterfaceType::cellular}};
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(monitor.currentPath().usesInterfaceType(NWInterfaceType::cellular));
}

TEST_F(Monitoring, CancelStopsDeliveryEvenOfQueuedChanges) {
    NWPathMonitor monitor(network);
    monitor.pathUpdateHandler = [&](const NWPath& path) { received.push_back(path); };
    ASSERT_TRUE(monitor.start(queue));
    queue->advance();
    // The change is already queued when cancel() comes, so the next advance must drop it rather
    // than deliver it.
    network->setConnected(false);
    monitor.cancel();
    queue->advance();
    network->setConnected(true);
    queue->advance();
    // The one reading is the first, delivered by the advance before the change.
    EXPECT_EQ(received.size(), 1u);
    // Cancelling a second time must do no harm.
    monitor.cancel();
}

TEST_F(Monitoring, TwoMonitorsAreIndependentAndUnavailableMonitorsDoNotStart) {
    NWPathMonitor first(network), second(network);
    int firstCalls = 0, secondCalls = 0;
    first.pathUpdateHandler = [&](const NWPath&) { ++firstCalls; };
    second.pathUpdateHandler = [&](const NWPath&) { ++secondCalls; };
    ASSERT_TRUE(first.start(queue));
    ASSERT_TRUE(second.start(queue));
    EXPECT_FALSE(second.start(queue)); // already started
    // Cancelled before the queue has run, this monitor doesn't deliver even its first reading.
    first.cancel();
    network->setConnected(false);
    queue->advance();
    EXPECT_EQ(firstCalls, 0);
    // Its first reading and the disconnection make two; cancelling the other monitor takes nothing
    // away.
    EXPECT_EQ(secondCalls, 2);

    network->setMonitorsAvailable(false);
    NWPathMonitor unavailable(network);
    EXPECT_FALSE(unavailable.start(queue));
    EXPECT_FALSE(NWPathMonitor(network).start(nullptr));
}

} // namespace
} // namespace hvk
