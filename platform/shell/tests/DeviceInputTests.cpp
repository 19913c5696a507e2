/*
 * Pins down how two kinds of input from outside the app are taken in: file names with their
 * contents, and JSON push payloads. The inbox tests first check name cleaning alone through
 * sanitizedInboxName, then let storeInInbox write real files into a throwaway folder and look at
 * the names, modes and links on disk. The push tests decode JSON text and hand the value to
 * pushUserInfo, checking the types of the resulting dictionary and which payloads yield no result.
 * Refused input comes back as an empty result in both halves.
 */
#include "shell/Inbox.h"
#include "shell/PushPayload.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <vector>

namespace hvk {
namespace {

TEST(InboxTest, NamesAreReducedToASafeLastComponent) {
    const std::string longStem(300, 'a');
    struct Case {
        std::string name;
        std::optional<std::string> safe;
    };
    // A nullopt row is a name that leaves nothing usable (dots or separators alone) or that is not
    // valid UTF-8, such as a lead byte without its continuation or an encoded surrogate. Control
    // characters and direction marks are dropped and the rest of the name is kept.
    const Case cases[] = {
        {"bill.pdf", "bill.pdf"},
        {"../x.pdf", "x.pdf"},
        {"/etc/passwd", "passwd"},
        {"C:\\\\Users\\\\me\\\\scan.PNG", "scan.PNG"},
        {"..", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
        {"  .hidden.jpg", "hidden.jpg"},
        // Only an extension after the dots: the type stays, or a bill would no longer open.
        {"..pdf", "file.pdf"},
        {" .pdf", "file.pdf"},
        {".pdf", "file.pdf"},
        {"..bill.pdf", "bill.pdf"},
        {"a\nb\x01.pdf", "ab.pdf"},
        {"\xC3\x28.pdf", std::nullopt},
        {"Rechnung M\xC3\xA4rz.pdf", "Rechnung M\xC3\xA4rz.pdf"},
        // The same rule as every other name from outside: nothing that turns the text around,
        // breaks its line or is no character at all.
        {"Rechnung\u202Efdp.exe", "Rechnungfdp.exe"},
        {"\u2066x\u2069\u200F.pdf", "x.pdf"},
        {"scan\u00852\u2028.pdf", "scan2.pdf"},
        {"bill.pdf ", "bill.pdf"},
        {"\xED\xA0\x80.pdf", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitizedInboxName(c.name), c.safe) << c.name;

    auto cut = sanitizedInboxName(longStem + ".pdf");
    ASSERT_TRUE(cut);
    // With one-byte characters the cut lands exactly on the limit, and it is taken from the stem,
    // so the extension survives.
    EXPECT_EQ(cut->size(), maximumInboxNameBytes);
    EXPECT_EQ(cut->substr(cut->size() - 4), ".pdf");
    // A cut never splits a character.
    std::string umlauts;
    for (int i = 0; i < 100; ++i)
        umlauts += "\xC3\xA4";
    auto cutUmlauts = sanitizedInboxName(umlauts + ".png");
    ASSERT_TRUE(cutUmlauts);
    EXPECT_LE(cutUmlauts->size(), maximumInboxNameBytes);
    // The stem is 100 two-byte characters, so what remains after taking off the 4 bytes of ".png"
    // must be even; an odd count would mean half a character. The size is only bounded above
    // because a limit that falls inside a character leaves a byte unused.
    EXPECT_EQ((cutUmlauts->size() - 4) % 2, 0u);
}

TEST(InboxTest, StoresEachFileUnderANameOfItsOwnInsideTheFolder) {
    // The random number gives each run its own folder, so files left by another run cannot change
    // the numbering. Nothing creates this folder here: storeInInbox has to make it along with
    // "Inbox" below it.
    auto folder =
        std::filesystem::temp_directory_path() / ("hvk-inbox-" + std::to_string(std::random_device{}()));
    const Data contents{'%', 'P', 'D', 'F'};
    auto first = storeInInbox(folder / "Inbox", "../../bill.pdf", contents);
    auto second = storeInInbox(folder / "Inbox", "bill.pdf", contents);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parent_path(), folder / "Inbox");
    EXPECT_EQ(first->filename(), "bill.pdf");
    // Both names reduce to "bill.pdf"; the second file gets its number before the extension
    // instead of replacing the first.
    EXPECT_EQ(second->filename(), "bill 2.pdf");
    EXPECT_EQ(std::filesystem::file_size(*second), 4u);
    EXPECT_FALSE(storeInInbox(folder / "Inbox", "..", contents));
    // A name in another encoding than UTF-8 keeps its type; one without a plain extension has none.
    auto latin1 = storeInInbox(folder / "Inbox", "Rechnung M\xE4rz.pdf", contents);
    ASSERT_TRUE(latin1);
    EXPECT_EQ(latin1->filename(), "file.pdf");
    EXPECT_FALSE(storeInInbox(folder / "Inbox", "Rechnung.\xE4", contents));
    std::filesystem::remove_all(folder);
}

// Gives the permission bits of the path itself: lstat does not follow a link, and the mask removes
// the file type. On failure the zeroed struct yields mode 0 and the test carries on.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(InboxTest, OnlyTheOwnerCanReadTheFolderAndItsFilesAndNoLinkIsWrittenThrough) {
    auto folder =
        std::filesystem::temp_directory_path() / ("hvk-inbox-" + std::to_string(std::random_device{}()));
    const auto inbox = folder / "Inbox";
    // Under mask 022 the usual creation modes would give 0755 for a folder and 0644 for a file, so
    // 0700 and 0600 below show that the mode is set explicitly and not inherited from the
    // environment.
    const mode_t previousMask = ::umask(022);
    const Data contents{'%', 'P', 'D', 'F'};
    auto made = storeInInbox(inbox, "bill.pdf", contents);
    ASSERT_TRUE(made);
    EXPECT_EQ(modeOf(inbox), 0700u);
    EXPECT_EQ(modeOf(*made), 0600u);
    // A folder an earlier version made with the umask's mode is narrowed.
    std::filesystem::permissions(inbox, std::filesystem::perms(0755));
    // A link under the next free name points elsewhere: the file goes beside it.
    std::filesystem::create_symlink(folder / "outside.pdf", inbox / "bill 2.pdf");
    auto next = storeInInbox(inbox, "bill.pdf", contents);
    ::umask(previousMask);
    ASSERT_TRUE(next);
    // The link's target does not exist, so a check that follows links would take "bill 2.pdf" for
    // free. Going on to 3 shows that the link itself counts as taken.
    EXPECT_EQ(next->filename(), "bill 3.pdf");
    EXPECT_EQ(modeOf(inbox), 0700u);
    EXPECT_EQ(modeOf(*next), 0600u);
    EXPECT_FALSE(std::filesystem::exists(folder / "outside.pdf"));
    std::filesystem::remove_all(folder);
}

JSONValue parsed(const std::string& text) {
    return JSONDecoder().decode<JSONValue>(text);
}

TEST(PushPayloadTest, ObjectsBecomeDictionariesWithTheirValues) {
    auto info = pushUserInfo(parsed(
        R"({"aps":{"alert":{"title":"Hi","body":"There"},"badge":3},"data":{"pinpoint":{"deeplink":"//accounts"}},"n":null,"x":1.5,"list":[1,"a",true]})"));
    ASSERT_TRUE(info);
    // any_cast to a reference throws when the stored type differs, so each cast also checks the
    // type. The references point into info, which has to stay alive while they are used.
    auto& aps = std::any_cast<const std::map<std::string, std::any>&>(info->at("aps"));
    EXPECT_EQ(std::any_cast<int>(aps.at("badge")), 3);
    auto& data = std::any_cast<const std::map<std::string, std::any>&>(info->at("data"));
    auto& pinpoint = std::any_cast<const std::map<std::string, std::any>&>(data.at("pinpoint"));
    EXPECT_EQ(std::any_cast<std::string>(pinpoint.at("deeplink")), "//accounts");
    // A JSON null leaves no entry at all, so looking up its key finds nothing.
    EXPECT_EQ(info->count("n"), 0u);
    EXPECT_DOUBLE_EQ(std::any_cast<double>(info->at("x")), 1.5);
    EXPECT_EQ(std::any_cast<const std::vector<std::any>&>(info->at("list")).size(), 3u);
}

TEST(PushPayloadTest, PayloadsBeyondTheLimitsOrNoObjectAreRefused) {
    std::string deep = "{\"a\":";
    for (int i = 0; i < 9; ++i)
        deep += "{\"a\":";
    // One object from the start plus nine from the loop makes ten levels, hence ten closing
    // braces.
    deep += "1" + std::string(10, '}');
    std::string wide = "{";
    for (int i = 0; i < 600; ++i)
        wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    wide += "}";
    const std::string longText = R"({"a":")" + std::string(5000, 'x') + R"("})";
    for (const auto& text : {deep, wide, longText, std::string("[1,2]"), std::string("\"text\"")})
        EXPECT_FALSE(pushUserInfo(parsed(text))) << text.substr(0, 40);
    // The outermost object counts as level one: {"a":{"b":1}} has depth 2 and passes, one more
    // object inside makes 3 and is refused.
    PushPayloadLimits shallow{.maximumDepth = 2};
    EXPECT_TRUE(pushUserInfo(parsed(R"({"a":{"b":1}})"), shallow));
    EXPECT_FALSE(pushUserInfo(parsed(R"({"a":{"b":{"c":1}}})"), shallow));
}

} // namespace
} // namespace hvk
