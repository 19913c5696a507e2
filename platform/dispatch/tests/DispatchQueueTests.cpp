/*
 * Exercises a queue's serial order, inline sync, independence from other queues and delayed work,
 * using real threads and real time. An empty sync serves as a barrier: the queue is FIFO, so its
 * return means the earlier async work has finished and the locals captured by reference can be
 * read.
 */
#include "dispatch/DispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

using namespace hvk;
using namespace std::chrono_literals;

TEST(DispatchQueue, RunsItsWorkSeriallyInFifoOrder) {
    auto queue = DispatchQueue::make("com.scanning.queue");
    EXPECT_EQ(queue->label(), "com.scanning.queue");
    std::vector<int> order;
    std::atomic<int> active{0};
    std::atomic<bool> overlapped{false};
    for (int i = 0; i < 200; ++i) {
        queue->async([&, i] {
            // A nonzero previous count means another block was still inside, which a serial queue
            // must not allow.
            if (active.fetch_add(1) != 0)
                overlapped = true;
            order.push_back(i); // unsynchronised on purpose: the queue is serial
            active.fetch_sub(1);
        });
    }
    queue->sync([] {});
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(DispatchQueue, SyncWaitsRunsOnTheQueueAndIsInlineFromTheQueueItself) {
    auto queue = DispatchQueue::make("ThreadSafeResults.queue");
    EXPECT_FALSE(queue->isCurrent());
    bool onQueue = false;
    bool nestedRan = false;
    queue->sync([&] {
        onQueue = queue->isCurrent();
        queue->sync([&] { nestedRan = true; }); // must not deadlock
    });
    EXPECT_TRUE(onQueue);
    EXPECT_TRUE(nestedRan);
}

TEST(DispatchQueue, TwoQueuesRunIndependently) {
    auto first = DispatchQueue::make("first");
    auto second = DispatchQueue::make("second");
    std::promise<void> release;
    // Shared because the lambda below captures it by copy, which a plain std::future does not
    // allow.
    auto released = release.get_future().share();
    first->async([released] { released.wait(); }); // blocks the first queue
    bool secondRan = false;
    // If both queues shared one thread, this call would never return, since the release comes only
    // after it.
    second->sync([&] { secondRan = true; });
    EXPECT_TRUE(secondRan);
    release.set_value();
    first->sync([] {});
}

TEST(DispatchQueue, AsyncAfterRunsOnTheQueueAfterItsDelayAndCanBeCancelled) {
    auto queue = DispatchQueue::make("timers");
    std::promise<bool> ran;
    auto start = std::chrono::steady_clock::now();
    std::atomic<bool> cancelledRan{false};
    auto cancelled = queue->asyncAfter(5ms, [&] { cancelledRan = true; });
    cancelled.cancel();
    queue->asyncAfter(20ms, [&] { ran.set_value(queue->isCurrent()); });
    auto future = ran.get_future();
    ASSERT_EQ(future.wait_for(2s), std::future_status::ready);
    EXPECT_TRUE(future.get());
    // The start was taken before the delay was requested, so 20ms is a true lower bound.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
    // The cancelled task was due at 5ms, so it would normally have shown itself before the 20ms
    // one ran.
    EXPECT_FALSE(cancelledRan);
}
