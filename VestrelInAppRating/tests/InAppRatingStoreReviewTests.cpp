// The review's request to the device's store: made on the main queue over the app's scene while it
// is active in the foreground; with the app in the background nothing is shown, yet the date stays.
#include "VestrelInAppRating/InAppRatingManager.h"
#include "VestrelInAppRating/InAppRatingStorage.h"
#include "app/Application.h"
#include "app/ApplicationDelegate.h"
#include "defaults/UserDefaults.h"
#include "dispatch/MainQueue.h"
#include "storekit/StoreReview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hvk {
namespace {

struct StoreReviewTestDelegate final : ApplicationDelegate {
    SceneConfiguration configurationForConnectingSceneSession(const SceneSession&,
                                                              const SceneConnectionOptions&) override {
        return {std::nullopt, [] { return std::make_shared<SceneDelegateProtocol>(); }};
    }
};

// Run at both ends of the test, because the defaults outlive it.
void clearStoreReviewRatingState() {
    auto defaults = UserDefaults::standard();
    for (auto key : {InAppRatingStorage::ratingScoreKey, InAppRatingStorage::reviewDatesKey})
        defaults.removeObject(std::string(key));
}

// Uses the live environment, so the real path through the main queue and the application's scene
// is exercised instead of a counting callback.
TEST(InAppRatingStoreReview, ThePromptGoesOverTheActiveSceneOnlyAndTheDateIsKeptEitherWay) {
    StoreReviewController::reset();
    clearStoreReviewRatingState();
    auto& application = Application::shared();
    application.launch([] { return std::make_shared<StoreReviewTestDelegate>(); }, {});
    application.setState(ApplicationState::active);
    auto environment = InAppRatingManager::Environment::live();
    // With no configuration the default limits hold, and the 10 points rewarded below just reach
    // their threshold.
    environment.configuration = [] { return std::optional<InAppRatingConfigModel>(); };
    auto storage = std::make_shared<InAppRatingStorage>();
    InAppRatingManager manager(storage, environment);
    storage->reward(10);

    EXPECT_TRUE(manager.requestReviewIfNeeded());
    EXPECT_TRUE(StoreReviewController::requests().empty()) << "asked on the main queue, not at once";
    MainQueue::shared().runUntilIdle();
    EXPECT_EQ(StoreReviewController::requests().size(), 1u);

    application.setState(ApplicationState::background);
    // The date recorded a moment ago would refuse the next request, being 0 days old, so it is
    // removed first.
    storage->dropOldestReviewDate();
    // The result tells that the rule allowed a review, not that a prompt appeared.
    EXPECT_TRUE(manager.requestReviewIfNeeded());
    MainQueue::shared().runUntilIdle();
    // The controller was not reset in between, so the one request counted is still the one from
    // the active state.
    EXPECT_EQ(StoreReviewController::requests().size(), 1u) << "no prompt without an active scene";
    EXPECT_EQ(storage->reviewDates().size(), 1u) << "the date is recorded all the same";

    // The application and the controller are shared by the process, so they are put back for the
    // tests that follow.
    application.setState(ApplicationState::active);
    StoreReviewController::reset();
    clearStoreReviewRatingState();
}

} // namespace
} // namespace hvk
