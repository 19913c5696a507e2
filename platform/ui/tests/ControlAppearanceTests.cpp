// The app-wide looks of tab bars, switches, page controls and segmented controls: what the
// elements carry (the test host) and what the page draws (the HTML renderer).
#include "ui/ControlAppearance.h"
#include "ui/DynamicType.h"
#include "ui/HtmlRenderer.h"
#include "ui/Paging.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Each test stores its looks in app-wide state, builds a view in a TestHost, then checks the
// resolved elements, the HTML rendered from the same tree, or both. Wherever a test sets looks, it
// does so before the host is built, so the tree is resolved with them in place. The fixture clears
// that shared state afterwards, which lets the tests run in any order. Named colours stay symbolic
// up to the HTML, where a name such as componentsTabBarFill appears as
// var(--color-componentsTabBarFill).
const Color barFill = Color::named("componentsTabBarFill");
const Color activeColor = Color::named("componentsTabBarActive");
const Color onColor = Color::named("componentsTabBarOn");
const Font fixedCaption = Font::system(12, Font::Weight::medium);

/// Sets the looks for one test and puts the defaults back after it.
class ControlLooksTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so looks never leak into the next test.
    // WithoutLooksTheBarKeepsThePageStyle depends on this, as it sets nothing itself.
    void TearDown() override {
        TabBarLooks::setAppearance({});
        ControlLooks::setAppearance({});
    }
    static void setTabBarLooks() {
        TabBarLook look;
        look.background = barFill;
        look.selected = {activeColor, activeColor, fixedCaption};
        look.normal = {onColor, onColor, fixedCaption};
        // The same look fills both slots, so these tests give the same result whichever slot the
        // bar reads. TheScrollEdgeLookIsTheResting covers the choice between them.
        TabBarLooks::setAppearance({look, look});
    }
};

// Callers here pass a constant "a", which makes Home at index 0 the selected tab and Pay at index
// 1 the normal one.
AnyView twoTabs(const Binding<std::string>& selection) {
    return TabView(selection, {Tab{"a", Label("Home", Image::system("house")), Text("home screen")},
                               Tab{"b", Label("Pay", Image::system("card")), Text("pay screen")}});
}

TEST_F(ControlLooksTest, TabItemsTakeTheSelectedOrNormalLook) {
    setTabBarLooks();
    TestHost host(twoTabs(Binding<std::string>::constant("a")));
    auto items = host.findAll(byKind(ElementKind::tabItem));
    // Must stop the test on failure, because the loop below indexes items 0 and 1 directly.
    ASSERT_EQ(items.size(), 2u);
    struct Case {
        std::size_t index;
        Color expected;
    };
    for (const auto& c : {Case{0, activeColor}, Case{1, onColor}}) {
        SCOPED_TRACE(c.index);
        const auto& item = items[c.index].element();
        EXPECT_EQ(item.foreground, c.expected);
        EXPECT_EQ(item.font, fixedCaption);
        ASSERT_FALSE(item.children.empty());
        const auto& label = item.children.front();
        // Without these flags the loop would pass silently if the label held no text or no image.
        bool sawTitle = false, sawIcon = false;
        for (const auto& part : label.children) {
            if (part.kind == ElementKind::text) {
                sawTitle = true;
                EXPECT_EQ(part.foreground, c.expected);
                EXPECT_EQ(part.font, fixedCaption);
            } else if (part.kind == ElementKind::image) {
                sawIcon = true;
                EXPECT_EQ(part.foreground, c.expected);
            }
        }
        EXPECT_TRUE(sawTitle);
        EXPECT_TRUE(sawIcon);
    }
    // If the two colours compared equal, the cases above could not tell a selected tab from a
    // normal one.
    EXPECT_NE(activeColor, onColor);
}

