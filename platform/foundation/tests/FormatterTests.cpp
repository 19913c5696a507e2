#include "foundation/DateComponentsFormatter.h"
#include "foundation/DateFormatter.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/NumberFormatter.h"

#include <gtest/gtest.h>

#include "TestDates.h"

using namespace hvk;
using hvk::fixtures::at;

namespace {

// Sets the locale and zone only. With neither a pattern nor a style added, the formatter gives an
// empty text.
DateFormatter formatter(const char* locale, const char* zone = "Europe/Zurich") {
    DateFormatter f;
    f.setLocale(Locale(locale));
    f.setTimeZone(*TimeZone::named(zone));
    return f;
}

TEST(DateFormatterTest, FixedPatternsInLocaleAndZone) {
    struct Case {
        const char* locale;
        const char* pattern;
        const char* expected;
    };
    // A fixed pattern keeps its order and punctuation in any locale; only the names are
    // translated. The quoted T is copied as it stands.
    const Case cases[] = {
        {"de_CH", "dd.MM.yyyy", "01.03.2024"}, {"de_CH", "yyyy-MM-dd'T'HH:mm:ss", "2024-03-01T00:30:00"},
        {"de_CH", "MMMM yyyy", "März 2024"},   {"en_US", "MMMM yyyy", "March 2024"},
        {"fr_CH", "d MMM", "1 mars"},          {"fr_CH", "MMMM yyyy", "mars 2024"},
        {"de_CH", "MM/yy", "03/24"},           {"en_US", "EEEEEE", "Fr"},
    };
    const Date date = at("2024-02-29T23:30:00Z"); // already 1 March in Zurich
    for (const auto& c : cases) {
        DateFormatter f = formatter(c.locale);
        f.setDateFormat(c.pattern);
        EXPECT_EQ(f.string(date), c.expected) << c.locale << " " << c.pattern;
    }
}

TEST(DateFormatterTest, TemplatesGiveTheLocalesOrder) {
    struct Case {
        const char* locale;
        const char* templateText;
        const char* expected;
    };
    // A template only names the wanted fields, and the locale decides their order and punctuation:
    // the same "dd MMM yyyy" puts the month first in en_US and the day first in en_GB. For "h:mm"
    // the locale adds the PM, and 13:07 UTC is 14:07 in Zurich, hence 2:07.
    const Case cases[] = {
        {"de_CH", "dd MMM yyyy", "05. März 2024"},
        {"en_US", "dd MMM yyyy", "Mar 05, 2024"},
        {"en_GB", "dd MMM yyyy", "05 Mar 2024"},
        {"en_US", "h:mm", "2:07\u202fPM"},
        {"de_CH", "MMMM", "März"},
    };
    const Date date = at("2024-03-05T13:07:00Z");
    for (const auto& c : cases) {
        DateFormatter f = formatter(c.locale);
        f.setLocalizedDateFormatFromTemplate(c.templateText);
        EXPECT_EQ(f.string(date), c.expected)
            << c.locale << " " << c.templateText << " -> " << f.dateFormat();
    }
}

TEST(DateFormatterTest, StylesAndRelativeDays) {
    DateFormatter f = formatter("en_US", "GMT");
    EXPECT_EQ(f.string(at("2024-03-05T13:07:00Z")), ""); // neither pattern nor style
    f.setDateStyle(DateFormatter::Style::long_);
    EXPECT_EQ(f.string(at("2024-03-05T13:07:00Z")), "March 5, 2024");
    f.setDateStyle(DateFormatter::Style::short_);
    EXPECT_EQ(f.string(at("2024-03-05T13:07:00Z")), "3/5/24");
    DateFormatter de = formatter("de_CH", "GMT");
    de.setDateStyle(DateFormatter::Style::short_);
    EXPECT_EQ(de.string(at("2024-03-05T13:07:00Z")), "05.03.24");
    de.setDateFormat("yyyy");
    // Setting a style drops the pattern "yyyy" set just before. The short date style from above
    // would still count, so it is turned off to leave the time alone.
    de.setTimeStyle(DateFormatter::Style::short_);
    de.setDateStyle(DateFormatter::Style::none);
    EXPECT_EQ(de.string(at("2024-03-05T13:07:00Z")), "13:07");

    DateFormatter relative = formatter("en_US", "GMT");
    relative.setDateStyle(DateFormatter::Style::medium);
    relative.setDoesRelativeDateFormatting(true);
    EXPECT_EQ(relative.string(Date::now()), "Today");
    // GMT has no clock changes, so 86400 seconds back is always the day before.
    EXPECT_EQ(relative.string(Date::now().addingTimeInterval(-86400)), "Yesterday");
    // The locale changes after the formatter has been used, and the next text must follow it.
    relative.setLocale(Locale("de_CH"));
    EXPECT_EQ(relative.string(Date::now()), "Heute");
    // A day too far off for a word falls back to the medium date style.
    EXPECT_EQ(relative.string(at("2020-03-05T13:07:00Z")), "05.03.2020");
}

TEST(DateFormatterTest, ParsingIsStrict) {
    DateFormatter f = formatter("de_CH", "GMT");
    f.setDateFormat("dd.MM.yyyy");
    EXPECT_EQ(f.date("01.03.2024"), at("2024-03-01T00:00:00Z"));
    // In turn: an empty text, a day out of range, 29 February outside a leap year, a 13th month,
    // text left over after a valid date, another pattern's order, and no number at all.
    for (const char* bad : {"", "32.01.2024", "29.02.2023", "01.13.2024", "01.03.2024x", "2024-03-01", "a"}) {
        EXPECT_FALSE(f.date(bad)) << bad;
    }
    f.setDateFormat("yyyy-MM-dd'T'HH:mm:ss");
    f.setTimeZone(*TimeZone::named("Europe/Zurich"));
    // Zurich is two hours ahead of UTC in July, so noon there is 10:00 UTC.
    EXPECT_EQ(f.date("2024-07-01T12:00:00"), at("2024-07-01T10:00:00Z"));
}

TEST(NumberFormatterTest, DecimalStyleGroupsPerLocale) {
    struct Case {
        const char* locale;
        const char* number;
        const char* expected;
    };
    // No digit limits are set: three decimals are kept, and 1234.5 is not padded with zeros.
    const Case cases[] = {
        {"de_CH", "1234567.891", "1\u2019234\u2019567.891"},
        {"en_US", "1234567.891", "1,234,567.891"},
        {"de_DE", "1234567.891", "1.234.567,891"},
        {"fr_CH", "1234.5", "1\u202f234,5"},
        {"de_CH", "-0.5", "-0.5"},
    };
    for (const auto& c : cases) {
        NumberFormatter f;
        f.numberStyle = NumberFormatter::Style::decimal;
        f.locale = Locale(c.locale);
        EXPECT_EQ(f.string(*Decimal::parse(c.number)), c.expected) << c.locale << " " << c.number;
    }
}

TEST(NumberFormatterTest, ManyDigitsKeepTheirValue) {
    NumberFormatter f;
    f.numberStyle = NumberFormatter::Style::decimal;
    f.locale = Locale("en_US");
    f.usesGroupingSeparator = false;
    f.maximumFractionDigits = 2;
    f.roundingMode = NumberFormatter::RoundingMode::down;
    // These numbers have more digits than a double can hold, so a detour through one would change
    // them. Rounding down cuts .129 to .12.
    EXPECT_EQ(f.string(*Decimal::parse("12345678901234567890.129")), "12345678901234567890.12");
    f.roundingMode = NumberFormatter::RoundingMode::halfUp;
    // An exact tie, which half up takes to .13.
    EXPECT_EQ(f.string(*Decimal::parse("12345678901234567890.125")), "12345678901234567890.13");
    f.maximumFractionDigits = 20;
    EXPECT_EQ(f.string(*Decimal::parse("0.10000000000000000001")), "0.10000000000000000001");
}

TEST(NumberFormatterTest, RoundingModes) {
    using R = NumberFormatter::RoundingMode;
    struct Case {
        R mode;
        const char* number;
        const char* expected;
    };
    // Down and up go towards and away from zero, while floor and ceiling go by the number line, so
    // they part on negatives: floor takes -2.551 to -2.56. Half even picks the even neighbour of a
    // tie: 2.565 gives 2.56 and 2.575 gives 2.58. The ties are real only because the values are
    // parsed as decimals.
    const Case cases[] = {
        {R::down, "2.559", "2.55"},     {R::down, "-2.559", "-2.55"},   {R::halfUp, "2.555", "2.56"},
        {R::halfUp, "-2.555", "-2.56"}, {R::halfEven, "2.565", "2.56"}, {R::halfEven, "2.575", "2.58"},
        {R::up, "2.551", "2.56"},       {R::floor, "-2.551", "-2.56"},  {R::ceiling, "-2.559", "-2.55"},
        {R::halfDown, "2.555", "2.55"},
    };
    for (const auto& c : cases) {
        NumberFormatter f;
        f.numberStyle = NumberFormatter::Style::decimal;
        f.locale = Locale("en_US");
        f.maximumFractionDigits = 2;
        f.roundingMode = c.mode;
        EXPECT_EQ(f.string(*Decimal::parse(c.number)), c.expected) << c.number;
    }
}

TEST(NumberFormatterTest, CurrencyWithTheIsoCode) {
    NumberFormatter f;
    f.numberStyle = NumberFormatter::Style::currency;
    f.locale = Locale("de_CH");
    f.currencyCode = "CHF";
    f.currencySymbol = "CHF";
    f.roundingMode = NumberFormatter::RoundingMode::down;
    // The two decimals come from the currency, as no digit limits are set here; .509 is cut to
    // .50.
    EXPECT_EQ(f.string(*Decimal::parse("1234.509")), "CHF\u00a01\u2019234.50");
    // In de_CH the minus stands between the code and the amount, in place of the space.
    EXPECT_EQ(f.string(*Decimal::parse("-5")), "CHF-5.00");
    f.currencyCode = "EUR";
    f.currencySymbol = "EUR";
    f.locale = Locale("fr_CH");
    // Currency amounts in fr_CH use a point, whereas the decimal style above uses a comma for the
    // same locale.
    EXPECT_EQ(f.string(*Decimal::parse("1234.5")), "1\u202f234.50\u00a0EUR");
    f.currencyCode = "JPY";
    f.currencySymbol = "JPY";
    f.locale = Locale("en_US");
    // Yen have no decimals, and the mode is still down, so 1234.9 becomes 1,234 and not 1,235.
    EXPECT_EQ(f.string(*Decimal::parse("1234.9")), "JPY\u00a01,234");
}

TEST(NumberFormatterTest, PercentAndOverrides) {
    NumberFormatter f;
    f.numberStyle = NumberFormatter::Style::percent;
    f.locale = Locale("de_CH");
    f.maximumFractionDigits = 2;
    EXPECT_EQ(f.string(*Decimal::parse("0.1234")), "12.34%");
    // With a multiplier of 1 the value already counts in percent, so 5 is not turned into 500%.
    f.multiplier = 1;
    f.minimumFractionDigits = 2;
    EXPECT_EQ(f.string(*Decimal::parse("5")), "5.00%");

    NumberFormatter g;
    g.numberStyle = NumberFormatter::Style::decimal;
    g.locale = Locale("en_US");
    g.groupingSeparator = "'";
    g.decimalSeparator = ",";
    g.minimumFractionDigits = 2;
    // The overrides replace the separators of en_US, while the locale still decides the groups of
    // three.
    EXPECT_EQ(g.string(*Decimal::parse("1234567.5")), "1'234'567,50");
    g.plusSign = "+";
    g.minusSign = "\u2212";
    EXPECT_EQ(g.string(*Decimal::parse("-3")), "\u22123,00");
}

TEST(NumberFormatterTest, ParsesWholeTextsOnly) {
    NumberFormatter f;
    f.numberStyle = NumberFormatter::Style::decimal;
    f.locale = Locale("de_CH");
    struct Case {
        const char* text;
        std::optional<const char*> value;
    };
    // The whole text must be a number: "12abc" is refused instead of being read as 12, but a
    // separator with nothing after it is allowed.
    const Case cases[] = {
        {"1\u2019234.50", "1234.5"},
        {"1234.5", "1234.5"},
        {"12.", "12"},
        {"-0.25", "-0.25"},
        {"12345678901234567890.12", "12345678901234567890.12"},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = f.number(c.text);
        // Must stop the test on a mismatch, because the comparison below dereferences `parsed`.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_EQ(*parsed, *Decimal::parse(*c.value)) << c.text;
        }
    }
}

