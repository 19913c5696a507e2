/*
 * Checks who can reach the files that a Keychain keeps in its folder, and how those files come
 * into being. Each test has a fresh temporary root and a simulated device, opens a store on a
 * folder below that root, and then looks at the modes left on disk, at the recorded file calls, or
 * at both. Where a recorder is used it is made before the store, because the calls of interest
 * already happen while the store opens.
 */
#include "keychain/Keychain.h"

#include "FileCallRecorder.h"

#include <gtest/gtest.h>

#include "security_testing/FileModes.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace hvk {
namespace {

using fixtures::FileCall;
using fixtures::FileCallRecorder;
namespace fs = std::filesystem;

using fixtures::modeOf;
using fixtures::UmaskScope;

class KeychainFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hvk-keychain-files-XXXXXX";
        // mkdtemp writes the final name into the array itself, so the pattern has to be writable.
        // Links in that name are then resolved, as recorded paths are later compared with paths
        // below root by ==.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::weakly_canonical(pattern);
    }
    void TearDown() override { fs::remove_all(root); }

    static KeychainItem plainItem() {
        KeychainItem item;
        item.account = "acct";
        item.valueData = Data{1, 2, 3};
        return item;
    }

    fs::path root;
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
};

TEST_F(KeychainFilesTest, FolderAndFilesAreTheOwnersAloneFromTheMomentTheyExist) {
    const std::set<std::string> expectedNames = {"keychain.key", "keychain.sqlite", "keychain.sqlite-wal",
                                                 "keychain.sqlite-shm"};
    // Under 0277 a plain request for 0600 would yield 0400, and one for 0700 would yield 0500, so
    // the exact modes expected below cannot come from the umask alone. Under 0 nothing is masked,
    // and a request that is too wide would show.
    for (const mode_t mask : {mode_t(022), mode_t(0), mode_t(0277)}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        const fs::path folder = root / ("data-" + std::to_string(mask)) / "hvk";
        UmaskScope umask(mask);
        FileCallRecorder recorder(folder);
        Keychain keychain(folder, device);
        ASSERT_EQ(keychain.add(plainItem()), errSecSuccess); // the WAL and its index exist from here

        EXPECT_EQ(modeOf(folder), 0700u);
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
            EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
        }
        EXPECT_EQ(names, expectedNames);

        std::set<std::string> created;
        for (const FileCall& call : recorder.calls()) {
            if (call.kind == FileCall::Kind::madeFolder) {
                // Narrower is fine at creation, wider is not: 0755 would leave 055 here and fail,
                // while 0500 leaves 0.
                EXPECT_EQ(call.mode & ~mode_t(0700), 0u) << call.path;
            }
            if (call.kind == FileCall::Kind::opened) {
                EXPECT_EQ(call.mode & ~mode_t(0600), 0u) << call.path << " at creation";
                created.insert(call.path.filename().string());
            }
        }
        for (const char* name : {"keychain.sqlite", "keychain.sqlite-wal", "keychain.sqlite-shm"})
            EXPECT_TRUE(created.contains(name)) << name << " was not seen being created";
        EXPECT_TRUE(std::any_of(created.begin(), created.end(), [](const std::string& name) {
            return name.starts_with("keychain.key.");
        })) << "no temporary key file was seen";
    }
}

TEST_F(KeychainFilesTest, FolderIsSyncedAfterTheNewKeyFileIsLinkedIn) {
    const fs::path folder = root / "hvk";
    FileCallRecorder recorder(folder);
    { Keychain keychain(folder, device); }
    const auto calls = recorder.calls();
    const auto linked = std::find_if(calls.begin(), calls.end(), [&](const FileCall& call) {
        return call.kind == FileCall::Kind::linked && call.path == folder / "keychain.key";
    });
    ASSERT_NE(linked, calls.end()) << "the key file was not linked into place";
    // Only calls after the link count, since a sync made before it would not cover the new
    // directory entry.
    EXPECT_TRUE(std::any_of(linked + 1, calls.end(), [&](const FileCall& call) {
        return call.kind == FileCall::Kind::synced && call.isFolder && call.path == folder;
    }));
}

TEST_F(KeychainFilesTest, FilesLeftWideByEarlierVersionsAreNarrowed) {
    const fs::path folder = root / "hvk";
    { Keychain keychain(folder, device); }
    // SQLite itself narrows only an empty WAL, so this one is not.
    std::ofstream(folder / "keychain.sqlite-wal") << "x";
    for (const char* name : {"keychain.sqlite", "keychain.sqlite-wal"})
        ASSERT_EQ(::chmod((folder / name).c_str(), 0644), 0) << name;
    Keychain reopened(folder, device);
    EXPECT_EQ(reopened.add(plainItem()), errSecSuccess);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
}

TEST_F(KeychainFilesTest, LinkInPlaceOfTheDatabaseIsRefused) {
    const fs::path folder = root / "hvk";
    fs::create_directories(folder);
    const fs::path elsewhere = root / "elsewhere";
    std::ofstream(elsewhere).flush(); // empty: SQLite would take it as a new database
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0644), 0);
    fs::create_symlink(elsewhere, folder / "keychain.sqlite");
    // The throw alone is not enough: the target must also keep its mode 0644 and its zero size,
    // which shows that nothing was narrowed or written through the link.
    EXPECT_THROW(Keychain(folder, device), KeychainError);
    EXPECT_EQ(modeOf(elsewhere), 0644u);
    EXPECT_EQ(fs::file_size(elsewhere), 0u);
}

} // namespace
} // namespace hvk
