/*
 * Drives views the way a user or the page would, through a test host that finds elements, taps
 * them and reads the new tree back. Small view structs keep their state in the view context and
 * hand bindings down, and some write to a shared log or counter so a test can see which callbacks
 * ran. List editing and paging are also driven by JSON messages sent to an event dispatcher, after
 * which the host must run until idle before the result is read. Content of sheets, pushed screens
 * and collapsed groups can be found once a step has opened it.
 */
#include "ui/AsyncImage.h"
#include "ui/Disclosure.h"
#include "ui/EventDispatcher.h"
#include "ui/Grids.h"
#include "ui/ListEditing.h"
#include "ui/LocaleKey.h"
#include "ui/Menu.h"
#include "ui/Paging.h"
#include "ui/SheetDetents.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// The rows come in list order and from the tree as it is at the moment of the call, so call this
// again after each change.
std::vector<std::string> rowTexts(TestHost& host) {
    std::vector<std::string> texts;
    for (auto& row : host.findAll(byKind(ElementKind::editableRow)))
        texts.push_back(row.element().allText());
    return texts;
}

// The list is state of the view, while the log belongs to the test. Comparing the two shows both
// what was reported and what the handlers made of it.
struct EditableList {
    std::shared_ptr<std::vector<std::string>> log;
    AnyView body(ViewContext& cx) const {
        // Four distinct items, because each string is also the row's identity.
        auto& items = cx.state<std::vector<std::string>>({"A", "B", "C", "D"});
        auto& mode = cx.state<EditMode>(EditMode::inactive);
        // The edit mode is put on the stack around both the button and the list: the button writes
        // the binding and the rows read it, so it has to come from a common ancestor.
        return VStack({
                   EditButton(),
                   List({ForEach(*items, [](const std::string& s) { return s; },
                                 [](const std::string& s) { return Text(s); })
                             .onDelete([items, log = log](const IndexSet& offsets) {
                                 // The handler edits a copy and sets it as a whole; setting the
                                 // state is what brings the new rows to the screen.
                                 auto next = *items;
                                 remove(next, offsets);
                                 items.set(next);
                                 // Just the first offset is logged, which suits the single-row
                                 // edits made here. An empty set would have no first offset to
                                 // read.
                                 log->push_back("delete " + std::to_string(*offsets.first()));
                             })
                             .onMove([items, log = log](const IndexSet& offsets, std::size_t to) {
                                 // The destination is an offset in the list as it was before the
                                 // move, and it is passed on unchanged to the move helper.
                                 auto next = *items;
                                 move(next, offsets, to);
                                 items.set(next);
                                 log->push_back("move " + std::to_string(*offsets.first()) + " " +
                                                std::to_string(to));
                             })}),
               })
            .environment(EditModeKey{}, mode.binding());
    }
};

TEST(UiListEditing, EditButtonSwitchesModeAndRowsDeleteAndMove) {
    auto log = std::make_shared<std::vector<std::string>>();
    TestHost host(EditableList{log});
    // The rows are of the editable kind in both modes, so it is the attribute that tells whether
    // the controls are on.
    for (auto& row : host.findAll(byKind(ElementKind::editableRow)))
        EXPECT_EQ(*row.element().attribute("editing"), "false");
    host.find(byText("Edit")).tap();
    EXPECT_TRUE(host.exists(byText("Done")));
    for (auto& row : host.findAll(byKind(ElementKind::editableRow)))
        EXPECT_EQ(*row.element().attribute("editing"), "true");

    // B is at offset 1, which is what the log has to show.
    host.find(byText("B")).deleteRow();
    EXPECT_EQ(rowTexts(host), (std::vector<std::string>{"A", "C", "D"}));
    // The list is A, C, D and offset 2 is the gap before D. A leaves offset 0 and ends up between
    // C and D.
    host.find(byText("A")).moveRow(2); // before D
    EXPECT_EQ(rowTexts(host), (std::vector<std::string>{"C", "A", "D"}));
    // An offset equal to the count, here 3, is valid and means the end.
    host.find(byText("C")).moveRow(3); // to the end
    EXPECT_EQ(rowTexts(host), (std::vector<std::string>{"A", "D", "C"}));
    host.find(byText("C")).moveRow(0);
    EXPECT_EQ(rowTexts(host), (std::vector<std::string>{"C", "A", "D"}));
    // Onto itself, or beyond the end: nothing is reported.
    host.find(byText("A")).moveRow(2);
    host.find(byText("A")).moveRow(1);
    host.find(byText("A")).moveRow(9);
    EXPECT_EQ(*log, (std::vector<std::string>{"delete 1", "move 0 2", "move 0 3", "move 2 0"}));

    host.find(byText("Done")).tap();
    EXPECT_TRUE(host.exists(byText("Edit")));
}

