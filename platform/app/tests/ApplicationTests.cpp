/*
 * Runs an application on its own notification centre with a recording pair of delegates, then
 * compares the calls and notifications gathered in one shared log. The app delegate's
 * configuration makes the scene delegate, which makes two windows on connecting: a shown one and a
 * hidden cover. Most tests launch through the fixture, and some clear the log first where earlier
 * entries would get in the way. They check order, state, URL routing, window stacking and
 * teardown.
 */
#include "app/Application.h"
#include "app/Window.h"
#include "dispatch/TestScheduler.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Calls = std::vector<std::string>;

/// Writes every call it hears of, and the URLs it is handed, into one shared log.
class RecordingSceneDelegate final : public SceneDelegateProtocol {
public:
    explicit RecordingSceneDelegate(std::shared_ptr<Calls> log)
        : log_(std::move(log)) {}
    // The role and URLs are logged before any window exists. The cover is made second, so it
    // stacks above the main window, and it starts hidden because only the first is made visible
    // here.
    void willConnectTo(Scene& scene, const SceneSession& session,
                       const SceneConnectionOptions& options) override {
        std::string urls;
        for (const auto& context : options.urlContexts)
            urls += " " + context.url.absoluteString();
        log_->push_back("willConnectTo " + session.role + urls);
        window = std::make_shared<Window>(scene);
        window->setRootView(Text("main screen"));
        window->makeKeyAndVisible();
        cover = std::make_shared<Window>(scene);
        cover->setRootView(Text("cover"));
    }
    void openURLContexts(Scene&, const std::vector<OpenURLContext>& contexts) override {
        for (const auto& context : contexts)
            log_->push_back("openURLContexts " + context.url.absoluteString());
    }
    void sceneDidBecomeActive(Scene&) override { log_->push_back("didBecomeActive"); }
    void sceneWillResignActive(Scene&) override { log_->push_back("willResignActive"); }
    void sceneWillEnterForeground(Scene&) override { log_->push_back("willEnterForeground"); }
    void sceneDidEnterBackground(Scene&) override { log_->push_back("didEnterBackground"); }

    std::shared_ptr<Window> window, cover;

private:
    std::shared_ptr<Calls> log_;
};

class RecordingAppDelegate final : public ApplicationDelegate {
public:
    explicit RecordingAppDelegate(std::shared_ptr<Calls> log)
        : log_(std::move(log)) {}
    bool didFinishLaunchingWithOptions(const std::optional<LaunchOptions>& options) override {
        log_->push_back(options ? "didFinishLaunching with options" : "didFinishLaunching");
        return true;
    }
    SceneConfiguration configurationForConnectingSceneSession(const SceneSession&,
                                                              const SceneConnectionOptions&) override {
        log_->push_back("configuration");
        auto log = log_;
        // The lambda runs later, inside `launch`, while the application holds this delegate, so
        // `this` is still valid. Storing the result lets tests reach the same object that the
        // application calls.
        return {std::nullopt, [this, log] {
                    sceneDelegate = std::make_shared<RecordingSceneDelegate>(log);
                    return sceneDelegate;
                }};
    }
    std::shared_ptr<RecordingSceneDelegate> sceneDelegate;

private:
    std::shared_ptr<Calls> log_;
};

// Members are destroyed in reverse order, so the observer token goes first and the application
// goes before the centre it refers to. Keep `log` and `center` above the members that use them.
class ApplicationTest : public ::testing::Test {
protected:
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    NotificationCenter center;
    std::shared_ptr<NotificationApplication> notifications =
        std::make_shared<NotificationApplication>(scheduler);
    std::shared_ptr<Calls> log = std::make_shared<Calls>();
    std::unique_ptr<Application> app = std::make_unique<Application>(center, notifications);
    std::shared_ptr<RecordingAppDelegate> delegate;
    ObserverToken everything = center.addObserver("", [this](const Notification& n) {
        // Only the two kinds other code observes, to keep the tables readable.
        if (n.name == sceneWillEnterForegroundNotification || n.name == sceneDidEnterBackgroundNotification ||
            n.name == applicationDidBecomeActiveNotification)
            log->push_back(n.name);
    });

