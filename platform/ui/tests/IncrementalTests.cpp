// A render rebuilds only what changed, and what it reuses still does everything it did: shows
// its presentations, keeps its pushed screens and titles, keeps its state.
#include "PatchApplier.h"
#include "ValueModel.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hvk {
namespace {

using fixtures::makeModel;
using fixtures::ValueModel;

// Views are copied freely while rendering, so the tally is held behind a shared_ptr: each copy
// adds to the same numbers. Tests set it back to {} before a change, so the numbers read
// afterwards belong to that change alone.
struct Counts {
    int screen = 0, rows = 0;
};

struct Item {
    std::string id, title;
    bool operator==(const Item&) const = default;
};

struct ItemRow {
    Item item;
    std::shared_ptr<Counts> counts;
    AnyView body() const {
        ++counts->rows;
        return Text(item.title).accessibilityIdentifier("row_" + item.id);
    }
    // The counter is a test probe, not an input.
    bool operator==(const ItemRow& other) const { return item == other.item; }
};

// Has no operator== of its own; its body runs again because it observes the model. The rows do
// have one, and that decides which of them are built again below it.
struct ItemsScreen {
    std::shared_ptr<ValueModel<std::vector<Item>>> model;
    std::shared_ptr<Counts> counts;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        ++counts->screen;
        // A local copy for the row lambda to capture by value. Naming the member inside the lambda
        // would capture `this` instead and tie the rows to this view object's lifetime.
        auto counts = this->counts;
        return NavigationStack(List({ForEach(
                                        model->value.get(), [](const Item& i) { return i.id; },
                                        [counts](const Item& i) { return ItemRow{i, counts}; })})
                                   .navigationTitle("Items"));
    }
};

// Ids equal positions: items(3) gives "0", "1", "2" with titles "item 0" to "item 2". So
// changed[57] is the row identified as "row_57" until rows are swapped.
std::vector<Item> items(int n) {
    std::vector<Item> out;
    for (int i = 0; i < n; ++i)
        out.push_back({std::to_string(i), "item " + std::to_string(i)});
    return out;
}

TEST(UiIncremental, ChangingOneRowRebuildsThatRowOnly) {
    auto model = makeModel(items(200));
    auto counts = std::make_shared<Counts>();
    TestHost host(ItemsScreen{model, counts});
    // The first render runs each row's body once. This shows that the probe counts, so the low
    // numbers after the change mean reuse and not a dead counter.
    EXPECT_EQ(counts->rows, 200);

    // `auto` makes a copy, so editing it does not touch the model. The model learns of the change
    // in one step, when the whole vector is assigned back.
    auto changed = model->value.get();
    changed[57].title = "renamed";
    *counts = {};
    model->value = changed;
    host.runUntilIdle();
    EXPECT_EQ(counts->screen, 1);
    // The screen hands over 200 new ItemRow values. 199 compare equal by item and keep what they
    // built; row 57 differs in its title, so its body runs once.
    EXPECT_EQ(counts->rows, 1);
    EXPECT_EQ(host.find(byIdentifier("row_57")).text(), "renamed");
    EXPECT_EQ(host.find(byIdentifier("row_58")).text(), "item 58");
    // 200 rows less the changed one. The match is exact, so a row rebuilt without need or another
    // composite counted as reused would both fail here.
    EXPECT_EQ(host.viewHost().lastRenderStatistics().reusedComposites, 199u);
    // The title set beside the reused rows is still there.
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), "Items");

    // Rows that moved keep what they made; a new one is built.
    changed = model->value.get();
    // ForEach finds rows by id, not by position. Matched by position, the two swapped rows and the
    // new one would make three body runs; matched by id, just "new" is built.
    std::swap(changed[0], changed[1]);
    changed.push_back({"new", "new item"});
    *counts = {};
    model->value = changed;
    host.runUntilIdle();
    EXPECT_EQ(counts->rows, 1);
    EXPECT_EQ(host.findAll(byKind(ElementKind::listRow)).size(), 201u);
    EXPECT_EQ(host.find(byIdentifier("row_new")).text(), "new item");
}