TEST(UiListEditing, PageEventsDeleteAndMoveByRowIdAndBadOnesAreDropped) {
    auto log = std::make_shared<std::vector<std::string>>();
    TestHost host(EditableList{log});
    // The dispatcher works on the same view host, so a message from the page and a tap in the test
    // reach the same state.
    EventDispatcher dispatcher(host.viewHost());
    // Messages address the row, not the text in it, so the id is that of the closest interactive
    // element around the text. It is looked up just before each message.
    auto rowOf = [&](const char* text) {
        return host.find(byText(text)).interactiveAncestor().id();
    };
    // The state change takes effect in the tree after the host has run, and the next row lookup
    // needs the new tree.
    auto send = [&](const std::string& message) {
        dispatcher.handle(message);
        host.runUntilIdle();
    };
    // C is at offset 2 and is removed. D then moves up to offset 2, so moving it to 0 is logged as
    // from 2 and gives D, A, B.
    send(R"({"t":"delete","id":")" + rowOf("C") + R"("})");
    send(R"({"t":"move","id":")" + rowOf("D") + R"(","to":0})");
    send(R"({"t":"move","id":")" + rowOf("A") + R"("})");           // no destination
    send(R"({"t":"move","id":")" + rowOf("A") + R"(","to":-1})");   // not an offset
    send(R"({"t":"move","id":")" + rowOf("A") + R"(","to":1.5})");  // not an offset
    // This id exists but belongs to a button and not to a row, so there is nothing to delete.
    send(R"({"t":"delete","id":")" + host.find(byText("Edit")).interactiveAncestor().id() + R"("})");
    EXPECT_EQ(*log, (std::vector<std::string>{"delete 2", "move 2 0"}));
    EXPECT_EQ(rowTexts(host), (std::vector<std::string>{"D", "A", "B"}));
}

TEST(UiListEditing, MoveAndRemoveFollowOffsetSemantics) {
    struct Case {
        IndexSet offsets;
        std::size_t to;
        std::vector<std::string> expected;
    };
    // With offsets 0 and 3 going to 2, A and D are lifted out and B, C remain. One lifted item lay
    // before the destination, so the insertion point drops to 1 and the result is B, A, D, C. The
    // lifted items keep their own order. A destination of 9 is cut to the end.
    const Case cases[] = {
        {{0}, 2, {"B", "A", "C", "D"}}, {{0}, 1, {"A", "B", "C", "D"}}, {{3}, 0, {"D", "A", "B", "C"}},
        {{1, 2}, 4, {"A", "D", "B", "C"}}, {{0, 3}, 2, {"B", "A", "D", "C"}}, {{2}, 9, {"A", "B", "D", "C"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> items{"A", "B", "C", "D"};
        move(items, c.offsets, c.to);
        EXPECT_EQ(items, c.expected) << "to " << c.to;
    }
    std::vector<int> numbers{0, 1, 2, 3, 4};
    // The offsets refer to the list before the removal, so 0 and 2 take the values 0 and 2 even
    // though the first removal shifts the rest. Offset 7 does not exist and is ignored.
    remove(numbers, IndexSet{0, 2, 7});
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4}));
}

TEST(UiListEditing, EditButtonWithoutEditModeIsDisabled) {
    // No edit mode is placed in the environment, so the button has nothing to switch. It still
    // shows its label.
    TestHost host(EditButton());
    auto button = host.find(byKind(ElementKind::button));
    EXPECT_EQ(button.element().allText(), "Edit");
    EXPECT_FALSE(button.isEnabled());
    // The host refuses to tap a disabled element and throws, so a test can't pass by tapping
    // something a user could not.
    EXPECT_THROW(host.find(byText("Edit")).tap(), UiTestFailure);
}

// The edit mode is kept as state here, so a tap really changes it and the second label can be
// read. It is passed as an optional binding, the form in which a view without edit mode has none.
struct LocalizedEditButton {
    Locale locale;
    AnyView body(ViewContext& cx) const {
        auto& mode = cx.state<EditMode>(EditMode::inactive);
        return AnyView(EditButton())
            .environment(EditModeKey{}, std::optional<Binding<EditMode>>(mode.binding()))
            .environment<LocaleKey>(locale);
    }
};

