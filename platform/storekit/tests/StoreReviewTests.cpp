// The store review prompt: every request over a window scene is recorded in order and shown by the
// device's presenter; a scene without windows shows nothing.
#include "storekit/StoreReview.h"

#include "app/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

// Makes requestReview return early, before it records anything.
struct WindowlessScene final : Scene {
    bool isWindowScene() const override { return false; }
};

// The controller's state outlives each test, so it is cleared on both sides. Clearing afterwards
// also drops presenters that refer to locals of the finished test.
class StoreReview : public ::testing::Test {
protected:
    void SetUp() override { StoreReviewController::reset(); }
    void TearDown() override { StoreReviewController::reset(); }
};

TEST_F(StoreReview, EachRequestIsRecordedInOrderAndShownByThePresenter) {
    Scene scene;
    StoreReviewController::requestReview(scene);
    ASSERT_EQ(StoreReviewController::requests().size(), 1u) << "recorded without a presenter";

    std::vector<std::int64_t> shown;
    std::size_t seenWhileShown = 0;
    // The result is empty because no presenter was set before. The lambda calls requests(), which
    // takes the controller's mutex, so this also covers that the presenter runs outside the lock.
    EXPECT_FALSE(StoreReviewController::setPresenter([&](const StoreReviewRequest& request) {
        shown.push_back(request.number);
        seenWhileShown = StoreReviewController::requests().size();
    }));
    const auto before = Date::now();
    StoreReviewController::requestReview(scene);
    StoreReviewController::requestReview(scene);
    // Request 1 came before the presenter was set and is not shown afterwards.
    EXPECT_EQ(shown, (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(seenWhileShown, 3u) << "recorded before it is shown";
    const auto requests = StoreReviewController::requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_GE(requests[2].requestedAt.timeIntervalSince1970(), before.timeIntervalSince1970());
    // Equal times are allowed, as two requests can fall on the same clock reading.
    EXPECT_LE(requests[1].requestedAt.timeIntervalSince1970(),
              requests[2].requestedAt.timeIntervalSince1970());
    EXPECT_TRUE(StoreReviewController::setPresenter(nullptr)) << "the replaced presenter comes back";
}

TEST_F(StoreReview, ASceneWithoutWindowsShowsNothing) {
    int shown = 0;
    StoreReviewController::setPresenter([&](const StoreReviewRequest&) { ++shown; });
    WindowlessScene scene;
    StoreReviewController::requestReview(scene);
    EXPECT_EQ(shown, 0);
    // The ignored request is not recorded either.
    EXPECT_TRUE(StoreReviewController::requests().empty());
}

} // namespace
} // namespace hvk