// Equality looks at the id alone, so a new value with the same id counts as unchanged. The tap
// count lives in the view's state, outside that comparison, and a change to it must rebuild the
// row on its own.
struct TappableRow {
    std::string id;
    std::shared_ptr<int> bodies;
    AnyView body(ViewContext& cx) const {
        ++*bodies;
        auto& taps = cx.state<int>(0);
        // The closure keeps a copy of the state handle, not of the number. `*taps` is read when
        // the button is tapped, so repeated taps go on from the current count.
        return Button(id + " " + std::to_string(*taps), [taps] { taps.set(*taps + 1); })
            .accessibilityIdentifier("tap_" + id);
    }
    bool operator==(const TappableRow& other) const { return id == other.id; }
};

struct TappableList {
    std::shared_ptr<int> screenBodies, rowBodies;
    AnyView body() const {
        ++*screenBodies;
        std::vector<std::string> ids;
        for (int i = 0; i < 50; ++i)
            ids.push_back(std::to_string(i));
        auto rows = rowBodies;
        return ScrollView({VStack({ForEach(
            ids, [](const std::string& s) { return s; }, [rows](const std::string& s) { return TappableRow{s, rows}; })})});
    }
};

TEST(UiIncremental, StateOfOneRowRebuildsItWithoutItsAncestorsBodies) {
    auto screen = std::make_shared<int>(0);
    auto rows = std::make_shared<int>(0);
    TestHost host(TappableList{screen, rows});
    *screen = *rows = 0;
    host.find(byIdentifier("tap_7")).tap();
    EXPECT_EQ(host.find(byIdentifier("tap_7")).text(), "7 1");
    EXPECT_EQ(*screen, 0); // its last body is built again, not asked for again
    // One of the 50 rows ran its body: the one whose state changed.
    EXPECT_EQ(*rows, 1);
    // A forced render asks every body again and keeps the state.
    host.viewHost().render();
    // The tap left this at 0, so the 1 comes from the forced render alone.
    EXPECT_EQ(*screen, 1);
    EXPECT_EQ(host.find(byIdentifier("tap_7")).text(), "7 1");
}

// Two flags of the row's own state, one for its sheet and one for its pushed screen. They have to
// outlive renders in which the row compares equal and its body is not run.
struct PresentingRow {
    std::string id;
    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(false);
        auto& pushed = cx.state<bool>(false);
        // `[id = id]` copies the id into the closures that make the detail and the sheet. They run
        // when something is shown, by which time this row object may be gone, so they must not
        // reach through `this`.
        return VStack({Button("show " + id, [shown] { shown.set(true); }),
                       NavigationLink(pushed.binding(), [id = id] { return AnyView(Text("detail " + id)); },
                                      Text("push " + id))})
            .sheet(shown.binding(), [id = id] { return Text("sheet " + id); });
    }
    bool operator==(const PresentingRow&) const = default;
};

// The version text is the one part that depends on the model. Both rows get the same ids each time
// and so compare equal to the last ones.
struct PresentingScreen {
    std::shared_ptr<ValueModel<int>> model;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        return NavigationStack(VStack({Text("version " + std::to_string(model->value.get())),
                                       PresentingRow{"a"}, PresentingRow{"b"}}));
    }
};

TEST(UiIncremental, ReusedViewsKeepTheirSheetsAndPushedScreens) {
    auto model = makeModel(0);
    TestHost host(PresentingScreen{model});
    // The push is made from row b and the sheet from row a, so the reuse of two separate rows is
    // tested, each with a different kind of presentation open.
    host.find(byText("push b")).tap();
    EXPECT_TRUE(host.exists(byText("detail b")));
    host.find(byText("show a")).tap();
    ASSERT_EQ(host.presented().size(), 1u);

    model->value = 1; // the rows are reused as they were
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("version 1")));
    // Exactly one: a reused row must neither lose its sheet nor present it a second time.
    EXPECT_EQ(host.presented().size(), 1u);
    EXPECT_TRUE(host.exists(byText("sheet a")));
    EXPECT_TRUE(host.exists(byText("detail b")));
}

