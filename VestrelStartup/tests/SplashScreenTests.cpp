#include "StartupTestSupport.h"
#include "VestrelStartup/SplashScreen.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace startup_test;

class SplashScreenModelTest : public ::testing::Test {
protected:
    void TearDown() override { TodoStorage::shared().todos = std::vector<TodoBuilder>{}; }

    std::shared_ptr<SplashScreenViewModel> model(std::vector<std::shared_ptr<ScriptedCheck::Script>> scripts) {
        return std::make_shared<SplashScreenViewModel>(checkerOf(std::move(scripts)), main);
    }
    void finishAnimation(SplashScreenViewModel& m) { m.areAnimationsFinished = true; }

    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
};

TEST_F(SplashScreenModelTest, AnEmptyListFinishesAtOnceAndEmptiesTheTodoStore) {
    TodoStorage::shared().todos = std::vector<TodoBuilder>{todo("old", "//startup/old")};
    auto m = model({});
    m->startChecks();
    EXPECT_FALSE(m->areStartUpChecksFinished); // delivered through the main queue
    main->advance();
    EXPECT_TRUE(m->areStartUpChecksFinished);
    EXPECT_TRUE(TodoStorage::shared().todos.value().empty());
    EXPECT_TRUE(m->showSplashScreen.value());
    finishAnimation(*m);
    EXPECT_FALSE(m->showSplashScreen.value());
}

TEST_F(SplashScreenModelTest, TheFirstViewInArrivalOrderIsShownAndEveryTodoStored) {
    auto late = script(clock, 300ms, {{todo("late", "//startup/late"), Text("late view")}});
    auto early = script(clock, 100ms, {{todo("early", "//startup/early"), Text("early view")}});
    auto m = model({late, early});
    finishAnimation(*m);
    m->startChecks();
    clock->advance(300ms);
    main->advance();
    ASSERT_TRUE(m->nonBlockingErrorView.value());
    TestHost host(*m->nonBlockingErrorView.value());
    EXPECT_TRUE(host.exists(byText("early view")));
    const auto& todos = TodoStorage::shared().todos.value();
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0].item->title, "early");
    EXPECT_EQ(todos[1].item->title, "late");
    EXPECT_TRUE(m->isNonBlockingErrorViewShown.value());
    EXPECT_TRUE(m->showSplashScreen.value());

    early->onContinue();
    EXPECT_FALSE(m->showSplashScreen.value());
    EXPECT_TRUE(m->nonBlockingErrorView.value()); // leaves together with the splash
}

TEST_F(SplashScreenModelTest, ABlockAfterATodoKeepsTheStoredTodosAndDropsTheView) {
    TodoStorage::shared().todos = std::vector<TodoBuilder>{todo("kept", "//startup/kept")};
    auto passing = script(clock, 100ms, {{todo("new", "//startup/new"), Text("view")}});
    auto blocking = script(clock, 200ms);
    blocking->failure = blockingFailure("blocked");
    auto m = model({passing, blocking});
    m->startChecks();
    clock->advance(200ms);
    main->advance();
    ASSERT_TRUE(m->errorCase.value());
    EXPECT_TRUE(std::holds_alternative<StartupCheckErrorCase::check>(m->errorCase.value()->value));
    EXPECT_FALSE(m->nonBlockingErrorView.value());
    EXPECT_FALSE(m->areStartUpChecksFinished);
    ASSERT_EQ(TodoStorage::shared().todos.value().size(), 1u);
    EXPECT_EQ(TodoStorage::shared().todos.value()[0].item->title, "kept");
}

TEST_F(SplashScreenModelTest, ContinueWithoutAShownViewChangesNothing) {
    auto s = script(clock, 0ms);
    auto m = model({s});
    m->startChecks();
    clock->advance();
    main->advance();
    EXPECT_TRUE(m->showSplashScreen.value());
    s->onContinue();
    EXPECT_TRUE(m->showSplashScreen.value()); // the animation is still running
    finishAnimation(*m);
    EXPECT_FALSE(m->showSplashScreen.value());
}

TEST_F(SplashScreenModelTest, TwoRestartsBothDeliverAndTheLaterOverwrites) {
    auto s = script(clock, 100ms, {{todo("first", "//startup/a"), std::nullopt}});
    auto m = model({s});
    m->startChecks();
    clock->advance(100ms);
    main->advance();
    ASSERT_EQ(s->runs, 1);
    s->answer = {{todo("second", "//startup/b"), Text("second view")}};
    s->onRestart();
    s->onRestart();
    EXPECT_EQ(s->runs, 3);
    clock->advance(100ms);
    main->advance();
    ASSERT_EQ(TodoStorage::shared().todos.value().size(), 1u);
    EXPECT_EQ(TodoStorage::shared().todos.value()[0].item->title, "second");
    EXPECT_TRUE(m->nonBlockingErrorView.value());
    EXPECT_EQ(m->subscriptions.size(), 3u);
}

TEST_F(SplashScreenModelTest, ARestartClearsTheBlockingFailureAtOnce) {
    auto s = script(clock, 100ms);
    s->failure = blockingFailure("blocked");
    auto m = model({s});
    m->startChecks();
    clock->advance(100ms);
    main->advance();
    ASSERT_TRUE(m->errorCase.value());
    s->failure.reset();
    s->onRestart();
    EXPECT_FALSE(m->errorCase.value());
    clock->advance(100ms);
    main->advance();
    EXPECT_TRUE(m->areStartUpChecksFinished);
}

