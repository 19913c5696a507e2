#include "foundation/FileLock.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace hvk;
namespace fs = std::filesystem;

namespace {

TEST(FileLockTest, OneHolderAtATimeWhichTheOthersAreToldOf) {
    ScopedTemporaryDirectory scratch("lock-");
    const auto path = scratch.path() / "app.lock";
    auto first = ExclusiveFileLock::tryLock(path);
    ASSERT_TRUE(std::holds_alternative<ExclusiveFileLock>(first));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second open of the same file, in this process as in another, is refused and named the holder.
    auto second = ExclusiveFileLock::tryLock(path);
    ASSERT_TRUE(std::holds_alternative<FileLockRefusal>(second));
    EXPECT_TRUE(std::get<FileLockRefusal>(second).held);
    EXPECT_EQ(std::get<FileLockRefusal>(second).holder, ::getpid());

    first = FileLockRefusal{};
    EXPECT_TRUE(std::holds_alternative<ExclusiveFileLock>(ExclusiveFileLock::tryLock(path)));
}

TEST(FileLockTest, GoesWithAHolderKilledWithoutWarning) {
    ScopedTemporaryDirectory scratch("lock-");
    const auto path = scratch.path() / "app.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = ExclusiveFileLock::tryLock(path);
        const char taken = std::holds_alternative<ExclusiveFileLock>(held) ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(taken, 'y');

    auto refused = ExclusiveFileLock::tryLock(path);
    ASSERT_TRUE(std::holds_alternative<FileLockRefusal>(refused));
    EXPECT_TRUE(std::get<FileLockRefusal>(refused).held);
    EXPECT_EQ(std::get<FileLockRefusal>(refused).holder, child);

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(std::holds_alternative<ExclusiveFileLock>(ExclusiveFileLock::tryLock(path)));
}

TEST(FileLockTest, AFileThatCannotBeOpenedIsAProblemNotAHolder) {
    ScopedTemporaryDirectory scratch("lock-");
    struct Case {
        const char* name;
        fs::path path;
    } cases[] = {
        {"missing folder", scratch.path() / "missing" / "app.lock"},
        {"symbolic link", {}},
    };
    fs::create_symlink(scratch.path() / "elsewhere", scratch.path() / "link.lock");
    cases[1].path = scratch.path() / "link.lock";
    for (const auto& c : cases) {
        auto result = ExclusiveFileLock::tryLock(c.path);
        ASSERT_TRUE(std::holds_alternative<FileLockRefusal>(result)) << c.name;
        EXPECT_FALSE(std::get<FileLockRefusal>(result).held) << c.name;
        EXPECT_FALSE(std::get<FileLockRefusal>(result).problem.empty()) << c.name;
    }
    EXPECT_FALSE(fs::exists(scratch.path() / "elsewhere"));
}

} // namespace