/// A page with a navigation stack of its own, shown inside another stack's screen.
struct StackedPage {
    AnyView body(ViewContext& cx) const {
        auto& pushed = cx.state<bool>(false);
        return NavigationStack(
            VStack({NavigationLink(pushed.binding(), [] { return AnyView(Text("detail")); }, Text("push"))})
                .navigationTitle("Inner"));
    }
    // There are no members, so any two pages compare equal. The page is therefore reused each time
    // the outer screen is built again, which is the case the test needs.
    bool operator==(const StackedPage&) const = default;
};

struct OuterScreen {
    std::shared_ptr<ValueModel<int>> model;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        return NavigationStack(
            VStack({Text("version " + std::to_string(model->value.get())), StackedPage{}}).navigationTitle("Outer"));
    }
};

TEST(UiIncremental, AReusedPageKeepsItsPushedScreenInItsOwnStack) {
    auto model = makeModel(0);
    TestHost host(OuterScreen{model});
    host.find(byText("push")).tap();
    ASSERT_EQ(host.findAll(byText("detail")).size(), 1u);

    model->value = 1; // the outer screen is built again, the page reused as it was
    host.runUntilIdle();
    ASSERT_TRUE(host.exists(byText("version 1")));
    EXPECT_EQ(host.findAll(byText("detail")).size(), 1u) << "pushed on the outer stack too";
    // The pushed text alone does not tell which stack holds it, so the depth and the title of each
    // stack are gathered in tree order. The outer stack must come first, with depth 1, and the
    // page's own stack inside it, with depth 2.
    std::vector<std::string> depths, titles;
    for (const auto& stack : host.findAll(byKind(ElementKind::navigationStack))) {
        depths.push_back(*stack.element().attribute("depth"));
        // A stack's first child carries the title of its first screen in its text. The detail
        // screen pushed on the inner stack sets no title and does not disturb this.
        titles.push_back(stack.element().children.front().text);
    }
    EXPECT_EQ(depths, (std::vector<std::string>{"1", "2"})) << "the outer stack, then the page's";
    EXPECT_EQ(titles, (std::vector<std::string>{"Outer", "Inner"}));
}

TEST(UiIncremental, EnvironmentChangeRebuildsWhatReadsIt) {
    struct SchemeText {
        AnyView body(ViewContext& cx) const {
            return Text(cx.environment<ColorSchemeKey>() == ColorScheme::dark ? "dark" : "light");
        }
        // Always equal, as there is nothing to compare. A rebuild after the scheme changes can
        // therefore come only from the environment the body read, not from a changed input.
        bool operator==(const SchemeText&) const = default;
    };
    // No scheme is set yet, so the text shows the key's default, light.
    TestHost host(VStack({SchemeText{}}));
    EXPECT_TRUE(host.exists(byText("light")));
    host.viewHost().setEnvironment(EnvironmentValues{}.with<ColorSchemeKey>(ColorScheme::dark));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("dark")));
}

struct AccentKey {
    using Value = std::string;
    // What a body reads where no modifier above it has set the accent.
    static Value defaultValue() { return "none"; }
};

struct AccentRow {
    std::string id;
    std::shared_ptr<Counts> counts;
    AnyView body(ViewContext& cx) const {
        ++counts->rows;
        return Text(id + " " + cx.environment<AccentKey>()).accessibilityIdentifier("accent_" + id);
    }
    // The accent is not a field, so this comparison cannot see it change. Rows with the same id
    // still have to be rebuilt when the accent they read differs.
    bool operator==(const AccentRow& other) const { return id == other.id; }
};

// Modifiers between a body and its rows are made anew each time the body runs; an environment
// equal to the last one must still let the rows be reused, and a different one rebuild them.
// With `rowsAccent`, the rows' own modifier sets the accent again below the list's.
struct AccentScreen {
    std::shared_ptr<ValueModel<std::pair<int, std::string>>> model; // (a counter, the accent)
    std::shared_ptr<Counts> counts;
    std::optional<std::string> rowsAccent;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        ++counts->screen;
        auto counts = this->counts;
        std::vector<std::string> ids{"a", "b", "c"};
        const auto& [n, accent] = model->value.get();
        // Held as an AnyView so that the same variable can take the rows either as they are or
        // wrapped in a modifier below.
        AnyView rows = ForEach(
            ids, [](const std::string& s) { return s; }, [counts](const std::string& s) { return AccentRow{s, counts}; });
        // The modifier nearest the rows wins: with "green" here the rows read green, whatever
        // accent the list outside sets.
        if (rowsAccent)
            rows = rows.environment<AccentKey>(*rowsAccent);
        return VStack({Text("count " + std::to_string(n)),
                       List({rows}).listStyle(ListStyleKind::plain).font(Font::footnote).environment<AccentKey>(accent)});
    }
};

