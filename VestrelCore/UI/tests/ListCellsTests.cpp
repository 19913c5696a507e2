/*
 * Checks the look, the spoken text and the taps of four small list views by hosting each in a
 * TestHost and reading the element tree it renders. Most tests run a table of cases and build a
 * new host for each, so no state passes from one case to the next. Cells that push a screen are
 * wrapped in a NavigationStack and given ContextProbe as their destination, whose text proves both
 * that the push happened and which drill-down context reached the screen. Callbacks are checked
 * with local counters that the closures capture by reference.
 */
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ActionCell.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/FilterPillView.h"
#include "VestrelCore/UI/HorizontalDetailsCell.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

// The font provider is made ready before each test, because the tests compare rendered fonts with
// Typography values.
class ListCellsTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }
};

/// A pushed screen that shows the drill-down context it reads.
struct ContextProbe {
    // Any context other than details gives the text "probe: start", so a test that looks for
    // "probe: details" fails on every other value.
    AnyView body(ViewContext& cx) const {
        auto context = cx.environment<DrillDownContextKey>();
        return Text(context == DrillDownContext::details ? "probe: details" : "probe: start");
    }
};

TEST_F(ListCellsTest, DetailsCellReadsTheTitleWithTheValueOrItsSpokenText) {
    struct Case {
        std::optional<std::string> valueAccessibility;
        const char* spoken;
    };
    // The spoken label is the title, a space and then the accessibility text, or the value itself
    // when none is given: "IBAN" with "C H 9 3" is read as "IBAN C H 9 3".
    const Case cases[] = {{std::nullopt, "IBAN CH93 0076 2011"}, {"C H 9 3", "IBAN C H 9 3"}};
    for (const auto& c : cases) {
        TestHost host(HorizontalDetailsCell{"IBAN", "CH93 0076 2011", c.valueAccessibility});
        EXPECT_TRUE(host.exists(byLabel(c.spoken))) << c.spoken;
        EXPECT_EQ(host.find(byText("CH93 0076 2011")).text(), "CH93 0076 2011"); // shown either way
        const auto& stack = host.find(byKind(ElementKind::hstack)).element();
        // Combining makes the row one element for assistive technology, which is why a single
        // label holds both title and value.
        EXPECT_EQ(*stack.attribute("accessibilityElement"), "combine");
        EXPECT_EQ(stack.padding.top, 5);
        EXPECT_EQ(stack.padding.bottom, 5);
    }
}