    void launch(SceneConnectionOptions options = {}) {
        app->launch(
            [this] {
                // Not run on a second launch, which leaves `delegate` pointing at the first one.
                delegate = std::make_shared<RecordingAppDelegate>(log);
                return delegate;
            },
            std::move(options));
    }
};

TEST_F(ApplicationTest, LaunchFinishesConnectsTheSceneWithItsURLsAndBecomesActive) {
    launch({{OpenURLContext{*URL::parse("//accounts/detail")}}});
    // The URL follows the role after a space. The scene's activation is posted too, but the
    // fixture's filter leaves it out. A foreground entry here would mean that launch had passed
    // through that step.
    EXPECT_EQ(*log, (Calls{"didFinishLaunching", "configuration",
                           "willConnectTo windowApplication //accounts/detail", "didBecomeActive",
                           applicationDidBecomeActiveNotification}));
    EXPECT_EQ(app->state(), ApplicationState::active);
    EXPECT_EQ(notifications->applicationState(), UIApplicationState::active);
    ASSERT_NE(app->scene(), nullptr);
    EXPECT_EQ(app->sceneDelegate(), delegate->sceneDelegate);
    // The main window, since the cover was never made key.
    EXPECT_EQ(app->keyWindow(), delegate->sceneDelegate->window.get());

    log->clear();
    launch();
    EXPECT_TRUE(log->empty()) << "a second launch must be ignored";
}

TEST_F(ApplicationTest, EveryChangeOfStatePassesThroughInactive) {
    const std::string resign = "willResignActive";
    const std::string background = "didEnterBackground";
    const std::string foreground = "willEnterForeground";
    const std::string active = "didBecomeActive";
    struct Case {
        ApplicationState from, to;
        Calls calls;
    };
    // Resigning shows only as the delegate's call, because its two notifications are filtered out.
    // Active to background therefore gives three entries: the resign call, the background call and
    // the scene's notification. Rows with equal ends expect nothing, as the loop in `setState`
    // does not run.
    const Case cases[] = {
        {ApplicationState::active, ApplicationState::inactive, {resign}},
        {ApplicationState::active,
         ApplicationState::background,
         {resign, background, sceneDidEnterBackgroundNotification}},
        {ApplicationState::inactive,
         ApplicationState::active,
         {active, applicationDidBecomeActiveNotification}},
        {ApplicationState::inactive,
         ApplicationState::background,
         {background, sceneDidEnterBackgroundNotification}},
        {ApplicationState::background,
         ApplicationState::inactive,
         {foreground, sceneWillEnterForegroundNotification}},
        {ApplicationState::background,
         ApplicationState::active,
         {foreground, sceneWillEnterForegroundNotification, active, applicationDidBecomeActiveNotification}},
        {ApplicationState::active, ApplicationState::active, {}},
        {ApplicationState::background, ApplicationState::background, {}},
    };
    launch();
    for (const auto& c : cases) {
        // Brings the application to the row's start from wherever the last row left it; the log is
        // then cleared so that only the tested move counts.
        app->setState(c.from);
        log->clear();
        app->setState(c.to);
        EXPECT_EQ(*log, c.calls) << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
        EXPECT_EQ(app->state(), c.to);
        EXPECT_EQ(notifications->applicationState(), c.to);
    }
}

TEST_F(ApplicationTest, TheNotificationSideIsInTheBackgroundWhileTheSceneHearsOfIt) {
    launch();
    // Stays empty if the notification is not posted, which fails the comparison as well. The value
    // read inside the observer shows that `enter` ran before the post.
    std::optional<UIApplicationState> seen;
    auto token = center.addObserver(sceneDidEnterBackgroundNotification,
                                    [&](const Notification&) { seen = notifications->applicationState(); });
    app->setState(ApplicationState::background);
    EXPECT_EQ(seen, UIApplicationState::background);
}

