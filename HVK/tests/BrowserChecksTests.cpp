// The demonstration screens for scrolling, focus, refresh and sheets, in the test host.
#include "DemoApp.h"

#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// The model is declared before the host because members are built in the order of their
// declaration and the host's app takes the model. Each test gets a new pair, so counts such as the
// closed sheets start afresh.
class BrowserCheckScreens : public ::testing::Test {
protected:
    // The tap goes to the interactive ancestor of the element found, so the identifier may sit on
    // content inside the link.
    void open(const char* link) { host.find(byIdentifier(link)).interactiveAncestor().tap(); }
    std::shared_ptr<DemoModel> model = std::make_shared<DemoModel>();
    TestHost host{DemoApp{model}};
};

TEST_F(BrowserCheckScreens, TheLongListHasTwoThousandRowsThatPushTheirDetail) {
    open("open_long_list");
    EXPECT_TRUE(host.exists(byIdentifier("row_1")));
    EXPECT_TRUE(host.exists(byIdentifier("row_2000")));
    // The row just past the end pins the length: 2000 exists and 2001 does not.
    EXPECT_FALSE(host.exists(byIdentifier("row_2001")));
    host.find(byIdentifier("row_1234")).interactiveAncestor().tap();
    EXPECT_EQ(host.find(byIdentifier("row_detail")).text(), "Row 1234");
}

TEST_F(BrowserCheckScreens, TheFocusFormMovesOnAfterTheNameAndDoneEndsTheEditing) {
    open("open_focus_form");
    auto state = [&] { return host.find(byIdentifier("focus_state")).text(); };
    host.find(byIdentifier("focus_name")).focus();
    EXPECT_EQ(state(), "Focus: name");
    host.find(byIdentifier("focus_name")).type("Anna");
    host.find(byIdentifier("focus_name")).submit();
    EXPECT_EQ(state(), "Focus: city");
    EXPECT_EQ(*host.find(byIdentifier("focus_city")).element().attribute("focused"), "true");
    host.find(byIdentifier("keyboard_done")).tap();
    EXPECT_EQ(state(), "Focus: none");
}

TEST_F(BrowserCheckScreens, RefreshCountsAndOnlyTheSwipeableSheetGoesBySwipe) {
    open("open_refresh_sheets");
    host.find(byIdentifier("refresh_list")).refresh();
    EXPECT_EQ(host.find(byIdentifier("refresh_count")).text(), "Refreshed 1 times");
    host.find(byIdentifier("swipe_sheet")).tap();
    host.dismissTop();
    EXPECT_EQ(host.find(byIdentifier("sheets_closed")).text(), "Sheets closed: 1");
    host.find(byIdentifier("locked_sheet")).tap();
    // The refusal shows as a thrown failure, and the sheet stays up, as its own button is tapped
    // next.
    EXPECT_THROW(host.dismissTop(), UiTestFailure);
    host.find(byIdentifier("close_locked_sheet")).tap();
    host.find(byIdentifier("show_cover")).tap();
    EXPECT_THROW(host.dismissTop(), UiTestFailure);
    host.find(byIdentifier("close_cover")).tap();
    EXPECT_TRUE(host.presented().empty());
    // The locked sheet and the cover both closed since the count of 1, yet it rises only to 2, so
    // one of them is not counted.
    EXPECT_EQ(host.find(byIdentifier("sheets_closed")).text(), "Sheets closed: 2");
}

} // namespace
} // namespace hvk
