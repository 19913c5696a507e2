// Share sheets: what the device is asked to share, and how finishing, cancelling and the
// caller's flag close them.
#include "FakeActivitySheet.h"
#include "VestrelCore/Design/tests/DesignTestSupport.h"
#include "VestrelCore/UI/ShareSheets.h"

#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace hvk {
namespace share_sheets_tests {

using fixtures::ActivitySheetScope;

// The fixtures here differ only in name, which sorts the results by the view under test. SetUp
// runs before every test body, so the font provider is asked for before a host renders its first
// text.
struct ActivityViewTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};
struct MediumDetentsShareSheetTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};
struct ShareSheetModifierTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};
struct ShareSheetViewTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};

// A screen with a Share button whose sheet hangs on one bool, kept twice: in the view's state,
// which drives the sheet, and behind a shared pointer, which the test can still read after handing
// the screen to the host.
struct FlagScreen {
    std::shared_ptr<bool> flag;
    std::vector<ActivityItemValue> items;
    bool medium = false;
    AnyView body(ViewContext& cx) const {
        // The flag is only the starting value of the state. A test that passes true therefore has
        // its sheet open as soon as the host exists, and one that passes false has to tap the
        // button first.
        auto& shown = cx.state<bool>(*flag);
        auto mirror = flag;
        // Reads come from the state alone, while writes go to both places. The lambdas copy the
        // state handle and the pointer, so the binding stays usable after body has returned.
        Binding<bool> binding([shown] { return shown.get(); },
                              [shown, mirror](bool v) {
                                  *mirror = v;
                                  shown.set(v);
                              });
        AnyView screen = Button("Share", [binding] { binding.set(true); });
        // The half-height form takes the items and builds its own content; the other branch builds
        // a ShareSheetView by hand. Both get the same binding, so closing either one reaches the
        // caller's flag.
        if (medium)
            return mediumDetentsShareSheet(screen, binding, items);
        // The items are copied into the closure because it may run after this screen value is
        // gone, and a plain capture cannot name a member.
        return screen.sheet(binding, [binding, items = items] {
            return AnyView(ShareSheetView{binding, items});
        });
    }
};

TEST_F(ShareSheetViewTest, FinishingAndCancellingBothTurnTheCallersFlagOff) {
    for (bool finish : {true, false}) {
        // A new device and flag in each round keep the counts at 1 and make sheets[0] this round's
        // sheet. The device is declared before the host, so it is also destroyed after it.
        ActivitySheetScope device;
        auto flag = std::make_shared<bool>(false);
        TestHost host(FlagScreen{flag, {std::string("CH93 0076 2011 6238 5295 7")}});
        host.find(byText("Share")).tap();
        ASSERT_EQ(host.presented().size(), 1u);
        ASSERT_EQ(device.sheet->openCount(), 1u);
        const auto& item = device.sheet->sheets[0]->items.at(0);
        EXPECT_EQ(item.kind, ActivityItem::Kind::text);
        EXPECT_EQ(item.value, "CH93 0076 2011 6238 5295 7");
        finish ? device.sheet->finish("copy") : device.sheet->cancel();
        // The device reports its result first and the host then works off what follows from it;
        // the flag and the presented list are checked only after that.
        host.runUntilIdle();
        EXPECT_FALSE(*flag) << finish;
        EXPECT_TRUE(host.presented().empty()) << finish;
    }
}

