/*
 * Checks which leading toolbar control a screen gets from the way it is shown, and that tapping
 * Cancel closes the sheet. A small editor screen is hosted with a modal context, in the first test
 * also a drill-down context, and with a navigation model in its environment. Dismissal is queued
 * on a TestScheduler, so the tests must call advance() before they can see its effect on the
 * state.
 */
#include "VestrelCore/Extensions/Dismissible.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// A list editor as it puts the leading control into its toolbar.
struct EditorScreen {
    // The dismissible is made from the view context in body, which is how the contexts and objects
    // set around the screen reach the toolbar item.
    AnyView body(ViewContext& cx) const {
        EnvironmentDismissible screen(cx);
        auto item = screen.leadingToolbarItem();
        return VStack({Text("Editor"), AnyView(item)});
    }
};

struct Placement {
    const char* name;
    ModalContext modal;
    DrillDownContext drillDown;
    bool cancel;
    bool itemGroup;
};

TEST(Dismissible, LeadingItemFollowsHowTheScreenIsShown) {
    auto main = std::make_shared<TestScheduler>();
    auto core = std::make_shared<AppCore>(main);
    // The modal context decides first: a detail screen inside a modal still gets Cancel. Outside a
    // modal, a pushed screen gets neither control and a start screen gets the item group.
    const Placement cases[] = {
        {"sheet", ModalContext::modal, DrillDownContext::start, true, false},
        {"modal detail", ModalContext::modal, DrillDownContext::details, true, false},
        {"pushed", ModalContext::root, DrillDownContext::details, false, false},
        {"tab root", ModalContext::root, DrillDownContext::start, false, true},
    };
    for (const auto& c : cases) {
        auto level = std::make_shared<NavigationModel>(main);
        TestHost host(drillDownContext(modalContext(AnyView(EditorScreen{}), c.modal), c.drillDown)
                          .environmentObject(level)
                          .environmentObject(core));
        EXPECT_EQ(host.exists(byText(L10n::generic_cancel())), c.cancel) << c.name;
        EXPECT_EQ(host.exists(byIdentifier("navigation_bar_items_group")), c.itemGroup) << c.name;
        // Cancel alone, or the group's search and menu buttons, nothing more.
        EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), (c.cancel ? 1u : 0u) + (c.itemGroup ? 2u : 0u))
            << c.name;
    }
}

TEST(Dismissible, CancelDismissesTheSheetsPresentationLevel) {
    auto main = std::make_shared<TestScheduler>();
    auto root = std::make_shared<NavigationModel>(main);
    root->present(*URL::parse("//list-editor"), {}, NavigationModel::NavigationType::sheet);
    // Lets the work queued by present run before the state and the child level are read.
    main->advance();
    ASSERT_TRUE(root->state.value().has_value());
    auto sheetLevel = root->child();
    ASSERT_TRUE(sheetLevel);

    // The screen gets the child level, yet it is the root's state that must empty when Cancel is
    // tapped.
    TestHost host(modalContext(AnyView(EditorScreen{}), ModalContext::modal).environmentObject(sheetLevel));
    // The lookup finds the label, so the tap goes to the interactive element around it.
    host.find(byText(L10n::generic_cancel())).interactiveAncestor().tap();
    EXPECT_TRUE(root->state.value().has_value()); // cleared later, on the main queue
    main->advance();
    EXPECT_FALSE(root->state.value().has_value());
}

} // namespace
} // namespace hvk
