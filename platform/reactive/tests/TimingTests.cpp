/*
 * Runs the time-based operators on a virtual clock, so intervals of seconds pass without waiting.
 * A test builds a pipeline on the fixture's scheduler, feeds its input, moves the clock and checks
 * what has arrived, often one millisecond before and exactly at the deadline. Values that go
 * through the scheduler appear only once it is advanced, even with a zero interval. The last test
 * chains delay, debounce, timeout, retry and receiveOn as a loader would.
 */
#include "Recorder.h"

#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace hvk;
using namespace std::chrono_literals;
using hvk::fixtures::Recorder;
using hvk::fixtures::TestError;

namespace {
// Each test gets a new scheduler, so no clock position or queued work carries over; its time
// starts at zero.
struct Timed : ::testing::Test {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};
} // namespace

TEST_F(Timed, DebounceLetsOnlyTheLastOfABurstThroughAfterTheQuietPeriod) {
    PassthroughSubject<int> input;
    Recorder<int> recorder(input.debounce(500ms, scheduler));
    input.send(1);
    scheduler->advance(300ms);
    input.send(2); // within the interval: replaces 1 and restarts the wait
    // 2 came at 300ms, so it is due at 800ms; this step stops at 799ms, and the next millisecond
    // releases it.
    scheduler->advance(499ms);
    EXPECT_TRUE(recorder.values.empty());
    scheduler->advance(1ms);
    EXPECT_EQ(recorder.values, std::vector<int>{2});
    input.send(3); // after a quiet period: passes on its own
    scheduler->advance(500ms);
    EXPECT_EQ(recorder.values, (std::vector<int>{2, 3}));
}

TEST_F(Timed, DebounceOfZeroStillKeepsOnlyTheLaterOfTwoBackToBackValues) {
    PassthroughSubject<int> input;
    Recorder<int> recorder(input.debounce(0s, scheduler));
    input.send(1);
    input.send(2);
    EXPECT_TRUE(recorder.values.empty()) << "delivery goes through the scheduler";
    scheduler->advance();
    EXPECT_EQ(recorder.values, std::vector<int>{2});
}

TEST_F(Timed, DebounceDeliversAPendingValueBeforeTheFinish) {
    PassthroughSubject<int> input;
    Recorder<int> recorder(input.debounce(1s, scheduler));
    input.send(1);
    input.send(Completion<Never>::finished());
    // No interval is needed although the debounce is 1s: the finish releases the waiting value
    // instead of letting the quiet period run out.
    scheduler->advance();
    EXPECT_EQ(recorder.values, std::vector<int>{1});
    EXPECT_TRUE(recorder.isFinished());
}

