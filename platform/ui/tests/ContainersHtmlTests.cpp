/*
 * Renders views to HTML and checks the text that comes out: the fragments containers write, the
 * escaping of texts and URLs, and the names given to presented layers. Most checks are substring
 * searches, so the order of attributes and the spacing between them are part of what is fixed.
 * Bindings are constants, which puts a screen straight into the wanted state, with sheets open and
 * links pushed, without a tap. For layers, small helpers build titled and pushed screens, and a
 * regular expression reads the names back in page order. The last test compares a work counter
 * around one rendered frame for a short and a long list.
 */
#include "ui/AsyncImage.h"
#include "ui/Disclosure.h"
#include "ui/Grids.h"
#include "ui/HtmlRenderer.h"
#include "ui/ListEditing.h"
#include "ui/Menu.h"
#include "ui/Paging.h"
#include "ui/SheetDetents.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <numeric>
#include <regex>

#include "HtmlOf.h"

namespace hvk {
namespace {

TEST(UiContainersHtml, ContainersGiveExpectedFragments) {
    struct Case {
        const char* name;
        AnyView view;
        std::vector<std::string> fragments;
    };
    std::vector<Case> cases;
    // The rows have three cells and one, so the widest gives three columns. The row spacing is not
    // set and falls back to 8. A divider outside a row is wrapped so that it spans the grid.
    cases.push_back({"grid columns from its widest row",
                     Grid({.alignment = Alignment::leading, .horizontalSpacing = 12},
                          {GridRow({Text("a"), Text("b"), Text("c")}), GridRow({Text("d")}, VAlign::top), Divider()}),
                     {"grid-template-columns:repeat(3,auto);column-gap:12px;row-gap:8px;justify-items:start;",
                      "<div class=\"grid-row\" data-valign=\"top\"", "<div class=\"grid-span\"><div class=\"divider\""}});
    // A fixed item becomes a plain width, a flexible one a minmax of its two limits, and an
    // adaptive one an auto-fill repeat. The 4 is the gap between rows; the column gap is left at
    // its default of 8.
    cases.push_back({"lazy grid tracks",
                     LazyVGrid({GridItem::fixed(80), GridItem::flexible(20, 200), GridItem::adaptive(60)}, 4, {}),
                     {"grid-template-columns:80px minmax(20px,200px) repeat(auto-fill,minmax(60px,1fr));column-gap:8px;row-gap:4px;"}});
    // The selected tag y is the second page. The data attribute counts from 0 and says 1, while
    // the spoken label counts from 1 and says page 2 of 2.
    cases.push_back({"paged view",
                     TabView(Binding<std::string>::constant("y"), {{"x", {}, Text("one")}, {"y", {}, Text("two")}})
                         .tabViewStyle(TabViewStyle::page, IndexDisplayMode::never),
                     {"class=\"page-view vstack\"", "data-page-index=\"1\"", "data-index-display=\"never\"",
                      "class=\"page-track hstack\"", "aria-label=\"Page 2 of 2\"", "aria-selected=\"true\""}});
    // The button and its popover are tied together by an id. The fragments stop before and after
    // it, so they don't depend on its value.
    cases.push_back({"menu opens its popover",
                     Menu("Actions", {Button("Go", [] {}), Divider()}),
                     {"popovertarget=\"", "~popover\" style=\"anchor-name:--hvk-menu-", "popover class=\"menu-popover",
                      "role=\"menu\"", "<hr class=\"menu-divider\">"}});
    // The value written for a choice is its position, not its tag: EUR has tag 2 but position 1,
    // and CHF with tag 1 has value 0.
    cases.push_back({"default picker is a menu of choices",
                     Picker<int>("Currency", Binding<int>::constant(2), {{1, "CHF"}, {2, "EUR"}}),
                     {"class=\"picker picker-menu hstack\"", "aria-label=\"Currency: EUR\"",
                      "type=\"radio\" role=\"menuitemradio\"", "value=\"1\" checked"}});
    // CHF gets its spoken name as an aria-label. For EUR the checked attribute is followed
    // directly by aria-checked, which shows that no label was written for it.
    cases.push_back(
        {"a menu choice speaks its own name where it has one",
         Picker<int>("Currency", Binding<int>::constant(2), {{1, "CHF", "Swiss francs"}, {2, "EUR"}}),
         {"value=\"0\" aria-label=\"Swiss francs\">", "value=\"1\" checked aria-checked"}});
    // The container is followed at once by the button, so no title precedes it, and the text is
    // followed at once by the closing button tag, so no chevron comes after it. The name must then
    // survive in the aria-label.
    cases.push_back({"menu picker without its title and chevron keeps its name",
                     Picker<int>("Currency", Binding<int>::constant(2), {{1, "CHF"}, {2, "EUR"}})
                         .labelsHidden()
                         .menuIndicator(Visibility::hidden),
                     {"class=\"picker picker-menu hstack\"><button", "aria-label=\"Currency: EUR\"",
                      "<span class=\"text\">EUR</span></button>"}});
    // With the visible title gone, the select would have no name for a screen reader, so the title
    // moves to its aria-label.
    cases.push_back(
        {"wheel picker without its title is named",
         Picker<int>("Currency", Binding<int>::constant(1), {{1, "CHF"}})
             .pickerStyle(PickerStyle::wheel)
             .labelsHidden(),
         {"<label class=\"picker hstack\"", "><select class=\"picker-select\"", "aria-label=\"Currency\""}});
    cases.push_back({"wheel picker stays a select",
                     Picker<int>("Currency", Binding<int>::constant(1), {{1, "CHF"}}).pickerStyle(PickerStyle::wheel),
                     {"<select class=\"picker-select\""}});
    cases.push_back({"expanded disclosure group",
                     DisclosureGroup("More", Binding<bool>::constant(true), Text("inside")),
                     {"class=\"disclosure vstack expanded\"", "aria-expanded=\"true\"",
                      "<div class=\"disclosure-content vstack\"><span class=\"text\">inside</span>"}});
    // CSS min picks the smallest at display time, since percentages and pixels can't be compared
    // before the height is known. In a container 800 pixels high the four are 400, 800, 300 and
    // 200, so the sheet starts at 200. The data attribute keeps the order given.
    cases.push_back({"sheet content starts at its smallest detent",
                     Text("s").presentationDetents({PresentationDetent::medium(), PresentationDetent::large(),
                                                     PresentationDetent::height(300), PresentationDetent::fraction(0.25)}),
                     {"style=\"--sheet-height:min(50%,100%,300px,25%)\"", "data-detents=\"medium large height:300 fraction:0.25\"",
                      "class=\"sheet-grabber\""}});
    for (const auto& c : cases) {
        auto html = htmlOf(c.view);
        // The whole page is printed with a missing fragment, because a substring search gives no
        // hint of what was written in its place.
        for (const auto& fragment : c.fragments)
            EXPECT_NE(html.find(fragment), std::string::npos) << c.name << ": no " << fragment << " in\n" << html;
    }
}

TEST(UiContainersHtml, EditableRowsShowControlsOnlyWhileEditing) {
    // Both handlers are attached in either mode, so a difference between the two pages comes from
    // the edit mode in the environment alone.
    auto rows = [](EditMode mode) {
        std::vector<std::string> items{"a", "b"};
        return htmlOf(List({ForEach(items, [](const std::string& s) { return s; },
                                    [](const std::string& s) { return Text(s); })
                                .onDelete([](const IndexSet&) {})
                                .onMove([](const IndexSet&, std::size_t) {})})
                          .environment(EditModeKey{}, Binding<EditMode>::constant(mode)));
    };
    auto editing = rows(EditMode::active);
    EXPECT_NE(editing.find("class=\"row-delete\" aria-label=\"Delete\""), std::string::npos) << editing;
    // The row carries its offset and the row count, from which a drop position can be worked out
    // in the page.
    EXPECT_NE(editing.find("data-offset=\"0\" data-count=\"2\" data-movable draggable=\"true\""), std::string::npos);
    // With two rows, the first can't go up and the last can't go down, so each of these buttons is
    // disabled once.
    EXPECT_NE(editing.find("aria-label=\"Move up\" disabled"), std::string::npos); // the first row
    EXPECT_NE(editing.find("aria-label=\"Move down\" disabled"), std::string::npos); // the last row
    auto idle = rows(EditMode::inactive);
    EXPECT_EQ(idle.find("row-delete"), std::string::npos);
    EXPECT_EQ(idle.find("draggable"), std::string::npos);
    // The row keeps its wrapper outside edit mode. Its class is followed directly by the id, with
    // no offset or drag attribute in between.
    EXPECT_NE(idle.find("class=\"editable-row hstack\" data-hvk-id="), std::string::npos);
}

TEST(UiContainersHtml, TextsAndUrlsAreEscapedAndOnlyLoadableUrlsReachTheImage) {
    // The menu label, a button title, a picker choice and an image URL each contain characters
    // with a meaning in HTML, and they reach the page by different routes.
    auto html = htmlOf(VStack({
        Menu(Text("<b>menu</b>"), {Button("a\"b", [] {}), Picker<int>("p", Binding<int>::constant(1), {{1, "<i>x</i>"}})}),
        AsyncImage("https://example.test/a\"onerror=\"alert(1)'.png"),
    }));
    EXPECT_NE(html.find("&lt;b&gt;menu&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(html.find("a&quot;b"), std::string::npos);
    EXPECT_NE(html.find("&lt;i&gt;x&lt;/i&gt;"), std::string::npos);
    // Double quotes and the apostrophe are written as entities, so the URL remains one attribute
    // value.
    EXPECT_NE(html.find("src=\"https://example.test/a&quot;onerror=&quot;alert(1)&#39;.png\""), std::string::npos)
        << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // A raw quote before onerror would have ended the src value and started a new attribute.
    EXPECT_EQ(html.find("\"onerror"), std::string::npos);

    // These are refused before an image element is written: the page holds no img tag and shows
    // the failure view from the start. The URL with two slashes has no scheme but would still name
    // another host.
    for (const char* url : {"javascript:alert(1)", "data:text/html;base64,PHNjcmlwdD4=", "file:///etc/passwd",
                            "//example.test/a.png", "vbscript:x"}) {
        auto refused = htmlOf(AsyncImage(url, nullptr, nullptr, [] { return Text("failed"); }));
        EXPECT_EQ(refused.find("<img"), std::string::npos) << url;
        EXPECT_NE(refused.find("data-phase=\"failure\""), std::string::npos) << url;
        EXPECT_NE(refused.find(">failed<"), std::string::npos) << url;
    }
    // A loadable URL starts in the empty phase, with the source already in the page and the
    // placeholder shown beside it.
    auto loading = htmlOf(AsyncImage("data:image/png;base64,iVBORw0KGgo=", nullptr, [] { return Text("wait"); }));
    EXPECT_NE(loading.find("data-phase=\"empty\""), std::string::npos);
    EXPECT_NE(loading.find("src=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos);
    EXPECT_NE(loading.find("data-part=\"placeholder\"><span class=\"text\">wait</span>"), std::string::npos) << loading;
}

// The names the reader gets for the page's presented layers, in the order they lie on it.
std::vector<std::string> layerNames(const std::string& html) {
    // Static, so the expression is compiled once. The label group is optional but the order of
    // role, aria-modal and aria-label is fixed, so a label written elsewhere in the tag counts as
    // missing.
    static const std::regex dialog(
        R"re(role="(?:alert)?dialog" aria-modal="true"(?: aria-label="([^"]*)")?)re");
    std::vector<std::string> names;
    // A dialog without a label still adds an entry, so a missing name shows in the comparison and
    // the positions of the other layers don't shift.
    for (auto it = std::sregex_iterator(html.begin(), html.end(), dialog); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].matched ? (*it)[1].str() : "(no name)");
    return names;
}

// The text is there to give the screen content; the naming tests look at the title.
AnyView titled(const char* text, const char* title) {
    return Text(text).navigationTitle(title);
}

// The link's binding is a constant true, so the destination is on the stack in the first frame,
// with the root kept beneath it. A destination may call this again to push a further screen.
AnyView pushed(AnyView root, std::function<AnyView()> destination) {
    return VStack(
        {root, NavigationLink(Binding<bool>::constant(true), std::move(destination), Text("open"))});
}

TEST(UiContainersHtml, APresentedLayerIsNamedByTheTitleOfWhatItShowsOnTop) {
    // Constant true means each layer is open in the first frame; a request to close it would have
    // no effect.
    const auto shown = Binding<bool>::constant(true);
    const auto rows = [](int count) {
        std::vector<int> ids(static_cast<std::size_t>(count));
        std::iota(ids.begin(), ids.end(), 0);
        return List({ForEach(ids, [](int i) { return Text("row " + std::to_string(i)); })});
    };
    struct Case {
        const char* name;
        AnyView view;
        std::vector<std::string> names;
    };
    std::vector<Case> cases;
    cases.push_back({"an alert, by its title",
                     Text("s").alert("Delete the card?", shown, {}, "It goes."),
                     {"Delete the card?"}});
    cases.push_back({"a confirmation dialog showing its title",
                     Text("s").confirmationDialog("Share", shown, TitleVisibility::visible,
                                                  {AlertButton{"PDF", ButtonRole::none, nullptr}}),
                     {"Share"}});
    // A title the dialog does not show is not spoken as its name either; the app's name is used.
    cases.push_back({"a confirmation dialog hiding its title, by the app's name",
                     Text("s").confirmationDialog("Share", shown, TitleVisibility::hidden,
                                                  {AlertButton{"PDF", ButtonRole::none, nullptr}}),
                     {"HVK"}});
    cases.push_back({"a sheet with a stack, by its screen's title",
                     Text("s").sheet(shown, [] { return NavigationStack(titled("in sheet", "Cards")); }),
                     {"Cards"}});
    // The stack is not the sheet's direct content here. The search has to go through both
    // containers, the padding and the detents to reach it.
    cases.push_back(
        {"a sheet whose stack lies among other views and modifiers",
         Text("s").sheet(shown,
                         [rows] {
                             return VStack(
                                        {Text("banner"),
                                         ZStack({NavigationStack(rows(3).navigationTitle("Transactions"))})})
                                 .padding()
                                 .presentationDetents({PresentationDetent::medium()});
                         }),
         {"Transactions"}});
    // Three screens lie on the stack: Cards, Card and Limits. The one pushed last is what the user
    // sees, so its title wins.
    cases.push_back({"pushed screens, by the top one's title",
                     Text("s").sheet(shown,
                                     [] {
                                         return NavigationStack(pushed(titled("list", "Cards"), [] {
                                             return pushed(titled("card", "Card"),
                                                           [] { return titled("limits", "Limits"); });
                                         }));
                                     }),
                     {"Limits"}});
    // An empty title on top is no reason to fall back to the app's name while a screen below still
    // has one.
    cases.push_back({"a pushed screen without a title, by the title of the one under it",
                     Text("s").sheet(shown,
                                     [] {
                                         return NavigationStack(pushed(titled("list", "Cards"),
                                                                       [] { return AnyView(Text("card")); }));
                                     }),
                     {"Cards"}});
    // A plain tab view has content for the selected tab alone, so the title Home does not compete.
    cases.push_back({"a tab view in a cover, by the selected tab's screen",
                     Text("s").fullScreenCover(
                         shown,
                         [] {
                             return TabView(
                                 Binding<std::string>::constant("pay"),
                                 {Tab{"home", Text("Home"), NavigationStack(titled("h", "Home"))},
                                  Tab{"pay", Text("Pay"), NavigationStack(titled("p", "Payments"))}});
                         }),
                     {"Payments"}});
    // A paged view builds its pages together, so both titles are in the tree. The last one gives
    // the name, even though the selection is the first page.
    cases.push_back({"a paged tab view in a cover, by its last page's screen",
                     Text("s").fullScreenCover(
                         shown,
                         [] {
                             return TabView(Binding<std::string>::constant("a"),
                                            {Tab{"a", Text("A"), NavigationStack(titled("a", "First"))},
                                             Tab{"b", Text("B"), NavigationStack(titled("b", "Second"))}})
                                 .tabViewStyle(TabViewStyle::page);
                         }),
                     {"Second"}});
    // The inner sheet hangs on a view inside the outer one. Its title must not be taken for the
    // outer sheet's, and the outer layer comes first in the page.
    cases.push_back({"a sheet over a sheet, each by its own screen",
                     Text("s").sheet(shown,
                                     [shown] {
                                         return NavigationStack(titled("outer", "Outer").sheet(shown, [] {
                                             return NavigationStack(titled("inner", "Inner"));
                                         }));
                                     }),
                     {"Outer", "Inner"}});
    // The alert is attached inside the sheet's screen but forms a layer of its own, with its own
    // title.
    cases.push_back(
        {"an alert over a sheet, the sheet by its screen",
         Text("s").sheet(shown,
                         [shown] {
                             return NavigationStack(
                                 titled("outer", "Cards").alert("Block the card?", shown, {}, std::nullopt));
                         }),
         {"Cards", "Block the card?"}});
    // The stack is found but gives no title at any depth, which ends in the same fallback as
    // having no stack.
    cases.push_back({"a bar without a title, by the app's name",
                     Text("s").sheet(shown, [] { return NavigationStack(Text("untitled")); }),
                     {"HVK"}});
    cases.push_back({"a cover without a stack, by the app's name",
                     Text("s").fullScreenCover(shown, [] { return AnyView(Text("in cover")); }),
                     {"HVK"}});
    for (auto& c : cases)
        EXPECT_EQ(layerNames(htmlOf(c.view)), c.names) << c.name;
}

// A layer is named on every frame: what that costs must not follow the rows its screens show.
TEST(UiContainersHtml, NamingAPresentedLayerLooksAtNoneOfTheRowsItShows) {
    const auto work = [](int count) {
        std::vector<int> ids(static_cast<std::size_t>(count));
        std::iota(ids.begin(), ids.end(), 0);
        // Rows hold several views, so a walk through them would raise the count well above one
        // step a row.
        const auto list = List({ForEach(ids, [](int i) {
                              return HStack({Text("row " + std::to_string(i)), Spacer(), Text("CHF 1.00")});
                          })}).navigationTitle("Transactions");
        // The list lies under a pushed screen with its own title. It is still in the tree and
        // would be visited by a search that did not stop at the top screen.
        TestHost host(Text("s").fullScreenCover(Binding<bool>::constant(true), [list] {
            return NavigationStack(pushed(list, [] { return titled("details", "Details"); }));
        }));
        // The counter keeps running across the process, so the work of one frame is the difference
        // around it. The host is built before the first reading, which keeps its own work out.
        const auto from = layerNameWork();
        const auto html = renderFrame(host.tree()).html;
        const auto looked = layerNameWork() - from;
        // The name is checked too, since finding nothing would also be cheap.
        EXPECT_EQ(layerNames(html), std::vector<std::string>{"Details"}) << count;
        return looked;
    };
    // Equality shows that the cost does not grow with the rows; the bound beneath it catches a
    // cost that is constant but high.
    const auto few = work(10), many = work(2000);
    EXPECT_EQ(many, few);
    EXPECT_LT(few, 20u);
}

} // namespace
} // namespace hvk
