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
    cases.push_back({"grid columns from its widest row",
                     Grid({.alignment = Alignment::leading, .horizontalSpacing = 12},
                          {GridRow({Text("a"), Text("b"), Text("c")}), GridRow({Text("d")}, VAlign::top), Divider()}),
                     {"grid-template-columns:repeat(3,auto);column-gap:12px;row-gap:8px;justify-items:start;",
                      "<div class=\"grid-row\" data-valign=\"top\"", "<div class=\"grid-span\"><div class=\"divider\""}});
    cases.push_back({"lazy grid tracks",
                     LazyVGrid({GridItem::fixed(80), GridItem::flexible(20, 200), GridItem::adaptive(60)}, 4, {}),
                     {"grid-template-columns:80px minmax(20px,200px) repeat(auto-fill,minmax(60px,1fr));column-gap:8px;row-gap:4px;"}});
    cases.push_back({"paged view",
                     TabView(Binding<std::string>::constant("y"), {{"x", {}, Text("one")}, {"y", {}, Text("two")}})
                         .tabViewStyle(TabViewStyle::page, IndexDisplayMode::never),
                     {"class=\"page-view vstack\"", "data-page-index=\"1\"", "data-index-display=\"never\"",
                      "class=\"page-track hstack\"", "aria-label=\"Page 2 of 2\"", "aria-selected=\"true\""}});
    cases.push_back({"menu opens its popover",
                     Menu("Actions", {Button("Go", [] {}), Divider()}),
                     {"popovertarget=\"", "~popover\" style=\"anchor-name:--hvk-menu-", "popover class=\"menu-popover",
                      "role=\"menu\"", "<hr class=\"menu-divider\">"}});
    cases.push_back({"default picker is a menu of choices",
                     Picker<int>("Currency", Binding<int>::constant(2), {{1, "CHF"}, {2, "EUR"}}),
                     {"class=\"picker picker-menu hstack\"", "aria-label=\"Currency: EUR\"",
                      "type=\"radio\" role=\"menuitemradio\"", "value=\"1\" checked"}});
    cases.push_back({"menu picker without its title and chevron keeps its name",
                     Picker<int>("Currency", Binding<int>::constant(2), {{1, "CHF"}, {2, "EUR"}})
                         .labelsHidden()
                         .menuIndicator(Visibility::hidden),
                     {"class=\"picker picker-menu hstack\"><button", "aria-label=\"Currency: EUR\"",
                      "<span class=\"text\">EUR</span></button>"}});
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
    cases.push_back({"sheet content starts at its smallest detent",
                     Text("s").presentationDetents({PresentationDetent::medium(), PresentationDetent::large(),
                                                     PresentationDetent::height(300), PresentationDetent::fraction(0.25)}),
                     {"style=\"--sheet-height:min(50%,100%,300px,25%)\"", "data-detents=\"medium large height:300 fraction:0.25\"",
                      "class=\"sheet-grabber\""}});
    for (const auto& c : cases) {
        auto html = htmlOf(c.view);
        for (const auto& fragment : c.fragments)
            EXPECT_NE(html.find(fragment), std::string::npos) << c.name << ": no " << fragment << " in\n" << html;
    }
}

TEST(UiContainersHtml, EditableRowsShowControlsOnlyWhileEditing) {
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
    EXPECT_NE(editing.find("data-offset=\"0\" data-count=\"2\" data-movable draggable=\"true\""), std::string::npos);
    EXPECT_NE(editing.find("aria-label=\"Move up\" disabled"), std::string::npos); // the first row
    EXPECT_NE(editing.find("aria-label=\"Move down\" disabled"), std::string::npos); // the last row
    auto idle = rows(EditMode::inactive);
    EXPECT_EQ(idle.find("row-delete"), std::string::npos);
    EXPECT_EQ(idle.find("draggable"), std::string::npos);
    EXPECT_NE(idle.find("class=\"editable-row hstack\" data-hvk-id="), std::string::npos);
}

TEST(UiContainersHtml, TextsAndUrlsAreEscapedAndOnlyLoadableUrlsReachTheImage) {
    auto html = htmlOf(VStack({
        Menu(Text("<b>menu</b>"), {Button("a\"b", [] {}), Picker<int>("p", Binding<int>::constant(1), {{1, "<i>x</i>"}})}),
        AsyncImage("https://example.test/a\"onerror=\"alert(1)'.png"),
    }));
    EXPECT_NE(html.find("&lt;b&gt;menu&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(html.find("a&quot;b"), std::string::npos);
    EXPECT_NE(html.find("&lt;i&gt;x&lt;/i&gt;"), std::string::npos);
    EXPECT_NE(html.find("src=\"https://example.test/a&quot;onerror=&quot;alert(1)&#39;.png\""), std::string::npos)
        << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("\"onerror"), std::string::npos);

    for (const char* url : {"javascript:alert(1)", "data:text/html;base64,PHNjcmlwdD4=", "file:///etc/passwd",
                            "//example.test/a.png", "vbscript:x"}) {
        auto refused = htmlOf(AsyncImage(url, nullptr, nullptr, [] { return Text("failed"); }));
        EXPECT_EQ(refused.find("<img"), std::string::npos) << url;
        EXPECT_NE(refused.find("data-phase=\"failure\""), std::string::npos) << url;
        EXPECT_NE(refused.find(">failed<"), std::string::npos) << url;
    }
    auto loading = htmlOf(AsyncImage("data:image/png;base64,iVBORw0KGgo=", nullptr, [] { return Text("wait"); }));
    EXPECT_NE(loading.find("data-phase=\"empty\""), std::string::npos);
    EXPECT_NE(loading.find("src=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos);
    EXPECT_NE(loading.find("data-part=\"placeholder\"><span class=\"text\">wait</span>"), std::string::npos) << loading;
}

} // namespace
} // namespace hvk
