/*
 * Gives tests the entries of a list file and a way to skip when the data directory is absent. The
 * macro expands GTEST_SKIP, so a file using it has to include gtest itself.
 */
#pragma once
// Reads the public IBAN and reference lists in place; one entry a line, blank lines and
// lines starting with '#' skipped.

#include "testmain/TestPaths.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hvk::fixtures {

inline std::filesystem::path ibanTestDataDir() {
    return std::filesystem::path(hvk::testDataDir()) / "iban";
}

// A file that cannot be opened yields an empty list, not an error, so a caller looping over the
// result should check its size first.
inline std::vector<std::string> readIbanTestData(const std::string& fileName) {
    std::vector<std::string> lines;
    std::ifstream in(ibanTestDataDir() / fileName);
    for (std::string line; std::getline(in, line);) {
        // Stripped before the blank test, so that an empty line ending in CR LF is skipped too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() != '#')
            lines.push_back(line);
    }
    return lines;
}

} // namespace hvk::fixtures

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body, ahead
// of the first read.
#define HVK_REQUIRE_IBAN_TEST_DATA()                                                                         \
    do {                                                                                                     \
        if (!std::filesystem::is_directory(::hvk::fixtures::ibanTestDataDir()))                               \
            GTEST_SKIP() << "no test data at " << ::hvk::fixtures::ibanTestDataDir();                         \
    } while (false)
