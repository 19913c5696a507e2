// The rating rule over the device's defaults: the score with its saturation at the 64-bit ends,
// the review dates, the reset on a new app version, and the review decision in virtual time.
#include "VestrelInAppRating/InAppRatingManager.h"
#include "VestrelInAppRating/InAppRatingStorage.h"
#include "defaults/UserDefaults.h"
#include "foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace hvk {
namespace {

// Both ends are needed because the range is lopsided: the lowest value has no positive counterpart
// in 64 bits, so negating it to subtract its size would overflow.
constexpr auto highest = std::numeric_limits<std::int64_t>::max();
constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
// A day as a fixed 86400 seconds matches a calendar day here because the decision is computed in
// UTC, which has no daylight-saving shifts.
constexpr double ratingDay = 24 * 3600;

// Unwraps the parse result directly, so it takes well-formed internet date-times such as
// "2026-01-01T10:00:00Z".
Date ratingAt(const char* iso) {
    return ISO8601DateFormatter::internetDateTime().date(iso).value();
}

// The standard defaults are shared by the whole process, so values written by one test stay there
// for the next unless these keys are removed.
void clearRatingDefaults() {
    auto defaults = UserDefaults::standard();
    for (auto key : {InAppRatingStorage::ratingScoreKey, InAppRatingStorage::reviewDatesKey,
                     InAppRatingStorage::appVersionKey})
        defaults.removeObject(std::string(key));
}

// The storage keeps its state in the standard defaults, so this instance sees what another one has
// written. The derived fixture relies on that: its managers get their own storage, and the tests
// read the results through this one.
class InAppRatingRule : public ::testing::Test {
protected:
    // Clearing before as well as after protects each test from leftovers of tests outside this
    // fixture.
    void SetUp() override { clearRatingDefaults(); }
    void TearDown() override { clearRatingDefaults(); }
    InAppRatingStorage storage;
};

TEST_F(InAppRatingRule, ScoreChangesSaturateAtTheEndsOfTheRange) {
    struct Case {
        const char* what;
        std::int64_t start;
        bool reward;
        std::int64_t points;
        std::int64_t expected;
    };
    // A penalty subtracts the size of its points, whatever their sign. For the lowest value from
    // five the result is 5 - 2^63, which still fits, five above the lowest; it is written as 5 -
    // highest - 1 so that no step of the expectation overflows. From -1 the same penalty falls one
    // below the range and stops at the end, while a penalty of the highest value from -1 lands on
    // the lowest exactly.
    const Case cases[] = {
        {"reward adds", 3, true, 5, 8},
        {"reward of zero", 3, true, 0, 3},
        {"negative reward lowers", 3, true, -5, -2},
        {"penalty subtracts", 3, false, 5, -2},
        {"negative penalty subtracts its size", 3, false, -5, -2},
        {"no lower bound", -100, false, 1, -101},
        {"reward stops at the top", highest - 1, true, 5, highest},
        {"huge reward stops at the top", 1, true, highest, highest},
        {"negative reward stops at the bottom", lowest + 1, true, -5, lowest},
        {"penalty stops at the bottom", lowest + 2, false, 5, lowest},
        {"penalty of the lowest value from zero", 0, false, lowest, lowest},
        {"penalty of the lowest value from five", 5, false, lowest, 5 - highest - 1},
        {"penalty of the lowest value below zero", -1, false, lowest, lowest},
        {"penalty of the highest value", -1, false, highest, lowest},
    };
    for (const auto& c : cases) {
        // Writing the start value straight into the defaults makes the cases independent of each
        // other and allows starts near the ends.
        UserDefaults::standard().set(PropertyValue(c.start), std::string(InAppRatingStorage::ratingScoreKey));
        if (c.reward)
            storage.reward(c.points);
        else
            storage.penalize(c.points);
        EXPECT_EQ(storage.ratingScore(), c.expected) << c.what;
    }
}

TEST_F(InAppRatingRule, ReviewDatesKeepTheirOrderAndAnotherValueReadsAsNone) {
    EXPECT_TRUE(storage.reviewDates().empty());
    storage.dropOldestReviewDate();
    EXPECT_TRUE(storage.reviewDates().empty()) << "nothing to drop";
    storage.appendReviewDate(ratingAt("2026-01-01T10:00:00Z"));
    storage.appendReviewDate(ratingAt("2026-02-01T10:00:00Z"));
    ASSERT_EQ(storage.reviewDates().size(), 2u);
    // The front of the list goes, so January is removed and February stays.
    storage.dropOldestReviewDate();
    ASSERT_EQ(storage.reviewDates().size(), 1u);
    EXPECT_EQ(storage.reviewDates()[0], ratingAt("2026-02-01T10:00:00Z"));

    const auto key = std::string(InAppRatingStorage::reviewDatesKey);
    // One text, and one array that mixes a date with a number: a single element of another type
    // makes the whole list read as none, including the valid date beside it.
    for (const auto& other : {PropertyValue("2026-01-01"),
                              PropertyValue(PropertyArray{PropertyValue(Date()), PropertyValue(3)})}) {
        UserDefaults::standard().set(other, key);
        EXPECT_TRUE(storage.reviewDates().empty());
    }
    // The mixed array is still stored here. Appending starts from the list as it reads, which is
    // empty, so the new date replaces the array instead of joining it.
    storage.appendReviewDate(ratingAt("2026-03-01T10:00:00Z"));
    EXPECT_EQ(storage.reviewDates(), std::vector<Date>{ratingAt("2026-03-01T10:00:00Z")}) << "overwritten";
}

TEST_F(InAppRatingRule, TheScoreIsResetOnceForEachNewVersionWhenTheConfigurationSaysSo) {
    // The values are the score threshold, the days since the last review, the reviews per year and
    // the switch for the reset.
    const InAppRatingConfigModel resets{10, 14, 3, true};
    const InAppRatingConfigModel keeps{10, 14, 3, false};
    const auto versionKey = std::string(InAppRatingStorage::appVersionKey);
    auto scoreSeven = [] {
        UserDefaults::standard().set(PropertyValue(7), std::string(InAppRatingStorage::ratingScoreKey));
    };

    struct Case {
        const char* what;
        std::optional<InAppRatingConfigModel> configuration;
        std::optional<std::string> stored;
        std::optional<std::string> version;
        std::int64_t score;
        std::optional<std::string> storedAfter;
    };
    // Where no reset happens for want of a configuration, a switch or a version, the stored
    // version stays as it was. With "1.0" kept, a later start with the reset switched on still
    // counts "2.0" as new. After a reset "2.0" is stored, so the next start is the same-version
    // case and keeps its score.
    const Case cases[] = {
        {"no configuration", std::nullopt, std::nullopt, "2.0", 7, std::nullopt},
        {"reset switched off", keeps, "1.0", "2.0", 7, "1.0"},
        {"no version known", resets, "1.0", std::nullopt, 7, "1.0"},
        {"first start with the reset", resets, std::nullopt, "2.0", 0, "2.0"},
        {"a new version", resets, "1.0", "2.0", 0, "2.0"},
        {"the same version", resets, "2.0", "2.0", 7, "2.0"},
    };
    for (const auto& c : cases) {
        // SetUp runs once for the whole test, not per case, so the version stored by the previous
        // case has to be removed here.
        clearRatingDefaults();
        scoreSeven();
        if (c.stored)
            UserDefaults::standard().set(PropertyValue(*c.stored), versionKey);
        storage.resetRatingScoreIfVersionChanged(c.configuration, c.version);
        EXPECT_EQ(storage.ratingScore(), c.score) << c.what;
        // Both sides are optional, so a version that was not stored matches an expected nullopt.
        EXPECT_EQ(UserDefaults::standard().string(versionKey), c.storedAfter) << c.what;
    }
}

TEST(InAppRatingDecision, ScoreYearlyLimitAndDistanceToTheLastPrompt) {
    const auto calendar = Calendar::utc();
    const auto now = ratingAt("2026-06-15T12:00:00Z");
    const auto daysAgo = [&](double days) { return now.addingTimeInterval(-days * ratingDay); };
    const InAppRatingLimits defaults;
    InAppRatingLimits noYearlyPrompts;
    noYearlyPrompts.reviewsPerYear = 0;
    InAppRatingLimits daily;
    daily.daysSinceLastReview = 1;
    struct Case {
        const char* what;
        std::int64_t score;
        std::vector<Date> dates;
        InAppRatingLimits limits;
        Date at;
        bool prompts;
    };
    // With fewer dates than the yearly limit, the last prompt must be 14 days back. Once the limit
    // is reached, the oldest date must also be 365 days back. With a limit of 0 a single date
    // already reaches it, so 20 days are too few, while an empty list has no date to hold the
    // prompt back.
    const Case cases[] = {
        {"score 9 is below the threshold", 9, {}, defaults, now, false},
        {"score 10 with no prompt yet", 10, {}, defaults, now, true},
        {"negative score", -4, {}, defaults, now, false},
        {"13 days after the last prompt", 12, {daysAgo(13)}, defaults, now, false},
        {"14 days after the last prompt", 12, {daysAgo(14)}, defaults, now, true},
        {"three prompts, the first 364 days ago",
         12,
         {daysAgo(364), daysAgo(200), daysAgo(100)},
         defaults,
         now,
         false},
        {"three prompts, the first 365 days ago",
         12,
         {daysAgo(365), daysAgo(200), daysAgo(100)},
         defaults,
         now,
         true},
        {"two prompts are below the yearly limit", 12, {daysAgo(30), daysAgo(20)}, defaults, now, true},
        {"no yearly prompts and none stored", 12, {}, noYearlyPrompts, now, true},
        {"no yearly prompts and one recent", 12, {daysAgo(20)}, noYearlyPrompts, now, false},
        {"a prompt dated after now", 12, {now.addingTimeInterval(3 * ratingDay)}, defaults, now, false},
        {"23 hours on another calendar day are no day",
         12,
         {ratingAt("2026-06-14T13:00:00Z")},
         daily,
         now,
         false},
        {"24 hours are one day", 12, {ratingAt("2026-06-14T12:00:00Z")}, daily, now, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shouldRequestReview(c.score, c.dates, c.limits, c.at, calendar), c.prompts) << c.what;
    // The distance is signed: from three days ahead back to now it is -3, which is below 14, so a
    // prompt dated after now blocks the next one.
    EXPECT_EQ(daysBetween(calendar, now.addingTimeInterval(3 * ratingDay), now), -3);
    // Three different numbers, so that two swapped fields would show.
    const auto configured = InAppRatingLimits::of(InAppRatingConfigModel{5, 7, 2, false});
    EXPECT_EQ(configured.ratingScoreThreshold, 5);
    EXPECT_EQ(configured.daysSinceLastReview, 7);
    EXPECT_EQ(configured.reviewsPerYear, 2);
}

class InAppRatingReview : public InAppRatingRule {
protected:
    // The clock and the counter are reached through the fixture, so moving `now` in a test also
    // moves the time of a manager already made. The manager must therefore not outlive the
    // fixture. Without a configuration the default limits apply.
    std::shared_ptr<InAppRatingManager>
    manager(std::optional<InAppRatingConfigModel> configuration = std::nullopt) {
        return std::make_shared<InAppRatingManager>(
            std::make_shared<InAppRatingStorage>(),
            InAppRatingManager::Environment{[configuration] { return configuration; }, [this] { return now; },
                                            [] { return Calendar::utc(); }, [this] { ++prompts; }});
    }
    Date now = ratingAt("2026-06-15T12:00:00Z");
    int prompts = 0;
};

TEST_F(InAppRatingReview, TheTenthRewardMakesTheNextReviewPromptAndTheDaysLimitTheNext) {
    auto rating = manager();
    for (int i = 0; i < 9; ++i)
        rating->reward(1);
    rating->requestReviewIfNeeded();
    EXPECT_EQ(prompts, 0) << "a score of 9";
    EXPECT_TRUE(storage.reviewDates().empty());
    rating->reward(1);
    rating->requestReviewIfNeeded();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(storage.reviewDates(), std::vector<Date>{now});
    EXPECT_EQ(storage.ratingScore(), 10) << "the score keeps counting";

    // Refused requests leave no date behind. If the one at 13 days did, the request a day later
    // would be 1 day from it and not 14, and would be refused too.
    rating->requestReviewIfNeeded();
    now = now.addingTimeInterval(13 * ratingDay);
    rating->requestReviewIfNeeded();
    EXPECT_EQ(prompts, 1) << "again at once and 13 days later";
    now = now.addingTimeInterval(ratingDay);
    rating->requestReviewIfNeeded();
    EXPECT_EQ(prompts, 2) << "14 days later";
    EXPECT_EQ(storage.reviewDates().size(), 2u);
}

TEST_F(InAppRatingReview, AtTheYearlyLimitTheOldestDateGivesWayToTheNewOne) {
    storage.reward(20);
    // Exactly 365 days is the first distance at which a full list allows another prompt.
    const auto first = now.addingTimeInterval(-365 * ratingDay);
    const auto second = now.addingTimeInterval(-200 * ratingDay);
    const auto third = now.addingTimeInterval(-100 * ratingDay);
    for (auto date : {first, second, third})
        storage.appendReviewDate(date);
    manager()->requestReviewIfNeeded();
    EXPECT_EQ(prompts, 1);
    // The list stays at three dates, oldest first, which keeps the yearly check looking at the
    // right one.
    EXPECT_EQ(storage.reviewDates(), (std::vector<Date>{second, third, now}));

    // Configured with no prompts a year, an empty list still allows one and drops nothing.
    clearRatingDefaults();
    // Five points meet the configured threshold of 5 but would miss the default of 10.
    storage.reward(5);
    manager(InAppRatingConfigModel{5, 14, 0, false})->requestReviewIfNeeded();
    // The counter runs on from the first half, so 2 means one more prompt.
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(storage.reviewDates(), std::vector<Date>{now});
}

} // namespace
} // namespace hvk
