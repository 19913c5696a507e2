/*
 * Answers calendar questions about dates (fields, arithmetic, same-day tests, differences) by
 * driving ICU calendars opened for the object's time zone and locale. A method takes a calendar
 * from `open`, reads or changes its fields and, where the result is a date, turns it back with
 * `readDate`. Calendar objects with equal zone and locale share one ICU calendar per thread, so a
 * method must finish with it before calling another method that opens it again. ICU counts in
 * whole milliseconds, so finer parts are handled beside it. Without a usable calendar the methods
 * fall back to an empty or neutral result.
 */
#include "foundation/Calendar.h"

#include "IcuCalendar.h"
#include "IcuText.h"

#include <unicode/ucal.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace hvk {

namespace {

// UCAL_EXTENDED_YEAR is used rather than UCAL_YEAR because it needs no era: it runs on through 0
// and below for years before 1.
UCalendarDateFields field(CalendarComponent component) {
    switch (component) {
    case CalendarComponent::year:
        return UCAL_EXTENDED_YEAR;
    case CalendarComponent::month:
        return UCAL_MONTH;
    case CalendarComponent::day:
        return UCAL_DATE;
    case CalendarComponent::hour:
        return UCAL_HOUR_OF_DAY;
    case CalendarComponent::minute:
        return UCAL_MINUTE;
    case CalendarComponent::second:
        return UCAL_SECOND;
    case CalendarComponent::nanosecond:
        return UCAL_MILLISECOND;
    case CalendarComponent::weekday:
        return UCAL_DAY_OF_WEEK;
    case CalendarComponent::weekOfYear:
        return UCAL_WEEK_OF_YEAR;
    }
    return UCAL_DATE;
}

double millis(Date date) {
    return date.timeIntervalSince1970() * 1000.0;
}
Date fromMillis(double ms) {
    return Date::fromTimeIntervalSince1970(ms / 1000.0);
}

// The whole-millisecond part of the date for ICU and the sub-millisecond rest that ICU drops.
double flooredMillis(Date date) {
    return std::floor(millis(date));
}

} // namespace

