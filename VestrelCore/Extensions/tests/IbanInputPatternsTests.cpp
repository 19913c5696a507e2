/*
 * Pins the form checks for payment input: table rows pair a text with the verdict expected from
 * each check. The checks for IBAN beginnings, ISINs and town lines are then compared with
 * fullyMatches(), which serves as the reference through an equivalent pattern. That comparison
 * holds for ASCII texts of moderate length, so long texts get tests of their own: the checks still
 * decide them, while fullyMatches() gives up.
 */
#include "VestrelCore/Extensions/IbanInputPatterns.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

TEST(IbanInputPrefix, FollowsTheTypingOfAnIban) {
    // Letter case matters by position. The two country letters may be small, but from the fifth
    // character on only capitals and digits pass, so "ch93ABC" is accepted and "CH93007a" is not.
    // A blank is refused anywhere, so grouped input has to lose its blanks before it gets here.
    const std::pair<std::string, bool> cases[] = {
        {"C", true},
        {"CH", true},
        {"ch", true},
        {"C1", false},
        {"1", false},
        {"CH9", true},
        {"CH93", true},
        {"CH9A", false},
        {"CHA", false},
        {"CH930", true},
        {"CH93 ", false},
        {"CH93 0076", false},
        {"CH9300762011", true},
        {"CH93007a", false},
        {"ch93ABC", true},
        {"", false},
        {"\u00C4", false},
        {"CH93\u00C4", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(isIbanInputPrefix(text), expected) << '"' << text << '"';
}

TEST(RecipientNameInput, TellsNamesFromAccounts) {
    const struct {
        std::string text;
        bool threeDigits, countryCheckDigits, name;
    } cases[] = {
        {"Anna Muster", false, false, true},   {"123 Main Street", true, false, false},
        {"12 Apostles", false, false, true},   {"ch93", false, true, false},
        {"Muster AG CH9", false, true, false}, {"Room B12", false, false, true},
        {"ab1", false, true, false},           {"M\u00FCller", false, false, true},
        {"\u00E4b1", false, false, true},      {"", false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(startsWithThreeDigits(c.text), c.threeDigits) << c.text;
        EXPECT_EQ(containsCountryCheckDigits(c.text), c.countryCheckDigits) << c.text;
        EXPECT_EQ(isRecipientNameInput(c.text), c.name) << c.text;
    }
}

TEST(FormTests, MatchIsinsAndZipTownLines) {
    const std::pair<std::string, bool> isins[] = {
        {"CH0012032048", true},   {"US0378331005", true},  {"ch0012032048", true},  {"CH001203204", false},
        {"CH00120320481", false}, {"CH00120320a8", false}, {"1H0012032048", false}, {"", false},
    };
    for (const auto& [text, expected] : isins)
        EXPECT_EQ(isIsinFormat(text), expected) << text;

    // At least four digits, one blank, then at least one more character, which may itself be a
    // blank: that is why "8001  " passes and "8001 " fails. Line breaks and bytes that are not
    // UTF-8 are refused.
    const std::pair<std::string, bool> lines[] = {
        {"8001 Z\u00FCrich", true}, {"3000 Bern", true},  {"12345 Town", true}, {"800 Z\u00FCrich", false},
        {"8001Z\u00FCrich", false}, {"8001 ", false},     {"8001  ", true},     {"8001 Bern\nx", false},
        {"8001 Bern\r", false},     {"Bern 8001", false}, {"", false},          {"8001 \xFF", false},
    };
    for (const auto& [text, expected] : lines)
        EXPECT_EQ(isZipAndTownLine(text), expected) << text;
}

// The form tests are matched by hand; on ASCII input they agree with their patterns.
TEST(FormTests, AgreeWithTheirPatterns) {
    const std::string inputs[] = {
        "",
        "C",
        "CH",
        "c1",
        "CH9",
        "CH93",
        "CH9A",
        "CH93 ",
        "CH930",
        "CH93ab",
        "CH93AB",
        "CH0012032048",
        "ch0012032048",
        "CH00120320481",
        "8001 Bern",
        "8001 ",
        "800 Bern",
        "8001  x",
        "8001 Bern\n",
        "12 3456 x",
        "AB12CD34EF56",
        "ab12cd34ef56",
    };
    // Only checks with one fixed pattern fit this table; the IBAN prefix needs a pattern that
    // depends on the length and is compared separately below.
    const struct {
        bool (*test)(std::string_view);
        const char* pattern;
    } forms[] = {
        {isIsinFormat, "[A-Za-z]{2}[A-Z0-9]{10}"},
        {isZipAndTownLine, "[0-9]{4,} .{1,}.*"},
    };
    for (const auto& form : forms)
        for (const auto& text : inputs)
            EXPECT_EQ(form.test(text), fullyMatches(text, form.pattern)) << form.pattern << " on " << text;
    for (const auto& text : inputs) {
        // Picks the pattern by the number of characters typed: "c1" is held against letters only
        // and fails, "CH9" against two letters and one or two digits, and "CH930" against the full
        // form with an open end.
        const char* pattern = text.size() <= 2   ? "[A-Za-z]{1,2}"
                              : text.size() <= 4 ? "[A-Za-z]{2}[0-9]{1,2}"
                                                 : "[A-Za-z]{2}[0-9]{2}[A-Z0-9]+";
        EXPECT_EQ(isIbanInputPrefix(text), fullyMatches(text, pattern)) << text;
    }
}

TEST(FullyMatches, NeedsExactlyOneMatchCoveringTheText) {
    // Matches are counted, not just found: "a|b" on "ab" gives two matches of one character each,
    // so the text is not covered by one. A malformed pattern such as "(" yields false instead of
    // an exception.
    const struct {
        std::string text, pattern;
        bool expected;
    } cases[] = {
        {"abc", "[a-z]+", true},
        {"abc", "[a-z]", false},
        {"abc1", "[a-z]+", false},
        {"ab", "a|b", false},
        {"", "", true},
        {"abc", "(", false},
        {"abc", "[a-", false},
        {"CH93", "CH[0-9]{2}", true},
        {"xCH93", "CH[0-9]{2}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fullyMatches(c.text, c.pattern), c.expected) << c.pattern << " on " << c.text;
}

TEST(FormTests, HandleLongInput) {
    const std::string longLine = "8001 " + std::string(200000, 'x');
    EXPECT_TRUE(isZipAndTownLine(longLine));
    EXPECT_FALSE(isIsinFormat(longLine));
    EXPECT_FALSE(isIbanInputPrefix(std::string(200000, 'A')));
    EXPECT_TRUE(isIbanInputPrefix("CH93" + std::string(200000, 'A')));
    // The only digit is the very last character, so the search for two letters and a digit has to
    // run through the whole text to refuse it.
    EXPECT_FALSE(isRecipientNameInput(std::string(200000, 'a') + "1"));
}

TEST(FullyMatches, RefusesTextTooLongForTheEngine) {
    const std::string pattern = "[0-9]{4,} .{1,}.*";
    // The prefix "8001 " has 5 characters, so 5 + 2043 = 2048 is the longest text accepted and
    // 2049 is refused although the pattern fits. A false result for long text therefore does not
    // mean a mismatch.
    EXPECT_TRUE(fullyMatches("8001 " + std::string(2043, 'x'), pattern));
    EXPECT_FALSE(fullyMatches("8001 " + std::string(2044, 'x'), pattern));
    EXPECT_FALSE(fullyMatches("8001 " + std::string(200000, 'x'), pattern));
}

} // namespace
} // namespace hvk
