// Rows chosen several at a time, pinned section headers, and the growing message field with its
// keyboard toolbar: in the test host and in the page's markup.
#include "HtmlOf.h"
#include "ui/Grids.h"
#include "ui/ListSelection.h"
#include "ui/TestHost.h"
#include "ui/TextEditing.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Copies its selection out to `chosen` on each run of the body, so that a test can compare what
// the view's state holds. Both pointers are dereferenced unchecked, so neither may be null.
struct SelectableInbox {
    std::shared_ptr<std::set<std::string>> chosen;
    std::shared_ptr<int> opened;
    AnyView body(ViewContext& cx) const {
        // The edit mode is kept in this view's own state and handed down through the environment
        // below, so the edit button and the list work on one binding.
        auto& mode = cx.state<EditMode>(EditMode::inactive);
        auto& selection = cx.state<std::set<std::string>>();
        *chosen = selection.get();
        const std::vector<std::string> mails = {"m1", "m2", "m3"};
        return VStack({
                          EditButton(),
                          List({selectableRows(ForEach(mails,
                                                       [opened = opened](const std::string& id) {
                                                           // The tag is the value that goes into the selection
                                                           // and the one selectableRow() looks for. Only m3 is
                                                           // disabled, which leaves two rows to choose and one
                                                           // that must refuse.
                                                           return Button("Mail " + id,
                                                                         [opened] { ++*opened; })
                                                               .tag(id)
                                                               .disabled(id == "m3");
                                                       }),
                                               selection.binding())}),
                      })
            .environment(EditModeKey{}, mode.binding());
    }
};

// Searches the host's present tree on each call and returns the first row with the tag. The tests
// look a row up again after a tap instead of keeping the earlier reference.
ElementRef selectableRow(TestHost& host, const std::string& tag) {
    for (auto& row : host.findAll(byKind(ElementKind::editableRow)))
        if (auto* t = row.element().attribute("tag"); t && *t == tag)
            return row;
    // No return follows, so this relies on fail() not coming back.
    host.fail("no row tagged " + tag);
}

TEST(UiListSelection, rowsAreChosenSeveralAtATimeOnlyInEditMode) {
    // Shared pointers, so that the view given to the host and the test see the same set and the
    // same counter.
    auto chosen = std::make_shared<std::set<std::string>>();
    auto opened = std::make_shared<int>(0);
    TestHost host(SelectableInbox{chosen, opened});
    // Outside edit mode a row opens what it holds and selects nothing.
    EXPECT_FALSE(selectableRow(host, "m1").element().handlers &&
                 selectableRow(host, "m1").element().handlers->tap);
    // This taps the button inside the row; the taps in edit mode below go to the row itself.
    host.find(byText("Mail m1")).tap();
    EXPECT_EQ(*opened, 1);

    host.find(byText("Edit")).tap();
    selectableRow(host, "m1").tap();
    selectableRow(host, "m2").tap();
    EXPECT_EQ(*chosen, (std::set<std::string>{"m1", "m2"}));
    EXPECT_EQ(*selectableRow(host, "m2").element().attribute("selected"), "true");
    // A second tap takes the row out again: {m1, m2} becomes {m2}.
    selectableRow(host, "m1").tap();
    EXPECT_EQ(*chosen, (std::set<std::string>{"m2"}));
    // A disabled row cannot be selected.
    EXPECT_FALSE(selectableRow(host, "m3").isEnabled());
    // The refused tap throws instead of being ignored. The two checks after it show that it
    // neither selected m3 nor ran its button.
    EXPECT_THROW(selectableRow(host, "m3").tap(), UiTestFailure);
    EXPECT_EQ(*chosen, (std::set<std::string>{"m2"}));
    EXPECT_EQ(*opened, 1);

    // At this point m2 is checked, while m1 and m3 are not. The unchecked and disabled pair of
    // attributes can therefore come only from m3.
    auto html = renderHtml(host.tree());
    EXPECT_NE(html.find("role=\"checkbox\" aria-checked=\"true\""), std::string::npos);
    EXPECT_NE(html.find("aria-checked=\"false\" aria-disabled=\"true\""), std::string::npos);
    EXPECT_NE(html.find("row-select selected"), std::string::npos);
    // The row's own link does not act while selecting.
    EXPECT_NE(html.find("editable-row-content hstack\" inert"), std::string::npos);
}

TEST(UiListSelection, pinnedStacksMarkTheirSectionHeadersSticky) {
    auto html = htmlOf(ScrollView(
        {pinnedSectionHeaders(VStack({Section({Text("row one"), Text("row two")}, Text("Banners"))}))}));
    EXPECT_NE(html.find("vstack pinned-headers"), std::string::npos);
    EXPECT_NE(html.find("list-section-header"), std::string::npos);
    // The same kind of stack without the wrapper must lack the class, which shows that the wrapper
    // adds it and not the section.
    EXPECT_EQ(htmlOf(VStack({Section({Text("x")}, Text("h"))})).find("pinned-headers"), std::string::npos);
    // A lazily built stack pins its headers the same way.
    auto lazy =
        htmlOf(ScrollView({pinnedSectionHeaders(LazyVStack({Section({Text("row")}, Text("Header"))}))}));
    EXPECT_NE(lazy.find("vstack pinned-headers"), std::string::npos) << lazy;
}

TEST(UiTextEditing, growingFieldHasItsToolbarThatKeepsTheFocus) {
    auto text = Binding<std::string>::variable("");
    // The buttons add different amounts, so the sum tells which ran: 1 + 10 = 11 means one tap
    // each, while Photo twice would give 2.
    int taps = 0;
    auto view =
        keyboardAccessory(growingWithText(TextField("Message", text, {.multiline = true})),
                          {Button("Photo", [&taps] { ++taps; }), Button("File", [&taps] { taps += 10; })});
    auto html = htmlOf(view);
    EXPECT_NE(html.find("<textarea"), std::string::npos);
    EXPECT_NE(html.find("text-field-input grows\" rows=\"1\""), std::string::npos);
    EXPECT_NE(html.find("keyboard-accessory-host"), std::string::npos);
    EXPECT_NE(html.find("hstack keyboard-accessory"), std::string::npos);
    EXPECT_NE(html.find("data-hvk-keeps-focus"), std::string::npos);

    TestHost host(view);
    host.find(byText("Photo")).tap();
    host.find(byText("File")).tap();
    EXPECT_EQ(taps, 11);
    // The line break must reach the binding unchanged, which is what the multiline option is for.
    EXPECT_TRUE(host.find(byKind(ElementKind::textField)).type("Hi\nthere"));
    EXPECT_EQ(text.get(), "Hi\nthere");
    // A one-line field does not grow.
    EXPECT_EQ(htmlOf(growingWithText(TextField("Name", text))).find("grows"), std::string::npos);
}

} // namespace
} // namespace hvk
