/*
 * Checks that formatters and calendars reuse costly ICU objects without mixing up their settings.
 * Two tests count how many ICU formats are opened while many short-lived formatter objects with
 * equal settings are used. The others go the opposite way: they vary the settings, or call
 * calendars of two zones in turn, and compare exact results. These run in two passes, since the
 * first pass may open an object and the second must read the kept one. A setting left out of what
 * tells the formats apart would show up as another setting's text.
 */
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "foundation/IcuFormatterCounts.h"
#include "foundation/NumberFormatter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

using namespace hvk;

namespace {

// A setting no other test uses, so its first use opens its format here.
NumberFormatter liechtensteinAmounts() {
    NumberFormatter f;
    f.locale = Locale("de_LI");
    f.numberStyle = NumberFormatter::Style::currency;
    f.currencyCode = "CHF";
    f.currencySymbol = "CHF";
    f.minimumFractionDigits = 3;
    f.maximumFractionDigits = 3;
    return f;
}

// Gives varied amounts with at most two decimals: 7 becomes "7.7" and 250 becomes "250.50". The
// three fraction digits set above therefore never round them.
std::string amount(int i) {
    return std::to_string(i) + "." + std::to_string(i % 100);
}

TEST(FormatterReuse, EachNumberSettingOpensOneIcuFormatPerThread) {
    // Only the growth of the counter is compared, because other tests in the same process may have
    // opened formats before.
    const auto before = icuNumberFormatsOpened();
    for (int i = 0; i < 1000; ++i) {
        // A new formatter object per amount, as the callers make them.
        EXPECT_FALSE(liechtensteinAmounts().string(*Decimal::parse(amount(i))).empty());
        // Parsing the text back goes through the same kept format, so it must not add to the count
        // either.
        EXPECT_TRUE(liechtensteinAmounts().number(liechtensteinAmounts().string(*Decimal::parse(amount(i)))));
    }
    // The loop makes 3000 formatter objects, for two texts and one parse per amount, yet one
    // format serves them all.
    EXPECT_EQ(icuNumberFormatsOpened() - before, 1u);

    // Another thread opens its own (ICU formats are not shared between threads), once.
    std::string there;
    // Joining before `there` is read both orders the two threads and ensures the other thread's
    // opening is in the count.
    std::thread([&] {
        for (int i = 0; i < 100; ++i)
            there = liechtensteinAmounts().string(*Decimal::parse("1234.5"));
    }).join();
    EXPECT_EQ(there, liechtensteinAmounts().string(*Decimal::parse("1234.5")));
    // One format for each of the two threads; the text just made on this thread used the one it
    // already had.
    EXPECT_EQ(icuNumberFormatsOpened() - before, 2u);
}

TEST(FormatterReuse, EachDateSettingOpensOneIcuFormatPerThread) {
    const auto before = icuDateFormattersOpened();
    const Date date = Date::fromTimeIntervalSince1970(1709645220); // 2024-03-05T13:27:00Z
    for (int i = 0; i < 1000; ++i) {
        DateFormatter f;
        f.setLocale(Locale("it_CH"));
        f.setTimeZone(*TimeZone::named("Asia/Tokyo"));
        f.setLocalizedDateFormatFromTemplate("MMMM d yyyy");
        // `i % 7` moves the day from 5 to 11 March, so the value changes while the setting stays
        // the same.
        EXPECT_EQ(f.string(date.addingTimeInterval(86400.0 * (i % 7))).empty(), false);
    }
    // The template's pattern generator and the one format.
    EXPECT_EQ(icuDateFormattersOpened() - before, 2u);
}

// Each row differs from the first in one setting and every row formats the values differently,
// so two settings that wrongly shared a format would show another row's texts. Formatting the
// rows twice, interleaved, reads the second time from the kept formats.
TEST(FormatterReuse, NumberSettingsDoNotShareAFormat) {
    // `set` changes a formatter that already has the common base settings, and `expected` joins
    // the texts of the three values noted beside it.
    struct Row {
        const char* name;
        std::function<void(NumberFormatter&)> set;
        const char* expected; // 1234.5678 | -1234.5678 | 5
    };
    using S = NumberFormatter::Style;
    // The three values bring out different settings: 1234.5678 shows grouping, rounding and the
    // maximum of digits, its negative shows the minus sign, and 5 shows the minimum of digits.
    const Row rows[] = {
        {"as set", [](NumberFormatter&) {}, "1,234.57 | -1,234.57 | 5.00"},
        {"locale", [](NumberFormatter& f) { f.locale = Locale("de_CH"); }, "1\u2019234.57 | -1\u2019234.57 | 5.00"},
        {"style none, minimum 0",
         [](NumberFormatter& f) {
             f.numberStyle = S::none;
             // Style none also leaves out the grouping, so only the 5 without decimals tells this
             // row from "no grouping" below.
             f.minimumFractionDigits = 0;
         },
         "1234.57 | -1234.57 | 5"},
        {"percent", [](NumberFormatter& f) { f.numberStyle = S::percent; },
         "123,456.78% | -123,456.78% | 500.00%"},
        {"percent, multiplier 1",
         [](NumberFormatter& f) {
             f.numberStyle = S::percent;
             // Percent multiplies by 100 unless told otherwise: 5 gives 500.00% in the row above
             // and 5.00% here.
             f.multiplier = 1;
         },
         "1,234.57% | -1,234.57% | 5.00%"},
        {"currency CHF",
         [](NumberFormatter& f) {
             f.numberStyle = S::currency;
             f.currencyCode = "CHF";
         },
         "CHF\u00a01,234.57 | -CHF\u00a01,234.57 | CHF\u00a05.00"},
        {"currency EUR",
         [](NumberFormatter& f) {
             f.numberStyle = S::currency;
             f.currencyCode = "EUR";
         },
         "\u20ac1,234.57 | -\u20ac1,234.57 | \u20ac5.00"},
        {"currency CHF shown as Fr.",
         [](NumberFormatter& f) {
             f.numberStyle = S::currency;
             f.currencyCode = "CHF";
             f.currencySymbol = "Fr.";
         },
         "Fr.\u00a01,234.57 | -Fr.\u00a01,234.57 | Fr.\u00a05.00"},
        {"4 digits",
         [](NumberFormatter& f) {
             f.minimumFractionDigits = 4;
             f.maximumFractionDigits = 4;
         },
         "1,234.5678 | -1,234.5678 | 5.0000"},
        {"minimum 0", [](NumberFormatter& f) { f.minimumFractionDigits = 0; }, "1,234.57 | -1,234.57 | 5"},
        {"maximum 3", [](NumberFormatter& f) { f.maximumFractionDigits = 3; }, "1,234.568 | -1,234.568 | 5.00"},
        {"rounding down", [](NumberFormatter& f) { f.roundingMode = NumberFormatter::RoundingMode::down; },
         "1,234.56 | -1,234.56 | 5.00"},
        {"no grouping", [](NumberFormatter& f) { f.usesGroupingSeparator = false; }, "1234.57 | -1234.57 | 5.00"},
        {"grouping _", [](NumberFormatter& f) { f.groupingSeparator = "_"; }, "1_234.57 | -1_234.57 | 5.00"},
        {"decimal ;", [](NumberFormatter& f) { f.decimalSeparator = ";"; }, "1,234;57 | -1,234;57 | 5;00"},
        {"minus m", [](NumberFormatter& f) { f.minusSign = "m"; }, "1,234.57 | m1,234.57 | 5.00"},
    };
    // Builds a new formatter for each call, so only formats kept behind the objects can carry
    // anything from one row to the next. The row's change comes last to override the base.
    const auto texts = [](const Row& row) {
        NumberFormatter f;
        f.locale = Locale("en_US");
        f.numberStyle = NumberFormatter::Style::decimal;
        f.minimumFractionDigits = 2;
        f.maximumFractionDigits = 2;
        row.set(f);
        return f.string(*Decimal::parse("1234.5678")) + " | " + f.string(*Decimal::parse("-1234.5678")) + " | " +
               f.string(*Decimal::parse("5"));
    };
    for (int pass = 0; pass < 2; ++pass) {
        std::set<std::string> seen;
        for (const Row& row : rows) {
            const std::string text = texts(row);
            EXPECT_EQ(text, row.expected) << row.name << ", pass " << pass;
            seen.insert(text);
        }
        // A set drops duplicates, so a smaller size means that two rows gave the same text and a
        // shared format between them would go unnoticed.
        EXPECT_EQ(seen.size(), std::size(rows)) << "two rows format alike, so they cannot show a mix-up";
    }
}

TEST(FormatterReuse, DateSettingsDoNotShareAFormat) {
    struct Row {
        const char* name;
        std::function<void(DateFormatter&)> set;
        const char* expected;
    };
    using S = DateFormatter::Style;
    // The base row is 13:27 UTC shown in Zurich, one hour ahead; New York is five hours behind and
    // shows 08:27. The style rows show no trace of the base pattern, because a style set after a
    // pattern replaces it.
    const Row rows[] = {
        {"as set", [](DateFormatter&) {}, "5 Mar 2024 14:27"},
        {"locale", [](DateFormatter& f) { f.setLocale(Locale("de_CH")); }, "5 M\u00e4rz 2024 14:27"},
        {"zone", [](DateFormatter& f) { f.setTimeZone(*TimeZone::named("America/New_York")); }, "5 Mar 2024 08:27"},
        {"pattern", [](DateFormatter& f) { f.setDateFormat("yyyy-MM-dd"); }, "2024-03-05"},
        {"template", [](DateFormatter& f) { f.setLocalizedDateFormatFromTemplate("dd MMM yyyy"); }, "Mar 05, 2024"},
        {"template in de_CH",
         [](DateFormatter& f) {
             f.setLocale(Locale("de_CH"));
             f.setLocalizedDateFormatFromTemplate("dd MMM yyyy");
         },
         "05. M\u00e4rz 2024"},
        {"long date", [](DateFormatter& f) { f.setDateStyle(S::long_); }, "March 5, 2024"},
        {"short date", [](DateFormatter& f) { f.setDateStyle(S::short_); }, "3/5/24"},
        {"short time", [](DateFormatter& f) { f.setTimeStyle(S::short_); }, "2:27\u202fPM"},
    };
    const Date date = Date::fromTimeIntervalSince1970(1709645220); // 2024-03-05T13:27:00Z
    const auto text = [&](const Row& row) {
        DateFormatter f;
        f.setLocale(Locale("en_US"));
        f.setTimeZone(*TimeZone::named("Europe/Zurich"));
        f.setDateFormat("d MMM yyyy HH:mm");
        row.set(f);
        return f.string(date);
    };
    for (int pass = 0; pass < 2; ++pass) {
        std::set<std::string> seen;
        for (const Row& row : rows) {
            EXPECT_EQ(text(row), row.expected) << row.name << ", pass " << pass;
            // Formats the row a second time, so a kept format is already read within the first
            // pass.
            seen.insert(text(row));
        }
        EXPECT_EQ(seen.size(), std::size(rows));
    }

    // The relative format and the plain one of the same style are two formats.
    DateFormatter relative;
    relative.setLocale(Locale("en_US"));
    relative.setDateStyle(S::long_);
    // Copied before the relative flag is set, so the two formatters differ in that flag alone.
    DateFormatter plain = relative;
    relative.setDoesRelativeDateFormatting(true);
    const Date now = Date::now();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(relative.string(now), "Today");
        EXPECT_NE(plain.string(now), "Today");
    }

