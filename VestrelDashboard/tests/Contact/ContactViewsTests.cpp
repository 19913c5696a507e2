// The contact screens: the calls they dial, the contract-number line by login state, the
// cancellation's way out, and the opening hours' insets by theme.
#include "Menu/MenuTestSupport.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Contact/ContactSheet.h"
#include "VestrelDashboard/Contact/ContactViews.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk {
namespace {

// A missing attribute and an empty one both read as the empty string, so callers cannot tell them
// apart.
std::string contactAttributeOf(const Element& e, std::string_view key) {
    auto* value = e.attribute(key);
    return value ? *value : "";
}

std::string telephone(const std::string& number) {
    std::string digits = number;
    std::erase(digits, ' ');
    return "tel://" + digits;
}

/// The rowInsets attribute anywhere in the tree, empty when none is set.
std::string rowInsetsIn(const Element& e) {
    // The element's own value wins; otherwise the children are searched depth first and the first
    // value found is returned.
    if (auto value = contactAttributeOf(e, "rowInsets"); !value.empty())
        return value;
    for (const auto& child : e.children)
        if (auto value = rowInsetsIn(child); !value.empty())
            return value;
    return "";
}

// The test framework builds a new fixture for each test, so no scheduled work carries over from
// one test to the next.
class ContactViewsTest : public ::testing::Test {
protected:
    void SetUp() override { app_test::ensureFontProvider(); }
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};

// Taps the call button of three screens and expects exactly one dialled number each, with nothing
// presented in between.
TEST_F(ContactViewsTest, EachCallButtonDialsItsNumberAtOnce) {
    struct Case {
        const char* name;
        // A factory rather than a finished view, so that each screen is built inside the loop,
        // after its recorder exists.
        std::function<AnyView()> screen;
        ElementQuery button;
        std::string number;
    };
    const Case cases[] = {
        {"contact", [] { return AnyView(ContactView{}); }, byIdentifier("contact_call_button"),
         L10n::hamburger_menu_support_phone_number()},
        {"cancellation", [] { return AnyView(CancelContractView{}); }, byText(L10n::dashboard_close_contract_call_button()),
         L10n::hamburger_menu_support_phone_number()},
        {"contact sheet", [] { return NavigationStack(AnyView(ContactSheet{})); }, byIdentifier("contact_sheet_call"),
         L10n::general_support_phone_number()},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps an earlier case's call out of the comparison, which
        // expects a list of exactly one number.
        menu_test::DialRecorder recorder;
        TestHost host(c.screen());
        host.find(c.button).tap();
        EXPECT_EQ(recorder.dialled(), std::vector<std::string>{telephone(c.number)}) << c.name;
        EXPECT_TRUE(host.presented().empty()) << c.name << ": no confirmation, and the screen stays";
    }
}

// Covers three states of the line: logged out, logged in with an empty number, and logged in with
// a number that arrives while the screen is up.
TEST_F(ContactViewsTest, TheContractNumberShowsOnlyWhileLoggedIn) {
    auto profile = menu_test::silentProfile(scheduler);
    {
        // The inner block ends the logged-out scope before the logged-in one below begins, so the
        // two never overlap.
        menu_test::LoginScope login(false);
        // The number is set although nobody is logged in. Its absence from the screen therefore
        // comes from the login state and not from missing data.
        profile->contractIdentification = "5120-0042.871";
        TestHost host{AnyView(ContractNumberView(profile))};
        EXPECT_FALSE(host.exists(byTextContaining("5120-0042.871")));
        const auto& line = host.find(byIdentifier("contract_number_view")).element();
        // Stops the test here if there is no frame, because the next line dereferences it.
        ASSERT_TRUE(line.frame.has_value());
        EXPECT_EQ(line.frame->height, 0.0) << "no space is taken";
    }
    menu_test::LoginScope login(true);
    profile->contractIdentification = "";
    TestHost host{List({Section({}, AnyView(ContractNumberView(profile)), AnyView())})};
    EXPECT_TRUE(host.exists(byText(L10n::menu_contract_number_text(""))))
        << "before the profile has loaded the text has an empty identifier";
    // The host is not rebuilt, so the line has to follow the change in the profile it observes.
    profile->contractIdentification = "5120-0042.871";
    const auto line = host.find(byText(L10n::menu_contract_number_text("5120-0042.871")));
    // The spoken label has its own wording, separate from the visible text.
    EXPECT_EQ(host.find(byIdentifier("contract_number_view")).accessibilityLabel(),
              L10n::menu_contract_number_text_voice("5120-0042.871"));
    EXPECT_EQ(line.font(), Typography::bodyRegularM());
}

TEST_F(ContactViewsTest, CancellingTheContractScreenDismissesItWhateverTheFlag) {
    for (const bool flagValue : {true, false}) {
        // A constant binding ignores writes. The cancel button therefore cannot close the screen
        // by changing this flag, and the dismissal has to reach the presenter another way.
        auto flag = Binding<bool>::constant(flagValue);
        TestHost host{AnyView(menu_test::FlagPresenter{[flag](Binding<bool>) { return AnyView(CancelContractView(flag)); }})};
        host.find(byText("open modal")).tap();
        // Makes sure that the modal is open; otherwise the empty list expected after cancelling
        // would prove nothing.
        ASSERT_EQ(host.presented().size(), 1u);
        EXPECT_TRUE(host.exists(byText(L10n::dashboard_close_contract_title())));
        EXPECT_TRUE(host.exists(byText(L10n::dashboard_close_contract_description())));
        host.find(byText(L10n::generic_cancel())).tap();
        EXPECT_TRUE(host.presented().empty()) << flagValue;
        host.find(byText("open modal")).tap();
        EXPECT_EQ(host.presented().size(), 1u) << "the presenter's flag was reset by the dismissal";
    }
}

// Checks that the insets depend on the theme, while the row's texts and its grouping for
// accessibility do not.
TEST_F(ContactViewsTest, TheOpeningHoursRowTakesTheMenuInsetsOnlyWithTheInsetTheme) {
    struct Case {
        const char* name;
        std::shared_ptr<const StyleConfigModel> themes;
        std::string rowInsets;
    };
    // Having no themes at all must behave like the grouped theme: no insets are set, which
    // rowInsetsIn reports as an empty string.
    const Case cases[] = {
        {"inset", menu_test::ThemeScope::inset(true), "10 0 10 0"},
        {"grouped", menu_test::ThemeScope::inset(false), ""},
        {"no themes", nullptr, ""},
    };
    for (const auto& c : cases) {
        menu_test::ThemeScope theme(c.themes);
        TestHost host{List({AnyView(OpeningHoursView{})})};
        // The whole tree is searched because the attribute may sit on an element around the
        // identified one.
        EXPECT_EQ(rowInsetsIn(host.tree()), c.rowInsets) << c.name;
        const auto& row = host.find(byIdentifier("opening_hours_view")).element();
        // The columns are to be read out as one element instead of one by one.
        EXPECT_EQ(contactAttributeOf(row, "accessibilityElement"), "combine") << c.name;
        for (const auto& column : OpeningHoursView::columns())
            EXPECT_TRUE(host.exists(byText(column))) << c.name;
    }
}

// The sheet is hosted in a navigation stack, and its list must carry the attribute that turns
// scrolling off.
TEST_F(ContactViewsTest, TheContactSheetsListStaysStillAndShowsTheHoursBelowTheCall) {
    TestHost host(NavigationStack(AnyView(ContactSheet{})));
    EXPECT_EQ(contactAttributeOf(host.find(byKind(ElementKind::list)).element(), "scrollDisabled"), "true");
    EXPECT_TRUE(host.exists(byText(L10n::menu_call_button_text())));
    for (const auto& column : OpeningHoursView::columns())
        EXPECT_TRUE(host.exists(byText(column)));
    EXPECT_TRUE(host.exists(byText(L10n::menu_done_button_text())));
}

} // namespace
} // namespace hvk
