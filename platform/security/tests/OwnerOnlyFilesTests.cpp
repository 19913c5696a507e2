#include "security/OwnerOnlyFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace hvk {
namespace {

namespace fs = std::filesystem;

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask)
        : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t previous_;
};

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& file, const std::string& text, mode_t mode) {
    std::ofstream(file, std::ios::binary) << text;
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
}

constexpr mode_t umasks[] = {022, 0, 077, 0277};

class OwnerOnlyFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hvk-owner-only-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(OwnerOnlyFilesTest, NewFolderIs0700WhateverTheUmask) {
    for (const mode_t mask : umasks) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        UmaskScope umask(mask);
        const fs::path folder = root / ("parent-" + std::to_string(mask)) / "data";
        createOwnerOnlyFolder(folder);
        EXPECT_EQ(modeOf(folder), 0700u);
        const fs::path withSlash = root / ("slash-" + std::to_string(mask)) / "data/";
        createOwnerOnlyFolder(withSlash);
        EXPECT_EQ(modeOf(root / ("slash-" + std::to_string(mask)) / "data"), 0700u);
    }
}

TEST_F(OwnerOnlyFilesTest, ExistingFolderIsLeftAsItIs) {
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    createOwnerOnlyFolder(root);
    EXPECT_EQ(modeOf(root), 0755u);
    writeFile(root / "file", "x", 0600);
    EXPECT_THROW(createOwnerOnlyFolder(root / "file"), std::system_error);
    EXPECT_THROW(createOwnerOnlyFolder(root / "file" / "below"), std::system_error);
}

TEST_F(OwnerOnlyFilesTest, FilesAreCreatedOrNarrowedTo0600) {
    for (const mode_t mask : umasks) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        UmaskScope umask(mask);
        const fs::path created = root / ("new-" + std::to_string(mask));
        ensureOwnerOnlyFile(created);
        EXPECT_EQ(modeOf(created), 0600u);
        EXPECT_EQ(fs::file_size(created), 0u);
    }
    const fs::path wide = root / "wide";
    writeFile(wide, "kept", 0644);
    ensureOwnerOnlyFile(wide);
    EXPECT_EQ(modeOf(wide), 0600u);
    EXPECT_EQ(contentsOf(wide), "kept");

    const fs::path absent = root / "absent";
    restrictToOwnerIfPresent(absent);
    EXPECT_FALSE(fs::exists(absent));
    writeFile(absent, "", 0666);
    restrictToOwnerIfPresent(absent);
    EXPECT_EQ(modeOf(absent), 0600u);
}

TEST_F(OwnerOnlyFilesTest, RefusesLinksFoldersAndPipes) {
    const fs::path target = root / "target";
    writeFile(target, "elsewhere", 0644);
    fs::create_symlink(target, root / "link");
    fs::create_directory(root / "folder");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    for (const char* name : {"link", "folder", "pipe"}) {
        EXPECT_THROW(ensureOwnerOnlyFile(root / name), std::system_error) << name;
        EXPECT_THROW(restrictToOwnerIfPresent(root / name), std::system_error) << name;
    }
    EXPECT_EQ(modeOf(target), 0644u);
}

TEST_F(OwnerOnlyFilesTest, DatabaseCompanionsAreNarrowedButNotCreated) {
    const fs::path database = root / "store.sqlite";
    writeFile(root / "store.sqlite-wal", "wal", 0644);
    writeFile(root / "store.sqlite-journal", "journal", 0664);
    ensureOwnerOnlyDatabaseFiles(database);
    EXPECT_EQ(modeOf(database), 0600u);
    EXPECT_EQ(modeOf(root / "store.sqlite-wal"), 0600u);
    EXPECT_EQ(modeOf(root / "store.sqlite-journal"), 0600u);
    EXPECT_FALSE(fs::exists(root / "store.sqlite-shm"));
}

TEST_F(OwnerOnlyFilesTest, LinksANewFileInOnlyWhereNoneExists) {
    const std::string secret = "0123456789abcdef";
    for (const mode_t mask : umasks) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        UmaskScope umask(mask);
        const fs::path file = root / ("key-" + std::to_string(mask));
        EXPECT_TRUE(linkNewOwnerOnlyFile(file, byteView(secret)));
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(contentsOf(file), secret);
        EXPECT_FALSE(linkNewOwnerOnlyFile(file, byteView("other")));
        EXPECT_EQ(contentsOf(file), secret);
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root))
        ++entries;
    EXPECT_EQ(entries, std::size(umasks)) << "no temporary file stays behind";
    EXPECT_THROW(linkNewOwnerOnlyFile(root / "missing" / "key", byteView(secret)), std::system_error);
}

TEST_F(OwnerOnlyFilesTest, SyncingAFolderThatIsNoneFails) {
    EXPECT_NO_THROW(syncFolder(root));
    writeFile(root / "file", "", 0600);
    EXPECT_THROW(syncFolder(root / "file"), std::system_error);
    EXPECT_THROW(syncFolder(root / "missing"), std::system_error);
}

} // namespace
} // namespace hvk
