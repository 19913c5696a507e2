/*
 * Keeps the rating's state in the standard user defaults and no copy in the object, so separate
 * instances see the same values. Each change reads the stored value, computes the new one and
 * writes it back under one process-wide mutex. Plain reads skip that mutex: reward and penalize
 * call ratingScore while they hold it, and it cannot be locked twice by one thread. The arithmetic
 * sits in two free functions that clamp instead of overflowing.
 */
#include "VestrelInAppRating/InAppRatingStorage.h"

#include "defaults/UserDefaults.h"

#include <limits>
#include <mutex>

namespace hvk {

namespace {

std::string storageKey(std::string_view key) {
    return std::string(key);
}

/// Every read-then-write of the three keys: two routes running together lose no change.
std::mutex& ratingStorageMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Date> storedReviewDates() {
    const auto stored = UserDefaults::standard().array(storageKey(InAppRatingStorage::reviewDatesKey));
    std::vector<Date> dates;
    if (!stored)
        return dates;
    for (const auto& element : *stored) {
        const auto* date = element.get<Date>();
        // Anything else under the key reads as no dates; the next review overwrites it.
        if (!date)
            return {};
        dates.push_back(*date);
    }
    return dates;
}

void storeReviewDates(const std::vector<Date>& dates) {
    PropertyArray list;
    list.reserve(dates.size());
    for (const auto& date : dates)
        list.emplace_back(date);
    UserDefaults::standard().set(PropertyValue(std::move(list)),
                                 storageKey(InAppRatingStorage::reviewDatesKey));
}

void storeScore(std::int64_t score) {
    UserDefaults::standard().set(PropertyValue(score), storageKey(InAppRatingStorage::ratingScoreKey));
}

} // namespace

std::int64_t rewardedScore(std::int64_t score, std::int64_t points) {
    std::int64_t sum = 0;
    // Only two numbers of the same sign can overflow, so the sign of points tells which end was
    // passed: the highest value plus 5 stays the highest.
    if (__builtin_add_overflow(score, points, &sum))
        return points > 0 ? std::numeric_limits<std::int64_t>::max()
                          : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::int64_t penalizedScore(std::int64_t score, std::int64_t points) {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    // |lowest| lies one beyond the range: take away the highest value and one more.
    if (points == lowest)
        return score >= 0 ? score - highest - 1 : lowest;
    std::int64_t difference = 0;
    // Taking away a non-negative number can only pass the lower end. A score of 5 and points of -3
    // give 5 - 3 = 2.
    if (__builtin_sub_overflow(score, points < 0 ? -points : points, &difference))
        return lowest;
    return difference;
}

std::int64_t InAppRatingStorage::ratingScore() const {
    return UserDefaults::standard().integer(storageKey(ratingScoreKey));
}

void InAppRatingStorage::reward(std::int64_t points) {
    std::lock_guard lock(ratingStorageMutex());
    storeScore(rewardedScore(ratingScore(), points));
}

void InAppRatingStorage::penalize(std::int64_t points) {
    std::lock_guard lock(ratingStorageMutex());
    storeScore(penalizedScore(ratingScore(), points));
}

std::vector<Date> InAppRatingStorage::reviewDates() const {
    return storedReviewDates();
}

void InAppRatingStorage::appendReviewDate(Date date) {
    std::lock_guard lock(ratingStorageMutex());
    auto dates = storedReviewDates();
    // Added at the end without sorting: the list is oldest first as long as dates arrive in time
    // order.
    dates.push_back(date);
    storeReviewDates(dates);
}

void InAppRatingStorage::dropOldestReviewDate() {
    std::lock_guard lock(ratingStorageMutex());
    auto dates = storedReviewDates();
    if (dates.empty())
        return;
    dates.erase(dates.begin());
    storeReviewDates(dates);
}

void InAppRatingStorage::resetRatingScoreIfVersionChanged(
    const std::optional<InAppRatingConfigModel>& configuration, const std::optional<std::string>& version) {
    // Returns without storing the version: while the reset is off the stored one can lag behind,
    // and the first registration with it on then resets.
    if (!configuration || !configuration->resetRatingScoreOnVersionUpdate || !version)
        return;
    std::lock_guard lock(ratingStorageMutex());
    auto defaults = UserDefaults::standard();
    if (defaults.string(storageKey(appVersionKey)) == version)
        return;
    // Score first, version second: if the process stops in between, the versions still differ and
    // the next registration resets again. The review dates are left alone.
    storeScore(0);
    defaults.set(PropertyValue(*version), storageKey(appVersionKey));
}

} // namespace hvk
