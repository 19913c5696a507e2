// The scene side of the shell: both windows at connection, the URL a cold start or a later open
// hands to the app, the privacy window through the life cycle, and the way back to the foreground.
#include "VestrelSDK/VestrelSceneDelegate.h"

#include "VestrelCore/App/AppCore.h"
#include "app/Application.h"
#include "dispatch/TestScheduler.h"
#include "foundation/NotificationCenter.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Named ahead of its definition because RecordingCore keeps a pointer to it, while the probe
// itself comes later in the file.
class VestrelSceneDelegateProbe;

/// Records what the scene delegate hands it, and which windows existed at that moment.
class RecordingCore final : public AppCore {
public:
    using AppCore::AppCore;
    // One call of handleOpenURL. The url stays optional so that a call without a URL can be told
    // from no call at all, which leaves no entry.
    struct OpenedURL {
        std::optional<URL> url;
        bool bothWindowsExisted = false;
    };
    void handleOpenURL(const std::optional<URL>& url) override;
    void keepSessionAlive() override { calls.push_back("keepSessionAlive"); }

    std::vector<OpenedURL> opened;
    // Session and notification calls share this one list, so a test can check their order as well
    // as their number.
    std::vector<std::string> calls;
    // Not owned: makeDelegate() points it at the newest delegate. While it is null,
    // bothWindowsExisted is recorded as false.
    const VestrelSceneDelegateProbe* delegate = nullptr;
};

/// The scene delegate as the app has it, with a plain root so that its windows can be told apart.
class VestrelSceneDelegateProbe final : public VestrelSceneDelegate {
public:
    using VestrelSceneDelegate::VestrelSceneDelegate;
    AnyView rootView() const override { return Text("main content").accessibilityIdentifier("main_content"); }
};

// Defined below the probe because it reads the probe's windows, which needs the complete type.
void RecordingCore::handleOpenURL(const std::optional<URL>& url) {
    // The windows are looked at during the call, not after it; a test that checked them later
    // could not tell whether the URL came before or after they were made.
    opened.push_back({url, delegate && delegate->mainWindow && delegate->privacyWindow});
}

// A scene that answers no to isWindowScene(), for the path on which the delegate must make no
// windows.
struct NoWindowScene final : Scene {
    bool isWindowScene() const override { return false; }
};

// Dereferences the parse result unchecked, so it is meant for literals that are known to parse.
URL url(const char* text) {
    return *URL::parse(text);
}

// Joins a delegate to a recording core and to notification answers that are held back. A test
// makes the delegate with makeDelegate(), drives it, then reads what the core and statusRequests
// collected.
class SceneDelegateTest : public ::testing::Test {
protected:
    // Declared before core, whose initialiser uses it; members are initialised in the order of
    // declaration.
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<RecordingCore> core = std::make_shared<RecordingCore>(main);
    /// The answers the delegate waits for: it asked for the notification status this often.
    std::vector<std::function<void(UNAuthorizationStatus)>> statusRequests;

    // The first callable holds its own reference to the core. The second captures the fixture, so
    // it may only run while the test object lives.
    VestrelSceneDelegate::Services services() {
        return {[core = core]() -> AppCore& { return *core; },
                [this](std::function<void(UNAuthorizationStatus)> answer) {
                    // Logs the question and stores the answer callback uncalled. The test then
                    // decides when the status arrives and can look at the state in between.
                    core->calls.push_back("notificationStatus");
                    statusRequests.push_back(std::move(answer));
                }};
    }
    // Run it anew for each delegate: it moves the core's pointer to the new one, so
    // bothWindowsExisted describes the delegate under test and not an earlier one.
    std::shared_ptr<VestrelSceneDelegateProbe> makeDelegate() {
        auto delegate = std::make_shared<VestrelSceneDelegateProbe>(services());
        core->delegate = delegate.get();
        return delegate;
    }
};

