#pragma once
// `Calendar`: the Gregorian calendar in a time zone, for date components and day arithmetic.
#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <optional>

namespace hvk {

enum class CalendarComponent { year, month, day, hour, minute, second, nanosecond, weekday, weekOfYear };

struct DateComponents {
    std::optional<int> year, month, day, hour, minute, second, nanosecond;
    std::optional<int> weekday; // 1 = Sunday ... 7 = Saturday
    std::optional<int> weekOfYear;
    bool operator==(const DateComponents&) const = default;
};

class Calendar {
public:
    explicit Calendar(TimeZone timeZone = TimeZone::current(), Locale locale = Locale::current());
    /// Gregorian in the current time zone and locale.
    static Calendar current() { return Calendar(); }
    /// Gregorian in GMT with the locale "en_001".
    static Calendar utc() { return Calendar(TimeZone::gmt(), Locale("en_001")); }

    const TimeZone& timeZone() const { return timeZone_; }
    const Locale& locale() const { return locale_; }
    /// 1 = Sunday, from the locale.
    int firstWeekday() const;

    int component(CalendarComponent component, Date date) const;
    DateComponents dateComponents(Date date) const;
    /// The date the components name (missing ones from 1 January 2001 00:00); out-of-range values
    /// carry over as the platform's calendar does (day 32 of January is 1 February).
    std::optional<Date> date(const DateComponents& components) const;

    /// The same day at the given time; none when the values are out of range. A time that falls
    /// into a daylight-saving gap moves forward by the gap.
    std::optional<Date> date(int hour, int minute, int second, Date of) const;
    /// Adds without wrapping: 31 January + 1 month is the last day of February.
    std::optional<Date> date(CalendarComponent component, int value, Date to) const;

    Date startOfDay(Date date) const;
    bool isDate(Date date, Date inSameDayAs) const;
    bool isDateInToday(Date date, Date now = Date::now()) const;
    bool isDateInYesterday(Date date, Date now = Date::now()) const;
    bool isDateInTomorrow(Date date, Date now = Date::now()) const;
    bool isDate(Date date, Date equalTo, CalendarComponent toGranularity) const;

    /// Whole units from `from` to `to` (negative when `to` is earlier).
    int difference(CalendarComponent component, Date from, Date to) const;

    /// The latest date strictly before `before` at the start of day `day` of month `month`
    /// (e.g. the last 1 January); none when no such date exists within 8 years.
    std::optional<Date> previousDate(int month, int day, Date before) const;

private:
    TimeZone timeZone_;
    Locale locale_;
};

} // namespace hvk
