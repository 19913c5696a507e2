/*
 * Applies the padding, section, shadow, card and overflow modifiers to a plain text and reads the
 * result from the element tree. Paddings are summed along the path from the root to the text, so
 * the tests do not depend on which wrapper carries them. Several tests first change process-wide
 * state, the screen bounds or the shared AppCore's themes, and build the host afterwards, because
 * the modifiers read these values while the body is built. The fixture puts both back after each
 * test.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/OverflowContentViewModifier.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/SurfaceModifiers.h"
#include "app/Screen.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hvk {
namespace {

/// The paddings of every element from the root down to the one with `text`, added up.
bool paddingAbove(const Element& element, const std::string& text, EdgeInsets& sum) {
    // The text must match exactly, and the first match in depth-first order ends the search.
    if (element.kind == ElementKind::text && element.text == text) {
        sum.top += element.padding.top, sum.leading += element.padding.leading;
        sum.bottom += element.padding.bottom, sum.trailing += element.padding.trailing;
        return true;
    }
    for (const auto& child : element.children)
        if (paddingAbove(child, text, sum)) {
            // A parent adds its padding only after a child has reported the text. Branches without
            // it therefore leave the sum untouched, and nothing has to be undone.
            sum.top += element.padding.top, sum.leading += element.padding.leading;
            sum.bottom += element.padding.bottom, sum.trailing += element.padding.trailing;
            return true;
        }
    return false;
}

EdgeInsets paddingOf(TestHost& host, const std::string& text) {
    EdgeInsets sum;
    // Without this failure a missing text would give a sum of zero, which some tests expect as a
    // correct padding.
    if (!paddingAbove(host.tree(), text, sum))
        host.fail("no text " + text);
    return sum;
}

class LayoutModifiersTest : public ::testing::Test {
protected:
    void SetUp() override { app_test::ensureFontProvider(); }
    void TearDown() override {
        // Bounds and themes outlive the test, so a changed value would carry over into the tests
        // that run next in the same process.
        Screen::setMainBounds(Screen::defaultBounds);
        AppCore::shared().themes = savedThemes;
    }
    // Initialised when the fixture is constructed, before the test body can replace the themes.
    // The shared pointer also keeps the old model alive in the meantime.
    std::shared_ptr<const StyleConfigModel> savedThemes = AppCore::shared().themes;
};

TEST_F(LayoutModifiersTest, PageMarginsAreFractionsOfTheScreenHeightAndSixteenPointsAtTheSides) {
    struct Case {
        double screenHeight;
        bool symmetrical;
        Edges edges;
        EdgeInsets expected;
    };
    // The top is 8 % of the height and the bottom 5 %: 800 gives 64 and 40, 1000 gives 80 and 50.
    // The symmetrical form uses the top's share at both ends, hence 64 twice. Edges that are not
    // asked for stay at 0.
    const Case cases[] = {
        {800, false, Edges::all, {.top = 64, .leading = 16, .bottom = 40, .trailing = 16}},
        {800, true, Edges::all, {.top = 64, .leading = 16, .bottom = 64, .trailing = 16}},
        {800, true, Edges::horizontal, {.top = 0, .leading = 16, .bottom = 0, .trailing = 16}},
        {1000, false, Edges::top | Edges::bottom, {.top = 80, .leading = 0, .bottom = 50, .trailing = 0}},
        {800, false, Edges::leading, {.top = 0, .leading = 16, .bottom = 0, .trailing = 0}},
    };
    for (const auto& c : cases) {
        // Must come before the host is built, since the height is taken at that moment.
        Screen::setMainBounds({390, c.screenHeight});
        TestHost host(paddingView(Text("page"), c.symmetrical, c.edges));
        EXPECT_EQ(paddingOf(host, "page"), c.expected) << c.screenHeight << " " << c.symmetrical << " " << c.edges.bits;
    }
}

TEST_F(LayoutModifiersTest, TheScreenHeightIsReadAgainEachTimeTheBodyIsBuilt) {
    struct Page {
        AnyView body(ViewContext& cx) const {
            // The state serves only to have the body built again. The button's title contains the
            // count, so the label to tap is "again 0" the first time.
            auto& taps = cx.state<int>(0);
            return VStack({Button("again " + std::to_string(taps.get()), [taps] { taps.set(taps.get() + 1); }),
                           paddingView(Text("page"), false, Edges::top)});
        }
    };
    Screen::setMainBounds({390, 500});
    TestHost host{AnyView(Page{})};
    // 8 % of 500 is 40. After the change to 1000 and a rebuild it has to be 80, which a height
    // kept from the first build would miss.
    EXPECT_EQ(paddingOf(host, "page").top, 40);
    Screen::setMainBounds({390, 1000});
    host.find(byText("again 0")).tap();
    EXPECT_EQ(paddingOf(host, "page").top, 80);
}

TEST_F(LayoutModifiersTest, SectionContentWidensOnlyUnderTheInsetListStyle) {
    struct Case {
        bool configured;
        bool inset;
        double sides;
    };
    // Without themes, or with themes that do not ask for the inset list, the row stays as it is.
    // With the inset list, -16 on each side makes it 32 points wider.
    for (const auto& c : {Case{false, false, 0}, Case{true, false, 0}, Case{true, true, -16}}) {
        if (c.configured) {
            auto themes = std::make_shared<StyleConfigModel>();
            themes->list.inset = c.inset;
            AppCore::shared().themes = themes;
        } else {
            AppCore::shared().themes = nullptr;
        }
        TestHost host(paddingLeadingTrailingInSection(Text("row")));
        auto padding = paddingOf(host, "row");
        EXPECT_EQ(padding.leading, c.sides) << c.configured << c.inset;
        EXPECT_EQ(padding.trailing, c.sides) << c.configured << c.inset;
        EXPECT_EQ(padding.top, 0);
    }
}

TEST_F(LayoutModifiersTest, AShadowIsDrawnOnlyInTheLightSchemeWithAColourAndThreePositions) {
    struct Case {
        const char* name;
        std::optional<Shadow> shadow;
        ColorScheme scheme;
        std::optional<ShadowStyle> expected;
    };
    // The third position comes first in the expected style, followed by the first and second: {1,
    // 2, 6, 9} becomes 6, 1, 2, and the 9 is not used. Two positions are too few and draw nothing.
    // Without a colour name the text colour is taken, with the same opacity rule.
    const Case cases[] = {
        {"no shadow", std::nullopt, ColorScheme::light, std::nullopt},
        {"named colour", Shadow{{1, 2, 6, 9}, "standardMain500", 0.5}, ColorScheme::light,
         ShadowStyle{Color::named("standardMain500").opacity(0.5), 6, 1, 2}},
        {"no colour name", Shadow{{0, 4, 8}, std::nullopt, 0.2}, ColorScheme::light,
         ShadowStyle{ColorAssets::typographyText().opacity(0.2), 8, 0, 4}},
        {"two positions", Shadow{{0, 4}, "standardMain500", 0.2}, ColorScheme::light, std::nullopt},
        {"dark scheme", Shadow{{0, 4, 8}, "standardMain500", 0.2}, ColorScheme::dark, std::nullopt},
    };
    for (const auto& c : cases) {
        TestHost host(Text("tile").modifier(ShadowModifier(c.shadow)).environment<ColorSchemeKey>(c.scheme));
        const auto& shadows = host.find(byText("tile")).element().extras().shadows;
        if (!c.expected) {
            EXPECT_TRUE(shadows.empty()) << c.name;
            continue;
        }
        // Fatal, so that the access to the first shadow below cannot run on an empty list.
        ASSERT_EQ(shadows.size(), 1u) << c.name;
        EXPECT_EQ(shadows[0], *c.expected) << c.name;
    }
}

TEST_F(LayoutModifiersTest, ACardIsPaddedContentOnTheSurfaceColour) {
    TestHost host(cardStyleDisplay(Text("left to spend")));
    auto padding = paddingOf(host, "left to spend");
    // The amount itself is left open. Only its being positive and the equal pairs of edges are
    // fixed, so the card's spacing can change without touching this test.
    EXPECT_GT(padding.top, 0);
    EXPECT_EQ(padding.top, padding.leading);
    EXPECT_EQ(padding.bottom, padding.trailing);
    const auto& card = host.find(byText("left to spend")).element();
    ASSERT_EQ(card.backgrounds.size(), 1u) << host.dump();
    const auto& surface = card.backgrounds[0];
    // Both links of the chain are tested before the colour is read through them.
    ASSERT_TRUE(surface.drawing && surface.drawing->fill) << host.dump();
    EXPECT_EQ(surface.drawing->fill->color, ColorAssets::backgroundSurface());
}

TEST_F(LayoutModifiersTest, ContentScrollsOnlyWhileItIsTallerThanTheSpaceOffered) {
    TestHost host(overflowContent(Text("summary")));
    auto readers = host.findAll(byKind(ElementKind::geometryReader));
    // One reader measures the space offered and the other the content. The test relies on the
    // outer one being listed first.
    ASSERT_EQ(readers.size(), 2u) << host.dump();
    readers[0].reportGeometry(390, 600);
    struct Step {
        double contentHeight;
        bool scrolls;
    };
    // The steps cross the limit of 600 in both directions. Content of exactly 600 still fits,
    // 600.5 is already too tall, and 200 at the end must bring the plain layout back.
    for (const auto& step : {Step{300, false}, Step{600, false}, Step{600.5, true}, Step{900, true}, Step{200, false}}) {
        // Looked up again in every step, because switching between the two layouts moves the
        // content and gives it a new reader.
        auto inner = host.findAll(byKind(ElementKind::geometryReader));
        ASSERT_EQ(inner.size(), 2u);
        inner[1].reportGeometry(390, step.contentHeight);
        EXPECT_EQ(host.exists(byKind(ElementKind::scrollView)), step.scrolls) << step.contentHeight;
        // The moved content's new reader reads zero until measured: no flip back meanwhile.
        host.viewHost().render();
        EXPECT_EQ(host.exists(byKind(ElementKind::scrollView)), step.scrolls) << step.contentHeight;
        // Once the moved content reports the same height, the layout must stay as it is. A change
        // here would mean that the two layouts keep replacing each other.
        host.findAll(byKind(ElementKind::geometryReader))[1].reportGeometry(390, step.contentHeight);
        EXPECT_EQ(host.exists(byKind(ElementKind::scrollView)), step.scrolls) << step.contentHeight;
        EXPECT_TRUE(host.exists(byText("summary")));
        if (step.scrolls)
            EXPECT_EQ(host.find(byKind(ElementKind::scrollView)).element().attribute("indicators"), nullptr)
                << "indicators shown";
    }
}

TEST_F(LayoutModifiersTest, AViewBecomesAnEmptySectionsHeaderOrFooterAndKeepsItsCase) {
    TestHost host(List({initWithHeader(plainTextCase(Text("Cards"))), initWithFooter(Text("note"))}));
    auto sections = host.findAll(byKind(ElementKind::section));
    ASSERT_EQ(sections.size(), 2u);
    auto header = host.find(byText("Cards")).element();
    // Fatal, because the next line reads through the pointer, which is null when the attribute is
    // missing.
    ASSERT_NE(header.attribute("sectionPart"), nullptr);
    EXPECT_EQ(*header.attribute("sectionPart"), "header");
    EXPECT_NE(header.attribute("textCase"), nullptr);
    ASSERT_NE(host.find(byText("note")).element().attribute("sectionPart"), nullptr);
    EXPECT_EQ(*host.find(byText("note")).element().attribute("sectionPart"), "footer");
    // The footer was not given a text case, so this shows that turning a view into a section part
    // does not add one.
    EXPECT_EQ(host.find(byText("note")).element().attribute("textCase"), nullptr);
}

} // namespace
} // namespace hvk
