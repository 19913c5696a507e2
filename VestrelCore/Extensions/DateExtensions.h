#pragma once
// Date texts for lists, details and forms, day boundaries and ranges, and the part of the day
// that the greeting uses. Every text is made by a new formatter per call in the calendar's time
// zone and locale; the default calendar is the user's current one (device time zone and locale).
// A fixed format is used literally; a template is adapted to the locale ("h:mm" becomes a
// 24-hour time where the locale uses one).
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <optional>
#include <string>

namespace hvk {

enum class DayPeriod { morning, beforenoon, afternoon, evening };

/// Gregorian in the device's time zone as it was on first use; never changed afterwards.
const Calendar& sharedGregorianCalendar();
/// Gregorian in GMT with the locale "en_001"; the chart periods count their days with it.
const Calendar& sharedUtcCalendar();

/// A settable shared date, initially 2018-01-01 12:00:00 UTC.
Date sharedFixedDate();
void setSharedFixedDate(Date date);

// Fixed formats
std::string monthYearShortText(Date date, const Calendar& calendar = Calendar::current()); // "MM/yy"
std::string monthYearText(Date date, const Calendar& calendar = Calendar::current());      // "MMMM yyyy"
/// "yyyy-MM-dd": the day marker other parts store, in the formatter's default calendar.
std::string isoDayText(Date date, const Calendar& calendar = Calendar::current());
std::string weekdayShortText(Date date, const Calendar& calendar = Calendar::current()); // "EEEEEE"
/// "d MMM": always the day before the month.
std::string dayMonthText(Date date, const Calendar& calendar = Calendar::current());

// Templates
std::string monthNameText(Date date, const Calendar& calendar = Calendar::current());    // "MMMM"
std::string dayMonthYearText(Date date, const Calendar& calendar = Calendar::current()); // "dd MMM yyyy"
std::string numericDateText(Date date, const Calendar& calendar = Calendar::current());  // "MM/dd/yyyy"
std::string numericDateTimeText(Date date,
                                const Calendar& calendar = Calendar::current());     // "dd.MM.yy, h:mm"
std::string dateTimeText(Date date, const Calendar& calendar = Calendar::current()); // "MMM d yyyy, h:mm"
std::string timeText(Date date, const Calendar& calendar = Calendar::current());     // "h:mm"
std::string monthDayText(Date date, const Calendar& calendar = Calendar::current()); // "MMM d"
/// `dayMonthYearText`, " - ", `timeText`.
std::string dateAndTimeText(Date date, const Calendar& calendar = Calendar::current());

// Styles
std::string longDateText(Date date, const Calendar& calendar = Calendar::current());
std::string shortDateText(Date date, const Calendar& calendar = Calendar::current());
std::string shortDateTimeText(Date date, const Calendar& calendar = Calendar::current());
/// Medium date style with relative words ("Today", "Yesterday") near the current day.
std::string relativeDateText(Date date, const Calendar& calendar = Calendar::current());

/// Positional minutes and seconds from `date` to `now`, zero seconds after the minutes left out
/// ("1:05", "0:05", "2").
std::optional<std::string> durationToNowText(Date date, Date now = Date::now());

int year(Date date, const Calendar& calendar = Calendar::current());
int month(Date date, const Calendar& calendar = Calendar::current());
int day(Date date, const Calendar& calendar = Calendar::current());

/// 0-8 morning, 9-11 beforenoon, 12-17 afternoon, 18-23 evening, by the calendar's hour.
std::optional<DayPeriod> dayPeriod(Date date, const Calendar& calendar = Calendar::current());

/// 00:00:00 and 23:59:59 (no fraction) of the date's day; the program stops when the calendar
/// cannot make such a date.
Date startOfDay(Date date, const Calendar& calendar = sharedGregorianCalendar());
Date endOfDay(Date date, const Calendar& calendar = sharedGregorianCalendar());

std::optional<Date> nextDay(Date date, const Calendar& calendar = Calendar::current());
std::optional<Date> adding(Date date, CalendarComponent component, int value, const Calendar& calendar);

bool isToday(Date date, const Calendar& calendar = Calendar::current(), Date now = Date::now());
bool isInCurrentYear(Date date, const Calendar& calendar = Calendar::current(), Date now = Date::now());
/// Whole days from `other` to `date`; negative when `date` is earlier.
int days(Date date, Date since, const Calendar& calendar = Calendar::current());
/// Inside the two bounds (either order, both inclusive); false when a bound is missing.
bool isBetween(Date date, std::optional<Date> first, std::optional<Date> second);

} // namespace hvk