TEST_F(ControlLooksTest, TabTitlesKeepTheirFixedSizeAtTheLargestTextSize) {
    setTabBarLooks();
    TestHost host(twoTabs(Binding<std::string>::constant("a")),
                  EnvironmentValues().with<DynamicTypeSizeKey>(DynamicTypeSize::accessibility5));
    // Matching on kind as well as text makes sure the font read is that of the title text itself.
    auto title = host.find(byText("Pay") && byKind(ElementKind::text));
    ASSERT_TRUE(title.font());
    // Exactly the 12 points of fixedCaption, although the environment asks for accessibility5.
    EXPECT_EQ(title.font()->size, 12);
    // A text outside the bar grows with the setting.
    auto screen = host.find(byText("home screen"));
    ASSERT_TRUE(screen.font());
    // Compared with the body size at the large setting rather than an exact number, so the check
    // only requires growth.
    EXPECT_GT(screen.font()->size, preferredPointSize(TextStyle::body, DynamicTypeSize::large));
}

TEST_F(ControlLooksTest, PageDrawsTheBarFillAndBothTitleColours) {
    setTabBarLooks();
    TestHost host(twoTabs(Binding<std::string>::constant("a")));
    auto html = renderHtml(host.tree());
    // Role and style are searched as one string, which ties the fill to the tablist element and
    // not to some other part of the page.
    EXPECT_NE(html.find("role=\"tablist\" style=\"background:var(--color-componentsTabBarFill)\""),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("color:var(--color-componentsTabBarActive);"), std::string::npos) << html;
    EXPECT_NE(html.find("color:var(--color-componentsTabBarOn);"), std::string::npos) << html;
    // The fixed font of 12 points at medium weight is written as 12px and 500.
    EXPECT_NE(html.find("font-size:12px;font-weight:500;"), std::string::npos) << html;
}

TEST_F(ControlLooksTest, WithoutLooksTheBarKeepsThePageStyle) {
    TestHost host(twoTabs(Binding<std::string>::constant("a")));
    auto items = host.findAll(byKind(ElementKind::tabItem));
    ASSERT_EQ(items.size(), 2u);
    // Item 0 is the selected tab, and even it carries no colour of its own.
    EXPECT_FALSE(items[0].element().foreground);
    auto html = renderHtml(host.tree());
    // The closing bracket right after the role shows that no style attribute follows it.
    EXPECT_NE(html.find("role=\"tablist\">"), std::string::npos) << html;
}

TEST_F(ControlLooksTest, TheScrollEdgeLookIsTheResting) {
    TabBarLook standard, edge;
    standard.background = Color::red;
    edge.background = Color::blue;
    struct Case {
        const char* name;
        TabBarLooks looks;
        std::optional<Color> expected;
    };
    // With both looks set, the edge look's blue wins over the standard red. With the edge slot
    // left empty, the bar falls back to red.
    for (const auto& c :
         {Case{"both", {standard, edge}, Color::blue}, Case{"standard only", {standard, {}}, Color::red}}) {
        SCOPED_TRACE(c.name);
        TabBarLooks::setAppearance(c.looks);
        TestHost host(twoTabs(Binding<std::string>::constant("a")));
        const auto& view = host.find(byKind(ElementKind::tabView)).element();
        ASSERT_FALSE(view.children.empty());
        // The bar is the last child of the tab view element, so its background is read from there.
        EXPECT_EQ(view.children.back().background, c.expected);
    }
}

TEST_F(ControlLooksTest, SwitchesTakeTheOnTintUnlessTheyHaveOne) {
    const Color main500 = Color::named("standardMain500");
    ControlLooks looks;
    looks.switchOnTint = main500;
    ControlLooks::setAppearance(looks);
    struct Case {
        const char* name;
        AnyView view;
        std::optional<Color> expected;
    };
    // The three cases give the order of precedence: the app-wide tint fills in for a plain switch,
    // a tint set on the view wins over it, and a checkbox gets no tint at all.
    std::vector<Case> cases;
    cases.push_back({"plain switch", Toggle("On", Binding<bool>::constant(true)), main500});
    cases.push_back({"own tint", Toggle("On", Binding<bool>::constant(true)).tint(Color::red), Color::red});
    cases.push_back({"checkbox",
                     Toggle("On", Binding<bool>::constant(true)).toggleStyle(ToggleStyle::checkbox),
                     std::nullopt});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(c.view);
        EXPECT_EQ(host.find(byKind(ElementKind::toggle)).element().tint, c.expected);
    }
    TestHost host(Toggle("On", Binding<bool>::constant(true)));
    EXPECT_NE(renderHtml(host.tree()).find("--tint:var(--color-standardMain500);"), std::string::npos);
}

