#include "VestrelCore/Extensions/DateExtensions.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/DateComponentsFormatter.h"
#include "foundation/DateFormatter.h"

#include <algorithm>
#include <atomic>

namespace hvk {

namespace {

DateFormatter formatterIn(const Calendar& calendar) {
    DateFormatter formatter;
    formatter.setLocale(calendar.locale());
    formatter.setTimeZone(calendar.timeZone());
    return formatter;
}

std::string fixedFormatText(Date date, const Calendar& calendar, const char* format) {
    auto formatter = formatterIn(calendar);
    formatter.setDateFormat(format);
    return formatter.string(date);
}

std::string templateText(Date date, const Calendar& calendar, std::string templateText) {
    // A template's hour letter asks for the locale's own hour cycle: 'j' is that skeleton letter,
    // so "h:mm" gives "15:05" in de_CH and "3:05 PM" in en_US.
    std::replace(templateText.begin(), templateText.end(), 'h', 'j');
    auto formatter = formatterIn(calendar);
    formatter.setLocalizedDateFormatFromTemplate(templateText);
    return formatter.string(date);
}

std::string styleText(Date date, const Calendar& calendar, DateFormatter::Style dateStyle,
                      DateFormatter::Style timeStyle, bool relative = false) {
    auto formatter = formatterIn(calendar);
    formatter.setDateStyle(dateStyle);
    formatter.setTimeStyle(timeStyle);
    formatter.setDoesRelativeDateFormatting(relative);
    return formatter.string(date);
}

// 536,500,800 s after 2001-01-01: 2018-01-01 12:00:00 UTC.
std::atomic<TimeInterval> fixedDateSeconds{536500800.0};

} // namespace

const Calendar& sharedGregorianCalendar() {
    static const Calendar calendar(TimeZone::current(), Locale::current());
    return calendar;
}

const Calendar& sharedUtcCalendar() {
    static const Calendar calendar = Calendar::utc();
    return calendar;
}

Date sharedFixedDate() {
    return Date::fromTimeIntervalSinceReferenceDate(fixedDateSeconds.load());
}
void setSharedFixedDate(Date date) {
    fixedDateSeconds.store(date.timeIntervalSinceReferenceDate());
}

std::string monthYearShortText(Date date, const Calendar& calendar) {
    return fixedFormatText(date, calendar, "MM/yy");
}
std::string monthYearText(Date date, const Calendar& calendar) {
    return fixedFormatText(date, calendar, "MMMM yyyy");
}
std::string isoDayText(Date date, const Calendar& calendar) {
    return fixedFormatText(date, calendar, "yyyy-MM-dd");
}
std::string weekdayShortText(Date date, const Calendar& calendar) {
    return fixedFormatText(date, calendar, "EEEEEE");
}
std::string dayMonthText(Date date, const Calendar& calendar) {
    return fixedFormatText(date, calendar, "d MMM");
}

std::string monthNameText(Date date, const Calendar& calendar) {
    return templateText(date, calendar, "MMMM");
}
std::string dayMonthYearText(Date date, const Calendar& calendar) {
    return templateText(date, calendar, "dd MMM yyyy");
}
std::string numericDateText(Date date, const Calendar& calendar) {
    return templateText(date, calendar, "MM/dd/yyyy");
}
std::string numericDateTimeText(Date date, const Calendar& calendar) {
    return templateText(date, calendar, "dd.MM.yy, h:mm");
}
std::string dateTimeText(Date date, const Calendar& calendar) {
    return templateText(date, calendar, "MMM d yyyy, h:mm");
}
std::string timeText(Date date, const Calendar& calendar) {
    return templateText(date, calendar, "h:mm");
}
std::string monthDayText(Date date, const Calendar& calendar) {
    return templateText(date, calendar, "MMM d");
}
std::string dateAndTimeText(Date date, const Calendar& calendar) {
    return dayMonthYearText(date, calendar) + " - " + timeText(date, calendar);
}

std::string longDateText(Date date, const Calendar& calendar) {
    return styleText(date, calendar, DateFormatter::Style::long_, DateFormatter::Style::none);
}
std::string shortDateText(Date date, const Calendar& calendar) {
    return styleText(date, calendar, DateFormatter::Style::short_, DateFormatter::Style::none);
}
std::string shortDateTimeText(Date date, const Calendar& calendar) {
    return styleText(date, calendar, DateFormatter::Style::short_, DateFormatter::Style::short_);
}
std::string relativeDateText(Date date, const Calendar& calendar) {
    return styleText(date, calendar, DateFormatter::Style::medium, DateFormatter::Style::none, true);
}

std::optional<std::string> durationToNowText(Date date, Date now) {
    DateComponentsFormatter formatter;
    formatter.zeroFormattingBehavior = DateComponentsFormatter::ZeroFormattingBehavior::dropTrailing;
    return formatter.string(date, now);
}

int year(Date date, const Calendar& calendar) {
    return calendar.component(CalendarComponent::year, date);
}
int month(Date date, const Calendar& calendar) {
    return calendar.component(CalendarComponent::month, date);
}
int day(Date date, const Calendar& calendar) {
    return calendar.component(CalendarComponent::day, date);
}

std::optional<DayPeriod> dayPeriod(Date date, const Calendar& calendar) {
    const int hour = calendar.component(CalendarComponent::hour, date);
    if (hour >= 0 && hour <= 8)
        return DayPeriod::morning;
    if (hour >= 9 && hour <= 11)
        return DayPeriod::beforenoon;
    if (hour >= 12 && hour <= 17)
        return DayPeriod::afternoon;
    if (hour >= 18 && hour <= 23)
        return DayPeriod::evening;
    return std::nullopt;
}

Date startOfDay(Date date, const Calendar& calendar) {
    if (auto start = calendar.date(0, 0, 0, date))
        return *start;
    fatalError("Failed to create date with hour, minute and second set to 0.");
}

Date endOfDay(Date date, const Calendar& calendar) {
    if (auto end = calendar.date(23, 59, 59, date))
        return *end;
    fatalError("Failed to create date with hour, minute and second set to 23, 59, 59.");
}

std::optional<Date> nextDay(Date date, const Calendar& calendar) {
    return calendar.date(CalendarComponent::day, 1, date);
}

std::optional<Date> adding(Date date, CalendarComponent component, int value, const Calendar& calendar) {
    return calendar.date(component, value, date);
}

bool isToday(Date date, const Calendar& calendar, Date now) {
    return calendar.isDateInToday(date, now);
}

bool isInCurrentYear(Date date, const Calendar& calendar, Date now) {
    return calendar.isDate(date, now, CalendarComponent::year);
}

int days(Date date, Date since, const Calendar& calendar) {
    return calendar.difference(CalendarComponent::day, since, date);
}

bool isBetween(Date date, std::optional<Date> first, std::optional<Date> second) {
    if (!first || !second)
        return false;
    const Date lower = std::min(*first, *second);
    const Date upper = std::max(*first, *second);
    return lower <= date && date <= upper;
}

} // namespace hvk
