/*
 * Works out the days on which a standing order is executed. `executionDates` walks the nominal
 * days of the schedule from its begin, moves or skips those that are not working days, leaves out
 * suspended ones and returns those from today on. The walk starts at the begin even when that is
 * long past, because earlier executions use up a limited number. No state is kept between calls.
 */
#include "Api/OfflineSchedule.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace hvk::offlinedemo {

namespace {

/// Days since 1 January 1970 of a civil date, for day distances without a time zone.
long civilDayNumber(long year, int month, int day) {
    // Years run from March here, which puts the leap day last: 29 February 2024 becomes day 365,
    // counted from 0, of year 2023.
    year -= month <= 2;
    // Rounds down for negative years too, where plain division would round towards zero.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The Gregorian Easter computation in whole numbers, returned as a day number so that the movable
// holidays are plain distances from it. For 2024, h = 4, l = 5 and m = 0 give 123, so month 3 and
// day 31.
long easterSunday(int year) {
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
    const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return civilDayNumber(year, month, day);
}

bool isBankHoliday(int year, int month, int day) {
    if ((month == 1 && (day == 1 || day == 2)) || (month == 8 && day == 1) ||
        (month == 12 && (day == 25 || day == 26)))
        return true;
    const long fromEaster = civilDayNumber(year, month, day) - easterSunday(year);
    // Good Friday, Easter Monday, Ascension Day and Whit Monday; in 2024 these are 29 March, 1
    // April, 9 May and 20 May.
    return fromEaster == -2 || fromEaster == 1 || fromEaster == 39 || fromEaster == 50;
}

Date addDays(const Calendar& calendar, Date day, int days) {
    return calendar.date(CalendarComponent::day, days, day).value_or(day);
}

/// 1 = Sunday ... 7 = Saturday, as the calendar counts.
std::optional<int> weekdayOf(std::string_view preference) {
    constexpr std::string_view names[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY"};
    for (int i = 0; i < 5; ++i)
        if (preference == names[i])
            return i + 2;
    return std::nullopt;
}

/// The day of the month a monthly preference names: 1 to 31, or 0 for the month's last day.
std::optional<int> monthDayOf(std::string_view preference) {
    if (preference == "END_OF_MONTH")
        return 0;
    int day = 0;
    const auto* end = preference.data() + preference.size();
    const auto [rest, error] = std::from_chars(preference.data(), end, day);
    // The whole text must be a number: "15" passes, while "15th", an empty text and "32" give
    // none.
    if (error != std::errc() || rest != end || day < 1 || day > 31)
        return std::nullopt;
    return day;
}

int monthStep(EventFrequency frequency) {
    switch (frequency) {
    case EventFrequency::bimonthly:
        return 2;
    case EventFrequency::quarterly:
        return 3;
    case EventFrequency::semiAnnually:
        return 6;
    case EventFrequency::annually:
        return 12;
    default:
        return 1;
    }
}

/// The preferred day in the month `monthsAhead` after that of `anchor`, cut to the month's length.
std::optional<Date> monthDay(const Calendar& calendar, Date anchor, int monthsAhead, int preferredDay) {
    const auto components = calendar.dateComponents(anchor);
    // Months count from 0 so that the division carries into the year: November plus 3 is 10 + 3 =
    // 13, so February of the next year.
    const int month0 = components.month.value_or(1) - 1 + monthsAhead;
    const int year = components.year.value_or(1970) + month0 / 12;
    const int month = month0 % 12 + 1;
    const auto first = calendar.date(DateComponents{.year = year, .month = month, .day = 1});
    if (!first)
        return std::nullopt;
    // The day before the first of the next month is this month's last, leap years included.
    const auto last = calendar.date(CalendarComponent::day, -1,
                                    calendar.date(CalendarComponent::month, 1, *first).value_or(*first));
    if (!last)
        return std::nullopt;
    const int length = calendar.component(CalendarComponent::day, *last);
    // A wanted 31 becomes 30 in April, and 0 takes the full length.
    const int day = preferredDay == 0 ? length : std::min(preferredDay, length);
    return addDays(calendar, *first, day - 1);
}

Date movedToWorkingDay(Date day, NonWorkingDayExecution mode, const Calendar& calendar) {
    // Every mode other than `before` moves forward. The loop below gives up after 14 steps.
    const int step = mode == NonWorkingDayExecution::before ? -1 : 1;
    for (int guard = 0; guard < 14 && !isWorkingDay(day, calendar); ++guard)
        day = addDays(calendar, day, step);
    return day;
}

} // namespace

bool isWorkingDay(Date day, const Calendar& calendar) {
    const auto components = calendar.dateComponents(day);
    const int weekday = components.weekday.value_or(2);
    if (weekday == 1 || weekday == 7)
        return false;
    return !isBankHoliday(components.year.value_or(1970), components.month.value_or(1), components.day.value_or(1));
}

std::vector<Date> executionDates(const StandingOrderRecurringEventsRequest& schedule, Date today,
                                 std::size_t limit, const Calendar& calendar) {
    std::vector<Date> dates;
    const Date begin = calendar.startOfDay(schedule.eventRangeBeginDate);
    // Limits only what is returned; days before it still count as executions.
    const Date from = std::max(begin, calendar.startOfDay(today));
    const auto end = schedule.eventRangeEndPreference;
    const std::optional<Date> lastDay = end == ExecutionEnd::date && schedule.eventRangeEndDate
                                            ? std::optional(calendar.startOfDay(*schedule.eventRangeEndDate))
                                            : std::nullopt;
    const std::optional<Date> pausedFrom =
        schedule.suspensionRangeBeginDate ? std::optional(calendar.startOfDay(*schedule.suspensionRangeBeginDate))
                                          : std::nullopt;
    const std::optional<Date> pausedUntil =
        schedule.suspensionRangeEndDate ? std::optional(calendar.startOfDay(*schedule.suspensionRangeEndDate))
                                        : std::nullopt;
    // Both ends of the suspension belong to it. Without an end it stays open, and without a begin
    // nothing is suspended.
    const auto suspended = [&](Date day) {
        return pausedFrom && day >= *pausedFrom && (!pausedUntil || day <= *pausedUntil);
    };

    // The nominal days one after another; none when the preference names no day of the frequency.
    const auto& preference = schedule.eventFrequencyPreference;
    std::optional<int> weekday, monthDayWanted;
    int stepDays = 0;
    switch (schedule.eventFrequency) {
    case EventFrequency::daily:
        if (preference != "ALL_BUSINESS_DAYS")
            return dates;
        stepDays = 1;
        break;
    case EventFrequency::weekly:
    case EventFrequency::biweekly:
        weekday = weekdayOf(preference);
        if (!weekday)
            return dates;
        stepDays = schedule.eventFrequency == EventFrequency::weekly ? 7 : 14;
        break;
    default:
        monthDayWanted = monthDayOf(preference);
        if (!monthDayWanted)
            return dates;
    }

    std::optional<Date> nominal;
    if (stepDays == 1) {
        nominal = begin;
    } else if (weekday) {
        const int beginWeekday = calendar.component(CalendarComponent::weekday, begin);
        // Days to the first wanted weekday, 0 when the begin falls on it: from a Wednesday (4) to
        // Monday (2) is (2 - 4 + 7) % 7 = 5.
        nominal = addDays(calendar, begin, (*weekday - beginWeekday + 7) % 7);
    }
    int monthsAhead = 0;
    if (monthDayWanted) {
        nominal = monthDay(calendar, begin, 0, *monthDayWanted);
        // A begin on 20 March with the 15th wanted starts on 15 April. `monthsAhead` keeps that
        // extra month for the later steps.
        if (nominal && *nominal < begin)
            nominal = monthDay(calendar, begin, ++monthsAhead, *monthDayWanted);
    }

    std::int64_t executions = 0;
    // The guard ends the walk after 5000 nominal days, even if fewer than `limit` dates were
    // found.
    for (int guard = 0; nominal && guard < 5000 && dates.size() < limit; ++guard) {
        // The end is compared with the nominal day, so an execution due on a last day that is a
        // Saturday is still listed when it moves to Monday. An open suspension ends the walk
        // instead of letting it run on to the guard.
        if ((lastDay && *nominal > *lastDay) || (pausedFrom && !pausedUntil && *nominal > *pausedFrom))
            break;
        if (end == ExecutionEnd::executions && schedule.eventRangeNumberOfExecutions &&
            executions >= *schedule.eventRangeNumberOfExecutions)
            break;
        const bool daily = stepDays == 1;
        // Daily orders skip non-working days instead of moving them; otherwise Saturday and Sunday
        // would both land on Monday beside Monday's own execution.
        if (!daily || isWorkingDay(*nominal, calendar)) {
            const Date day = daily ? *nominal : movedToWorkingDay(*nominal, schedule.eventRangeWeekendAndHolidayMode, calendar);
            // The suspension is tested on the moved day, and a suspended day does not use up an
            // execution. Of 12 executions with 5 before today, at most 7 are returned.
            if (!suspended(day)) {
                ++executions;
                if (day >= from)
                    dates.push_back(day);
            }
        }
        if (monthDayWanted) {
            monthsAhead += monthStep(schedule.eventFrequency);
            // Counted from `begin` each time, not from the last day, so that a wanted 31 gives 31
            // January, 28 February, then 31 March again.
            nominal = monthDay(calendar, begin, monthsAhead, *monthDayWanted);
        } else {
            // Steps from the nominal day, not the moved one, so a holiday does not shift the
            // weekday of later executions.
            nominal = addDays(calendar, *nominal, stepDays);
        }
    }
    return dates;
}

} // namespace hvk::offlinedemo
