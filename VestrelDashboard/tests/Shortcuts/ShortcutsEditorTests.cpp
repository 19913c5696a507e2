// The shortcuts editor: its lists from the modules' entries and the stored selection, choosing,
// removing, deleting and moving, saving with the strip's flag, and the screen in the test host.
#include "Shortcuts/ShortcutsTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Shortcuts/ShortcutsEditorView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace shortcutstest;

// The tests create an editor model over the fixture's module answers and stored selection, then
// compare the link texts of its selected and unselected lists. Modules and selection must be set
// before editorModel() is called, because it settles the search before handing the model back.
// Changes go through the model or through the view's static functions, and the store is read again
// to see when it is written. The screen test drives the same kind of model by taps in a test host.
class ShortcutsEditor : public ::testing::Test, protected ShortcutsFixture {
protected:
    ShortcutsEditor() {
        modules = {{entry("Scan", "//payments/scan"), entry("Pay", "//payments/payment")},
                   {entry("Cards", "//cards", "Cards"), contovistaEntry("Budget", "//contovista/budget", "budget")},
                   {entry("Trading", "//trading", "Trading")}};
    }
    std::shared_ptr<ShortcutsEditorViewModel>
    editorModel(std::optional<ContovistaConfigurationResponse> configuration = std::nullopt) {
        // Without settling, a test could read the lists before the module answers have arrived.
        auto made = std::make_shared<ShortcutsEditorViewModel>(std::move(configuration), contract, services());
        settle();
        return made;
    }
};

TEST_F(ShortcutsEditor, TheListsFollowTheStoredSelectionAndTheOfferedShortcuts) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> stored;
        std::optional<ContovistaConfigurationResponse> configuration;
        std::vector<std::string> selected, unselected;
    };
    // With nothing stored both lists stay empty, although the modules offer shortcuts. In the
    // repeats case "//cards" is taken once, "//gone" matches no offer, and the rest follow in
    // module order. The finance-manager entry is offered as "//contovista/budget" but listed as
    // "//budget", so a stored selection has to hold the second form to match.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, {}, {}},
        {"stored order, rest in offered order",
         std::vector<std::string>{"//trading", "//payments/scan"},
         std::nullopt,
         {"//trading", "//payments/scan"},
         {"//payments/payment", "//cards"}},
        {"repeats and routes no module offers are left out",
         std::vector<std::string>{"//cards", "//gone", "//cards"},
         std::nullopt,
         {"//cards"},
         {"//payments/scan", "//payments/payment", "//trading"}},
        {"a finance-manager entry with a configuration is listed by its own link",
         std::vector<std::string>{"//budget"},
         fullConfiguration(),
         {"//budget"},
         {"//payments/scan", "//payments/payment", "//cards", "//trading"}},
        {"without a configuration it is never listed",
         std::vector<std::string>{"//contovista/budget"},
         std::nullopt,
         {},
         {"//payments/scan", "//payments/payment", "//cards", "//trading"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeSelection(c.stored);
        auto model = editorModel(c.configuration);
        EXPECT_EQ(linkTextsOf(model->selected.value()), c.selected);
        EXPECT_EQ(linkTextsOf(model->unselected.value()), c.unselected);
        EXPECT_EQ(stored().value(), c.stored) << "opening the editor stores nothing";
    }
    // The fixture's search records the context it was asked with, here by the last model made.
    EXPECT_EQ(lastContext, std::optional(SearchModel::Result::Context::shortcut()));
}

TEST_F(ShortcutsEditor, OfTwoModulesOfferingOneRouteTheFirstsShortcutIsListed) {
    modules = {{entry("Cards one", "//cards", "One")}, {entry("Cards two", "//cards", "Two")}};
    // An empty list is stored on purpose: with nothing stored the model would list no shortcuts,
    // and the test would have nothing to compare.
    storeSelection(std::vector<std::string>{});
    auto model = editorModel();
    ASSERT_EQ(model->unselected->size(), 1u);
    EXPECT_EQ(model->unselected->front().title, std::optional<std::string>("Cards one"));
}

