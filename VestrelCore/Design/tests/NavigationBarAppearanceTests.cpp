/*
 * Checks the navigation bar appearances, from the values that are built to the bar that is drawn.
 * makeAppearances gives a transparent and a standard appearance, look turns each into what a bar
 * uses, and installAppearances sets the pair for bars that bring no looks of their own. Since that
 * installed pair is shared by the process, the test that installs it also resets it.
 */
#include "DesignTestSupport.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/NavigationBarAppearance.h"

#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

/// Every grid font distinct, so that a wrong property shows.
class NumberedFonts final : public FontProvider {
public:
    Font font(FontRole role, FontWeightWord weight, SizeStep step) const override {
        // Three weights of six steps make 18 sizes per role, so no two fonts share a size.
        // titleStrongXL is 100 + 18 + 12 + 5 = 135 and titleMediumM is 100 + 18 + 6 + 3 = 127.
        return Font::system(100 + static_cast<int>(role) * 18 + static_cast<int>(weight) * 6 +
                            static_cast<int>(step));
    }
};

using Background = UINavigationBarAppearance::Background;

TEST(NavigationBarAppearance, ThePairDiffersOnlyInItsBackground) {
    NumberedFonts fonts;
    auto [transparent, standard] = NavigationBarAppearance::makeAppearances(fonts);
    EXPECT_EQ(transparent.background, Background::transparent);
    EXPECT_FALSE(transparent.backgroundColor.has_value());
    EXPECT_EQ(standard.background, Background::default_);
    EXPECT_EQ(standard.backgroundColor, ColorAssets::backgroundSurface());

    const TextAttributes large{ColorAssets::typographyTitle(), fonts.titleStrongXL()};
    const TextAttributes inlineTitle{ColorAssets::typographyText(), fonts.titleMediumM()};
    // Both appearances are held against the same expected values, so a title setting changed in
    // only one of them fails.
    for (const auto* appearance : {&transparent, &standard}) {
        EXPECT_EQ(appearance->largeTitleTextAttributes, large);
        EXPECT_EQ(appearance->titleTextAttributes, inlineTitle);
    }
    // Guards the test itself: if the two fonts were equal, mixing them up would go unnoticed
    // above.
    EXPECT_NE(large.font, inlineTitle.font);
}

TEST(NavigationBarAppearance, EachCallMakesNewEqualAppearances) {
    design_test::ensureFontProvider();
    auto first = NavigationBarAppearance::makeAppearances();
    auto second = NavigationBarAppearance::makeAppearances();
    EXPECT_EQ(first, second);
    // Changes one pair only. If the two calls shared their appearances, the pairs would still be
    // equal afterwards.
    first.second.backgroundColor = ColorAssets::standardMain500();
    EXPECT_NE(first, second) << "the caller owns what it got";
    EXPECT_EQ(second.first.largeTitleTextAttributes.font->weight, Font::Weight::bold);
    EXPECT_EQ(second.first.titleTextAttributes.font->weight, Font::Weight::medium);
}

TEST(NavigationBarAppearance, TheMainNavigationLookSetsOnlyTheLargeTitleColourAndItsFill) {
    auto appearance = NavigationBarAppearance::makeMainNavigationAppearance();
    EXPECT_EQ(appearance.background, Background::default_);
    EXPECT_EQ(appearance.backgroundColor, ColorAssets::componentsMainNavigationFill());
    EXPECT_EQ(appearance.largeTitleTextAttributes.foregroundColor, ColorAssets::typographyTitle());
    EXPECT_FALSE(appearance.largeTitleTextAttributes.font.has_value());
    EXPECT_TRUE(appearance.titleTextAttributes.isEmpty());
}

// Puts the default looks back when the test ends, also when an ASSERT leaves it early. Otherwise
// the installed pair would show up in tests that run later in the process.
struct ProxyReset {
    ~ProxyReset() { NavigationBarLooks::setAppearance({}); }
};

TEST(NavigationBarAppearance, InstalledPairDrawsEveryBarAndTheHomeScreenDrawsItsOwn) {
    design_test::ensureFontProvider();
    ProxyReset reset;
    NavigationBarAppearance::installAppearances();
    auto [transparent, standard] = NavigationBarAppearance::makeAppearances();
    // The order is reversed here: makeAppearances gives the transparent appearance first, but
    // NavigationBarLooks takes the standard look first and the scroll edge look second.
    const NavigationBarLooks pair{NavigationBarAppearance::look(standard),
                                  NavigationBarAppearance::look(transparent)};
    EXPECT_EQ(pair.scrollEdge.background, NavigationBarLook::Background::transparent);
    EXPECT_EQ(pair.standard.background, NavigationBarLook::Background::colored);
    EXPECT_EQ(pair.standard.backgroundColor, ColorAssets::backgroundSurface());
    // The transparent appearance can supply the expected font because the pair differs only in its
    // background.
    EXPECT_EQ(pair.standard.titleFont, transparent.titleTextAttributes.font);

    // This stack sets no looks, so its bar has to show the installed pair. The installation must
    // therefore come before the host is made.
    TestHost settings(NavigationStack(Text("Limits").navigationTitle("Settings")));
    const auto bar = settings.find(byKind(ElementKind::navigationBar));
    ASSERT_TRUE(bar.element().extras().barLooks);
    EXPECT_EQ(*bar.element().extras().barLooks, pair);
    const auto html = renderHtml(settings.tree());
    EXPECT_NE(html.find("--bar-background:var(--color-backgroundSurface)"), std::string::npos) << html;
    EXPECT_NE(html.find("--bar-edge-background:transparent"), std::string::npos) << html;

    // The installed pair is still in force here, so this shows that looks set on a view win over
    // it.
    TestHost home(NavigationStack(Text("Welcome").navigationTitle("Home").navigationBarLooks(
        NavigationBarAppearance::mainNavigationLooks())));
    const auto& looks = home.find(byKind(ElementKind::navigationBar)).element().extras().barLooks;
    ASSERT_TRUE(looks);
    EXPECT_EQ(looks->standard.backgroundColor, ColorAssets::componentsMainNavigationFill());
    // Both states share one look, so the bar of the home screen does not change as the content
    // scrolls.
    EXPECT_EQ(looks->scrollEdge, looks->standard);
    EXPECT_EQ(looks->standard.largeTitleColor, ColorAssets::typographyTitle());
}

} // namespace
} // namespace hvk