TEST(DateComponentsFormatterTest, PositionalMinutesAndSeconds) {
    // Parts of a second are cut, not rounded: 59.9 gives 0:59. Minutes run past 59 instead of
    // turning into hours: 3725 is 62 times 60 plus 5. The minus is written once, in front.
    const std::pair<double, const char*> cases[] = {
        {245, "4:05"}, {5, "0:05"},     {60, "1:00"},   {59.9, "0:59"},
        {0, "0:00"},   {3725, "62:05"}, {-65, "-1:05"},
    };
    const DateComponentsFormatter f;
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(f.string(seconds), expected) << seconds;
    EXPECT_FALSE(f.string(std::numeric_limits<double>::infinity()));
    const Date now = at("2024-03-01T12:00:00Z");
    // With two dates the time runs from the first to the second, so an earlier first date gives a
    // positive text.
    EXPECT_EQ(f.string(now.addingTimeInterval(-90), now), "1:30");
}

TEST(DateComponentsFormatterTest, DroppingTrailingZerosLeavesOutZeroSecondsAfterTheMinutes) {
    // Only zero seconds at the end are dropped. Five seconds keep their leading "0:", and a
    // duration of zero still gives "0" and not an empty text.
    const std::pair<double, const char*> cases[] = {
        {60, "1"},    {600, "10"},  {3600, "60"}, {0, "0"},       {0.4, "0"},
        {-120, "-2"}, {65, "1:05"}, {5, "0:05"},  {59.9, "0:59"}, {-65, "-1:05"},
    };
    DateComponentsFormatter f;
    f.zeroFormattingBehavior = DateComponentsFormatter::ZeroFormattingBehavior::dropTrailing;
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(f.string(seconds), expected) << seconds;
    EXPECT_FALSE(f.string(std::numeric_limits<double>::quiet_NaN()));
}