TEST_F(Timed, DelayShiftsValuesAndTheCompletionByTheInterval) {
    PassthroughSubject<int> input;
    Recorder<int> recorder(input.delay(1s, scheduler));
    input.send(1);
    scheduler->advance(400ms);
    input.send(2);
    input.send(Completion<Never>::finished());
    // Brings the clock to 999ms. 1 was sent at 0 and is due at 1s; 2 and the finish were sent at
    // 400ms and are due at 1.4s, so the spacing of the input is kept.
    scheduler->advance(599ms);
    EXPECT_TRUE(recorder.values.empty());
    scheduler->advance(1ms);
    EXPECT_EQ(recorder.values, std::vector<int>{1});
    EXPECT_TRUE(recorder.isRunning());
    scheduler->advance(400ms);
    EXPECT_EQ(recorder.values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(recorder.isFinished());
}

TEST_F(Timed, DelayOfZeroIsStillAHop) {
    // Just emits and finishes while being subscribed to, yet nothing may arrive before the
    // scheduler runs.
    Recorder<int> recorder(Just(1).delay(0s, scheduler));
    EXPECT_TRUE(recorder.values.empty());
    scheduler->advance();
    EXPECT_EQ(recorder.values, std::vector<int>{1});
}

TEST_F(Timed, TimeoutIsRestartedByEveryValueAndFailsWithTheCustomError) {
    PassthroughSubject<int, TestError> input;
    // The deadline starts at 10s. The value at 9s moves it to 19s and the one at 18s to 28s, so
    // the pipeline is alive at 27s and fails at 28s.
    Recorder<int, TestError> recorder(input.timeout(10s, scheduler, [] { return TestError{408}; }));
    scheduler->advance(9s);
    input.send(1);
    scheduler->advance(9s);
    input.send(2);
    scheduler->advance(9s);
    EXPECT_TRUE(recorder.isRunning()) << "each value restarted the clock";
    scheduler->advance(1s);
    ASSERT_TRUE(recorder.isFailed());
    EXPECT_EQ(recorder.error(), TestError{408});
    EXPECT_EQ(recorder.values, (std::vector<int>{1, 2}));
    EXPECT_FALSE(input.hasSubscribers()) << "upstream is cancelled";
}

TEST_F(Timed, TimeoutDoesNotFireAfterTheFinishOrWithoutCustomErrorItFinishes) {
    PassthroughSubject<int, TestError> input;
    Recorder<int, TestError> recorder(input.timeout(1s, scheduler, [] { return TestError{408}; }));
    input.send(Completion<TestError>::finished());
    // Goes well past the 1s deadline: had the finish not disarmed the timeout, a failure with 408
    // could follow.
    scheduler->advance(5s);
    EXPECT_TRUE(recorder.isFinished());

    PassthroughSubject<int, TestError> silent;
    // With no error closure, running out of time ends the stream as a normal finish, even though
    // its failure type could carry an error.
    Recorder<int, TestError> plain(silent.timeout(1s, scheduler));
    scheduler->advance(1s);
    EXPECT_TRUE(plain.isFinished());
}

TEST_F(Timed, RetrySubscribesTheSameUpstreamAgainUpToTheLimit) {
    struct Case {
        std::int64_t retries;
        int succeedOnAttempt; // 0: never
        int expectedSubscriptions;
        bool expectSuccess;
    };
    // n retries allow n + 1 subscriptions. {3, 4, 4, true} succeeds on the very last attempt
    // allowed, while {1, 3, 2, false} would need a third attempt and gets only two.
    const std::vector<Case> cases = {
        {0, 0, 1, false}, {2, 0, 3, false}, {2, 2, 2, true}, {3, 4, 4, true}, {1, 3, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "retries " << c.retries << " succeed on " << c.succeedOnAttempt);
        int subscriptions = 0;
        // The return type is spelled out so that the succeeding and the failing branch convert to
        // one type.
        auto upstream = Deferred([&]() -> AnyPublisher<int, TestError> {
            ++subscriptions;
            if (subscriptions == c.succeedOnAttempt)
                return Just(subscriptions).setFailureType<TestError>();
            // The error carries the number of the attempt, which lets the test tell the last
            // failure from earlier ones: {2, 0, 3, false} must report code 3.
            return Fail<int>(TestError{subscriptions});
        });
        Recorder<int, TestError> recorder(upstream.retry(c.retries));
        EXPECT_EQ(subscriptions, c.expectedSubscriptions);
        if (c.expectSuccess) {
            EXPECT_EQ(recorder.values, std::vector<int>{c.succeedOnAttempt});
            EXPECT_TRUE(recorder.isFinished());
        } else {
            ASSERT_TRUE(recorder.isFailed());
            EXPECT_EQ(recorder.error().code, c.expectedSubscriptions) << "the last failure is reported";
        }
    }
}

TEST_F(Timed, RetryOfASilentTimedPublisherGivesEachAttemptItsOwnTimeout) {
    int subscriptions = 0;
    // Empty with false never completes, so only the timeout can end an attempt. handleEvents sits
    // above it and counts the attempts.
    auto silent =
        Empty<int, TestError>(false).handleEvents({.receiveSubscription = [&] { ++subscriptions; }});
    // The timeout is above retry, so resubscribing creates a new one with its full 10s. The
    // attempts end at 10s, 20s and 30s, and only the third failure gets through.
    Recorder<int, TestError> recorder(silent.timeout(10s, scheduler, [] { return TestError{408}; }).retry(2));
    EXPECT_EQ(subscriptions, 1);
    scheduler->advance(10s);
    EXPECT_EQ(subscriptions, 2);
    scheduler->advance(10s);
    EXPECT_EQ(subscriptions, 3);
    EXPECT_TRUE(recorder.isRunning());
    scheduler->advance(10s);
    ASSERT_TRUE(recorder.isFailed());
    EXPECT_EQ(recorder.error(), TestError{408});
    EXPECT_EQ(scheduler->now(), Scheduler::Instant(30s));
}

TEST_F(Timed, ThrottleLatestEmitsFirstAtOnceThenTheLatestPerInterval) {
    PassthroughSubject<int> input;
    // The flag picks what survives an interval: true the latest value, false the first. 1 passes
    // at once and opens the window; of 2 and 3, which arrive inside it, one recorder gets 3 and
    // the other 2.
    Recorder<int> latest(input.throttle(1s, scheduler, true));
    Recorder<int> first(input.throttle(1s, scheduler, false));
    input.send(1);
    scheduler->advance();
    EXPECT_EQ(latest.values, std::vector<int>{1});
    input.send(2);
    input.send(3);
    scheduler->advance(1s);
    EXPECT_EQ(latest.values, (std::vector<int>{1, 3}));
    EXPECT_EQ(first.values, (std::vector<int>{1, 2}));
    scheduler->advance(1s); // an interval without values closes the window
    input.send(4);
    scheduler->advance();
    EXPECT_EQ(latest.values, (std::vector<int>{1, 3, 4}));
}

TEST_F(Timed, ReceiveOnIsAlwaysAHopAndKeepsOrder) {
    // The values and the finish are all emitted during subscription, so they queue up together and
    // must come out in the same order, the finish last.
    Recorder<int> recorder(publisher(std::vector<int>{1, 2, 3}).receiveOn(scheduler));
    EXPECT_TRUE(recorder.values.empty());
    EXPECT_TRUE(recorder.isRunning());
    scheduler->advance();
    EXPECT_EQ(recorder.values, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(recorder.isFinished());
}

// The SDK and the network deliver on threads of their own; the screens cancel on the main queue.
// The hop lets go of its upstream where it delivers, so the two never touch it at once.
TEST_F(Timed, ReceiveOnLetsGoOfItsUpstreamOnlyOnItsScheduler) {
    // Its destructor notes the thread it runs on, which is the thread that dropped the last
    // reference to the subscription.
    struct Tracked final : Subscription {
        explicit Tracked(std::thread::id& releasedOn)
            : releasedOn(releasedOn) {}
        ~Tracked() override { releasedOn = std::this_thread::get_id(); }
        void cancel() override {}
        std::thread::id& releasedOn;
    };
    std::thread::id releasedOn;
    SubscriberPtr<int, Never> held;
    auto source = AnyPublisher<int>::create([&](SubscriberPtr<int, Never> subscriber) {
        // The test keeps no reference of its own, so the destructor runs exactly when the pipeline
        // lets go.
        subscriber->receiveSubscription(std::make_shared<Tracked>(releasedOn));
        held = std::move(subscriber);
    });
    Recorder<int> recorder(source.receiveOn(scheduler));
    std::thread([&] {
        // Moves the subscriber into the worker, so the test's reference to it dies on that thread.
        // The subscription must survive this and the completion until the scheduler delivers.
        const auto subscriber = std::exchange(held, nullptr);
        subscriber->receiveValue(1);
        subscriber->receiveCompletion(Completion<Never>::finished());
    }).join();
    // A default thread id stands for no thread, so equality means the destructor has not run yet.
    EXPECT_EQ(releasedOn, std::thread::id()) << "let go of on the delivering thread";
    EXPECT_TRUE(recorder.isRunning());
    scheduler->advance();
    EXPECT_EQ(recorder.values, std::vector<int>{1});
    EXPECT_TRUE(recorder.isFinished());
    EXPECT_EQ(releasedOn, std::this_thread::get_id());
}

TEST_F(Timed, ReceiveOnTheMainQueueHopsEvenFromTheMainThread) {
    auto& main = MainQueue::shared();
    // The queue is shared, so work that is already waiting is run before the test adds its own.
    main.runUntilIdle();
    ASSERT_TRUE(main.isCurrent());
    Recorder<int> recorder(Just(1).receiveOn(MainQueue::scheduler()));
    EXPECT_TRUE(recorder.values.empty());
    main.runUntilIdle();
    EXPECT_EQ(recorder.values, std::vector<int>{1});
}

TEST_F(Timed, CancellationDropsValuesAlreadyQueuedByHopsAndDelays) {
    struct Case {
        const char* name;
        std::function<AnyPublisher<int>(AnyPublisher<int>)> apply;
    };
    const std::vector<Case> cases = {
        {"receiveOn", [&](AnyPublisher<int> p) { return p.receiveOn(scheduler); }},
        {"delay", [&](AnyPublisher<int> p) { return p.delay(1s, scheduler); }},
        {"debounce", [&](AnyPublisher<int> p) { return p.debounce(1s, scheduler); }},
        {"throttle", [&](AnyPublisher<int> p) { return p.throttle(1s, scheduler, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PassthroughSubject<int> input;
        Recorder<int> recorder(c.apply(input));
        input.send(1);
        input.send(2);
        // The scheduler has not run since the sends, so even the first value of throttle is still
        // queued and must be dropped.
        recorder.cancellable.cancel();
        // Would deliver whatever the cancel had left behind. The checks below also require the
        // upstream to be released and no scheduled work to remain.
        scheduler->run();
        EXPECT_TRUE(recorder.values.empty());
        EXPECT_TRUE(recorder.isRunning());
        EXPECT_FALSE(input.hasSubscribers());
        EXPECT_EQ(scheduler->pendingCount(), 0u);
    }
}

TEST_F(Timed, TimerTicksEveryIntervalUntilCancelled) {
    Recorder<Scheduler::Instant> recorder(timerPublisher(1s, scheduler));
    scheduler->advance(3500ms);
    // The first tick comes after one full interval, not on subscribing. At 3.5s there have been
    // three ticks; the one due at 4s is dropped by the cancel.
    EXPECT_EQ(recorder.values, (std::vector<Scheduler::Instant>{1s, 2s, 3s}));
    recorder.cancellable.cancel();
    scheduler->advance(5s);
    EXPECT_EQ(recorder.values.size(), 3u);
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

// The shape of a loader: an input property, delayed and debounced, each input starting a
// request that is timed out, retried and delivered through the scheduler.
TEST_F(Timed, LoaderPipelineLoadsOnlyTheLatestOfTwoQuickInputs) {
    struct Inputs : ObservableObject {
        Published<std::optional<int>> input{this, std::nullopt};
    } inputs;
    std::vector<int> requested;
    std::vector<std::string> outputs;
    AnyCancellable load;
    auto pipeline =
        inputs.input.publisher()
            .delay(0s, scheduler)
            .debounce(0s, scheduler)
            .sink([&](std::optional<int> input) {
                // Cancels the previous load before looking at the input, so a none also stops a
                // running request, and an old answer cannot arrive after a newer input.
                load.cancel();
                if (!input)
                    return;
                requested.push_back(*input);
                // Answers 2s after it is subscribed to, well within the 10s timeout, so neither
                // the timeout nor the retry comes into play here.
                auto request =
                    Just("result " + std::to_string(*input)).setFailureType<TestError>().delay(2s, scheduler);
                load = request.timeout(10s, scheduler, [] { return TestError{408}; })
                           .retry(1)
                           .receiveOn(scheduler)
                           .sink([](const Completion<TestError>&) {},
                                 [&](const std::string& value) { outputs.push_back(value); });
            });
    // Lets the replayed none pass through the delay and the debounce on its own; otherwise the
    // next inputs would replace it and its handling would go untested.
    scheduler->advance();
    EXPECT_TRUE(requested.empty()) << "the initial none starts nothing";
    inputs.input = 1;
    // Follows 1 without an advance in between, so the zero debounce keeps only this value and 1 is
    // never requested.
    inputs.input = 2;
    scheduler->advance();
    EXPECT_EQ(requested, std::vector<int>{2});
    inputs.input = 3; // replaces the running load before it answers
    // Delivers 3 to the sink, which cancels the request for 2 before its 2s are over. The next 5s
    // give the request for 3 time to answer, so "result 2" never shows up.
    scheduler->advance(1s);
    scheduler->advance(5s);
    EXPECT_EQ(requested, (std::vector<int>{2, 3}));
    EXPECT_EQ(outputs, std::vector<std::string>{"result 3"});
}