TEST_F(ShareSheetViewTest, ItemsAreHandedOverAsTheyAreAndAFileURLSharesTheFile) {
    ActivitySheetScope device;
    // A folder of this process: a second test run beside this one writes the same file name.
    const auto folder =
        std::filesystem::temp_directory_path() / ("hvk-share-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "hvk-share-test-statement.pdf";
    {
        // The inner scope closes the stream, which flushes it, before the host opens the sheet and
        // the file is read.
        std::ofstream out(file, std::ios::binary);
        out << "%PDF-1.4 statement";
    }
    auto flag = std::make_shared<bool>(true);
    // One item of each sort: raw bytes, a web address, a file that exists and a file that does
    // not. The flag is already true, so the sheet opens without a tap.
    TestHost host(FlagScreen{flag,
                             {dataFromString("%PDF-1.4 bytes"), *URL::parse("https://bank.example/terms.pdf"),
                              URL::fileURL(file.string()), URL::fileURL("/nonexistent/hvk/missing.pdf")}});
    ASSERT_EQ(device.sheet->sheets.size(), 1u);
    const auto& items = device.sheet->sheets[0]->items;
    // An assertion, not an expectation, because the lines below index up to items[3].
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, ActivityItem::Kind::data);
    EXPECT_EQ(stringFromData(items[0].bytes), "%PDF-1.4 bytes");
    EXPECT_EQ(items[1].kind, ActivityItem::Kind::url);
    EXPECT_EQ(items[1].value, "https://bank.example/terms.pdf");
    // The readable file changes its kind on the way: it goes in as a URL and arrives as data, with
    // the last part of its path as the file name.
    EXPECT_EQ(items[2].kind, ActivityItem::Kind::data);
    EXPECT_EQ(items[2].fileName, std::optional<std::string>("hvk-share-test-statement.pdf"));
    EXPECT_EQ(stringFromData(items[2].bytes), "%PDF-1.4 statement");
    // A file that cannot be read is offered by its address.
    EXPECT_EQ(items[3].kind, ActivityItem::Kind::url);
    std::filesystem::remove_all(folder);
}

TEST_F(ShareSheetViewTest, TheCallerTurningTheFlagOffWithdrawsTheDevicesSheet) {
    ActivitySheetScope device;
    auto flag = std::make_shared<bool>(true);
    TestHost host(FlagScreen{flag, {std::string("x")}});
    ASSERT_EQ(device.sheet->openCount(), 1u);
    // This closes the sheet from the app's side, the reverse of finish and cancel. The binding
    // must still be written, and the device must be told to take its own sheet back.
    host.dismissTop();
    EXPECT_FALSE(*flag);
    EXPECT_TRUE(device.sheet->sheets[0]->withdrawn);
    // The late completion of a withdrawn sheet changes nothing.
    device.sheet->sheets[0]->completion(ActivityResult{"save", true});
    host.runUntilIdle();
    EXPECT_TRUE(host.presented().empty());
}

TEST_F(MediumDetentsShareSheetTest, OpensAtHalfHeightOnlyAndTurnsTheFlagOffWhenDone) {
    ActivitySheetScope device;
    auto flag = std::make_shared<bool>(false);
    TestHost host(FlagScreen{flag, {std::string("4000 1234")}, true});
    host.find(byText("Share")).tap();
    ASSERT_EQ(host.presented().size(), 1u);
    auto content = host.find(byKind(ElementKind::sheetContent));
    ASSERT_NE(content.element().attribute("detents"), nullptr);
    // The attribute is compared as a whole, so a second height beside the medium one would fail
    // here.
    EXPECT_EQ(*content.element().attribute("detents"), "medium");
    device.sheet->finish("copy");
    host.runUntilIdle();
    EXPECT_FALSE(*flag);
}

// Unlike FlagScreen, it passes no binding, so shareSheet has to keep the open state itself. The
// text sits behind a pointer so that a test can change it between two renders; body reads it
// afresh each time.
struct ModifiedScreen {
    std::shared_ptr<std::string> text;
    AnyView body() const { return NavigationStack(shareSheet(Text("Document"), *text)); }
};

