// The main of every test program: a data folder of its own for the process, so that the shared
// user defaults and keychain of one program never see what another one, running beside it under
// CTest, wrote (nor the developer's own app data), and nothing is left behind, temporary files
// included.
#include "testmain/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace hvk {
const char* testSourceDir() { return HVK_SOURCE_DIR; }
const char* testDataDir() { return HVK_TESTDATA_DIR; }
} // namespace hvk

int main(int argc, char** argv) {
    // A death test's child (the program run again by the test) keeps its parent's folder.
    if (const char* inherited = std::getenv("HVK_TEST_DATA_FOLDER")) {
        setenv("XDG_DATA_HOME", inherited, 1);
        testing::InitGoogleMock(&argc, argv);
        return RUN_ALL_TESTS();
    }
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string pattern = (base / "hvk-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("test main: cannot make a data folder");
        return 2;
    }
    // Read when the shared stores are first used, which is after this.
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    // The temporary folder then lies in the data folder too, and goes with it.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("HVK_TEST_DATA_FOLDER", pattern.c_str(), 1);
    testing::InitGoogleMock(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(pattern, error);
    return status;
}
