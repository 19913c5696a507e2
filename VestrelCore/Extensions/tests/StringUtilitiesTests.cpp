/*
 * Checks the text helpers: cleaning, cursor conversion, grouping, masking, shortening, dates,
 * encoding, hashing and the recognition of emails, phone numbers and numeric text. Many tests are
 * tables of inputs and expected results run through one function. Several samples contain emoji,
 * combining accents or broken UTF-8, because bytes, UTF-16 units and characters then give
 * different counts. Sizes of zero that stop the program are tried under a trap that turns the stop
 * into an exception. The numeric test sets the current locale and clears it again at its end.
 */
#include "VestrelCore/Extensions/StringUtilities.h"

#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <list>

namespace hvk {
namespace {

const std::string grinning = "\xF0\x9F\x98\x80"; // U+1F600, two UTF-16 units
const std::string eAcute = "e\xCC\x81";          // "e" and a combining accent: one character

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(StringUtilities, StrippingHtmlTags) {
    // A tag runs from a "<" to the next ">". A "<" with no ">" after it stays, entities are not
    // decoded, and nothing is put in place of a tag, so the line break leaves "failed.Try" without
    // a blank.
    const std::vector<TextCase> cases = {
        {"<p>Your <b>payment</b> failed.<br/>Try again.</p>", "Your payment failed.Try again."},
        {"no tags here", "no tags here"},
        {"a < b", "a < b"},
        {"1 &amp; 2 <i>x</i>", "1 &amp; 2 x"},
        // Removing the first tag forms no new one here, but a nested "<" belongs to the first match.
        {"<<a>b>", "b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strippingHtmlTags(c.input), c.expected) << c.input;
}

TEST(StringUtilities, DigitsAndWhiteSpace) {
    EXPECT_EQ(digitsOnly("CH93 0076-2011"), "9300762011");
    // The literal is split before the 1 because a hex escape takes in every hex digit that follows
    // it.
    EXPECT_EQ(digitsOnly("a\xD9\xA3"
                         "1"),
              "\xD9\xA3"
              "1"); // Arabic-Indic three is a decimal digit
    EXPECT_EQ(digitsOnlyNumber("CHF 1'250"), 1250);
    EXPECT_EQ(digitsOnlyNumber("no digits"), std::nullopt);
    // digitsOnly keeps this digit, but the number conversion does not accept it, so keeping a
    // digit and reading it are two separate rules.
    EXPECT_EQ(digitsOnlyNumber("\xD9\xA3"), std::nullopt);
    // The largest 64-bit value is still read; one more gives nullopt instead of wrapping round.
    EXPECT_EQ(digitsOnlyNumber("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(digitsOnlyNumber("9223372036854775808"), std::nullopt);

    // Only the plain blank is removed here, so the tab stays.
    EXPECT_EQ(removingSpaces(" a b\tc "), "ab\tc");
    // Beyond ASCII white space this also removes the no-break space U+00A0 and the line separator
    // U+2028.
    EXPECT_EQ(removingWhitespaceAndNewlines(" a\tb\nc\r\n d\xC2\xA0"
                                            "e\xE2\x80\xA8"
                                            "f"),
              "abcdef");
    // Each run of white space becomes one blank, at the ends as well, so the result is not
    // trimmed.
    EXPECT_EQ(collapsingWhitespace("  a \n\n b\tc "), " a b c ");
}

TEST(StringUtilities, RemovingEmojisKeepsDigitsAndText) {
    // Unicode gives digits and the number sign the Emoji property too, so that property alone
    // cannot decide what goes. The blanks on both sides of the face stay, which leaves two in a
    // row.
    EXPECT_EQ(removingEmojis("Hi " + grinning + " 12#"), "Hi  12#");
    EXPECT_EQ(removingEmojis("\xE2\x9D\xA4\xEF\xB8\x8F ok"), " ok"); // heart with variation selector 16
    // The digit 1, the variation selector and the enclosing keycap form one character and go
    // together, while the plain 2 stays.
    EXPECT_EQ(removingEmojis("1\xEF\xB8\x8F\xE2\x83\xA3"
                             "2"),
              "2"); // keycap one
    EXPECT_EQ(removingEmojis("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(StringUtilities, CursorArithmetic) {
    // The face takes two UTF-16 units and the letters one each, so 2 + 1 + 1 = 4.
    EXPECT_EQ(utf16Length(grinning + "ab"), 4);
    EXPECT_EQ(utf16Length(eAcute), 2);

    const std::string text = grinning + "ab";
    struct IndexCase {
        int offset;
        int index;
    };
    // An offset gives the character holding the unit just before it. The face covers units 0 and
    // 1, so offsets 1 and 2 both give 0, 3 gives 1 and 4 gives 2. Zero and negative offsets give
    // -1, and offsets past the end give the last character.
    for (const auto& c : std::vector<IndexCase>{{0, -1}, {-3, -1}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {99, 2}})
        EXPECT_EQ(characterIndex(text, c.offset), c.index) << c.offset;
    // An empty text has no last character to fall back on, so the result is -1 even for a positive
    // offset.
    EXPECT_EQ(characterIndex("", 5), -1);

    struct OffsetCase {
        int index;
        int offset;
    };
    // The way back: an index gives the offset just after that character, so 0 gives 2, past both
    // units of the face. Index -1 gives 0, and indexes past the end stop at the full length of 4.
    for (const auto& c : std::vector<OffsetCase>{{-1, 0}, {0, 2}, {1, 3}, {2, 4}, {3, 4}, {50, 4}})
        EXPECT_EQ(utf16Offset(text, c.index), c.offset) << c.index;
    // A combining sequence is one character of two units.
    EXPECT_EQ(utf16Offset(eAcute + "x", 0), 2);
    // Offset 1 lies between the letter and its accent and still belongs to character 0.
    EXPECT_EQ(characterIndex(eAcute + "x", 1), 0);
}

TEST(StringUtilities, IllFormedUtf8CountsEachBadByteAsOneCharacter) {
    const std::string text = "a\xFF\xF0\x9F"
                             "b";        // a stray byte, then a cut four-byte sequence
    EXPECT_EQ(characterCount(text), 5u); // a, three replacement characters, b
    // Each replacement character takes one UTF-16 unit, so both counts are 5 here.
    EXPECT_EQ(utf16Length(text), 5);
    // Index 3 is the last bad byte, the fourth character, so the offset after it is 4.
    EXPECT_EQ(utf16Offset(text, 3), 4);
    EXPECT_EQ(starMasked(text, 1), "****b");
    // Counting and masking accept broken text; this function is the one that reports it.
    EXPECT_FALSE(isValidUtf8(text));
    EXPECT_TRUE(isValidUtf8("Z\xC3\xBCrich " + grinning));
}

TEST(StringUtilities, GroupingBySeparator) {
    // The separator goes between groups only: "abcd" ends without one, and "abcde" ends in a
    // shorter group.
    EXPECT_EQ(insertingSeparator("abcd", 2, " "), "ab cd");
    EXPECT_EQ(insertingSeparator("abcde", 2, "-"), "ab-cd-e");
    EXPECT_EQ(insertingSeparator("", 3, " "), "");
    // Blanks go between characters, so the accent is not parted from its letter.
    EXPECT_EQ(spelledOut("12" + eAcute), "1 2 " + eAcute);
    // The trap must exist before the call, since a group size of 0 is a fatal error that would
    // otherwise stop the program.
    ScopedFatalErrorTrap trap;
    EXPECT_THROW((void)insertingSeparator("ab", 0, " "), FatalErrorStop);
}

TEST(StringUtilities, ChunkingEagerAndLazy) {
    const std::vector<int> values = {1, 2, 3, 4, 5};
    // The last chunk holds what is left over, here only 5. A size equal to the length gives one
    // chunk with no empty one after it, and empty input gives no chunks.
    EXPECT_EQ(chunked(values, 2), (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    EXPECT_EQ(chunked(values, 5), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5}}));
    EXPECT_TRUE(chunked(std::vector<int>{}, 3).empty());

    // A list has no random access, so the lazy version must find the end of a chunk by stepping
    // through it.
    const std::list<char> letters = {'a', 'b', 'c'};
    std::vector<std::string> slices;
    for (auto slice : chunkedSequence(letters, 2))
        slices.emplace_back(slice.begin(), slice.end());
    EXPECT_EQ(slices, (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(chunkedSequence(std::vector<int>{}, 2).begin(), chunkedSequence(std::vector<int>{}, 2).end());

    ScopedFatalErrorTrap trap;
    EXPECT_THROW((void)chunked(values, 0), FatalErrorStop);
}

TEST(StringUtilities, Masking) {
    // The second argument is the number of bullet groups put in front, each of four bullets and a
    // blank. The text itself is not masked, and 0 groups return it alone.
    EXPECT_EQ(bulletMasked("1234", 2), "\u2022\u2022\u2022\u2022 \u2022\u2022\u2022\u2022 1234");
    EXPECT_EQ(bulletMasked("1234", 0), "1234");

    struct StarCase {
        std::string text;
        int visible;
        std::string expected;
    };
    // The count is how many characters at the end stay readable: ten with 4 visible give six
    // stars. Counts of 0, below 0 or equal to the length return the text unchanged. The face is
    // one character and gets one star, not one for each unit.
    for (const auto& c : std::vector<StarCase>{{"0123456789", 4, "******6789"},
                                               {"0123456789", 0, "0123456789"},
                                               {"0123456789", 10, "0123456789"},
                                               {"0123456789", -2, "0123456789"},
                                               {grinning + "ab", 1, "**b"}})
        EXPECT_EQ(starMasked(c.text, c.visible), c.expected) << c.text << " " << c.visible;
}

TEST(StringUtilities, Shortening) {
    // The limit counts digits and not the dot, so "12.3456" with 3 keeps "12.3". The dots at the
    // end appear only when something was cut off.
    EXPECT_EQ(truncatedNumberText("123456", 3), "123...");
    EXPECT_EQ(truncatedNumberText("12.3456", 3), "12.3...");
    EXPECT_EQ(truncatedNumberText("123456", 6), "123456");
    EXPECT_EQ(truncatedNumberText("123456", 9), "123456");

    // Counts back over characters other than dots and keeps the dots between them: 4, 3, 2 and 1
    // give "12.34". If there are fewer than asked for, the result is empty and not the whole text.
    // A dot in front of the last counted character is left out.
    EXPECT_EQ(suffixIgnoringDots("abc12.34", 4), "12.34");
    EXPECT_EQ(suffixIgnoringDots("ab", 4), "");
    EXPECT_EQ(suffixIgnoringDots("....", 1), "");
    EXPECT_EQ(suffixIgnoringDots("a.b", 1), "b");

    // Only the text between the first two dots goes; both dots stay, hence the pair in the result.
    // With a single dot nothing changes.
    EXPECT_EQ(removingTextBetweenFirstDots("report.2023.final.pdf"), "report..final.pdf");
    EXPECT_EQ(removingTextBetweenFirstDots("report.pdf"), "report.pdf");
    // The dash in 12-34 and the accented letter before the 8 vanish without leaving a gap, and the
    // words without digits add no extra blanks.
    EXPECT_EQ(digitGroups("  Ref: 12-34 ab 567\xC3\xA9"
                          "8  "),
              "1234 5678"); // a dropped character does not split a group
    EXPECT_EQ(digitGroups("no digits"), "");
}

TEST(StringUtilities, EqualityIgnoringTruncation) {
    // Sides longer than 64 characters lose their first 64 before they are compared. With this
    // prefix, 70 characters shrink to the last six.
    const std::string prefix(64, 'x');
    // An absent text equals nothing, not even an empty one.
    EXPECT_FALSE(equalsIgnoringTruncation(std::nullopt, ""));
    EXPECT_TRUE(equalsIgnoringTruncation(std::string_view("abc"), "abc"));
    // The view points into a temporary string, which lives until the end of the full expression
    // and so through the comparison.
    EXPECT_TRUE(equalsIgnoringTruncation(std::string_view(prefix + "123456"), "123456"));
    // The rule holds for either argument, so the long text may stand on the right as well.
    EXPECT_TRUE(equalsIgnoringTruncation(std::string_view("123456"), prefix + "123456"));
    EXPECT_FALSE(equalsIgnoringTruncation(std::string_view(prefix + "123456"), "123457"));
    // Exactly 64 characters are not shortened.
    EXPECT_FALSE(equalsIgnoringTruncation(std::string_view(prefix), ""));
    EXPECT_EQ(droppingFirst64IfLonger(prefix + "z"), "z");
    EXPECT_EQ(droppingFirst64IfLonger(prefix), prefix);
    // Equality is canonical: a precomposed accented letter equals its letter with a combining accent.
    const std::string composed = "Caf\xC3\xA9", decomposed = "Cafe\xCC\x81";
    EXPECT_TRUE(equalsIgnoringTruncation(std::string_view(composed), decomposed));
    EXPECT_TRUE(equalsIgnoringTruncation(std::string_view(prefix + composed), decomposed));
    // Canonical equality joins two spellings of the same accented letter but does not ignore the
    // accent.
    EXPECT_FALSE(equalsIgnoringTruncation(std::string_view(composed), "Cafe"));
}

TEST(StringUtilities, SubstringsAroundACharacter) {
    // Both helpers split at the first match, so the second "@" stays in the part after it.
    EXPECT_EQ(substringBefore("user@host@x", "@"), "user");
    EXPECT_EQ(substringAfter("user@host@x", "@"), "host@x");
    // A separator at the very end gives an empty text, while a text without the separator gives
    // nullopt.
    EXPECT_EQ(substringAfter("abc@", "@"), "");
    EXPECT_EQ(substringBefore("abc", "@"), std::nullopt);
    EXPECT_EQ(substringAfter("abc", "@"), std::nullopt);
    // "e" is not the first character of "e" with an accent.
    EXPECT_EQ(substringBefore(eAcute + "e", "e"), eAcute);
}

TEST(StringUtilities, FixedFormatDates) {
    // A fixed zone and the POSIX locale keep the expected seconds independent of the machine's
    // settings.
    const Calendar utc(TimeZone::gmt(), Locale("en_US_POSIX"));
    const auto month = yearMonthDate("2024-03", utc);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->timeIntervalSince1970(), 1709251200.0); // 2024-03-01T00:00:00Z
    // Each function takes its own format over the whole text: a month is no day, and a day is not
    // cut down to its month.
    EXPECT_EQ(isoDayDate("2024-03", utc), std::nullopt);
    EXPECT_EQ(yearMonthDate("2024-03-15", utc), std::nullopt);
    const auto day = isoDayDate("2024-03-15", utc);
    ASSERT_TRUE(day);
    // Fourteen days after the first of the month: 1709251200 + 14 * 86400 = 1710460800.
    EXPECT_EQ(day->timeIntervalSince1970(), 1710460800.0);

    const auto zurich = TimeZone::named("Europe/Zurich");
    ASSERT_TRUE(zurich);
    const auto local = yearMonthDate("2024-03", Calendar(*zurich, Locale("en_US_POSIX")));
    ASSERT_TRUE(local);
    // On the first of March Zurich is one hour ahead of UTC, so its midnight comes 3600 seconds
    // earlier.
    EXPECT_EQ(local->timeIntervalSince1970(), 1709251200.0 - 3600); // midnight local time
}

TEST(StringUtilities, PatternMatching) {
    // A pattern may match anywhere in the text; the anchors in the next line demand the whole of
    // it.
    EXPECT_TRUE(matchesPattern("pin 1234", "\\d{4}"));
    EXPECT_FALSE(matchesPattern("pin 123", "^\\d{4}$"));
    // A pattern that cannot be compiled counts as no match and raises no error.
    EXPECT_FALSE(matchesPattern("anything", "(unclosed"));
    EXPECT_TRUE(matchesPattern(grinning + "x", "^.x$")); // a scalar beyond the basic plane is one "."
}

TEST(StringUtilities, UrlQueryEncoding) {
    // Characters with a meaning inside a query, such as & and =, are escaped so that a value
    // cannot split it. The marks in the sixth case stay as they are.
    const std::vector<TextCase> cases = {
        {" ", "%20"},
        {"&", "%26"},
        {"=", "%3D"},
        {"/", "%2F"},
        {"+", "%2B"},
        {"-_.!~*'()", "-_.!~*'()"},
        {"AZaz09", "AZaz09"},
        // Non-ASCII letters are escaped as their UTF-8 bytes (a query must be ASCII).
        {"Z\xC3\xBCrich", "Z%C3%BCrich"},
        {"\xD0\x96", "%D0%96"},
        {"\xD9\xA3", "%D9%A3"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(urlQueryEncoded(c.input), c.expected) << c.input;
    // A lead byte without its continuation is not valid UTF-8 and gives nullopt, unlike the empty
    // text above, which encodes to an empty text.
    EXPECT_EQ(urlQueryEncoded("\xC3"), std::nullopt);
    EXPECT_EQ(urlQueryEncoded("\xED\xA0\x80"), std::nullopt); // an encoded surrogate
}

TEST(StringUtilities, Sha256DescriptionKeepsItsPersistedForm) {
    // The words in front and the lower-case hex digits are part of the value. A change to either
    // would no longer equal a text stored earlier.
    EXPECT_EQ(sha256Description("abc"),
              "SHA256 digest: ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Description(""),
              "SHA256 digest: e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Text that is not UTF-8 has no description, while the empty text has one like any other.
    EXPECT_EQ(sha256Description("\xFF"), std::nullopt);
}

struct DetectionCase {
    std::string text;
    bool valid;
};

TEST(StringUtilities, EmailRecognition) {
    // The whole text must be one address: a display name, a second address, a word in front, an
    // outer blank or a final dot makes it fail. Domains with accented letters pass both as written
    // and in their xn-- form. Dots may not be doubled or lead the local part, and domain labels
    // may not begin or end with a hyphen.
    const std::vector<DetectionCase> cases = {
        {"anna.muster@example.ch", true},
        {"a@b.ch", true},
        {"anna+bank@example.ch", true},
        {"anna.muster+alerts@mail.example.co.uk", true},
        {"o'neil@example.ie", true},
        {"anna@müller.ch", true},
        {"anna@xn--mller-kva.ch", true},
        {"anna@bücher.xn--p1ai", true},
        {"a@b.c", false}, // five characters
        {"Anna <anna@example.ch>", false},
        {"anna@example.ch bob@example.ch", false},
        {"anna@example", false},
        {"mail anna@example.ch", false},
        {"anna@example.ch.", false},
        {" anna@example.ch", false},
        {"anna..muster@example.ch", false},
        {".anna@example.ch", false},
        {"anna@-example.ch", false},
        {"anna@example-.ch", false},
        {"anna@@example.ch", false},
        {"anna müller@example.ch", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidEmail(c.text), c.valid) << c.text;
}

// Numbers without a country code are read as Swiss.
TEST(StringUtilities, PhoneRecognition) {
    // Blanks, dashes and brackets may group the digits, and a bracketed zero may follow the
    // country code. As with emails, the number must fill the whole text, so even one blank at the
    // end fails. The length has to fit the plan: "+41 79 123 45 6" is one digit short. The last
    // literal is split so that its 0 does not join the hex escape.
    const std::vector<DetectionCase> cases = {
        // Swiss landline and mobile, with and without prefix, blanks, dashes and brackets.
        {"+41 44 123 45 67", true},
        {"0041 44 123 45 67", true},
        {"044 123 45 67", true},
        {"0441234567", true},
        {"(044) 123-45-67", true},
        {"+41791234567", true},
        {"+41 79 123 45 67", true},
        {"0041 79 123 45 67", true},
        {"079 123 45 67", true},
        {"079-123-45-67", true},
        {"+41-79-123-45-67", true},
        {"+41 (0)79 123 45 67", true},
        // German and Liechtenstein numbers need their country code.
        {"+49 30 12345678", true},
        {"0049 30 1234567", true},
        {"+49 151 23456789", true},
        {"+423 235 12 34", true},
        {"00423 235 12 34", true},
        {"+1 650 253 0000", true},
        // Not one whole number.
        {"call +41 44 123 45 67", false},
        {"+41 44 123 45 67 now", false},
        {"0791234567 ", false},
        {"+41 44 123 45 67, 079 123 45 67", false},
        // Not a number of any plan.
        {"1234567890123456789012345678901234567890", false},
        {"+41 79 123 45 6", false},
        {"79 123 45 67", false}, // a Swiss number without its trunk zero
        {"123456", false},
        {"12345", false},
        {"abcdefg", false},
        {"", false},
        {"\xFF\xFE"
         "079 123 45 67",
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidPhoneNumber(c.text), c.valid) << c.text;
}

TEST(StringUtilities, NumericTexts) {
    // The decimal sign depends on the locale, so it is fixed here for "12.5" to be read with a
    // dot.
    Locale::setCurrent(Locale("en_US"));
    EXPECT_TRUE(isNumeric("12.5"));
    EXPECT_TRUE(isNumeric("-3"));
    // The number must take up the whole text; a valid beginning is not enough.
    EXPECT_FALSE(isNumeric("12a"));
    EXPECT_FALSE(isNumeric(""));
    // Removes the override so that later tests do not run under it. The checks above do not end
    // the test when they fail, so this line is still reached.
    Locale::setCurrent(std::nullopt);
}

} // namespace
} // namespace hvk
