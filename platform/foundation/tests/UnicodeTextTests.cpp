// Normal forms, canonical equivalence, diacritic removal and scalar sets over UTF-8 texts.
#include "foundation/CharacterSet.h"
#include "foundation/UnicodeNormalization.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

using unicode::NormalizationForm;

const std::string composedU = "\xC3\xBC";         // ü
const std::string decomposedU = "u\xCC\x88";      // u + U+0308
const std::string ligatureFi = "\xEF\xAC\x81";    // U+FB01

TEST(UnicodeNormalization, EachFormComposesOrDecomposes) {
    struct Case {
        std::string text;
        NormalizationForm form;
        std::string expected;
    } cases[] = {
        {decomposedU, NormalizationForm::nfc, composedU},
        {composedU, NormalizationForm::nfd, decomposedU},
        {ligatureFi, NormalizationForm::nfc, ligatureFi},
        {ligatureFi, NormalizationForm::nfkc, "fi"},
        {"Z" + composedU + "rich", NormalizationForm::nfkd, "Z" + decomposedU + "rich"},
        {"", NormalizationForm::nfc, ""},
        // Ill-formed bytes come back as U+FFFD, never as invalid UTF-8.
        {"a\xFF", NormalizationForm::nfc, "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unicode::normalized(c.text, c.form), c.expected) << c.text;
}

TEST(UnicodeNormalization, CanonicalEquivalenceIgnoresCompositionButNotCompatibility) {
    EXPECT_TRUE(unicode::isCanonicallyEquivalent(composedU, decomposedU));
    EXPECT_TRUE(unicode::isCanonicallyEquivalent("", ""));
    // Ordering of combining marks of different classes does not matter: U+0323 below, U+0307 above.
    EXPECT_TRUE(unicode::isCanonicallyEquivalent("s\xCC\xA3\xCC\x87", "s\xCC\x87\xCC\xA3"));
    EXPECT_FALSE(unicode::isCanonicallyEquivalent(ligatureFi, "fi"));
    EXPECT_FALSE(unicode::isCanonicallyEquivalent(composedU, "u"));
}

TEST(UnicodeNormalization, StrippingDiacriticsKeepsLettersWithoutMarks) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", "Creme brulee"},
        {decomposedU + "ber", "uber"},
        {"Stra\xC3\x9F" "e", "Stra\xC3\x9F" "e"}, // ß has no mark
        {"\xC3\xB8", "\xC3\xB8"},                 // ø neither
        {"\xC3\xB7", "\xC3\xB7"},                 // division sign
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unicode::strippingDiacritics(c.text), c.expected) << c.text;
}

TEST(CharacterSet, RangesMergeAndInvertOverScalars) {
    const CharacterSet digits{{'0', '9'}};
    const CharacterSet lettersAndDigits = CharacterSet{{'a', 'f'}, {'0', '4'}}.united(CharacterSet{{'5', '9'}, {'c', 'z'}});
    EXPECT_EQ(lettersAndDigits.ranges(), (std::vector<CharacterSet::Range>{{'0', '9'}, {'a', 'z'}}));
    const auto others = digits.inverted();
    EXPECT_EQ(others.ranges(),
              (std::vector<CharacterSet::Range>{{0, '0' - 1}, {'9' + 1, 0xD7FF}, {0xE000, 0x10FFFF}}));
    EXPECT_FALSE(others.contains('5'));
    EXPECT_TRUE(others.contains(0x1F600));
    EXPECT_EQ(others.inverted(), digits);
    EXPECT_EQ(CharacterSet().inverted().inverted(), CharacterSet());
    // Beyond the last scalar nothing is kept, and the inverse stays within the scalars.
    EXPECT_EQ((CharacterSet{{0x10FFF0, 0x7FFFFFFF}, {0x110000, 0x110010}}.ranges()),
              (std::vector<CharacterSet::Range>{{0x10FFF0, 0x10FFFF}}));
    EXPECT_EQ((CharacterSet{{0x110000, 0x110010}}.inverted()), CharacterSet().inverted());
    EXPECT_FALSE(CharacterSet().inverted().contains(0xD800));
    EXPECT_TRUE(CharacterSet::characters("a\xE2\x82\xAC").contains(0x20AC));
    for (char32_t newline : {U'\n', U'\r', U'\x0B', U'\x0C', U'\x85', U'\u2028', U'\u2029'})
        EXPECT_TRUE(CharacterSet::newlines().contains(newline)) << static_cast<unsigned>(newline);
    EXPECT_FALSE(CharacterSet::newlines().contains(U'\t'));
}

TEST(CharacterSet, TextIsCutAtEveryScalarOfTheSet) {
    const auto blanks = CharacterSet::characters(" \t");
    EXPECT_EQ(removingCharacters("a b\tc", blanks), "abc");
    EXPECT_EQ(replacingCharacters("a b\tc", blanks, "--"), "a--b--c");
    EXPECT_EQ(removingCharacters("", blanks), "");
    // A combining mark is a scalar of its own: removing it leaves its base letter.
    EXPECT_EQ(removingCharacters(decomposedU, CharacterSet{{0x0300, 0x036F}}), "u");
    // Ill-formed bytes are U+FFFD: kept as that character, or removed with it.
    EXPECT_EQ(removingCharacters("a\xFF" "b", blanks), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(removingCharacters("a\xFF" "b", CharacterSet{{0xFFFD, 0xFFFD}}), "ab");
}

} // namespace
} // namespace hvk
