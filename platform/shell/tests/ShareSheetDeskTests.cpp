// The share sheets of the device: what the page is sent, how its answers complete a sheet
// (once), and how long shared files stay downloadable.
#include "ShareSheetDesk.h"

#include "dispatch/TestScheduler.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk::test {
namespace {

std::string text(const JSONValue& value, const char* key) {
    auto* v = value[key];
    auto* s = v ? v->stringValue() : nullptr;
    return s ? *s : std::string("<none>");
}

// The desk runs without a real page: messages it sends land in sent, completions land in results,
// and answers are fed in as parsed JSON. The scheduler's time moves only when a test advances it.
class ShareSheetDeskTest : public ::testing::Test {
protected:
    // Needs at least one sent message, since back() on an empty vector is undefined.
    JSONValue lastSent() const { return JSONDecoder().decode<JSONValue>(sent.back()); }
    void answer(const std::string& message) { desk.answered(JSONDecoder().decode<JSONValue>(message)); }

    ServedResources registry{1 << 20};
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::vector<std::string> sent;
    // The callback writes to sent, and the desk is built from registry and scheduler, so all three
    // are declared before it: they are constructed first and destroyed last.
    shell::ShareSheetDesk desk{registry, scheduler, [this](std::string m) { sent.push_back(std::move(m)); }};
    std::vector<ActivityResult> results;
    // Appends instead of overwriting, so a sheet completed twice shows as two results.
    ActivityCompletion record = [this](const ActivityResult& r) { results.push_back(r); };
};

TEST_F(ShareSheetDeskTest, FilesAreOfferedAsServedDownloadsAndTextsAsThemselves) {
    // The first item brings no name or type, so both come from its leading bytes: "%PDF-" yields
    // document.pdf and application/pdf. The second keeps the name it was given.
    const auto sid = desk.present({ActivityItem::data(dataFromString("%PDF-1.4 body")),
                                   ActivityItem::data(dataFromString("plain"), "notes.txt", "text/plain"),
                                   ActivityItem::url("https://bank.example/terms.pdf"),
                                   ActivityItem::text("CH93 0076 2011 6238 5295 7")},
                                  record);
    ASSERT_EQ(sent.size(), 1u);
    auto message = lastSent();
    EXPECT_EQ(text(message, "t"), "share-sheet");
    EXPECT_EQ(text(message, "sid"), sid);
    auto* items = message["items"]->arrayValue();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ(text((*items)[0], "kind"), "file");
    EXPECT_EQ(text((*items)[0], "name"), "document.pdf");
    EXPECT_EQ(text((*items)[0], "mime"), "application/pdf");
    EXPECT_EQ(text((*items)[1], "name"), "notes.txt");
    EXPECT_EQ(text((*items)[2], "kind"), "url");
    EXPECT_EQ(text((*items)[2], "text"), "https://bank.example/terms.pdf");
    EXPECT_EQ(text((*items)[3], "kind"), "text");

    // The href sent to the page is also the registry's key, so this finds the file just as the
    // page's download would.
    auto served = registry.find(text((*items)[0], "href"));
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(stringFromData(served->bytes), "%PDF-1.4 body");
    EXPECT_EQ(served->downloadName, std::optional<std::string>("document.pdf"));
    // Presenting alone completes nothing; that waits for an answer.
    EXPECT_TRUE(results.empty());
}

TEST_F(ShareSheetDeskTest, FinishingAndCancellingBothCompleteOnceAndCloseTheSheetOnEveryPage) {
    struct Case {
        std::string answer;
        bool completed;
        std::optional<std::string> activity;
    };
    // Each answer is a JSON fragment spliced in after the sid. The last two show that an unknown
    // activity, or a "completed" that is a string and not a boolean, counts as not completed.
    const std::vector<Case> cases = {
        {R"("completed":true,"activity":"save")", true, "save"},
        {R"("completed":true,"activity":"copy")", true, "copy"},
        {R"("completed":false,"activity":null)", false, std::nullopt},
        // A completion the device does not know is no completion.
        {R"("completed":true,"activity":"airdrop")", false, std::nullopt},
        {R"("completed":"yes")", false, std::nullopt},
    };
    for (const auto& c : cases) {
        results.clear();
        const auto sid = desk.present({ActivityItem::text("x")}, record);
        answer(R"({"t":"share-answer","sid":")" + sid + R"(",)" + c.answer + "}");
        // A second, valid answer to the same sheet. Had the first one left the sheet waiting, this
        // would add another result and the size check below would see 2.
        answer(R"({"t":"share-answer","sid":")" + sid + R"(","completed":true,"activity":"save"})");
        ASSERT_EQ(results.size(), 1u) << c.answer;
        EXPECT_EQ(results[0].completed, c.completed) << c.answer;
        EXPECT_EQ(results[0].activityType, c.activity) << c.answer;
        // The close names the sheet by its sid. It goes out for a cancelled sheet as well as for a
        // finished one.
        EXPECT_EQ(text(lastSent(), "t"), "share-close");
        EXPECT_EQ(text(lastSent(), "sid"), sid);
        EXPECT_EQ(desk.waitingCount(), 0u);
    }
}

TEST_F(ShareSheetDeskTest, ApplicationActivitiesAreOfferedAfterTheSystemsAndChosenByNumber) {
    const auto sid = desk.present({ActivityItem::text("x")}, record, {"Print", "Add to notes"});
    // Kept now, because the sheets presented in the loop replace what lastSent() returns.
    const auto sheet = lastSent();
    auto* activities = sheet["activities"]->arrayValue();
    ASSERT_NE(activities, nullptr);
    ASSERT_EQ(activities->size(), 2u);
    EXPECT_EQ(*(*activities)[1].stringValue(), "Add to notes");
    // With two titles the valid numbers are 0 and 1. "app:2" is one past the end, "app:" has no
    // number, "app:-1" is negative, and "app:1x" would pass if parsing stopped at the first
    // character that is no digit.
    for (const char* unknown : {"app:2", "app:", "app:-1", "app:1x"}) {
        // Each bad answer uses up its sheet, so every round presents a new one and the first sheet
        // stays waiting for the valid answer below.
        const auto other = desk.present({ActivityItem::text("x")}, record, {"Print", "Add to notes"});
        answer(R"({"t":"share-answer","sid":")" + other + R"(","completed":true,"activity":")" + unknown +
               R"("})");
        ASSERT_FALSE(results.empty());
        EXPECT_FALSE(results.back().completed) << unknown;
    }
    results.clear();
    answer(R"({"t":"share-answer","sid":")" + sid + R"(","completed":true,"activity":"app:1"})");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].completed);
    EXPECT_EQ(results[0].activityType, std::optional<std::string>("app:1"));
}

