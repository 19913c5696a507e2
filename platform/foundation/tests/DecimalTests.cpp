/*
 * Checks a decimal type that holds up to 38 significant digits and a power of ten from -128 to
 * 127. Results are mostly compared through description(), because it shows the trailing zeros,
 * which == ignores: 1.5 and 1.50 are equal but print differently. Most tests run a table of texts
 * through d(), one operation and an expected text. Division by zero and results too large are
 * reported by exceptions, or by an empty optional from dividedBy().
 */
#include "foundation/Decimal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace hvk {
namespace {

// Throws on text that does not parse, so a mistyped table entry fails the test loudly instead of
// comparing some other value.
Decimal d(std::string_view text) {
    auto value = Decimal::parse(text);
    if (!value)
        throw std::invalid_argument("bad test decimal: " + std::string(text));
    return *value;
}

std::string repeat(char c, std::size_t count) {
    return std::string(count, c);
}

TEST(DecimalParse, KeepsDigitsAndExponentAsWritten) {
    // Trailing zeros are kept, so "1.50" stays "1.50", but zero loses its minus sign. The edges
    // come from moving zeros between digits and exponent: "1e164" fits as 38 digits times 10^127,
    // and "10e-129" fits as 1e-128 by giving up its zero. Zero fits with any exponent, and leading
    // zeros do not count towards the 38 digits.
    const struct {
        std::string text;
        std::string description;
    } cases[] = {
        {"0.1", "0.1"},
        {"12345678901234567890.12", "12345678901234567890.12"},
        {"-0.05", "-0.05"},
        {"1.50", "1.50"},
        {"0", "0"},
        {"0.00", "0.00"},
        {"-0", "0"},
        {"-0.00", "0.00"},
        {"1.5e3", "1500"},
        {"1.5E+3", "1500"},
        {"1.5e-3", "0.0015"},
        {"-12e-1", "-1.2"},
        {"+7", "7"},
        {"007.50", "7.50"},
        {"12.", "12"},
        {".5", "0.5"},
        {"-.25", "-0.25"},
        {"0e999999999", "0"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
        {"1e-128", "0." + repeat('0', 127) + "1"},
        {"10e-129", "0." + repeat('0', 127) + "1"},
        {"1e164", "1" + repeat('0', 164)},
        // Zeros beyond 38 digits are dropped exactly.
        {"1" + repeat('0', 45), "1" + repeat('0', 45)},
        {"0.000" + repeat('0', 40) + "7", "0." + repeat('0', 43) + "7"},
    };
    for (const auto& c : cases) {
        const auto value = Decimal::parse(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->description(), c.description) << c.text;
        EXPECT_FALSE(value->isZero() && value->isNegative()) << c.text;
    }
}

TEST(DecimalParse, RoundsBeyond38DigitsHalfToEven) {
    // In the first case the 38th digit is 8, which is even, so the tie leaves it; in the second it
    // is 9 and goes up, carrying into the digit before. In the last case the carry runs through
    // all 38 nines and makes the number one digit longer, so the result needs a larger exponent.
    const struct {
        std::string text;
        std::string description;
    } cases[] = {
        // 39th digit 5 and nothing after it: ties go to the even 38th digit.
        {"123456789012345678901234567890123456785", "123456789012345678901234567890123456780"},
        {"123456789012345678901234567890123456795", "123456789012345678901234567890123456800"},
        // Anything after the 5 makes it more than half.
        {"1234567890123456789012345678901234567851", "1234567890123456789012345678901234567900"},
        {"-0.123456789012345678901234567890123456784", "-0.12345678901234567890123456789012345678"},
        {"99999999999999999999999999999999999999.5", "100000000000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        const auto value = Decimal::parse(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->description(), c.description) << c.text;
    }
}

TEST(DecimalParse, RefusesBadTextAndValuesOutOfRange) {
    // "1.5e-128" would need the exponent -129, and dropping the 5 would change the value, so it is
    // refused, not rounded. The entry with the zero byte is given its length, since a plain
    // literal would end at that byte and read as a valid "1".
    const std::string cases[] = {
        "", " ", " 1", "1 ", "abc", "1.2.3", "--1", "+-1", "-", "+", ".", "-.", "1e", "1e+", "e5", ".e1",
        "NaN", "nan", "inf", "-Infinity", "0x10", "1,5", "1e5.5", "1_000", "\xd9\xa1", std::string("1\0", 2),
        // Beyond the exponent range, including exponents that overflow any integer type.
        "1e165", "1e999999999", "1e99999999999999999999999999", "1e-129", "1.5e-128",
        "-1e-99999999999999999999999"};
    for (const auto& text : cases)
        EXPECT_FALSE(Decimal::parse(text).has_value()) << '"' << text << '"';
}

TEST(DecimalConstruction, IntegersAreExact) {
    EXPECT_EQ(Decimal(0).description(), "0");
    EXPECT_EQ(Decimal(-5).description(), "-5");
    EXPECT_EQ(Decimal(7u).description(), "7");
    EXPECT_EQ(Decimal(static_cast<short>(-32768)).description(), "-32768");
    // The magnitude of LLONG_MIN does not fit in a long long, so simply negating it would
    // overflow.
    EXPECT_EQ(Decimal(LLONG_MIN).description(), "-9223372036854775808");
    EXPECT_EQ(Decimal(LLONG_MAX).description(), "9223372036854775807");
    EXPECT_EQ(Decimal(ULLONG_MAX).description(), "18446744073709551615");
    EXPECT_TRUE(Decimal().isZero());
    EXPECT_EQ(Decimal::pow10(-2).description(), "0.01");
    // 10^130 lies beyond the largest exponent, 127, and is held as 1000 times 10^127. For 10^200
    // the 38 digits cannot make up the difference, and 10^-129 has no digits to give up.
    EXPECT_EQ(Decimal::pow10(130).description(), "1" + repeat('0', 130));
    EXPECT_THROW(Decimal::pow10(200), std::overflow_error);
    EXPECT_THROW(Decimal::pow10(-129), std::overflow_error);
}

TEST(DecimalConstruction, FromDoubleUsesShortestRoundTripText) {
    // The text is the shortest one that reads back as the same double, so 0.1 does not become
    // 0.1000000000000000055. A value too small, such as 5e-324, rounds to zero with 128 decimals,
    // whereas one too large throws below.
    const struct {
        double value;
        std::string description;
    } cases[] = {
        {0.1, "0.1"},
        {1.1, "1.1"},
        {-2.5, "-2.5"},
        {0.30000000000000004, "0.30000000000000004"},
        {1e21, "1" + repeat('0', 21)},
        {0.0, "0"},
        {-0.0, "0"},
        {5e-324, "0." + repeat('0', 128)},
        {123456.789, "123456.789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::fromDouble(c.value).description(), c.description) << c.value;
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(Decimal::fromDouble(-std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_THROW(Decimal::fromDouble(1e300), std::overflow_error);
}

enum class Op { add, subtract, multiply, divide };

TEST(DecimalArithmetic, ExactResultsAndPrecision) {
    // Sums keep the finer scale of the two (1.50 + 1 = 2.50) and products add the scales (1.10 * 2
    // = 2.20). Exact quotients stay short, as in 10 / 4 = 2.5, while inexact ones fill 38 digits.
    // That is why 1 divided by 38 nines ends in 37 zeros: they are rounded digits, not padding.
    // Twenty nines squared has 40 digits ending in 1, and rounding to 38 loses that 1.
    const struct {
        std::string a;
        Op op;
        std::string b;
        std::string result;
    } cases[] = {
        {"0.1", Op::add, "0.2", "0.3"},
        {"1.50", Op::add, "1", "2.50"},
        {"1.50", Op::add, "0", "1.50"},
        {"1", Op::subtract, "1.00", "0.00"},
        {"-0.05", Op::add, "0.05", "0.00"},
        {"0.05", Op::subtract, "0.10", "-0.05"},
        {"12345678901234567890.12", Op::add, "0.01", "12345678901234567890.13"},
        {"99999999999999999999999999999999999999", Op::add, "1", "1" + repeat('0', 38)},
        {"99999999999999999999999999999999999999", Op::add, "0.5", "1" + repeat('0', 38)},
        // The far smaller operand only decides the rounding, which gives the larger back.
        {"1e100", Op::subtract, "1e-100", "1" + repeat('0', 100)},
        {"1e100", Op::add, "1e-100", "1" + repeat('0', 100)},
        {"1e30", Op::add, "1e-7", "1" + repeat('0', 23) + "0000000.0000001"},
        {"1.5", Op::multiply, "1.5", "2.25"},
        {"0.1", Op::multiply, "0.1", "0.01"},
        {"-2", Op::multiply, "0.5", "-1.0"},
        {"1.10", Op::multiply, "2", "2.20"},
        {"-0.5", Op::multiply, "0", "0.0"},
        {"99999999999999999999", Op::multiply, "99999999999999999999",
         "99999999999999999998" + repeat('0', 20)},
        {"1e-100", Op::multiply, "1e-100", "0." + repeat('0', 128)},
        {"1", Op::divide, "3", "0." + repeat('3', 38)},
        {"2", Op::divide, "3", "0." + repeat('6', 37) + "7"},
        {"-2", Op::divide, "3", "-0." + repeat('6', 37) + "7"},
        {"1", Op::divide, "7", "0.14285714285714285714285714285714285714"},
        {"10", Op::divide, "4", "2.5"},
        {"1", Op::divide, "4", "0.25"},
        {"1.00", Op::divide, "2", "0.50"},
        {"-7", Op::divide, "2", "-3.5"},
        {"6", Op::divide, "3", "2"},
        {"1", Op::divide, "8", "0.125"},
        {"0", Op::divide, "5", "0"},
        {"100", Op::divide, "0.25", "400"},
        {"99999999999999999999999999999999999999", Op::divide, "99999999999999999999999999999999999999", "1"},
        {"1", Op::divide, "99999999999999999999999999999999999999",
         "0." + repeat('0', 37) + "1" + repeat('0', 37)},
    };
    for (const auto& c : cases) {
        const Decimal a = d(c.a), b = d(c.b);
        Decimal result;
        switch (c.op) {
        case Op::add:
            result = a + b;
            break;
        case Op::subtract:
            result = a - b;
            break;
        case Op::multiply:
            result = a * b;
            break;
        case Op::divide:
            result = a / b;
            break;
        }
        EXPECT_EQ(result.description(), c.result) << c.a << " op" << static_cast<int>(c.op) << " " << c.b;
    }
}

TEST(DecimalArithmetic, CompoundAssignmentAndSums) {
    Decimal sum;
    for (int i = 0; i < 10; ++i)
        sum += d("0.1");
    // Ten additions of 0.1 give exactly 1, which they do not with doubles.
    EXPECT_EQ(sum, Decimal(1));
    EXPECT_EQ(sum.description(), "1.0");
    sum -= d("0.25");
    sum *= Decimal(4);
    sum /= Decimal(3);
    // The steps are 1.0 - 0.25 = 0.75, then 3.00 after multiplying by 4, then 1.00; the two
    // decimals survive the exact division.
    EXPECT_EQ(sum.description(), "1.00");
    EXPECT_EQ((-d("1.50")).description(), "-1.50");
    EXPECT_EQ(d("-3.2").abs().description(), "3.2");
    EXPECT_FALSE((-Decimal(0)).isNegative());
}

TEST(DecimalArithmetic, ZeroDivisorAndOverflowAreReported) {
    EXPECT_THROW(d("1") / Decimal(0), std::domain_error);
    EXPECT_THROW(d("1") / d("0.00"), std::domain_error);
    EXPECT_FALSE(d("1").dividedBy(Decimal(0)).has_value());
    // The quotient would be 1e167, and values end just below 1e165. The next one, 1e137, fits
    // because ten zeros move into the digits.
    EXPECT_FALSE(d("1e127").dividedBy(d("1e-40")).has_value());
    EXPECT_EQ(d("1e127").dividedBy(d("1e-10"))->description(), "1" + repeat('0', 137));
    EXPECT_THROW(d("1e127") * d("1e127"), std::overflow_error);
    // Each operand fits, but the result, -1.98e165, does not.
    EXPECT_THROW(d("-9.9e164") - d("9.9e164"), std::overflow_error);
    // The second argument counts significant digits, not decimals, and 0 is treated as 1.
    EXPECT_EQ(d("2").dividedBy(d("3"), 4)->description(), "0.6667");
    EXPECT_EQ(d("1").dividedBy(d("8"), 2)->description(), "0.12"); // 0.125, tie to even
    EXPECT_EQ(d("1").dividedBy(d("8"), 0)->description(), "0.1");  // at least one digit
}

TEST(DecimalRounding, EveryModeOnTiesNegativesAndExactValues) {
    // The modes differ on ties and on sign: plain takes ties away from zero, bankers to the even
    // digit, down goes towards zero and up away from it, and floor and ceiling follow the number
    // line. So -2.5 gives -3, -2, -3, -2, -3, -2. A negative scale rounds left of the point, here
    // to hundreds. Even 1e-100 moves up and ceiling to 0.01, so digits far beyond the scale must
    // not be lost before the mode is applied.
    const struct {
        std::string value;
        int scale;
        // plain, down, up, bankers, floor, ceiling
        std::string expected[6];
    } cases[] = {
        {"2.5", 0, {"3", "2", "3", "2", "2", "3"}},
        {"-2.5", 0, {"-3", "-2", "-3", "-2", "-3", "-2"}},
        {"3.5", 0, {"4", "3", "4", "4", "3", "4"}},
        {"2.45", 1, {"2.5", "2.4", "2.5", "2.4", "2.4", "2.5"}},
        {"2.451", 1, {"2.5", "2.4", "2.5", "2.5", "2.4", "2.5"}},
        {"1.005", 2, {"1.01", "1.00", "1.01", "1.00", "1.00", "1.01"}},
        {"-1.005", 2, {"-1.01", "-1.00", "-1.01", "-1.00", "-1.01", "-1.00"}},
        {"0.004", 2, {"0.00", "0.00", "0.01", "0.00", "0.00", "0.01"}},
        {"-0.004", 2, {"0.00", "0.00", "-0.01", "0.00", "-0.01", "0.00"}},
        {"99.99", 0, {"100", "99", "100", "100", "99", "100"}},
        {"0.12345678919",
         10,
         {"0.1234567892", "0.1234567891", "0.1234567892", "0.1234567892", "0.1234567891", "0.1234567892"}},
        {"1234.5678", -2, {"1200", "1200", "1300", "1200", "1200", "1300"}},
        {"1250", -2, {"1300", "1200", "1300", "1200", "1200", "1300"}},
        {"1.5", 2, {"1.50", "1.50", "1.50", "1.50", "1.50", "1.50"}},
        {"2.40", 1, {"2.4", "2.4", "2.4", "2.4", "2.4", "2.4"}},
        {"0", 2, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"1e-100", 2, {"0.00", "0.00", "0.01", "0.00", "0.00", "0.01"}},
        {"-1e-100", 0, {"0", "0", "-1", "0", "-1", "0"}},
        {"0.5", 0, {"1", "0", "1", "0", "0", "1"}},
        // 38 digits with a tie at the cut.
        {"1234567890123456789012345678.1234567850",
         8,
         {"1234567890123456789012345678.12345679", "1234567890123456789012345678.12345678",
          "1234567890123456789012345678.12345679", "1234567890123456789012345678.12345678",
          "1234567890123456789012345678.12345678", "1234567890123456789012345678.12345679"}},
    };
    // The order must match the columns of expected, since the loop pairs them by index.
    const RoundingMode modes[] = {RoundingMode::plain,   RoundingMode::down,  RoundingMode::up,
                                  RoundingMode::bankers, RoundingMode::floor, RoundingMode::ceiling};
    for (const auto& c : cases) {
        for (int m = 0; m < 6; ++m) {
            EXPECT_EQ(d(c.value).rounded(c.scale, modes[m]).description(), c.expected[m])
                << c.value << " to " << c.scale << " in mode " << m;
        }
    }
}

TEST(DecimalRounding, PaddingStopsAt38Digits) {
    const Decimal big = d("12345678901234567890123456789012345.6");
    // The number has 35 digits before the point, which leaves room for three decimals of the five
    // asked for. The value is unchanged, as the next check shows.
    EXPECT_EQ(big.rounded(5, RoundingMode::plain).description(), "12345678901234567890123456789012345.600");
    EXPECT_EQ(big.rounded(5, RoundingMode::plain), big);
    // The digit 1 takes 37 zeros to fill 38 digits, so the exponent stops at -37.
    EXPECT_EQ(d("1").rounded(300, RoundingMode::down).exponent(), -37);
}

TEST(DecimalRemainder, IsExactAndTakesTheDividendsSign) {
    // The remainder has to be exact even when the quotient is far longer than 38 digits, as with
    // 1e100 and 3, so it cannot be worked out from a rounded quotient. The scale is the finer of
    // the two operands, which is why 10 and 2.5 leave 0.0, and the divisor's sign has no effect.
    const struct {
        std::string a, b, remainder;
    } cases[] = {
        {"10.5", "0.25", "0.00"},
        {"0.3", "0.1", "0.0"},
        {"10", "3", "1"},
        {"-10", "3", "-1"},
        {"10", "-3", "1"},
        {"10", "2.5", "0.0"},
        {"5.5", "2", "1.5"},
        {"1e20", "7", "2"},
        {"1e100", "3", "1"},
        {"0.00001", "1e5", "0.00001"},
        {"123456789012345678901234567890", "0.0001", "0.0000"},
        {"7", "1e-120", "0." + repeat('0', 120)},
        {"0", "3", "0"},
        {"99999999999999999999999999999999999999", "1e37", repeat('9', 37)},
    };
    for (const auto& c : cases) {
        const Decimal a = d(c.a), b = d(c.b);
        const Decimal r = a.remainder(b);
        EXPECT_EQ(r.description(), c.remainder) << c.a << " % " << c.b;
        // Being smaller than the divisor and leaving a whole quotient together pin the remainder
        // down: for 10 and 3 the remainder is 1, and (10 - 1) / 3 = 3.
        EXPECT_LT(r.abs(), b.abs()) << c.a << " % " << c.b;
        // What is left after taking the remainder divides into a whole number.
        const Decimal quotient = (a - r) / b;
        EXPECT_EQ(quotient, quotient.rounded(0, RoundingMode::down)) << c.a << " % " << c.b;
    }
    EXPECT_THROW(d("1").remainder(d("0.0")), std::domain_error);
}

TEST(DecimalComparison, ComparesValuesAcrossExponents) {
    // Some pairs cannot be brought to a common exponent within 38 digits, such as 1e127 against 38
    // nines, so the order has to come out right without rounding either side. Even 1e-128 is
    // greater than zero.
    const struct {
        std::string a, b;
        int order; // sign of a - b
    } cases[] = {
        {"1.5", "1.50", 0},
        {"0", "-0", 0},
        {"0.00", "0", 0},
        {"100", "1e2", 0},
        {"1e-128", "0", 1},
        {"-1", "0", -1},
        {"0.1", "0.11", -1},
        {"1e2", "99.999", 1},
        {"-1.5", "-1.49", -1},
        {"1e127", "99999999999999999999999999999999999999", 1},
        {"12345678901234567890.12", "12345678901234567890.120000001", -1},
        {"-0.000001", "-1e-7", -1},
    };
    for (const auto& c : cases) {
        const Decimal a = d(c.a), b = d(c.b);
        EXPECT_EQ((a <=> b) < 0 ? -1 : ((a <=> b) > 0 ? 1 : 0), c.order) << c.a << " vs " << c.b;
        // The swapped comparison must give the opposite sign, which catches a rule that treats the
        // two sides differently.
        EXPECT_EQ((b <=> a) < 0 ? -1 : ((b <=> a) > 0 ? 1 : 0), -c.order) << c.b << " vs " << c.a;
        EXPECT_EQ(a == b, c.order == 0) << c.a << " vs " << c.b;
        if (c.order == 0) {
            // Unordered containers need equal values to have equal hashes, so 1.5 and 1.50 must
            // hash alike although their digits and exponents differ.
            EXPECT_EQ(std::hash<Decimal>{}(a), std::hash<Decimal>{}(b)) << c.a;
        }
    }
    const std::unordered_set<Decimal> set{d("1.5"), d("1.50"), d("1.500"), d("15e-1"), d("-1.5")};
    // The four spellings of 1.5 collapse into one entry; -1.5 is the other.
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(d("-2").sign(), -1);
    EXPECT_EQ(d("0.00").sign(), 0);
    EXPECT_EQ(d("3e-5").sign(), 1);
}

TEST(DecimalConversion, IntValueTruncatesAndSaturates) {
    // Fractions are cut off towards zero, so -12.99 gives -12. Values beyond the range of long
    // long stop at its nearest end instead of wrapping: 9223372036854775808 is one too many and
    // gives LLONG_MAX.
    const struct {
        std::string text;
        long long value;
    } cases[] = {
        {"12.99", 12},
        {"-12.99", -12},
        {"0.5", 0},
        {"1e-100", 0},
        {"15e1", 150},
        {"9223372036854775807", LLONG_MAX},
        {"9223372036854775808", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},
        {"-9223372036854775809", LLONG_MIN},
        {"1e30", LLONG_MAX},
        {"-1e30", LLONG_MIN},
        {"0e50", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d(c.text).intValue(), c.value) << c.text;
}

TEST(DecimalConversion, DoubleValueIsTheNearestDouble) {
    // The expected values are literals converted by the compiler and compared for exact equality,
    // so an error in the last bit fails. The 38 nines times 10^127 come out as 1e165, because a
    // double keeps only about 17 digits.
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"0.1", 0.1},
        {"-0.05", -0.05},
        {"12345678901234567890.12", 12345678901234567890.12},
        {"1e-128", 1e-128},
        {"99999999999999999999999999999999999999e127", 1e165},
        {"0.30000000000000004", 0.30000000000000004},
        {"2.675", 2.675},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d(c.text).doubleValue(), c.value) << c.text;
    EXPECT_EQ(d("-0.00").doubleValue(), 0.0);
}

TEST(DecimalConversion, StreamsItsDescription) {
    std::ostringstream out;
    out << d("-1.50");
    EXPECT_EQ(out.str(), "-1.50");
}

} // namespace
} // namespace hvk
