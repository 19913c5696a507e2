/*
 * Shows a ListEditorView of accounts in a TestHost and checks its sections, spoken labels, row
 * actions and closing. The fixture's closures don't change the lists; they add a line to a shared
 * log, and the tests compare that log with the expected calls in order. The editor sits on a
 * navigation level that is the child of a root model, so closing it is seen as the root's state
 * becoming empty, which takes a run of the manual scheduler. The flags for assistive technology
 * and the pending dismiss completions are global, so TearDown resets them.
 */
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ListEditorView.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/AssistiveTechnology.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk::fixtures {
/// An element of the editor: an account of an owner.
struct EditableAccount {
    std::string name;
    std::string ownerId;
    std::string ownerName;
    // Compares all three fields, so two accounts that differ only in the owner's name are not
    // equal.
    friend bool operator==(const EditableAccount&, const EditableAccount&) = default;
    // Accounts are grouped by owner id and not by title: two owners with the same name get two
    // sections, and one owner with two spellings gets one.
    std::string sectionId() const { return ownerId; }
    std::string sectionTitle() const { return ownerName; }
    // The identifier comes from the name, so "Savings" is found as "item_Savings"; two accounts
    // with the same name share it.
    AnyView editItemView() const { return Text(name).accessibilityIdentifier("item_" + name); }
};
} // namespace hvk::fixtures

// Must stand before the first use of the editor with this type, because a specialization has to be
// declared before anything instantiates it.
template <> struct std::hash<hvk::fixtures::EditableAccount> {
    std::size_t operator()(const hvk::fixtures::EditableAccount& a) const noexcept {
        // The separator keeps the pairs "ab", "c" and "a", "bc" apart. The owner's name is left
        // out, which still fits the equality: equal accounts have equal names and ids, so they get
        // the same hash.
        return std::hash<std::string>{}(a.name + '\x1f' + a.ownerId);
    }
};

namespace hvk {
namespace {

using fixtures::EditableAccount;

/// The editor shown on a presented level, with everything its closures were called with.
class ListEditorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::ensureFontProvider();
        // Makes the tested level the presented child of the root. Without this state there would
        // be nothing to dismiss, and the closing test couldn't see a change.
        root->state = NavigationModel::State{.type = NavigationModel::NavigationType::sheet,
                                             .url = *URL::parse("//accounts/edit"),
                                             .child = level};
    }
    void TearDown() override {
        AssistiveTechnology::setVoiceOverRunning(false);
        AssistiveTechnology::setSwitchControlRunning(false);
        // Runs dismissals that are still scheduled before the completions left over from them are
        // discarded.
        main->run();
        NavigationModel::discardPendingDismissCompletions();
    }

public:
    // Public because the Screen struct in the render test calls it through a ListEditorViewTest
    // pointer, which protected access doesn't allow. Each closure logs one line. The delete and
    // move closures dereference the first index, so they rely on a set that is not empty, and they
    // log only that index.
    ListEditorView<EditableAccount> editor(std::vector<EditableAccount> selected,
                                           std::vector<EditableAccount> unselected) {
        return ListEditorView<EditableAccount>{
            .selected = std::move(selected),
            .unselected = std::move(unselected),
            .selectedHeader = "On the home screen",
            .title = "Edit accounts",
            .unselect = [this](std::size_t i) { calls.push_back("unselect " + std::to_string(i)); },
            .onDelete = [this](const IndexSet& at) { calls.push_back("delete " + std::to_string(*at.first())); },
            .onMove =
                [this](const IndexSet& from, std::size_t to) {
                    calls.push_back("move " + std::to_string(*from.first()) + " to " + std::to_string(to));
                },
            .select = [this](const EditableAccount& a) { calls.push_back("select " + a.name); },
            .persist = [this] { calls.push_back("persist"); },
        };
    }
    // Passes the modal context down to the editor and supplies the level as its environment
    // object, which is the model it closes through.
    AnyView shown(const ListEditorView<EditableAccount>& view, ModalContext context = ModalContext::modal) {
        return NavigationStack(modalContext(AnyView(view), context)).environmentObject(level);
    }
    /// The section headers, in order ("" for a section without one).
    static std::vector<std::string> headers(TestHost& host) {
        std::vector<std::string> out;
        // One entry is added per section, even when no header part is found, so the result lines
        // up with the sections by index.
        for (auto& s : host.findAll(byKind(ElementKind::section))) {
            std::string text;
            for (const auto& part : s.element().backgrounds) // a section keeps its header there
                if (const auto* role = part.attribute("sectionPart"); role && *role == "header")
                    text = part.allText();
            out.push_back(text);
        }
        return out;
    }
    /// Each section's header and row texts.
    static std::vector<std::string> sectionTexts(TestHost& host) {
        // A space is put between header and rows only when both have text, so a section with
        // neither gives "" and one with both gives, for example, "Ben Beispiel Joint".
        std::vector<std::string> out;
        // Both lists come from the same query on the same tree, so index i means the same section
        // in each.
        const auto titles = headers(host);
        auto sections = host.findAll(byKind(ElementKind::section));
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const auto rows = sections[i].element().allText();
            out.push_back(titles[i].empty() || rows.empty() ? titles[i] + rows : titles[i] + " " + rows);
        }
        return out;
    }

    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    // Built from main, as level is from root, so these three must keep their order of declaration.
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(main);
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(root);
    std::vector<std::string> calls;

    // Salary and Savings share the owner o1, while the other two accounts have owners of their
    // own.
    const EditableAccount salary{"Salary", "o1", "Anna Muster"};
    const EditableAccount savings{"Savings", "o1", "Anna Muster"};
    const EditableAccount joint{"Joint", "o2", "Ben Beispiel"};
    const EditableAccount pillar{"Pillar 3a", "o3", "Carla Exempel"};
};

