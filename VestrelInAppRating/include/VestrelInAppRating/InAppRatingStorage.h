#pragma once
// The rating's state on the device, shared by every contract and kept across logouts: the score,
// the moments of the review requests and the app version of the last reset, in the standard
// user defaults. `InAppRatingStorage` is their only reader and writer; it reads and writes the
// defaults on every call. Score changes are applied one at a time and saturate at the ends of the
// 64-bit range, so a huge reward or penalty neither stops the app nor wraps the score around.
#include "VestrelCore/Configuration/RatingAndMailConfigModels.h"
#include "foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct InAppRatingStorageProtocol {
    virtual ~InAppRatingStorageProtocol() = default;

    virtual std::int64_t ratingScore() const = 0;
    /// score := score + points.
    virtual void reward(std::int64_t points) = 0;
    /// score := score - |points|.
    virtual void penalize(std::int64_t points) = 0;
    /// Oldest first; empty when none is stored or the value is no list of dates.
    virtual std::vector<Date> reviewDates() const = 0;
    virtual void appendReviewDate(Date date) = 0;
    virtual void dropOldestReviewDate() = 0;
    /// With a configuration that resets on a new version and a version given: when the stored
    /// version differs (or none is stored), score 0 and the version stored.
    virtual void resetRatingScoreIfVersionChanged(const std::optional<InAppRatingConfigModel>& configuration,
                                                  const std::optional<std::string>& version) = 0;
};

class InAppRatingStorage final : public InAppRatingStorageProtocol {
public:
    static constexpr std::string_view ratingScoreKey = "VestrelInAppRating.ratingScore";
    static constexpr std::string_view reviewDatesKey = "VestrelInAppRating.reviewDates";
    static constexpr std::string_view appVersionKey = "VestrelInAppRating.appVersion";

    std::int64_t ratingScore() const override;
    void reward(std::int64_t points) override;
    void penalize(std::int64_t points) override;
    std::vector<Date> reviewDates() const override;
    void appendReviewDate(Date date) override;
    void dropOldestReviewDate() override;
    void resetRatingScoreIfVersionChanged(const std::optional<InAppRatingConfigModel>& configuration,
                                          const std::optional<std::string>& version) override;
};

/// `score + points` and `score - |points|`, held to the signed 64-bit range.
std::int64_t rewardedScore(std::int64_t score, std::int64_t points);
std::int64_t penalizedScore(std::int64_t score, std::int64_t points);

} // namespace hvk