// With "//accounts/detail" and "//payments" in the options, one entry is expected and it holds
// "//accounts/detail". Without any URL the core is not called at all, unlike openURLContexts with
// an empty set, which calls it with no URL.
TEST_F(SceneDelegateTest, AColdStartMakesBothWindowsThenHandsOverTheFirstURLIfAny) {
    struct Case {
        const char* name;
        std::vector<OpenURLContext> contexts;
        std::optional<std::string> handed;
    } const cases[] = {
        {"without a URL", {}, std::nullopt},
        {"from an opened PDF", {{url("file:///Inbox/bill.pdf")}}, "file:///Inbox/bill.pdf"},
        {"with two URLs: the first", {{url("//accounts/detail")}, {url("//payments")}}, "//accounts/detail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The core is shared by the cases while the delegate is new in each, so entries of the
        // case before have to go or the size check would count them.
        core->opened.clear();
        Scene scene;
        auto delegate = makeDelegate();
        // No window exists before the connection, so the ones found afterwards were made by
        // willConnectTo.
        EXPECT_FALSE(delegate->mainWindow);
        EXPECT_FALSE(delegate->privacyWindow);
        delegate->willConnectTo(scene, {}, {c.contexts});
        ASSERT_TRUE(delegate->mainWindow && delegate->privacyWindow);
        EXPECT_FALSE(delegate->mainWindow->isHidden.value());
        EXPECT_TRUE(delegate->privacyWindow->isHidden.value()) << "covers the app only while it is inactive";
        // Each window's content is rendered on its own, which shows that the two roots were not
        // swapped.
        TestHost privacy(delegate->privacyWindow->rootView());
        EXPECT_TRUE(privacy.exists(byIdentifier("privacy_overlay")));
        // Inside the loop this name hides the fixture's scheduler.
        TestHost main(delegate->mainWindow->rootView());
        EXPECT_TRUE(main.exists(byIdentifier("main_content")));
        if (!c.handed) {
            EXPECT_TRUE(core->opened.empty());
            continue;
        }
        // Fatal checks, because the lines below index the entry and dereference its URL.
        ASSERT_EQ(core->opened.size(), 1u);
        ASSERT_TRUE(core->opened[0].url);
        EXPECT_EQ(core->opened[0].url->absoluteString(), *c.handed);
        EXPECT_TRUE(core->opened[0].bothWindowsExisted);
    }
}

// Connecting twice must give new windows, not reuse the first pair, and the new privacy window
// must start hidden again.
TEST_F(SceneDelegateTest, ASecondConnectionReplacesBothWindows) {
    Scene scene;
    auto delegate = makeDelegate();
    delegate->willConnectTo(scene, {}, {});
    // Kept from before the second connection. The comparison is by identity, since both
    // connections build windows with the same content.
    auto firstMain = delegate->mainWindow;
    auto firstPrivacy = delegate->privacyWindow;
    delegate->willConnectTo(scene, {}, {});
    EXPECT_NE(delegate->mainWindow, firstMain);
    EXPECT_NE(delegate->privacyWindow, firstPrivacy);
    EXPECT_TRUE(delegate->privacyWindow->isHidden.value());
}

// The options do carry a URL here, so the empty record shows that the missing windows stop the
// hand-over, not a lack of something to hand over.
TEST_F(SceneDelegateTest, ASceneThatHoldsNoWindowsGetsNoneAndItsURLIsNotHandedOver) {
    NoWindowScene scene;
    auto delegate = makeDelegate();
    delegate->willConnectTo(scene, {}, {{{url("//accounts")}}});
    EXPECT_FALSE(delegate->mainWindow);
    EXPECT_FALSE(delegate->privacyWindow);
    EXPECT_TRUE(core->opened.empty());
    // With no privacy window the life cycle has nothing to show or hide.
    delegate->sceneWillResignActive(scene);
    delegate->sceneDidBecomeActive(scene);
    EXPECT_FALSE(delegate->privacyWindow);
}

// Two calls leave two entries: the empty set gives one without a URL, and "//cards" with "//home"
// gives one that holds "//cards". The second URL is dropped, not queued as a third entry.
TEST_F(SceneDelegateTest, URLsOpenedLaterHandOverTheFirstOrNone) {
    Scene scene;
    auto delegate = makeDelegate();
    delegate->willConnectTo(scene, {}, {});
    delegate->openURLContexts(scene, {});
    delegate->openURLContexts(scene, {{url("//cards")}, {url("//home")}});
    ASSERT_EQ(core->opened.size(), 2u);
    EXPECT_FALSE(core->opened[0].url) << "an empty set hands over no URL";
    ASSERT_TRUE(core->opened[1].url);
    EXPECT_EQ(core->opened[1].url->absoluteString(), "//cards");
}

/// The application that drives the delegate through its states, and what its windows show.
class SceneLifecycleTest : public SceneDelegateTest {
protected:
    // Builds the scene configuration around `make`, so the application creates the scene delegate
    // through the fixture's factory.
    struct AppDelegate final : ApplicationDelegate {
        std::function<std::shared_ptr<SceneDelegateProtocol>()> make;
        SceneConfiguration configurationForConnectingSceneSession(const SceneSession&,
                                                                  const SceneConnectionOptions&) override {
            return {std::nullopt, make};
        }
    };

    NotificationCenter center;
    // Takes the notification center declared just above, which therefore has to be constructed
    // first and destroyed last.
    Application app{center, nullptr};
    std::shared_ptr<VestrelSceneDelegateProbe> delegate;

    void SetUp() override {
        app.launch(
            [this] {
                auto made = std::make_shared<AppDelegate>();
                // Stores the delegate in the fixture while handing it to the application, so the
                // tests and the application work on the same object.
                made->make = [this] { return delegate = makeDelegate(); };
                return made;
            },
            {});
        // A failure here stops the test before its body, which uses the delegate without checking
        // it again.
        ASSERT_TRUE(delegate);
    }
    /// What the windows show, in tree order: the lowest window first.
    static std::vector<std::string> shown(TestHost& host) {
        // Lets pending view updates finish first; otherwise the list could still describe the
        // state before the last change.
        host.runUntilIdle();
        std::vector<std::string> ids;
        // Matches just the two roots' identifiers, so other elements in the tree do not disturb
        // the comparison with the expected list.
        const ElementQuery windowContent{"a window's content", [](const Element& e) {
                                             return e.accessibilityIdentifier == "main_content" ||
                                                    e.accessibilityIdentifier == "privacy_overlay";
                                         }};
        for (const auto& found : host.findAll(windowContent))
            ids.push_back(found.element().accessibilityIdentifier);
        return ids;
    }
};

// Covered means that both identifiers are present with "privacy_overlay" last, that is, on top.
// The step from background to inactive stays covered: only active uncovers the app.
TEST_F(SceneLifecycleTest, ThePrivacyWindowCoversTheAppWhileItIsNotActive) {
    TestHost host(app.windowsView());
    const std::vector<std::string> covered{"main_content", "privacy_overlay"}, open{"main_content"};
    EXPECT_EQ(shown(host), open) << "active after launch";
    struct Step {
        ApplicationState state;
        std::vector<std::string> shown;
    } const steps[] = {
        {ApplicationState::inactive, covered},   {ApplicationState::active, open},
        {ApplicationState::background, covered}, {ApplicationState::inactive, covered},
        {ApplicationState::active, open},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.state));
        app.setState(step.state);
        EXPECT_EQ(shown(host), step.shown);
        // Checks the window's own flag beside the rendered result. For inactive, step.shown
        // differs from open, so isHidden must be false.
        EXPECT_EQ(delegate->privacyWindow->isHidden.value(), step.shown == open);
    }
}

