// The strip in the test host: no height before results, pages of three tiles sized from the
// reader's width, the strip widened beyond its container, and taps on its tiles.
#include "Shortcuts/ShortcutsTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Shortcuts/ShortcutsView.h"
#include "ui/Element.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace shortcutstest;

// Hosts the shortcuts strip in a TestHost on the same fixture as the model's tests, and reads
// sizes, padding and buttons from the element tree. strip() creates the model and wraps the view
// with the core and the navigation model it needs. show() then alternates queued work, host
// updates and reported widths until the tree has caught up, so it has to follow every change a
// test makes. Taps are checked through `navigation`, whose state holds the presented route and its
// data.
class ShortcutsStrip : public ::testing::Test, protected ShortcutsFixture {
protected:
    ShortcutsStrip() {
        modules = {{entry("Scan", "//payments/scan"), entry("Pay", "//payments/payment"),
                    entry("Orders", "//payments/orders")},
                   {entry("Cards", "//cards", "Cards")}};
    }
    AnyView strip() {
        model = std::make_shared<ShortcutsViewModel>(contract, services());
        // The closure holds its own pointer, so the hosted view keeps its model even if `model` is
        // assigned again.
        auto made = model;
        return AnyView(ShortcutsView(core, [made] { return made; }))
            .environmentObject(core)
            .environmentObject(navigation);
    }
    void show(TestHost& host, double width = 390) {
        // One round is not enough, because each step can bring about the next: the load fills the
        // tiles, the tiles change the tree, and a reader in it needs a width before pages can be
        // sized. The width is therefore reported anew in every round.
        for (int i = 0; i < 4; ++i) {
            settle();
            host.runUntilIdle();
            for (auto& reader : host.findAll(byKind(ElementKind::geometryReader)))
                reader.reportGeometry(width, 140);
        }
        // The last reported width can queue work as well, so it is let through before a test reads
        // the tree.
        settle();
        host.runUntilIdle();
    }
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<ShortcutsViewModel> model;
};

TEST_F(ShortcutsStrip, BeforeTheFirstResultsTheStripTakesNoHeight) {
    TestHost host(strip());
    show(host);
    // No flag is set in this test, so no load starts. The strip itself is in the tree with height
    // 0, while its pages are absent altogether.
    const auto& element = host.find(byIdentifier("shortcuts_strip")).element();
    ASSERT_TRUE(element.frame);
    EXPECT_DOUBLE_EQ(*element.frame->height, 0);
    EXPECT_FALSE(host.exists(byIdentifier("shortcuts_pages")));
}

TEST_F(ShortcutsStrip, TilesShowInPagesOfThreeAFractionOfTheWidthWide) {
    storeSelection(
        std::vector<std::string>{"//cards", "//payments/scan", "//payments/payment", "//payments/orders"});
    TestHost host(strip());
    core->tradingModuleEnabled = std::optional(true);
    // A width of 330 gives round numbers: a page is at most 330 / 1.1 = 300 wide and a tile at
    // most 330 / 3.3 = 100.
    show(host, 330);
    const auto& element = host.find(byIdentifier("shortcuts_strip")).element();
    ASSERT_TRUE(element.frame);
    EXPECT_DOUBLE_EQ(*element.frame->height, 140);
    // Negative padding widens the strip by 20 on either side, 40 in all, beyond its container.
    EXPECT_DOUBLE_EQ(element.padding.leading, -20);
    EXPECT_DOUBLE_EQ(element.padding.trailing, -20);
    EXPECT_EQ(host.findAll(byKind(ElementKind::page)).size(), 2u) << "four tiles and the edit tile";
    EXPECT_EQ(host.findAll(byKind(ElementKind::pageIndicator)).size(), 2u);

    for (auto& page : host.findAll(byKind(ElementKind::page))) {
        const auto& padded = page.element().children.at(0);
        EXPECT_DOUBLE_EQ(padded.padding.bottom, 40);
        const auto& stack = padded.children.at(0);
        ASSERT_EQ(stack.kind, ElementKind::hstack);
        ASSERT_TRUE(stack.frame);
        EXPECT_DOUBLE_EQ(*stack.frame->maxWidth, 330 / 1.1);
        EXPECT_DOUBLE_EQ(*stack.frame->maxHeight, 140);
        const auto& firstTile = stack.children.at(0);
        ASSERT_TRUE(firstTile.frame);
        EXPECT_DOUBLE_EQ(*firstTile.frame->maxWidth, 330 / 3.3);
        // The gaps take 16 of the page's 300, so each of three tiles gets at least 284 / 3, about
        // 94.7, which stays below the maximum of 100.
        EXPECT_DOUBLE_EQ(*firstTile.frame->minWidth, (330 / 1.1 - 16) / 3) << "its share of the page";
        EXPECT_DOUBLE_EQ(*firstTile.frame->maxHeight, 80);
    }
    // Copied rather than referenced, since the vector returned by findAll() is gone after this
    // statement.
    const auto lastPage =
        host.findAll(byKind(ElementKind::page)).back().element().children.at(0).children.at(0);
    ASSERT_EQ(lastPage.children.size(), 3u) << "two tiles, then a spacer";
    EXPECT_EQ(lastPage.children.back().kind, ElementKind::spacer);
}

