// The demonstration screens in the test host, and the IBAN field's edit hook.
#include "DemoApp.h"
#include "DemoCounter.h"
#include "IbanField.h"

#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

TEST(IbanField, GroupsInFoursRefusesOtherCharactersAndKeepsTheCaretAfterTheEdit) {
    struct Case {
        std::string old;
        // The half-open range of `old` that the replacement takes the place of, counted with the
        // grouping spaces; equal values mean a plain insertion.
        std::size_t start, end;
        std::string replacement;
        std::optional<std::string> text; // none: refused
        // Counted in the grouped text, spaces included; not compared when the edit is refused.
        std::size_t caret;
    };
    // In the second case "CH93" plus "0" is regrouped to "CH93 0", and the caret after five
    // characters and one space is 6. Taking out only the space at 4 would regroup to the same
    // text, so that deletion takes the 3 before it: "CH90076" becomes "CH90 076" with the caret at
    // 3. The pasted IBAN has 21 characters and 5 spaces, hence 26. The 35 letters are one more
    // than the 34 an IBAN may have.
    const Case cases[] = {
        {"", 0, 0, "c", "C", 1},
        {"CH93", 4, 4, "0", "CH93 0", 6},
        {"CH93 0076", 2, 2, "x", "CHX9 3007 6", 3},    // typed inside: regrouped, caret after it
        {"CH93 0076", 4, 4, "1", "CH93 1007 6", 6},    // before the space
        {"", 0, 0, "ch93 0076-2011", std::nullopt, 0}, // a dash
        {"CH93", 4, 4, "ä", std::nullopt, 0},          // no ASCII letter
        {"", 0, 0, "ch93 0076 2011 6238 5295 7", "CH93 0076 2011 6238 5295 7", 26}, // pasted with spaces
        {"CH93 0", 5, 6, "", "CH93", 4},                                            // backspace after a space
        {"CH93 0076", 4, 5, "", "CH90 076", 3}, // deleting the space takes the 3
        {"CH93 0076", 0, 9, "", "", 0},
        {"CH93", 9, 9, "1", std::nullopt, 0}, // beyond the text
        {"", 0, 0, std::string(35, 'A'), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.old + " + '" + c.replacement + "' at " + std::to_string(c.start));
        auto result = ibanEdit(c.old, TextEdit{c.start, c.end, c.replacement, false});
        // Has to be an ASSERT: it guarantees that `c.text` holds a value wherever `result` does,
        // so the dereference below is valid.
        ASSERT_EQ(result.has_value(), c.text.has_value());
        if (result) {
            EXPECT_EQ(result->text, *c.text);
            EXPECT_EQ(result->caret, c.caret);
        }
    }
}

// Each result's text and caret feed the next edit, so a caret left before a new space would
// misplace the following key. The fifth key, for example, turns "CH93" into "CH93 0" and must move
// the caret from 4 to 6.
TEST(IbanField, TypingOneKeyAtATimeAtTheCaretGivesTheGroupedText) {
    std::string text;
    std::size_t caret = 0;
    for (char c : std::string("ch9300762011623852957")) {
        auto result = ibanEdit(text, TextEdit{caret, caret, std::string(1, c), false});
        ASSERT_TRUE(result);
        text = result->text;
        caret = result->caret;
        EXPECT_EQ(caret, text.size()) << text;
    }
    EXPECT_EQ(text, "CH93 0076 2011 6238 5295 7");
}

TEST(DemoAccounts, TwelveAccountsWithAmountsFromDecimal) {
    auto accounts = demoAccounts();
    ASSERT_EQ(accounts.size(), 12u);
    EXPECT_EQ(formattedAmount(accounts[0].balance), "CHF 12'345.60");
    EXPECT_EQ(formattedAmount(*Decimal::parse("-80.05")), "CHF -80.05");
    // Exactly half a cent goes up to 0.01; rounding half to even would give 0.00.
    EXPECT_EQ(formattedAmount(*Decimal::parse("0.005")), "CHF 0.01");
    EXPECT_EQ(formattedAmount(*Decimal::parse("1234567.8")), "CHF 1'234'567.80");
}

class DemoScreens : public ::testing::Test {
protected:
    // Must stay declared before `host`, whose initializer reads it: members are initialized in
    // declaration order. GoogleTest builds a new fixture for each test, so taps and closings
    // counted in one do not carry over to another.
    std::shared_ptr<DemoModel> model = std::make_shared<DemoModel>();
    TestHost host{DemoApp{model}};
};

