/*
 * Checks how a published property talks to its subscribers and its owner: the current value is
 * replayed on subscribing, a new value is announced while the old one is still stored, and the
 * did-set hook runs after storing. A test attaches a Recorder or a logging sink, assigns, and
 * compares the exact sequence seen. Delivery is synchronous, so assertions follow the assignments
 * directly. Later tests keep a publisher past its property's life, post through a notification
 * center and count the live copies of a value.
 */
#include "Recorder.h"

#include "reactive/NotificationPublisher.h"

#include <gtest/gtest.h>

#include <string>

using namespace hvk;
using hvk::fixtures::Recorder;

namespace {
// Both properties are handed the owner, so a change to either one fires the same objectWillChange.
class Model : public ObservableObject {
public:
    Published<int> count{this, 0};
    Published<std::string> name{this, "a"};
};
} // namespace

TEST(Published, GivesTheCurrentValueOnSubscribeThenEveryAssignmentEvenEqual) {
    Model model;
    model.count = 3;
    Recorder<int> recorder(model.count.publisher());
    model.count = 4;
    model.count = 4;
    EXPECT_EQ(recorder.values, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(model.count.value(), 4);
}

TEST(Published, AnnouncesBeforeStoring) {
    Model model;
    std::vector<std::pair<int, int>> seen; // (delivered, stored at that moment)
    auto cancellable =
        model.count.publisher().sink([&](int v) { seen.emplace_back(v, model.count.value()); });
    model.count = 1;
    model.count = 2;
    // Subscribing gives {0, 0}. Assigning 1 delivers 1 while value() still reads 0, hence {1, 0};
    // a subscriber that needs the new value must use its argument, not the property.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}}));
}

TEST(Published, DidSetRunsAfterStoringWithTheOldValue) {
    Model model;
    std::vector<std::pair<int, int>> seen; // (old, stored)
    model.count.setDidSet([&](const int& old) { seen.emplace_back(old, model.count.value()); });
    model.count = 5;
    model.count = 6;
    // Two assignments give two entries: installing the hook does not call it.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 5}, {5, 6}}));
}

TEST(ObservableObject, ObjectWillChangeFiresBeforeEveryChangeOfAnyPublishedMember) {
    Model model;
    std::vector<std::string> log;
    auto willChange = model.objectWillChange().sink([&](Void) {
        log.push_back("will change: " + std::to_string(model.count.value()) + "," + model.name.value());
    });
    // dropFirst removes the replayed 0, so the log holds assignments only.
    auto count =
        model.count.publisher().dropFirst().sink([&](int v) { log.push_back("count " + std::to_string(v)); });
    model.count = 1;
    model.name = "b";
    model.count = 1;
    EXPECT_EQ(log, (std::vector<std::string>{"will change: 0,a", "count 1", "will change: 1,a",
                                             "will change: 1,b", "count 1"}));
}

TEST(ObservableObject, PublisherOutlivingItsPropertyIsSafe) {
    std::optional<AnyPublisher<int, Never>> publisher;
    {
        Model model;
        model.count = 9;
        publisher = model.count.publisher();
    }
    // The model is destroyed by now, yet 9 is replayed, so the publisher has to keep the state
    // alive itself instead of pointing into the property.
    Recorder<int> recorder(*publisher);
    EXPECT_EQ(recorder.values, std::vector<int>{9});
}

TEST(NotificationPublisher, DeliversNotificationsOfItsNameUntilCancelled) {
    NotificationCenter center;
    Recorder<Notification> recorder(notificationPublisher(center, "accountCategoryUpdated"));
    center.post("accountCategoryUpdated", {{"id", std::string("a1")}});
    center.post("somethingElse");
    ASSERT_EQ(recorder.values.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(recorder.values[0].userInfo.at("id")), "a1");
    recorder.cancellable.cancel();
    center.post("accountCategoryUpdated");
    EXPECT_EQ(recorder.values.size(), 1u);
}

namespace {
/// Counts the instances alive, to see how often a published value is held.
struct Counted {
    // Constructors add one and the destructor removes one; assignments leave the count alone, as
    // they create no object. A moved-from instance still counts until it is destroyed.
    static inline int alive = 0;
    int value = 0;
    explicit Counted(int v = 0)
        : value(v) {
        ++alive;
    }
    Counted(const Counted& other)
        : value(other.value) {
        ++alive;
    }
    Counted(Counted&& other) noexcept
        : value(other.value) {
        ++alive;
    }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --alive; }
};
} // namespace

TEST(Published, HoldsItsValueOnceAndItsPublisherOutlivesIt) {
    const int before = Counted::alive;
    AnyPublisher<Counted, Never> kept = Just(Counted(0)).eraseToAnyPublisher();
    {
        Published<Counted> property{Counted(1)};
        property = Counted(2);
        property = Counted(3);
        EXPECT_EQ(Counted::alive - before, 2); // the property's value and the Just's
        std::vector<int> seen;
        auto sink = property.publisher().sink([&](const Counted& c) { seen.push_back(c.value); });
        property = Counted(4);
        EXPECT_EQ(seen, (std::vector<int>{3, 4}));
        // Replaces the Just with the property's publisher; the property then dies holding 4, which
        // a late subscriber must still get.
        kept = property.publisher();
    }
    std::vector<int> late;
    auto sink = kept.sink([&](const Counted& c) { late.push_back(c.value); });
    EXPECT_EQ(late, (std::vector<int>{4}));
}
