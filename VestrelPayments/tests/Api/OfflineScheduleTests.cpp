// The demo bank's execution dates: the day the frequency and day preference name, moved off
// weekends and Swiss bank holidays the way the order says, from the later of its begin and today,
// until its end, skipping its pause.
#include "Api/OfflineSchedule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace hvk {
namespace {

// The calendar's answer is optional and is dereferenced unchecked, so the numbers must name a real
// day. The calendar is the UTC one that the tests also hand to the schedule; with another zone a
// date could print as its neighbour.
Date scheduleDay(int year, int month, int day) {
    return *Calendar::utc().date(DateComponents{.year = year, .month = month, .day = day});
}

// Joins the dates with single spaces, so one string comparison checks the days, their number and
// their order. No dates give an empty text, which is what the cases without any execution expect.
std::string scheduleText(const std::vector<Date>& dates) {
    std::string text;
    for (const auto& date : dates) {
        const auto c = Calendar::utc().dateComponents(date);
        // A date such as 2026-12-31 takes ten characters and the closing zero, which fits in the
        // sixteen.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", *c.year, *c.month, *c.day);
        text += (text.empty() ? "" : " ") + std::string(buffer);
    }
    return text;
}

TEST(OfflineSchedule, DatesFollowTheFrequencyDayAndWorkingDayRule) {
    using enum EventFrequency;
    using NonWorkingDayExecution::after;
    using NonWorkingDayExecution::before;
    struct Case {
        const char* what;
        StandingOrderRecurringEventsRequest schedule;
        // Passed in rather than read from the clock, so the expected dates stay true whenever the
        // test runs.
        Date today;
        std::string expected;
    };
    const Date dec17 = scheduleDay(2026, 12, 17);
    // In the first case 1 January 2027 is a holiday and moves back to 31 December, still after
    // today; 1 May is a Saturday and moves to 30 April, so April has two executions. With day 29
    // and a begin on 30 January, February has no such day: its last, Sunday the 28th, moves on to
    // 1 March. Three executions from 1 November are those of November, December and January, and
    // just the January one, moved to 31 December, is not yet past.
    const Case cases[] = {
        {"monthly on the 1st, a holiday or weekend moves to the working day before",
         {.eventFrequency = monthly, .eventRangeBeginDate = dec17, .eventRangeWeekendAndHolidayMode = before,
          .eventFrequencyPreference = "1"},
         dec17, "2026-12-31 2027-02-01 2027-03-01 2027-04-01 2027-04-30"},
        {"the same after: past New Year, 2 January and the weekend",
         {.eventFrequency = monthly, .eventRangeBeginDate = dec17, .eventRangeWeekendAndHolidayMode = after,
          .eventFrequencyPreference = "1"},
         dec17, "2027-01-04 2027-02-01 2027-03-01 2027-04-01 2027-05-03"},
        {"the day chosen, after the begin; Easter Monday moves it to the Tuesday",
         {.eventFrequency = monthly, .eventRangeBeginDate = scheduleDay(2027, 1, 30),
          .eventRangeWeekendAndHolidayMode = after, .eventFrequencyPreference = "29"},
         dec17, "2027-03-01 2027-03-30 2027-04-29 2027-05-31 2027-06-29"},
        {"weekly on Fridays: Christmas and New Year move to the Monday after",
         {.eventFrequency = weekly, .eventRangeBeginDate = scheduleDay(2026, 12, 23),
          .eventRangeWeekendAndHolidayMode = after, .eventFrequencyPreference = "FRIDAY"},
         dec17, "2026-12-28 2027-01-04 2027-01-08 2027-01-15 2027-01-22"},
        {"every two weeks on Mondays; Whit Monday moves to the Friday before",
         {.eventFrequency = biweekly, .eventRangeBeginDate = scheduleDay(2027, 5, 3),
          .eventRangeWeekendAndHolidayMode = before, .eventFrequencyPreference = "MONDAY"},
         dec17, "2027-05-03 2027-05-14 2027-05-31 2027-06-14 2027-06-28"},
        {"quarterly at the month's end, a Sunday or Saturday moves to the Friday",
         {.eventFrequency = quarterly, .eventRangeBeginDate = scheduleDay(2027, 1, 1),
          .eventRangeWeekendAndHolidayMode = before, .eventFrequencyPreference = "END_OF_MONTH"},
         dec17, "2027-01-29 2027-04-30 2027-07-30 2027-10-29 2028-01-31"},
        {"a day past the month's length is its last day",
         {.eventFrequency = monthly, .eventRangeBeginDate = scheduleDay(2027, 2, 1),
          .eventRangeWeekendAndHolidayMode = before, .eventFrequencyPreference = "30"},
         dec17, "2027-02-26 2027-03-30 2027-04-30 2027-05-28 2027-06-30"},
        {"every working day",
         {.eventFrequency = daily, .eventRangeBeginDate = scheduleDay(2026, 12, 24),
          .eventRangeWeekendAndHolidayMode = after, .eventFrequencyPreference = "ALL_BUSINESS_DAYS"},
         dec17, "2026-12-24 2026-12-28 2026-12-29 2026-12-30 2026-12-31"},
        {"an older order: only the executions from today on",
         {.eventFrequency = monthly, .eventRangeBeginDate = scheduleDay(2025, 4, 1),
          .eventRangeWeekendAndHolidayMode = before, .eventFrequencyPreference = "15"},
         dec17, "2027-01-15 2027-02-15 2027-03-15 2027-04-15 2027-05-14"},
        {"ends on a date",
         {.eventFrequency = monthly, .eventRangeBeginDate = dec17, .eventRangeEndDate = scheduleDay(2027, 2, 15),
          .eventRangeEndPreference = ExecutionEnd::date, .eventRangeWeekendAndHolidayMode = before,
          .eventFrequencyPreference = "1"},
         dec17, "2026-12-31 2027-02-01"},
        {"ends after a number of executions, counted from the begin",
         {.eventFrequency = monthly, .eventRangeBeginDate = scheduleDay(2026, 11, 1),
          .eventRangeNumberOfExecutions = 3, .eventRangeEndPreference = ExecutionEnd::executions,
          .eventRangeWeekendAndHolidayMode = before, .eventFrequencyPreference = "1"},
         dec17, "2026-12-31"},
        {"paused for a while",
         {.eventFrequency = monthly, .eventRangeBeginDate = dec17, .eventRangeWeekendAndHolidayMode = before,
          .eventFrequencyPreference = "1", .suspensionRangeBeginDate = scheduleDay(2027, 1, 20),
          .suspensionRangeEndDate = scheduleDay(2027, 3, 10)},
         dec17, "2026-12-31 2027-04-01 2027-04-30 2027-06-01 2027-07-01"},
        {"paused without end",
         {.eventFrequency = monthly, .eventRangeBeginDate = dec17, .eventRangeWeekendAndHolidayMode = before,
          .eventFrequencyPreference = "1", .suspensionRangeBeginDate = scheduleDay(2027, 1, 20)},
         dec17, "2026-12-31"},
        {"a weekday for a monthly order names no day",
         {.eventFrequency = monthly, .eventRangeBeginDate = dec17, .eventRangeWeekendAndHolidayMode = before,
          .eventFrequencyPreference = "MONDAY"},
         dec17, ""},
        {"Saturday is no execution day",
         {.eventFrequency = weekly, .eventRangeBeginDate = dec17, .eventRangeWeekendAndHolidayMode = before,
          .eventFrequencyPreference = "SATURDAY"},
         dec17, ""},
    };
    // Five is the most dates asked for, so a shorter list means that the order ended, is paused
    // for good or names no usable day. Days inside a pause do not use up the five: with a pause
    // from 20 January to 10 March the February and March dates drop out, and the list still goes
    // on to 1 July.
    for (const auto& c : cases)
        EXPECT_EQ(scheduleText(offlinedemo::executionDates(c.schedule, c.today, 5, Calendar::utc())), c.expected)
            << c.what;
}

TEST(OfflineSchedule, BankHolidaysAndWeekendsAreNoWorkingDays) {
    const auto utc = Calendar::utc();
    // Good Friday, Easter Monday, Ascension and Whit Monday move with Easter, which is 28 March in
    // 2027, and so fall on 26 and 29 March, 6 May and 17 May. The first entry names `std::tuple`,
    // from which the bare braces after it take their type.
    for (const auto& [y, m, d] : {std::tuple{2027, 1, 1}, {2027, 1, 2}, {2027, 3, 26}, {2027, 3, 29}, {2027, 5, 6},
                                  {2027, 5, 17}, {2027, 8, 1}, {2026, 12, 25}, {2026, 12, 26}, {2026, 12, 27}})
        EXPECT_FALSE(offlinedemo::isWorkingDay(scheduleDay(y, m, d), utc)) << y << "-" << m << "-" << d;
    // These are neighbours of the closed days, such as 24 and 31 December. 1 August 2027 is a
    // Sunday, and the Monday after it is a working day: a holiday on a weekend is not made up for
    // later.
    for (const auto& [y, m, d] : {std::tuple{2026, 12, 24}, {2026, 12, 31}, {2027, 3, 25}, {2027, 3, 30},
                                  {2027, 8, 2}, {2027, 5, 18}})
        EXPECT_TRUE(offlinedemo::isWorkingDay(scheduleDay(y, m, d), utc)) << y << "-" << m << "-" << d;
}

} // namespace
} // namespace hvk
