/*
 * Checks time zone offsets, locale identifiers and calendar arithmetic against instants written in
 * UTC. Europe/Zurich, one hour ahead of UTC in winter and two in summer, is used where the local
 * day or a clock change matters, and the UTC calendar where only the date arithmetic counts. The
 * current zone, current locale and preferred languages are settings shared through static
 * functions, so the tests that change them set them back.
 */
#include "foundation/Calendar.h"
#include "foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

#include "TestDates.h"

using namespace hvk;
using hvk::fixtures::at;

namespace {

// The locale matters as well as the zone, because the week number depends on which day a week
// starts. The dereference relies on the zone being known, which the first test asserts.
Calendar zurich() {
    return Calendar(*TimeZone::named("Europe/Zurich"), Locale("de_CH"));
}

TEST(TimeZoneTest, OffsetsFollowDaylightSaving) {
    const auto zone = TimeZone::named("Europe/Zurich");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->secondsFromGMT(at("2024-01-15T12:00:00Z")), 3600);
    EXPECT_EQ(zone->secondsFromGMT(at("2024-07-15T12:00:00Z")), 7200);
    EXPECT_TRUE(zone->isDaylightSavingTime(at("2024-07-15T12:00:00Z")));
    EXPECT_EQ(TimeZone::gmt().secondsFromGMT(at("2024-07-15T12:00:00Z")), 0);
    EXPECT_FALSE(TimeZone::named("Mars/Olympus"));
    EXPECT_FALSE(TimeZone::named(""));
    // Passing nullopt afterwards drops the override, so other tests do not run in Zurich time by
    // accident.
    TimeZone::setCurrent(zone);
    EXPECT_EQ(TimeZone::current(), *zone);
    TimeZone::setCurrent(std::nullopt);
}

TEST(LocaleTest, IdentifierAndLanguage) {
    // Both separators are accepted, and a region may be digits, as in "en_001". An empty
    // identifier falls back to the language "en" without a region.
    const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
        {"de_CH", "de", "CH"}, {"fr-CH", "fr", "CH"}, {"en_001", "en", "001"}, {"", "en", std::nullopt}};
    for (const auto& [id, language, region] : cases) {
        EXPECT_EQ(Locale(id).languageCode(), language) << id;
        EXPECT_EQ(Locale(id).regionCode(), region) << id;
    }
    Locale::setCurrent(Locale("it_CH"));
    EXPECT_EQ(Locale::current().identifier(), "it_CH");
    // With no language list set, the list is derived from the current locale, written with a
    // hyphen.
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"it-CH"});
    // The device's language settings win over the locale; an empty list is no setting.
    Locale::setPreferredLanguages(std::vector<std::string>{"de-CH", "en"});
    EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-CH", "en"}));
    // The empty list also clears the setting made above, so nothing is left over for later tests.
    Locale::setPreferredLanguages(std::vector<std::string>{});
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"it-CH"});
    Locale::setCurrent(std::nullopt);
    EXPECT_FALSE(Locale::current().identifier().empty());
}

TEST(CalendarTest, ComponentsInTheCalendarsZone) {
    const Date date = at("2024-03-31T00:30:05Z"); // 01:30:05 in Zurich, a Sunday
    DateComponents expected;
    expected.year = 2024, expected.month = 3, expected.day = 31, expected.hour = 1, expected.minute = 30;
    // Weekdays count from 1 for Sunday. Week 13 runs from Monday 25 to Sunday 31 March; with weeks
    // starting on Sunday, the 31st would already belong to the next one.
    expected.second = 5, expected.nanosecond = 0, expected.weekday = 1, expected.weekOfYear = 13;
    EXPECT_EQ(zurich().dateComponents(date), expected);
    EXPECT_EQ(Calendar::utc().component(CalendarComponent::hour, date), 0);
    EXPECT_EQ(Calendar::utc().component(CalendarComponent::nanosecond, date.addingTimeInterval(0.25)),
              250000000);
    EXPECT_EQ(zurich().date(expected), date);
}

