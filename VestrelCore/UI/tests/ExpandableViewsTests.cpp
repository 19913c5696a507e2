/*
 * Drives ExpandableContent and ExpandableSection through an observable flag that the test and the
 * view share. A tap changes the flag through the binding, while a test acting as the owner writes
 * it directly and then lets the host run until idle before looking. Small screens observe the flag
 * so that either kind of change renders them again, and two helpers read the chevron's angle and
 * animation from the rendered image.
 */
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ExpandableContent.h"
#include "VestrelCore/UI/ExpandableSection.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::bindInput;
using fixtures::makeInputValue;

class ExpandableViewsTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }
    // Starts closed, and anew for each test, as GoogleTest makes a fresh fixture every time.
    std::shared_ptr<fixtures::InputValue<bool>> expanded = makeInputValue(false);
};

struct ContentScreen {
    std::shared_ptr<fixtures::InputValue<bool>> expanded;
    AnyView body(ViewContext& cx) const {
        // Without this subscription a direct write to the flag would not render the screen again.
        cx.observedObject(expanded);
        // The text below shows where the content goes: it has to land between the header and this
        // sibling.
        return VStack({AnyView(ExpandableContent(bindInput(expanded), Text("Details"), Text("More text"))),
                       Text("Below")});
    }
};

// Reads the first chevron found. An image with no drawing counts as 0 degrees, the same as one
// that is not turned. The end relies on fail() not returning.
double chevronTurn(TestHost& host) {
    for (auto& image : host.findAll(byKind(ElementKind::image)))
        if (image.element().image && image.element().image->name == "chevron.right")
            return image.element().drawing ? image.element().drawing->rotationDegrees : 0;
    host.fail("no chevron");
}

// A missing chevron also gives false, so a check for "not animated" means something only after
// chevronTurn() has found the image.
bool chevronAnimated(TestHost& host) {
    for (auto& image : host.findAll(byKind(ElementKind::image)))
        if (image.element().image && image.element().image->name == "chevron.right")
            return image.element().drawing && image.element().drawing->animation.has_value();
    return false;
}

TEST_F(ExpandableViewsTest, TheContentOpensBelowItsHeaderAndTheChevronTurnsWithEachTap) {
    TestHost host(ContentScreen{expanded});
    EXPECT_FALSE(host.exists(byText("More text")));
    // The symbol points right when not turned, so 90 degrees points it down and 270 points it up.
    EXPECT_EQ(chevronTurn(host), 90) << "pointing down while closed";
    auto stack = host.find(byKind(ElementKind::vstack));
    EXPECT_EQ(stack.element().children.size(), 2u) << "closed: no space is taken";

    host.find(byText("Details")).interactiveAncestor().tap();
    EXPECT_TRUE(expanded->value.get());
    EXPECT_TRUE(host.exists(byText("More text")));
    EXPECT_EQ(chevronTurn(host), 270) << "pointing up while open";
    EXPECT_TRUE(chevronAnimated(host)) << "the tap animates";
    // Looked up again, because the tap has rendered the stack anew with one more child.
    const auto& children = host.find(byKind(ElementKind::vstack)).element().children;
    ASSERT_EQ(children.size(), 3u) << "header, content, below: siblings in the caller's stack";
    EXPECT_EQ(children[1].allText(), "More text");

    host.find(byText("Details")).interactiveAncestor().tap();
    EXPECT_FALSE(expanded->value.get());
    EXPECT_FALSE(host.exists(byText("More text")));
    EXPECT_EQ(chevronTurn(host), 90);
}

TEST_F(ExpandableViewsTest, TheOwnerOpensAndClosesTheContentWithoutAnimation) {
    TestHost host(ContentScreen{expanded});
    // Written past the header, as an owner would do it, so no tap is there to start an animation.
    expanded->value = true;
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("More text")));
    EXPECT_EQ(chevronTurn(host), 270);
    EXPECT_FALSE(chevronAnimated(host)) << "only a tap animates";
}