TEST_F(DemoScreens, ARowPushesItsDetailAndBackReturns) {
    for (const auto& account : demoAccounts())
        EXPECT_TRUE(host.exists(byIdentifier(account.id))) << account.id;
    // The identifier may sit on an element inside the row, so the tap goes to the ancestor that
    // reacts to it.
    host.find(byIdentifier("account-2")).interactiveAncestor().tap();
    EXPECT_EQ(host.find(byIdentifier("detail_name")).text(), "Savings account");
    EXPECT_EQ(host.find(byIdentifier("detail_balance")).text(), "CHF 48'210.05");
    host.goBack();
    EXPECT_FALSE(host.exists(byIdentifier("detail_name")));
}

TEST_F(DemoScreens, SheetOverSheetClosesWithTheirDismissEffects) {
    host.find(byIdentifier("show_sheet")).tap();
    host.find(byIdentifier("open_second_sheet")).tap();
    EXPECT_EQ(host.presented().size(), 2u);
    // The upper sheet closes first, and the log is read while the lower one is still up, so each
    // dismiss effect is seen to run for its own sheet and just once.
    host.find(byIdentifier("close_second_sheet")).tap();
    EXPECT_EQ(host.find(byIdentifier("sheet_log")).text(),
              "First sheet closed 0 times, second sheet closed once.");
    host.find(byIdentifier("close_first_sheet")).tap();
    EXPECT_TRUE(host.presented().empty());
    EXPECT_EQ(host.find(byIdentifier("sheet_log")).text(),
              "First sheet closed once, second sheet closed once.");
}

TEST_F(DemoScreens, AlertAnswersAndToggleAndCounter) {
    host.find(byIdentifier("show_alert")).tap();
    host.find(byText("OK") && byKind(ElementKind::alertButton)).tap();
    EXPECT_EQ(host.find(byIdentifier("alert_log")).text(), "Alert: confirmed");

    host.find(byIdentifier("open_form")).interactiveAncestor().tap();
    EXPECT_EQ(host.find(byIdentifier("notify_state")).text(), "No notification.");
    host.find(byIdentifier("notify_toggle")).toggle();
    EXPECT_EQ(host.find(byIdentifier("notify_state")).text(), "You will be notified.");
    // The keys go in one after another: "ch93" is accepted and stays as "CH93", and only the dash
    // fails. As a single edit the whole text would be refused, as in the dash case of the edit
    // test.
    EXPECT_FALSE(host.find(byIdentifier("iban_field")).type("ch93-")) << "the dash is refused";
    EXPECT_EQ(host.find(byIdentifier("iban_field")).value(), "CH93");
    // Back to the first screen, where the row that opens the counter is.
    host.goBack();

    host.find(byIdentifier("open_counter")).interactiveAncestor().tap();
    for (int i = 0; i < 3; ++i)
        host.find(byIdentifier("counter_button")).tap();
    EXPECT_EQ(host.find(byIdentifier("counter_value")).text(), "Taps: 3");
}

TEST_F(DemoScreens, ACounterTapRunsTheBodyOfTheCountsTextAlone) {
    host.find(byIdentifier("open_counter")).interactiveAncestor().tap();
    // The baselines are read after the screen has opened, so its first body runs do not count as
    // caused by a tap.
    const auto screens = host.bodyRuns<DemoCounterScreen>();
    const auto values = host.bodyRuns<DemoCounterValue>();
    // With a count of zero the equality in the loop could hold without the screen's body ever
    // having been recorded.
    ASSERT_GT(screens, 0u);
    for (std::size_t i = 1; i <= 3; ++i) {
        host.find(byIdentifier("counter_button")).tap();
        EXPECT_EQ(host.find(byIdentifier("counter_value")).text(), "Taps: " + std::to_string(i));
        EXPECT_EQ(host.bodyRuns<DemoCounterScreen>(), screens) << "tap " << i;
        // Exact, not a lower bound: a second body run for one tap fails as well as a missing one.
        EXPECT_EQ(host.bodyRuns<DemoCounterValue>(), values + i) << "tap " << i;
    }
}

TEST_F(DemoScreens, DeviceButtonsSayWhenNoDeviceIsConnected) {
    host.find(byText("Pick a file")).tap();
    EXPECT_EQ(host.find(byIdentifier("surface_result")).text(), "No device is connected.");
}

} // namespace
} // namespace hvk
