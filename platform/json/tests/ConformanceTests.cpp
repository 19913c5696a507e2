// The JSON parsing test suite: y_ files must decode, n_ files must fail, i_ files must not crash.
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hvk {
namespace {

std::filesystem::path suiteDirectory() {
    return std::filesystem::path(hvk::testDataDir()) / "json" / "test_parsing";
}

// The first letter of a file's name decides what is expected of it. Each text that decodes is also
// encoded and decoded again, which covers the encoder with the same data.
TEST(Conformance, parsingSuite) {
    const auto directory = suiteDirectory();
    // A checkout without the data skips the test, while a directory without any .json file fails
    // below.
    if (!std::filesystem::is_directory(directory))
        GTEST_SKIP() << "no test data at " << directory;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    int accepted = 0, rejected = 0, undefinedCases = 0;
    for (const auto& file : files) {
        // Binary mode, so that line ends and invalid bytes reach the decoder unchanged.
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = file.filename().string();
        bool decoded = false;
        try {
            const JSONValue value = JSONDecoder::shared().decode<JSONValue>(text);
            // What was read writes out again and reads back the same.
            EXPECT_EQ(JSONDecoder::shared().decode<JSONValue>(JSONEncoder::shared().encode(value)), value)
                << name;
            decoded = true;
        } catch (const DecodingError& error) {
            // Decoding to JSONValue accepts any kind of value, so malformed text is the one error
            // expected here.
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted) << name;
        } catch (const EncodingError& error) {
            // A value that was just decoded must be encodable, whatever the letter of its file.
            ADD_FAILURE() << name << ": " << error.what();
        }
        switch (name.front()) {
        case 'y':
            EXPECT_TRUE(decoded) << name << " must decode";
            ++accepted;
            break;
        case 'n':
            EXPECT_FALSE(decoded) << name << " must fail";
            ++rejected;
            break;
        default:
            ++undefinedCases;
        }
    }
    // Lower bounds guard against a suite that is present but incomplete, which would otherwise
    // pass with few checks.
    EXPECT_GT(accepted, 90);
    EXPECT_GT(rejected, 150);
    EXPECT_GT(undefinedCases, 10);
}

} // namespace
} // namespace hvk
