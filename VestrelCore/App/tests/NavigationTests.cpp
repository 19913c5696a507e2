#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using app_test::url;
using Screens = app_test::ScriptedModule<3>;
using Type = NavigationModel::NavigationType;

/// A root level with its modifier in a test host; presented routes "//nav/<name>" show "<name>".
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Levels of other tests that no window showed may have left dismissals behind.
        NavigationModel::discardPendingDismissCompletions();
        app_test::ensureFontProvider();
        Screens::ensureRegistered();
        Screens::answers()["nav"] = [](const URL& u, const std::any&) -> std::optional<ModularResponse> {
            if (u.path() == "/data")
                return ModularResponse::makeData(1);
            return app_test::textScreen("screen" + u.path());
        };
    }

    /// Runs the level's queue and the host's render turns until both are idle.
    void pump() {
        for (int i = 0; i < 50; ++i) {
            scheduler->advance();
            host.runUntilIdle();
            if (scheduler->pendingCount() == 0 && host.scheduler()->pendingCount() == 0)
                break;
        }
    }
    void presentAndPump(const char* route, Type type = Type::sheet) {
        root->present(url(route), {}, type);
        pump();
    }
    std::size_t depth() {
        std::size_t count = 0;
        for (auto level = root->child(); level; level = level->child())
            ++count;
        return count;
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(scheduler);
    TestHost host{navigationModifier(Text("root"), root).environmentObject(AppCore::sharedPointer())};
};

TEST_F(NavigationTest, PresentGoesToTheInnermostLevelAndTwoEarlyPresentsHitTheSameLevel) {
    root->present(url("//nav/first"), {}, Type::sheet);
    root->present(url("//nav/second"), {}, Type::sheet);
    pump();
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(root->state.value()->url, url("//nav/second"));
    EXPECT_TRUE(host.exists(byText("screen/second")));

    presentAndPump("//nav/over");
    EXPECT_EQ(depth(), 2u);
    EXPECT_TRUE(root->isPresenting.value());
    EXPECT_TRUE(root->child()->isPresenting.value());
    EXPECT_EQ(host.presented().size(), 2u);

    // Where each level stands.
    EXPECT_FALSE(root->isPresented());
    EXPECT_FALSE(root->isNested());
    EXPECT_TRUE(root->child()->isPresented());
    EXPECT_FALSE(root->child()->isNested());
    EXPECT_TRUE(root->child()->child()->isPresented());
    EXPECT_TRUE(root->child()->child()->isNested());
}

TEST_F(NavigationTest, EachTypeIsShownOnlyByItsOwnPresentation) {
    presentAndPump("//nav/cover", Type::fullScreen);
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].kind, PresentedInfo::Kind::fullScreenCover);
    root->dismiss();
    pump();
    presentAndPump("//nav/sheet", Type::sheet);
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].kind, PresentedInfo::Kind::sheet);
    EXPECT_EQ(root->state.value()->id(), "sheet//nav/sheet");
}

