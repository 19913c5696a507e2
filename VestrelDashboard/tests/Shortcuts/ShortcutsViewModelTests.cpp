// The strip's model: the defaults stored for a new contract, the stored order, the candidates of
// the modules, the `shouldUpdate` gate, the finance-manager configuration, the pages, and that a
// new load replaces the previous one.
#include "Shortcuts/ShortcutsTestSupport.h"
#include "VestrelDashboard/Shortcuts/ShortcutsViewModel.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace shortcutstest;

// Builds a ShortcutsViewModel on the fixture's modules, stored selection and core flags, and
// compares the routes of its tiles, in order, with what each test expects. A test usually stores a
// selection, creates the model, sets a core flag and settles, because a load starts from a flag
// and runs through the main queue. The outcome is read from `shortcuts`, which stays empty until a
// collection has been applied and then ends with the edit tile. Tests about timing add
// `pendingModules` subjects or close `shouldUpdate` before they load again.
class ShortcutsModel : public ::testing::Test, protected ShortcutsFixture {
protected:
    ShortcutsModel() {
        // Four routes from three modules. The built-in defaults name all but "//trading", so a
        // trading tile proves that a stored or configured selection was used.
        modules = {{entry("Scan", "//payments/scan"), entry("Pay", "//payments/payment")},
                   {entry("Cards", "//cards", "Cards")},
                   {entry("Trading", "//trading", "Trading")}};
    }
    /// A model whose first load the trading flag starts.
    std::shared_ptr<ShortcutsViewModel> loadedModel() {
        // The flag is assigned once the model exists, and settle() then runs the queued load.
        // Without settle() the caller would still see an empty strip.
        auto made = std::make_shared<ShortcutsViewModel>(contract, services());
        core->tradingModuleEnabled = std::optional(true);
        settle();
        return made;
    }
    // Only routes are compared, so titles and contract ids need checks of their own.
    std::vector<std::string> shown(const ShortcutsViewModel& model) { return linkTextsOf(model.shortcuts.value()); }
};

TEST_F(ShortcutsModel, ANewContractStoresTheConfiguredOrTheBuiltInDefaults) {
    struct Case {
        const char* name;
        // `std::nullopt` means that nothing is configured, which leaves the built-in list in
        // force.
        std::optional<std::vector<std::string>> configured;
        std::vector<std::string> stored, shown;
    };
    const Case cases[] = {
        {"built-in", std::nullopt,
         {"//payments/scan", "//payments/payment", "//cards"},
         {"//payments/scan", "//payments/payment", "//cards", "//edit-shortcuts"}},
        {"configured", std::vector<std::string>{"//trading", "//cards"},
         {"//trading", "//cards"},
         {"//trading", "//cards", "//edit-shortcuts"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the selection stored by the first must be removed.
        // Otherwise the second would find a stored list and its configured defaults would not be
        // used.
        storeSelection(std::nullopt);
        core->defaultShortcuts = c.configured;
        auto model = loadedModel();
        EXPECT_EQ(model->preferredDefaultShortcuts, c.stored);
        // The defaults are written to the store without the edit tile, which is added only for
        // showing: three stored routes give four tiles.
        EXPECT_EQ(stored().value(), std::optional(c.stored));
        EXPECT_EQ(shown(*model), c.shown);
    }
}

TEST_F(ShortcutsModel, TheStoredSelectionDecidesWhichTilesShowAndInWhichOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> stored, shown;
    };
    // The edit tile is in none of the stored lists, yet it ends every expected strip. In the third
    // row the second "//cards" is dropped and the first keeps its place, so three stored routes
    // give two tiles and the edit tile.
    const Case cases[] = {
        {"empty list: only the edit tile", {}, {"//edit-shortcuts"}},
        {"stored order", {"//cards", "//payments/scan"}, {"//cards", "//payments/scan", "//edit-shortcuts"}},
        {"repeated route once, at its first place",
         {"//cards", "//trading", "//cards"},
         {"//cards", "//trading", "//edit-shortcuts"}},
        {"route no module offers is skipped", {"//gone", "//cards"}, {"//cards", "//edit-shortcuts"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored empty list is a selection like any other. It differs from an absent one, which
        // would bring in the defaults.
        storeSelection(c.stored);
        auto model = loadedModel();
        EXPECT_EQ(shown(*model), c.shown);
        EXPECT_EQ(stored().value(), std::optional(c.stored)) << "applying never rewrites the store";
        EXPECT_EQ(model->shortcuts->back().type, Shortcut::ShortcutType::edit);
        EXPECT_EQ(model->shortcuts->back().contractId, std::optional(contract));
    }
}

TEST_F(ShortcutsModel, AStoredValueOfAnotherTypeCountsAsAbsent) {
    // Writes a plain string under the key of the selection, bypassing storeSelection(). The model
    // can't use it as a list, so it falls back to the built-in defaults and stores them over the
    // string.
    userDefaults(contract, store).set(PropertyValue(std::string("//cards")), "persistedSelectedShortcuts");
    auto model = loadedModel();
    EXPECT_EQ(stored().value(), std::optional(fallbackDefaultShortcuts()));
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//payments/scan", "//payments/payment", "//cards",
                                                       "//edit-shortcuts"}));
}

