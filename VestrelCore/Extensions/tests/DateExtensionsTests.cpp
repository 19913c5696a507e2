/*
 * Checks day boundaries, calendar arithmetic and the date texts, mainly for moments on one day in
 * Zurich. Most functions take a calendar whose time zone decides the hour and the day and whose
 * locale decides wording and order; without one, the texts follow the current locale and time
 * zone. Expected moments are built from fixed epoch seconds, so they do not rest on the calendar
 * code under test. Tests that change process-wide values put them back before they end.
 */
#include "VestrelCore/Extensions/DateExtensions.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <utility>

namespace hvk {
namespace {

// The name lookup is dereferenced unchecked, so the time zone data must contain Europe/Zurich.
Calendar zurichCalendar(const char* locale) {
    return Calendar(*TimeZone::named("Europe/Zurich"), Locale(locale));
}

// 2024-03-05 in Zurich (UTC+1 in March before the switch) at the given local time.
Date zurichTime(int hour, int minute, int second, double fraction = 0) {
    // Zurich is one hour ahead on this day, so its midnight is 3600 seconds before the UTC one.
    // For 15:05 the sum is 1709596800 - 3600 + 54000 + 300 = 1709647500, which is 14:05 UTC. The
    // fixed offset holds for this date and not for summer dates.
    const double midnightUtc = 1709596800.0; // 2024-03-05T00:00:00Z
    return Date::fromTimeIntervalSince1970(midnightUtc - 3600 + hour * 3600 + minute * 60 + second +
                                           fraction);
}

TEST(DateExtensions, DayPeriodBoundariesAreInclusive) {
    struct Case {
        int hour, minute, second;
        DayPeriod period;
    };
    // Each row pairs the first and last second of a period, which pins the limits at 9, 12 and 18
    // o'clock.
    const std::vector<Case> cases = {
        {0, 0, 0, DayPeriod::morning},    {8, 59, 59, DayPeriod::morning},
        {9, 0, 0, DayPeriod::beforenoon}, {11, 59, 59, DayPeriod::beforenoon},
        {12, 0, 0, DayPeriod::afternoon}, {17, 59, 59, DayPeriod::afternoon},
        {18, 0, 0, DayPeriod::evening},   {23, 59, 59, DayPeriod::evening},
    };
    const auto calendar = zurichCalendar("de_CH");
    for (const auto& c : cases)
        EXPECT_EQ(dayPeriod(zurichTime(c.hour, c.minute, c.second), calendar), c.period)
            << c.hour << ":" << c.minute << ":" << c.second;
    // The hour is the calendar's: 08:30 UTC is 09:30 in Zurich.
    EXPECT_EQ(dayPeriod(zurichTime(9, 30, 0), Calendar(TimeZone::gmt(), Locale("en_US"))),
              DayPeriod::morning);
}

TEST(DateExtensions, StartAndEndOfDay) {
    const auto calendar = zurichCalendar("de_CH");
    EXPECT_EQ(startOfDay(zurichTime(0, 0, 0), calendar), zurichTime(0, 0, 0));
    EXPECT_EQ(startOfDay(zurichTime(13, 14, 15, 0.5), calendar), zurichTime(0, 0, 0));
    EXPECT_EQ(endOfDay(zurichTime(0, 0, 0), calendar), zurichTime(23, 59, 59));
    // The fraction is dropped, so the end of the day can lie before the moment it was computed
    // from.
    EXPECT_EQ(endOfDay(zurichTime(23, 59, 59, 0.9), calendar), zurichTime(23, 59, 59));
    // A moment after 23:59:59.0 lies after the end of its day.
    EXPECT_GT(zurichTime(23, 59, 59, 0.5), endOfDay(zurichTime(12, 0, 0), calendar));
}

TEST(DateExtensions, IsBetweenInEitherOrder) {
    const Date early = zurichTime(8, 0, 0), middle = zurichTime(12, 0, 0), late = zurichTime(18, 0, 0);
    struct Case {
        Date date;
        std::optional<Date> first, second;
        bool inside;
    };
    // The two bounds may come in either order and both belong to the range, so a range of one
    // moment contains that moment. If one bound is missing the answer is false, not an open-ended
    // range.
    const std::vector<Case> cases = {
        {middle, early, late, true},
        {middle, late, early, true},
        {early, early, late, true},
        {late, late, early, true},
        {zurichTime(7, 0, 0), early, late, false},
        {middle, std::nullopt, late, false},
        {middle, early, std::nullopt, false},
        {middle, middle, middle, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(isBetween(cases[i].date, cases[i].first, cases[i].second), cases[i].inside) << "case " << i;
}

TEST(DateExtensions, CalendarArithmetic) {
    const auto calendar = zurichCalendar("de_CH");
    const Date noon = zurichTime(12, 0, 0);
    EXPECT_EQ(days(noon, noon, calendar), 0);
    // The result is the first date minus the second, so a later second date gives a negative
    // count.
    EXPECT_EQ(days(noon, noon.addingTimeInterval(3 * 86400), calendar), -3);
    EXPECT_EQ(days(noon.addingTimeInterval(2 * 86400 + 10), noon, calendar), 2);
    // One second short of a full day counts as 0 although midnight lies in between: whole elapsed
    // days are counted, not changes of date.
    EXPECT_EQ(days(noon.addingTimeInterval(86399), noon, calendar), 0);

    // Equals 86400 seconds because no clock change falls between these two days.
    EXPECT_EQ(nextDay(noon, calendar), noon.addingTimeInterval(86400));
    // 31 January + 1 month is the last day of February (no wrapping).
    const Date january31 = Date::fromTimeIntervalSince1970(1706702400); // 2024-01-31T12:00:00Z
    const auto february = adding(january31, CalendarComponent::month, 1, Calendar::utc());
    ASSERT_TRUE(february);
    EXPECT_EQ(day(*february, Calendar::utc()), 29);
    EXPECT_EQ(month(*february, Calendar::utc()), 2);
    EXPECT_EQ(year(*february, Calendar::utc()), 2024);

    // The last argument takes the place of the current time. 23:00 is still the same day, and one
    // hour later it is midnight of the next, so the second check fails.
    EXPECT_TRUE(isToday(noon, calendar, zurichTime(23, 0, 0)));
    EXPECT_FALSE(isToday(noon, calendar, zurichTime(23, 0, 0).addingTimeInterval(3600)));
    // 200 days after 5 March 2024 is 21 September of that year, and 400 days after is 9 April
    // 2025.
    EXPECT_TRUE(isInCurrentYear(noon, calendar, noon.addingTimeInterval(200 * 86400)));
    EXPECT_FALSE(isInCurrentYear(noon, calendar, noon.addingTimeInterval(400 * 86400)));
}

TEST(DateExtensions, FixedFormatsAreLiteralTemplatesFollowTheLocale) {
    const Date afternoon = zurichTime(15, 5, 0);
    const auto english = zurichCalendar("en_US");
    const auto swissGerman = zurichCalendar("de_CH");

    // The first three texts keep their field order in any locale, as does the day and month text
    // below. The numeric date, by contrast, switches from 03/05/2024 to 05.03.2024 with the
    // locale.
    EXPECT_EQ(isoDayText(afternoon, english), "2024-03-05");
    EXPECT_EQ(monthYearShortText(afternoon, english), "03/24");
    EXPECT_EQ(monthYearText(afternoon, english), "March 2024");
    EXPECT_EQ(dayMonthText(afternoon, english), "5 Mar"); // day first even in English
    EXPECT_EQ(weekdayShortText(afternoon, english), "Tu");

    // The character before PM is a narrow no-break space, U+202F; an ordinary space would not
    // match.
    EXPECT_EQ(timeText(afternoon, english), "3:05\u202FPM");
    EXPECT_EQ(timeText(afternoon, swissGerman), "15:05");
    // This style pads the day to two digits, while the date and time style further down writes
    // "5." for the same day.
    EXPECT_EQ(dayMonthYearText(afternoon, english), "Mar 05, 2024");
    EXPECT_EQ(dayMonthYearText(afternoon, swissGerman), "05. M\xC3\xA4rz 2024");
    EXPECT_EQ(dateAndTimeText(afternoon, swissGerman), "05. M\xC3\xA4rz 2024 - 15:05");
    EXPECT_EQ(monthNameText(afternoon, swissGerman), "M\xC3\xA4rz");
    EXPECT_EQ(numericDateText(afternoon, english), "03/05/2024");
    EXPECT_EQ(numericDateText(afternoon, swissGerman), "05.03.2024");
    EXPECT_EQ(numericDateTimeText(afternoon, swissGerman), "05.03.24, 15:05");
    EXPECT_EQ(dateTimeText(afternoon, swissGerman), "5. M\xC3\xA4rz 2024, 15:05");
    EXPECT_EQ(monthDayText(afternoon, swissGerman), "5. M\xC3\xA4rz");
    EXPECT_EQ(weekdayShortText(afternoon, swissGerman), "Di");
    EXPECT_EQ(shortDateText(afternoon, english), "3/5/24");
    EXPECT_EQ(longDateText(afternoon, english), "March 5, 2024");
    // The texts are in the calendar's time zone: 15:05 in Zurich is 14:05 UTC.
    EXPECT_EQ(timeText(afternoon, Calendar(TimeZone::gmt(), Locale("de_CH"))), "14:05");
}

// Without a calendar of their own the texts follow the current locale, which is the device's.
TEST(DateExtensions, TextsFollowTheCurrentLocale) {
    // Clears both overrides when the test leaves its scope, even on an early exit. Otherwise later
    // tests in the same process would run with the last locale set here.
    struct Reset {
        ~Reset() {
            Locale::setCurrent(std::nullopt);
            TimeZone::setCurrent(std::nullopt);
        }
    } reset;
    // Fixes the zone so that 11:00 UTC reads as 12:00 on any machine.
    TimeZone::setCurrent(*TimeZone::named("Europe/Zurich"));
    const Date day = Date::fromTimeIntervalSince1970(1797418800); // 2026-12-16T11:00:00Z
    struct Row {
        const char* locale;
        const char* monthYear;
        const char* dayMonthYear;
        const char* shortDate;
        const char* time;
    };
    // The two English rows share the language but not the region: en_CH puts the day first and
    // uses the 24-hour clock. Its short date has a four-digit year, whereas de_CH writes two
    // digits.
    const Row rows[] = {
        {"de_CH", "Dezember 2026", "16. Dez. 2026", "16.12.26", "12:00"},
        {"en_CH", "December 2026", "16 Dec 2026", "16.12.2026", "12:00"},
        {"en_US", "December 2026", "Dec 16, 2026", "12/16/26", "12:00\u202FPM"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        // Set again for each row with no other reset, so a formatter kept from the previous row
        // would show up as a text in the wrong locale.
        Locale::setCurrent(Locale(row.locale));
        EXPECT_EQ(monthYearText(day), row.monthYear);
        EXPECT_EQ(dayMonthYearText(day), row.dayMonthYear);
        EXPECT_EQ(shortDateText(day), row.shortDate);
        EXPECT_EQ(timeText(day), row.time);
    }
}

// The styles one day is written in, per locale, with a day of one digit: the lists, details and
// forms write "dd MMM yyyy" (a leading zero, in the locale's order), and the few that name another
// style differ from it in a way a reader sees.
TEST(DateExtensions, TheStylesOfOneDayPerLocale) {
    const Date day = Date::fromTimeIntervalSince1970(1799053200); // 2027-01-04T09:00:00Z, 10:00 in Zurich
    struct Row {
        const char* locale;
        const char* dayMonthYear;
        const char* dateAndTime;
        const char* monthDay;
        const char* dayMonth;
        const char* shortDate;
        const char* longDate;
        const char* numericDateTime;
        const char* dateTime;
    };
    // In en_US the month-and-day text follows the locale, "Jan 4", while the day-and-month text
    // stays "4 Jan". The short date there is unpadded, 1/4/27, but the numeric date with time is
    // padded, 01/04/27. German abbreviations carry a period that the English ones lack.
    const Row rows[] = {
        {"de_CH", "04. Jan. 2027", "04. Jan. 2027 - 10:00", "4. Jan.", "4 Jan.", "04.01.27", "4. Januar 2027",
         "04.01.27, 10:00", "4. Jan. 2027, 10:00"},
        {"en_CH", "04 Jan 2027", "04 Jan 2027 - 10:00", "4 Jan", "4 Jan", "04.01.2027", "4 January 2027",
         "04.01.27, 10:00", "4 Jan 2027, 10:00"},
        {"en_US", "Jan 04, 2027", "Jan 04, 2027 - 10:00\u202FAM", "Jan 4", "4 Jan", "1/4/27",
         "January 4, 2027", "01/04/27, 10:00\u202FAM", "Jan 4, 2027, 10:00\u202FAM"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        // The locale comes in through the calendar, so this test leaves the current locale alone
        // and needs no reset.
        const auto calendar = zurichCalendar(row.locale);
        EXPECT_EQ(dayMonthYearText(day, calendar), row.dayMonthYear);
        EXPECT_EQ(dateAndTimeText(day, calendar), row.dateAndTime);
        EXPECT_EQ(monthDayText(day, calendar), row.monthDay);
        EXPECT_EQ(dayMonthText(day, calendar), row.dayMonth);
        EXPECT_EQ(shortDateText(day, calendar), row.shortDate);
        EXPECT_EQ(longDateText(day, calendar), row.longDate);
        EXPECT_EQ(numericDateTimeText(day, calendar), row.numericDateTime);
        EXPECT_EQ(dateTimeText(day, calendar), row.dateTime);
    }
}

TEST(DateExtensions, RelativeTextOfTodayIsTheLocaleWord) {
    // Uses the real current time, so the expected word has to hold on whatever day the test runs.
    // The word follows the calendar's locale.
    const Calendar english(TimeZone::current(), Locale("en_US"));
    EXPECT_EQ(relativeDateText(Date::now(), english), "Today");
    const Calendar german(TimeZone::current(), Locale("de_CH"));
    EXPECT_EQ(relativeDateText(Date::now(), german), "Heute");
}

TEST(DateExtensions, DurationToNowDropsTrailingZeroUnits) {
    const Date now = Date::fromTimeIntervalSince1970(1700000000);
    // Minutes are the largest unit, so an hour reads "60". Seconds appear with two digits unless
    // they are zero: 65 gives "1:05" but 60 gives "1". Fractions are cut, not rounded, so 59.5
    // stays "0:59". Negative values are dates after now, and the sign is kept even when the
    // minutes are zero, as in "-0:05".
    const std::pair<double, const char*> cases[] = {
        {65, "1:05"},    {5, "0:05"}, {60, "1"},      {120, "2"},  {600, "10"},   {3600, "60"},
        {3605, "60:05"}, {0, "0"},    {59.5, "0:59"}, {-60, "-1"}, {-5, "-0:05"},
    };
    for (const auto& [secondsAgo, expected] : cases)
        EXPECT_EQ(durationToNowText(now.addingTimeInterval(-secondsAgo), now), expected) << secondsAgo;
}

TEST(DateExtensions, SharedValues) {
    EXPECT_EQ(sharedFixedDate().timeIntervalSince1970(), 1514808000.0); // 2018-01-01T12:00:00Z
    // The fixed date is shared by the whole process, so it is saved here and restored below. The
    // check in between uses EXPECT and not ASSERT, so a failed comparison does not skip the
    // restore.
    const Date saved = sharedFixedDate();
    setSharedFixedDate(Date::fromTimeIntervalSince1970(0));
    EXPECT_EQ(sharedFixedDate().timeIntervalSince1970(), 0.0);
    setSharedFixedDate(saved);

    EXPECT_EQ(sharedUtcCalendar().timeZone(), TimeZone::gmt());
    EXPECT_EQ(sharedUtcCalendar().locale(), Locale("en_001"));
    // Comparing addresses shows that repeated calls hand out the same calendar object and not
    // equal copies.
    EXPECT_EQ(&sharedGregorianCalendar(), &sharedGregorianCalendar());
}

} // namespace
} // namespace hvk
