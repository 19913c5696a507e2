/*
 * Checks a regular expression wrapper that takes patterns and text as UTF-8 and reports matches as
 * byte ranges. Making an expression gives an optional, which is empty when the pattern does not
 * compile, so the tests assert it before use. A table of cases drives the matching tests, and
 * separate tests cover replacement and the case option.
 */
#include "foundation/RegularExpression.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using Range = RegularExpression::Range;

// The patterns fail for different reasons: an open group, an open character class, a repeat with
// nothing to repeat and an unknown property name.
TEST(RegularExpression, PatternsThatDoNotCompileGiveNone) {
    for (const char* pattern : {"(", "[a-", "*", "\\p{NoSuchClass}"})
        EXPECT_FALSE(RegularExpression::make(pattern).has_value()) << pattern;
    EXPECT_TRUE(RegularExpression::make("(?<=a)b\\z").has_value());
}

// The expected ranges are pairs of start and length in bytes, in text order. An empty list means
// the pattern must not match at all.
struct MatchCase {
    const char* pattern;
    std::string text;
    std::vector<Range> expected;
};

class RegularExpressionMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegularExpressionMatches, GivesByteRangesInTheUtf8Text) {
    const auto& c = GetParam();
    auto regex = RegularExpression::make(c.pattern);
    ASSERT_TRUE(regex);
    EXPECT_EQ(regex->matches(c.text), c.expected);
    // Ties the two calls together: a match is reported exactly when the list of ranges is not
    // empty.
    EXPECT_EQ(regex->hasMatch(c.text), !c.expected.empty());
}

// In the second case the digits 12 start at byte 2, after the two-byte letter. A space and four
// emoji bytes follow, which puts 3 at byte 9. The literal is split there because a hex escape
// would otherwise take the digits after it as part of itself.
INSTANTIATE_TEST_SUITE_P(Cases, RegularExpressionMatches,
                         ::testing::Values(MatchCase{"<[^>]*>", "a<b>c</b>", {{1, 3}, {5, 4}}},
                                         // "ä" is two bytes, the emoji four: offsets stay in bytes.
                                         MatchCase{"\\d+",
                                                   "\xC3\xA4"
                                                   "12 \xF0\x9F\x98\x80"
                                                   "3",
                                                   {{2, 2}, {9, 1}}},
                                         // Non-ASCII decimal digits belong to \p{Nd}.
                                         MatchCase{"\\p{Nd}", "a\xD9\xA3", {{1, 2}}},
                                         // Grapheme clusters: "e" with a combining accent is one.
                                         MatchCase{"\\X", "e\xCC\x81x", {{0, 3}, {3, 1}}},
                                         MatchCase{"(?<=a)b", "ab cb", {{1, 1}}},
                                         MatchCase{"b\\z", "bab", {{2, 1}}}, MatchCase{"x", "", {}},
                                         // An invalid byte is one U+FFFD and does not shift later ranges.
                                         MatchCase{"\\uFFFD|z", "\xFFz", {{0, 1}, {1, 1}}}));

TEST(RegularExpression, ReplacesEveryMatchLiterally) {
    auto regex = RegularExpression::make("[\\s\\n]+");
    ASSERT_TRUE(regex);
    EXPECT_EQ(regex->replacingMatches("  a \n\t b  ", " "), " a b ");
    EXPECT_EQ(regex->replacingMatches("ab", "$1"), "ab");
    auto digits = RegularExpression::make("\\d");
    ASSERT_TRUE(digits);
    // A dollar sign or backslash in the replacement has no special meaning, so both digits turn
    // into the same three characters.
    EXPECT_EQ(digits->replacingMatches("a1b2", "$0\\"), "a$0\\b$0\\");
}

TEST(RegularExpression, CaseInsensitiveOption) {
    auto regex = RegularExpression::make("abc", {.caseInsensitive = true});
    ASSERT_TRUE(regex);
    // The range is in the original text: x takes byte 0 and the match covers the three bytes after
    // it.
    EXPECT_EQ(regex->firstMatch("xABC"), (Range{1, 3}));
    EXPECT_FALSE(RegularExpression::make("abc")->hasMatch("ABC"));
}

} // namespace
} // namespace hvk