    // Strict parsing does not make the format of the same pattern strict, nor the other way round.
    DateFormatter day;
    day.setLocale(Locale("de_CH"));
    day.setTimeZone(*TimeZone::named("Europe/Zurich"));
    day.setDateFormat("dd.MM.yyyy");
    for (int pass = 0; pass < 2; ++pass) {
        // Strict parsing refuses 31 February instead of carrying it over to 2 March. The valid day
        // and the formatting that follow use the same pattern, so the three calls would disturb
        // each other if strictness leaked.
        EXPECT_FALSE(day.date("31.02.2024"));
        EXPECT_EQ(day.date("29.02.2024"), Date::fromTimeIntervalSince1970(1709161200)); // midnight in Zurich
        EXPECT_EQ(day.string(date), "05.03.2024");
    }
}

// The calendars of a zone are kept and set afresh for each call: calls that move or clear one
// leave nothing behind for the next, in its zone or another.
TEST(FormatterReuse, KeptCalendarsCarryNothingFromCallToCall) {
    const Calendar zurich(*TimeZone::named("Europe/Zurich"), Locale("de_CH"));
    const Calendar newYork(*TimeZone::named("America/New_York"), Locale("en_US"));
    // Chosen half an hour after Zurich went to summer time at 01:00 UTC. New York still has the
    // evening of 30 March, so the two calendars disagree on the hour, the day and the weekday.
    const Date t = Date::fromTimeIntervalSince1970(1711848600); // 2024-03-31T01:30:00Z, 03:30 in Zurich
    DateComponents lastOfFebruary;
    lastOfFebruary.year = 2024;
    lastOfFebruary.month = 2;
    lastOfFebruary.day = 30; // carries over to 1 March
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(zurich.component(CalendarComponent::hour, t), 3);
        EXPECT_EQ(zurich.difference(CalendarComponent::day, t, t.addingTimeInterval(86400 * 40)), 40);
        EXPECT_EQ(newYork.component(CalendarComponent::hour, t), 21);
        // Weekdays count from Sunday as 1, so 2 is Monday.
        EXPECT_EQ(zurich.firstWeekday(), 2);
        EXPECT_EQ(newYork.firstWeekday(), 1);
        // Both results are midnight on 1 March in the calendar's own zone, and therefore six hours
        // apart.
        EXPECT_EQ(zurich.date(lastOfFebruary), Date::fromTimeIntervalSince1970(1709247600));
        EXPECT_EQ(newYork.date(lastOfFebruary), Date::fromTimeIntervalSince1970(1709269200));
        // Midnight in Zurich was still in winter time, so the day began only two and a half hours
        // before `t` although the clock shows 03:30.
        EXPECT_EQ(zurich.startOfDay(t), Date::fromTimeIntervalSince1970(1711839600));
        EXPECT_EQ(newYork.startOfDay(t), Date::fromTimeIntervalSince1970(1711771200));
        // Sunday and Monday: two weeks in Zurich; Saturday and Sunday evening in New York too.
        EXPECT_FALSE(zurich.isDate(t, t.addingTimeInterval(86400), CalendarComponent::weekOfYear));
        EXPECT_TRUE(zurich.isDate(t, t.addingTimeInterval(-86400), CalendarComponent::weekOfYear));
        EXPECT_EQ(TimeZone::named("Europe/Zurich")->secondsFromGMT(t), 7200);
        // An hour earlier is 00:30 UTC, before the change, when the offset was still one hour.
        EXPECT_EQ(TimeZone::named("Europe/Zurich")->secondsFromGMT(t.addingTimeInterval(-3600)), 3600);
        EXPECT_TRUE(TimeZone::named("America/New_York")->isDaylightSavingTime(t));
    }
}

} // namespace