TEST(DateComponentsFormatterTest, ShortUnitsTellTheHoursMinutesAndSecondsThatAreNotZero) {
    struct Case {
        const char* locale;
        double seconds;
        const char* expected;
    };
    // Units that are zero are left out, so 3603 skips the minutes, but zero itself keeps "0 sec".
    // Hours do not turn into days: 90061 is 25 hours, 1 minute and 1 second. The minus stands on
    // the first unit only and applies to the whole duration.
    const Case cases[] = {
        {"en_US", 3903, "1 hr, 5 min, 3 sec"},
        {"en_US", 3603, "1 hr, 3 sec"},
        {"en_US", 303.9, "5 min, 3 sec"},
        {"en_US", 7200, "2 hr"},
        {"en_US", 0, "0 sec"},
        {"en_US", 90061, "25 hr, 1 min, 1 sec"},
        {"en_US", -65, "-1 min, 5 sec"},
        {"de_CH", 3903, "1 Std., 5 Min. und 3 Sek."},
    };
    for (const auto& c : cases) {
        DateComponentsFormatter f;
        f.unitsStyle = DateComponentsFormatter::UnitsStyle::short_;
        f.locale = Locale(c.locale);
        EXPECT_EQ(f.string(c.seconds), c.expected) << c.locale << " " << c.seconds;
    }
    DateComponentsFormatter f;
    f.unitsStyle = DateComponentsFormatter::UnitsStyle::short_;
    EXPECT_FALSE(f.string(std::nan("")));
}

} // namespace
