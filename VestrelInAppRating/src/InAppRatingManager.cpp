/*
 * Decides whether a review prompt is due, with the score and dates in the injected storage and the
 * clock, calendar, configuration and prompt behind the environment's functions. A request reads
 * that state, applies the limits, updates the stored dates and then hands the prompt to the main
 * queue. These are separate storage calls with no lock around the whole, so requests must run one
 * at a time. The shared manager is null until makeShared has run.
 */
#include "VestrelInAppRating/InAppRatingManager.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "app/Application.h"
#include "app/Scene.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "storekit/StoreReview.h"

#include <mutex>
#include <utility>

namespace hvk {

namespace {

/// More than 364 whole days: a year has passed.
constexpr std::int64_t ratingDaysOfAYear = 364;

std::mutex& sharedManagerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<InAppRatingManager>& sharedManagerSlot() {
    static std::shared_ptr<InAppRatingManager> manager;
    return manager;
}

/// On the main queue: the prompt goes over the scene that is active in the foreground.
void requestStoreReviewOnActiveScene() {
    MainQueue::scheduler()->schedule([] {
        auto& application = Application::shared();
        auto* scene = application.scene();
        // Checked when the block runs, not when it was queued. The date is already stored by then,
        // so it counts even if no prompt is asked for.
        if (!scene || application.state() != ApplicationState::active || !scene->isWindowScene())
            return;
        StoreReviewController::requestReview(*scene);
    });
}

} // namespace

InAppRatingLimits InAppRatingLimits::of(const std::optional<InAppRatingConfigModel>& configuration) {
    if (!configuration)
        return {};
    // Positional: the order must follow the struct's fields, and a swap would still compile
    // because all three are integers.
    return {configuration->ratingScoreThreshold, configuration->daysSinceLastReview,
            configuration->reviewsPerYear};
}

std::int64_t daysBetween(const Calendar& calendar, Date from, Date now) {
    return calendar.difference(CalendarComponent::day, from, now);
}

bool shouldRequestReview(std::int64_t score, const std::vector<Date>& reviewDates,
                         const InAppRatingLimits& limits, Date now, const Calendar& calendar) {
    if (score < limits.ratingScoreThreshold)
        return false;
    // The front is the oldest date. With three stored and a limit of 3, an oldest date 364 days
    // back refuses and one 365 days back passes.
    if (!reviewDates.empty() && static_cast<std::int64_t>(reviewDates.size()) >= limits.reviewsPerYear &&
        daysBetween(calendar, reviewDates.front(), now) <= ratingDaysOfAYear)
        return false;
    // With the default of 14, a newest date 13 days back refuses and one 14 days back passes; a
    // date in the future gives a negative number and refuses too.
    if (!reviewDates.empty() && daysBetween(calendar, reviewDates.back(), now) < limits.daysSinceLastReview)
        return false;
    return true;
}

InAppRatingManager::Environment InAppRatingManager::Environment::live() {
    return {
        [] { return DefaultConfig::shared().inAppRatingConfig(); },
        [] { return Date::now(); },
        [] { return Calendar::current(); },
        requestStoreReviewOnActiveScene,
    };
}

InAppRatingManager::InAppRatingManager()
    : InAppRatingManager(Container::shared().resolve<InAppRatingStorageProtocol>(), Environment::live()) {}

InAppRatingManager::InAppRatingManager(std::shared_ptr<InAppRatingStorageProtocol> storage,
                                       Environment environment)
    : storage_(std::move(storage))
    , environment_(std::move(environment)) {}

void InAppRatingManager::reward(std::int64_t points) {
    storage_->reward(points);
}

void InAppRatingManager::penalize(std::int64_t points) {
    storage_->penalize(points);
}

void InAppRatingManager::requestReviewIfNeeded() {
    const auto calendar = environment_.calendar();
    if (!shouldRequestReview(storage_->ratingScore(), storage_->reviewDates(),
                             InAppRatingLimits::of(environment_.configuration()), environment_.now(),
                             calendar))
        return;
    const auto limits = InAppRatingLimits::of(environment_.configuration());
    const auto now = environment_.now();
    const auto dates = storage_->reviewDates();
    // Makes room first: with three dates and a limit of 3, one goes and one comes, so the list
    // stays at three.
    if (!dates.empty() && static_cast<std::int64_t>(dates.size()) >= limits.reviewsPerYear)
        storage_->dropOldestReviewDate();
    storage_->appendReviewDate(now);
    // The score keeps counting: only the dates limit the next prompts.
    environment_.requestStoreReview();
}

std::shared_ptr<InAppRatingManager> InAppRatingManager::shared() {
    std::lock_guard lock(sharedManagerMutex());
    return sharedManagerSlot();
}

std::shared_ptr<InAppRatingManager> InAppRatingManager::makeShared() {
    std::lock_guard lock(sharedManagerMutex());
    auto& manager = sharedManagerSlot();
    // Built while the mutex is held, so the constructor must not call shared() or makeShared(),
    // which would lock it again.
    if (!manager)
        manager = std::make_shared<InAppRatingManager>();
    return manager;
}

} // namespace hvk
