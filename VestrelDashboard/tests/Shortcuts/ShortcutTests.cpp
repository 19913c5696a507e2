// The shortcut tiles: the finance-manager rule, the link and icon of a finance-manager tile,
// identity by link, the tile buttons per type and what a tap presents or dismisses.
#include "Shortcuts/ShortcutsTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Shortcuts/Shortcut.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace hvk {
namespace {

using namespace shortcutstest;
using Type = Shortcut::ShortcutType;

// The tests build tiles with the Shortcut builders and compare the fields that come out, mostly
// from tables of named cases whose trace tells which row failed. The tap tests go a step further:
// they run a tile's action against a NavigationModel on the fixture's test scheduler, settle, and
// read the navigation state. Expected links come from the support header's full configuration, so
// a change to its banking links changes the tables here too.
ContovistaTileContext tileContext(bool hidden) {
    return {hidden, route("https://cv.example.test/static/")};
}

TEST(ShortcutContovista, TheEntryTypeTheHiddenFlagAndTheConfigurationDecideBlankOrModal) {
    // Emptying these two entries separates a configuration that loaded but lacks the module from
    // one that never loaded, which the last case covers with no configuration at all.
    auto withoutOptional = fullConfiguration();
    withoutOptional.carbonFootprint.reset();
    withoutOptional.multibanking.reset();
    struct Case {
        const char* name;
        std::optional<std::string> value;
        bool hidden;
        std::optional<ContovistaConfigurationResponse> configuration;
        bool error;
        std::optional<std::string> link; // none: blank
    };
    const Case cases[] = {
        {"budget shown", "budget", false, fullConfiguration(), false, "//budget"},
        {"budget hidden", "budget", true, fullConfiguration(), false, std::nullopt},
        {"transaction hidden is still shown", "transaction", true, fullConfiguration(), false, "//transactions"},
        {"analytics hidden", "analytics", true, fullConfiguration(), false, std::nullopt},
        {"analytics shown", "analytics", false, fullConfiguration(), false, "//analytics"},
        {"carbon footprint shown", "carbonFootprint", false, fullConfiguration(), false, "//carbon"},
        {"carbon footprint hidden", "carbonFootprint", true, fullConfiguration(), false, std::nullopt},
        {"carbon footprint not configured", "carbonFootprint", false, withoutOptional, false, std::nullopt},
        {"multibanking shown", "multiBanking", false, fullConfiguration(), false, "//multi-banking"},
        {"multibanking hidden", "multiBanking", true, fullConfiguration(), false, std::nullopt},
        {"multibanking not configured", "multiBanking", false, withoutOptional, false, std::nullopt},
        {"settings always blank", "settings", false, fullConfiguration(), false, std::nullopt},
        {"unknown type", "insights", false, fullConfiguration(), false, std::nullopt},
        {"type in other case", "Budget", false, fullConfiguration(), false, std::nullopt},
        {"no value", std::nullopt, false, fullConfiguration(), false, std::nullopt},
        {"configuration failed", "budget", false, fullConfiguration(), true, std::nullopt},
        {"configuration not loaded", "budget", false, std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry's own link is none of the expected ones, so a tile that fell back to it would
        // fail the link check.
        const auto tile = Shortcut::makeContovista(contovistaEntry("Entry", "//contovista/entry", c.value),
                                                   c.configuration, c.error, tileContext(c.hidden));
        // A blank tile names the dashboard as its provider, not the finance manager, even though
        // it was made from a finance-manager entry.
        if (!c.link) {
            EXPECT_EQ(tile.type, Type::blank);
            EXPECT_FALSE(tile.link);
            EXPECT_EQ(tile.provider, "Dashboard");
            continue;
        }
        EXPECT_EQ(tile.type, Type::modal);
        EXPECT_EQ(tile.linkText(), c.link);
        EXPECT_EQ(tile.provider, "Contovista");
        EXPECT_FALSE(tile.contractId);
    }
}

TEST(ShortcutContovista, ModuleTilesTakeTheModulesTextsAndFallBackToTheEntrysOwn) {
    // The entry supplies the title and link that a module leaves out. Its value plays no part in
    // the expectations, because the module is handed over directly.
    const auto result = contovistaEntry("Entry title", "//contovista/entry", "budget");
    struct Case {
        const char* name;
        ContovistaConfigurationModule module;
        std::optional<std::string> title, link, iconUrl;
    };
    const Case cases[] = {
        {"all given", contovistaModule("Budget", "banking://analytics", "icons/b.png"), "Budget", "//analytics",
         "https://cv.example.test/static/icons/b.png"},
        {"no title", contovistaModule(std::nullopt, "banking://analytics"), "Entry title", "//analytics",
         std::nullopt},
        {"no action", contovistaModule("Budget", std::nullopt), "Budget", "//contovista/entry", std::nullopt},
        {"scheme written twice", contovistaModule("Budget", "banking:banking://budget"), "Budget", "//budget",
         std::nullopt},
        {"action that is no URL", contovistaModule("Budget", "banking:%zz"), "Budget", "//contovista/entry",
         std::nullopt},
        {"absolute icon address", contovistaModule("Budget", "banking://budget", "https://cdn.example.test/i.png"),
         "Budget", "//budget", "https://cdn.example.test/i.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tile = Shortcut::makeContovistaModule(c.module, result, route("https://cv.example.test/static/"));
        EXPECT_EQ(tile.type, Type::modal);
        EXPECT_EQ(tile.title, c.title);
        EXPECT_EQ(tile.linkText(), c.link);
        // The URL is turned into optional text so that a missing icon address compares equal to a
        // case without one.
        EXPECT_EQ(tile.iconUrl ? std::optional(tile.iconUrl->absoluteString()) : std::nullopt, c.iconUrl);
        // The icon name is the entry's shortcut icon in each case; the module's own icon only ever
        // shows up as the icon URL.
        EXPECT_EQ(tile.icon, std::optional<std::string>("Icons/Finance/Budget/Outlined-30"));
        EXPECT_EQ(tile.provider, "Contovista");
    }
}

TEST(ShortcutBuilders, SearchResultEditAndBlankTilesCarryWhatTheirBuilderGives) {
    // Both icon fields are cleared so that neither can supply the name.
    auto withoutIcon = entry("Cards", "//cards", "Cards");
    withoutIcon.icon.reset();
    withoutIcon.shortcutIcon.reset();
    const auto ordinary = Shortcut::makeForSearchResult(withoutIcon);
    EXPECT_EQ(ordinary.type, Type::modal);
    EXPECT_EQ(ordinary.title, std::optional<std::string>("Cards"));
    EXPECT_EQ(ordinary.icon, std::optional<std::string>("")) << "an absent icon is the empty name";
    EXPECT_FALSE(ordinary.iconUrl);
    EXPECT_EQ(ordinary.linkText(), std::optional<std::string>("//cards"));
    EXPECT_EQ(ordinary.provider, "Cards");
    EXPECT_FALSE(ordinary.data.get());

    // The binding holds shared storage: a write through the tile's copy shows up in this one. That
    // is also why a const tile can still set it.
    auto flag = Binding<bool>::variable(false);
    const auto edit = Shortcut::makeEdit(route("//edit-shortcuts"), flag, "contract-9");
    EXPECT_EQ(edit.type, Type::edit);
    EXPECT_EQ(edit.title, L10n::dashboard_shortcuts_customize_shortcuts_item_label());
    EXPECT_EQ(edit.icon, std::optional<std::string>("Icons/Actions/Edit/Outlined-30"));
    EXPECT_EQ(edit.contractId, std::optional<std::string>("contract-9"));
    EXPECT_EQ(edit.provider, "Dashboard");
    edit.data.set(true);
    EXPECT_TRUE(flag.get()) << "the edit tile writes through to the strip's flag";

    const auto blank = Shortcut::makeBlank();
    EXPECT_EQ(blank.type, Type::blank);
    // One check covers five optionals and fails if any of them is present.
    EXPECT_FALSE(blank.title || blank.icon || blank.iconUrl || blank.link || blank.contractId);
    // Writing to a constant binding is accepted and dropped, so code can set the flag of any tile
    // without asking for its type first.
    blank.data.set(true);
    EXPECT_FALSE(blank.data.get()) << "every other tile carries a constant false";
}

TEST(ShortcutIdentity, TilesAreEqualAndHashAlikeByTheirLinkAlone) {
    // The first two tiles differ in title and provider and share only the link, so their equality
    // can come from nothing else.
    const auto a = Shortcut::makeForSearchResult(entry("Scan", "//payments/scan"));
    const auto b = Shortcut::makeForSearchResult(entry("Scan a bill", "//payments/scan", "Other"));
    const auto c = Shortcut::makeForSearchResult(entry("Pay", "//payments/payment"));
    auto noLink = Shortcut::makeModal("x", std::nullopt, "No link", std::nullopt, "Payments");
    EXPECT_EQ(a, b);
    // Equal tiles must hash alike, or a hash set would keep both.
    EXPECT_EQ(std::hash<Shortcut>{}(a), std::hash<Shortcut>{}(b));
    EXPECT_NE(a, c);
    EXPECT_EQ(noLink, Shortcut::makeBlank()) << "tiles without link are all equal";
    EXPECT_NE(noLink, a);
    // The third tile repeats the link of the first, and the last equals the blank one since
    // neither has a link. That leaves Scan, Pay and the blank tile, in the order they were first
    // seen.
    const auto kept = uniqued({a, c, b, Shortcut::makeBlank(), noLink});
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].title, std::optional<std::string>("Scan")) << "the first of equal tiles stays";
    EXPECT_EQ(kept[2].type, Type::blank);
}

TEST(ShortcutTileButton, EachTypeFillsTheTileButtonItsOwnWay) {
    // The fonts are set up before the table below reads any Typography value.
    fixtures::useDesignFonts();
    auto link = Shortcut::makeModal("Icons/Card/Generic/Outlined-30", route("https://cdn.example.test/a.png"), "Link",
                                    route("//accounts"), "Accounts");
    // The builder gives a modal tile, so the type is changed by hand. Both this tile and the modal
    // one carry an icon URL, which shows that it is the link type that keeps the URL from the
    // button.
    link.type = Type::link;
    const auto modal = Shortcut::makeModal("Icons/Card/Generic/Outlined-30", route("https://cdn.example.test/a.png"), "Modal",
                                           route("//cards"), "Cards");
    const auto edit = Shortcut::makeEdit(route("//edit-shortcuts"), Binding<bool>::constant(true), "c");
    struct Case {
        const char* name;
        Shortcut tile;
        bool hasIconUrl;
        TileButtonStyle style;
        Color labelColor;
        Font font;
        bool tintedIcon;
    };
    const Case cases[] = {
        {"link passes no icon URL", link, false, TileButtonStyle::regular, ColorAssets::typographyText(),
         Typography::bodyMediumS(), false},
        {"modal", modal, true, TileButtonStyle::regular, ColorAssets::typographyText(), Typography::bodyMediumS(),
         false},
        {"edit", edit, false, TileButtonStyle::dashed, ColorAssets::componentsButtonTertiaryFill(),
         Typography::bodyMediumXS(), true},
    };
    // Background and picture are the same for all three types and are therefore checked outside
    // the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto button = c.tile.tileButton([] {});
        EXPECT_EQ(button.iconUrl.has_value(), c.hasIconUrl);
        EXPECT_EQ(button.style, c.style);
        EXPECT_EQ(button.labelColor, std::optional(c.labelColor));
        EXPECT_EQ(button.font, std::optional(c.font));
        // Only whether a tint is set is compared, not which colour it is.
        EXPECT_EQ(button.iconColor.has_value(), c.tintedIcon);
        EXPECT_EQ(button.backgroundColor, std::optional(ColorAssets::backgroundSurface()));
        EXPECT_TRUE(button.image.has_value());
    }
    // The empty name is what a search result without icons ends up with, so it has to be handled
    // as well as a name that has no asset.
    for (const char* name : {"", "Icons/No/Such/Outlined-30"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Shortcut::makeModal(name, std::nullopt, "T", route("//x"), "P").tileButton([] {}).image)
            << "a name no bundle holds gives no picture, not a broken one";
    }
}