struct SectionScreen {
    std::shared_ptr<fixtures::InputValue<bool>> expanded;
    ExpandableSection::Indication indication;
    // Shared, so the count survives copies of the screen and of the builder.
    std::shared_ptr<int> builds;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(expanded);
        // The section is made anew in each body call, so here its builder runs with every
        // rendering. The init-capture copies the pointer, so the builder does not depend on this
        // screen staying alive.
        return List({AnyView(ExpandableSection(Text("Positions"), Text("Valued today"), indication, bindInput(expanded),
                                               [builds = builds] {
                                                   ++*builds;
                                                   return VStack({Text("Row one"), Text("Row two")});
                                               }))});
    }
};

TEST_F(ExpandableViewsTest, TheSectionsIndicationByKindAndState) {
    using enum ExpandableSection::Indication;
    struct Case {
        ExpandableSection::Indication indication;
        bool open;
        // Empty means that the header must show no image at all, and an empty text below means
        // that no label is looked for.
        std::optional<double> chevron;
        std::string text;
        bool spacer;
    };
    const auto& expand = L10n::accounts_financial_overview_accounts_expand();
    const auto& collapse = L10n::accounts_financial_overview_accounts_collapse();
    // Unlike ExpandableContent, the indicator here points right while closed (0) and down while
    // open (90). The label names what a tap will do, so an open section reads "collapse".
    const std::vector<Case> cases{
        {disclosureIndicator, false, 0, "", true},  {disclosureIndicator, true, 90, "", true},
        {showHideLabel, false, std::nullopt, expand, true}, {showHideLabel, true, std::nullopt, collapse, true},
        {none, false, std::nullopt, "", false},     {none, true, std::nullopt, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.indication)) + (c.open ? " open" : " closed"));
        // Each case has its own flag, so the tap at the end of one cannot change the start of the
        // next.
        auto open = makeInputValue(c.open);
        TestHost host(SectionScreen{open, c.indication, std::make_shared<int>(0)});
        auto header = host.find(byText("Positions")).interactiveAncestor();
        EXPECT_EQ(!host.findAll(byKind(ElementKind::spacer)).empty(), c.spacer);
        if (c.chevron)
            EXPECT_EQ(chevronTurn(host), *c.chevron);
        else
            EXPECT_FALSE(host.exists(byKind(ElementKind::image)));
        if (!c.text.empty()) {
            auto text = host.find(byText(c.text));
            // Only the presence of the attribute is checked, not its value.
            EXPECT_NE(text.element().attribute("textCase"), nullptr) << "kept as written";
        }
        EXPECT_EQ(host.exists(byText("Row one")), c.open);
        EXPECT_TRUE(host.exists(byText("Valued today"))) << "the footer shows open or closed";
        header.tap();
        EXPECT_EQ(open->value.get(), !c.open) << "every kind's header toggles";
        EXPECT_EQ(host.exists(byText("Row one")), !c.open);
    }
}

TEST_F(ExpandableViewsTest, TheSectionsBuilderRunsOnceAndTheOwnerOpensAndClosesIt) {
    auto builds = std::make_shared<int>(0);
    ExpandableSection section(Text("Positions"), Text("Valued today"), ExpandableSection::Indication::showHideLabel,
                              bindInput(expanded), [builds] {
                                  ++*builds;
                                  return Text("Row two");
                              });
    // The section is still closed here, so the content is built even if it is never opened.
    EXPECT_EQ(*builds, 1) << "called when the section is made";
    struct Screen {
        std::shared_ptr<fixtures::InputValue<bool>> expanded;
        // Holds the finished section, so each rendering reuses its content, in contrast to
        // SectionScreen, which makes a new one.
        ExpandableSection section;
        AnyView body(ViewContext& cx) const {
            cx.observedObject(expanded);
            return List({AnyView(section)});
        }
    };
    TestHost host(Screen{expanded, section});
    expanded->value = true;
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Row two"))) << "opened by the owner, without a tap";
    EXPECT_TRUE(host.exists(byText(L10n::accounts_financial_overview_accounts_collapse())));
    expanded->value = false;
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byText("Row two")));
    // Neither copying the section into the screen nor opening and closing it has run the builder
    // again.
    EXPECT_EQ(*builds, 1) << "kept, not built again";
}

} // namespace
} // namespace hvk