TEST(UiListEditing, EditButtonSpeaksTheLanguageOfItsLocale) {
    // The language part decides: de_CH and de give the same words.
    const struct {
        const char* locale;
        const char* edit;
        const char* done;
    } cases[] = {
        {"de_CH", "Bearbeiten", "Fertig"},
        {"de", "Bearbeiten", "Fertig"},
        {"en_GB", "Edit", "Done"},
        // A language without words of its own keeps the English ones.
        {"fr_CH", "Edit", "Done"},
    };
    for (const auto& c : cases) {
        TestHost host(LocalizedEditButton{Locale(c.locale)});
        // The button is found by its kind and not by its text, so a wrong word fails the
        // comparison with the word it found.
        EXPECT_EQ(host.find(byKind(ElementKind::button)).element().allText(), c.edit) << c.locale;
        host.find(byText(c.edit)).tap();
        EXPECT_EQ(host.find(byKind(ElementKind::button)).element().allText(), c.done) << c.locale;
    }
    // Without an edit mode the button is disabled but must still be labelled in the language of
    // the locale.
    TestHost orphan(AnyView(EditButton()).environment<LocaleKey>(Locale("de_CH")));
    EXPECT_EQ(orphan.find(byKind(ElementKind::button)).element().allText(), "Bearbeiten");
}

/// Shows "Hide" / "Show" on the right of the label, and can leave the header out.
struct TextualStyle final : DisclosureGroupStyle {
    bool shouldHide = false;
    AnyView makeBody(const Configuration& configuration, ViewContext&) const override {
        // The binding is copied into the button's action, which runs after this call has returned.
        // The style decides what opens the group: with the header left out, no button is drawn and
        // the binding is the one way in.
        auto expanded = configuration.isExpanded;
        return VStack({
            If(!shouldHide, Button([expanded] { expanded.set(!expanded.get()); },
                                   HStack({configuration.label, Spacer(), Text(expanded.get() ? "Hide" : "Show")}))),
            If(expanded.get(), configuration.content),
        });
    }
};

// Holds the two ways a group can keep its state. The first has no binding and remembers its own,
// while the second follows a state that a button outside it can set. A third group is nested in
// the second.
struct Groups {
    std::shared_ptr<int> builds;
    AnyView body(ViewContext& cx) const {
        auto& outer = cx.state<bool>(false);
        // Counts how often the innermost content is made. The shared pointer is copied into the
        // closure, so it does not depend on this struct staying alive.
        auto counted = [builds = builds] {
            ++*builds;
            return Text("inner content");
        };
        return VStack({
            Button("expand from outside", [outer] { outer.set(true); }),
            DisclosureGroup("Own", Text("own content")),
            DisclosureGroup("Bound", outer.binding(),
                            VStack({Text("bound content"), DisclosureGroup("Nested", AnyView(CountedText{counted}))})),
        });
    }
    // Delays the call to make until the view's own body is asked for. Calling it directly while
    // the outer body is put together would count a build even with the group closed.
    struct CountedText {
        std::function<AnyView()> make;
        AnyView body() const { return make(); }
    };
};

TEST(UiDisclosure, DefaultGroupsToggleAndBuildContentOnlyWhenExpanded) {
    auto builds = std::make_shared<int>(0);
    TestHost host(Groups{builds});
    EXPECT_FALSE(host.exists(byText("own content")));
    EXPECT_FALSE(host.exists(byText("bound content")));
    host.find(byText("Own")).tap();
    EXPECT_TRUE(host.exists(byText("own content")));
    // The nested group lies in the content of a closed group and is not in the tree, so there are
    // two groups and not three.
    auto groups = host.findAll(byKind(ElementKind::disclosureGroup));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(groups[0].isOn());
    EXPECT_FALSE(groups[1].isOn());

    host.find(byText("expand from outside")).tap();
    EXPECT_TRUE(host.exists(byText("bound content")));
    // Opening the outer group puts the nested group in the tree but not what is inside it.
    EXPECT_EQ(*builds, 0); // the nested group is collapsed
    host.find(byText("Nested")).tap();
    EXPECT_TRUE(host.exists(byText("inner content")));
    // A later render may build the content again, so the exact count is left open.
    EXPECT_GE(*builds, 1);
    host.find(byText("Own")).tap();
    // Closing one group must not touch the others, which is checked with the innermost content
    // still open.
    EXPECT_FALSE(host.exists(byText("own content")));
    EXPECT_TRUE(host.exists(byText("inner content"))); // each group keeps its own state
}