// Adds a navigation model that runs on the fixture's scheduler, so settle() also delivers its
// changes. The fixture is a base class and is constructed first, which is why the scheduler
// already exists when the member below is initialised.
class ShortcutTaps : public ::testing::Test, protected ShortcutsFixture {
protected:
    // Puts a sheet up first, so that an empty state afterwards proves a dismissal and not merely
    // that nothing was presented.
    void presentSomething() {
        navigation->present(route("//somewhere"), {}, NavigationModel::NavigationType::sheet);
        settle();
        ASSERT_TRUE(navigation->state.value());
    }
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(ShortcutTaps, AModalTilePresentsItsLinkFullScreenAndWithoutOneDismisses) {
    Shortcut::makeForSearchResult(entry("Cards", "//cards")).presentModal(*navigation);
    settle();
    ASSERT_TRUE(navigation->state.value());
    EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//cards");
    EXPECT_EQ(navigation->state.value()->type, NavigationModel::NavigationType::fullScreen);
    EXPECT_FALSE(navigation->state.value()->data.has_value()) << "no data";

    // The tile's own presentation is taken down before the second half, which starts again from a
    // known sheet.
    navigation->dismiss();
    settle();
    presentSomething();
    Shortcut::makeModal("x", std::nullopt, "No link", std::nullopt, "P").presentModal(*navigation);
    settle();
    EXPECT_FALSE(navigation->state.value());
}

TEST_F(ShortcutTaps, TheEditTileHandsTheEditorItsTripleAndWithoutLinkOrContractDismisses) {
    auto flag = Binding<bool>::variable(false);
    const auto configuration = fullConfiguration();
    // The configuration is passed at the tap, not when the tile is built; the tile itself carries
    // only the link, the flag and the contract.
    Shortcut::makeEdit(route("//edit-shortcuts"), flag, "contract-7").openEditor(*navigation, configuration);
    settle();
    ASSERT_TRUE(navigation->state.value());
    const auto& state = *navigation->state.value();
    EXPECT_EQ(state.url.absoluteString(), "//edit-shortcuts");
    EXPECT_EQ(state.type, NavigationModel::NavigationType::fullScreen);
    // The pointer form of any_cast gives null for another type instead of throwing, so the
    // assertion can report it. The stored type must be exactly EditShortcutsData; a tuple that
    // merely converts to it would not be found.
    const auto* data = std::any_cast<EditShortcutsData>(&state.data);
    ASSERT_TRUE(data) << "the data is the editor's triple";
    std::get<0>(*data).set(true);
    EXPECT_TRUE(flag.get()) << "the binding is the strip's own";
    ASSERT_TRUE(std::get<1>(*data));
    // Comparing one title is enough to show that the configuration given to the tap is the one
    // that arrived.
    EXPECT_EQ(std::get<1>(*data)->budget.title, configuration.budget.title);
    EXPECT_EQ(std::get<2>(*data), "contract-7");

    navigation->dismiss();
    settle();
    // Each pass removes one of the two and keeps the other, which shows that the editor needs
    // both. The dismissal that ends the first pass leaves the state empty for the second.
    for (const bool dropLink : {true, false}) {
        SCOPED_TRACE(dropLink ? "no link" : "no contract");
        presentSomething();
        auto edit = Shortcut::makeEdit(route("//edit-shortcuts"), flag, "contract-7");
        if (dropLink)
            edit.link.reset();
        else
            edit.contractId.reset();
        edit.openEditor(*navigation, std::nullopt);
        settle();
        EXPECT_FALSE(navigation->state.value());
    }
}

} // namespace
} // namespace hvk
