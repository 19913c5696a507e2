/*
 * Tests the hyphenation service through its functions: which locales have a dictionary, where the
 * points fall, how the folder setting and reading ahead act, and the conversions between UTF-8 and
 * UTF-16. pointsOf gathers a text's points by calling the service repeatedly, so the expected
 * values are lists of UTF-16 offsets. The dictionary folder is a setting that outlives a test, so
 * a test that changes it has to set it back.
 */
#include "hyphenation/Hyphenation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace hvk {
namespace {

// Malformed UTF-8 in a test's text makes value() throw, which fails the test.
std::u16string u16(std::string_view text) {
    return utf16Text(text).value();
}

// Every point of the text, found as the text layout asks for them: from the end backwards.
std::vector<std::ptrdiff_t> pointsOf(std::string_view text, const char* locale) {
    const auto units = u16(text);
    std::vector<std::ptrdiff_t> points;
    std::size_t position = units.size();
    for (;;) {
        auto point = hyphenationLocationBeforeIndex(units, position, {0, position}, Locale(locale));
        if (point <= 0)
            break;
        points.insert(points.begin(), point);
        // The point found becomes both the index and the end of the range, so the next call has to
        // return a smaller one. For Zahlungsauftrag the calls give 11, 8, 3 and then none.
        position = static_cast<std::size_t>(point);
    }
    return points;
}

TEST(Hyphenation, IsAvailableForTheInstalledLanguagesOnly) {
    if (!std::filesystem::exists("/usr/share/hyphen/hyph_de_CH.dic"))
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    for (const char* locale : {"de", "de_CH", "de-CH", "en", "en_US", "en_GB"})
        EXPECT_TRUE(isHyphenationAvailableForLocale(Locale(locale))) << locale;
    // A region that exists, as in xx_CH, does not make up for an unknown language.
    for (const char* locale : {"xx", "xx_CH", "zz_ZZ"})
        EXPECT_FALSE(isHyphenationAvailableForLocale(Locale(locale))) << locale;
}

TEST(Hyphenation, FindsThePointsOfGermanAndEnglishWords) {
    if (!std::filesystem::exists("/usr/share/hyphen/hyph_de_CH.dic"))
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    // Points from the installed TeX patterns, as UTF-16 offsets.
    EXPECT_EQ(pointsOf("Zahlungsauftrag", "de_CH"), (std::vector<std::ptrdiff_t>{3, 8, 11}));    // Zah-lungs-auf-trag
    // ü is one UTF-16 unit but two UTF-8 bytes: über ends at 5 + 4 = 9, where a count of bytes
    // would give 10.
    EXPECT_EQ(pointsOf("Kontoübersicht", "de_CH"), (std::vector<std::ptrdiff_t>{3, 5, 9}));     // Kon-to-über-sicht
    EXPECT_EQ(pointsOf("ZAHLUNGSAUFTRAG", "de"), pointsOf("zahlungsauftrag", "de"));             // case never matters
    EXPECT_EQ(pointsOf("hyphenation", "en_US"), (std::vector<std::ptrdiff_t>{2, 6}));           // hy-phen-ation
    EXPECT_TRUE(pointsOf("Bank", "de").empty());
    EXPECT_TRUE(pointsOf("a", "en").empty());
    EXPECT_TRUE(pointsOf("", "en").empty());
    EXPECT_TRUE(pointsOf("Zahlungsauftrag", "xx").empty());
}

TEST(Hyphenation, CountsInUtf16AndStaysInsideWordsAndTheRange) {
    if (!std::filesystem::exists("/usr/share/hyphen/hyph_de_CH.dic"))
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    // An emoji (two UTF-16 units) before the word moves every point by two.
    auto plain = pointsOf("Zahlungsauftrag", "de");
    auto shifted = pointsOf("\U0001F600Zahlungsauftrag", "de");
    // The loop reads shifted by plain's indices, so unequal sizes have to end the test here.
    ASSERT_EQ(plain.size(), shifted.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(shifted[i], plain[i] + 2);
    // Two words: the points of both, never at a word's edge.
    EXPECT_EQ(pointsOf("Zahlungsauftrag Kontoübersicht", "de"), (std::vector<std::ptrdiff_t>{3, 8, 11, 19, 21, 25}));
    const auto text = u16("Zahlungsauftrag");
    // The point must lie before the index: 11 is itself a point, yet the answer is 8.
    EXPECT_EQ(hyphenationLocationBeforeIndex(text, 11, {0, 11}, Locale("de")), 8);
    // The range is a start and a length, so {8, 7} covers the units from 8 up to 15.
    EXPECT_EQ(hyphenationLocationBeforeIndex(text, 15, {8, 7}, Locale("de")), 11);
    // A point at the range's very start does not count, which leaves none in {11, 4}.
    EXPECT_EQ(hyphenationLocationBeforeIndex(text, 15, {11, 4}, Locale("de")), hyphenationNotFound);
    // An index or a length past the text's 15 units acts as if it ended with the text.
    EXPECT_EQ(hyphenationLocationBeforeIndex(text, 99, {0, 999}, Locale("de")), 11);
    EXPECT_EQ(hyphenationLocationBeforeIndex(text, 0, {0, 15}, Locale("de")), hyphenationNotFound);
    EXPECT_EQ(hyphenationLocationBeforeIndex(text, 15, {99, 1}, Locale("de")), hyphenationNotFound);
}

TEST(Hyphenation, FollowsTheDictionaryFolder) {
    setHyphenationDictionaryDirectory(std::filesystem::temp_directory_path() / "hvk-no-hyphen-dictionaries");
    EXPECT_FALSE(isHyphenationAvailableForLocale(Locale("de")));
    // nullopt brings back the default folder; without this, later tests in the process would look
    // in the missing one.
    setHyphenationDictionaryDirectory(std::nullopt);
    // The small English dictionary: the German one takes most of a second to read in a sanitizer build.
    if (std::filesystem::exists("/usr/share/hyphen/hyph_en_US.dic")) {
        EXPECT_TRUE(isHyphenationAvailableForLocale(Locale("en_US")));
    }
}

TEST(Hyphenation, ReadsADictionaryAheadOnRequest) {
    setHyphenationDictionaryDirectory(std::nullopt);
    EXPECT_TRUE(isHyphenationReadyForLocale(Locale("xx"))); // none to read
    if (!std::filesystem::exists("/usr/share/hyphen/hyph_en_US.dic"))
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    // English may have been read by an earlier test, so this relies on the folder call above
    // dropping what was loaded.
    EXPECT_FALSE(isHyphenationReadyForLocale(Locale("en_US")));
    prepareHyphenation(Locale("en_US"));
    // The dictionary may become ready some time after the request, so the test polls for up to 60
    // seconds. On a timeout the last check fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!isHyphenationReadyForLocale(Locale("en_US")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(isHyphenationReadyForLocale(Locale("en")));
}

TEST(Hyphenation, ConvertsBetweenUtf8AndUtf16) {
    EXPECT_EQ(utf16Text("a\u00FC\U0001F600"), std::u16string(u"a\u00FC\U0001F600"));
    EXPECT_EQ(utf8Text(u"a\u00FC\U0001F600"), std::string("a\u00FC\U0001F600"));
    // 0xFF occurs nowhere in UTF-8, 0xC3 opens a two-byte sequence that ends too early, and 0xD800
    // is half of a surrogate pair. The result is empty for each, with no replacement character put
    // in.
    EXPECT_FALSE(utf16Text("\xFF"));
    EXPECT_FALSE(utf16Text("\xC3"));
    EXPECT_FALSE(utf8Text(std::u16string(1, char16_t(0xD800))));
}

} // namespace
} // namespace hvk