TEST(UiDisclosure, CustomStyleDrawsGroupsAndReachesNestedOnes) {
    auto builds = std::make_shared<int>(0);
    // The style is set around the whole screen and reaches the groups through the environment.
    TestHost host(AnyView(Groups{builds}).disclosureGroupStyle(std::make_shared<TextualStyle>()));
    // Both visible groups are closed and say Show; the nested one is not in the tree yet.
    EXPECT_EQ(host.findAll(byText("Show")).size(), 2u);
    host.find(byText("Bound")).tap();
    EXPECT_TRUE(host.exists(byText("bound content")));
    EXPECT_EQ(host.findAll(byText("Hide")).size(), 1u);
    EXPECT_EQ(host.findAll(byText("Show")).size(), 2u); // "Own" and the nested one, styled too
    auto styled = host.findAll(byKind(ElementKind::disclosureGroup));
    // Once the bound group is open, the nested one counts too.
    ASSERT_EQ(styled.size(), 3u);
    EXPECT_EQ(*styled[0].element().attribute("styled"), "true");

    auto hiding = std::make_shared<TextualStyle>();
    // Set before the style is given to the view, since the host renders as soon as it is built.
    // The new host also starts with fresh state, so the groups are closed again.
    hiding->shouldHide = true;
    TestHost hidden(AnyView(Groups{builds}).disclosureGroupStyle(hiding));
    EXPECT_FALSE(hidden.exists(byText("Own")));
    // This button stands outside the groups and is not affected by the missing headers.
    hidden.find(byText("expand from outside")).tap(); // only the binding opens it
    EXPECT_TRUE(hidden.exists(byText("bound content")));
}

// Starts on the middle page, so a view that ignored the selection and opened the first page would
// be noticed. The text line shows the selection and the taps together, which lets one search check
// both.
struct Pages {
    AnyView body(ViewContext& cx) const {
        auto& selection = cx.state<std::string>("b");
        auto& taps = cx.state<int>(0);
        // Each page is a button that raises the shared counter, to show that page content still
        // reacts after the pages have moved.
        std::vector<Tab> tabs;
        for (const char* tag : {"a", "b", "c"})
            tabs.push_back({tag, Text(std::string("tab ") + tag),
                            Button(std::string("page ") + tag, [taps] { taps.set(*taps + 1); })});
        return VStack({
            Text("selected " + *selection + " taps " + std::to_string(*taps)),
            Button("to a", [selection] { selection.set("a"); }),
            TabView(selection.binding(), tabs).tabViewStyle(TabViewStyle::page, IndexDisplayMode::always),
        });
    }
};

TEST(UiPaging, PagedTabViewBuildsAllPagesAndFollowsSwipesDotsAndTheApp) {
    TestHost host(Pages{});
    auto view = host.find(byKind(ElementKind::pageView));
    EXPECT_EQ(view.value(), "b");
    EXPECT_EQ(*view.element().attribute("index"), "1");
    EXPECT_EQ(host.findAll(byKind(ElementKind::page)).size(), 3u);
    EXPECT_TRUE(host.exists(byText("page a"))); // not only the selected one
    EXPECT_FALSE(host.exists(byText("tab a"))); // tab items are no part of a paged view

    // Stands for a swipe: the page reports index 2 and the binding receives the tag c.
    view.scrollToPage(2);
    EXPECT_TRUE(host.exists(byText("selected c taps 0")));
    host.find(byText("page c")).tap(); // pages keep working content
    EXPECT_TRUE(host.exists(byText("selected c taps 1")));
    // The first dot selects the page with tag a. The dots are fetched again afterwards, to read
    // the tree after the change.
    host.findAll(byKind(ElementKind::pageIndicator))[0].tap();
    EXPECT_TRUE(host.exists(byText("selected a taps 1")));
    EXPECT_TRUE(host.findAll(byKind(ElementKind::pageIndicator))[0].isOn());
    host.find(byText("to a")).tap();
    EXPECT_EQ(*host.find(byKind(ElementKind::pageView)).element().attribute("index"), "0");

    EventDispatcher dispatcher(host.viewHost());
    // The message carries an index from 0, so 1 selects b. The id was read from the view at the
    // start of the test and still addresses it after the renders in between.
    dispatcher.handle(R"({"t":"page","id":")" + view.id() + R"(","index":1})");
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("selected b taps 1")));
    // The pieces complete a message whose id has just been closed: an index past the last page, a
    // negative one, none at all, and a number written as a string. Each must leave the selection
    // at b.
    for (const char* bad : {R"(,"index":3})", R"(,"index":-1})", R"(})", R"(,"index":"2"})"}) {
        dispatcher.handle(R"({"t":"page","id":")" + view.id() + "\"" + bad);
        host.runUntilIdle();
        EXPECT_TRUE(host.exists(byText("selected b taps 1"))) << bad;
    }
}

