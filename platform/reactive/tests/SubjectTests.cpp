/*
 * Exercises the publishers that hold or share state: subjects that are fed by hand, a future
 * resolved through its promise, and share, which puts several subscribers on one upstream. The
 * tests vary when a subscriber joins or cancels relative to a send, then compare what each one
 * received. What a late subscriber gets is the main difference: a passthrough subject replays only
 * its completion, a current value subject its value while it is running, a future its result. Two
 * tests bring in real threads and join them before reading results.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace hvk;
using hvk::fixtures::Recorder;
using hvk::fixtures::TestError;

TEST(PassthroughSubject, DeliversOnlyToCurrentSubscribersAndReplaysOnlyTheCompletion) {
    PassthroughSubject<int> subject;
    subject.send(1); // nobody listens: lost
    Recorder<int> early(subject);
    subject.send(2);
    Recorder<int> late(subject);
    subject.send(3);
    subject.send(Completion<Never>::finished());
    subject.send(4); // after the end: ignored
    EXPECT_EQ(early.values, (std::vector<int>{2, 3}));
    EXPECT_EQ(late.values, std::vector<int>{3});
    EXPECT_TRUE(early.isFinished());
    // Joining after the end yields the completion alone; 2 and 3 are not kept for it.
    Recorder<int> afterEnd(subject);
    EXPECT_TRUE(afterEnd.values.empty());
    EXPECT_TRUE(afterEnd.isFinished());
}

TEST(PassthroughSubject, VoidSubjectSignals) {
    PassthroughSubject<Void> dismissView;
    int signals = 0;
    auto cancellable = dismissView.sink([&](Void) { ++signals; });
    dismissView.send();
    dismissView.send();
    EXPECT_EQ(signals, 2);
}

TEST(PassthroughSubject, SubscribingDuringADeliveryDoesNotReceiveThatValue) {
    PassthroughSubject<int> subject;
    std::vector<int> inner;
    AnyCancellable innerCancellable;
    auto outer = subject.sink([&](int v) {
        // An AnyCancellable tests false until it holds a subscription, so the inner sink is added
        // just once, in the middle of delivering 1. It takes part from the next send on and
        // records only 2.
        if (!innerCancellable)
            innerCancellable = subject.sink([&](int w) { inner.push_back(w); });
        (void)v;
    });
    subject.send(1);
    subject.send(2);
    EXPECT_EQ(inner, std::vector<int>{2});
}

TEST(PassthroughSubject, CancellingDuringADeliveryKeepsTheOthersInTheirOrder) {
    PassthroughSubject<int> subject;
    std::vector<std::string> log;
    std::vector<AnyCancellable> subscriptions(4);
    // i is captured by value because the sinks run after the loop variable is gone; the rest is
    // shared by reference.
    for (int i = 0; i < 4; ++i)
        subscriptions[static_cast<std::size_t>(i)] = subject.sink([&, i](int v) {
            log.push_back(std::string(1, static_cast<char>('a' + i)) + std::to_string(v));
            if (i == 1 && v == 1)
                subscriptions[2].cancel(); // one not reached yet in this delivery
        });
    subject.send(1);
    subscriptions[0].cancel();
    subject.send(2);
    // While 1 is delivered, b cancels c before its turn, so c1 is missing but d1 still follows.
    // With a cancelled as well, 2 reaches b and d in their original order.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "d1", "b2", "d2"}));
}

TEST(PassthroughSubject, ConcurrentSendersAndCancellersAreSafe) {
    PassthroughSubject<int> subject;
    std::atomic<int> received{0};
    auto kept = subject.sink([&](int) { received.fetch_add(1); });
    std::atomic<bool> stop{false};
    // Keeps adding and removing a subscriber while the senders run, so the set of subscribers
    // changes during deliveries.
    std::thread churn([&] {
        while (!stop) {
            auto transient = subject.sink([](int) {});
            transient.cancel();
        }
    });
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t)
        senders.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                subject.send(i);
        });
    for (auto& sender : senders)
        sender.join();
    // Set only after the senders are joined, so the churn overlaps all of the sending; the loop
    // would not end without it.
    stop = true;
    churn.join();
    // Three senders with 2000 sends each: the subscriber that stays must miss none and get none
    // twice, whatever the churn does.
    EXPECT_EQ(received.load(), 6000);
}

TEST(CurrentValueSubject, GivesTheCurrentValueFirstAndStoresBeforeDelivering) {
    CurrentValueSubject<int> subject(1);
    EXPECT_EQ(subject.value(), 1);
    int seenStored = 0;
    Recorder<int> recorder(subject);
    // Subscribing already calls this sink with 1; the send of 2 then overwrites seenStored. This
    // is the opposite of a Published property, where the old value is still stored during
    // delivery.
    auto check = subject.sink([&](int) { seenStored = subject.value(); });
    subject.send(2);
    EXPECT_EQ(seenStored, 2) << "the value is stored before subscribers run";
    subject.setValue(2);
    EXPECT_EQ(recorder.values, (std::vector<int>{1, 2, 2})) << "equal values are delivered too";
    Recorder<int> late(subject);
    EXPECT_EQ(late.values, std::vector<int>{2});
    subject.send(Completion<Never>::finished());
    Recorder<int> afterEnd(subject);
    EXPECT_TRUE(afterEnd.values.empty());
    EXPECT_TRUE(afterEnd.isFinished());
}

TEST(Future, StartsAtOnceAndReplaysItsResultToEverySubscriber) {
    int started = 0;
    // Keeps the promise outside the closure, so the test can resolve the future after the first
    // subscriber has joined.
    std::optional<Promise<int, TestError>> pending;
    Future<int, TestError> future([&](Promise<int, TestError> promise) {
        ++started;
        pending = promise;
    });
    EXPECT_EQ(started, 1) << "eager";
    Recorder<int, TestError> early(future);
    EXPECT_TRUE(early.isRunning());
    pending->succeed(5);
    pending->succeed(6); // only the first result counts
    pending->fail(TestError{1});
    Recorder<int, TestError> late(future);
    // One joined before the result and one after it; both must end up with the same 5 and a
    // finish.
    for (auto* recorder : {&early, &late}) {
        EXPECT_EQ(recorder->values, std::vector<int>{5});
        EXPECT_TRUE(recorder->isFinished());
    }
    EXPECT_EQ(started, 1) << "subscribing does not start it again";

    // Fails inside the closure, before there is a subscriber, so the failure has to be stored and
    // replayed.
    Future<int, TestError> failing([](Promise<int, TestError> promise) { promise.fail(TestError{7}); });
    Recorder<int, TestError> failed(failing);
    ASSERT_TRUE(failed.isFailed());
    EXPECT_EQ(failed.error(), TestError{7});
}

TEST(Future, ResultFromAnotherThreadReachesSubscribersAndCancelledOnesGetNothing) {
    std::thread worker;
    Future<int, TestError> future(
        [&](Promise<int, TestError> promise) { worker = std::thread([promise] { promise.succeed(3); }); });
    // The closure ran inside the constructor, so worker is already a running thread and can be
    // joined. Joining before subscribing makes sure the 3 comes from the stored result.
    worker.join();
    Recorder<int, TestError> recorder(future);
    EXPECT_EQ(recorder.values, std::vector<int>{3});

    std::optional<Promise<int, TestError>> pending;
    Future<int, TestError> later([&](Promise<int, TestError> promise) { pending = promise; });
    Recorder<int, TestError> cancelled(later);
    cancelled.cancellable.cancel();
    pending->succeed(1);
    EXPECT_TRUE(cancelled.values.empty());
    // A cancelled subscriber gets no completion either, so it looks as if it were still running.
    EXPECT_TRUE(cancelled.isRunning());
}

TEST(Share, OneUpstreamSubscriptionWhileSharedWithoutReplay) {
    int subscriptions = 0;
    int cancels = 0;
    PassthroughSubject<int, TestError> source;
    // handleEvents sits above share, so the counters see what share does to the source, not what
    // each Recorder does to share.
    auto shared = source
                      .handleEvents({.receiveSubscription = [&] { ++subscriptions; },
                                     .receiveCancel = [&] { ++cancels; }})
                      .share();
    Recorder<int, TestError> first(shared);
    source.send(1);
    Recorder<int, TestError> second(shared);
    source.send(2);
    EXPECT_EQ(subscriptions, 1);
    EXPECT_EQ(first.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(second.values, std::vector<int>{2}) << "no replay for a late subscriber";
    first.cancellable.cancel();
    EXPECT_EQ(cancels, 0) << "upstream runs while a subscriber is left";
    source.send(3);
    EXPECT_EQ(second.values, (std::vector<int>{2, 3}));
    second.cancellable.cancel();
    EXPECT_EQ(cancels, 1) << "the last cancel reaches upstream";
}

TEST(Share, CompletionReachesAllAndTheNextSubscriberStartsAgain) {
    int subscriptions = 0;
    // The closure runs per upstream subscription and emits its number. Just finishes immediately,
    // so the second Recorder finds no running upstream, starts a new one and gets 2.
    auto shared = Deferred([&] {
                      ++subscriptions;
                      return Just(subscriptions);
                  }).share();
    Recorder<int> first(shared);
    Recorder<int> second(shared);
    EXPECT_EQ(subscriptions, 2) << "each came after the previous upstream had finished";
    EXPECT_EQ(first.values, std::vector<int>{1});
    EXPECT_EQ(second.values, std::vector<int>{2});

    // This source stays open, so both recorders hang on one upstream and a single failure ends
    // them both.
    PassthroughSubject<int, TestError> source;
    auto sharedSource = source.eraseToAnyPublisher().share();
    Recorder<int, TestError> a(sharedSource);
    Recorder<int, TestError> b(sharedSource);
    source.send(Completion<TestError>::failure(TestError{2}));
    EXPECT_TRUE(a.isFailed());
    EXPECT_TRUE(b.isFailed());
}