TEST_F(ListCellsTest, DetailsCellKeepsTheTitleLeadingAndAlignsAWrappedValueTrailing) {
    // 400 letters without a space, far too long to fit beside the title on one line.
    const std::string longValue(400, 'w');
    TestHost host(HorizontalDetailsCell{.title = "Purpose", .value = longValue});
    const auto& stack = host.find(byKind(ElementKind::hstack)).element();
    // The children are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(stack.children.size(), 3u);
    EXPECT_EQ(stack.children[0].text, "Purpose");
    EXPECT_EQ(stack.children[0].padding.bottom, 2);
    // The spacer between the texts is what keeps the title at the leading edge and pushes the
    // value to the other side.
    EXPECT_EQ(stack.children[1].kind, ElementKind::spacer);
    EXPECT_EQ(stack.children[2].textAlignment, TextAlignment::trailing);
    EXPECT_EQ(host.find(byText("Purpose")).foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_EQ(host.find(byText("Purpose")).font(), Typography::bodyRegularS());
    EXPECT_EQ(host.find(byText(longValue)).font(), Typography::bodyRegularS());
}

TEST_F(ListCellsTest, OnlyThePillsCrossRemovesTheFilter) {
    int removals = 0;
    // The counter is declared before the host, so it outlives the closure that refers to it.
    TestHost host(FilterPillView{"Last 30 days", [&removals] { ++removals; }});
    EXPECT_FALSE(host.find(byText("Last 30 days")).element().isInteractive());
    // The label itself takes no tap: the attempt throws, and the count below must still be 0.
    EXPECT_THROW(host.find(byText("Last 30 days")).tap(), UiTestFailure);
    EXPECT_EQ(removals, 0);
    // Only the element with this identifier runs the closure, once for one tap.
    host.find(byIdentifier("filter_pill_remove")).tap();
    EXPECT_EQ(removals, 1);
    const auto& pill = host.find(byKind(ElementKind::hstack)).element();
    EXPECT_EQ(pill.spacing, 3.0);
    EXPECT_EQ(pill.padding, (EdgeInsets{10, 10, 10, 10}));
    EXPECT_EQ(host.find(byText("Last 30 days")).foregroundColor(), ColorAssets::backgroundSurface());
    ASSERT_FALSE(pill.backgrounds.empty());
}

TEST_F(ListCellsTest, DestinationCellShowsTheSecondLabelOnlyWhenGiven) {
    struct Case {
        std::optional<std::string> subLabel;
        std::size_t texts;
    };
    const Case cases[] = {{std::nullopt, 1}, {"3 cards", 2}};
    for (const auto& c : cases) {
        // The cell takes its destination up front, but the probe must not be on screen until the
        // cell is opened. The stack around it gives the cell a place to push to.
        TestHost host(NavigationStack(DestinationCell(Image::system("creditcard"), ColorAssets::graphicsIconStandard(),
                                                      "Cards", c.subLabel, ContextProbe{}, std::nullopt,
                                                      Typography::bodyRegularM())));
        // Counts only the two known labels, so other text in the stack can't change the result.
        std::size_t shown = 0;
        for (auto& t : host.findAll(byKind(ElementKind::text)))
            if (t.text() == "Cards" || t.text() == "3 cards")
                ++shown;
        EXPECT_EQ(shown, c.texts);
        EXPECT_EQ(host.find(byText("Cards")).foregroundColor(), ColorAssets::typographyText());
        EXPECT_EQ(host.find(byText("Cards")).font(), Typography::bodyRegularM());
        // Looked up only when given, because find needs the text to exist. The second label has
        // the font of the first but the secondary colour.
        if (c.subLabel) {
            EXPECT_EQ(host.find(byText("3 cards")).foregroundColor(), ColorAssets::typographyTextSecondary());
            EXPECT_EQ(host.find(byText("3 cards")).font(), Typography::bodyRegularM());
        }
        EXPECT_EQ(host.find(byKind(ElementKind::image)).foregroundColor(), ColorAssets::graphicsIconStandard());
    }
}

TEST_F(ListCellsTest, DestinationCellsPushedScreenIsADetailWhateverItsAncestorsSay) {
    // The start context is set around the cell, inside the stack. If the pushed screen took it
    // over, the probe would read "probe: start".
    TestHost host(NavigationStack(drillDownContext(
        AnyView(DestinationCell(std::nullopt, ColorAssets::graphicsIconStandard(), "Documents", std::nullopt,
                                ContextProbe{}, std::nullopt, Typography::bodyRegularM())),
        DrillDownContext::start)));
    host.find(byText("Documents")).tap();
    EXPECT_TRUE(host.exists(byText("probe: details")));
}

TEST_F(ListCellsTest, DestinationCellFollowsItsBindingOnlyWhenGivenOne) {
    auto active = Binding<bool>::variable(false);
    // Both the bound and the unbound form can be built here; a plain Binding converts to the
    // optional parameter.
    auto cell = [&](std::optional<Binding<bool>> binding) {
        return NavigationStack(DestinationCell(std::nullopt, ColorAssets::graphicsIconStandard(), "Limits", std::nullopt,
                                               ContextProbe{}, binding, Typography::bodyRegularM()));
    };
    {
        TestHost host(cell(active));
        EXPECT_FALSE(host.exists(byText("probe: details")));
        // With a binding, the screen opens without a tap: setting the variable and rendering is
        // enough.
        active.set(true);
        host.viewHost().render();
        EXPECT_TRUE(host.exists(byText("probe: details")));
        host.goBack();
        // Going back writes false through the binding, so the owner of the variable learns that
        // the screen was closed.
        EXPECT_FALSE(active.get());
        host.viewHost().render(); // the binding is a plain variable
        EXPECT_FALSE(host.exists(byText("probe: details")));
    }
    {
        DestinationCell unbound(std::nullopt, ColorAssets::graphicsIconStandard(), "Limits", std::nullopt,
                                ContextProbe{}, std::nullopt, Typography::bodyRegularM());
        // Without a binding the cell records that it must not follow one, and opens through its
        // own tap instead.
        EXPECT_FALSE(unbound.useIsActiveOption);
        unbound.isActive.set(true); // a constant: writing it changes nothing
        EXPECT_FALSE(unbound.isActive.get());
        TestHost host(NavigationStack(unbound));
        EXPECT_FALSE(host.exists(byText("probe: details")));
        // The tap has to work although isActive can't be changed, so the push can't depend on that
        // constant.
        host.find(byText("Limits")).tap();
        EXPECT_TRUE(host.exists(byText("probe: details")));
    }
}

TEST_F(ListCellsTest, ActionCellShowsTheChevronUnlessHidden) {
    struct Case {
        std::optional<bool> hidden;
        bool chevron;
    };
    // Leaving the option out means the same as false: the chevron is hidden only by an explicit
    // true.
    const Case cases[] = {{std::nullopt, true}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        int taps = 0;
        TestHost host(ActionCell{Image::asset("Icons/Actions/Document/Outlined-20"), "Order receipt", c.hidden,
                                 [&taps] { ++taps; }});
        EXPECT_EQ(host.exists(byIdentifier("action_cell_chevron")), c.chevron);
        // The chevron can be inspected only in the cases that show it, since find needs a match.
        if (c.chevron) {
            EXPECT_EQ(host.find(byIdentifier("action_cell_chevron")).element().image->name, "chevron.right");
            EXPECT_EQ(host.find(byIdentifier("action_cell_chevron")).font(), Typography::bodyStrongXS());
        }
        EXPECT_EQ(host.find(byText("Order receipt")).font(), Typography::bodyMediumM());
        EXPECT_EQ(host.find(byText("Order receipt")).foregroundColor(), ColorAssets::typographyText());
        EXPECT_TRUE(host.exists(byKind(ElementKind::spacer)));
        // The tap lands on the title and must run the action exactly once, with or without the
        // chevron.
        host.find(byText("Order receipt")).tap();
        EXPECT_EQ(taps, 1);
    }
}

} // namespace
} // namespace hvk
