/*
 * Checks the wrappers that put a screen into the app's shell: content handed to a module by route,
 * a navigation stack of its own, and a toolbar that depends on where the screen is shown. Tests
 * script a module's answers by route name, build the view and look at what a TestHost renders. The
 * app core and the navigation level share one test scheduler, so a test advances it after each
 * navigation step before reading the model. The scripted answers are reached through a static
 * function and outlive a test, which is why they are emptied around each one.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CoreViewModifier.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using app_test::url;
using Wrapping = app_test::ScriptedModule<1>;

class ShellModifiersTest : public ::testing::Test {
protected:
    // Answers are cleared here as well as in TearDown, so a test starts with no scripted route
    // whatever ran before it.
    void SetUp() override {
        app_test::ensureFontProvider();
        Wrapping::ensureRegistered();
        app_test::ScriptedModule<2>::ensureRegistered();
        Wrapping::answers().clear();
    }
    void TearDown() override { Wrapping::answers().clear(); }

    // Supplies the two environment objects the tests share. A test that needs a deeper level has
    // to pass that one itself.
    AnyView inApp(AnyView view) { return view.environmentObject(core).environmentObject(level); }

    // Must stay the first member: the two below are initialised from it, and members are
    // initialised in the order of declaration.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(ShellModifiersTest, TheServingModuleGetsTheContentAsDataAndPlacesIt) {
    Wrapping::answers()["wrap"] = [](const URL&, const std::any& data) -> std::optional<ModularResponse> {
        // The pointer form of any_cast gives null for another type instead of throwing. Content of
        // the wrong type would thus end in nullopt, and "splash" would be missing below.
        auto* content = std::any_cast<AnyView>(&data);
        if (!content)
            return std::nullopt;
        return ModularResponse::view{VStack({Text("splash"), *content})};
    };
    TestHost host(inApp(coreView(Text("the tabs"), url("//wrap"))));
    EXPECT_TRUE(host.exists(byText("splash")));
    EXPECT_TRUE(host.exists(byText("the tabs")));
}

TEST_F(ShellModifiersTest, AnUnservedRouteOrADataAnswerReplacesTheContentAndAConfirmationHidesIt) {
    Wrapping::answers()["data"] = [](const URL&, const std::any&) -> std::optional<ModularResponse> {
        return ModularResponse::makeData(1);
    };
    Wrapping::answers()["done"] = [](const URL&, const std::any&) -> std::optional<ModularResponse> {
        return ModularResponse::confirm{};
    };
    // "startup" has no scripted answer here, while "data" answers with a value that is not a view.
    // Both must end in the general error in place of the content.
    for (const char* route : {"//startup", "//data"}) {
        TestHost host(inApp(coreView(Text("the tabs"), url(route))));
        EXPECT_TRUE(host.exists(byText(L10n::general_error_title()))) << route;
        EXPECT_FALSE(host.exists(byText("the tabs"))) << route;
    }
    // A confirmation is a valid answer with nothing to show, so neither the content nor the error
    // title may appear.
    TestHost confirmed(inApp(coreView(Text("the tabs"), url("//done"))));
    EXPECT_FALSE(confirmed.exists(byText("the tabs")));
    EXPECT_FALSE(confirmed.exists(byText(L10n::general_error_title())));
}

TEST_F(ShellModifiersTest, AWrappedScreenHasItsOwnStackInTheNavigationActionColour) {
    TestHost host(navigationViewWrapped(Button("Continue", [] {})));
    auto stack = host.find(byKind(ElementKind::navigationStack));
    EXPECT_NE(stack.element().allText().find("Continue"), std::string::npos);
    EXPECT_EQ(host.find(byKind(ElementKind::button)).element().tint,
              ColorAssets::componentsMainNavigationIosOnlyAction());
}

TEST_F(ShellModifiersTest, TheDynamicToolbarFollowsWhereTheScreenIsShown) {
    struct Case {
        ModalContext modal;
        DrillDownContext drillDown;
        bool cancel;
        bool group;
    };
    // In a modal the cancel button shows at any depth and the item group never does. At the root
    // the group shows on the start page only, and a details page there has neither.
    const Case cases[] = {
        {ModalContext::modal, DrillDownContext::start, true, false},
        {ModalContext::modal, DrillDownContext::details, true, false},
        {ModalContext::root, DrillDownContext::start, false, true},
        {ModalContext::root, DrillDownContext::details, false, false},
    };
    for (const auto& c : cases) {
        auto screen = dynamicToolbar(Text("page"));
        // The contexts are applied outside the toolbar modifier, since a view reads such values
        // from what encloses it.
        TestHost host(inApp(NavigationStack(drillDownContext(modalContext(screen, c.modal), c.drillDown))));
        EXPECT_EQ(host.exists(byText(L10n::generic_cancel())), c.cancel)
            << static_cast<int>(c.modal) << static_cast<int>(c.drillDown);
        EXPECT_EQ(host.exists(byIdentifier("navigation_bar_items_group")), c.group)
            << static_cast<int>(c.modal) << static_cast<int>(c.drillDown);
    }
}

TEST_F(ShellModifiersTest, CancelClosesOnlyTheInnermostLevel) {
    level->present(url("//one"), {}, NavigationModel::NavigationType::sheet);
    scheduler->advance();
    // The child level is read only after the scheduler has advanced. A second sheet presented on
    // it gives the two nested levels that the test needs.
    auto inner = level->state.value()->child;
    inner->present(url("//two"), {}, NavigationModel::NavigationType::sheet);
    scheduler->advance();
    ASSERT_TRUE(inner->state.value());

    // The screen gets the inner level and not the fixture's own, so inApp cannot be used here.
    // Cancel acts on the level it finds in its environment, which leaves the outer sheet open.
    TestHost host(NavigationStack(modalContext(dynamicToolbar(Text("page")), ModalContext::modal))
                      .environmentObject(core)
                      .environmentObject(inner));
    host.find(byText(L10n::generic_cancel())).interactiveAncestor().tap();
    scheduler->advance();
    EXPECT_FALSE(inner->state.value());
    EXPECT_TRUE(level->state.value());
}

} // namespace
} // namespace hvk