TEST(UiIncremental, RowsUnderAnEqualEnvironmentAreReusedAndUnderAnotherRebuilt) {
    auto model = makeModel(std::pair<int, std::string>{0, "red"});
    auto counts = std::make_shared<Counts>();
    TestHost host(AccentScreen{model, counts, std::nullopt});
    EXPECT_EQ(counts->rows, 3);

    *counts = {};
    // The counter changes and the accent does not. The screen's body runs and makes its modifiers
    // again, but "red" equals the last "red", so no row body runs.
    model->value = {1, "red"};
    host.runUntilIdle();
    EXPECT_EQ(counts->screen, 1);
    EXPECT_EQ(counts->rows, 0);
    EXPECT_TRUE(host.exists(byText("count 1")));
    EXPECT_EQ(host.find(byIdentifier("accent_b")).text(), "b red");

    *counts = {};
    // The ids are as before and the accent is not, so all three rows run again although each
    // compares equal.
    model->value = {2, "blue"};
    host.runUntilIdle();
    EXPECT_EQ(counts->rows, 3);
    EXPECT_EQ(host.find(byIdentifier("accent_b")).text(), "b blue");
}

// An environment set anew above that a modifier below sets again (a list whose look changes with a
// search, over months that keep theirs): the rows below see what they saw and are reused.
TEST(UiIncremental, RowsUnderAModifierThatSetsAgainWhatChangedAboveAreReused) {
    auto model = makeModel(std::pair<int, std::string>{0, "red"});
    auto counts = std::make_shared<Counts>();
    TestHost host(AccentScreen{model, counts, "green"});
    EXPECT_EQ(counts->rows, 3);

    int n = 0;
    // The model starts at "red", so "blue" and then "red" are each a real change of the outer
    // accent. `n` grows as well, and its text proves that the screen was drawn anew while the rows
    // stayed.
    for (const char* accent : {"blue", "red"}) {
        *counts = {};
        model->value = {++n, accent};
        host.runUntilIdle();
        EXPECT_EQ(counts->screen, 1) << accent;
        EXPECT_EQ(counts->rows, 0) << accent;
        EXPECT_TRUE(host.exists(byText("count " + std::to_string(n))));
        EXPECT_EQ(host.find(byIdentifier("accent_b")).text(), "b green");
    }
}

// Equality covers the id and all the rows, so editing a single title makes the whole month a
// changed input for the memoised part.
struct Month {
    std::string id;
    std::vector<Item> rows;
    bool operator==(const Month&) const = default;
};

// Each month a memoised part of the list: one whose rows did not change is not made again.
struct MonthsScreen {
    std::shared_ptr<ValueModel<std::vector<Month>>> model;
    std::shared_ptr<Counts> counts;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        ++counts->screen;
        auto counts = this->counts;
        return List({ForEach(
            model->value.get(), [](const Month& m) { return m.id; },
            [counts](const Month& m) {
                // The month is the input compared, and the inner function reads it through its
                // parameter. The captured counter pointer is the same one in each render, so
                // leaving it out of the input hides no change.
                return Memoised(m, [counts](const Month& month) {
                    return Section({ForEach(
                                       month.rows, [](const Item& i) { return i.id; },
                                       [counts](const Item& i) { return ItemRow{i, counts}; })},
                                   Text(month.id))
                        .listRowBackground(Color::named("surface"));
                });
            })});
    }
};