TEST_F(ApplicationTest, OpenedURLsReachTheSceneDelegateOnlyOnceConnected) {
    // No scene delegate exists yet, so this URL is dropped rather than kept for the launch.
    app->openURLs({{*URL::parse("file:///tmp/bill.pdf")}});
    EXPECT_TRUE(log->empty());
    launch();
    log->clear();
    app->openURLs({});
    // Two URLs in one call reach the delegate as one list, logged as two entries in the order
    // given.
    app->openURLs({{*URL::parse("file:///tmp/bill.pdf")}, {*URL::parse("//payments")}});
    EXPECT_EQ(*log, (Calls{"openURLContexts file:///tmp/bill.pdf", "openURLContexts //payments"}));
}

TEST_F(ApplicationTest, URLsOutsideTheAppGoToTheOpener) {
    app->open(*URL::parse("app-settings:")); // no opener yet: dropped, no crash
    std::vector<std::string> opened;
    app->setURLOpener([&](const URL& url) { opened.push_back(url.absoluteString()); });
    app->open(*URL::parse("tel://0800"));
    EXPECT_EQ(opened, (std::vector<std::string>{"tel://0800"}));
}

TEST_F(ApplicationTest, TheWindowsViewShowsTheVisibleWindowsLowestFirst) {
    launch();
    TestHost host(app->windowsView());
    EXPECT_TRUE(host.exists(byText("main screen")));
    EXPECT_FALSE(host.exists(byText("cover")));

    auto& scene = delegate->sceneDelegate;
    // The flag's change signal passes from the window through the stack to the view, and the host
    // shows the result once its pending work has run.
    scene->cover->isHidden = false;
    host.runUntilIdle();
    auto texts = host.findAll(byKind(ElementKind::text));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text(), "main screen");
    EXPECT_EQ(texts[1].text(), "cover");
    // Each window a stacking level of its own, in order: the page draws the cover above every
    // part of the main screen, also the positioned ones.
    const auto* mainLevel = texts[0].element().attribute("zIndex");
    const auto* coverLevel = texts[1].element().attribute("zIndex");
    ASSERT_TRUE(mainLevel && coverLevel);
    EXPECT_EQ(*mainLevel, "0");
    EXPECT_EQ(*coverLevel, "1");
    // Checks that the level also reaches the HTML, not just the element tree.
    EXPECT_NE(renderHtml(host.tree()).find("z-index:1"), std::string::npos);

    // Both changes are made before the host runs, so the checks see their joint result.
    scene->cover->isHidden = true;
    scene->window->setRootView(Text("next screen"));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("next screen")));
    EXPECT_FALSE(host.exists(byText("cover")));

    scene->cover.reset(); // an ended window leaves the stack
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("next screen")));
}

TEST_F(ApplicationTest, WindowsOfAnUnattachedSceneNeedNoApplication) {
    // Made without an application, so the window joins no stack and `makeKeyAndVisible` only
    // clears the flag.
    Scene scene;
    Window window(scene);
    EXPECT_TRUE(window.isHidden.value());
    window.makeKeyAndVisible();
    EXPECT_FALSE(window.isHidden.value());
}

TEST_F(ApplicationTest, EndingTheApplicationEndsItsWindowsSafely) {
    launch();
    // A second owner keeps the window alive past the application. Its destructor, at the end of
    // the test, must then find `application_` null, or it would call `removeWindow` on a freed
    // object.
    auto window = delegate->sceneDelegate->window;
    // Leaves the application as the last owner of the delegates, so they end within `app.reset()`.
    delegate.reset();
    app.reset(); // the scene delegate and the scene go; the window lives on, detached
    EXPECT_FALSE(window->isHidden.value());
}

} // namespace
} // namespace hvk
