/*
 * Checks the private temporary folder of a process, the files and scoped folders made for
 * temporary use, and the sweep that removes folders left by earlier runs. The folder is made on
 * first use under a chosen root and stays the same until it is removed. The process holds a lock
 * on it while it runs, and the sweep uses such locks to tell folders in use from abandoned ones.
 * The sweep tests therefore build folders of the right name by hand, and one of them has a child
 * process hold the lock.
 */
#include "HoldingChild.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace hvk;
namespace fs = std::filesystem;

namespace {

// Gives the permission bits alone, without the file type. A failed stat is recorded as a test
// failure and leaves the zeroed struct, so the result is then 0.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

TEST(TemporaryDirectoryTest, PrivateFolderWithARandomNameRemovedAtTheEnd) {
    const fs::path folder = temporaryDirectory();
    EXPECT_EQ(folder.parent_path(), temporaryRoot());
    const auto name = folder.filename().string();
    // Four characters of prefix and six random ones make ten.
    EXPECT_TRUE(name.starts_with("hvk-") && name.size() == 10) << name;
    EXPECT_NE(name, "hvk-" + std::to_string(::getpid()));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    // A second call returns the folder already made, so all callers in the process share one.
    EXPECT_EQ(temporaryDirectory(), folder);
    std::ofstream(folder / "left.txt") << "data";
    removeTemporaryDirectory();
    EXPECT_FALSE(fs::exists(folder));
    // Used again after that: a new folder.
    const fs::path again = temporaryDirectory();
    EXPECT_TRUE(fs::is_directory(again));
    EXPECT_NE(again, folder);
    // Removed by someone else: made anew rather than failing every later file.
    fs::remove_all(again);
    EXPECT_TRUE(fs::is_directory(temporaryDirectory()));
}

// The choice falls from the runtime folder to the data folder, then to TMPDIR and last to /tmp. A
// candidate is passed over when others can write to it or when it cannot be used.
TEST(TemporaryDirectoryTest, RootIsTheUsersRuntimeOrDataFolderWhenNobodyElseCanWriteThere) {
    ScopedTemporaryDirectory scratch("roots-");
    // The data folder is only named here, not created. The calls below have to make it, and its
    // mode is checked after them.
    const fs::path runtime = scratch.path() / "runtime", data = scratch.path() / "data",
                   shared = scratch.path() / "shared", tmp = scratch.path() / "tmp";
    fs::create_directory(runtime);
    fs::create_directory(shared);
    // Modes are set explicitly because the process's umask limits what creating a folder grants.
    fs::permissions(runtime, fs::perms::owner_all);
    fs::permissions(shared, fs::perms::all);
    const auto environment = [&](std::optional<fs::path> runtimeDir) -> Environment {
        // Copies both paths into the returned function, which is called after the parameter is
        // gone.
        return [runtimeDir, tmp](const std::string& name) -> std::optional<std::string> {
            if (name == "XDG_RUNTIME_DIR" && runtimeDir)
                return runtimeDir->string();
            if (name == "TMPDIR")
                return tmp.string();
            return std::nullopt;
        };
    };
    struct Case {
        const char* what;
        std::optional<fs::path> runtimeDir;
        fs::path dataFolder;
        fs::path root;
    };
    // The folder no does not exist, so data below it cannot be made: missing parents are not
    // created on the way.
    const Case cases[] = {
        {"the runtime folder first", runtime, data, runtime},
        {"a runtime folder others can write to is passed over", shared, data, data},
        {"a missing runtime folder is passed over", scratch.path() / "gone", data, data},
        {"a relative runtime folder is passed over", fs::path("run"), data, data},
        {"without a runtime folder the data folder", std::nullopt, data, data},
        {"a data folder others can write to is passed over", std::nullopt, shared, tmp},
        {"a data folder that cannot be made is passed over", std::nullopt, scratch.path() / "no" / "data",
         tmp},
        {"no data folder", std::nullopt, fs::path(), tmp},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(temporaryRoot(environment(c.runtimeDir), c.dataFolder), c.root) << c.what;
    }
    EXPECT_EQ(modeOf(data), 0700u) << "a missing data folder is made private";
    EXPECT_EQ(temporaryRoot([](const std::string&) { return std::nullopt; }, fs::path()), "/tmp");
}

TEST(TemporaryDirectoryTest, FilesAreNewAndDistinct) {
    std::set<fs::path> paths;
    // Twenty files with the same prefix and extension. The set drops equal paths, so its final
    // size shows that no name came twice.
    for (int i = 0; i < 20; ++i) {
        const fs::path file = makeTemporaryFile("statement-", "pdf");
        EXPECT_EQ(file.parent_path(), temporaryDirectory());
        EXPECT_TRUE(file.filename().string().starts_with("statement-"));
        EXPECT_EQ(file.extension(), ".pdf");
        EXPECT_TRUE(fs::is_regular_file(file));
        // The file already exists and is empty when its name is returned, so the name is taken
        // from that moment.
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
        // The path is copied out because it is needed after the scoped object has gone.
        kept = scoped.path();
        EXPECT_TRUE(fs::is_directory(kept));
        fs::create_directories(kept / "a" / "b");
        std::ofstream(kept / "a" / "b" / "f.txt") << "data";
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryDirectoryTest, FoldersLeftByEndedRunsGoAndNothingElse) {
    ScopedTemporaryDirectory scratch("left-");
    const fs::path folder = scratch.path();
    // Both names have the prefix and exactly six letters or digits, which is what the sweep looks
    // for. They hold a nested file, so removal has to be recursive.
    for (const char* name : {"hvk-a1B2c3", "hvk-ZZZZZZ"}) {
        fs::create_directories(folder / name / "sub");
        std::ofstream(folder / name / "sub" / "part.bin") << "data";
    }
    // Not of its kind: other names, a file of that name, a link to a folder elsewhere.
    const char* kept[] = {"hvk-abc", "hvk-abcdefg", "hvk-ab.def", "xvk-abcdef",
                          "Inbox",   "hvk-filexx",  "hvk-linkxx"};
    for (const char* name : {"hvk-abc", "hvk-abcdefg", "hvk-ab.def", "xvk-abcdef", "Inbox"})
        fs::create_directory(folder / name);
    std::ofstream(folder / "hvk-filexx") << "data";
    fs::create_directory(folder / "elsewhere");
    std::ofstream(folder / "elsewhere" / "kept.txt") << "data";
    // The name fits but the entry is a link. Neither the link nor the folder it points to may be
    // touched.
    fs::create_directory_symlink(folder / "elsewhere", folder / "hvk-linkxx");

    removeLeftTemporaryDirectories(folder);
    EXPECT_FALSE(fs::exists(folder / "hvk-a1B2c3"));
    EXPECT_FALSE(fs::exists(folder / "hvk-ZZZZZZ"));
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name;
    EXPECT_TRUE(fs::exists(folder / "elsewhere" / "kept.txt"));

    // This process's own folder stays where it is.
    const fs::path own = temporaryDirectory();
    // This sweeps the folder that really holds this process's own one. Its name fits the pattern,
    // so the name alone would not save it.
    removeLeftTemporaryDirectories(own.parent_path());
    EXPECT_TRUE(fs::is_directory(own));
}

TEST(TemporaryDirectoryTest, AFolderALiveProcessHoldsStaysUntilThatProcessIsKilled) {
    ScopedTemporaryDirectory scratch("shared-");
    const fs::path held = scratch.path() / "hvk-h0ld3r";
    fs::create_directories(held / "sub");
    std::ofstream(held / "sub" / "part.bin") << "data";
    // Another run on another data folder, holding its folder as a running hvk does.
    const auto holder = fixtures::forkHolding([&] {
        // The descriptor stays open, and the lock with it, for the child's life.
        const int fd = ::open(held.c_str(), O_RDONLY | O_DIRECTORY);
        // The lock is tried only on a valid descriptor. The result tells the parent whether the
        // child really holds the folder.
        return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    });
    ASSERT_GE(holder.pid, 0);
    // Without the lock in place the first sweep would rightly remove the folder and the test would
    // say nothing about holding.
    ASSERT_TRUE(holder.took);

    removeLeftTemporaryDirectories(scratch.path());
    EXPECT_TRUE(fs::exists(held / "sub" / "part.bin"));

    // The system drops the lock when the killed child's descriptor is closed. The same sweep that
    // spared the folder before now removes it.
    ASSERT_TRUE(fixtures::killWithoutWarning(holder.pid));
    removeLeftTemporaryDirectories(scratch.path());
    EXPECT_FALSE(fs::exists(held));
}

TEST(TemporaryDirectoryTest, ThisProcesssFolderIsHeldAgainstOtherProcesses) {
    const fs::path own = temporaryDirectory();
    // An flock belongs to one open of the folder, so a second open conflicts even within the same
    // process. That stands in for another process without starting one. The non-blocking flag
    // turns the conflict into an error instead of an endless wait.
    const int fd = ::open(own.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // A lock of another open of the folder, as another process's sweep takes it, is refused.
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

} // namespace