// Each case goes to the background and back, then answers the status question by hand. Only
// authorized with no registration yet adds one request; the same status on a registered device
// adds none.
TEST_F(SceneLifecycleTest, TheWayBackKeepsTheSessionAliveThenRegistersForPushOnlyWhenAuthorised) {
    auto notifications = std::make_shared<NotificationApplication>(main);
    core->notificationApplication = [notifications] { return notifications; };
    struct Case {
        UNAuthorizationStatus status;
        bool alreadyRegistered;
        int registrations;
    } const cases[] = {
        {UNAuthorizationStatus::authorized, false, 1},
        {UNAuthorizationStatus::authorized, true, 0},
        {UNAuthorizationStatus::provisional, false, 0},
        {UNAuthorizationStatus::denied, false, 0},
        {UNAuthorizationStatus::notDetermined, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // Removes what the launch or the previous case recorded, so the exact comparison below
        // covers this round trip alone.
        core->calls.clear();
        statusRequests.clear();
        if (c.alreadyRegistered)
            notifications->registerForRemoteNotifications();
        else
            notifications->unregisterForRemoteNotifications();
        // Runs what the set-up may have queued before the baseline is read. In the already
        // registered case the set-up's own request is then part of `before` and the expected
        // difference is 0.
        main->advance();
        const int before = notifications->registrationRequestCount();

        app.setState(ApplicationState::background);
        EXPECT_TRUE(core->calls.empty()) << "nothing on the way into the background";
        app.setState(ApplicationState::active);
        EXPECT_EQ(core->calls, (std::vector<std::string>{"keepSessionAlive", "notificationStatus"}));
        ASSERT_EQ(statusRequests.size(), 1u);
        // Answers as the system would. The count must not move until the main queue runs, which is
        // why it is read once before advance() and once after.
        statusRequests[0](c.status);
        EXPECT_EQ(notifications->registrationRequestCount(), before) << "queued onto the main queue";
        main->advance();
        EXPECT_EQ(notifications->registrationRequestCount() - before, c.registrations);
    }
}

} // namespace
} // namespace hvk