TEST(UiPaging, PlainTabViewStillBuildsOnlyTheSelectedTab) {
    // A binding with storage of its own, so the tab view can be used as the root without a struct
    // around it for the state.
    auto selection = Binding<std::string>::variable("a");
    TestHost host(TabView(selection, {{"a", Text("tab a"), Text("content a")}, {"b", Text("tab b"), Text("content b")}}));
    EXPECT_TRUE(host.exists(byText("content a")));
    // This is the opposite of the paged style, where the pages are built together.
    EXPECT_FALSE(host.exists(byText("content b")));
    EXPECT_FALSE(host.exists(byKind(ElementKind::pageView)));
}

// The items write the name of their action into one state and the picker writes the other, so the
// text line shows which of them ran. The second menu is disabled as a whole, not item by item.
struct MenuScreen {
    AnyView body(ViewContext& cx) const {
        auto& last = cx.state<std::string>("none");
        auto& order = cx.state<int>(1);
        return VStack({
            Text("last " + *last + " order " + std::to_string(*order)),
            Menu(Label("Sort", Image::system("arrow.up.arrow.down")),
                 {
                     Button("By name", [last] { last.set("name"); }),
                     Section("More", {Button("By amount", [last] { last.set("amount"); })}),
                     Divider(),
                     Picker<int>("Order", order.binding(), {{1, "Ascending"}, {2, "Descending"}}),
                     Button("Remove all", [last] { last.set("removed"); }, ButtonRole::destructive),
                 }),
            Menu("Locked", {Button("Never", [last] { last.set("never"); })}).disabled(),
        });
    }
};

TEST(UiMenu, ItemsRunTheirActionsAndPickersPickInsideMenus) {
    TestHost host(MenuScreen{});
    // Menu contents are part of the tree without the menu being opened, so the items below are
    // tapped directly. This includes the button inside a section.
    auto menus = host.findAll(byKind(ElementKind::menu));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(*menus[1].element().attribute("title"), "Locked");
    host.find(byText("By name")).tap();
    EXPECT_TRUE(host.exists(byText("last name order 1")));
    host.find(byText("By amount")).tap();
    EXPECT_TRUE(host.exists(byText("last amount order 1")));
    // The choice is named by its title, and the binding receives its tag, 2.
    host.find(byKind(ElementKind::picker)).pick("Descending");
    EXPECT_TRUE(host.exists(byText("last amount order 2")));
    host.find(byText("Remove all")).tap();
    EXPECT_TRUE(host.exists(byText("last removed order 2")));
    // The button of the locked menu comes last in the tree. It was not disabled itself; the state
    // comes down from the menu around it.
    auto locked = host.findAll(byKind(ElementKind::button)).back();
    EXPECT_EQ(locked.element().allText(), "Never");
    EXPECT_FALSE(locked.isEnabled());
    EXPECT_THROW(host.find(byText("Never")).tap(), UiTestFailure);
}

// The same state drives both the text and the destination. When going back clears the binding, the
// text says hidden again, which is how the test sees it.
struct Destinations {
    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(false);
        return NavigationStack(VStack({Text(*shown ? "shown" : "hidden"), Button("show", [shown] { shown.set(true); })})
                                   .navigationDestination(shown.binding(), [] { return Text("destination"); }));
    }
};

TEST(UiNavigationDestination, PresentedBindingPushesAndBackClearsIt) {
    TestHost host(Destinations{});
    EXPECT_FALSE(host.exists(byText("destination")));
    host.find(byText("show")).tap();
    EXPECT_TRUE(host.exists(byText("destination")));
    // The depth includes the root, so one pushed screen makes 2.
    EXPECT_EQ(*host.find(byKind(ElementKind::navigationStack)).element().attribute("depth"), "2");
    host.goBack();
    EXPECT_FALSE(host.exists(byText("destination")));
    EXPECT_TRUE(host.exists(byText("hidden")));
}

// A screen that shows a sheet and, once it is closed, pushes a destination; the sheet closes
// in one of the ways a user or the app closes it.
enum class SheetClose { swipe, binding, dismissAction };

