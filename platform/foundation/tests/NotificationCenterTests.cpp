/*
 * Exercises registration, delivery and removal on a notification center. Adding an observer
 * returns a token that owns the registration: resetting or destroying the token ends it, so the
 * tests keep each token in a variable for as long as calls are expected. Posting runs the matching
 * callbacks before it returns, which lets the tests compare the recorded calls right afterwards.
 * Further tests change registrations from inside a callback, let a token outlive its center and
 * register from several threads.
 */
#include "foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace hvk;

namespace {

TEST(NotificationCenterTest, DeliversToMatchingObserversInOrder) {
    NotificationCenter center;
    std::vector<std::string> calls;
    auto a = center.addObserver("accountCategoryUpdated", [&](const Notification& n) {
        // The cast needs the exact stored type and throws otherwise, which is why the post below
        // wraps its value in std::string instead of passing a plain literal.
        calls.push_back("a:" + std::any_cast<std::string>(n.userInfo.at("id")));
    });
    auto other = center.addObserver("other", [&](const Notification&) { calls.push_back("other"); });
    // An empty name observes every notification. It takes its turn by order of registration,
    // between a and b, not before or after the named ones.
    auto all = center.addObserver("", [&](const Notification& n) { calls.push_back("all:" + n.name); });
    auto b = center.addObserver("accountCategoryUpdated", [&](const Notification&) { calls.push_back("b"); });
    center.post("accountCategoryUpdated", {{"id", std::string("42")}});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:42", "all:accountCategoryUpdated", "b"}));
}

// Three of the five posts count: the one with the first token, the one after the move and the one
// inside the block. The posts after the reset and after the block reach nobody.
TEST(NotificationCenterTest, TokensRemoveObservers) {
    NotificationCenter center;
    int count = 0;
    auto token = center.addObserver("n", [&](const Notification&) { ++count; });
    center.post("n");
    ObserverToken moved = std::move(token);
    // The move hands the registration over, so the old token is empty and its destruction removes
    // nothing.
    EXPECT_FALSE(token);
    center.post("n");
    moved.reset();
    center.post("n");
    {
        auto scoped = center.addObserver("n", [&](const Notification&) { ++count; });
        center.post("n");
    }
    center.post("n");
    EXPECT_EQ(count, 3);
}

// The tokens are declared before the callbacks that capture them by reference, and after the
// center, so they are destroyed before it.
TEST(NotificationCenterTest, ObserversMayChangeRegistrationsDuringDelivery) {
    NotificationCenter center;
    std::vector<std::string> calls;
    ObserverToken second;
    ObserverToken added;
    ObserverToken self;
    auto first = center.addObserver("n", [&](const Notification&) {
        calls.push_back("first");
        second.reset(); // removed before its turn: not called
        // Adds just once, although this callback runs in both posts. The new observer is not
        // called in the post that added it, only from the next one on.
        if (!added)
            added = center.addObserver("n", [&](const Notification&) { calls.push_back("added"); });
    });
    second = center.addObserver("n", [&](const Notification&) { calls.push_back("second"); });
    self = center.addObserver("n", [&](const Notification&) {
        calls.push_back("self");
        self.reset(); // removes itself while running
    });
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(NotificationCenterTest, TokenOutlivingItsCenterIsHarmless) {
    ObserverToken token;
    {
        NotificationCenter center;
        token = center.addObserver("n", [](const Notification&) {});
    }
    token.reset();
    EXPECT_FALSE(token);
}

TEST(NotificationCenterTest, RegistrationIsThreadSafe) {
    NotificationCenter center;
    std::atomic<int> delivered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // The token lives to the end of the loop body, so the observer is still registered
                // when this thread posts.
                auto token = center.addObserver("n", [&](const Notification&) { ++delivered; });
                center.post("n");
            }
        });
    }
    // Joining comes before the count is read and before the center that the threads refer to goes
    // away.
    for (auto& thread : threads)
        thread.join();
    EXPECT_GE(delivered.load(), 800); // each post sees at least its own observer
    auto last = center.addObserver("n", [&](const Notification&) { delivered = -1; });
    center.post("n");
    EXPECT_EQ(delivered.load(), -1); // only the live observer is left
}

TEST(NotificationCenterTest, DefaultCenterIsShared) {
    EXPECT_EQ(&NotificationCenter::default_(), &NotificationCenter::default_());
}

} // namespace
