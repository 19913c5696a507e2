/*
 * Checks the conversions from decimals and doubles to display texts, colour tokens and yes-or-no
 * rules, and the classification of request errors. Amounts are mostly built from text through d(),
 * so that they are exact and binary rounding cannot blur the expected values. The double helpers
 * are tested apart, including values far too large or small for a decimal. Error checks get an
 * APIError with just status and code set, or an unrelated error type that must yield false.
 */
#include "VestrelCore/Extensions/NumberTexts.h"

#include "VestrelCore/Networking/APIError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace hvk {
namespace {

// Dereferences the parse result unchecked, so the text must be a valid decimal.
Decimal d(const char* text) {
    return *Decimal::parse(text);
}

TEST(NumberTexts, DecimalConversions) {
    // Zeros that were written count: "1.50" has two decimals, not one. An exponent is worked in
    // first, so "15e1" is 150 and has none.
    EXPECT_EQ(fractionDigitCount(d("1.25")), 2);
    EXPECT_EQ(fractionDigitCount(d("1.50")), 2);
    EXPECT_EQ(fractionDigitCount(d("150")), 0);
    EXPECT_EQ(fractionDigitCount(d("15e1")), 0);
    EXPECT_EQ(digitCount(d("-12.5")), 3);
    // The zero before the point is counted as well, which makes four digits, while the sign and
    // the point are not.
    EXPECT_EQ(digitCount(d("0.001")), 4);
    EXPECT_EQ(stringValue(d("1e3")), "1000");
    EXPECT_EQ(stringValue(d("-0.05")), "-0.05");
    // Cuts towards zero; rounding would give -8.
    EXPECT_EQ(intValue(d("-7.9")), -7);
    EXPECT_EQ(doubleValue(d("0.1")), 0.1);
    EXPECT_EQ(floatValue(d("0.5")), 0.5f);
}

TEST(NumberTexts, PercentAndTwoDecimalTexts) {
    struct Case {
        const char* value;
        const char* percent;
        const char* twoDecimals;
    };
    // The two signs behave differently near zero. 0.004 keeps its plus although it rounds to 0.00,
    // but -0.004 loses its minus, so "-0.00 %" never appears for it.
    const std::vector<Case> cases = {
        {"0.004", "+0.00 %", "0.00"}, // the sign follows the unrounded value
        {"1.005", "+1.01 %", "1.01"}, // halves away from zero, on the exact decimal
        {"-3", "-3.00 %", "-3.00"},   {"-0.5", "-0.50 %", "-0.50"},
        {"0", "0.00 %", "0.00"},      {"-0.004", "0.00 %", "0.00"},
        {"1.25", "+1.25 %", "1.25"},  {"1234567.891", "+1234567.89 %", "1234567.89"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(signedPercentText(d(c.value)), c.percent) << c.value;
        EXPECT_EQ(twoDecimalsText(d(c.value)), c.twoDecimals) << c.value;
    }
}

TEST(NumberTexts, MultiplesUseTheExactRemainder) {
    struct Case {
        const char* value;
        const char* step;
        bool notMultiple;
    };
    // A step of 0 makes the value count as not a multiple, without a division failing. Zero itself
    // and negative values can be multiples: -5 is two steps of 2.5 downwards.
    const std::vector<Case> cases = {
        {"10", "2.5", false},
        {"10", "3", true},
        {"0.3", "0.1", false}, // 0.3 / 0.1 in binary
                               // is 2.9999...
        {"0.7", "0.1", false},
        {"1.1", "0.1", false},
        {"0.35", "0.1", true},
        {"0", "0.25", false},
        {"-5", "2.5", false},
        {"7", "0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNotMultiple(d(c.value), d(c.step)), c.notMultiple) << c.value << " / " << c.step;
    // The double division the rule replaces gets these wrong.
    EXPECT_NE(std::fmod(0.3 / 0.1, 1.0), 0.0);
}

TEST(NumberTexts, AmountRange) {
    struct Case {
        const char* value;
        bool outside;
    };
    // The smallest amount, 0.01, and 999999999.99 are still inside; zero and one thousand million
    // are outside.
    for (const auto& c : std::vector<Case>{
             {"0.01", false}, {"999999999.99", false}, {"1000000000", true}, {"0", true}, {"-1", true}})
        EXPECT_EQ(isOutsideAmountRange(d(c.value)), c.outside) << c.value;
}

TEST(NumberTexts, ColourTokens) {
    EXPECT_EQ(trendForegroundColor(d("-0.01")), "semanticNegative900");
    // Zero counts as a positive trend; only a value below it gets the negative colour.
    EXPECT_EQ(trendForegroundColor(d("0")), "semanticPositive900");
    EXPECT_EQ(trendBackgroundColor(d("-2")), "semanticNegative100");
    EXPECT_EQ(trendBackgroundColor(d("2")), "semanticPositive100");

    struct Case {
        std::optional<int> rating;
        std::string_view token;
    };
    // Ratings run from good to bad: 1 and 2 are positive, 3 and 5 warn, 6 and 7 are negative. A
    // missing rating and numbers beyond either end fall back to the plain text colour. The -99
    // only labels a failure for the missing rating.
    for (const auto& c : std::vector<Case>{{1, "semanticPositive500"},
                                           {2, "semanticPositive500"},
                                           {3, "semanticWarning500"},
                                           {5, "semanticWarning500"},
                                           {6, "semanticNegative500"},
                                           {7, "semanticNegative500"},
                                           {8, "typographyText"},
                                           {0, "typographyText"},
                                           {-1, "typographyText"},
                                           {std::nullopt, "typographyText"}})
        EXPECT_EQ(esgRatingColor(c.rating), c.token) << c.rating.value_or(-99);
}

TEST(NumberTexts, DoubleHelpers) {
    // Halves go away from zero on both sides; rounding to even would give 2 and -2.
    EXPECT_EQ(roundedToPlaces(2.5, 0), 3.0);
    EXPECT_EQ(roundedToPlaces(-2.5, 0), -3.0);
    EXPECT_EQ(roundedToPlaces(1.2345, 2), 1.23);
    EXPECT_EQ(plainText(12.5), "12.5");
    // plainText() drops the empty fraction of a whole value, while standardText() below keeps ".0"
    // and may use an exponent.
    EXPECT_EQ(plainText(3.0), "3");
    EXPECT_EQ(plainText(-0.25), "-0.25");
    EXPECT_EQ(standardText(123456.0), "123456.0");
    EXPECT_EQ(standardText(0.00001), "1e-05");

    struct Case {
        double value;
        int maxLength;
        const char* text;
    };
    // A value with a fraction may keep one character more than maxLength, which makes room for its
    // point: 12.345 at 4 keeps "12.34", whole 123456 keeps "1234". A minus uses up a place, so
    // -12.345 keeps only "-12.3". The three dots come on top of the limit.
    const std::vector<Case> cases = {
        {12.345, 4, "12.34..."},  {12.5, 4, "12.5"}, {123456, 4, "1234..."}, {1234, 4, "1234"},
        {-12.345, 4, "-12.3..."}, {0.5, 3, "0.5"},   {0.123, 1, "0...."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truncatedText(c.value, c.maxLength), c.text) << c.value << " " << c.maxLength;
    EXPECT_EQ(truncatedText(std::nan(""), 4), "nan");
}

// A double reaches far beyond the range of Decimal: such a value is cut like any other long one,
// and one that fits whole is given whole.
TEST(NumberTexts, TruncatedTextBeyondTheDecimalRange) {
    struct Case {
        double value;
        int maxLength;
        const char* text;
    };
    // 1e21 written out takes 22 characters and fits a limit of 22. At 21 it does not, so the
    // exponent form is used and still gets the dots, although "1e+21" itself is short. 1e-300 has
    // a fraction and so keeps five characters at a limit of 4.
    const std::vector<Case> cases = {
        {1e200, 4, "1e+2..."},
        {-1.5e165, 6, "-1.5e+..."},
        {1e-300, 4, "1e-30..."},
        {1e21, 22, "1000000000000000000000"},
        {1e21, 21, "1e+21..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truncatedText(c.value, c.maxLength), c.text) << c.value << " " << c.maxLength;

    const std::string largest = truncatedText(-1.7976931348623157e308, 400);
    // 309 digits and the minus sign, well within the limit of 400, so nothing is cut.
    EXPECT_EQ(largest.size(), 310u);
    EXPECT_TRUE(largest.starts_with("-17976931348623157")) << largest;
}

// An error with neither status nor code, used to show that both error checks answer false for
// types other than APIError.
struct ConnectionLost {
    std::string description() const { return "offline"; }
};

APIError apiError(std::int64_t status, std::optional<std::string> code) {
    APIError error;
    error.status = status;
    error.code = std::move(code);
    return error;
}

TEST(NumberTexts, SignatureRequiredNeedsBothStatusAndCode) {
    EXPECT_TRUE(isSignatureRequired(apiError(428, "SIGNATURE_REQUIRED")));
    EXPECT_FALSE(isSignatureRequired(apiError(403, "SIGNATURE_REQUIRED")));
    EXPECT_FALSE(isSignatureRequired(apiError(428, std::nullopt)));
    // The code is compared with regard to case.
    EXPECT_FALSE(isSignatureRequired(apiError(428, "signature_required")));
    EXPECT_FALSE(isSignatureRequired(ConnectionLost{}));
}

TEST(NumberTexts, HttpClientOrServerErrorRange) {
    struct Case {
        std::int64_t status;
        bool matches;
    };
    for (const auto& c :
         std::vector<Case>{{399, false}, {400, true}, {404, true}, {599, true}, {600, false}, {0, false}})
        EXPECT_EQ(isHttpClientOrServerError(apiError(c.status, std::nullopt)), c.matches) << c.status;
    EXPECT_FALSE(isHttpClientOrServerError(ConnectionLost{}));
    // The status comes from an APIError only; a number in the message of another exception is not
    // read.
    EXPECT_FALSE(isHttpClientOrServerError(std::runtime_error("500")));
}

} // namespace
} // namespace hvk
