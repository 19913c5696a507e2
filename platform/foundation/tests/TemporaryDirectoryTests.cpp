#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace hvk;
namespace fs = std::filesystem;

namespace {

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

TEST(TemporaryDirectoryTest, PrivatePerProcessFolder) {
    const fs::path folder = temporaryDirectory();
    EXPECT_EQ(folder.filename(), "hvk-" + std::to_string(::getpid()));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(temporaryDirectory(), folder);
}

TEST(TemporaryDirectoryTest, FilesAreNewAndDistinct) {
    std::set<fs::path> paths;
    for (int i = 0; i < 20; ++i) {
        const fs::path file = makeTemporaryFile("statement-", "pdf");
        EXPECT_EQ(file.parent_path(), temporaryDirectory());
        EXPECT_TRUE(file.filename().string().starts_with("statement-"));
        EXPECT_EQ(file.extension(), ".pdf");
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(fs::file_size(file), 0u);
        EXPECT_EQ(modeOf(file), 0600u);
        paths.insert(file);
    }
    EXPECT_EQ(paths.size(), 20u);
    for (const auto& path : paths)
        fs::remove(path);
    EXPECT_EQ(makeTemporaryFile("x").extension(), "");
}

TEST(TemporaryDirectoryTest, ScopedFolderIsRemovedWithContents) {
    fs::path kept;
    {
        ScopedTemporaryDirectory scoped("test-");
        kept = scoped.path();
        EXPECT_TRUE(fs::is_directory(kept));
        fs::create_directories(kept / "a" / "b");
        std::ofstream(kept / "a" / "b" / "f.txt") << "data";
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryDirectoryTest, HonoursTmpdirAndRefusesUnsafeFolder) {
    ScopedTemporaryDirectory root;
    const char* previous = std::getenv("TMPDIR");
    const std::string saved = previous ? previous : "";
    ::setenv("TMPDIR", root.path().c_str(), 1);
    EXPECT_EQ(temporaryDirectory().parent_path(), root.path());
    // A folder another process could write into is not taken over.
    fs::permissions(temporaryDirectory(), fs::perms::all);
    EXPECT_THROW(temporaryDirectory(), fs::filesystem_error);
    fs::permissions(root.path() / ("hvk-" + std::to_string(::getpid())), fs::perms::owner_all);
    if (previous)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