// The bindings come from outside, so the state lives above the stack and outlasts a render of this
// content. The destination sits on the same view that the sheet is attached to.
struct SheetThenPushContent {
    Binding<bool> sheet;
    Binding<bool> pushed;
    AnyView body(ViewContext&) const {
        return VStack({Button("open sheet", [sheet = sheet] { sheet.set(true); }),
                       Button("push", [pushed = pushed] { pushed.set(true); })})
            .navigationDestination(pushed, [] { return Text("pushed screen"); });
    }
};

// The content of the sheet. One struct covers two ways of closing: writing the binding that opened
// the sheet, or using the dismiss action.
struct CloseButton {
    SheetClose close;
    Binding<bool> sheet;
    AnyView body(ViewContext& cx) const {
        // Taken while the body is built, because the context belongs to that call and the action
        // runs later.
        auto dismiss = cx.dismiss();
        return Button("close", [close = close, sheet = sheet, dismiss] {
            if (close == SheetClose::binding)
                sheet.set(false);
            else
                dismiss();
        });
    }
};

// Owns both states and joins them: the stack's root has a sheet and a destination, each with its
// own binding.
struct SheetThenPush {
    SheetClose close;
    AnyView body(ViewContext& cx) const {
        auto& sheet = cx.state<bool>(false);
        auto& pushed = cx.state<bool>(false);
        return NavigationStack(AnyView(SheetThenPushContent{sheet.binding(), pushed.binding()})
                                   .sheet(sheet.binding(), [close = close, sheet = sheet.binding()] {
                                       return AnyView(CloseButton{close, sheet});
                                   }));
    }
};

TEST(UiNavigationDestination, PushesAfterASheetWasShownAndClosed) {
    const std::pair<SheetClose, const char*> closes[] = {
        {SheetClose::swipe, "swipe"}, {SheetClose::binding, "binding"}, {SheetClose::dismissAction, "dismiss"}};
    for (const auto& [close, name] : closes) {
        SCOPED_TRACE(name);
        TestHost host(SheetThenPush{close});
        // The sheet is shown and closed before the first push, since the test is about a sheet
        // leaving the destination in working order.
        host.find(byText("open sheet")).tap();
        ASSERT_EQ(host.presented().size(), 1u);
        // A swipe comes from the host and touches no view of the sheet. The other two ways go
        // through its close button.
        if (close == SheetClose::swipe)
            host.dismissTop();
        else
            host.find(byText("close")).tap();
        // The test stops here if the sheet is still up, because a push beneath it would say
        // nothing about the navigation.
        ASSERT_TRUE(host.presented().empty());
        host.find(byText("push")).tap();
        EXPECT_TRUE(host.exists(byText("pushed screen")));
        EXPECT_EQ(*host.find(byKind(ElementKind::navigationStack)).element().attribute("depth"), "2");
        host.goBack();
        EXPECT_FALSE(host.exists(byText("pushed screen")));
        // And once more: the cleared binding can push again.
        host.find(byText("push")).tap();
        EXPECT_TRUE(host.exists(byText("pushed screen")));
    }
}

// Rows that each show a sheet and push a destination of their own: a render of one row (its
// sheet closing) reuses the other as it was, pushed screen included.
struct DestinationRow {
    std::string id;
    AnyView body(ViewContext& cx) const {
        // Each row has its own pair of states, so presenting from one row changes nothing the
        // other depends on.
        auto& shown = cx.state<bool>(false);
        auto& pushed = cx.state<bool>(false);
        return VStack({Button("show " + id, [shown] { shown.set(true); }),
                       Button("push " + id, [pushed] { pushed.set(true); })})
            .navigationDestination(pushed.binding(), [id = id] { return Text("detail " + id); })
            .sheet(shown.binding(), [id = id] { return Text("sheet " + id); });
    }
    // Two rows are equal when their ids are, and this equality is what allows an unchanged row to
    // be reused. A new field that affects what is drawn takes part in it by itself, because the
    // comparison is defaulted.
    bool operator==(const DestinationRow&) const = default;
};

struct DestinationRows {
    std::shared_ptr<int> version;
    AnyView body() const { return NavigationStack(VStack({DestinationRow{"a"}, DestinationRow{"b"}})); }
};

