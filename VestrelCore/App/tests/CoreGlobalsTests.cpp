/*
 * Pins the starting values of a new `AppCore` and the serial behaviour of its results queue. Each
 * test builds its own core, so changes made elsewhere to the shared one cannot show up here.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace hvk {
namespace {

TEST(CoreGlobalsTest, AFreshCoreStartsWithTheDocumentedValues) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto core = std::make_shared<AppCore>(scheduler);
    EXPECT_EQ(core->resultsQueue->label(), "ThreadSafeResults.queue");
    ASSERT_TRUE(core->navigationModel);
    EXPECT_FALSE(core->navigationModel->parent()) << "the root presentation level";
    EXPECT_FALSE(core->navigationModel->state.value());
    EXPECT_EQ(core->searchText.value(), "");
    EXPECT_TRUE(core->searchResults.value().empty());
    EXPECT_FALSE(core->isSearching.value());
    EXPECT_EQ(core->cardMaxLimit.value(), "");
    EXPECT_FALSE(core->financialOverviewType.value());
    EXPECT_FALSE(core->shouldHideContovistaItems.value());
    EXPECT_FALSE(core->isLoggingOut.value());
    EXPECT_TRUE(core->maintenanceResponses.value().empty());
    EXPECT_FALSE(core->pushToken.value());
    EXPECT_TRUE(core->blockedRedirectUrls.empty());
    EXPECT_TRUE(core->csrfToken.empty());
    EXPECT_FALSE(core->secret);
    EXPECT_TRUE(core->isPushRegistrationEnabled);
}

TEST(CoreGlobalsTest, TheResultsQueueRunsOneBlockAtATimeInOrder) {
    auto core = std::make_shared<AppCore>(std::make_shared<TestScheduler>());
    std::mutex mutex;
    std::vector<int> order;
    int running = 0;
    bool overlapped = false;
    for (int i = 0; i < 50; ++i)
        core->resultsQueue->async([&, i] {
            {
                // The lock is released between counting up and counting down. A block of a queue
                // that ran several at once could enter in that gap and find `running` above zero;
                // one lock held over the whole block would hide such an overlap.
                std::lock_guard lock(mutex);
                overlapped = overlapped || running > 0;
                ++running;
            }
            std::lock_guard lock(mutex);
            order.push_back(i);
            --running;
        });
    // On a serial queue this empty block runs after the fifty before it. Once it returns, the
    // locals they refer to are no longer in use and can be read without the lock.
    core->resultsQueue->sync([] {});
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
}

} // namespace
} // namespace hvk