// Row ids carry the month, as in "7-3", since the titles repeat: each month has its own "row 3".
// months(20, 25) gives 500 rows.
std::vector<Month> months(int count, int rows) {
    std::vector<Month> out;
    for (int m = 0; m < count; ++m) {
        Month month{"m" + std::to_string(m), {}};
        for (int r = 0; r < rows; ++r)
            month.rows.push_back({std::to_string(m) + "-" + std::to_string(r), "row " + std::to_string(r)});
        out.push_back(std::move(month));
    }
    return out;
}

/// The rows list of each section of the tree's list, in order.
std::vector<const void*> sectionRowLists(const Element& e) {
    // Gathers the address of each section's child storage, a parent before what is nested in it.
    // Equal addresses before and after a render mean that the very same list was kept, which equal
    // contents alone would not show.
    std::vector<const void*> lists;
    if (e.kind == ElementKind::section)
        lists.push_back(e.children.storage().get());
    for (const auto& c : e.children)
        for (auto* l : sectionRowLists(c))
            lists.push_back(l);
    return lists;
}

// One row of 500 changed: only its month is made and built again, the other months keep their
// wrapped rows as one list, and the page patched so is the page drawn whole.
TEST(UiIncremental, AMemoisedPartOfAListIsBuiltAgainOnlyWhenItsInputChanges) {
    auto model = makeModel(months(20, 25));
    auto counts = std::make_shared<Counts>();
    TestHost host(MonthsScreen{model, counts});
    ASSERT_EQ(host.findAll(byKind(ElementKind::listRow)).size(), 500u);
    // The frame the page is taken to show. Patches are worked out from it, and it moves forward
    // with each step.
    auto shown = renderFrame(host.tree());
    const auto listsBefore = sectionRowLists(host.tree());
    ASSERT_EQ(listsBefore.size(), 20u);

    // Two steps, renaming rows 3 and 4 of month 7. The second shows that months reused once can be
    // reused again.
    for (int step = 0; step < 2; ++step) {
        auto changed = model->value.get();
        changed[7].rows[step + 3].title = "renamed " + std::to_string(step);
        *counts = {};
        // This count is not set back between steps, so the test compares differences.
        const auto builds = host.compositeBuilds<ItemRow>();
        model->value = changed;
        host.runUntilIdle();
        EXPECT_EQ(counts->screen, 1);
        EXPECT_EQ(counts->rows, 1);
        // Body runs and builds are different things. The changed month makes its 25 row values
        // again and each is handled as a composite, but 24 compare equal, so just one body runs.
        EXPECT_EQ(host.compositeBuilds<ItemRow>() - builds, 25u) << "the rows of the changed month only";
        EXPECT_EQ(host.find(byIdentifier("row_7-" + std::to_string(step + 3))).text(), "renamed " + std::to_string(step));

        const auto lists = sectionRowLists(host.tree());
        ASSERT_EQ(lists.size(), 20u);
        // Compared with the lists from before the first step, so after the second step the other
        // 19 months have kept one list through both renders. Month 7 must have a new one.
        for (std::size_t m = 0; m < lists.size(); ++m)
            EXPECT_EQ(lists[m] == listsBefore[m], m != 7) << "month " << m;
        // Drawn with the previous frame at hand, then compared with a drawing that has none:
        // reusing parts of the last frame must not alter the markup.
        auto next = renderFrame(host.tree(), &shown);
        EXPECT_EQ(next.html, renderFrame(host.tree(), nullptr, false).html) << "the frame drawn whole";
        auto patches = diffFrames(shown, next);
        ASSERT_TRUE(patches);
        EXPECT_EQ(test::applyPatches(shown, *patches), next.html);
        // The next step's patches have to start from the page as it is now. Moved last, since
        // `next` is still read by the checks above.
        shown = std::move(next);
    }
    // Each row has its background from its month.
    EXPECT_EQ(host.findAll(byKind(ElementKind::listRow)).size(), 500u);
    for (const auto& row : host.findAll(byKind(ElementKind::listRow)))
        ASSERT_NE(row.element().attribute("rowBackground"), nullptr);
}