TEST(UiNavigationDestination, APushedDestinationStaysWhileItsRowIsReused) {
    TestHost host(DestinationRows{});
    host.find(byText("push b")).tap();
    ASSERT_TRUE(host.exists(byText("detail b")));
    // Row a is under the pushed screen but still in the tree. Its sheet opening and closing gives
    // two renders in which row b has no change of its own.
    host.find(byText("show a")).tap();
    ASSERT_EQ(host.presented().size(), 1u);
    host.dismissTop();
    ASSERT_TRUE(host.presented().empty());
    EXPECT_TRUE(host.exists(byText("detail b")));
    // If the reuse of row b had lost its destination, the depth would have fallen back to 1.
    EXPECT_EQ(*host.find(byKind(ElementKind::navigationStack)).element().attribute("depth"), "2");

    // The other order: a sheet first, then the push, then a render of the other row.
    TestHost again(DestinationRows{});
    // Here row b has had a sheet of its own before it pushes. After going back, row a is rendered
    // through its sheet, and row b must still be able to push a second time.
    again.find(byText("show b")).tap();
    again.dismissTop();
    again.find(byText("push b")).tap();
    EXPECT_TRUE(again.exists(byText("detail b")));
    again.goBack();
    again.find(byText("show a")).tap();
    again.dismissTop();
    again.find(byText("push b")).tap();
    EXPECT_TRUE(again.exists(byText("detail b")));
}

// A section's row background is that of each of its rows, unless the row sets its own: a section
// given one draws every row it wraps in that colour (an inner section's own colour for its rows).
TEST(UiList, ASectionsRowBackgroundReachesEachOfItsRows) {
    const auto surface = Color::named("backgroundSurface");
    const auto warning = Color::named("semanticWarning100");
    // The first section mixes a plain row, a row with its own colour and rows made by a loop. The
    // second nests one section in another. The last two entries have no background around them.
    TestHost host(List({
        Section({Text("plain"), Text("own").listRowBackground(warning),
                 ForEach(std::vector<std::string>{"each one", "each two"}, [](const std::string& s) { return s; },
                         [](const std::string& s) { return Text(s); })},
                Text("header"))
            .listRowBackground(surface),
        Section({Section({Text("inner")}).listRowBackground(warning), Text("outer")}).listRowBackground(surface),
        Section({Text("outside")}),
        Text("loose"),
    }));
    // The rows are listed in the order they have in the tree. The header is no row and does not
    // appear. For the inner section the closer colour wins over the one around it.
    struct Case {
        const char* row;
        const char* background; // none: the list's own row background
    } cases[] = {
        {"plain", "backgroundSurface"}, {"own", "semanticWarning100"}, {"each one", "backgroundSurface"},
        {"each two", "backgroundSurface"}, {"inner", "semanticWarning100"}, {"outer", "backgroundSurface"},
        {"outside", "none"}, {"loose", "none"},
    };
    const auto rows = host.findAll(byKind(ElementKind::listRow));
    // The loop reads both lists by the same index, so a different count has to stop the test
    // first.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& row = rows[i].element();
        EXPECT_EQ(row.allText(), cases[i].row);
        const auto* background = row.attribute("rowBackground");
        // A missing attribute is a null pointer and is turned into the word none, so that it can
        // stand in the table.
        EXPECT_EQ(background ? *background : std::string("none"), cases[i].background) << cases[i].row;
    }
    for (const auto& section : host.findAll(byKind(ElementKind::section)))
        EXPECT_EQ(section.element().attribute("rowBackground"), nullptr) << "moved onto its rows";
}

TEST(UiAsyncImage, UrlIsReadableAndPartsAreMarked) {
    // The arguments are the URL, a change applied to the image, the view while loading and the
    // view after a failure.
    TestHost host(AsyncImage(
        "https://example.test/a.png", [](AnyView image) { return image.resizable(); },
        [] { return Text("loading"); }, [] { return Text("no picture"); }));
    auto image = host.find(byKind(ElementKind::asyncImage));
    EXPECT_EQ(image.value(), "https://example.test/a.png");
    // No load has been reported yet, so the loading view is the one expected here.
    EXPECT_EQ(*image.element().attribute("phase"), "empty");
    EXPECT_TRUE(host.exists(byText("loading")));
    // The image element exists before the picture has arrived, and it already carries the URL and
    // the change made by the closure.
    auto img = host.find(byKind(ElementKind::image));
    EXPECT_EQ(*img.element().attribute("asyncURL"), "https://example.test/a.png");
    EXPECT_TRUE(img.element().attribute("resizable"));
}

