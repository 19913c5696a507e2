/*
 * Checks how flatMap, merge, combineLatest and zip order the values of several streams, and when
 * the joined stream ends. Subjects serve as hand-driven sources, and a Recorder subscribes to the
 * joined stream and keeps what comes out. Delivery is synchronous, so an expectation can follow
 * its send without waiting. hasSubscribers() shows whether the joined stream has let go of a
 * source.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace hvk;
using hvk::fixtures::Recorder;
using hvk::fixtures::TestError;

namespace {
using Subject = PassthroughSubject<int, TestError>;
const auto finished = Completion<TestError>::finished();
const auto failed = Completion<TestError>::failure(TestError{9});
} // namespace

TEST(FlatMap, RunsInnersConcurrentlyAndFinishesAfterOuterAndAllInners) {
    Subject outer;
    // Filled by the lambda, so outer.send(1) creates inners[1]. Declared before the recorder, so
    // that it outlives the subscription using it.
    std::map<int, Subject> inners;
    Recorder<int, TestError> recorder(
        outer.flatMap([&](int key) { return inners[key].eraseToAnyPublisher(); }));
    outer.send(1);
    outer.send(2);
    inners[2].send(20);
    inners[1].send(10);
    inners[2].send(21);
    EXPECT_EQ(recorder.values, (std::vector<int>{20, 10, 21}));
    // The outer finish stops no inner; both are still running here.
    outer.send(finished);
    inners[1].send(finished);
    EXPECT_TRUE(recorder.isRunning()) << "inner 2 still runs";
    inners[2].send(22);
    inners[2].send(finished);
    EXPECT_EQ(recorder.values.back(), 22);
    EXPECT_TRUE(recorder.isFinished());
}

TEST(FlatMap, AnInnerFailureFailsAllAndCancelsTheRest) {
    Subject outer;
    std::map<int, Subject> inners;
    Recorder<int, TestError> recorder(
        outer.flatMap([&](int key) { return inners[key].eraseToAnyPublisher(); }));
    outer.send(1);
    outer.send(2);
    // One failing inner is enough: the outer and inner 2, both still running, must be cancelled.
    inners[1].send(failed);
    EXPECT_TRUE(recorder.isFailed());
    EXPECT_FALSE(outer.hasSubscribers());
    EXPECT_FALSE(inners[2].hasSubscribers());
}

TEST(FlatMap, SynchronousInnersAndEmptyOuter) {
    // An inner delivers everything and finishes while it is being subscribed, before the outer
    // moves on, so 1 gives 1 and 10 before 2 gives 2 and 20.
    Recorder<int> recorder(publisher(std::vector<int>{1, 2}).flatMap([](int v) {
        return publisher(std::vector<int>{v, v * 10});
    }));
    EXPECT_EQ(recorder.values, (std::vector<int>{1, 10, 2, 20}));
    EXPECT_TRUE(recorder.isFinished());
    // No outer value means no inner, so the outer's finish alone must end the stream.
    Recorder<int> empty(Empty<int>().flatMap([](int v) { return Just(v); }));
    EXPECT_TRUE(empty.isFinished());
}

TEST(Merge, InterleavesAndFinishesWhenAllFinishFailsOnFirstFailure) {
    Subject a, b, c;
    Recorder<int, TestError> recorder(a.merge(b, c));
    a.send(1);
    c.send(3);
    b.send(2);
    // The order is that of arrival, not that of the sources in the merge call.
    EXPECT_EQ(recorder.values, (std::vector<int>{1, 3, 2}));
    a.send(finished);
    b.send(finished);
    EXPECT_TRUE(recorder.isRunning());
    c.send(finished);
    EXPECT_TRUE(recorder.isFinished());

    Subject d, e;
    Recorder<int, TestError> failing(merge(std::vector<AnyPublisher<int, TestError>>{d, e}));
    d.send(failed);
    EXPECT_TRUE(failing.isFailed());
    EXPECT_FALSE(e.hasSubscribers());

    // No source can ever finish an empty list, so it has to finish by itself.
    Recorder<int, TestError> none(merge(std::vector<AnyPublisher<int, TestError>>{}));
    EXPECT_TRUE(none.isFinished());
}

TEST(CombineLatest, EmitsOnceAllHaveAValueThenOnEveryChange) {
    Subject numbers;
    PassthroughSubject<std::string, TestError> names;
    Recorder<std::tuple<int, std::string>, TestError> recorder(
        numbers.combineLatest(names.eraseToAnyPublisher()));
    numbers.send(1);
    numbers.send(2);
    // names has sent nothing yet, so no tuple can be formed. The 2 has replaced the 1, which is
    // why the first tuple is {2, "a"}.
    EXPECT_TRUE(recorder.values.empty());
    names.send("a");
    numbers.send(3);
    names.send("b");
    using Pair = std::tuple<int, std::string>;
    EXPECT_EQ(recorder.values, (std::vector<Pair>{{2, "a"}, {3, "a"}, {3, "b"}}));
    numbers.send(finished);
    names.send("c"); // a finished upstream keeps its latest value
    EXPECT_EQ(recorder.values.back(), (Pair{3, "c"}));
    EXPECT_TRUE(recorder.isRunning());
    names.send(finished);
    EXPECT_TRUE(recorder.isFinished());
}

TEST(CombineLatest, ThreeWayFailureAndArrayForm) {
    Subject a, b, c;
    Recorder<std::tuple<int, int, int>, TestError> three(
        a.combineLatest(b.eraseToAnyPublisher(), c.eraseToAnyPublisher()));
    a.send(1);
    b.send(2);
    c.send(3);
    EXPECT_EQ(three.values, (std::vector<std::tuple<int, int, int>>{{1, 2, 3}}));
    b.send(failed);
    EXPECT_TRUE(three.isFailed());
    EXPECT_FALSE(a.hasSubscribers());
    EXPECT_FALSE(c.hasSubscribers());

    Subject x, y;
    Recorder<std::vector<int>, TestError> array(
        combineLatest(std::vector<AnyPublisher<int, TestError>>{x, y}));
    x.send(1);
    y.send(2);
    x.send(3);
    // The 3 from x is joined with the 2 that y sent earlier, so one change gives one new vector.
    EXPECT_EQ(array.values, (std::vector<std::vector<int>>{{1, 2}, {3, 2}}));
    x.send(finished);
    y.send(finished);
    EXPECT_TRUE(array.isFinished());

    Recorder<std::vector<int>, TestError> empty(combineLatest(std::vector<AnyPublisher<int, TestError>>{}));
    // The empty list finishes without sending an empty vector first.
    EXPECT_TRUE(empty.values.empty());
    EXPECT_TRUE(empty.isFinished());
}

TEST(Zip, PairsInOrderAndEndsWhenAFinishedSideIsUsedUp) {
    Subject a;
    PassthroughSubject<std::string, TestError> b;
    Recorder<std::tuple<int, std::string>, TestError> recorder(a.zip(b.eraseToAnyPublisher()));
    a.send(1);
    a.send(2);
    a.send(3);
    // Takes the oldest queued value, 1, where combineLatest would take the latest, 3.
    b.send("x");
    using Pair = std::tuple<int, std::string>;
    EXPECT_EQ(recorder.values, (std::vector<Pair>{{1, "x"}}));
    b.send("y");
    b.send(finished); // b has nothing left, so 3 can never be paired
    EXPECT_EQ(recorder.values, (std::vector<Pair>{{1, "x"}, {2, "y"}}));
    EXPECT_TRUE(recorder.isFinished());
    // a never finished on its own, so an empty subscriber list shows that the zip cancelled it.
    EXPECT_FALSE(a.hasSubscribers());
}

TEST(Zip, FinishedSideWithQueuedValuesWaitsForTheOtherAndThreeWayFailure) {
    Subject a, b;
    Recorder<std::tuple<int, int>, TestError> recorder(a.zip(b.eraseToAnyPublisher()));
    a.send(1);
    a.send(2);
    a.send(finished);
    EXPECT_TRUE(recorder.isRunning()) << "1 and 2 still wait for partners";
    b.send(10);
    // The 10 used up the 1, but 2 is still queued, so the finished side is not yet used up.
    EXPECT_TRUE(recorder.isRunning());
    b.send(20);
    EXPECT_EQ(recorder.values, (std::vector<std::tuple<int, int>>{{1, 10}, {2, 20}}));
    // b never finished: the end comes from a, which is finished and whose queue the second pair
    // emptied.
    EXPECT_TRUE(recorder.isFinished());

    Subject x, y, z;
    Recorder<std::tuple<int, int, int>, TestError> three(
        x.zip(y.eraseToAnyPublisher(), z.eraseToAnyPublisher()));
    x.send(1);
    y.send(2);
    z.send(3);
    EXPECT_EQ(three.values.size(), 1u);
    z.send(failed);
    EXPECT_TRUE(three.isFailed());
    EXPECT_FALSE(x.hasSubscribers());
    EXPECT_FALSE(y.hasSubscribers());
}

TEST(Zip, TwoRequestsWaitForBoth) {
    // Both sources deliver and finish on subscription. Whichever is subscribed first has finished
    // before the other delivers, so its queued value must outlive its finish.
    Recorder<std::tuple<int, std::string>> both(Just(1).zip(Just(std::string("b"))));
    EXPECT_EQ(both.values, (std::vector<std::tuple<int, std::string>>{{1, "b"}}));
    EXPECT_TRUE(both.isFinished());
}
