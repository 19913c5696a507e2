/*
 * Checks that an exclusive file lock has one holder at a time and becomes free when its holder
 * lets go or is killed. `tryLock` returns a variant: the lock, kept as long as that object lives,
 * or a refusal. A refusal either has `held` set with the holder's process id, or has `held` false
 * and a `problem` text when the file could not be opened. Each test locks inside its own scratch
 * folder.
 */
#include "HoldingChild.h"
#include "foundation/FileLock.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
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

    // Assigning the other alternative destroys the lock inside `first`, which is what frees the
    // file for the next attempt.
    first = FileLockRefusal{};
    EXPECT_TRUE(std::holds_alternative<ExclusiveFileLock>(ExclusiveFileLock::tryLock(path)));
}

TEST(FileLockTest, GoesWithAHolderKilledWithoutWarning) {
    ScopedTemporaryDirectory scratch("lock-");
    const auto path = scratch.path() / "app.lock";
    const auto holder = fixtures::forkHolding([&] {
        // Kept for the child's life, which ends by the signal.
        static const auto held = ExclusiveFileLock::tryLock(path);
        return std::holds_alternative<ExclusiveFileLock>(held);
    });
    ASSERT_GE(holder.pid, 0);
    const pid_t child = holder.pid;
    EXPECT_TRUE(holder.took);

    // The child has already answered through its pipe, so the lock is taken by now and no waiting
    // is needed.
    auto refused = ExclusiveFileLock::tryLock(path);
    ASSERT_TRUE(std::holds_alternative<FileLockRefusal>(refused));
    EXPECT_TRUE(std::get<FileLockRefusal>(refused).held);
    EXPECT_EQ(std::get<FileLockRefusal>(refused).holder, child);

    // The child is also reaped here, so its descriptors are closed before the next attempt.
    ASSERT_TRUE(fixtures::killWithoutWarning(child));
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
    // The link's target never existed: `tryLock` must not have created it by following the link.
    EXPECT_FALSE(fs::exists(scratch.path() / "elsewhere"));
}

} // namespace