TEST_F(ShortcutsStrip, TappingATilePresentsItsRouteAndTheEditTileOpensTheEditor) {
    storeSelection(std::vector<std::string>{"//cards"});
    TestHost host(strip());
    core->tradingModuleEnabled = std::optional(true);
    show(host);
    // The text is found first and the tap goes to the interactive element around it.
    host.find(byTextContaining("Cards")).interactiveAncestor().tap();
    show(host);
    ASSERT_TRUE(navigation->state.value());
    EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//cards");
    // The first presentation is closed before the next tap, so the route seen below can't be left
    // over from the cards tile.
    navigation->dismiss();
    show(host);

    const auto editLabel = L10n::dashboard_shortcuts_customize_shortcuts_item_label();
    // The edit tile is found by elimination: buttons without "Cards" are tapped in turn until one
    // presents the editor's route.
    auto tiles = host.findAll(byKind(ElementKind::button));
    bool opened = false;
    for (auto& tile : tiles) {
        if (tile.element().allText().find("Cards") != std::string::npos)
            continue;
        tile.tap();
        show(host);
        if (navigation->state.value() &&
            navigation->state.value()->url.absoluteString() == "//edit-shortcuts") {
            opened = true;
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // mismatch ends in the assertion below.
            const auto* data = std::any_cast<EditShortcutsData>(&navigation->state.value()->data);
            ASSERT_TRUE(data);
            EXPECT_EQ(std::get<2>(*data), contract);
            break;
        }
    }
    EXPECT_TRUE(opened) << editLabel;
}

TEST_F(ShortcutsStrip, APageDrawsItsTilesInTheirOwnLettersInsideAHeader) {
    storeSelection(std::vector<std::string>{"//cards"});
    // The page is hosted without the strip here, so the model is made directly and loaded before
    // the host exists.
    model = std::make_shared<ShortcutsViewModel>(contract, services());
    core->tradingModuleEnabled = std::optional(true);
    settle();
    const auto pages = model->pages();
    ASSERT_EQ(pages.size(), 1u);
    // A section header shows its texts in capitals; the page keeps the tiles' titles as written.
    TestHost host(List({Section({}, AnyView(pages.front()), AnyView())})
                      .foregroundColor(Color::red)
                      .environmentObject(model)
                      .environmentObject(core)
                      .environmentObject(navigation));
    settle();
    host.runUntilIdle();
    const auto title = host.find(byText("Cards"));
    EXPECT_FALSE(title.isShownInCapitals());
    // The red set on the whole list must not reach the title, which means the page's tiles set a
    // colour of their own.
    EXPECT_NE(title.foregroundColor(), std::optional(Color::red));
    // The page's third place is blank and must not add a button.
    EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), 2u) << "the cards tile and the edit tile";
}

} // namespace
} // namespace hvk
