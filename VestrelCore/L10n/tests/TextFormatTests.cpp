/*
 * Pins down what formatText does with each format and value list, mostly through one table of
 * cases run as a parameterized test. Two plain tests add what the table leaves out: the decimal
 * separator of several locales, and doubles that are huge, negative or not finite.
 */
#include "VestrelCore/L10n/TextFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct FormatCase {
    const char* name;
    std::string format;
    std::vector<TextArgument> arguments;
    std::string expected;
};

class TextFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatTest, FillsOnlyWhatItHasValuesFor) {
    const auto& c = GetParam();
    // One fixed locale for all cases keeps the decimal point in the expected texts constant.
    EXPECT_EQ(formatText(c.format, c.arguments, Locale("en_US")), c.expected);
}

using Args = std::vector<TextArgument>;

// A specifier of the wrong type still uses up its value: "%lld / %@" with "a" and 2 stays as
// written, whereas %@ would have shown "a" had %lld left it unclaimed. An unsupported one uses
// none, so "%s %@" with "a" gives "%s a". Inserted values are not scanned again, which the last
// case checks with a value full of percent signs.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormatTest,
    ::testing::Values(
        FormatCase{"plain", "no values", {}, "no values"},
        FormatCase{"text", "Owner %@", Args{std::string("Anna")}, "Owner Anna"},
        FormatCase{"integer", "%lld selected", Args{std::int64_t(-3)}, "-3 selected"},
        FormatCase{"largeInteger", "%lld", Args{std::int64_t(9223372036854775807)}, "9223372036854775807"},
        FormatCase{"floatDefaultPrecision", "%f", Args{2.5}, "2.500000"},
        FormatCase{"floatPrecision", "%.2f %@", Args{12.345, std::string("CHF")}, "12.35 CHF"},
        FormatCase{"twoTexts", "%@ (%@)", Args{std::string("1.0"), std::string("7")}, "1.0 (7)"},
        FormatCase{"doubledPercent", "100%% sure", {}, "100% sure"},
        FormatCase{"percentAtEnd", "50%", {}, "50%"},
        FormatCase{"positional", "%2$@ %1$@", Args{std::string("a"), std::string("b")}, "b a"},
        FormatCase{"moreSpecifiersThanValues", "%@ and %@ and %lld", Args{std::string("x")},
                   "x and %@ and %lld"},
        FormatCase{"noValuesAtAll", "generic_selected_voice %lld", {}, "generic_selected_voice %lld"},
        FormatCase{"positionPastTheList", "%3$@", Args{std::string("a")}, "%3$@"},
        FormatCase{"positionZero", "%0$@", Args{std::string("a")}, "%0$@"},
        FormatCase{"writeCountIsText", "%n%@", Args{std::string("a")}, "%na"},
        FormatCase{"cStringIsText", "%s %@", Args{std::string("a")}, "%s a"},
        FormatCase{"intIsText", "%d %i %x %p", Args{std::int64_t(1)}, "%d %i %x %p"},
        FormatCase{"wrongTypeStaysText", "%lld / %@", Args{std::string("a"), std::int64_t(2)}, "%lld / %@"},
        FormatCase{"textValueNotReadAsFloat", "%f", Args{std::string("1.5")}, "%f"},
        FormatCase{"hugePrecisionIsText", "%.99f", Args{1.0}, "%.99f"},
        FormatCase{"hugePositionIsText", "%99999999$@", Args{std::string("a")}, "%99999999$@"},
        FormatCase{"percentInValueStays", "%@", Args{std::string("%@ %n %%")}, "%@ %n %%"}),
    [](const auto& info) { return std::string(info.param.name); });

// The value is above a thousand, so a grouping separator slipping in would fail these rows as
// well.
TEST(TextFormat, FloatUsesTheLocaleDecimalSeparator) {
    const Args value{1234.5};
    struct Row {
        const char* locale;
        std::string expected;
    };
    for (const Row& row : {Row{"de_DE", "1234,50"}, Row{"fr_FR", "1234,50"}, Row{"en_US", "1234.50"},
                           Row{"de_CH", "1234.50"}}) {
        EXPECT_EQ(formatText("%.2f", value, Locale(row.locale)), row.expected) << row.locale;
    }
}

TEST(TextFormat, FloatValuesAtTheEdges) {
    // 1e300 has 301 digits before the decimal point. Only the length is compared, because the
    // nearest double is not exactly a one followed by zeros.
    EXPECT_EQ(formatText("%.0f", Args{1e300}, Locale("en_US")).size(), 301u);
    EXPECT_EQ(formatText("%f", Args{-0.5}, Locale("en_US")), "-0.500000");
    // Values that are not finite come out as words, without the six decimals %f otherwise gives.
    EXPECT_EQ(formatText("%f", Args{std::numeric_limits<double>::quiet_NaN()}, Locale("en_US")), "nan");
    EXPECT_EQ(formatText("%f", Args{-std::numeric_limits<double>::infinity()}, Locale("en_US")), "-inf");
}

} // namespace
} // namespace hvk