TEST(UiEnvironment, EqualValuesAreTheSameAndActionsOnlyThemselves) {
    const auto base = EnvironmentValues{}.with<ColorSchemeKey>(ColorScheme::dark);
    const auto object = std::make_shared<int>(1);
    const auto action = DismissAction([] {});
    struct Case {
        const char* name;
        EnvironmentValues a, b;
        bool equal;
    };
    // A value set explicitly differs from one left unset, even when it equals the key's default
    // "none". Objects compare by identity: the two ints both hold 1 and still differ. An action
    // set in two separate calls differs from itself, since what it does cannot be compared.
    const Case cases[] = {
        {"the very same", base, base, true},
        {"an equal value", base.with<AccentKey>("x"), base.with<AccentKey>("x"), true},
        {"another value", base.with<AccentKey>("x"), base.with<AccentKey>("y"), false},
        {"a value set against none", base.with<AccentKey>("none"), base, false},
        {"one action", base.with<DismissKey>(action), base.with<DismissKey>(action), false},
        {"one object", base.withObject<int>(object), base.withObject<int>(object), true},
        {"two objects", base.withObject<int>(object), base.withObject<int>(std::make_shared<int>(1)), false},
    };
    for (const auto& c : cases) {
        // Checked both ways round, as equality has to be symmetric.
        EXPECT_EQ(c.a.equals(c.b), c.equal) << c.name;
        EXPECT_EQ(c.b.equals(c.a), c.equal) << c.name;
    }
    // Here the action is set once and both sides grow from the same values, so they are equal.
    // Setting it on each side separately, as in the table, is not.
    const auto withAction = base.with<DismissKey>(action);
    EXPECT_TRUE(withAction.with<AccentKey>("x").equals(withAction.with<AccentKey>("x")))
        << "an action kept from the same values";
}

// Two objects, one after the other, at the same address: only their lifetimes tell them apart.
TEST(UiObservation, ObjectsAreKnownByLifetimeNotAddress) {
    using Model = ValueModel<int>;
    alignas(Model) unsigned char storage[sizeof(Model)];
    // The object is built in the local buffer, so the deleter runs the destructor and frees
    // nothing. Deleting memory that did not come from the heap would be undefined behaviour.
    auto inPlace = [&](int v) {
        return std::shared_ptr<Model>(new (storage) Model(v), [](Model* m) { m->~Model(); });
    };
    // A pointer to the pointer: the test can put another model in place while the Reader that the
    // host holds stays the same.
    auto current = std::make_shared<std::shared_ptr<Model>>(inPlace(1));
    struct Reader {
        std::shared_ptr<std::shared_ptr<Model>> current;
        AnyView body(ViewContext& cx) const {
            auto& model = cx.observedObject(*current);
            return Text("value " + std::to_string(model.value.get()));
        }
    };
    TestHost host(Reader{current});
    EXPECT_TRUE(host.exists(byText("value 1")));
    // The first object must end before the second is built on the same bytes. With a plain
    // assignment, inPlace(2) would run first, and dropping the old pointer would then destroy the
    // new object.
    current->reset();
    *current = inPlace(2);
    // The test proves nothing unless both objects really share an address, so this is checked
    // first.
    ASSERT_EQ(static_cast<void*>(current->get()), static_cast<void*>(storage));
    // Exchanging the pointer changes no observed value, so the render has to be asked for.
    host.viewHost().render();
    EXPECT_TRUE(host.exists(byText("value 2")));
    (*current)->value = 3; // the new object is observed
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("value 3")));
    current->reset(); // before `storage` goes
}

TEST(UiStateDeathTest, ChangingStateOffTheMainQueueStops) {
    // The "threadsafe" style runs the test program afresh for the child process instead of going
    // on from a plain fork, which suits a statement that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            struct Screen {
                // A slot through which the state handle leaves the body. The host must have run
                // the body before the thread calls it, as an empty std::function would throw and
                // end the process without the expected message.
                std::shared_ptr<std::function<void()>> poke;
                AnyView body(ViewContext& cx) const {
                    auto& value = cx.state<int>(0);
                    *poke = [value] { value.set(1); };
                    return Text(std::to_string(*value));
                }
            };
            auto poke = std::make_shared<std::function<void()>>();
            TestHost host(Screen{poke});
            std::thread([poke] { (*poke)(); }).join();
        },
        "off the main queue");
}

} // namespace
} // namespace hvk
