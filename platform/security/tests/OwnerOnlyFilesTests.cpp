#include "security/OwnerOnlyFiles.h"

#include <gtest/gtest.h>

#include "security_testing/FileModes.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace hvk {
namespace {

namespace fs = std::filesystem;

using fixtures::modeOf;
using fixtures::UmaskScope;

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

TEST_F(OwnerOnlyFilesTest, NewFolderAndTheParentsItMakesAre0700WhateverTheUmask) {
    for (const mode_t mask : umasks) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        UmaskScope umask(mask);
        const fs::path parent = root / ("parent-" + std::to_string(mask));
        const fs::path folder = parent / "middle" / "data";
        createOwnerOnlyFolder(folder);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(parent / "middle"), 0700u);
        EXPECT_EQ(modeOf(parent), 0700u);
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

TEST_F(OwnerOnlyFilesTest, ReplacingWritesA0600FileWhateverWasThere) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> before;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}},
        {"wide file", [](const fs::path& file) { writeFile(file, "earlier", 0644); }},
        {"link",
         [this](const fs::path& file) {
             writeFile(root / "target", "elsewhere", 0644);
             fs::create_symlink(root / "target", file);
         }},
    };
    const std::string state = "state 1\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UmaskScope umask(022);
        const fs::path file = root / "device";
        c.before(file);
        replaceOwnerOnlyFile(file, byteView(state));
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(contentsOf(file), state);
        fs::remove(file);
    }
    EXPECT_EQ(contentsOf(root / "target"), "elsewhere") << "a link is replaced, not followed";
    EXPECT_EQ(modeOf(root / "target"), 0644u);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file stays behind";
    fs::create_directory(root / "folder");
    EXPECT_THROW(replaceOwnerOnlyFile(root / "folder", byteView(state)), std::system_error);
    EXPECT_TRUE(fs::is_directory(root / "folder"));
    EXPECT_THROW(replaceOwnerOnlyFile(root / "missing" / "device", byteView(state)), std::system_error);
}

TEST_F(OwnerOnlyFilesTest, FilesOfEarlierVersionsAreNarrowedWhereTheyCanBe) {
    writeFile(root / "wide", "kept", 0644);
    narrowEarlierFile(root / "wide");
    EXPECT_EQ(modeOf(root / "wide"), 0600u);
    EXPECT_EQ(contentsOf(root / "wide"), "kept");
    fs::create_symlink(root / "wide", root / "link");
    ASSERT_EQ(::chmod((root / "wide").c_str(), 0644), 0);
    EXPECT_NO_THROW(narrowEarlierFile(root / "link"));
    EXPECT_NO_THROW(narrowEarlierFile(root / "missing"));
    EXPECT_EQ(modeOf(root / "wide"), 0644u) << "a link's target is not touched";
    EXPECT_FALSE(fs::exists(root / "missing"));
}

TEST_F(OwnerOnlyFilesTest, SyncingAFolderThatIsNoneFails) {
    EXPECT_NO_THROW(syncFolder(root));
    writeFile(root / "file", "", 0600);
    EXPECT_THROW(syncFolder(root / "file"), std::system_error);
    EXPECT_THROW(syncFolder(root / "missing"), std::system_error);
}

} // namespace
} // namespace hvk
