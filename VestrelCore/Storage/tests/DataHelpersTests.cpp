/*
 * Checks the data helpers for size rounding, for appending text in an encoding and for writing
 * files into a folder. Each file test works in a temporary folder of its own and, where a write
 * succeeds, looks at the disk afterwards. Most file cases concern names: a path is cut down to its
 * last component, and a name that leaves no usable component is refused with an exception.
 */
#include "VestrelCore/Storage/DataHelpers.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace hvk {
namespace {

// Reads in binary mode so that the bytes are compared unchanged. A file that cannot be opened
// gives an empty string, so a match with non-empty text also shows that the file exists.
std::string contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(DataHelpers, SizeInKilobytesRoundsUp) {
    // A kilobyte is 1000 bytes here, not 1024: 1000 bytes give 1, 1001 give 2, and empty data
    // stays at 0.
    const std::vector<std::pair<std::size_t, std::int64_t>> cases = {{0, 0},    {1, 1},    {999, 1},
                                                                     {1000, 1}, {1001, 2}, {1000000, 1000}};
    for (auto [bytes, kilobytes] : cases)
        EXPECT_EQ(sizeInKilobytes(Data(bytes, 0x41)), kilobytes) << bytes;
}

TEST(DataHelpers, AppendStringInAnEncoding) {
    struct Case {
        std::string text;
        StringEncoding encoding;
        std::size_t appended;
    };
    // The last number counts bytes in the target encoding: the word with the umlaut has 7 bytes in
    // UTF-8 and 6 in Latin-1. If one character cannot be expressed, nothing is appended, not even
    // the ASCII letters before it. The literals are split after \xBC because the following "e" is
    // a hex digit and would be taken into the escape.
    const std::vector<Case> cases = {
        {"\xE2\x82\xAC", StringEncoding::ascii, 0}, // the euro sign
        {"\xE2\x82\xAC", StringEncoding::utf8, 3},
        {"\xE2\x82\xAC", StringEncoding::isoLatin1, 0},
        {"Gr\xC3\xBC"
         "ezi",
         StringEncoding::isoLatin1, 6},
        {"Gr\xC3\xBC"
         "ezi",
         StringEncoding::ascii, 0},
        {"plain", StringEncoding::ascii, 5},
        {"\xFF", StringEncoding::utf8, 0}, // not UTF-8 to begin with
    };
    for (const auto& c : cases) {
        // The one byte already present shows that appending keeps earlier content; a refused text
        // leaves the size at 1.
        Data data = dataFromString("x");
        appendString(data, c.text, c.encoding);
        EXPECT_EQ(data.size(), 1 + c.appended) << c.text;
    }
    // The sizes above do not show which bytes were written. U+00FC is two bytes in UTF-8 but the
    // single byte FC in Latin-1.
    Data latin;
    appendString(latin, "\xC3\xBC", StringEncoding::isoLatin1);
    EXPECT_EQ(latin, Data{0xFC});
}

TEST(DataHelpers, WritesAndReplacesAFileInTheFolder) {
    ScopedTemporaryDirectory folder("write");
    // Empty data must still create a file, not be skipped.
    URL url = writeData(Data{}, folder.path().string(), "empty.bin");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "empty.bin"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "empty.bin"), 0u);

    // The first text is the longer one, so bytes left over from it would show up after the second
    // write.
    writeData(dataFromString("first, longer"), folder.path().string(), "a.txt");
    writeData(dataFromString("second"), folder.path().string(), "a.txt");
    EXPECT_EQ(contents(folder.path() / "a.txt"), "second");
}

TEST(DataHelpers, OutsideNamesStayInsideTheFolder) {
    ScopedTemporaryDirectory parent("names");
    // The target folder lies one level below the temporary one, so a name that climbed out with
    // "../" would land in the parent, where the test can look for it.
    const auto folder = parent.path() / "inbox";
    std::filesystem::create_directory(folder);
    const std::vector<std::pair<std::string, std::string>> reduced = {
        {"../escape.txt", "escape.txt"},
        {"../../etc/passwd", "passwd"},
        {"/tmp/absolute.txt", "absolute.txt"},
        {"sub/dir/name.pdf", "name.pdf"},
    };
    for (const auto& [name, base] : reduced) {
        writeData(dataFromString("x"), folder.string(), name);
        EXPECT_TRUE(std::filesystem::exists(folder / base)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(parent.path() / "escape.txt"));

    // In these cases there is no name, or the last component is empty, "." or "..", so nothing is
    // left that could name a file.
    for (std::optional<std::string_view> refused :
         {std::optional<std::string_view>(), std::optional<std::string_view>(""),
          std::optional<std::string_view>("."), std::optional<std::string_view>(".."),
          std::optional<std::string_view>("dir/"), std::optional<std::string_view>("a/..")})
        EXPECT_THROW(writeData(dataFromString("x"), folder.string(), refused), FileWriteUnknownError)
            << refused.value_or("(none)");
}

TEST(DataHelpers, ALinkInPlaceOfTheFileIsNotFollowed) {
    ScopedTemporaryDirectory parent("links");
    const auto outside = parent.path() / "outside.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the link is written through.
    std::ofstream(outside) << "keep";
    std::filesystem::create_symlink(outside, parent.path() / "link.txt");
    EXPECT_THROW(writeData(dataFromString("overwrite"), parent.path().string(), "link.txt"),
                 std::system_error);
    // The exception alone would not prove that the link's target was left untouched.
    EXPECT_EQ(contents(outside), "keep");
}

TEST(DataHelpers, WriteFailuresArePassedOn) {
    ScopedTemporaryDirectory parent("missing");
    // The write does not create a missing folder; the system error reaches the caller.
    EXPECT_THROW(writeData(dataFromString("x"), (parent.path() / "no-such-folder").string(), "a.txt"),
                 std::system_error);
}

} // namespace
} // namespace hvk
