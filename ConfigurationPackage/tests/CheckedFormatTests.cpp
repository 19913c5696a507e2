// Texts from the tables are formats only when their placeholders are those of their key; anything
// else is shown as it stands, with no value read.
#include "ConfigurationPackage/CheckedFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace hvk::ConfigurationPackage {
namespace {

using Args = std::vector<TextArgument>;
using Kinds = std::vector<Placeholder>;
constexpr Placeholder T = Placeholder::text;
constexpr Placeholder I = Placeholder::integer;

// A key is split at blanks and its first part is ignored. "odd %d %s x%@" leaves "%d", "%s" and
// "x%@", none of which equals a whole placeholder, so the list is empty.
TEST(KeyPlaceholders, AreThePartsAfterTheNameInOrder) {
    EXPECT_EQ(keyPlaceholders("generic_edit"), Kinds{});
    EXPECT_EQ(keyPlaceholders("startup_maintenance_caption %@ %@"), (Kinds{T, T}));
    EXPECT_EQ(keyPlaceholders("cards_unmasked_details_countdown_text %lld"), Kinds{I});
    EXPECT_EQ(keyPlaceholders("mixed %lld %@"), (Kinds{I, T}));
    EXPECT_EQ(keyPlaceholders("odd %d %s x%@"), Kinds{}) << "only whole \"%@\" and \"%lld\" parts count";
}

// One row of the table below. The kinds are written out rather than taken from a key, so a row
// exercises the check and the filling without keyPlaceholders.
struct FormatCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    Kinds expected;
    Args arguments;
    // For a text that does not fit, this equals `text` character for character, so "%%" stays
    // doubled; in a text that fits, it becomes a single "%".
    std::string result;
    // GoogleTest finds this function by argument-dependent lookup and prints the row with it when
    // a case fails, instead of the raw bytes of the struct.
    friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name << ": \"" << c.text << '"'; }
};

class CheckedFormatTest : public ::testing::TestWithParam<FormatCase> {};

// The locale is the same for all rows. The row with 1234567 expects bare digits, so a formatter
// that grouped them by locale would fail here.
TEST_P(CheckedFormatTest, FillsOnlyMatchingTexts) {
    const auto& c = GetParam();
    EXPECT_EQ(formatChecked(c.text, c.expected, c.arguments, Locale("de_CH")), c.result);
}