TEST_F(ShareSheetDeskTest, AnswersToNoWaitingSheetChangeNothing) {
    desk.present({ActivityItem::text("x")}, record);
    // The sid is absent, unknown, or a number instead of a string. None of these may fall back to
    // the one sheet that is waiting.
    for (const char* message :
         {R"({"t":"share-answer"})", R"({"t":"share-answer","sid":"s99","completed":true})",
          R"({"t":"share-answer","sid":5,"completed":true})"})
        answer(message);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(desk.waitingCount(), 1u);
    EXPECT_EQ(desk.waitingMessages().size(), 1u);
}

TEST_F(ShareSheetDeskTest, SharedFilesStayDownloadableForAWhileAfterTheSheetHasClosed) {
    const auto sid = desk.present({ActivityItem::data(dataFromString("%PDF-1.4"))}, record);
    const auto sheet = lastSent();
    auto href = text((*sheet["items"]->arrayValue())[0], "href");
    answer(R"({"t":"share-answer","sid":")" + sid + R"(","completed":true,"activity":"save"})");
    // One second short of the grace period the file is still served; the next advance lands
    // exactly on its end, where it must be gone.
    scheduler->advance(shell::ShareSheetDesk::downloadGrace - std::chrono::seconds(1));
    EXPECT_NE(registry.find(href), nullptr);
    scheduler->advance(std::chrono::seconds(1));
    EXPECT_EQ(registry.find(href), nullptr);
    // The expired file's bytes no longer count towards the registry's limit.
    EXPECT_EQ(registry.totalBytes(), 0u);
}

TEST_F(ShareSheetDeskTest, AWithdrawnSheetClosesWithoutItsCompletion) {
    const auto sid = desk.present({ActivityItem::text("x")}, record);
    desk.withdraw(sid);
    EXPECT_EQ(text(lastSent(), "t"), "share-close");
    // A late answer finds no waiting sheet, so neither the withdrawal nor the answer reaches the
    // completion.
    answer(R"({"t":"share-answer","sid":")" + sid + R"(","completed":true,"activity":"copy"})");
    EXPECT_TRUE(results.empty());
}

TEST_F(ShareSheetDeskTest, AFileBeyondTheServedLimitIsLeftOutOfTheSheet) {
    // "%PDF-1.4" is 8 bytes and the limit is 4, so the file cannot be registered. The sheet still
    // goes out, with the text moved up to index 0.
    ServedResources small{4};
    shell::ShareSheetDesk tight{small, scheduler, [this](std::string m) { sent.push_back(std::move(m)); }};
    tight.present({ActivityItem::data(dataFromString("%PDF-1.4")), ActivityItem::text("still shared")},
                  record);
    const auto sheet = lastSent();
    auto* items = sheet["items"]->arrayValue();
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(text((*items)[0], "text"), "still shared");
}

TEST(ActivitySheet, WithoutAPresenterTheSheetCompletesAtOnceNotCompleted) {
    setActivitySheetPresenter(nullptr);
    // Empty until the callback runs, which tells "not called" from "called with completed false".
    // Nothing is waited for, so the completion must run before presentActivitySheet returns.
    std::optional<ActivityResult> result;
    presentActivitySheet({ActivityItem::text("x")}, {}, [&](const ActivityResult& r) { result = r; });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->completed);
}

TEST(ActivitySheet, BytesAreNamedByWhatTheyAre) {
    EXPECT_EQ(defaultFileNameAndType(dataFromString("%PDF-1.7\n")).first, "document.pdf");
    EXPECT_EQ(defaultFileNameAndType(dataFromString("\x89PNG\r\n\x1a\nrest")).second, "image/png");
    // Three bytes are too few for the PDF signature, so the generic type is used.
    EXPECT_EQ(defaultFileNameAndType(dataFromString("%PD")).second, "application/octet-stream");
    EXPECT_EQ(defaultFileNameAndType({}).first, "shared-file");
}

} // namespace
} // namespace hvk::test
