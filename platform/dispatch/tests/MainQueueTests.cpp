#include "dispatch/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

using namespace hvk;
using namespace std::chrono_literals;

namespace {
MainQueue& mainQueue() {
    auto& queue = MainQueue::shared();
    queue.runUntilIdle(); // start each test from an empty queue on this thread
    return queue;
}
} // namespace

TEST(MainQueue, AsyncRunsLaterInFifoOrderIncludingWorkPostedByWork) {
    auto& queue = mainQueue();
    std::string log;
    queue.async([&] {
        log += "a";
        queue.async([&] { log += "c"; });
    });
    queue.async([&] { log += "b"; });
    EXPECT_EQ(log, "");
    queue.runUntilIdle();
    EXPECT_EQ(log, "abc");
}

// Work a handler posts and then asks another thread for, as a screen's render before the
// answer to the load that handler started: the answer, posted later, must not run first. Each
// way of pumping the queue keeps that order.
TEST(MainQueue, WorkPostedOnMainRunsBeforeWorkAnotherThreadPostsAfterIt) {
    struct Pump {
        const char* name;
        void (*pump)(MainQueue&);
        bool endsByStop;
    };
    const Pump pumps[] = {
        {"run", [](MainQueue& queue) { queue.run(); }, true},
        {"runUntilIdle", [](MainQueue& queue) { queue.runUntilIdle(); }, false},
        {"runFor", [](MainQueue& queue) { queue.runFor(10s); }, true},
    };
    for (const auto& each : pumps) {
        SCOPED_TRACE(each.name);
        const bool endsByStop = each.endsByStop;
        auto& queue = mainQueue();
        std::string log;
        // The last to run ends the pumping, in whatever order they ran.
        auto ran = [&](char step) {
            log += step;
            if (log.size() == 3 && endsByStop)
                queue.stop();
        };
        queue.async([&] {
            ran('a');
            queue.async([&] { ran('b'); });
            std::thread answer([&] { queue.async([&] { ran('c'); }); });
            answer.join();
        });
        each.pump(queue);
        queue.runUntilIdle();
        EXPECT_EQ(log, "abc");
    }
}

TEST(MainQueue, RunUntilIdleHonoursItsBound) {
    auto& queue = mainQueue();
    int runs = 0;
    for (int i = 0; i < 5; ++i)
        queue.async([&] { ++runs; });
    EXPECT_EQ(queue.runUntilIdle(3), 3u);
    EXPECT_EQ(runs, 3);
    queue.runUntilIdle();
    EXPECT_EQ(runs, 5);
}

TEST(MainQueue, AsyncAfterWaitsForItsDelayAndCanBeCancelled) {
    auto& queue = mainQueue();
    std::string log;
    auto start = queue.now();
    Scheduler::Instant ranAt{0};
    queue.asyncAfter(30ms, [&] {
        log += "late";
        ranAt = queue.now();
    });
    auto cancelled = queue.asyncAfter(10ms, [&] { log += "cancelled"; });
    queue.async([&] { log += "now,"; });
    cancelled.cancel();
    queue.runUntilIdle();
    EXPECT_EQ(log, "now,");
    queue.runFor(80ms);
    EXPECT_EQ(log, "now,late");
    EXPECT_GE(ranAt - start, Scheduler::Duration(30ms));
}

TEST(MainQueue, SyncFromAnotherThreadRunsOnMainAndStopEndsRun) {
    auto& queue = mainQueue();
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> workerSawResult{false};
    int value = 0;
    std::thread worker([&] {
        EXPECT_FALSE(queue.isCurrent());
        queue.sync([&] {
            ranOnMain = queue.isCurrent();
            value = 42;
        });
        workerSawResult = (value == 42);
        queue.stop();
    });
    queue.run(); // returns only because the worker stops it
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(workerSawResult);
}

TEST(MainQueue, SyncOnMainRunsInlineAndSyncPassesExceptionsBack) {
    auto& queue = mainQueue();
    bool ran = false;
    queue.sync([&] { ran = true; });
    EXPECT_TRUE(ran);

    std::atomic<bool> caught{false};
    std::thread worker([&] {
        try {
            queue.sync([] { throw std::runtime_error("boom"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
        queue.stop();
    });
    queue.run();
    worker.join();
    EXPECT_TRUE(caught);
}

TEST(MainQueue, StopBeforeRunStillEndsTheNextRun) {
    auto& queue = mainQueue();
    std::thread stopper([&] { queue.stop(); });
    stopper.join();
    queue.run(); // would block forever if the early stop were lost
    bool ran = false;
    queue.async([&] { ran = true; });
    queue.runUntilIdle(); // and the queue still works afterwards
    EXPECT_TRUE(ran);
}

TEST(MainQueue, IsAlsoASchedulerOnTheSameQueue) {
    auto& queue = mainQueue();
    auto scheduler = MainQueue::scheduler();
    EXPECT_EQ(scheduler.get(), &queue);
    std::string log;
    scheduler->schedule([&] { log += "a"; });
    queue.async([&] { log += "b"; });
    queue.runUntilIdle();
    EXPECT_EQ(log, "ab");
}
