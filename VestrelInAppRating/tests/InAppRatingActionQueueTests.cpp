// The end of the rating's queue: the action that runs finishes first, what waits is dropped and no
// later one starts, so that the objects its work reads may go once it has ended.
#include "InAppRatingActionQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace hvk {
namespace {

using namespace std::chrono_literals;

TEST(InAppRatingActionQueue, EndingWaitsForTheActionThatRunsAndDropsTheRest) {
    const auto dispatch = DispatchQueue::make("rating.test");
    auto queue = std::make_shared<InAppRatingActionQueue>(dispatch);
    std::promise<void> started, release;
    auto released = release.get_future().share();
    std::atomic<bool> finished{false}, endReturned{false}, endSeenWhileRunning{false}, laterRan{false};
    queue->schedule([&] {
        started.set_value();
        released.wait();
        endSeenWhileRunning = endReturned.load();
        finished = true;
    });
    queue->schedule([&] { laterRan = true; });
    started.get_future().wait();

    bool finishedWhenEnded = false;
    std::thread ender([&] {
        queue->end();
        endReturned = true;
        finishedWhenEnded = finished.load();
    });
    // The running action goes on only once the queue has ended, so the later one is then waiting.
    while (!queue->hasEnded())
        std::this_thread::yield();
    release.set_value();
    ender.join();

    EXPECT_FALSE(endSeenWhileRunning) << "the end returned while an action still ran";
    EXPECT_TRUE(finishedWhenEnded);
    EXPECT_FALSE(laterRan) << "an action waiting at the end still ran";
    // Refused once ended, at once or later.
    queue->schedule([&] { laterRan = true; });
    EXPECT_FALSE(queue->schedule(1ms, [&] { laterRan = true; }));
    dispatch->sync([] {});
    EXPECT_FALSE(laterRan);
    queue->end(); // again: nothing runs that could be waited for
}

// What the work reads goes right after its queue, as the program's objects go at its exit. Under
// the address sanitizer, a destruction that did not wait for the running action would show as a
// write to freed memory.
TEST(InAppRatingActionQueue, GoneOnlyOnceTheActionThatRunsHasFinished) {
    struct Read {
        int writes = 0;
    };
    auto read = std::make_unique<Read>();
    auto* readByTheAction = read.get();
    auto queue = std::make_shared<InAppRatingActionQueue>(DispatchQueue::make("rating.test"));
    std::weak_ptr<InAppRatingActionQueue> watched = queue;
    std::promise<void> started, release;
    auto released = release.get_future().share();
    queue->schedule([readByTheAction, released, &started] {
        started.set_value();
        released.wait();
        ++readByTheAction->writes;
    });
    started.get_future().wait();
    std::thread exiting([&] {
        queue.reset();
        read.reset();
    });
    while (!watched.expired())
        std::this_thread::yield();
    release.set_value();
    exiting.join();
    EXPECT_FALSE(read);
}

} // namespace
} // namespace hvk