TEST_F(ShortcutsModel, OfTwoModulesOfferingOneRouteTheFirstAnswerWins) {
    // The two entries share a route and differ in title, so the title of the surviving tile tells
    // which module won.
    modules = {{entry("Cards of module one", "//cards", "One")}, {entry("Cards of module two", "//cards", "Two")}};
    storeSelection(std::vector<std::string>{"//cards"});
    auto model = loadedModel();
    // One cards tile and the edit tile: the second module's entry adds no tile of its own.
    ASSERT_EQ(model->shortcuts->size(), 2u);
    EXPECT_EQ(model->shortcuts->front().title, std::optional<std::string>("Cards of module one"));
    // The modules are asked with an empty search text, and the shortcut context alone narrows what
    // they offer.
    EXPECT_EQ(lastSearchText, "");
    EXPECT_EQ(lastContext, std::optional(SearchModel::Result::Context::shortcut()));
}

TEST_F(ShortcutsModel, NothingShowsBeforeTheFirstLoadAndOnlyKnownFlagsStartLoads) {
    // Made by hand because loadedModel() would set a flag. Settling before any flag is known would
    // reveal a load started by the creation alone.
    auto model = std::make_shared<ShortcutsViewModel>(contract, services());
    settle();
    EXPECT_EQ(searches, 0) << "no flag is known yet";
    EXPECT_TRUE(model->shortcuts->empty());
    EXPECT_TRUE(model->pages().empty());

    core->eBillModuleEnabled = std::optional(false);
    EXPECT_EQ(searches, 0) << "a flag starts the load through the main queue";
    settle();
    EXPECT_EQ(searches, 1) << "a false flag is a known flag as well";
    core->scannerPlusModuleEnabled = std::nullopt;
    settle();
    EXPECT_EQ(searches, 1) << "absent flags are dropped";
}

TEST_F(ShortcutsModel, TheCollectionAppliesOnlyWhenEveryModuleHasAnswered) {
    storeSelection(std::vector<std::string>{"//cards", "//late"});
    // A value and the completion are sent separately, so the test can look at the strip between
    // the two.
    PassthroughSubject<std::vector<SearchModel::Result>, Never> late;
    // This module answers in addition to those in `modules`. "//cards" is therefore on offer from
    // the start, yet it has to wait for the slow module too.
    pendingModules = {late};
    auto model = loadedModel();
    EXPECT_TRUE(model->shortcuts->empty());
    late.send({entry("Late", "//late", "Late")});
    settle();
    EXPECT_TRUE(model->shortcuts->empty()) << "not finished yet";
    late.send(Completion<Never>::finished());
    settle();
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//cards", "//late", "//edit-shortcuts"}));
}

TEST_F(ShortcutsModel, WhileShouldUpdateIsFalseResultsWaitAndSettingItAppliesThem) {
    storeSelection(std::vector<std::string>{"//cards"});
    auto model = loadedModel();
    // Closing the gate stops results from being applied, not from being collected: the load below
    // still runs and its entries wait.
    model->shouldUpdate = false;
    storeSelection(std::vector<std::string>{"//trading", "//cards"});
    model->loadShortcuts();
    settle();
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//cards", "//edit-shortcuts"})) << "gate closed";

    const auto editFlag = model->shortcuts->back().data; // what the editor sets after saving
    editFlag.set(true);
    settle();
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//trading", "//cards", "//edit-shortcuts"}));
    // No new load and no settle() follow here. Setting the flag applies the entries already
    // collected, reads the selection afresh and updates the tiles before set() returns.
    storeSelection(std::vector<std::string>{"//trading"});
    editFlag.set(true);
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//trading", "//edit-shortcuts"}))
        << "every assignment of true applies again";
}

TEST_F(ShortcutsModel, ANewLoadCancelsThePreviousLoadsSubscription) {
    // "//stale" is part of the selection so that a leaked late answer would show up as a tile.
    // Unselected, it would be dropped unnoticed.
    storeSelection(std::vector<std::string>{"//cards", "//stale"});
    PassthroughSubject<std::vector<SearchModel::Result>, Never> slow;
    pendingModules = {slow};
    auto model = loadedModel(); // the first load waits for the slow module
    pendingModules.clear();
    // With no pending module left, this load can finish while the first is still waiting for
    // `slow`.
    model->loadShortcuts();
    settle();
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//cards", "//edit-shortcuts"}));
    EXPECT_FALSE(slow.hasSubscribers()) << "the first load gave up its modules";

    slow.send({entry("Stale", "//stale", "Slow")});
    slow.send(Completion<Never>::finished());
    // Opening the gate applies the latest collection once more, which would bring the stale tile
    // forward if the first load had been able to replace it.
    model->shouldUpdate = true;
    settle();
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//cards", "//edit-shortcuts"}))
        << "an earlier load's collection never comes back";
}

