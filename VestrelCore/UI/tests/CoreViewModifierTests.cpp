/*
 * Scripts a module's answer for a URL, hosts content through coreViewModifier or coreView, and
 * checks that the view in the answer is what appears. The content reaches the module as an AnyView
 * inside the std::any data, so the answer decides whether and where it is shown. The scripted
 * answers are reached through a static accessor and outlive a single test, which is why the
 * fixture clears them before and after each one.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/UI/CoreViewModifier.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using CoreViewModule = app_test::ScriptedModule<3>;

/// Content that needs the app object from its environment wherever the answer places it.
struct ContentReadingAppCore {
    AnyView body(ViewContext& cx) const {
        auto& core = cx.environmentObject<AppCore>();
        // Compares addresses, so a separate AppCore with equal contents would give the other text.
        return Text(&core == &AppCore::shared() ? "content with the app object" : "content with another object");
    }
};

class CoreViewModifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        CoreViewModule::ensureRegistered();
        CoreViewModule::answers().clear();
    }
    void TearDown() override { CoreViewModule::answers().clear(); }

    // Declared before core because members are initialised in order and core is built from it.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
};

TEST_F(CoreViewModifierTest, TheAnswerPlacesTheContentAndTheContentFindsTheAppObjectInIt) {
    CoreViewModule::answers()["decorate"] = [](const URL&, const std::any& data) -> std::optional<ModularResponse> {
        // The cast needs exactly an AnyView in the data and throws std::bad_any_cast for another
        // type.
        auto content = std::any_cast<AnyView>(data);
        return ModularResponse::view{
            VStack({Text("above"), content.padding(8), Text("below")}).accessibilityIdentifier("decoration")};
    };
    TestHost host(coreViewModifier(AnyView(ContentReadingAppCore{}), app_test::url("//decorate"))
                      .environmentObject(core));
    auto decoration = host.find(byIdentifier("decoration"));
    // The joined text proves three things at once: the content is present, it sits between the two
    // labels, and it found the app object.
    EXPECT_EQ(decoration.element().allText(), "above content with the app object below");
}

TEST_F(CoreViewModifierTest, AModuleMayDropTheContent) {
    CoreViewModule::answers()["replace"] = [](const URL&, const std::any&) -> std::optional<ModularResponse> {
        return ModularResponse::view{Text("the module's own screen")};
    };
    TestHost host(coreViewModifier(Text("the tabs"), app_test::url("//replace")).environmentObject(core));
    EXPECT_TRUE(host.exists(byText("the module's own screen")));
    EXPECT_FALSE(host.exists(byText("the tabs")));
}

TEST_F(CoreViewModifierTest, TheShellsNameWrapsTheSameWay) {
    CoreViewModule::answers()["frame"] = [](const URL&, const std::any& data) -> std::optional<ModularResponse> {
        return ModularResponse::view{VStack({Text("frame"), std::any_cast<AnyView>(data)})};
    };
    TestHost host(coreView(Text("the tabs"), app_test::url("//frame")).environmentObject(core));
    // Searches the text of the whole tree, so the frame's label must come directly before the
    // content.
    EXPECT_NE(host.tree().allText().find("frame the tabs"), std::string::npos);
}

} // namespace
} // namespace hvk
