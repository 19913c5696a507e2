#pragma once
// The rating rule: rewards and penalties change the score; a review request asks the device's
// store for its rating prompt when the score has reached the threshold, fewer than the yearly
// number of prompts lie within the last 365 days and the last one is far enough in the past.
// Callers check the contract's flag first (the module does for every route).
#include "VestrelCore/Configuration/RatingAndMailConfigModels.h"
#include "VestrelInAppRating/InAppRatingStorage.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

/// The thresholds of the rule: the configuration's, or the defaults without one.
struct InAppRatingLimits {
    std::int64_t ratingScoreThreshold = 10;
    std::int64_t daysSinceLastReview = 14;
    std::int64_t reviewsPerYear = 3;
    static InAppRatingLimits of(const std::optional<InAppRatingConfigModel>& configuration);
};

/// Whole days from `from` to `now` in `calendar` (negative when `from` lies after `now`).
std::int64_t daysBetween(const Calendar& calendar, Date from, Date now);

/// The review decision: the score, the yearly limit, the distance to the last prompt, in order.
bool shouldRequestReview(std::int64_t score, const std::vector<Date>& reviewDates,
                         const InAppRatingLimits& limits, Date now, const Calendar& calendar);

class InAppRatingManager {
public:
    /// What the rule reads besides the storage; `live()` is the app's.
    struct Environment {
        std::function<std::optional<InAppRatingConfigModel>()> configuration;
        std::function<Date()> now;
        std::function<Calendar()> calendar;
        /// Asks the device's store for its prompt over the active window scene, if there is one.
        std::function<void()> requestStoreReview;
        static Environment live();
    };

    /// The storage from the shared dependency container.
    InAppRatingManager();
    InAppRatingManager(std::shared_ptr<InAppRatingStorageProtocol> storage, Environment environment);

    void reward(std::int64_t points);
    void penalize(std::int64_t points);
    /// Records the moment and asks for the prompt when the decision is yes; else nothing.
    void requestReviewIfNeeded();

    const std::shared_ptr<InAppRatingStorageProtocol>& storage() const { return storage_; }

    /// The process's manager; made by the module's registration.
    static std::shared_ptr<InAppRatingManager> shared();
    /// Makes the shared manager once; later calls return it.
    static std::shared_ptr<InAppRatingManager> makeShared();

private:
    std::shared_ptr<InAppRatingStorageProtocol> storage_;
    Environment environment_;
};

} // namespace hvk