TEST_F(ShortcutsModel, FinanceManagerEntriesFollowTheConfigurationOnceItIsKnown) {
    contovistaAvailable = true;
    modules = {{entry("Cards", "//cards", "Cards"),
                contovistaEntry("Budget entry", "//contovista/budget", "budget"),
                contovistaEntry("Settings entry", "//contovista/settings", "settings")}};
    // Both the module's route and the configured route of the budget entry are stored, so the
    // strip shows which one is in force. At first "//contovista/budget" matches and "//budget"
    // finds nothing. Once the configuration is known the entry answers to "//budget" with the
    // title "Budget", and the settings entry gives no tile.
    storeSelection(std::vector<std::string>{"//contovista/budget", "//budget", "//contovista/settings", "//cards"});
    auto model = loadedModel();
    EXPECT_EQ(configurationLoads, 1) << "the configuration loads when the finance manager serves it";
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//contovista/budget", "//contovista/settings", "//cards",
                                                       "//edit-shortcuts"}))
        << "before the configuration an entry is an ordinary tile";
    EXPECT_EQ(model->shortcuts->front().title, std::optional<std::string>("Budget entry"));

    // The tiles change with the answer alone; the test does not call loadShortcuts() again.
    answerConfiguration(fullConfiguration());
    ASSERT_TRUE(model->availableConfigurations.value());
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//budget", "//cards", "//edit-shortcuts"}));
    EXPECT_EQ(model->shortcuts->front().title, std::optional<std::string>("Budget"));

    // The reload is settled before it is answered, so that the failure meets this request and not
    // the one already answered.
    model->configurationProvider->reload(true);
    settle();
    failConfiguration();
    EXPECT_TRUE(model->hasContovistaConfigurationError);
    // The kept configuration alone is not enough to show the budget tile: the error flag has to be
    // clear as well. The next successful answer clears it and the tile returns.
    EXPECT_TRUE(model->availableConfigurations.value()) << "a failure keeps the last configuration";
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//cards", "//edit-shortcuts"}))
        << "after a failure finance-manager tiles are blank and never selected";

    model->configurationProvider->reload(true);
    settle();
    answerConfiguration(fullConfiguration());
    EXPECT_FALSE(model->hasContovistaConfigurationError);
    EXPECT_EQ(shown(*model), (std::vector<std::string>{"//budget", "//cards", "//edit-shortcuts"}));
}

TEST_F(ShortcutsModel, WithoutTheFinanceManagerNoConfigurationIsAskedFor) {
    contovistaAvailable = false;
    auto model = loadedModel();
    EXPECT_EQ(configurationLoads, 0);
}

TEST_F(ShortcutsModel, PagesHoldThreeTilesAndFillTheLastWithBlanks) {
    struct Case {
        std::vector<std::string> stored;
        std::size_t pages;
        std::vector<std::string> lastPage;
    };
    // The number of pages is the stored tiles plus the edit tile, divided by three and rounded up.
    // Three stored routes make four tiles, hence two pages, the second holding the edit tile and
    // two blanks, written "-". Even an empty selection gives one page.
    const Case cases[] = {
        {{}, 1, {"//edit-shortcuts", "-", "-"}},
        {{"//cards", "//trading"}, 1, {"//cards", "//trading", "//edit-shortcuts"}},
        {{"//cards", "//trading", "//payments/scan"}, 2, {"//edit-shortcuts", "-", "-"}},
        {{"//cards", "//trading", "//payments/scan", "//payments/payment"}, 2, {"//payments/payment", "//edit-shortcuts", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.size());
        storeSelection(c.stored);
        auto model = loadedModel();
        const auto pages = model->pages();
        ASSERT_EQ(pages.size(), c.pages);
        const auto& last = pages.back();
        EXPECT_EQ(linkTextsOf({last.shortcut1, last.shortcut2, last.shortcut3}), c.lastPage);
        // Page ids hold for one reading only, so code that needs a stable id must keep the pages
        // it got and not call pages() again.
        EXPECT_NE(pages.front().id, model->pages().front().id) << "every reading makes new pages";
    }
}

TEST_F(ShortcutsModel, EachContractHasItsOwnSelection) {
    storeSelection(std::vector<std::string>{"//cards"});
    auto first = loadedModel();
    // Nothing was stored for this contract, so it gets the defaults. The first model stays alive
    // meanwhile, and a store shared between contracts would show in one of the two strips.
    auto second = std::make_shared<ShortcutsViewModel>("contract-2", services());
    core->tradingModuleEnabled = std::optional(true);
    settle();
    EXPECT_EQ(shown(*first), (std::vector<std::string>{"//cards", "//edit-shortcuts"}));
    EXPECT_EQ(shown(*second), (std::vector<std::string>{"//payments/scan", "//payments/payment", "//cards",
                                                        "//edit-shortcuts"}));
    EXPECT_EQ(second->shortcuts->back().contractId, std::optional<std::string>("contract-2"));
}

} // namespace
} // namespace hvk