TEST_F(ListEditorViewTest, SectionsFollowTheSelectionAndTheOwnersTitles) {
    struct Case {
        const char* name;
        std::vector<EditableAccount> selected, unselected;
        std::vector<std::string> headers, texts;
    };
    // The selected section stays, without a header, when nothing is selected, while no section is
    // added when nothing can be. Titles are sorted without regard to case: "Ben B." comes before
    // "ben beispiel", since the dot sorts before the e, so Kids leads and names the section. "A"
    // and "a" tie and keep their input order, which also puts Trust before Savings in the last
    // case.
    const Case cases[] = {
        {"nothing selected", {}, {joint}, {"", "Ben Beispiel"}, {"", "Ben Beispiel Joint"}},
        {"nothing to add", {salary}, {}, {"On the home screen"}, {"On the home screen Salary"}},
        {"one owner, two titles: the first sorted names the section",
         {},
         {{"Joint", "o2", "ben beispiel"}, {"Kids", "o2", "Ben B."}},
         {"", "Ben B."},
         {"", "Ben B. Kids Joint"}},
        {"titles b, A, a: sections A, a, b",
         {},
         {{"x", "1", "b"}, {"y", "2", "A"}, {"z", "3", "a"}},
         {"", "A", "a", "b"},
         {"", "A y", "a z", "b x"}},
        {"sorted without case, ties keep their order",
         {salary},
         {pillar, {"Trust", "o4", "anna muster"}, savings, joint},
         {"On the home screen", "anna muster", "Anna Muster", "Ben Beispiel", "Carla Exempel"},
         {"On the home screen Salary", "anna muster Trust", "Anna Muster Savings", "Ben Beispiel Joint",
          "Carla Exempel Pillar 3a"}},
    };
    for (const auto& c : cases) {
        TestHost host(shown(editor(c.selected, c.unselected)));
        EXPECT_EQ(headers(host), c.headers) << c.name;
        EXPECT_EQ(sectionTexts(host), c.texts) << c.name;
    }
}

TEST_F(ListEditorViewTest, HeadersAreSpokenWithTheirCountAndOwner) {
    TestHost host(shown(editor({salary, savings}, {joint})));
    // The visible header stays as it is, and only the spoken label carries the count, here 2 for
    // the two selected accounts.
    EXPECT_EQ(host.find(byText("On the home screen")).accessibilityLabel(), L10n::generic_selected_voice(2));
    EXPECT_EQ(host.find(byText("Ben Beispiel")).accessibilityLabel(), L10n::generic_account_owner_voice("Ben Beispiel"));
    // A section's row background lies on each of its rows.
    int rows = 0;
    for (auto& s : host.findAll(byKind(ElementKind::section)))
        for (const auto& row : s.element().children) {
            // A section can have children that are not rows, and those carry no row background.
            if (row.kind != ElementKind::listRow)
                continue;
            ++rows;
            const auto* background = row.attribute("rowBackground");
            ASSERT_NE(background, nullptr) << row.id;
            EXPECT_EQ(*background, "backgroundSurface") << row.id;
        }
    // Without this the test would pass even if no row had been found and nothing checked.
    EXPECT_GT(rows, 0);
}