TEST_F(SplashScreenModelTest, AReleasedModelDropsResultsAndItsCallbacksDoNothing) {
    auto s = script(clock, 100ms, {{todo("late", "//startup/late"), std::nullopt}});
    {
        auto m = model({s});
        m->startChecks();
    }
    clock->advance(100ms);
    main->advance();
    EXPECT_TRUE(TodoStorage::shared().todos.value().empty());
    s->onRestart();
    s->onContinue();
    EXPECT_EQ(s->runs, 1);
}

// The modifier on its own clock: the splash leaves once both the animation (1.8 s) and the checks are done.
class SplashScreenModifierTest : public ::testing::Test {
protected:
    void SetUp() override { ensureFontProvider(); }
    void TearDown() override {
        Container::shared().register_<StartupChecker>([] { return StartupChecker{}; });
        TodoStorage::shared().todos = std::vector<TodoBuilder>{};
    }
    TestHost hostWith(std::vector<std::shared_ptr<ScriptedCheck::Script>> scripts) {
        auto checker = checkerOf(std::move(scripts));
        Container::shared().register_<StartupChecker>([checker] { return checker; });
        return TestHost(Text("app content").modifier(SplashScreenViewModifier{clock}));
    }
    void advance(TestHost& host, std::chrono::nanoseconds by) {
        clock->advance(by);
        host.runUntilIdle();
    }

    double progressOpacity(TestHost& host) {
        return host.find(byIdentifier("splash_progress")).element().opacity;
    }

    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
};

TEST_F(SplashScreenModifierTest, ChecksThatPassEarlyStillWaitForTheAnimation) {
    struct Case {
        std::chrono::nanoseconds answerAfter, contentAt;
    };
    const Case cases[] = {{0ms, 1800ms}, {200ms, 1800ms}, {5s, 5s}};
    for (const auto& c : cases) {
        auto host = hostWith({script(clock, c.answerAfter)});
        EXPECT_TRUE(host.exists(byIdentifier("splash_screen")));
        advance(host, c.contentAt - 1ms);
        EXPECT_FALSE(host.exists(byText("app content"))) << c.contentAt.count();
        advance(host, 1ms);
        EXPECT_TRUE(host.exists(byText("app content"))) << c.contentAt.count();
        EXPECT_FALSE(host.exists(byIdentifier("splash_screen")));
        clock->run();
    }
}

TEST_F(SplashScreenModifierTest, TheProgressIndicatorShowsFromTheEndOfTheAnimation) {
    auto host = hostWith({script(clock, 5s)});
    advance(host, 1799ms);
    EXPECT_EQ(progressOpacity(host), 0);
    advance(host, 1ms);
    EXPECT_EQ(progressOpacity(host), 1);
    EXPECT_FALSE(host.exists(byText("app content")));
    advance(host, 4s);
    EXPECT_TRUE(host.exists(byText("app content")));
}

TEST_F(SplashScreenModifierTest, ABlockingViewShowsOnlyOnceTheAnimationIsOver) {
    auto blocking = script(clock, 500ms);
    blocking->failure = blockingFailure("update needed");
    auto host = hostWith({blocking});
    advance(host, 600ms);
    EXPECT_FALSE(host.exists(byText("update needed")));
    advance(host, 1200ms);
    EXPECT_TRUE(host.exists(byText("update needed")));
    EXPECT_FALSE(host.exists(byText("app content")));
}

TEST_F(SplashScreenModifierTest, ATechnicalFailureShowsTheErrorPageAndLeavingItShowsTheLogoAgain) {
    auto failing = script(clock, 100ms);
    failing->failure = StartupCheckErrorCase{StartupCheckErrorCase::api{Error(std::runtime_error("down"))}};
    auto host = hostWith({failing});
    advance(host, 200ms);
    EXPECT_TRUE(host.exists(byText(L10n::general_data_cant_be_loaded_screen_title())));
    host.find(byText(L10n::offline_error_retry_button_text())).interactiveAncestor().tap();
    EXPECT_FALSE(host.exists(byText(L10n::general_data_cant_be_loaded_screen_title())));
    EXPECT_TRUE(host.exists(byIdentifier("splash_progress")));
    EXPECT_EQ(failing->runs, 1); // the splash starts no new run
}

TEST_F(SplashScreenModifierTest, TheBackgroundAndBothLogosChangeWithOneEaseInOutOfFourTenths) {
    auto host = hostWith({script(clock, 5s)});
    const auto logos = host.findAll(byKind(ElementKind::image));
    ASSERT_EQ(logos.size(), 2u);
    auto animationOf = [](const Element& e) { return e.drawing ? e.drawing->animation : std::nullopt; };
    for (const auto& logo : logos)
        EXPECT_EQ(animationOf(logo.element()), Animation::easeInOut(0.4));
    const Element& stack = host.find(byIdentifier("splash_logos")).element();
    EXPECT_EQ(animationOf(stack), Animation::easeInOut(0.4));
    advance(host, 1400ms);
    EXPECT_EQ(host.findAll(byKind(ElementKind::image))[1].element().opacity, 1);
}

} // namespace
} // namespace hvk