TEST_F(ShortcutsEditor, ChoosingRemovingAndMovingChangeOnlyTheLists) {
    storeSelection(std::vector<std::string>{"//payments/scan", "//cards", "//trading"});
    auto model = editorModel();
    ASSERT_EQ(linkTextsOf(model->unselected.value()), std::vector<std::string>{"//payments/payment"});

    // The index counts rows of the selected list, so 0 is Scan.
    model->unselect(0);
    EXPECT_EQ(linkTextsOf(model->selected.value()), (std::vector<std::string>{"//cards", "//trading"}));
    EXPECT_EQ(linkTextsOf(model->unselected.value()), (std::vector<std::string>{"//payments/payment", "//payments/scan"}))
        << "a removed shortcut goes to the end";
    // Two rows are left, so 2 is the first index past the end.
    model->unselect(2);
    EXPECT_EQ(model->selected->size(), 2u) << "an index past the end is ignored";

    // Moves the row at index 1 to the front, turning cards, trading into trading, cards.
    ShortcutsEditorView::moveSelected(*model, IndexSet{1}, 0);
    EXPECT_EQ(linkTextsOf(model->selected.value()), (std::vector<std::string>{"//trading", "//cards"}));

    auto duplicate = model->unselected->front();
    // The published list is copied, extended and assigned back as a whole. It then reads payment,
    // scan, payment, and choosing payment must leave only scan.
    auto list = model->unselected.value();
    list.push_back(duplicate); // a second row of the same link
    model->unselected = list;
    model->select(duplicate);
    EXPECT_EQ(linkTextsOf(model->selected.value()), (std::vector<std::string>{"//trading", "//cards", "//payments/payment"}));
    EXPECT_EQ(linkTextsOf(model->unselected.value()), std::vector<std::string>{"//payments/scan"})
        << "choosing removes every available shortcut with that link";

    model->select(Shortcut::makeBlank());
    EXPECT_EQ(model->selected->size(), 3u) << "a shortcut without link is never chosen";

    // The selected rows are trading, cards, payment. Of the indexes 0 and 2 only 0 is acted on, so
    // trading leaves and payment stays.
    ShortcutsEditorView::deleteSelected(*model, IndexSet{0, 2});
    EXPECT_EQ(linkTextsOf(model->selected.value()), (std::vector<std::string>{"//cards", "//payments/payment"}))
        << "only the first of several deleted rows goes back";
    // An empty index set has no first row to take and must change nothing.
    ShortcutsEditorView::deleteSelected(*model, IndexSet{});
    EXPECT_EQ(model->selected->size(), 2u);

    EXPECT_EQ(stored().value(), (std::optional<std::vector<std::string>>{{"//payments/scan", "//cards", "//trading"}}))
        << "nothing is stored before saving";
}

TEST_F(ShortcutsEditor, SavingStoresTheChosenLinksAndThenTellsTheStrip) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> stored;
        std::vector<std::string> saved;
    };
    // Saving turns a missing selection into a present but empty one, which the editor afterwards
    // treats differently: it then lists what the modules offer.
    const Case cases[] = {
        {"nothing stored saves an empty list", std::nullopt, {}},
        {"a route no module offers is dropped", std::vector<std::string>{"//gone", "//cards"}, {"//cards"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeSelection(c.stored);
        auto model = editorModel();
        bool storedWhenTold = false;
        // The setter runs while save() is still at work and looks into the store at that moment.
        // The row that begins with nothing stored proves the order, since a value can be there
        // only if the write came first.
        auto flag = Binding<bool>([] { return false; },
                                  [&](bool value) { storedWhenTold = value && stored().value().has_value(); });
        ShortcutsEditorView::save(*model, flag);
        EXPECT_EQ(stored().value(), std::optional(c.saved));
        EXPECT_TRUE(storedWhenTold) << "the flag is set true after the store is written";
    }
}

class ShortcutsEditorScreen : public ShortcutsEditor {
protected:
    // The model is made and settled before the view exists, and the factory returns that same one
    // however often it is called. The navigation model goes into the environment around the stack.
    AnyView screen(Binding<bool> flag) {
        auto made = editorModel();
        model = made;
        return NavigationStack(AnyView(ShortcutsEditorView([made] { return made; }, std::move(flag))))
            .environmentObject(navigation);
    }
    // Settling can change the model and running the host can start new work, so the two alternate
    // for a few rounds.
    void show(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            settle();
            host.runUntilIdle();
        }
    }
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<ShortcutsEditorViewModel> model;
};

TEST_F(ShortcutsEditorScreen, TheListEditorShowsTheListsGroupedByModuleAndDoneSaves) {
    storeSelection(std::vector<std::string>{"//cards", "//payments/scan"});
    auto flag = Binding<bool>::variable(false);
    TestHost host(screen(flag));
    show(host);
    EXPECT_TRUE(host.exists(byIdentifier("shortcuts_editor")));
    EXPECT_TRUE(host.exists(byText(L10n::generic_shortcuts())));
    EXPECT_TRUE(host.exists(byTextContaining(L10n::dashboard_shortcuts_selected_label())));
    EXPECT_TRUE(host.exists(byText("Payments"))) << "available shortcuts under their module";
    EXPECT_TRUE(host.exists(byText("Trading")));
    EXPECT_TRUE(host.exists(byText("Scan")));

    // Scan and Cards are already selected, which leaves Pay and Trading; Payments is the first
    // group, so the first plus button belongs to Pay.
    host.findAll(byIdentifier("list_editor_plus.circle.fill"))[0].tap(); // "Pay"
    show(host);
    EXPECT_FALSE(flag.get()) << "not before Done";
    EXPECT_EQ(stored().value(), (std::optional<std::vector<std::string>>{{"//cards", "//payments/scan"}}));
    host.find(byIdentifier("done_button")).tap();
    show(host);
    // The newly chosen shortcut is appended, and the earlier order is kept.
    EXPECT_EQ(stored().value(), (std::optional<std::vector<std::string>>{{"//cards", "//payments/scan", "//payments/payment"}}));
    EXPECT_TRUE(flag.get());
}

} // namespace
} // namespace hvk
