/*
 * Checks toolbar buttons, the drag handle, the lazy view and the navigation bar modifiers, both in
 * the rendered tree and in the navigation levels they change. Navigation works as a chain: a
 * NavigationModel's state holds the current presentation, whose child is the level of the
 * presented screen. A tap or present() is followed by an advance of the test scheduler before the
 * state is read, because the models run on that scheduler. Views reach the app core and their
 * level through the environment, which inApp() fills.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/NavigationBarAppearance.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DoneButton.h"
#include "VestrelCore/UI/DragHandle.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/NavigationBarButton.h"
#include "VestrelCore/UI/NavigationBarItemsGroupView.h"
#include "VestrelCore/UI/NavigationBarModifiers.h"
#include "dispatch/TestScheduler.h"
#include "ui/NavigationBarLook.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hvk {
namespace {

using app_test::url;

/// The bar slot at `placement` ("leading", "trailing") of the first navigation bar.
const Element* barSlot(const Element& element, const std::string& placement) {
    // Slots are looked for among the bar's direct children only. Null from here lets the calling
    // loop go on with the next sibling.
    if (element.kind == ElementKind::navigationBar) {
        for (const auto& slot : element.children)
            if (const auto* at = slot.attribute("placement"); at && *at == placement)
                return &slot;
        return nullptr;
    }
    for (const auto& child : element.children)
        if (const auto* found = barSlot(child, placement))
            return found;
    return nullptr;
}

// Depth first, a parent before its children. The pointer leads into the tree that was passed in,
// so it must not outlive that tree; null means there is no bar.
const Element* firstBar(const Element& element) {
    if (element.kind == ElementKind::navigationBar)
        return &element;
    for (const auto& child : element.children)
        if (const auto* found = firstBar(child))
            return found;
    return nullptr;
}

class ToolbarItemsTest : public ::testing::Test {
protected:
    void SetUp() override { app_test::ensureFontProvider(); }

    // Without `on` the view gets the fixture's current root level, read at the time of the call.
    // Tests that replace `level` must therefore do so before calling this.
    AnyView inApp(AnyView view, std::shared_ptr<NavigationModel> on = nullptr) {
        return view.environmentObject(core).environmentObject(on ? on : level);
    }
    /// A presented sheet above the root level; its level.
    std::shared_ptr<NavigationModel> presentSheet() {
        // The child is reached through the state, so the scheduler has to run before the state is
        // dereferenced.
        level->present(url("//sheet"), {}, NavigationModel::NavigationType::sheet);
        scheduler->advance();
        return level->state.value()->child;
    }

    // Declared before the core and the level because both initializers below use it, and members
    // are initialized in declaration order.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(ToolbarItemsTest, DoneIsTheLocalizedPlainButtonAndTheModifierPutsItAtTheCancellationPlace) {
    int done = 0;
    TestHost host(NavigationStack(doneButtonToolbar(Text("document"), [&] { ++done; })));
    const auto* slot = barSlot(host.tree(), "leading");
    ASSERT_NE(slot, nullptr) << host.dump();
    EXPECT_NE(slot->allText().find(L10n::cards_replace_done_label()), std::string::npos);
    host.find(byText(L10n::cards_replace_done_label())).interactiveAncestor().tap();
    EXPECT_EQ(done, 1);

    // The counter carries on from the toolbar button above, so one tap here makes it 2.
    TestHost plain(AnyView(DoneButton{[&] { ++done; }}));
    // A plain button is recognised by the absence of a style attribute.
    EXPECT_FALSE(plain.find(byKind(ElementKind::button)).element().attribute("buttonStyle"));
    plain.find(byText(L10n::cards_replace_done_label())).interactiveAncestor().tap();
    EXPECT_EQ(done, 2);
}

TEST_F(ToolbarItemsTest, ARouteButtonOpensItsRouteFullScreenAndOneWithoutARouteClosesItsLevel) {
    auto sheet = presentSheet();
    // The button gets the sheet's level, not the root, so its route has to appear in the sheet's
    // state and leave the root's presentation in place.
    TestHost opener(inApp(NavigationBarButton{"magnifyingglass", url("//search")}, sheet));
    opener.find(byKind(ElementKind::button)).tap();
    scheduler->advance();
    ASSERT_TRUE(sheet->state.value()) << "opened on top of the innermost level";
    EXPECT_EQ(sheet->state.value()->url.absoluteString(), "//search");
    EXPECT_EQ(sheet->state.value()->type, NavigationModel::NavigationType::fullScreen);

    // Two presentations are now stacked: root, sheet, full screen. The button is put on the
    // innermost level, so closing must empty the sheet's state while the root still holds the
    // sheet.
    auto top = sheet->state.value()->child;
    TestHost closer(inApp(NavigationBarButton{"xmark", std::nullopt}, top));
    closer.find(byKind(ElementKind::button)).tap();
    scheduler->advance();
    EXPECT_FALSE(sheet->state.value()) << "the innermost presentation closed";
    EXPECT_TRUE(level->state.value()) << "and nothing else";
}

TEST_F(ToolbarItemsTest, TheItemsGroupOpensSearchAndTheContactMenuWithSpokenLabels) {
    struct Case {
        std::string label;
        const char* route;
    };
    for (const auto& c : {Case{L10n::generic_search_voice(), "//search"}, Case{L10n::generic_menu_voice(), "//contact-menu"}}) {
        // A fresh root for each case, so the route found below cannot be left over from the case
        // before. presentSheet() and inApp() both pick up the replaced level.
        level = std::make_shared<NavigationModel>(scheduler);
        auto sheet = presentSheet();
        TestHost host(inApp(NavigationBarItemsGroupView{}, sheet));
        EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), 2u);
        // Found by the spoken label, so this also proves that each icon button carries its own
        // accessibility text.
        host.find(byLabel(c.label)).tap();
        scheduler->advance();
        ASSERT_TRUE(sheet->state.value()) << c.route;
        EXPECT_EQ(sheet->state.value()->url.absoluteString(), c.route);
        EXPECT_EQ(sheet->state.value()->type, NavigationModel::NavigationType::fullScreen);
    }
}

TEST_F(ToolbarItemsTest, ADoubleTapOnSearchOrMenuOpensOneScreen) {
    for (const auto& label : {L10n::generic_search_voice(), L10n::generic_menu_voice()}) {
        level = std::make_shared<NavigationModel>(scheduler);
        TestHost host(inApp(NavigationBarItemsGroupView{}));
        host.find(byLabel(label)).tap();
        // The first presentation is carried out completely before the second tap, so the second
        // one meets a level that is already presenting.
        scheduler->advance();
        host.runUntilIdle();
        host.find(byLabel(label)).tap();
        scheduler->advance();
        ASSERT_TRUE(level->state.value()) << label;
        // A stacked second screen would sit in the state of the presented child. The assertion
        // before this one guarantees that there is a child to look at.
        EXPECT_FALSE(level->state.value()->child->state.value()) << label << ": nothing stacked on the first";
    }
}

TEST_F(ToolbarItemsTest, ALazyViewBuildsOnlyWhenItsBodyIsBuilt) {
    int builds = 0;
    auto lazy = LazyView([&builds] {
        ++builds;
        return Text("details");
    });
    EXPECT_EQ(builds, 0);
    // The link's closure holds a copy of the lazy view. Copying must not run the builder, which
    // counts through a reference to `builds`.
    TestHost host(NavigationStack(List({NavigationLink(Text("Account"), [lazy] { return AnyView(lazy); })})));
    EXPECT_EQ(builds, 0) << "a link merely shown builds nothing";
    host.find(byText("Account")).interactiveAncestor().tap();
    // At least one, not exactly one, because a view's body may be built again whenever the tree is
    // rendered.
    EXPECT_GE(builds, 1);
    EXPECT_TRUE(host.exists(byText("details")));
}

TEST_F(ToolbarItemsTest, TheDragHandleIsAFiftyByFivePillAtTheTop) {
    TestHost host(AnyView(DragHandle{}));
    auto shapes = host.findAll(byKind(ElementKind::shape));
    ASSERT_EQ(shapes.size(), 1u) << host.dump();
    const auto& pill = shapes[0].element();
    ASSERT_TRUE(pill.frame);
    EXPECT_EQ(pill.frame->width, 50);
    EXPECT_EQ(pill.frame->height, 5);
    ASSERT_TRUE(pill.drawing && pill.drawing->shape);
    EXPECT_EQ(pill.drawing->shape->kind, Shape::Kind::capsule);
    // The spacers are counted over the whole host, since the position follows from them and not
    // from the pill's own frame.
    EXPECT_EQ(host.findAll(byKind(ElementKind::spacer)).size(), 3u) << "centred, and kept to the top";
}

TEST_F(ToolbarItemsTest, TheLeadingCancelShowsOnlyOnAModalStartScreenThatAllowsIt) {
    struct Case {
        ModalContext modal;
        DrillDownContext drillDown;
        bool isVisible;
        bool cancel;
    };
    // The first row meets all three conditions. Each later row breaks one of them: not the start
    // of the drill-down, not modal, or not visible.
    const Case cases[] = {
        {ModalContext::modal, DrillDownContext::start, true, true},
        {ModalContext::modal, DrillDownContext::details, true, false},
        {ModalContext::root, DrillDownContext::start, true, false},
        {ModalContext::modal, DrillDownContext::start, false, false},
    };
    for (const auto& c : cases) {
        auto screen = dynamicLeadingCancelToolbarItem(Text("contract"), c.isVisible);
        TestHost host(inApp(NavigationStack(drillDownContext(modalContext(screen, c.modal), c.drillDown))));
        const auto* slot = barSlot(host.tree(), "leading");
        // The slot must exist in all four cases, so hiding Cancel empties the item but does not
        // remove it.
        ASSERT_NE(slot, nullptr) << "the item is there, empty or not";
        EXPECT_EQ(host.exists(byText(L10n::generic_cancel())), c.cancel) << c.isVisible;
        if (c.cancel)
            EXPECT_EQ(host.find(byText(L10n::generic_cancel())).foregroundColor(),
                      ColorAssets::componentsMainNavigationIosOnlyAction());
    }
    auto sheet = presentSheet();
    // No context is set here, and Cancel is shown all the same. The view stands on the sheet's
    // level, so the tap closes the sheet and the root's state becomes empty.
    TestHost host(inApp(NavigationStack(dynamicLeadingCancelToolbarItem(Text("contract"), true)), sheet));
    host.find(byText(L10n::generic_cancel())).interactiveAncestor().tap();
    scheduler->advance();
    EXPECT_FALSE(level->state.value());
}

TEST_F(ToolbarItemsTest, TheTransparentBarIsTheScreensOwnAndLeavesOtherScreensAlone) {
    // A copy taken before the transparent bar is hosted, to compare the app-wide looks with
    // afterwards.
    const auto before = NavigationBarLooks::appearance();
    TestHost host(NavigationStack(transparentNavigationBar(Text("menu"))));
    const auto* bar = firstBar(host.tree());
    ASSERT_TRUE(bar && bar->extras().barLooks);
    EXPECT_EQ(bar->extras().barLooks->scrollEdge.background, NavigationBarLook::Background::transparent);
    // Transparent holds for the scroll-edge look alone; once content scrolls beneath the bar, the
    // standard look has another background.
    EXPECT_NE(bar->extras().barLooks->standard.background, NavigationBarLook::Background::transparent);
    EXPECT_EQ(NavigationBarLooks::appearance(), before) << "the app-wide default is untouched";
    TestHost later(NavigationStack(Text("later")));
    const auto* laterBar = firstBar(later.tree());
    ASSERT_TRUE(laterBar);
    // A bar need not carry looks of its own. In that case default-constructed looks are compared
    // with the earlier app-wide ones.
    EXPECT_EQ(laterBar->extras().barLooks ? *laterBar->extras().barLooks : NavigationBarLooks{}, before);
}

TEST_F(ToolbarItemsTest, TheBankLogoBarLooksTheSameScrolledAndAtTheTop) {
    TestHost host(NavigationStack(bankLogoNavigationBar(Text("home"))));
    const auto* bar = firstBar(host.tree());
    ASSERT_TRUE(bar && bar->extras().barLooks);
    EXPECT_EQ(bar->extras().barLooks->standard, bar->extras().barLooks->scrollEdge);
    EXPECT_EQ(bar->extras().barLooks->standard.backgroundColor, ColorAssets::componentsMainNavigationFill());
    EXPECT_EQ(bar->extras().barLooks->standard.largeTitleColor, ColorAssets::typographyTitle());
    // Hosted without a navigation stack, so there is no bar to style and the modifier must pass
    // its content through.
    TestHost outside(bankLogoNavigationBar(Text("no stack")));
    EXPECT_TRUE(outside.exists(byText("no stack"))) << "without a bar the content shows unchanged";
}

} // namespace
} // namespace hvk