namespace {

// Returns null when ICU refuses the zone, the locale or the Gregorian change date; the owning
// pointer closes a calendar that was opened but could not be set up.
icu::OwnedCalendar makeCalendar(const std::string& zone, const std::string& locale) {
    const std::u16string id = icu::toUtf16(zone);
    UErrorCode status = U_ZERO_ERROR;
    icu::OwnedCalendar calendar(
        ucal_open(id.data(), static_cast<int32_t>(id.size()), locale.c_str(), UCAL_GREGORIAN, &status));
    if (U_FAILURE(status))
        return nullptr;
    // Proleptic Gregorian, so old dates read like the ISO 8601 texts.
    ucal_setGregorianChange(calendar.get(), -8.64e15, &status);
    return U_SUCCESS(status) ? std::move(calendar) : nullptr;
}

// Opening a calendar loads its zone's rules and the locale's week data, so each thread keeps one
// per zone and locale and every use sets its time afresh (or clears it). The calendar is only
// good until the next `open` on the thread.
UCalendar* open(const TimeZone& zone, const Locale& locale, std::optional<Date> at) {
    thread_local std::map<std::pair<std::string, std::string>, icu::OwnedCalendar> calendars;
    std::pair<std::string, std::string> key(zone.identifier(), locale.identifier());
    auto found = calendars.find(key);
    if (found == calendars.end()) {
        icu::OwnedCalendar made = makeCalendar(key.first, key.second);
        // A null calendar is stored as well, so settings that failed once are not tried again on
        // this thread.
        found = calendars.emplace(std::move(key), std::move(made)).first;
    }
    UCalendar* calendar = found->second.get();
    if (!calendar)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    // Without `at` the calendar still holds whatever its last user left. That suits reading an
    // attribute; building a date from fields needs ucal_clear first.
    if (at)
        ucal_setMillis(calendar, flooredMillis(*at), &status);
    return U_SUCCESS(status) ? calendar : nullptr;
}

// Asking for the milliseconds makes ICU resolve the fields set before. `subMillis` is in
// milliseconds and is added afterwards, as ICU's own setters take whole fields.
std::optional<Date> readDate(UCalendar* calendar, double subMillis = 0) {
    UErrorCode status = U_ZERO_ERROR;
    const UDate ms = ucal_getMillis(calendar, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    return fromMillis(ms + subMillis);
}

} // namespace

Calendar::Calendar(TimeZone timeZone, Locale locale)
    : timeZone_(std::move(timeZone))
    , locale_(std::move(locale)) {}

// The first weekday is a property of the locale and does not depend on the calendar's time, so no
// date is passed. Numbering follows ICU, where 1 is Sunday, which is also the fallback.
int Calendar::firstWeekday() const {
    UCalendar* const calendar = open(timeZone_, locale_, std::nullopt);
    return calendar ? ucal_getAttribute(calendar, UCAL_FIRST_DAY_OF_WEEK) : 1;
}

int Calendar::component(CalendarComponent component, Date date) const {
    if (component == CalendarComponent::nanosecond) {
        // Taking the floor keeps the fraction positive before 1970: -0.25 s gives -0.25 - (-1) =
        // 0.75, thus 750000000. The modulo keeps a fraction that rounds up to a full second inside
        // 0 to 999999999.
        const double t = date.timeIntervalSince1970();
        return static_cast<int>(std::llround((t - std::floor(t)) * 1e9) % 1000000000);
    }
    UCalendar* const calendar = open(timeZone_, locale_, date);
    if (!calendar)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t value = ucal_get(calendar, field(component), &status);
    // ICU numbers months from 0, this class from 1; the other fields pass unchanged. `date(const
    // DateComponents&)` takes the 1 off again.
    return component == CalendarComponent::month ? value + 1 : value;
}

DateComponents Calendar::dateComponents(Date date) const {
    using C = CalendarComponent;
    // The values are positional, so their order must match the order in which DateComponents takes
    // them.
    return {component(C::year, date),       component(C::month, date),   component(C::day, date),
            component(C::hour, date),       component(C::minute, date),  component(C::second, date),
            component(C::nanosecond, date), component(C::weekday, date), component(C::weekOfYear, date)};
}

std::optional<Date> Calendar::date(const DateComponents& c) const {
    UCalendar* const calendar = open(timeZone_, locale_, std::nullopt);
    if (!calendar)
        return std::nullopt;
    // Drops the fields and time left by the previous use; otherwise an old millisecond or week
    // field could leak into the new date.
    ucal_clear(calendar);
    // Missing fields default to 1 January 2001, 00:00:00. Values out of range are not refused but
    // carried over by ICU, so 30 February becomes a day in March; `previousDate` relies on this.
    ucal_set(calendar, UCAL_EXTENDED_YEAR, c.year.value_or(2001));
    ucal_set(calendar, UCAL_MONTH, c.month.value_or(1) - 1);
    ucal_set(calendar, UCAL_DATE, c.day.value_or(1));
    ucal_set(calendar, UCAL_HOUR_OF_DAY, c.hour.value_or(0));
    ucal_set(calendar, UCAL_MINUTE, c.minute.value_or(0));
    ucal_set(calendar, UCAL_SECOND, c.second.value_or(0));
    // Nanoseconds become fractional milliseconds: 1500000 / 1e6 adds 1.5 ms to the date.
    return readDate(calendar, c.nanosecond.value_or(0) / 1e6);
}

// Keeps the day that `of` falls on in this time zone and replaces its time. The range check comes
// first because ICU would otherwise carry hour 24 into the next day.
std::optional<Date> Calendar::date(int hour, int minute, int second, Date of) const {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    UCalendar* const calendar = open(timeZone_, locale_, of);
    if (!calendar)
        return std::nullopt;
    ucal_set(calendar, UCAL_HOUR_OF_DAY, hour);
    ucal_set(calendar, UCAL_MINUTE, minute);
    ucal_set(calendar, UCAL_SECOND, second);
    // Clears the milliseconds taken over from `of`, so the result lies on a whole second.
    ucal_set(calendar, UCAL_MILLISECOND, 0);
    return readDate(calendar);
}

// Moves `to` by `value` units, backwards if negative. ICU keeps the local time when adding days,
// also across a clock change, and shortens the day where a month is too short: 31 January plus one
// month is the last day of February.
std::optional<Date> Calendar::date(CalendarComponent component, int value, Date to) const {
    if (component == CalendarComponent::nanosecond)
        return to.addingTimeInterval(value / 1e9);
    UCalendar* const calendar = open(timeZone_, locale_, to);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Moving by weekdays means moving by days.
    const UCalendarDateFields f = component == CalendarComponent::weekday ? UCAL_DATE : field(component);
    ucal_add(calendar, f, value, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Puts back what flooring removed: 1.2345 s is 1234.5 ms, ICU gets 1234 and the remaining 0.5
    // is added to its result.
    return readDate(calendar, millis(to) - flooredMillis(to));
}

// Midnight is found in the object's time zone. If ICU fails, the date comes back unchanged.
Date Calendar::startOfDay(Date date) const {
    UCalendar* const calendar = open(timeZone_, locale_, date);
    if (!calendar)
        return date;
    ucal_set(calendar, UCAL_HOUR_OF_DAY, 0);
    ucal_set(calendar, UCAL_MINUTE, 0);
    ucal_set(calendar, UCAL_SECOND, 0);
    ucal_set(calendar, UCAL_MILLISECOND, 0);
    return readDate(calendar).value_or(date);
}

bool Calendar::isDate(Date date, Date inSameDayAs) const {
    return startOfDay(date) == startOfDay(inSameDayAs);
}

bool Calendar::isDateInToday(Date date, Date now) const {
    return isDate(date, now);
}

bool Calendar::isDateInYesterday(Date date, Date now) const {
    // Steps one calendar day rather than 86400 seconds, so days of 23 or 25 hours around a clock
    // change are judged correctly.
    const auto yesterday = this->date(CalendarComponent::day, -1, now);
    return yesterday && isDate(date, *yesterday);
}

bool Calendar::isDateInTomorrow(Date date, Date now) const {
    const auto tomorrow = this->date(CalendarComponent::day, 1, now);
    return tomorrow && isDate(date, *tomorrow);
}

bool Calendar::isDate(Date date, Date equalTo, CalendarComponent toGranularity) const {
    using C = CalendarComponent;
    if (toGranularity == C::weekOfYear) {
        // One calendar at a time: `open` hands out the thread's one calendar of the zone.
        const auto weekOf = [this](Date at) -> std::optional<std::pair<int32_t, int32_t>> {
            UCalendar* const calendar = open(timeZone_, locale_, at);
            if (!calendar)
                return std::nullopt;
            UErrorCode status = U_ZERO_ERROR;
            // The week number goes with the year that owns the week, not the calendar year: 31
            // December 2024 and 1 January 2025 share a week and must compare equal.
            return std::pair(ucal_get(calendar, UCAL_YEAR_WOY, &status),
                             ucal_get(calendar, UCAL_WEEK_OF_YEAR, &status));
        };
        const auto a = weekOf(date), b = weekOf(equalTo);
        return a && b && *a == *b;
    }
    // A weekday alone would match across weeks, so this granularity asks for the same day.
    if (toGranularity == C::weekday)
        toGranularity = C::day;
    // Compares from the coarsest field down to the requested one. For minutes, 09:05 and 10:05
    // already differ at the hour, although their minutes are equal.
    for (const C c : {C::year, C::month, C::day, C::hour, C::minute, C::second, C::nanosecond}) {
        if (component(c, date) != component(c, equalTo))
            return false;
        if (c == toGranularity)
            return true;
    }
    return true;
}

// Counts whole units from `from` to `to`, negative when `to` is earlier; 36 hours are one day when
// no clock change falls between.
int Calendar::difference(CalendarComponent component, Date from, Date to) const {
    if (component == CalendarComponent::nanosecond)
        return static_cast<int>(to.timeIntervalSince(from) * 1e9);
    UCalendar* const calendar = open(timeZone_, locale_, from);
    if (!calendar)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    const UCalendarDateFields f = component == CalendarComponent::weekday ? UCAL_DATE : field(component);
    // ICU also moves the calendar forward by the counted units. The shared calendar may stay that
    // way because the next user sets or clears its time.
    const int32_t result = ucal_getFieldDifference(calendar, flooredMillis(to), f, &status);
    return U_SUCCESS(status) ? result : 0;
}

// Finds the latest midnight with this month and day that lies strictly before `before`, in the
// object's time zone.
std::optional<Date> Calendar::previousDate(int month, int day, Date before) const {
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const int year = component(CalendarComponent::year, before);
    // Nine years are tried, the current one included, because 29 February can be eight years
    // apart: from early February 1904 the loop passes 1904 (not yet reached) and 1903 to 1897 (no
    // such day) and ends at 1896.
    for (int y = year; y > year - 9; --y) {
        DateComponents components;
        components.year = y;
        components.month = month;
        components.day = day;
        const auto candidate = date(components);
        // A day the month does not have (30 February) carries over: skip that year.
        if (!candidate || component(CalendarComponent::day, *candidate) != day)
            continue;
        if (*candidate < before)
            return candidate;
    }
    return std::nullopt;
}

} // namespace hvk
