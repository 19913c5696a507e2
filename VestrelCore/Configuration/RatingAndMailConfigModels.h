#pragma once
// "in_app_rating_config" (the rating prompt rule's tuning) and "secuchat_config".
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace hvk {

struct InAppRatingConfigModel {
    std::int64_t ratingScoreThreshold = 0;
    std::int64_t daysSinceLastReview = 0;
    std::int64_t reviewsPerYear = 0;
    bool resetRatingScoreOnVersionUpdate = false;
    static constexpr auto codingKeys =
        json::keys(json::key("ratingScoreThreshold", &InAppRatingConfigModel::ratingScoreThreshold),
                   json::key("daysSinceLastReview", &InAppRatingConfigModel::daysSinceLastReview),
                   json::key("reviewsPerYear", &InAppRatingConfigModel::reviewsPerYear),
                   json::key("resetRatingScoreOnVersionUpdate",
                             &InAppRatingConfigModel::resetRatingScoreOnVersionUpdate));
};

struct SecuChatConfigModel {
    std::string zel4FinnovaUrl;
    std::int64_t maxAttachedFilesCount = 0;
    std::int64_t maxAttachedFilesSize = 0;
    std::optional<std::set<std::string>> sessionCookieNames; // repeated names count once

    static SecuChatConfigModel decode(json::KeyedDecodingContainer& container);
};

} // namespace hvk
