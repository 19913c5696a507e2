#include "StartupTestSupport.h"
#include "VestrelStartup/StartupChecks.h"
#include "VestrelStartup/StartupModule.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace startup_test;

// Dereferences the parse result unchecked, so only text that is a valid URL may be passed.
URL startupRoute(const char* text) {
    return *URL::parse(text);
}

class StartupModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ensureFontProvider(); }
    void TearDown() override { TodoStorage::shared().todos = std::vector<TodoBuilder>{}; }
};

TEST_F(StartupModuleTest, HandlesExactlyTheHostStartup) {
    struct Case {
        const char* url;
        bool handled;
    };
    // The host must match exactly, including its case; scheme and path do not matter. In
    // "/startup" the word is the path and there is no host, so it is not handled.
    const Case cases[] = {{"//startup", true},         {"//startup/fetchMaintenanceInfo", true},
                          {"//Startup", false},        {"//STARTUP/x", false},
                          {"//startups", false},       {"/startup", false},
                          {"https://startup/x", true}, {"//accounts/startup", false}};
    for (const auto& c : cases)
        EXPECT_EQ(StartupModule::canHandle(startupRoute(c.url), {}), c.handled) << c.url;
}

TEST_F(StartupModuleTest, TheRootContentComesBackInsideTheSplashScreen) {
    auto answer = StartupModule::response(startupRoute("//startup"), std::any(Text("root")));
    ASSERT_TRUE(answer);
    auto* view = answer->as<ModularResponse::view>();
    ASSERT_TRUE(view);
    TestHost host(view->content);
    EXPECT_TRUE(host.exists(byIdentifier("splash_screen")));
    EXPECT_FALSE(host.exists(byText("root"))); // not built while the splash covers it
}

TEST_F(StartupModuleTest, RoutesWithoutViewOrMatchingTodoFallThrough) {
    // canHandle claims these two paths, yet response gives nothing for them, so a claimed URL does
    // not guarantee a view.
    EXPECT_FALSE(StartupModule::response(startupRoute("//startup/fetchMaintenanceInfo"), {}));
    EXPECT_FALSE(StartupModule::response(startupRoute("//startup/fetchAppUpdateData"), {}));
    // The root route needs content that can be shown; an int is no view, so there is no answer.
    EXPECT_FALSE(StartupModule::response(startupRoute("//startup"), std::any(42)));
    EXPECT_FALSE(StartupModule::response(startupRoute("//Startup"), std::any(Text("root"))));
}

TEST_F(StartupModuleTest, ATodoRouteAnswersItsActionAndTheFirstOfTwoWins) {
    // The list order decides. The entry without a route is passed over, and the first of the two
    // equal routes answers.
    TodoStorage::shared().todos = std::vector<TodoBuilder>{
        TodoBuilder{std::nullopt, [] { return ModularResponse::makeView([] { return Text("never"); }); }},
        todo("first", "//startup/review", "first answer"),
        todo("second", "//startup/review", "second answer"),
        todo("other host", "//accounts/review", "other"),
    };
    auto answer = StartupModule::response(startupRoute("//startup/review"), std::any(Text("ignored")));
    ASSERT_TRUE(answer && answer->as<ModularResponse::view>());
    TestHost host(answer->as<ModularResponse::view>()->content);
    EXPECT_TRUE(host.exists(byText("first answer")));
    EXPECT_FALSE(StartupModule::response(startupRoute("//accounts/review"), {}));
    // The query makes the URL differ from the stored route, so matching takes in more than the
    // path.
    EXPECT_FALSE(StartupModule::response(startupRoute("//startup/review?x=1"), {}));
}

TEST(TermsConditionCheckTest, PassesAtOnceWithAnEmptyList) {
    // The optional tells an empty list that was delivered from no delivery at all.
    std::optional<Results> received;
    bool failed = false;
    auto subscription = TermsConditionCheck{}.run(nullptr, nullptr).sink(
        [&](const Completion<StartupCheckErrorCase>& c) { failed = c.isFailure(); },
        [&](const Results& r) { received = r; });
    ASSERT_TRUE(received);
    EXPECT_TRUE(received->empty());
    EXPECT_FALSE(failed);
}

TEST(AnyStartupCheckTest, PassesTheCallbacksThroughUnchanged) {
    int restarts = 0, continues = 0;
    AnyStartupCheck check([](std::function<void()> restart, std::function<void()> proceed) {
        restart();
        proceed();
        return passingStartupCheckAnswer();
    });
    auto subscription = check.run([&] { ++restarts; }, [&] { ++continues; })
                            .sink([](const Completion<StartupCheckErrorCase>&) {}, [](const Results&) {});
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(continues, 1);
}

} // namespace
} // namespace hvk