TEST_F(ListEditorViewTest, SelectedRowsCarryTheListsDeleteAndMoveActions) {
    TestHost host(shown(editor({salary, savings, joint}, {})));
    // With no assistive technology running there are no remove buttons, and rows are deleted
    // through the list's own action.
    EXPECT_FALSE(host.exists(byIdentifier("list_editor_minus.circle.fill")));
    // Savings has index 1 and Joint index 2 in the selected list, which gives "delete 1" and "move
    // 2 to 0". The second index is still 2, because the delete before it removed nothing.
    host.find(byIdentifier("item_Savings")).deleteRow();
    host.find(byIdentifier("item_Joint")).moveRow(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"delete 1", "move 2 to 0"}));
    // The editor itself changes nothing: the caller rebuilds it.
    EXPECT_EQ(host.findAll(byKind(ElementKind::editableRow)).size(), 3u);
}

TEST_F(ListEditorViewTest, WithAssistiveTechnologyRowsGetRemoveButtonsAndKeepOnlyMoving) {
    using Setter = void (*)(bool) noexcept;
    // Either technology alone must bring the buttons, so each is switched on by itself and off
    // again at the end of its round.
    const Setter setters[] = {&AssistiveTechnology::setVoiceOverRunning, &AssistiveTechnology::setSwitchControlRunning};
    for (auto set : setters) {
        // Both rounds share one fixture, so the log of the first would otherwise show up in the
        // second.
        calls.clear();
        set(true);
        // The flag is set before the host is built, so the first render already has the buttons.
        TestHost host(shown(editor({salary, savings, joint}, {})));
        auto removes = host.findAll(byIdentifier("list_editor_minus.circle.fill"));
        ASSERT_EQ(removes.size(), 3u);
        auto symbol = host.findAll(byKind(ElementKind::image)).front();
        EXPECT_EQ(symbol.element().image->name, "minus.circle.fill");
        EXPECT_EQ(symbol.foregroundColor(), Color::red);
        EXPECT_EQ(symbol.accessibilityLabel(), L10n::generic_delete_voice());
        // The button calls the unselect closure with the row's index, not the delete closure that
        // the list action uses.
        removes[1].tap();
        EXPECT_EQ(calls, (std::vector<std::string>{"unselect 1"}));
        // The list's delete action is gone while the buttons are shown, so trying it throws.
        EXPECT_THROW(host.find(byIdentifier("item_Salary")).deleteRow(), UiTestFailure);
        // The target is one past the last index of three rows, which means the end of the list.
        host.find(byIdentifier("item_Salary")).moveRow(3);
        EXPECT_EQ(calls.back(), "move 0 to 3");
        // The remove button stays inside its row: nothing pulls the rows toward the leading edge.
        for (auto& row : host.findAll(byKind(ElementKind::hstack)))
            EXPECT_GE(row.element().padding.leading, 0);
        set(false);
    }
}

TEST_F(ListEditorViewTest, AnAddButtonSelectsItsElementOnly) {
    TestHost host(shown(editor({salary}, {joint, pillar})));
    auto adds = host.findAll(byIdentifier("list_editor_plus.circle.fill"));
    ASSERT_EQ(adds.size(), 2u);
    // The buttons follow the sorted sections, "Ben Beispiel" before "Carla Exempel", so the second
    // belongs to Pillar 3a. The closure gets the account itself and not an index.
    adds[1].tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"select Pillar 3a"}));
    EXPECT_TRUE(host.exists(byIdentifier("item_Pillar 3a"))); // until the caller moves it
    auto plus = host.findAll(byKind(ElementKind::image) && byLabel(L10n::generic_add_voice())).front();
    EXPECT_EQ(plus.foregroundColor(), Color::green);
    EXPECT_EQ(plus.element().frame->width, 20.0);
}

