/*
 * Holds our pattern reader against libhyphen's own loader and against damaged input. Well-formed
 * and odd files are read by both, and the two dictionaries must match state for state; German
 * words must then get the same points from the service as from the library's dictionary. For input
 * where the reader may differ from the library or refuse, expectUsable checks the structure
 * instead and runs the library's hyphenation on it. The dictionaries are owned by Dictionary,
 * except that libraryGerman lends out a pointer to a shared one.
 */
#include "DictionaryDifference.h"
#include "LibraryHyphens.h"
#include "PatternFile.h"
#include "hyphenation/Hyphenation.h"

#include <gtest/gtest.h>
#include <hyphen.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

// From the leak checker of the sanitizer runtime, when there is one.
extern "C" void __lsan_disable() __attribute__((weak));
// Weak symbols that nothing defines have a null address, so the program links without the
// sanitizer, and callers must test them before a call.
extern "C" void __lsan_enable() __attribute__((weak));

namespace hvk {
namespace {

const std::filesystem::path germanFile = "/usr/share/hyphen/hyph_de_DE.dic";

// Both loaders' results go through the library's own free function, so these tests also exercise
// the rule that our reader allocates its blocks the way the library does.
struct FreeDictionary {
    void operator()(HyphenDict* dict) const { hnj_hyphen_free(dict); }
};
using Dictionary = std::unique_ptr<HyphenDict, FreeDictionary>;

// libhyphen's own loader loses the blocks of a pattern or NOHYPHEN line a file repeats.
Dictionary libraryLoad(const std::filesystem::path& file) {
    // Leak checking is off just for the library's load and back on before the return, so leaks in
    // our reader still show. The two calls must stay paired.
    if (__lsan_disable)
        __lsan_disable();
    Dictionary dict(hnj_hyphen_load(file.c_str()));
    if (__lsan_enable)
        __lsan_enable();
    return dict;
}

// The library's German dictionary, read once: that takes seconds.
HyphenDict* libraryGerman() {
    // The static keeps ownership until the program exits; callers get a borrowed pointer and must
    // not free it. It is null when the load failed.
    static const Dictionary dict = libraryLoad(germanFile);
    return dict.get();
}

class PatternFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("hvk-pattern-file-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const auto file = folder_ / name;
        // Binary mode keeps \r\n and NUL bytes as given. The temporary stream closes at the end of
        // this statement, so the bytes are in the file before a loader opens it.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path folder_;
};

// 150 characters before the newline are more than the library's line buffer holds. It takes such a
// line in pieces, each as a line of its own, and our reader has to cut at the same places.
std::string overlongPatternLine() {
    std::string line;
    for (int i = 0; i < 75; ++i)
        line += "a1";
    return line + "\n";
}

TEST_F(PatternFile, BuildsTheLibrarysDictionary) {
    // Built by count, because a "\0" literal would convert to an empty string.
    const std::string nul(1, '\0');
    const struct {
        const char* name;
        // Some literals below are split right after a hex escape: written in one piece, "\xfc1ber"
        // would take 1be into the escape as further hex digits.
        std::string bytes;
    } cases[] = {
        {"two levels",
         "ISO8859-1\n% a comment\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 3\nCOMPOUNDLEFTHYPHENMIN 2\n"
         "COMPOUNDRIGHTHYPHENMIN 4\nNOHYPHEN -,'\n1ba\n1ca\n.ab1\nan1\n1\xe4r\nb1b\ner1\r\nk2s\nk1s\n"
         "NEXTLEVEL\n% the second level\na1b\n1st\n.au1s\ns1s\n\xfc"
         "1ber\nNEXTLEVEL\nz1z\n"},
        {"one level",
         "ISO8859-1 (Western European)\nLEFTHYPHENMIN 1\nab1c\n2bc\nc1d\nb3c\ncd1e\nd1ea\n.e2a\n"},
        {"utf-8 replacements", "UTF-8\nRIGHTHYPHENMIN 2\nl\xc2\xb7"
                               "1l/l=l\na1atje./a=t,1,3\n.schif1fahrt/ff=f,5,2\nn1nyal./ny=ny,1,3\n\xc3\xb6"
                               "1ss/\xc3\xb6s=s,1,2\nf1f/ff=f\n1\xc3\xa4\n\xc3\xa4"
                               "1b\n"},
        {"malformed lines", "ISO8859-1\n" + overlongPatternLine() + "%" + std::string(120, 'x') +
                                "1y\n123\n\n   \nab cd1\n4\nq" + nul + "1r\n.x1\nx1y"},
        {"empty", ""},
    };
    for (const auto& fixture : cases) {
        SCOPED_TRACE(fixture.name);
        const auto file = write("patterns.dic", fixture.bytes);
        const Dictionary expected = libraryLoad(file);
        const Dictionary actual(loadPatternFile(file));
        // Even the empty file must give a dictionary from both loaders; the comparison
        // dereferences both.
        ASSERT_TRUE(expected);
        ASSERT_TRUE(actual);
        EXPECT_EQ(difference(*expected, *actual), "");
    }
}

TEST_F(PatternFile, BuildsTheLibrarysGermanDictionary) {
    if (!std::filesystem::exists(germanFile))
        GTEST_SKIP() << germanFile << " is not installed";
    HyphenDict* expected = libraryGerman();
    const Dictionary actual(loadPatternFile(germanFile));
    ASSERT_TRUE(expected);
    ASSERT_TRUE(actual);
    EXPECT_EQ(difference(*expected, *actual), "");
}

// The points of a Latin-1 word as the service takes them from the dictionary.
std::vector<std::ptrdiff_t> libraryPoints(HyphenDict& dict, const std::string& latin1) {
    const LibraryHyphens hyphens(dict, latin1);
    EXPECT_TRUE(hyphens.succeeded()) << latin1;
    std::vector<std::ptrdiff_t> points;
    // The last letter is left out, since a point after it would be the word's end. Writing i + 1 <
    // size() also holds for an empty word, where size() - 1 would wrap. A point after index 2 is
    // recorded as offset 3.
    for (std::size_t i = 0; i + 1 < latin1.size(); ++i)
        if (hyphens.plainPointAfter(i))
            points.push_back(static_cast<std::ptrdiff_t>(i + 1));
    return points;
}

TEST_F(PatternFile, HyphenatesGermanWordsAsTheLibrarysDictionaryDoes) {
    if (!std::filesystem::exists(germanFile))
        GTEST_SKIP() << germanFile << " is not installed";
    HyphenDict* library = libraryGerman();
    ASSERT_TRUE(library);
    const char* words[] = {
        "zahlungsauftrag",
        "kontoübersicht",
        "donaudampfschifffahrtsgesellschaft",
        "überweisungsbestätigung",
        "kreditkartenabrechnung",
        "datenschutzerklärung",
        "sicherheitseinstellungen",
        "wertschriftendepot",
        "vermögensverwaltung",
        "zinsänderungsrisiko",
        "straßenbahnhaltestelle",
        "bankverbindung",
        "aktienkurs",
        "hausbank",
        "kundennummer",
    };
    for (const char* word : words) {
        SCOPED_TRACE(word);
        const auto units = utf16Text(word).value();
        std::string latin1;
        // The words use letters below U+0100, whose code is also their Latin-1 byte: ü is U+00FC
        // and becomes 0xFC. One unit gives one byte, so offsets in the two forms can be compared
        // directly.
        for (char16_t unit : units)
            latin1 += static_cast<char>(unit);
        const auto expected = libraryPoints(*library, latin1);
        // Without this, two empty lists would pass as equal.
        EXPECT_FALSE(expected.empty());
        std::vector<std::ptrdiff_t> found;
        for (std::size_t position = units.size();;) {
            // The service picks its own file for "de", so the comparison counts on that file
            // having the same patterns as germanFile.
            const auto point = hyphenationLocationBeforeIndex(units, position, {0, position}, Locale("de"));
            if (point <= 0)
                break;
            found.insert(found.begin(), point);
            position = static_cast<std::size_t>(point);
        }
        EXPECT_EQ(found, expected);
    }
}

// What the library's hyphenation relies on: transitions and fallbacks to states that exist, and a
// NOHYPHEN list of nonempty items.
void expectUsable(HyphenDict& dict, int depth = 0) {
    // A top level and one below it are accepted; the limit also ends the recursion if the levels
    // formed a cycle. A failed ASSERT leaves this helper, while the calling test goes on.
    ASSERT_LT(depth, 2);
    ASSERT_GE(dict.num_states, 1);
    // State 0 is the empty prefix, and its -1 is what ends a walk along the fallbacks.
    EXPECT_EQ(dict.states[0].fallback_state, -1);
    for (int i = 0; i < dict.num_states; ++i) {
        const HyphenState& state = dict.states[i];
        if (i > 0)
            ASSERT_TRUE(state.fallback_state >= 0 && state.fallback_state < dict.num_states) << i;
        // A transition lengthens the prefix by a character, so none may lead back to state 0.
        for (int t = 0; t < state.num_trans; ++t)
            ASSERT_TRUE(state.trans[t].new_state > 0 && state.trans[t].new_state < dict.num_states) << i;
    }
    for (const auto& item : noHyphenItems(dict))
        EXPECT_FALSE(item.empty());
    // Hyphenated under the sanitizers: the library stays inside its buffers on a usable dictionary.
    for (const std::string word : {"schiffahrt", "aab", "a-b", "x'y", "ab1c"})
        const LibraryHyphens hyphens(dict, word);
    if (dict.nextlevel)
        expectUsable(*dict.nextlevel, depth + 1);
}

TEST_F(PatternFile, GivesAUsableDictionaryOrNoneForBadFiles) {
    // The refused rows are a digit before the leading dot, an index of 0, an index of 9 in a
    // two-letter word, and a negative cut. In the first row the line has no newline, and its last
    // byte is dropped in that place: "-,'" becomes "-,", and without the empty item "-" remains.
    const struct {
        const char* name;
        // A std::string, because the control bytes row begins with a NUL and needs its length of
        // 12 given.
        std::string bytes;
        bool loads;
        std::vector<std::string> noHyphen; // of the top level
    } cases[] = {
        {"no newline after NOHYPHEN", "ISO8859-1\nNOHYPHEN -,'", true, {"-"}},
        {"NOHYPHEN without items", "ISO8859-1\nNOHYPHEN", true, {}},
        {"empty NOHYPHEN items", "ISO8859-1\nNOHYPHEN a,,b,\n", true, {"a", "b"}},
        {"NOHYPHEN twice", "ISO8859-1\nNOHYPHEN a\nNOHYPHEN b,c\n", true, {"b", "c"}},
        {"a piece of 99 letters", "ISO8859-1\n" + std::string(99, 'a') + "b1\n", true, {}},
        {"truncated NEXTLEVEL", "ISO8859-1\na1b\nNEXT", true, {}},
        {"control bytes", std::string("\x00\xff\n\x01\x02\n\x7f\x80\n.\n%", 12), true, {}},
        {"weight before the leading dot", "ISO8859-1\n1.ab\n", false, {}},
        {"replacement before its word", "UTF-8\nab/x=y,0,1\n", false, {}},
        {"replacement after its word", "ISO8859-1\nab/x=y,9,1\n", false, {}},
        {"replacement without a cut", "ISO8859-1\nab/x=y,1,-3\n", false, {}},
    };
    for (const auto& fixture : cases) {
        SCOPED_TRACE(fixture.name);
        const Dictionary dict(loadPatterns(fixture.bytes));
        // Checks both directions: a row that should be refused fails the test if it loads, and the
        // other way round.
        ASSERT_EQ(dict != nullptr, fixture.loads);
        if (!dict)
            continue;
        // Without a second level in the file the file's level is the lower one.
        ASSERT_TRUE(dict->nextlevel);
        EXPECT_EQ(noHyphenItems(*dict->nextlevel), fixture.noHyphen);
        expectUsable(*dict);
    }
}

TEST_F(PatternFile, SurvivesTruncatedAndMangledGermanFiles) {
    if (!std::filesystem::exists(germanFile))
        GTEST_SKIP() << germanFile << " is not installed";
    std::ifstream stream(germanFile, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    const auto nextLevel = bytes.find("NEXTLEVEL");
    // The offsets below are computed from nextLevel, and npos + 4 would wrap to a small number.
    ASSERT_NE(nextLevel, std::string::npos);
    // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
    std::mt19937 random(7);
    // nextLevel + 4 cuts the keyword down to NEXT, nextLevel + 10 keeps its nine letters and one
    // byte more, and the last length drops the file's final byte. A cut file must still load.
    for (std::size_t length : {std::size_t{1}, std::size_t{9}, std::size_t{10}, std::size_t{12345},
                               nextLevel + 4, nextLevel + 10, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        const Dictionary dict(loadPatterns(std::string_view(bytes).substr(0, length)));
        ASSERT_TRUE(dict);
        expectUsable(*dict);
    }
    // A part of the file with bytes overwritten at random.
    for (int round = 0; round < 20; ++round) {
        // The slice reaches 3000 bytes to either side of the keyword, so both levels take damage.
        // It needs at least 3000 bytes before the keyword, or the subtraction wraps and substr
        // throws. Its first line is whatever text the cut falls on, which then stands where the
        // encoding belongs.
        std::string mangled = bytes.substr(nextLevel - 3000, 6000);
        // The same place can be drawn twice, so at most 60 bytes change.
        for (int i = 0; i < 60; ++i)
            mangled[random() % mangled.size()] = static_cast<char>(random() % 256);
        // Null is a valid outcome here, as the damage may produce a pattern that is refused; what
        // does load has to be usable.
        if (const Dictionary dict{loadPatterns(mangled)})
            expectUsable(*dict);
    }
}

} // namespace
} // namespace hvk