TEST_F(ControlLooksTest, PageDotsTakeTheCurrentAndOtherColours) {
    ControlLooks looks;
    looks.pageIndicatorCurrent = Color::named("standardMain500");
    looks.pageIndicator = Color::named("graphicsIconNeutral");
    ControlLooks::setAppearance(looks);
    // Selecting the middle page puts an ordinary dot on each side of the current one, so dots 0
    // and 2 take pageIndicator and dot 1 takes pageIndicatorCurrent.
    TestHost host(TabView(Binding<std::string>::constant("b"),
                          {Tab{"a", {}, Text("one")}, Tab{"b", {}, Text("two")}, Tab{"c", {}, Text("three")}})
                      .tabViewStyle(TabViewStyle::page));
    auto dots = host.findAll(byKind(ElementKind::pageIndicator));
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].element().tint, looks.pageIndicator);
    EXPECT_EQ(dots[1].element().tint, looks.pageIndicatorCurrent);
    EXPECT_EQ(dots[2].element().tint, looks.pageIndicator);
    auto html = renderHtml(host.tree());
    // These searches only show that both colours reach the page; which dot has which colour is
    // settled by the element checks above.
    EXPECT_NE(html.find("--page-dot-color:var(--color-standardMain500);"), std::string::npos) << html;
    EXPECT_NE(html.find("--page-dot-color:var(--color-graphicsIconNeutral);"), std::string::npos) << html;
}

TEST_F(ControlLooksTest, SegmentsTakeTheNormalAndSelectedTitleLooks) {
    ControlLooks looks;
    looks.segmentNormal = {Font::system(17, Font::Weight::medium), Color::named("typographyText")};
    looks.segmentSelected = {Font::system(17, Font::Weight::bold), Color::named("typographyTitle")};
    ControlLooks::setAppearance(looks);
    // The caption font is set on purpose, to show that the segment look overrides a font given to
    // the view.
    auto segmented = Picker<int>("Range", Binding<int>::constant(2), {{1, "Week"}, {2, "Month"}})
                         .pickerStyle(PickerStyle::segmented)
                         .font(Font::caption);
    TestHost host(segmented);
    const auto& picker = host.find(byKind(ElementKind::picker)).element();
    // The normal look sits on the picker element itself, while the selected look travels
    // separately in its extras.
    EXPECT_EQ(picker.font, looks.segmentNormal.font);
    EXPECT_EQ(picker.foreground, looks.segmentNormal.color);
    EXPECT_EQ(picker.extras().selectedFont, looks.segmentSelected.font);
    EXPECT_EQ(picker.extras().selectedForeground, looks.segmentSelected.color);
    auto html = renderHtml(host.tree());
    // Value 2 is bound, so Month is the selected segment and its span carries the whole selected
    // look, with bold written as 700.
    EXPECT_NE(
        html.find("<span style=\"font-size:17px;font-weight:700;color:var(--color-typographyTitle);\">Month"),
        std::string::npos)
        << html;
    // The unselected title has a bare span, since the normal look is held by the picker around it.
    EXPECT_NE(html.find("<span>Week"), std::string::npos) << html;

    // A menu picker keeps the environment's font.
    TestHost menu(
        Picker<int>("Range", Binding<int>::constant(2), {{1, "Week"}, {2, "Month"}}).font(Font::caption));
    // The segment looks are still set here, so this shows that they apply to the segmented style
    // and leave this picker's caption font alone.
    EXPECT_EQ(menu.find(byKind(ElementKind::picker)).element().font, Font::caption);
}

} // namespace
} // namespace hvk