TEST(CalendarTest, DayBoundariesAcrossDaylightSaving) {
    struct Case {
        const char* instant;
        const char* startOfDay;
    };
    // Midnight in Zurich is 23:00 UTC in winter and 22:00 in summer. On 31 March the day starts at
    // the winter offset, though the instant asked about is already in summer time, so the offset
    // has to be taken at midnight and not at the given instant.
    const Case cases[] = {
        {"2024-03-31T10:00:00Z", "2024-03-30T23:00:00Z"}, // spring forward: 23-hour day
        {"2024-03-31T22:30:00Z", "2024-03-31T22:00:00Z"},
        {"2024-10-27T12:00:00Z", "2024-10-26T22:00:00Z"}, // fall back: 25-hour day
        {"2024-10-27T23:00:00Z", "2024-10-27T23:00:00Z"},
        {"2024-06-01T21:59:59Z", "2024-05-31T22:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zurich().startOfDay(at(c.instant)), at(c.startOfDay)) << c.instant;
    }
    const Calendar calendar = zurich();
    // One day later means the next local midnight, here only 23 hours on. The difference below
    // therefore has to count a full day where dividing seconds by 86400 would give 0.
    EXPECT_EQ(calendar.date(CalendarComponent::day, 1, at("2024-03-30T23:00:00Z")),
              at("2024-03-31T22:00:00Z"));
    EXPECT_EQ(
        calendar.difference(CalendarComponent::day, at("2024-03-30T23:00:00Z"), at("2024-03-31T22:00:00Z")),
        1);
    EXPECT_EQ(
        calendar.difference(CalendarComponent::hour, at("2024-03-30T23:00:00Z"), at("2024-03-31T22:00:00Z")),
        23);
}

TEST(CalendarTest, SameDayTodayYesterdayTomorrow) {
    const Calendar calendar = zurich();
    const Date now = at("2024-05-10T21:30:00Z"); // 23:30 local
    // 22:00 UTC on 9 May is 00:00 on 10 May in Zurich, the first instant of today; one second
    // earlier, checked below, is yesterday.
    EXPECT_TRUE(calendar.isDateInToday(at("2024-05-09T22:00:00Z"), now));
    EXPECT_FALSE(calendar.isDateInToday(at("2024-05-10T22:00:00Z"), now)); // already tomorrow locally
    EXPECT_TRUE(calendar.isDateInTomorrow(at("2024-05-10T22:00:00Z"), now));
    EXPECT_TRUE(calendar.isDateInYesterday(at("2024-05-09T21:59:59Z"), now));
    // The same two instants are one day in GMT but two days in Zurich.
    EXPECT_TRUE(Calendar::utc().isDate(at("2024-05-10T21:30:00Z"), at("2024-05-10T22:30:00Z")));
    EXPECT_FALSE(calendar.isDate(at("2024-05-10T21:30:00Z"), at("2024-05-10T22:30:00Z")));
    EXPECT_TRUE(
        calendar.isDate(at("2024-05-01T00:00:00Z"), at("2024-05-30T00:00:00Z"), CalendarComponent::month));
    // Comparing by month includes the year, so May 2024 and May 2023 differ.
    EXPECT_FALSE(
        calendar.isDate(at("2024-05-01T00:00:00Z"), at("2023-05-01T00:00:00Z"), CalendarComponent::month));
    // 30 December 2024 falls in ISO week 1 of 2025, yet it counts as 2024: the calendar year
    // decides, not the year of the week.
    EXPECT_TRUE(
        calendar.isDate(at("2024-01-01T00:00:00Z"), at("2024-12-30T00:00:00Z"), CalendarComponent::year));
}

TEST(CalendarTest, AddingDoesNotWrap) {
    struct Case {
        const char* from;
        CalendarComponent component;
        int value;
        const char* expected;
    };
    using C = CalendarComponent;
    // A day the target month lacks becomes that month's last day: 31 January plus one month gives
    // 29 February in 2024 and 28 February in 2023. Overflow carries into the larger fields, so
    // 23:59 plus two minutes on 31 December reaches the new year.
    const Case cases[] = {
        {"2024-01-31T12:00:00Z", C::month, 1, "2024-02-29T12:00:00Z"},
        {"2023-01-31T12:00:00Z", C::month, 1, "2023-02-28T12:00:00Z"},
        {"2024-03-31T12:00:00Z", C::month, -1, "2024-02-29T12:00:00Z"},
        {"2024-02-29T12:00:00Z", C::year, 1, "2025-02-28T12:00:00Z"},
        {"2024-12-31T12:00:00Z", C::day, 1, "2025-01-01T12:00:00Z"},
        {"2024-12-31T23:59:00Z", C::minute, 2, "2025-01-01T00:01:00Z"},
        {"2024-12-25T12:00:00Z", C::weekOfYear, 2, "2025-01-08T12:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calendar::utc().date(c.component, c.value, at(c.from)), at(c.expected)) << c.from;
    }
}

TEST(CalendarTest, SettingTheTimeKeepsTheDay) {
    const Calendar calendar = zurich();
    // 22:30 UTC on 1 July is already 00:30 on 2 July in Zurich, and it is that local day which is
    // kept.
    EXPECT_EQ(calendar.date(23, 59, 59, at("2024-07-01T22:30:00Z")), at("2024-07-02T21:59:59Z"));
    EXPECT_EQ(calendar.date(0, 0, 0, at("2024-07-01T10:00:00Z")), at("2024-06-30T22:00:00Z"));
    // 02:30 does not exist on 31 March in Zurich: moved forward by the gap.
    EXPECT_EQ(calendar.date(2, 30, 0, at("2024-03-31T10:00:00Z")), at("2024-03-31T01:30:00Z"));
    // Values out of range give nothing instead of rolling over into the next day or hour.
    EXPECT_FALSE(calendar.date(24, 0, 0, at("2024-07-01T10:00:00Z")));
    EXPECT_FALSE(calendar.date(12, 60, 0, at("2024-07-01T10:00:00Z")));
}

TEST(CalendarTest, PreviousFirstOfJanuary) {
    const Calendar calendar = zurich();
    EXPECT_EQ(calendar.previousDate(1, 1, at("2024-05-10T10:00:00Z")), at("2023-12-31T23:00:00Z"));
    // The result is strictly earlier than the given instant. This one is itself midnight on 1
    // January 2024 in Zurich, so the answer is a year back; one second later, it is found.
    EXPECT_EQ(calendar.previousDate(1, 1, at("2023-12-31T23:00:00Z")), at("2022-12-31T23:00:00Z"));
    EXPECT_EQ(calendar.previousDate(1, 1, at("2023-12-31T23:00:01Z")), at("2023-12-31T23:00:00Z"));
    // Years without the day are passed over: 2023, 2022 and 2021 have no 29 February.
    EXPECT_EQ(Calendar::utc().previousDate(2, 29, at("2023-05-01T00:00:00Z")), at("2020-02-29T00:00:00Z"));
    EXPECT_FALSE(calendar.previousDate(13, 1, at("2024-05-10T10:00:00Z")));
}

} // namespace