TEST(UiAsyncImage, OnlyWebDeviceAndDataImageUrlsAreLoadable) {
    // The scheme is compared without regard to case, so HTTP passes. Spaces and control characters
    // are refused anywhere in the URL. Data URLs need an accepted image type and base64: png
    // passes, svg and raw bytes do not. A path on the own host starts with one slash and has
    // something after it; two slashes name another host, and browsers read a slash and a backslash
    // the same way.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.test/a.png", true},
        {"HTTP://example.test/a.png", true},
        {"data:image/png;base64,iVBORw0KGgo=", true},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {" https://example.test/a.png", false},
        {"https://example.test/a b.png", false},
        {"java\tscript:alert(1)", false},
        {"data:text/html;base64,PHNjcmlwdD4=", false},
        {"data:image/svg+xml;base64,PHN2Zz4=", false},
        {"data:image/png,rawbytes", false},
        {"file:///etc/passwd", false},
        {"assets/logo.png", false},
        {"/served/0a1b2c", true},
        {"//example.test/a.png", false},
        {"/\\example.test/a.png", false},
        {"/", false},
        {"", false},
    };
    for (const auto& [url, loadable] : cases)
        EXPECT_EQ(isLoadableImageURL(url), loadable) << url;
    // The view applies the same check when it is built, so a refused URL begins in the failure
    // phase without a load being tried.
    TestHost host(AsyncImage("javascript:alert(1)"));
    EXPECT_EQ(*host.find(byKind(ElementKind::asyncImage)).element().attribute("phase"), "failure");
}

TEST(UiGrid, GridCountsColumnsAndLazyGridKeepsItsColumnSpecs) {
    TestHost host(VStack({
        Grid({GridRow({Text("a"), Text("b")}), GridRow({Text("c"), Text("d"), Text("e")}), Divider()}),
        LazyVGrid({GridItem::fixed(80), GridItem::flexible(), GridItem::adaptive(60, 120)}, 4,
                  {ForEach(std::vector<std::string>{"x", "y"}, [](const std::string& s) { return Text(s); })}),
        LazyVStack({Text("lazy")}),
    }));
    auto grid = host.find(byKind(ElementKind::grid));
    // The second row is the wider one, so the count must look at the rows together and not just at
    // the first.
    EXPECT_EQ(*grid.element().attribute("columns"), "3");
    EXPECT_EQ(host.findAll(byKind(ElementKind::gridRow)).size(), 2u);
    auto lazy = host.find(byKind(ElementKind::lazyVGrid));
    // Each entry holds the kind, the minimum and the maximum. A fixed column has the same value
    // twice, and a flexible one without limits runs from 10 to infinity.
    EXPECT_EQ(*lazy.element().attribute("columns"), "fixed:80:80 flexible:10:inf adaptive:60:120");
    // The loop is resolved into its two texts; it is not a child itself.
    EXPECT_EQ(lazy.element().children.size(), 2u);
    // A lazy stack is an ordinary vertical stack with an extra attribute. The stack around the
    // whole test is of the same kind, so the attribute has to be checked to count the right one.
    std::size_t lazyStacks = 0;
    for (auto& stack : host.findAll(byKind(ElementKind::vstack)))
        if (stack.element().attribute("lazy")) {
            ++lazyStacks;
            EXPECT_EQ(stack.element().allText(), "lazy");
        }
    EXPECT_EQ(lazyStacks, 1u);
}

// The detents are given out of size order and with one fraction above 1, so the test can see both
// the order kept and the invalid entry dropped.
struct DetentSheet {
    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(false);
        return Button("open", [shown] { shown.set(true); })
            .sheet(shown.binding(), [] {
                return Text("sheet")
                    .presentationDetents({PresentationDetent::medium(), PresentationDetent::height(300),
                                          PresentationDetent::fraction(2), PresentationDetent::large()})
                    .presentationDragIndicator(Visibility::hidden);
            });
    }
};

TEST(UiSheetDetents, DetentsAndDragIndicatorAreOnTheSheetContent) {
    TestHost host(DetentSheet{});
    // The detents belong to the content, which is built once the sheet is shown.
    host.find(byText("open")).tap();
    ASSERT_EQ(host.presented().size(), 1u);
    auto content = host.find(byKind(ElementKind::sheetContent));
    EXPECT_EQ(*content.element().attribute("detents"), "medium height:300 large"); // 2 is no fraction
    EXPECT_EQ(*content.element().attribute("dragIndicator"), "hidden");
    // The two modifiers share one wrapper around the text, so detents and indicator are found on
    // the same element.
    EXPECT_EQ(content.element().children.size(), 1u);
}

} // namespace
} // namespace hvk
