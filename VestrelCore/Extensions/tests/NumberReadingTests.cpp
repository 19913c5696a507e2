/*
 * Checks how typed amounts are turned into numbers under several regional settings. Each table row
 * is run once per locale: the locale is made current, a formatter supplies the separators, and
 * readNumber() gets them together with the text. The result must then hold the expected number,
 * the expected problem, or neither. Further tests cover the digit limits and the messages shown
 * for the problems. The current locale is shared state, which the fixture resets after each test.
 */
#include "VestrelCore/Extensions/NumberReading.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "foundation/Locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk {
namespace {

using Expected = std::variant<const char*, NumberProblem>; // the number meant, or why there is none

// One text with the locales it is read under. The decimals go both to the formatter and to
// readNumber(). Expected has three outcomes: a number as text, a problem, or a null pointer, which
// stands for a reading with neither number nor problem.
struct ReadingCase {
    std::vector<const char*> locales;
    std::string text;
    int decimals;
    Expected expected;
};

const std::vector<const char*> everyRegion{"en_US", "en_CH", "de_CH"};

class NumberReadingTest : public ::testing::Test {
protected:
    // The loop leaves its last locale current, and a failed ASSERT leaves the test early, so the
    // reset has to live here and not at the end of a test.
    void TearDown() override { Locale::setCurrent(std::nullopt); }
};

// The table of what each region reads a text as: the number a person there or of a neighbouring
// habit meant, or the problem the field names. Never another number.
TEST_F(NumberReadingTest, EveryRegionReadsTheNumberMeantOrSaysWhy) {
    using enum NumberProblem;
    // Kept as separate strings and joined with +, because a hex escape takes in all hex digits
    // that follow: "\xA0" written directly before "234" would become one oversized escape.
    const std::string nbsp = "\xC2\xA0", narrow = "\xE2\x80\xAF", quote = "\xE2\x80\x99";
    // The number of digits around a lone point decides. "1.234.567" repeats the point, so it
    // groups. "12.500" with two decimals could mean 12500 and is refused, whereas "1234.500"
    // cannot be a grouping, since four digits stand before the point, and reads as 1234.50 with
    // the spare zero dropped. Grouping needs full groups of three and a single mark throughout: "1
    // 23" and "1'234 567" are separator problems. Under the default limits fifteen whole digits
    // pass and sixteen do not.
    const std::vector<ReadingCase> cases = {
        // Neighbouring habits with only one sensible reading.
        {everyRegion, "1 234,50", 2, "1234.50"},
        {everyRegion, "1" + nbsp + "234,50", 2, "1234.50"},
        {everyRegion, "1" + narrow + "234,50", 2, "1234.50"},
        {everyRegion, "1.234,50", 2, "1234.50"},
        {everyRegion, "1" + quote + "234.50", 2, "1234.50"},
        {everyRegion, "1'234.50", 2, "1234.50"},
        {everyRegion, "1'234,50", 2, "1234.50"},
        {everyRegion, "1,234.50", 2, "1234.50"},
        {everyRegion, "1234,5", 2, "1234.5"},
        {everyRegion, "12,50", 2, "12.50"},
        {everyRegion, "1,5", 2, "1.5"},
        {everyRegion, "1.234.567,89", 2, "1234567.89"},
        {everyRegion, "1,234,567.89", 2, "1234567.89"},
        {everyRegion, "1 234 567", 2, "1234567"},
        {everyRegion, "1.234.567", 2, "1234567"},
        {everyRegion, "12.5000", 2, "12.50"},
        {everyRegion, "1234.500", 2, "1234.50"},
        {everyRegion, "007", 2, "7"},
        {everyRegion, "\xD9\xA1\xD9\xA2", 2, "12"},
        // Around the number: blanks and a currency code before or after.
        {everyRegion, " 42 ", 2, "42"},
        {everyRegion, "CHF 12.50", 2, "12.50"},
        {everyRegion, "12.50 CHF", 2, "12.50"},
        {everyRegion, "CHF12,50", 2, "12.50"},
        {everyRegion, "12.", 2, "12"},
        // The comma with three digits after it: grouping in English, two numbers where it is neither mark.
        {{"en_US"}, "1,234", 2, "1234"},
        {{"en_CH", "de_CH"}, "1,234", 2, separator},
        {everyRegion, "1.234", 2, tooManyDecimals},
        {everyRegion, "1.234", 3, "1.234"},
        {everyRegion, "12.500", 2, tooManyDecimals}, // 12500 where the point groups
        // Said, never read as another number.
        {everyRegion, "+50", 2, sign},
        {everyRegion, "-50", 2, sign},
        {everyRegion, "50-", 2, sign},
        {everyRegion, "1e3", 2, exponent},
        {everyRegion, "12a3", 2, notDigits},
        {everyRegion, "12.345", 2, tooManyDecimals},
        {everyRegion, "12.34", 1, tooManyDecimals},
        {everyRegion, "12.5", 0, wholeOnly},
        {everyRegion, "12,5", 0, wholeOnly},
        {everyRegion, "1000.50", 0, wholeOnly},
        {everyRegion, "1'000,50", 0, wholeOnly},
        {everyRegion, "12.", 0, "12"},
        {everyRegion, "12.00", 0, "12"},
        {everyRegion, "1.000", 0, wholeOnly},
        {everyRegion, "1.000", 2, tooManyDecimals},
        {everyRegion, "1.000.000", 0, "1000000"},
        {everyRegion, "1'000", 0, "1000"},
        {everyRegion, "1 000", 0, "1000"},
        {everyRegion, "12.,5", 2, separator},
        {everyRegion, "1.2.3", 2, separator},
        {everyRegion, "1,,2", 2, separator},
        {everyRegion, "1,2.3,4", 2, separator},
        {everyRegion, ".5", 2, separator},
        {everyRegion, "1 23", 2, separator},
        {everyRegion, "98" + quote + "42", 2, separator},
        {everyRegion, "98'42", 5, separator},
        {everyRegion, "1'234 567", 2, separator},
        {everyRegion, "1.5 0", 2, separator},
        {everyRegion, "12345678901234567890", 2, tooManyDigits},
        {everyRegion, "123456789012345", 2, "123456789012345"},
        {everyRegion, "", 2, nullptr},
        {everyRegion, "CHF", 2, notDigits},
        // The same habits in a field of another currency and in one without decimals (JPY).
        {everyRegion, "EUR 1.234,50", 2, "1234.50"},
        {everyRegion, "1 234,50 EUR", 2, "1234.50"},
        {everyRegion, "CHF 1" + quote + "234.50", 2, "1234.50"},
        {everyRegion, "1 234,50", 0, wholeOnly},
        {everyRegion, "1" + nbsp + "234,50", 0, wholeOnly},
        {everyRegion, "1.234,50", 0, wholeOnly},
        {everyRegion, "1" + quote + "234.50", 0, wholeOnly},
        {everyRegion, "1'234.50", 0, wholeOnly},
        {everyRegion, "1234,5", 0, wholeOnly},
        {everyRegion, "1" + nbsp + "234", 0, "1234"},
        {everyRegion, "1" + quote + "234", 0, "1234"},
        {everyRegion, "JPY 1'234", 0, "1234"},
        {everyRegion, "1234 JPY", 0, "1234"},
        {everyRegion, "CHF 12.50", 0, wholeOnly},
        {everyRegion, "+50", 0, sign},
        {everyRegion, "-50", 0, sign},
        {everyRegion, "1e3", 0, exponent},
        {everyRegion, "12..5", 0, separator},
        {everyRegion, "12..50", 2, separator},
        {everyRegion, "12,,50", 2, separator},
        {everyRegion, "12.50.", 2, separator},
        {everyRegion, "12345678901234567890", 0, tooManyDigits},
        {everyRegion, "1234567890123456.78", 2, tooManyDigits},
    };
    for (const auto& c : cases) {
        for (const char* locale : c.locales) {
            // Has to come before the formatter is built, because the separators handed to
            // readNumber() are taken from that formatter. "1,234" shows the effect: 1234 under
            // en_US, a separator problem under en_CH and de_CH.
            Locale::setCurrent(Locale(locale));
            const AmountFormatter field(std::nullopt, c.decimals);
            const auto read =
                readNumber(c.text, field.decimalSeparator(), field.groupingSeparator(), c.decimals);
            // Names locale, text and decimals in each failure, since one row runs under up to
            // three locales and the same text appears with different decimals.
            const std::string label =
                std::string(locale) + " \"" + c.text + "\" with " + std::to_string(c.decimals);
            // A reading with a problem must carry no number, so a caller cannot pick up a
            // half-read amount. The continue is needed: std::get below throws when the variant
            // holds a problem.
            if (const auto* problem = std::get_if<NumberProblem>(&c.expected)) {
                EXPECT_FALSE(read.number) << label;
                EXPECT_EQ(read.problem, *problem) << label;
                continue;
            }
            const char* number = std::get<const char*>(c.expected);
            EXPECT_FALSE(read.problem) << label;
            if (!number) {
                EXPECT_FALSE(read.number) << label;
                continue;
            }
            // ASSERT and not EXPECT, because the next line dereferences the number.
            ASSERT_TRUE(read.number) << label;
            // Compares the written forms of both decimals, not their numeric equality.
            EXPECT_EQ(read.number->description(), Decimal::parse(number)->description()) << label;
        }
    }
}

// The last two arguments are the limit for all digits and the limit for digits before the
// decimals. A total of 0 switches the first limit off, so that only the second one applies.
TEST_F(NumberReadingTest, DigitLimitsCountEveryDigitOrThoseBeforeTheDecimals) {
    const auto read = [](const char* text, int maxDigits, int maxIntegerDigits) {
        return readNumber(text, ".", ",", 5, maxDigits, maxIntegerDigits);
    };
    EXPECT_TRUE(read("1234567890123", 13, 15).number);
    EXPECT_EQ(read("12345678901234", 13, 15).problem, NumberProblem::tooManyDigits);
    // Four decimals are within the five allowed here, so it is the count of all digits, 5 against
    // a limit of 4, that refuses the text.
    EXPECT_EQ(read("1.2345", 4, 15).problem, NumberProblem::tooManyDigits);
    // Without its three leading zeros the whole part has exactly 13 digits, the limit; the digit
    // after the point is not counted.
    EXPECT_TRUE(read("0001234567890123.5", 0, 13).number) << "leading zeros are no digits of the number";
    EXPECT_EQ(read("12345678901234.5", 0, 13).problem, NumberProblem::tooManyDigits);
}

TEST_F(NumberReadingTest, EveryProblemHasItsOwnMessage) {
    using enum NumberProblem;
    // Each message is looked up among those collected so far, so two problems sharing a text would
    // fail. The list of problems is written out by hand: a new one is tested only once it is added
    // there.
    std::vector<std::string> messages;
    for (const auto problem :
         {notDigits, sign, exponent, separator, tooManyDecimals, wholeOnly, tooManyDigits}) {
        const auto message = numberProblemMessage(problem, 2);
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(std::count(messages.begin(), messages.end(), message), 0) << message;
        messages.push_back(message);
    }
    // The message for too many decimals depends on how many the field allows; the loop above
    // always passes 2 and would not notice a fixed text.
    EXPECT_NE(numberProblemMessage(tooManyDecimals, 1), numberProblemMessage(tooManyDecimals, 2));
}

} // namespace
} // namespace hvk
