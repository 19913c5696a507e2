/*
 * Checks the virtual clock step by step: actions run only when a test advances or runs the
 * scheduler, so the expected times are exact and no test sleeps. Logs and counters record what
 * ran, in which order and, where it matters, at which virtual time. The last test covers the
 * immediate scheduler, which runs actions inside the schedule call.
 */
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hvk;
using namespace std::chrono_literals;

TEST(TestScheduler, RunsNothingUntilAdvancedAndKeepsFifoOrderAtOneInstant) {
    TestScheduler scheduler;
    std::string log;
    scheduler.schedule(1s, [&] { log += "b"; });
    scheduler.schedule([&] { log += "a"; });
    scheduler.schedule(1s, [&] { log += "c"; });
    scheduler.schedule(500ms, [&] { log += "x"; });
    EXPECT_EQ(log, "");
    // Advancing by nothing still runs what is due at the current instant, here only "a".
    scheduler.advance();
    EXPECT_EQ(log, "a");
    // The clock stops at 999ms: "x" was due at 500ms, while "b" and "c" are one millisecond short.
    scheduler.advance(999ms);
    EXPECT_EQ(log, "ax");
    scheduler.advance(1ms);
    EXPECT_EQ(log, "axbc");
    EXPECT_EQ(scheduler.now(), Scheduler::Instant(1s));
}

TEST(TestScheduler, ActionsScheduledWhileAdvancingRunWhenDueWithinTheSameAdvance) {
    TestScheduler scheduler;
    std::vector<std::pair<std::string, Scheduler::Instant>> log;
    scheduler.schedule(1s, [&] {
        log.emplace_back("first", scheduler.now());
        scheduler.schedule(1s, [&] { log.emplace_back("nested", scheduler.now()); });
        scheduler.schedule([&] { log.emplace_back("now", scheduler.now()); });
        scheduler.schedule(5s, [&] { log.emplace_back("late", scheduler.now()); });
    });
    // The window ends at 3s: "now" runs at 1s, "nested" at 1s + 1s = 2s, and "late" at 1s + 5s =
    // 6s stays pending.
    scheduler.advance(3s);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], (std::pair<std::string, Scheduler::Instant>{"first", 1s}));
    EXPECT_EQ(log[1], (std::pair<std::string, Scheduler::Instant>{"now", 1s}));
    EXPECT_EQ(log[2], (std::pair<std::string, Scheduler::Instant>{"nested", 2s}));
    EXPECT_EQ(scheduler.now(), Scheduler::Instant(3s));
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    // There is no time limit here, so the clock jumps to 6s for the remaining action.
    scheduler.run();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3].second, Scheduler::Instant(6s));
}

TEST(TestScheduler, CancelledTaskNeverRunsAndCancelIsIdempotent) {
    TestScheduler scheduler;
    int runs = 0;
    auto task = scheduler.schedule(1s, [&] { ++runs; });
    auto kept = scheduler.schedule(1s, [&] { runs += 10; });
    task.cancel();
    task.cancel();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    scheduler.advance(2s);
    // A total of 10 and not 11 shows that only the kept task ran.
    EXPECT_EQ(runs, 10);
    kept.cancel(); // after it ran: nothing happens
    EXPECT_EQ(runs, 10);
}

TEST(TestScheduler, RunGivesUpOnEndlessRescheduling) {
    TestScheduler scheduler;
    int ticks = 0;
    std::function<void()> tick = [&] {
        ++ticks;
        // Each tick queues its successor, so the work never runs out and only the bound ends the
        // run.
        scheduler.schedule(1s, tick);
    };
    scheduler.schedule(tick);
    scheduler.run(50);
    EXPECT_EQ(ticks, 50);
    // The first tick runs at 0s and each later one a second after the last, so the 50th runs at
    // 49s.
    EXPECT_EQ(scheduler.now(), Scheduler::Instant(49s));
}

TEST(TestScheduler, NegativeDelayRunsNowNotInThePast) {
    TestScheduler scheduler;
    scheduler.advance(5s);
    Scheduler::Instant ranAt{-1};
    scheduler.schedule(-3s, [&] { ranAt = scheduler.now(); });
    // The negative delay counts as zero, so the action is due at 5s, where the clock already
    // stands.
    scheduler.advance();
    EXPECT_EQ(ranAt, Scheduler::Instant(5s));
}

TEST(ImmediateScheduler, RunsInlineIgnoringDelays) {
    std::string log;
    ImmediateScheduler::shared()->schedule([&] { log += "a"; });
    ImmediateScheduler::shared()->schedule(10s, [&] { log += "b"; });
    EXPECT_EQ(log, "ab");
}
