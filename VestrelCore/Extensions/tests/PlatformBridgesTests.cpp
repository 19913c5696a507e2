/*
 * Checks the bridges between reactive code and platform services: appearance callbacks on views,
 * notification permission, small scene, URL and file helpers, and cookies that follow the login
 * state. The asynchronous tests use TestScheduler queues or a TestHost, so queued work waits until
 * the test advances a scheduler or runs the host until idle. Small fakes reply to or record the
 * calls a platform object would receive. Assertions placed between the advances therefore pin down
 * order as well as results.
 */
#include "VestrelCore/Extensions/PlatformBridges.h"

#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "net/HTTPCookieStorage.h"
#include "notifications/UNUserNotificationCenter.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace hvk {
namespace {

TEST(AppearanceBridges, RunTheFirstActionEachTimeTheViewAppearsOrGoes) {
    int willAppear = 0, firstDidAppear = 0, laterDidAppear = 0, willDisappear = 0;
    auto shown = Binding<bool>::variable(true);
    auto generation = Binding<int>::variable(0);
    // Holds raw pointers to the counters of the test body. The counters are declared before the
    // host and so outlive it, which the closures built in body rely on.
    struct Screen {
        Binding<bool> shown;
        Binding<int> generation;
        int *willAppear, *firstDidAppear, *laterDidAppear, *willDisappear;
        AnyView body() const {
            // The closures capture copies of these pointers rather than this, so they do not
            // depend on how long this Screen value lives.
            auto* w = willAppear;
            // Generation 0 counts in firstDidAppear and later generations in laterDidAppear, so
            // the two counters tell which closure the controller really ran.
            auto* d = generation.get() == 0 ? firstDidAppear : laterDidAppear;
            auto* g = willDisappear;
            auto screen = onUIKitWillDisappear(
                onUIKitDidAppear(
                    onUIKitWillAppear(Text("screen " + std::to_string(generation.get())), [w] { ++*w; }),
                    [d] { ++*d; }),
                [g] { ++*g; });
            return If(shown.get(), screen);
        }
    };
    TestHost host(Screen{shown, generation, &willAppear, &firstDidAppear, &laterDidAppear, &willDisappear});
    host.runUntilIdle();
    EXPECT_EQ(willAppear, 1);
    EXPECT_EQ(firstDidAppear, 1);
    EXPECT_EQ(willDisappear, 0);

    generation.set(1); // an update with a new action keeps the first one
    host.viewHost().render();
    host.runUntilIdle();
    EXPECT_EQ(firstDidAppear, 1);
    EXPECT_EQ(laterDidAppear, 0);

    // Taking the screen out of the tree ends the appearance, which runs the disappear action
    // exactly once.
    shown.set(false);
    host.viewHost().render();
    host.runUntilIdle();
    EXPECT_EQ(willDisappear, 1);
    shown.set(true);
    host.viewHost().render();
    host.runUntilIdle();
    // Both generations share this counter, so it reaches 2: one for each appearance, none for the
    // update in between.
    EXPECT_EQ(willAppear, 2);
    EXPECT_EQ(laterDidAppear, 1); // a new controller for the new appearance
}

TEST(AppearanceBridges, ControllerActionsStartAsNoOps) {
    UIAppearDisappearViewController controller;
    // No action has been assigned yet, so these calls pass only if the default actions can be
    // called.
    controller.viewWillAppear();
    controller.viewDidAppear();
    controller.viewWillDisappear();
    int runs = 0;
    controller.didAppearAction = [&] { ++runs; };
    controller.viewDidAppear();
    EXPECT_EQ(runs, 1);
}

// Takes the place of the system prompt. It replies from inside present, before present returns, so
// no user step has to be simulated. Set answer before the center can ask.
struct Scripted final : NotificationPermissionPresenter {
    NotificationPermissionAnswer answer;
    int asked = 0;
    void present(const NotificationPermissionRequest&,
                 std::function<void(NotificationPermissionAnswer)> reply) override {
        ++asked;
        reply(answer);
    }
};

TEST(NotificationPermission, PublishersDeliverOnceOnTheGivenQueue) {
    for (bool allow : {true, false}) {
        // Two separate schedulers let the test turn the answer queue and the main queue by hand
        // and see which of them a result is still waiting for.
        auto answers = std::make_shared<TestScheduler>();
        auto main = std::make_shared<TestScheduler>();
        auto center = std::make_shared<UNUserNotificationCenter>(
            answers, main, std::make_shared<NotificationApplication>(main));
        auto presenter = std::make_shared<Scripted>();
        presenter->answer =
            allow ? NotificationPermissionAnswer::allow : NotificationPermissionAnswer::dontAllow;
        center->setPermissionPresenter(presenter);

        std::vector<bool> granted;
        int finished = 0;
        auto request = requestAuthorizationPublisher(center, main)
                           .sink([&](const auto&) { ++finished; }, [&](bool g) { granted.push_back(g); });
        answers->advance();
        EXPECT_TRUE(granted.empty()); // not before the main queue runs
        // The request passes over both queues, so each gets another turn before the result is
        // checked.
        main->advance();
        answers->advance();
        main->advance();
        // Comparing the whole vector checks count and value together. A refusal arrives as an
        // ordinary false followed by completion, not as a missing value.
        EXPECT_EQ(granted, std::vector<bool>{allow});
        EXPECT_EQ(finished, 1);

        std::vector<UNAuthorizationStatus> statuses;
        auto status = authorizationStatusPublisher(center, main)
                          .sink([](const auto&) {}, [&](UNAuthorizationStatus s) { statuses.push_back(s); });
        // More turns than one let the hops between the queues finish and would also reveal a
        // second delivery, because exactly one status is expected.
        for (int i = 0; i < 3; ++i) {
            answers->advance();
            main->advance();
        }
        // The status comes from the answer given to the request above, so this half depends on
        // using the same center after that request.
        EXPECT_EQ(statuses,
                  std::vector{allow ? UNAuthorizationStatus::authorized : UNAuthorizationStatus::denied});
    }
}

TEST(PlatformHelpers, ActiveWindowSceneUrlIdentityAndFiles) {
    using S = SceneActivationState;
    // An empty list or one with only background and inactive scenes gives no result;
    // foregroundInactive does not count as active.
    EXPECT_FALSE(activeWindowScene({}));
    EXPECT_FALSE(activeWindowScene({{"a", S::background}, {"b", S::foregroundInactive}}));
    EXPECT_EQ(
        activeWindowScene({{"a", S::background}, {"b", S::foregroundActive}, {"c", S::foregroundActive}})
            ->identifier,
        "b");
    // The first active scene decides, even when it is no window scene.
    EXPECT_FALSE(activeWindowScene({{"car", S::foregroundActive, false}, {"b", S::foregroundActive}}));

    // The two URLs are parsed separately, so equal ids must come from their content and not from a
    // shared object.
    auto a = URL::parse("https://bank.example/a?x=1");
    auto b = URL::parse("https://bank.example/a?x=1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(urlId(*a), urlId(*b));
    // A web URL gives no data even though it is well formed; below, the URL of an existing file
    // does.
    EXPECT_FALSE(securityScopedData(*a));

    ScopedTemporaryDirectory dir;
    auto path = dir.path() / "attachment.bin";
    // The explicit length 6 keeps the zero byte and the x; without it the string would end after
    // the four characters of %PDF. The temporary stream closes at the end of the statement, so the
    // bytes are written before the file is read.
    std::ofstream(path, std::ios::binary) << std::string("%PDF\0x", 6);
    auto data = securityScopedData(URL::fileURL(path.string()));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 6u);
    EXPECT_FALSE(securityScopedData(URL::fileURL((dir.path() / "missing").string())));
    EXPECT_FALSE(securityScopedData(URL::fileURL(dir.path().string()))); // a folder is no file
    EXPECT_EQ(lightGrey().components(), (Color::RGBA{0.77, 0.77, 0.77, 1}));
}

// Notes cookie names in call order and counts cache clears, without storing or removing anything
// itself.
struct RecordingStore final : WebViewDataStore {
    std::vector<std::string> set, deleted;
    int cacheClears = 0;
    void setCookie(const HTTPCookie& c) override { set.push_back(c.name); }
    void deleteCookie(const HTTPCookie& c) override { deleted.push_back(c.name); }
    void clearCaches() override { ++cacheClears; }
};

TEST(WebViewCookies, FollowTheSessionState) {
    auto main = std::make_shared<TestScheduler>();
    CurrentValueSubject<AuthState, Never> state(AuthState::notAuthenticated{});
    auto cookies = std::make_shared<HTTPCookieStorage>();
    auto bank = URL::parse("https://bank.example/");
    ASSERT_TRUE(bank);
    HTTPCookie session;
    session.name = "SESSION";
    session.value = "1";
    session.domain = "bank.example";
    // The cookie goes into the shared storage, not into the recording store, so a name that turns
    // up there was passed on by the sync.
    cookies->setCookies({session}, bank, std::nullopt);
    auto store = std::make_shared<RecordingStore>();
    // A current-value subject hands its present state to a new subscriber, so there is work to do
    // before the first send.
    auto sync = syncCookiesWithAuthenticationState(store, state, cookies, main);
    main->advance(); // the current state first: not authenticated
    EXPECT_EQ(store->deleted, std::vector<std::string>{"SESSION"});
    EXPECT_EQ(store->cacheClears, 1);

    // Neither a login with removeAuth false nor a logout in progress sets cookies or clears
    // caches, so the count stays at 1 from the first state.
    state.send(AuthState::loggedIn{.removeAuth = false});
    state.send(AuthState::loadingLogout{});
    main->advance();
    EXPECT_TRUE(store->set.empty());
    EXPECT_EQ(store->cacheClears, 1);

    // With removeAuth true the session cookie is copied from the storage into the store.
    state.send(AuthState::loggedIn{.removeAuth = true});
    main->advance();
    EXPECT_EQ(store->set, std::vector<std::string>{"SESSION"});

    sync.cancel();
    // This state cleared the caches at the start; after the cancel it must not, so the count is
    // still 1.
    state.send(AuthState::notAuthenticated{});
    main->advance();
    EXPECT_EQ(store->cacheClears, 1);
}

} // namespace
} // namespace hvk