TEST_F(ListEditorViewTest, EditorRowsAreNeverReusedForOtherDataButSurviveARenderOfTheSame) {
    // Gives the selected row a remove button, so that ids can be collected from both lists.
    AssistiveTechnology::setVoiceOverRunning(true);
    // Shared by the test and the view, so a change made here is seen at the next render without
    // building a new host.
    auto data = std::make_shared<std::pair<std::vector<EditableAccount>, std::vector<EditableAccount>>>(
        std::vector<EditableAccount>{salary}, std::vector<EditableAccount>{joint, pillar});
    struct Screen {
        ListEditorViewTest* test;
        std::shared_ptr<std::pair<std::vector<EditableAccount>, std::vector<EditableAccount>>> data;
        // Builds the editor anew from the current lists each time the screen is rendered.
        AnyView body() const { return test->editor(data->first, data->second); }
    };
    TestHost host(NavigationStack(Screen{this, data}).environmentObject(level));
    // Collects the ids of the add buttons first and then those of the remove buttons.
    auto ids = [&] {
        std::vector<std::string> out;
        for (auto& row : host.findAll(byIdentifier("list_editor_plus.circle.fill")))
            out.push_back(row.id());
        for (auto& row : host.findAll(byIdentifier("list_editor_minus.circle.fill")))
            out.push_back(row.id());
        return out;
    };
    const auto first = ids();
    // Two accounts to add and one selected make three buttons.
    ASSERT_EQ(first.size(), 3u);
    // Changing the colour scheme makes the host render again while the lists stay the same.
    host.viewHost().setEnvironment(EnvironmentValues().with<ColorSchemeKey>(ColorScheme::dark));
    EXPECT_EQ(ids(), first); // a tap sent before this render still finds its button
    data->second.pop_back(); // the caller took "Pillar 3a" away
    host.viewHost().render();
    const auto second = ids();
    // One add button and one remove button are left.
    ASSERT_EQ(second.size(), 2u);
    for (const auto& id : second) // not even the unchanged rows are reused
        EXPECT_EQ(std::find(first.begin(), first.end(), id), first.end());
}

TEST_F(ListEditorViewTest, DonePersistsOnceThenDismissesCancelOnlyDismisses) {
    struct Case {
        const char* name;
        ModalContext context;
        bool cancelShown;
        const char* tapped;
        std::vector<std::string> calls;
    };
    // Cancel is offered only in a modal context. Done logs "persist" once, while cancel leaves the
    // log empty; both close the level.
    const Case cases[] = {
        {"modal, done", ModalContext::modal, true, "done", {"persist"}},
        {"modal, cancel", ModalContext::modal, true, "cancel", {}},
        {"not modal, done", ModalContext::root, false, "done", {"persist"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        // The round before emptied the root's state by closing, so the level has to be presented
        // again.
        root->state = NavigationModel::State{.type = NavigationModel::NavigationType::sheet,
                                             .url = *URL::parse("//accounts/edit"),
                                             .child = level};
        TestHost host(shown(editor({salary}, {joint}), c.context));
        EXPECT_EQ(host.exists(byText(L10n::generic_cancel())), c.cancelShown) << c.name;
        if (std::string(c.tapped) == "done")
            host.find(byIdentifier("done_button")).tap();
        else
            host.find(byText(L10n::generic_cancel())).tap();
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_TRUE(root->state.get().has_value()) << c.name; // closed asynchronously
        // Runs the scheduled dismissal; only then is the state empty.
        main->run();
        EXPECT_FALSE(root->state.get().has_value()) << c.name;
        // Keeps completions of this round from reaching the next one.
        NavigationModel::discardPendingDismissCompletions();
    }
}

TEST_F(ListEditorViewTest, HostileNamesAndManyElementsStaySound) {
    std::vector<EditableAccount> many;
    // The 300 names are all different, but i % 7 spreads them over only seven owners. Each owner's
    // name begins with a right-to-left override character, which must not disturb grouping or
    // rendering.
    for (int i = 0; i < 300; ++i)
        many.push_back({"acc" + std::to_string(i), "o" + std::to_string(i % 7), "\u202Eð¸ owner " + std::to_string(i % 7)});
    // Two equal elements (a caller's mistake) must not stop the app.
    TestHost host(shown(editor({salary, salary}, many)));
    // Equal elements are not merged: both rows are shown.
    EXPECT_EQ(host.findAll(byIdentifier("item_Salary")).size(), 2u);
    // Seven owner sections and the one for the selected accounts make eight.
    EXPECT_EQ(host.findAll(byKind(ElementKind::section)).size(), 8u);
}

} // namespace
} // namespace hvk
