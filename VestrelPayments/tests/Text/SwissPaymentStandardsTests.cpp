// The payment text operations: what the note sanitizer replaces, strips and drops, and what the
// plain filter of names and addresses keeps.
#include "VestrelPayments/Text/SwissPaymentStandards.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

struct TextCase {
    std::string text;
    std::string expected;
};

TEST(SwissPaymentStandards, TheSanitizerReplacesThenStripsThenDrops) {
    const TextCase withoutNewlines[] = {
        {"Gr\xC3\xBC\xC3\x9F" "e aus Z\xC3\xBCrich", "Gruesse aus Zuerich"},
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", "Creme brulee"},
        {"10 \xE2\x82\xAC / 5 $", "10 EUR / 5 USD"},
        {"\xC2\xA3 und \xC2\xA5", "GBP und JPY"},
        {"a@b#c!", "abc"},
        {"line1\nline2", "line1line2"},
        {"\xC3\x84rger \xC3\x96l \xC3\x9C" "ber", "Aerger Oel Ueber"},
        // Capital sharp s is one letter.
        {"\xE1\xBA\x9E", "S"},
        // A decomposed a with its diaeresis is the key "ä".
        {"Ma\xCC\x88rz", "Maerz"},
        // Replaced before the accents go: not "Zurich".
        {"Zu\xCC\x88rich", "Zuerich"},
        // ß that is typed stays ss; the division sign passes; ÿ loses its accent, Æ and ø go.
        {"\xC3\xB7 \xC3\xBF \xC3\x86\xC3\xB8", "\xC3\xB7 y "},
        // Emoji, Cyrillic, Chinese, tab and an ill-formed byte.
        {"ok\xF0\x9F\x98\x80\xD0\x96\xE4\xB8\xAD\t\xFF", "ok"},
        // Control and format characters of a paste: NUL, bell, DEL, zero-width space, right-to-left
        // override, byte order mark; an emoji family joined with zero-width joiners and a flag.
        {std::string("A\0B", 3) + "\x07" "C\x7F\xE2\x80\x8B\xE2\x80\xAE\xEF\xBB\xBF" "D", "ABCD"},
        {"x\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD" "y", "xy"},
        {"", ""},
    };
    for (const auto& c : withoutNewlines)
        EXPECT_EQ(sanitizedPaymentText(c.text, false), c.expected) << c.text;
    // A long paste: every umlaut becomes two letters; the length limit is the field's, after this.
    std::string umlauts, spelled;
    for (int i = 0; i < 500; ++i) {
        umlauts += "\xC3\xA4";
        spelled += "ae";
    }
    EXPECT_EQ(sanitizedPaymentText(umlauts, false), spelled);

    const TextCase withNewlines[] = {
        {"line1\nline2", "line1\nline2"},
        {"a\r\nb\xE2\x80\xA8" "c", "a\r\nb\xE2\x80\xA8" "c"},
        {"tab\there", "tabhere"},
        {"", ""},
    };
    for (const auto& c : withNewlines)
        EXPECT_EQ(sanitizedPaymentText(c.text, true), c.expected) << c.text;
}

TEST(SwissPaymentStandards, TheFilterKeepsAllowedCharactersAsTheyAre) {
    const TextCase cases[] = {
        {"\xC3\xA9\xC3\xA4\xC3\x9F", "\xC3\xA9\xC3\xA4\xC3\x9F"},
        {"5\xE2\x82\xAC a@b!c~d", "5 abcd"},
        {"\xC3\x85" "se \xC3\xBD\xC3\xBF", "se \xC3\xBD"},
        {"\xF0\x9F\x98\x80\xD0\x96\xE4\xB8\xAD", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filteredToAllowedCharacters(c.text), c.expected) << c.text;
}

TEST(SwissPaymentStandards, TheSetsHoldExactlyTheStandardsCharacters) {
    const auto count = [](const CharacterSet& set) {
        std::size_t n = 0;
        for (const auto& range : set.ranges())
            n += range.last - range.first + 1;
        return n;
    };
    using S = SwissPaymentStandards;
    EXPECT_EQ(count(S::latinLettersAndDigits()), 62u);
    EXPECT_EQ(count(S::restrictedCharacters()), 62u + 11u);
    EXPECT_EQ(count(S::extendedCharacters()), 62u + 24u);
    EXPECT_EQ(count(S::accentedLetters()), 47u);
    EXPECT_EQ(count(S::allowedCharacters()), 62u + 24u + 47u);
    for (char32_t absent : {U'!', U'#', U'$', U'%', U'<', U'=', U'>', U'@', U'\\', U'~', U'\u00C3', U'\u00C5',
                            U'\u00E3', U'\u00E5', U'\u00D5', U'\u00F5', U'\u00C6', U'\u00E6', U'\u00D8', U'\u00F8',
                            U'\u00D0', U'\u00F0', U'\u00DE', U'\u00FE', U'\u00DD', U'\u00FF'})
        EXPECT_FALSE(S::allowedCharacters().contains(absent)) << static_cast<unsigned>(absent);
    for (char32_t present : {U'\u00B4', U'`', U'^', U'|', U'\u00FD', U'\u00F7', U'\u00D1', U'\u00DF'})
        EXPECT_TRUE(S::allowedCharacters().contains(present)) << static_cast<unsigned>(present);
    EXPECT_FALSE(S::restrictedCharacters().contains(U'&'));
    EXPECT_TRUE(S::restrictedCharacters().contains(U'+'));
    EXPECT_FALSE(S::accentedLetters().contains(U'a'));
    EXPECT_EQ(S::paymentTextReplacements().size(), 12u);
}

} // namespace
} // namespace hvk