TEST_F(NavigationTest, DismissRunsItsCompletionOnceThePresentationIsGone) {
    presentAndPump("//nav/one");
    int ran = 0;
    root->dismiss([&] { ++ran; });
    pump();
    EXPECT_FALSE(root->isPresenting.value());
    EXPECT_TRUE(host.presented().empty());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

TEST_F(NavigationTest, DismissWithNothingPresentedLeavesNothingForALaterSwipe) {
    int ran = 0;
    root->dismiss([&] { ++ran; });
    pump();
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);

    presentAndPump("//nav/swiped");
    host.dismissTop(); // the user swipes the sheet away
    pump();
    EXPECT_FALSE(root->isPresenting.value());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

// A screen closed in the turn that opened it (a request answered at once) is never drawn, so
// no window reports its close: its completion runs then, and nothing is left for the next close.
TEST_F(NavigationTest, APresentationClosedBeforeItWasDrawnRunsItsCompletionAndLeavesNothingPending) {
    presentAndPump("//nav/under");
    int ran = 0;
    root->present(url("//nav/brief"), {}, Type::sheet, [&] { root->dismiss([&] { ++ran; }); });
    pump();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
    EXPECT_FALSE(root->child()->isPresenting.value());

    // The next screen over it goes only when it is itself closed, and then alone.
    presentAndPump("//nav/target");
    EXPECT_TRUE(host.exists(byText("screen/target")));
    host.dismissTop(); // the user swipes it away
    pump();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(host.exists(byText("screen/under")));
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

// Closed and opened again in one turn, the same route takes the place of the screen before in
// the window, which then reports no close for that one: its completion runs all the same.
TEST_F(NavigationTest, TheSameRouteClosedAndOpenedInOneTurnRunsTheCompletion) {
    presentAndPump("//nav/same");
    int ran = 0;
    root->dismiss([&] { ++ran; });
    root->present(url("//nav/same"), {}, Type::sheet);
    pump();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(host.exists(byText("screen/same")));
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

// Two closes in flight: each completion waits for the presentation its own dismiss closed.
TEST_F(NavigationTest, EachCompletionRunsWhenItsOwnPresentationHasGone) {
    host.completeDismissalsAtOnce = false;
    presentAndPump("//nav/outer");
    presentAndPump("//nav/inner");
    std::vector<std::string> ran;
    root->dismiss([&] { ran.push_back("inner"); });
    pump();
    root->dismiss([&] { ran.push_back("outer"); });
    pump();
    EXPECT_TRUE(ran.empty()) << "both still closing";
    host.completeDismissals();
    pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(depth(), 0u);
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

TEST_F(NavigationTest, DismissAllClosesEveryLevelThenRunsItsCompletionOnce) {
    for (const char* route : {"//nav/1", "//nav/2", "//nav/3", "//nav/4", "//nav/5"})
        presentAndPump(route);
    ASSERT_EQ(depth(), 5u);
    int finished = 0;
    root->dismissAll([&] { ++finished; });
    pump();
    EXPECT_EQ(depth(), 0u);
    EXPECT_TRUE(host.presented().empty());
    scheduler->advance(std::chrono::seconds(1));
    pump();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);

    // With nothing shown the completion still comes, on the queue.
    root->dismissAll([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    pump();
    EXPECT_EQ(finished, 2);
}

// A logout closes the session's screens; the next session's first one may come while they still
// close (a slow close, a quick login) and must stay. One asked for before the call but not yet
// shown is the session's and goes.
TEST_F(NavigationTest, DismissAllLeavesAScreenAskedForAfterItOpen) {
    host.completeDismissalsAtOnce = false;
    presentAndPump("//nav/old");
    root->present(url("//nav/opening"), {}, Type::sheet); // asked for, not yet shown
    int finished = 0;
    root->dismissAll([&] { ++finished; });
    pump();
    host.completeDismissals();
    pump();
    EXPECT_FALSE(root->isPresenting.value()) << "the screen still opening at the call goes too";

    presentAndPump("//nav/older");
    root->dismissAll([&] { ++finished; });
    pump(); // "older" is closing
    presentAndPump("//nav/next");
    host.completeDismissals();
    pump();
    scheduler->advance(std::chrono::seconds(1));
    pump();
    host.completeDismissals();
    pump();
    ASSERT_TRUE(root->state.value());
    EXPECT_EQ(root->state.value()->url, url("//nav/next"));
    EXPECT_TRUE(host.exists(byText("screen/next")));
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

TEST_F(NavigationTest, APresentAskedWhileItsLevelClosesOpensOnTheLevelStillShown) {
    // The consent closes and, before its close has run, the next request asks for its screen:
    // asked from the closing screen's level, it opens on the level under it instead of nowhere.
    presentAndPump("//nav/consent");
    root->dismiss();
    root->present(url("//nav/request"), {}, Type::sheet);
    pump();
    ASSERT_TRUE(root->state.value());
    EXPECT_EQ(root->state.value()->url, url("//nav/request"));
    EXPECT_TRUE(root->child()->isShown());
    EXPECT_TRUE(host.exists(byText("screen/request")));
    EXPECT_FALSE(host.exists(byText("screen/consent")));
}

TEST_F(NavigationTest, ALevelClosesItsOwnPresentationAndNothingOpenedAfterIt) {
    presentAndPump("//nav/list");
    presentAndPump("//nav/summary");
    auto list = root->child();
    auto summary = list->child();
    ASSERT_TRUE(summary && summary->isShown());

    // From the summary's own level: the summary closes, the list under it stays, and so does a
    // screen opened from the list within the later pass's second.
    summary->dismissAll();
    pump();
    EXPECT_EQ(depth(), 1u);
    EXPECT_FALSE(summary->isShown());
    presentAndPump("//nav/next");
    scheduler->advance(std::chrono::seconds(1));
    pump();
    ASSERT_EQ(depth(), 2u);
    EXPECT_EQ(list->state.value()->url.absoluteString(), "//nav/next");

    // A dismissal asked for on the closed level finds its presentation gone.
    summary->dismiss();
    pump();
    EXPECT_EQ(depth(), 2u);
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

TEST_F(NavigationTest, ReplaceSwapsTheInnermostScreen) {
    presentAndPump("//nav/a");
    root->child()->replace(url("//nav/b"), {}, Type::sheet);
    pump();
    ASSERT_EQ(depth(), 1u);
    EXPECT_EQ(root->state.value()->url, url("//nav/b"));

    root->child()->replace(url("//nav/b"), {}, Type::sheet); // same route, first level: only closes
    pump();
    EXPECT_EQ(depth(), 0u);

    presentAndPump("//nav/a");
    presentAndPump("//nav/c");
    root->child()->child()->replace(url("//nav/c"), {}, Type::sheet); // same route, second level: reopens
    pump();
    ASSERT_EQ(depth(), 2u);
    EXPECT_EQ(root->child()->state.value()->url, url("//nav/c"));
}

TEST_F(NavigationTest, ActionForRoutePushesViewsAndResetsOtherAnswers) {
    auto route = Binding<std::optional<URL>>::variable(url("//nav/data"));
    TestHost pushing(NavigationStack(AnyView(NavigationActionForRoute{route}))
                         .environmentObject(AppCore::sharedPointer())
                         .environmentObject(root));
    pushing.runUntilIdle();
    EXPECT_FALSE(route.get().has_value());

    auto pushed = Binding<std::optional<URL>>::variable(url("//nav/pushed"));
    TestHost pushingView(NavigationStack(AnyView(NavigationActionForRoute{pushed}))
                             .environmentObject(AppCore::sharedPointer())
                             .environmentObject(root));
    EXPECT_TRUE(pushingView.exists(byText("screen/pushed")));
    pushingView.goBack();
    EXPECT_FALSE(pushed.get().has_value());
}

/// A screen above the level's modifier that renders again whenever `tick` changes.
struct Ticker : ObservableObject {
    Published<int> tick{this, 0};
};
struct TickingRoot {
    std::shared_ptr<Ticker> ticker;
    std::shared_ptr<NavigationModel> level;
    AnyView body(ViewContext& cx) const {
        auto& t = cx.observedObject(ticker);
        return navigationModifier(Text("tick " + std::to_string(t.tick.get())), level);
    }
};

TEST_F(NavigationTest, APresentedRouteIsResolvedOncePerPresentationHoweverOftenItsParentRenders) {
    // Resolving a route may act (open the settings, send a request): once per presentation.
    int resolved = 0;
    Screens::answers()["counted"] = [&resolved](const URL&,
                                                const std::any&) -> std::optional<ModularResponse> {
        ++resolved;
        return app_test::textScreen("counted");
    };
    auto ticker = std::make_shared<Ticker>();
    auto level = std::make_shared<NavigationModel>(scheduler);
    TestHost ticking{AnyView(TickingRoot{ticker, level}).environmentObject(AppCore::sharedPointer())};
    auto pumpTicking = [&] {
        for (int i = 0; i < 50 && (scheduler->pendingCount() || ticking.scheduler()->pendingCount()); ++i) {
            scheduler->advance();
            ticking.runUntilIdle();
        }
    };
    level->present(url("//counted"), {}, Type::fullScreen);
    pumpTicking();
    ASSERT_TRUE(ticking.exists(byText("counted")));
    for (int i = 1; i <= 3; ++i) {
        ticker->tick = i;
        pumpTicking();
        EXPECT_TRUE(ticking.exists(byText("tick " + std::to_string(i))));
    }
    EXPECT_EQ(resolved, 1);

    // The same route again, after it closed, is a new presentation.
    level->dismiss();
    pumpTicking();
    level->present(url("//counted"), {}, Type::fullScreen);
    pumpTicking();
    ticker->tick = 9;
    pumpTicking();
    EXPECT_TRUE(ticking.exists(byText("counted")));
    EXPECT_EQ(resolved, 2);
    Screens::answers().erase("counted");
}

struct ContextProbe {
    AnyView body(ViewContext& cx) const {
        auto modal = cx.environment<ModalContextKey>() == ModalContext::modal ? "modal" : "root";
        auto drill = cx.environment<DrillDownContextKey>() == DrillDownContext::start ? "start" : "details";
        return Text(std::string(modal) + "/" + drill);
    }
};

TEST(PresentationContextTest, DefaultsAndSetValues) {
    TestHost plain{AnyView(ContextProbe{})};
    EXPECT_TRUE(plain.exists(byText("modal/start")));
    TestHost set{drillDownContext(modalContext(AnyView(ContextProbe{}), ModalContext::root),
                                  DrillDownContext::details)};
    EXPECT_TRUE(set.exists(byText("root/details")));
}

TEST(NavigationTypeTest, RawValuesRoundTrip) {
    EXPECT_EQ(NavigationModel::navigationType("sheet"), Type::sheet);
    EXPECT_EQ(NavigationModel::navigationType("fullScreen"), Type::fullScreen);
    EXPECT_EQ(NavigationModel::navigationType("cover"), std::nullopt);
    EXPECT_EQ(NavigationModel::rawValue(Type::fullScreen), "fullScreen");
}

} // namespace
} // namespace hvk