TEST_F(ShareSheetModifierTest, ItsButtonIsTheImageAloneAndEachTapSharesAgain) {
    ActivitySheetScope device;
    auto text = std::make_shared<std::string>("first");
    TestHost host(ModifiedScreen{text});
    auto button = host.find(byIdentifier("share_button"));
    EXPECT_EQ(button.text(), "");
    EXPECT_EQ(button.accessibilityLabel(), "");
    ASSERT_TRUE(host.exists(byKind(ElementKind::image)));
    // The search goes through all images and checks that each element has one before reading its
    // name.
    bool symbol = false;
    for (auto& image : host.findAll(byKind(ElementKind::image)))
        symbol = symbol || (image.element().image && image.element().image->name == "square.and.arrow.up");
    EXPECT_TRUE(symbol);

    // The second round shows that cancelling resets the modifier's own state; if it stayed on, the
    // next tap would have nothing to turn on.
    for (int round = 0; round < 2; ++round) {
        host.find(byIdentifier("share_button")).tap();
        ASSERT_EQ(host.presented().size(), 1u) << round;
        device.sheet->cancel();
        host.runUntilIdle();
        EXPECT_TRUE(host.presented().empty()) << round;
    }
    // Cancelled sheets stay in the device's list, so two rounds leave two entries.
    EXPECT_EQ(device.sheet->sheets.size(), 2u);
}

TEST_F(ShareSheetModifierTest, ItemsChangedWhileTheSheetIsOpenAreNotPassedOn) {
    ActivitySheetScope device;
    auto text = std::make_shared<std::string>("first");
    TestHost host(ModifiedScreen{text});
    host.find(byIdentifier("share_button")).tap();
    *text = "second";
    // The string is a plain variable, so changing it triggers nothing. The forced render makes
    // body run with "second" while the sheet is open.
    host.viewHost().render();
    host.runUntilIdle();
    ASSERT_EQ(device.sheet->sheets.size(), 1u);
    EXPECT_EQ(device.sheet->sheets[0]->items.at(0).value, "first");
}

TEST_F(ActivityViewTest, AnApplicationActivityGetsTheItemsAndTheSheetClosesItsCallersItem) {
    ActivitySheetScope device;
    auto performed = std::make_shared<std::vector<std::string>>();
    struct Screen {
        std::shared_ptr<std::vector<std::string>> performed;
        AnyView body(ViewContext& cx) const {
            // The state starts with a value, so the sheet, which is bound to this optional item,
            // is open from the first render.
            auto& item = cx.state<std::optional<std::string>>(std::string("IBAN"));
            auto log = performed;
            return Text("Screen").sheet(item.binding(), [log](const std::string& value) {
                UIActivity note{"Add to notes", [log](const std::vector<ActivityItemValue>& items) {
                                    log->push_back(std::get<std::string>(items.at(0)));
                                }};
                return ActivityView{{value}, std::vector<UIActivity>{note}};
            });
        }
    };
    TestHost host(Screen{performed});
    ASSERT_EQ(device.sheet->sheets.size(), 1u);
    EXPECT_EQ(device.sheet->sheets[0]->activities, (std::vector<std::string>{"Add to notes"}));
    // "app:0" picks the application's own activity by its index. Its closure receives the shared
    // items and logs the first, "IBAN", before the sheet closes.
    device.sheet->finish("app:0");
    host.runUntilIdle();
    EXPECT_EQ(*performed, (std::vector<std::string>{"IBAN"}));
    EXPECT_TRUE(host.presented().empty());

    // An activity the sheet does not have performs nothing; the sheet closes all the same.
    for (const char* unknown : {"app:1", "app:", "app:x", "app:-1"}) {
        // With one activity only index 0 exists: "app:1" is one past the end, "app:" has no index,
        // "app:x" is no number and "app:-1" is negative. The log is emptied so that an entry from
        // an earlier run cannot hide a wrong call.
        performed->clear();
        TestHost other(Screen{performed});
        device.sheet->finish(unknown);
        other.runUntilIdle();
        EXPECT_TRUE(performed->empty()) << unknown;
        EXPECT_TRUE(other.presented().empty()) << unknown;
    }
}

} // namespace share_sheets_tests
} // namespace hvk
