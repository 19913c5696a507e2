/*
 * Checks publisher operators that assign to an object weakly, keep a sliding window, combine the
 * latest values and reduce flags to one, and the helpers that post notifications on the main
 * queue. The operator tests drive subjects by hand or replay a fixed list, and a Recorder keeps
 * the output so that whole sequences can be compared. The notification tests run the shared main
 * queue themselves, because a post waits there until the queue turns.
 */
#include "VestrelCore/Extensions/PublisherHelpers.h"

#include "dispatch/MainQueue.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <thread>

namespace hvk {
namespace {

// Records what a publisher delivered.
template <class O, class F> struct Recorder {
    std::vector<O> values;
    std::optional<Completion<F>> completion;
    // Declared last and therefore destroyed first, before the members that its callbacks write to.
    AnyCancellable subscription;

    // The callbacks capture this, so a Recorder must stay where it was built and not be copied or
    // moved. Sources that deliver at once already write during this constructor, when the other
    // members are ready.
    explicit Recorder(const AnyPublisher<O, F>& publisher) {
        subscription = publisher.sink([this](const Completion<F>& c) { completion = c; },
                                      [this](const O& value) { values.push_back(value); });
    }
};

struct Failure {
    int code = 0;
};

// Offers one Published property and one plain member, so assignWeakly is tried with both kinds of
// member pointer.
class LoadingModel : public ObservableObject {
public:
    Published<bool> isLoading{this, false};
    int count = 0;
};

TEST(PublisherHelpers, AssignWeaklyWritesWhileTheObjectLivesAndDropsLaterValues) {
    PassthroughSubject<bool> flags;
    PassthroughSubject<int> counts;
    auto model = std::make_shared<LoadingModel>();
    std::weak_ptr<LoadingModel> weak = model;
    auto flagSubscription = assignWeakly(AnyPublisher<bool, Never>(flags), &LoadingModel::isLoading, model);
    auto countSubscription = assignWeakly(AnyPublisher<int, Never>(counts), &LoadingModel::count, model);

    flags.send(true);
    counts.send(3);
    EXPECT_TRUE(model->isLoading.value());
    EXPECT_EQ(model->count, 3);

    // This is the one strong reference the test holds. The model goes away while both subjects
    // still have their subscriptions.
    model.reset();
    EXPECT_TRUE(weak.expired()); // the subscriptions did not keep it alive
    flags.send(false);           // dropped without a fault
    counts.send(4);
    EXPECT_TRUE(flagSubscription);
}

TEST(PublisherHelpers, SlidingWindowKeepsTheLatestValues) {
    PassthroughSubject<char, Failure> letters;
    // A window is sent from the first value on and grows until it is full: a, then ab, then bc,
    // then cd. Four letters thus give four windows, not three.
    Recorder<std::vector<char>, Failure> pairs(slidingWindow(AnyPublisher<char, Failure>(letters), 2));
    Recorder<std::vector<char>, Failure> triples(slidingWindow(AnyPublisher<char, Failure>(letters), 3));
    for (char c : {'a', 'b', 'c', 'd'})
        letters.send(c);
    EXPECT_EQ(pairs.values, (std::vector<std::vector<char>>{{'a'}, {'a', 'b'}, {'b', 'c'}, {'c', 'd'}}));
    EXPECT_EQ(triples.values.back(), (std::vector<char>{'b', 'c', 'd'}));

    // The failure passes through unchanged with its code 7 and ends the windows.
    letters.send(Completion<Failure>::failure({7}));
    ASSERT_TRUE(pairs.completion);
    ASSERT_TRUE(pairs.completion->isFailure());
    EXPECT_EQ(pairs.completion->error().code, 7);
}

TEST(PublisherHelpers, SlidingWindowStartsAfreshForEverySubscription) {
    auto source = publisher(std::vector<int>{1, 2, 3});
    auto windows = slidingWindow(source, 2);
    Recorder<std::vector<int>, Never> first(windows);
    // Had the two subscriptions shared a buffer, this one would start with 2 and 3 left over and
    // send {3, 1} first, instead of {1}.
    Recorder<std::vector<int>, Never> second(windows);
    EXPECT_EQ(second.values, (std::vector<std::vector<int>>{{1}, {1, 2}, {2, 3}}));
    ASSERT_TRUE(second.completion);
    EXPECT_TRUE(second.completion->isFinished());
}

TEST(PublisherHelpers, AnyTrue) {
    // An empty list counts as false, and one true among others is enough. Equal results in a row
    // are all passed on, so four lists give four flags.
    auto flags = publisher(std::vector<std::vector<bool>>{{}, {false, false}, {false, true}, {true}});
    Recorder<bool, Never> recorder(anyTrue(flags));
    EXPECT_EQ(recorder.values, (std::vector<bool>{false, false, true, true}));
}

TEST(PublisherHelpers, CombineLatestAllWaitsForEveryPublisher) {
    PassthroughSubject<int, Failure> first, second;
    Recorder<std::vector<int>, Failure> recorder(
        combineLatestAll(std::vector<AnyPublisher<int, Failure>>{first, second}));
    first.send(1);
    EXPECT_TRUE(recorder.values.empty());
    // This completes the first set, {1, 10}. The next value of the first publisher is paired with
    // the remembered 10, giving {2, 10}. Places follow the order of the input list, not the order
    // of arrival.
    second.send(10);
    first.send(2);
    EXPECT_EQ(recorder.values, (std::vector<std::vector<int>>{{1, 10}, {2, 10}}));
    // One failing input ends the combined publisher although the other is still open.
    second.send(Completion<Failure>::failure({3}));
    ASSERT_TRUE(recorder.completion);
    EXPECT_TRUE(recorder.completion->isFailure());
}

TEST(PublisherHelpers, CombineLatestAllOfNothingIsOneEmptyArray) {
    // With no inputs there is nobody to wait for, so the result is sent at once and the publisher
    // finishes.
    Recorder<std::vector<int>, Failure> recorder(combineLatestAll(std::vector<AnyPublisher<int, Failure>>{}));
    EXPECT_EQ(recorder.values, (std::vector<std::vector<int>>{{}}));
    ASSERT_TRUE(recorder.completion);
    EXPECT_TRUE(recorder.completion->isFinished());
}

TEST(PublisherHelpers, LoadingFlagsCombineIntoOne) {
    CurrentValueSubject<bool> cards(false), limits(true);
    // Both subjects have a current value, so the pair false and true already gives true on
    // subscribing. Clearing limits gives false, and setting cards gives true again.
    Recorder<bool, Never> loading(
        anyTrue(combineLatestAll(std::vector<AnyPublisher<bool, Never>>{cards, limits})));
    limits.send(false);
    cards.send(true);
    EXPECT_EQ(loading.values, (std::vector<bool>{true, false, true}));
}

TEST(PublisherHelpers, RawValues) {
    // These are the texts observers and posts agree on; the posting test below writes the same
    // ones out as plain strings.
    EXPECT_EQ(rawValue(Publishers::NotificationName::accountCategoryUpdated), "accountCategoryUpdated");
    EXPECT_EQ(rawValue(Publishers::UserInfo::accountId), "accountId");
}

TEST(PublisherHelpers, PostOnMainFromABackgroundThreadDeliversOnTheMainThread) {
    auto& main = MainQueue::shared();
    // The queue is shared with other tests, so work left on it is run off before anything is
    // counted.
    main.runUntilIdle();
    std::vector<std::thread::id> deliveredOn;
    std::vector<std::optional<std::string>> accountIds;
    int otherNotifications = 0;
    auto categories = accountCategoryUpdatedPublisher().sink([&](const Notification& notification) {
        deliveredOn.push_back(std::this_thread::get_id());
        accountIds.push_back(updatedAccountId(notification));
    });
    auto other = NotificationCenter::default_().addObserver(
        "somethingElse", [&](const Notification&) { ++otherNotifications; });

    std::thread background([] {
        postAccountCategoryUpdated("CH-42");
        // A value of the wrong type does not stop the notification: it is delivered, and
        // updatedAccountId reads it as nullopt.
        postOnMain("accountCategoryUpdated", {{"accountId", std::any(17)}}); // not a text
        postOnMain("somethingElse");
    });
    // After the join all three posts are waiting on the main queue, and the vectors are touched by
    // this thread alone.
    background.join();
    EXPECT_TRUE(deliveredOn.empty()); // nothing until the main queue turns

    main.runUntilIdle();
    // Two of the three posts carry the category name; the third reaches only the other observer.
    ASSERT_EQ(deliveredOn.size(), 2u);
    EXPECT_EQ(deliveredOn[0], std::this_thread::get_id());
    EXPECT_EQ(accountIds, (std::vector<std::optional<std::string>>{"CH-42", std::nullopt}));
    EXPECT_EQ(otherNotifications, 1);
    // Comparing addresses shows that repeated calls return the same publisher object, not equal
    // copies.
    EXPECT_EQ(&accountCategoryUpdatedPublisher(), &accountCategoryUpdatedPublisher());
}

TEST(PublisherHelpers, PostOnMainRunsAfterTheCurrentWork) {
    auto& main = MainQueue::shared();
    std::vector<std::string> order;
    auto token = NotificationCenter::default_().addObserver(
        "orderCheck", [&](const Notification&) { order.push_back("posted"); });
    // The post is made from a block already running on the main queue. Since it is queued even
    // then, the caller finishes first; a direct post would record "posted" before "caller".
    main.async([&] {
        postOnMain("orderCheck");
        order.push_back("caller");
    });
    main.runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"caller", "posted"}));
}

} // namespace
} // namespace hvk
