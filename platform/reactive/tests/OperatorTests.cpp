/*
 * Checks sources, value and failure operators and cancellation through what a Recorder or sink
 * receives. Sources such as Just and publisher deliver on subscription, so building the Recorder
 * runs the whole stream. With a PassthroughSubject the test sends signals by hand and can look at
 * the state between two of them. Both ways are synchronous, so nothing has to wait. Callbacks
 * capture locals by reference, so those locals must outlive the subscription.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace hvk;
using hvk::fixtures::Recorder;
using hvk::fixtures::TestError;

TEST(Sources, JustFailEmptyAndSequenceDeliverAndEndAsDocumented) {
    Recorder<int> just(Just(7));
    EXPECT_EQ(just.values, std::vector<int>{7});
    EXPECT_TRUE(just.isFinished());

    Recorder<int, TestError> fail(Fail<int>(TestError{3}));
    EXPECT_TRUE(fail.values.empty());
    // An ASSERT, so that error() below is not read unless there is a failure.
    ASSERT_TRUE(fail.isFailed());
    EXPECT_EQ(fail.error(), TestError{3});

    Recorder<int> empty(Empty<int>());
    EXPECT_TRUE(empty.values.empty());
    EXPECT_TRUE(empty.isFinished());

    // With false, Empty sends no finish either, so the stream stays open.
    Recorder<int> never(Empty<int>(false));
    EXPECT_TRUE(never.isRunning());

    Recorder<int> sequence(publisher(std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sequence.values, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(sequence.isFinished());
}

TEST(Sources, DeferredMakesAFreshPublisherPerSubscription) {
    int made = 0;
    // The lambda runs once per subscription and not when Deferred is built: made is 0 before the
    // first Recorder, then 1, then 2.
    auto deferred = Deferred([&] { return Just(++made); });
    EXPECT_EQ(made, 0);
    Recorder<int> first(deferred);
    Recorder<int> second(deferred);
    EXPECT_EQ(first.values, std::vector<int>{1});
    EXPECT_EQ(second.values, std::vector<int>{2});
}

TEST(Operators, ValueOperatorsOverOneSequence) {
    // The runs of 1 and 3 and the late 1 tell a comparison with the previous value from one with
    // all earlier values: the last 1 must survive removeDuplicates.
    auto numbers = publisher(std::vector<int>{1, 1, 2, 3, 3, 3, 4, 1});
    struct Case {
        const char* name;
        AnyPublisher<int> chain;
        std::vector<int> expected;
    };
    // Building a chain runs nothing; values flow when the loop subscribes. removeDuplicatesBy
    // compares halves: 1, 1, 2, 3, 3, 3, 4, 1 become 0, 0, 1, 1, 1, 1, 2, 0, so 1, 2, 4 and 1 go
    // out. prefixMore asks for more than the eight values there are and ends with upstream.
    const std::vector<Case> cases = {
        {"map", numbers.map([](int v) { return v * 10; }), {10, 10, 20, 30, 30, 30, 40, 10}},
        {"filter", numbers.filter([](int v) { return v % 2 == 1; }), {1, 1, 3, 3, 3, 1}},
        {"compactMap",
         numbers.compactMap([](int v) { return v > 2 ? std::optional<int>(v) : std::nullopt; }),
         {3, 3, 3, 4}},
        {"removeDuplicates", numbers.removeDuplicates(), {1, 2, 3, 4, 1}},
        {"removeDuplicatesBy",
         numbers.removeDuplicates([](int a, int b) { return a / 2 == b / 2; }),
         {1, 2, 4, 1}},
        {"dropFirst", numbers.dropFirst(), {1, 2, 3, 3, 3, 4, 1}},
        {"dropFirst5", numbers.dropFirst(5), {3, 4, 1}},
        {"prefix3", numbers.prefix(3), {1, 1, 2}},
        {"prefix0", numbers.prefix(0), {}},
        {"prefixMore", numbers.prefix(100), {1, 1, 2, 3, 3, 3, 4, 1}},
        {"first", numbers.first(), {1}},
        {"firstWhere", numbers.first([](int v) { return v > 2; }), {3}},
        {"firstWhereNone", numbers.first([](int v) { return v > 9; }), {}},
        {"reduce", numbers.reduce(0, [](int sum, int v) { return sum + v; }), {18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh subscription, for which the shared sequence starts again at its first value.
        Recorder<int> recorder(c.chain);
        EXPECT_EQ(recorder.values, c.expected);
        // Holds for the chains that send nothing too: prefix0 and firstWhereNone must still
        // finish.
        EXPECT_TRUE(recorder.isFinished());
    }
}

TEST(Operators, PrefixCancelsUpstreamAtOnce) {
    PassthroughSubject<int> subject;
    bool cancelled = false;
    // The hook sits between the subject and prefix, so it sees the cancel that prefix sends
    // upstream.
    Recorder<int> recorder(subject.handleEvents({.receiveCancel = [&] { cancelled = true; }}).prefix(2));
    subject.send(1);
    EXPECT_FALSE(cancelled);
    subject.send(2);
    // The cancel comes while the second value is handled, not when a third one arrives.
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(subject.hasSubscribers());
    subject.send(3);
    EXPECT_EQ(recorder.values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(recorder.isFinished());
}

TEST(Operators, CollectGathersUntilFinishAndDropsOnFailure) {
    PassthroughSubject<int, TestError> subject;
    Recorder<std::vector<int>, TestError> collected(subject.collect());
    subject.send(1);
    subject.send(2);
    EXPECT_TRUE(collected.values.empty());
    subject.send(Completion<TestError>::finished());
    // One vector with both values, sent by the finish.
    EXPECT_EQ(collected.values, (std::vector<std::vector<int>>{{1, 2}}));

    PassthroughSubject<int, TestError> failing;
    Recorder<std::vector<int>, TestError> failed(failing.collect());
    failing.send(1);
    failing.send(Completion<TestError>::failure(TestError{1}));
    // The 1 already gathered is dropped; a partial vector must not pass for a whole one.
    EXPECT_TRUE(failed.values.empty());
    EXPECT_TRUE(failed.isFailed());
}

TEST(Operators, FailureOperators) {
    // Returns a copy of the subject and a publisher made from it. Copies share one subscriber
    // list, so a send on the returned subject reaches upstream although the local one is gone.
    auto failing = [] {
        PassthroughSubject<int, TestError> subject;
        return std::pair(subject, subject.eraseToAnyPublisher());
    };
    {
        auto [subject, upstream] = failing();
        Recorder<int, std::string> mapped(
            upstream.mapError([](const TestError& e) { return "code " + std::to_string(e.code); }));
        subject.send(1);
        subject.send(Completion<TestError>::failure(TestError{5}));
        // Values pass mapError untouched; its function sees just the failure.
        EXPECT_EQ(mapped.values, std::vector<int>{1});
        ASSERT_TRUE(mapped.isFailed());
        EXPECT_EQ(mapped.error(), "code 5");
    }
    {
        auto [subject, upstream] = failing();
        // replaceError leaves a stream that cannot fail, hence a Recorder without a failure type.
        Recorder<int> replaced(upstream.replaceError(-1));
        subject.send(1);
        subject.send(Completion<TestError>::failure(TestError{5}));
        EXPECT_EQ(replaced.values, (std::vector<int>{1, -1}));
        EXPECT_TRUE(replaced.isFinished());
    }
    {
        auto [subject, upstream] = failing();
        Recorder<int> replaced(upstream.replaceError(-1));
        subject.send(Completion<TestError>::finished());
        EXPECT_TRUE(replaced.values.empty()) << "a finish is not replaced";
    }
    {
        auto [subject, upstream] = failing();
        TestError seen;
        // On a failure the handler's publisher takes over: its 8 and 9 follow the 1 already sent,
        // and its finish becomes the end of the stream.
        Recorder<int> caught(upstream.catch_([&](const TestError& e) {
            seen = e;
            return publisher(std::vector<int>{8, 9});
        }));
        subject.send(1);
        subject.send(Completion<TestError>::failure(TestError{4}));
        EXPECT_EQ(seen, TestError{4});
        EXPECT_EQ(caught.values, (std::vector<int>{1, 8, 9}));
        EXPECT_TRUE(caught.isFinished());
        EXPECT_FALSE(subject.hasSubscribers());
    }
    {
        Recorder<int, TestError> typed(Just(3).setFailureType<TestError>());
        EXPECT_EQ(typed.values, std::vector<int>{3});
        EXPECT_TRUE(typed.isFinished());
    }
}

TEST(Operators, TryMapTurnsExceptionsIntoTheFailureAndStopsUpstream) {
    PassthroughSubject<int> subject;
    Recorder<int, Error> recorder(subject.tryMap([](int v) {
        if (v == 2)
            throw Error(TestError{2});
        if (v == 3)
            throw std::invalid_argument("three");
        return v * 2;
    }));
    subject.send(1);
    subject.send(2);
    // The 2 has already ended the stream, so this value never reaches the lambda and its
    // invalid_argument is not thrown.
    subject.send(3);
    EXPECT_EQ(recorder.values, std::vector<int>{2});
    ASSERT_TRUE(recorder.isFailed());
    // as gives a pointer, null when the type does not match, so this ASSERT guards the access on
    // the next line.
    ASSERT_NE(recorder.error().as<TestError>(), nullptr);
    EXPECT_EQ(recorder.error().as<TestError>()->code, 2);
    EXPECT_FALSE(subject.hasSubscribers());

    // The return type is written out because a lambda that only throws would be deduced to return
    // void, leaving no value type for the stream.
    Recorder<int, Error> fromStd(Just(3).tryMap([](int) -> int { throw std::invalid_argument("three"); }));
    ASSERT_TRUE(fromStd.isFailed());
    EXPECT_EQ(fromStd.error().description(), "three");
}

TEST(Operators, HandleEventsReportsEachEventOnce) {
    std::vector<std::string> log;
    // Shared by both halves of the test, which write to the same log; it is cleared in between.
    auto logged = [&](const AnyPublisher<int, TestError>& upstream) {
        return upstream.handleEvents({
            .receiveSubscription = [&] { log.push_back("subscription"); },
            .receiveOutput = [&](int v) { log.push_back("value " + std::to_string(v)); },
            .receiveCompletion =
                [&](const Completion<TestError>& c) {
                    log.push_back(c.isFinished() ? "finished" : "failed");
                },
            .receiveCancel = [&] { log.push_back("cancel"); },
        });
    };
    PassthroughSubject<int, TestError> subject;
    {
        Recorder<int, TestError> recorder(logged(subject));
        subject.send(1);
        subject.send(Completion<TestError>::failure(TestError{}));
        recorder.cancellable.cancel(); // after the end: no cancel event
    }
    EXPECT_EQ(log, (std::vector<std::string>{"subscription", "value 1", "failed"}));

    log.clear();
    PassthroughSubject<int, TestError> second;
    {
        Recorder<int, TestError> recorder(logged(second));
        second.send(5);
    } // destroying the handle cancels
    second.send(6);
    // The 6 is missing because the cancel had already removed the subscriber, and no completion
    // follows a cancel.
    EXPECT_EQ(log, (std::vector<std::string>{"subscription", "value 5", "cancel"}));
}

TEST(Cancellation, CancellingInsideAValueStopsTheRestAtOnce) {
    PassthroughSubject<int> subject;
    std::vector<int> seen;
    // Declared ahead of the sink, which has to reach the handle of its own subscription, and that
    // handle exists only once sink returns.
    AnyCancellable cancellable;
    cancellable = subject.map([](int v) { return v + 1; }).sink([&](int v) {
        seen.push_back(v);
        // The 1 arrives here as 2, so this happens in the first delivery. The sink is still
        // running while its handle goes, so the stages must last until it returns.
        if (v == 2)
            cancellable = AnyCancellable(); // destroys the handle mid-delivery
    });
    subject.send(1);
    subject.send(2);
    subject.send(3);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(subject.hasSubscribers());
}

TEST(Cancellation, StoredHandlesEndWithTheirSet) {
    PassthroughSubject<int> subject;
    int received = 0;
    {
        CancellableSet cancellables;
        // The set takes over the handle. An unstored temporary would be destroyed at the end of
        // the statement, and that cancels the subscription.
        subject.sink([&](int) { ++received; }).store(cancellables);
        subject.sink([&](int) { ++received; }).store(cancellables);
        EXPECT_EQ(cancellables.size(), 2u);
        subject.send(1);
    }
    subject.send(2);
    // Both come from the first send, one for each sink; the second send comes after the set is
    // gone.
    EXPECT_EQ(received, 2);
    EXPECT_FALSE(subject.hasSubscribers());
}

TEST(Cancellation, AssignWritesWhileTheTargetLives) {
    struct Target {
        int count = 0;
    };
    auto target = std::make_shared<Target>();
    PassthroughSubject<int> subject;
    // The target is handed over weakly, so the subscription does not keep it alive. The handle
    // needs a name, or the subscription would end with this statement.
    auto cancellable = subject.assign(&Target::count, std::weak_ptr<Target>(target));
    subject.send(4);
    EXPECT_EQ(target->count, 4);
    std::weak_ptr<Target> weak = target;
    target.reset();
    subject.send(5); // no target: nothing to write, no crash
    // Shows that target was the last owner and that neither the subscription nor the send kept the
    // object.
    EXPECT_TRUE(weak.expired());
}