// The first group must be filled, the other two must come back untouched. In "%2$@, %1$@" the scan
// marks index 1, then index 0; both are used, so the text is filled as "Meier, Anna". In "%%@ %@"
// it jumps over the first two signs and finds the only placeholder at offset 4. "%1$@ %3$@" fails
// because position 3 gives index 2, past two values. "%1$@ %@" fails at the plain form, since a
// numbered one came before it. In the last group the text may be fine, but the count or kind of
// the values is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckedFormatTest,
    ::testing::Values(
        // Texts that match their key.
        FormatCase{"OneText", "Hello %@!", {T}, {std::string("Anna")}, "Hello Anna!"},
        FormatCase{"TwoTexts",
                   "From %@ to %@",
                   {T, T},
                   {std::string("22:00"), std::string("06:00")},
                   "From 22:00 to 06:00"},
        FormatCase{"IntegerPlainWithoutGrouping", "%lld left", {I}, {std::int64_t{1234567}}, "1234567 left"},
        FormatCase{"NegativeInteger", "%lld", {I}, {std::int64_t{-42}}, "-42"},
        FormatCase{"LargestInteger", "%lld", {I}, {INT64_MIN}, "-9223372036854775808"},
        FormatCase{"NumberedReordered",
                   "%2$@, %1$@",
                   {T, T},
                   {std::string("Anna"), std::string("Meier")},
                   "Meier, Anna"},
        FormatCase{"NumberedRepeated", "%1$lld of %1$lld", {I}, {std::int64_t{3}}, "3 of 3"},
        FormatCase{
            "NumberedMixedKinds", "%2$lld %1$@", {T, I}, {std::string("mails"), std::int64_t{2}}, "2 mails"},
        FormatCase{"PercentInConstant", "100%% sure", {}, {}, "100% sure"},
        FormatCase{"PercentBesidePlaceholder", "%lld%%", {I}, {std::int64_t{5}}, "5%"},
        FormatCase{"EscapedPercentBeforeAt", "%%@ %@", {T}, {std::string("x")}, "%@ x"},
        FormatCase{"ValueInsertedUnchanged", "<%@>", {T}, {std::string("%lld %@ %%")}, "<%lld %@ %%>"},
        FormatCase{"Utf8AroundPlaceholder", "Grüezi %@ – ✓", {T}, {std::string("Zoë")}, "Grüezi Zoë – ✓"},
        FormatCase{"PlainConstant", "Edit", {}, {}, "Edit"},
        // Texts that do not: shown as they stand, "%%" included.
        FormatCase{"StrayTextInConstant", "Hello %@", {}, {}, "Hello %@"},
        FormatCase{"StrayBesideEscapedPercent", "50%% for %@", {}, {}, "50%% for %@"},
        FormatCase{"LonePercentAtEnd", "50%", {}, {}, "50%"},
        FormatCase{"LonePercentBeforeSpace", "50% off", {}, {}, "50% off"},
        FormatCase{"ForeignIntegerForm", "%d left", {I}, {std::int64_t{3}}, "%d left"},
        FormatCase{"ForeignStringForm", "Hello %s", {T}, {std::string("Anna")}, "Hello %s"},
        FormatCase{"WriteBackForm", "%n%@", {T}, {std::string("Anna")}, "%n%@"},
        FormatCase{"WidthOnPlaceholder", "%5@", {T}, {std::string("Anna")}, "%5@"},
        FormatCase{"FloatingForm", "%f", {I}, {std::int64_t{1}}, "%f"},
        FormatCase{"WrongKind", "%lld", {T}, {std::string("Anna")}, "%lld"},
        FormatCase{"MissingPlaceholder", "Hello", {T}, {std::string("Anna")}, "Hello"},
        FormatCase{"ExtraPlaceholder", "%@ and %@", {T}, {std::string("Anna")}, "%@ and %@"},
        FormatCase{"KindsSwapped", "%lld %@", {T, I}, {std::string("a"), std::int64_t{1}}, "%lld %@"},
        FormatCase{
            "PlainAndNumberedMixed", "%1$@ %@", {T, T}, {std::string("a"), std::string("b")}, "%1$@ %@"},
        FormatCase{"NumberedLeavesOneOut", "%2$@", {T, T}, {std::string("a"), std::string("b")}, "%2$@"},
        FormatCase{
            "NumberedPastTheEnd", "%1$@ %3$@", {T, T}, {std::string("a"), std::string("b")}, "%1$@ %3$@"},
        FormatCase{"NumberedZero", "%0$@", {T}, {std::string("a")}, "%0$@"},
        FormatCase{"NumberedWrongKind", "%1$lld", {T}, {std::string("a")}, "%1$lld"},
        FormatCase{
            "AbsurdPosition", "%99999999999999999999$@", {T}, {std::string("a")}, "%99999999999999999999$@"},
        // The values, not the text, are off: nothing is read either.
        FormatCase{"TooFewValues", "Hello %@", {T}, {}, "Hello %@"},
        FormatCase{"ValueOfWrongKind", "Hello %@", {T}, {std::int64_t{7}}, "Hello %@"},
        FormatCase{"ValueForAConstant", "100%% sure", {}, {std::string("x")}, "100%% sure"}),
    [](const auto& info) { return std::string(info.param.name); });

// packageText returns the key when no text is found, so a key has to pass as a text for its own
// placeholders. If it did not, the values would be missing from what is shown.
TEST(CheckedFormat, TheKeyItselfMatchesItsOwnPlaceholders) {
    // Covers two texts, one integer, one text and none. For the last, the scan finds no '%' and
    // zero placeholders equal the zero expected.
    for (const char* key : {"startup_maintenance_caption %@ %@", "documents_mark_as_read_with_number %lld",
                            "trading_summary_approximate_order_amount_text %@", "generic_edit"})
        EXPECT_TRUE(placeholdersMatch(key, keyPlaceholders(key))) << key;
    // Only the placeholders are replaced; the name part of the key stays in the result.
    EXPECT_EQ(formatChecked("startup_maintenance_caption %@ %@",
                            keyPlaceholders("startup_maintenance_caption %@ %@"),
                            Args{std::string("22:00"), std::string("06:00")}, Locale("en_US")),
              "startup_maintenance_caption 22:00 06:00");
}

} // namespace
} // namespace hvk::ConfigurationPackage
