// The camera scanner views: the controller's life cycle over a scanner, the coordinator's mapping
// of the scanner's reports into bindings, the camera view's settings alert, and the overlay's mask,
// torch and help switches.
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/CameraScannerController.h"
#include "VestrelCore/Scanner/CameraScannerViews.h"
#include "VestrelCore/Scanner/tests/FakeCaptureSystem.h"
#include "app/LifecycleNotifications.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/NotificationCenter.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hvk {
namespace {

/// A scanner that records what its owner asked of it, in order.
class RecordingCodeScanner final : public CodeScannerProtocol {
public:
    // Holds "view", "start", "stop" and "orient" in call order. setDelegate() and setFileURL()
    // leave no entry, so the exact list comparisons in the tests say nothing about them.
    std::vector<std::string> calls;
    // Public so that a test can turn the recorder into a file scanner by plain assignment; while
    // it is empty the controller treats the recorder as a camera scanner.
    std::optional<URL> file;

    std::shared_ptr<UIView> view() const override { return view_; }
    void setView(std::shared_ptr<UIView> view) override {
        calls.push_back("view");
        view_ = std::move(view);
    }
    // Null once the delegate's owner has let go of it, because only a weak reference is kept. A
    // non-null result therefore also shows that someone else keeps the coordinator alive.
    std::shared_ptr<CodeScannerDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CodeScannerDelegate> delegate) override { delegate_ = std::move(delegate); }
    const std::optional<URL>& fileURL() const override { return file; }
    void setFileURL(std::optional<URL> fileURL) override { file = std::move(fileURL); }
    void startScanning() override { calls.push_back("start"); }
    void stopScanning() override { calls.push_back("stop"); }
    void updateOrientation() override { calls.push_back("orient"); }

private:
    std::shared_ptr<UIView> view_;
    std::weak_ptr<CodeScannerDelegate> delegate_;
};

/// What the coordinator wrote into each binding, every write kept.
struct CameraViewWrites {
    // The bindings below capture `this`, so the object must neither move nor die before the views
    // that hold them. The tests declare it ahead of the host, which is therefore destroyed first.
    std::vector<std::optional<Scannable>> scanned;
    std::vector<std::optional<ScannerError>> errors;
    std::vector<bool> alerts;

    Binding<std::optional<Scannable>> scannedBinding() {
        // Reads back the latest write, or nothing before the first one, so the binding behaves
        // like a real value while the whole history stays available.
        return {[this] { return scanned.empty() ? std::nullopt : scanned.back(); },
                [this](const std::optional<Scannable>& v) { scanned.push_back(v); }};
    }
    Binding<std::optional<ScannerError>> errorBinding() {
        return {[this] { return errors.empty() ? std::nullopt : errors.back(); },
                [this](const std::optional<ScannerError>& v) { errors.push_back(v); }};
    }
    Binding<bool> alertBinding() {
        // Reads false until something is written, so no alert is asked for at the start.
        return {[this] { return !alerts.empty() && alerts.back(); }, [this](bool v) { alerts.push_back(v); }};
    }
};

// Stands in for the platform's rotation. Animation blocks are stored without being run, which lets
// a test release the controller between the request and the animation; completion blocks are
// counted but never run.
class RecordingTransition final : public UIViewControllerTransitionCoordinator {
public:
    std::vector<std::function<void()>> animations;
    int completions = 0;
    void animateAlongsideTransition(std::function<void()> animation, std::function<void()> completion) override {
        animations.push_back(std::move(animation));
        if (completion)
            ++completions;
    }
};

class CameraScannerViewsTest : public ::testing::Test {
protected:
    // The main queue is shared by the whole process, so it is emptied first; otherwise an item
    // left over from an earlier test could run in the middle of this one.
    void SetUp() override {
        app_test::ensureFontProvider();
        MainQueue::shared().runUntilIdle();
    }
    // Drains the queue before taking the capture system out, so work still queued runs while the
    // test's own system is installed. Passing null brings back the default one.
    void TearDown() override {
        MainQueue::shared().runUntilIdle();
        CaptureSystem::setCurrent(nullptr);
    }
    static void runMain() { MainQueue::shared().runUntilIdle(); }

    std::shared_ptr<RecordingCodeScanner> scanner = std::make_shared<RecordingCodeScanner>();
    // Separate from MainQueue::shared(): work scheduled here runs only on advance(), so a test can
    // look at the state between a request and its hop. runMain() does not touch it.
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
};

TEST_F(CameraScannerViewsTest, ControllerLifeCycleDrivesItsScanner) {
    auto controller = std::make_shared<ScannerViewController>(main);
    controller->setScanner(scanner);

    // Loading hands the view over before any start is asked for. The order matters for a real
    // scanner, which never gets a preview if its view arrives after the first start.
    controller->viewDidLoad();
    EXPECT_EQ(scanner->view(), controller->view()) << "the preview goes into the controller's view";
    ASSERT_TRUE(controller->backgroundColor());
    EXPECT_EQ(*controller->backgroundColor(), Color::black) << "black until the camera picture is drawn";

    controller->viewWillAppear();
    EXPECT_EQ(scanner->calls, (std::vector<std::string>{"view"})) << "the start waits for one main-queue hop";
    main->advance();
    EXPECT_EQ(scanner->calls.back(), "start");

    // Unlike the start, the stop gets no advance() before its check, so a stop that was merely
    // queued would fail here.
    controller->viewWillDisappear();
    EXPECT_EQ(scanner->calls.back(), "stop") << "stopped at once";
    controller->viewDidLayoutSubviews();
    EXPECT_EQ(scanner->calls.back(), "orient");

    // Coming on screen again starts the scanner again.
    controller->viewWillAppear();
    main->advance();
    EXPECT_EQ(scanner->calls, (std::vector<std::string>{"view", "start", "stop", "orient", "start"}));
}

// The controller only hands a block to the transition; the re-orientation happens when that block
// runs. The block must not own the controller, since it can outlive it.
TEST_F(CameraScannerViewsTest, RotationReorientsAlongsideTheTransitionWhileTheControllerLives) {
    auto controller = std::make_shared<ScannerViewController>(main);
    controller->setScanner(scanner);
    RecordingTransition transition;
    controller->viewWillTransitionToSize({844, 390}, transition);
    ASSERT_EQ(transition.animations.size(), 1u);
    EXPECT_EQ(transition.completions, 0) << "no completion block";
    EXPECT_TRUE(scanner->calls.empty()) << "nothing before the animation runs";
    transition.animations[0]();
    EXPECT_EQ(scanner->calls, (std::vector<std::string>{"orient"}));

    // The second block is queued while the controller lives and runs after its release. The first
    // one already left one "orient", so a count that stays at 1 shows that the second did nothing.
    controller->viewWillTransitionToSize({390, 844}, transition);
    controller.reset();
    transition.animations[1]();
    EXPECT_EQ(scanner->calls.size(), 1u) << "a released controller re-orients nothing";
}

TEST_F(CameraScannerViewsTest, AStartStillQueuedFindsNoControllerAfterItIsReleased) {
    auto controller = std::make_shared<ScannerViewController>(main);
    controller->setScanner(scanner);
    controller->viewWillAppear();
    // Released between viewWillAppear() and the hop. The queued item may neither keep the
    // controller alive nor reach the scanner, or "start" would be recorded for a screen that is
    // gone.
    controller.reset();
    main->advance();
    EXPECT_TRUE(scanner->calls.empty());
}

TEST_F(CameraScannerViewsTest, BackgroundAndInertnessFollowTheScanner) {
    struct Case {
        const char* name;
        bool hasScanner;
        bool hasFile;
        bool black;
    };
    // The background is left unset in just one row, the one whose scanner has a file; a missing
    // scanner counts as a camera scanner here.
    const Case cases[] = {
        {"camera scanner", true, false, true},
        {"file scanner keeps the platform's background", true, true, false},
        {"no scanner: black and inert", false, false, true},
    };
    // Each row runs the whole life cycle. In the row without a scanner the recorder is created but
    // not handed over, and the four life-cycle calls must get through with nothing to drive.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto recorded = std::make_shared<RecordingCodeScanner>();
        if (c.hasFile)
            recorded->file = URL::parse("file:///tmp/bill.pdf");
        auto controller = std::make_shared<ScannerViewController>(main);
        if (c.hasScanner)
            controller->setScanner(recorded);
        controller->viewDidLoad();
        controller->viewWillAppear();
        main->advance();
        controller->viewDidLayoutSubviews();
        controller->viewWillDisappear();
        EXPECT_EQ(controller->backgroundColor().has_value(), c.black);
        if (!c.hasScanner)
            EXPECT_TRUE(recorded->calls.empty());
    }
}

// Finds and failures take different ways: a find goes to the scanned binding each time, while a
// failure goes either to the alert flag or to the error binding, never to both.
TEST_F(CameraScannerViewsTest, CoordinatorWritesEveryFindAndRoutesFailures) {
    CameraViewWrites writes;
    ScannerViewControllerWrapper wrapper{scanner, writes.scannedBinding(), writes.errorBinding(), writes.alertBinding()};
    auto coordinator = wrapper.makeCoordinator();

    const Scannable code = ScannedQRCode{true, std::string("https://example.com/pairing/4711")};
    // No runMain() follows these calls, yet the writes are checked at once: a report made on the
    // main thread is written directly, without a hop.
    coordinator->didScan(code);
    coordinator->didScan(code);
    ASSERT_EQ(writes.scanned.size(), 2u) << "the same code again is written again";
    EXPECT_EQ(writes.scanned[1]->code(), code.code());

    struct Case {
        ScannerError error;
        bool alert;
    };
    // One row per error. An earlier denial is the single one that raises the alert; the other four
    // must arrive in the error binding unchanged.
    const Case cases[] = {
        {ScannerError::accessPreviouslyDenied, true},
        {ScannerError::videoCaptureNotAvailable, false},
        {ScannerError::videoPlayoutNotAvailable, false},
        {ScannerError::accessDenied, false},
        {ScannerError::userCancelledSettingsAlert, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.error)));
        // The writes pile up, so both lists are emptied for each row; otherwise the comparison
        // with a one-element list would fail from the second error of a kind on.
        writes.errors.clear();
        writes.alerts.clear();
        coordinator->didFail(c.error);
        if (c.alert) {
            EXPECT_EQ(writes.alerts, (std::vector<bool>{true}));
            EXPECT_TRUE(writes.errors.empty()) << "the error binding is not touched";
        } else {
            EXPECT_TRUE(writes.alerts.empty());
            EXPECT_EQ(writes.errors, (std::vector<std::optional<ScannerError>>{c.error}));
        }
    }
    // The camera view has no binding for file progress, so this report must leave the two earlier
    // finds as they are.
    coordinator->didChangeFileScanState(ScanFileState::completed);
    EXPECT_EQ(writes.scanned.size(), 2u);
}

TEST_F(CameraScannerViewsTest, AReportFromAnotherThreadIsWrittenOnTheMainQueue) {
    CameraViewWrites writes;
    ScannerViewControllerWrapper wrapper{scanner, writes.scannedBinding(), writes.errorBinding(), writes.alertBinding()};
    auto coordinator = wrapper.makeCoordinator();
    std::thread answering([coordinator] { coordinator->didFail(ScannerError::accessDenied); });
    // Joining first makes sure didFail() has returned, so the empty list below means that the
    // write was queued and not that the thread had yet to run.
    answering.join();
    EXPECT_TRUE(writes.errors.empty()) << "not written on the answering thread";
    runMain();
    EXPECT_EQ(writes.errors, (std::vector<std::optional<ScannerError>>{ScannerError::accessDenied}));
}

TEST_F(CameraScannerViewsTest, MakingTheControllerHandsOverTheScannerAndTheDelegateOnly) {
    CameraViewWrites writes;
    ScannerViewControllerWrapper wrapper{scanner, writes.scannedBinding(), writes.errorBinding(), writes.alertBinding()};
    // Kept in a local because the scanner refers to its delegate only weakly; it has to be alive
    // when delegate() is compared below.
    auto coordinator = wrapper.makeCoordinator();
    auto controller = wrapper.makeUIViewController(coordinator);
    EXPECT_EQ(controller->scanner(), scanner);
    EXPECT_EQ(scanner->delegate(), coordinator);
    // Not even "view" is recorded: the view is handed over in viewDidLoad(), which making the
    // controller does not trigger.
    EXPECT_TRUE(scanner->calls.empty()) << "the wrapper neither starts nor stops the scanner";
}

/// A screen that shows the camera view while `shown` is true, with a scanner per build.
struct CameraViewHostScreen {
    // Points at a State owned by the test. The body copies its own state into it, so a set() made
    // in the test changes this screen and rebuilds it.
    State<bool>* shownOut;
    std::shared_ptr<RecordingCodeScanner> first;
    std::shared_ptr<RecordingCodeScanner> later;
    CameraViewWrites* writes;

    AnyView body(ViewContext& cx) const {
        auto shown = cx.state<bool>(true);
        // Counts as 0 until the view appears and 1 afterwards, which selects `first` for the first
        // build and `later` for the following ones.
        auto builds = cx.state<int>(0);
        *shownOut = shown;
        // Every value of the view gets the next scanner; the controller keeps the first.
        auto scanner = builds.get() == 0 ? first : later;
        // Setting `builds` on appearing forces one more build, so the view is given a second
        // scanner while it is already on screen.
        return If(shown.get(), AnyView(CodeScannerView(scanner, writes->scannedBinding(), writes->errorBinding()))
                                   .onAppear([builds] { builds.set(1); }));
    }
};

TEST_F(CameraScannerViewsTest, TheCameraViewKeepsItsFirstScannerAndStartsAndStopsWithTheScreen) {
    CameraViewWrites writes;
    auto later = std::make_shared<RecordingCodeScanner>();
    // A placeholder, needed because State takes a box. The first run of the body replaces it, so
    // its false is never what the screen shows.
    State<bool> shown(std::make_shared<detail::StateBox<bool>>(false));
    TestHost host(CameraViewHostScreen{&shown, scanner, later, &writes});
    host.runUntilIdle();
    // The host's own work and the controller's start run on different queues: runUntilIdle()
    // brings the view on screen, and this call lets the queued start through.
    runMain();
    EXPECT_EQ(scanner->calls, (std::vector<std::string>{"view", "start"}));
    EXPECT_NE(scanner->delegate(), nullptr);

    // Geometry reported to the host element reaches the controller as a layout pass, and the size
    // also becomes the bounds of the view that the scanner draws into.
    host.find(byIdentifier("scanner_preview_host")).reportGeometry(390, 600);
    EXPECT_EQ(scanner->calls.back(), "orient") << "a layout pass re-orients";
    EXPECT_EQ(scanner->view()->bounds.size, (Size{390, 600}));
    // Remembered so that the two calls expected of the size change are counted on their own,
    // whatever the earlier layout passes added.
    const auto before = scanner->calls.size();
    host.find(byIdentifier("scanner_preview_host")).reportGeometry(600, 390);
    EXPECT_EQ(scanner->calls.size(), before + 2) << "a new size: once alongside the change, once for the layout";
    EXPECT_TRUE(later->calls.empty()) << "a later value hands nothing over";

    // Acts on the screen's own state, which the body copied here. The view leaves the tree and its
    // controller gets viewWillDisappear().
    shown.set(false);
    host.runUntilIdle();
    EXPECT_EQ(scanner->calls.back(), "stop");
}

TEST_F(CameraScannerViewsTest, AnEarlierDenialShowsTheSettingsAlertAndCancelReachesTheScreen) {
    CameraViewWrites writes;
    int settingsOpened = 0;
    CodeScannerView view(scanner, writes.scannedBinding(), writes.errorBinding());
    // Replaced before the host takes the view, so that the tap is counted instead of opening the
    // system settings.
    view.openSettings = [&settingsOpened] { ++settingsOpened; };
    TestHost host(view);
    host.runUntilIdle();
    EXPECT_TRUE(host.presented().empty());

    // The view makes its coordinator itself, so the test reaches it as a scanner would, through
    // the scanner's delegate.
    scanner->delegate()->didFail(ScannerError::accessPreviouslyDenied);
    host.runUntilIdle();
    ASSERT_EQ(host.presented().size(), 1u);
    auto alert = host.find(byKind(ElementKind::alert));
    // The title carries the app's display name and falls back to an empty string when the bundle
    // has none; the message stands in the element's extra value.
    EXPECT_EQ(alert.element().text, L10n::generic_camera_permission_denied_alert_title(displayName(Bundle::main()).value_or("")));
    EXPECT_EQ(alert.element().extras().value, L10n::generic_camera_permission_denied_alert_message());
    EXPECT_TRUE(writes.errors.empty());

    host.find(byKind(ElementKind::alertButton) && byText(L10n::generic_settings())).tap();
    host.runUntilIdle();
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(writes.errors.empty()) << "choosing settings leaves the error alone";
    EXPECT_TRUE(host.presented().empty());

    // The same failure a second time. The alert can only come up again if the settings tap has put
    // its flag back to false.
    scanner->delegate()->didFail(ScannerError::accessPreviouslyDenied);
    host.runUntilIdle();
    host.find(byKind(ElementKind::alertButton) && byText(L10n::generic_cancel())).tap();
    host.runUntilIdle();
    // Cancelling is what the screen gets to know: a single write, with the cancel error. The
    // denial itself appears in neither round.
    EXPECT_EQ(writes.errors, (std::vector<std::optional<ScannerError>>{ScannerError::userCancelledSettingsAlert}));
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(host.presented().empty());
}

// The counterpart to the settings alert: there is nothing the user could change in the settings,
// so the failure goes straight to the screen's error binding.
TEST_F(CameraScannerViewsTest, NoCameraIsAnErrorWithoutAlert) {
    CameraViewWrites writes;
    TestHost host(CodeScannerView(scanner, writes.scannedBinding(), writes.errorBinding()));
    host.runUntilIdle();
    scanner->delegate()->didFail(ScannerError::videoCaptureNotAvailable);
    host.runUntilIdle();
    EXPECT_TRUE(host.presented().empty());
    EXPECT_EQ(writes.errors, (std::vector<std::optional<ScannerError>>{ScannerError::videoCaptureNotAvailable}));
}

/// A camera view whose identity changes with `generation`: each change is a new scanner view.
struct RestartingCameraScreen {
    State<int>* generationOut;
    std::shared_ptr<fixtures::FakeCaptureSystem> camera;
    // Strong references to every scanner built, so an old camera cannot go off merely because its
    // scanner was destroyed; the view has to stop it.
    std::shared_ptr<std::vector<std::shared_ptr<CodeScanner>>> made;
    CameraViewWrites* writes;

    AnyView body(ViewContext& cx) const {
        auto generation = cx.state<int>(0);
        *generationOut = generation;
        // A new scanner, and with it a new capture session, for every run of the body. Builds
        // whose scanner is never used leave idle sessions in `camera->sessions`.
        auto scanner = std::make_shared<CodeScanner>(std::nullopt, camera);
        made->push_back(scanner);
        // Going from "scanner-0" to "scanner-1" makes this a different view, so the new scanner is
        // really taken over. With an unchanged identity the controller would keep its first one.
        return AnyView(CodeScannerView(scanner, writes->scannedBinding(), writes->errorBinding()))
            .id("scanner-" + std::to_string(generation.get()));
    }
};

TEST_F(CameraScannerViewsTest, ANewIdentityStopsTheCameraOfTheOldOneAndStartsItsOwn) {
    auto camera = std::make_shared<fixtures::FakeCaptureSystem>();
    auto made = std::make_shared<std::vector<std::shared_ptr<CodeScanner>>>();
    CameraViewWrites writes;
    State<int> generation(std::make_shared<detail::StateBox<int>>(0));
    TestHost host(RestartingCameraScreen{&generation, camera, made, &writes});
    host.runUntilIdle();
    runMain();
    ASSERT_FALSE(camera->sessions.empty());
    auto first = camera->sessions.front();
    // The session starts on another queue. Without this wait the identity could change before the
    // camera runs, and the check that it is off would prove nothing.
    ASSERT_TRUE(first->waitUntilRunning());

    generation.set(1);
    host.runUntilIdle();
    runMain();
    EXPECT_FALSE(first->isRunning()) << "the old view's camera is off";
    EXPECT_GE(first->stopCalls(), 1);
    // The new camera starts on the scanner's start queue.
    const auto countRunning = [&camera] {
        return std::count_if(camera->sessions.begin(), camera->sessions.end(),
                             [](const auto& session) { return session->isRunning(); });
    };
    // Waits at most 200 times 10 ms, about two seconds, and leaves the loop as soon as one session
    // runs.
    for (int i = 0; i < 200 && countRunning() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto running = countRunning();
    EXPECT_EQ(running, 1) << "only the new view's camera runs";
}

// The overlay gets no camera passed in and finds it through CaptureSystem::current(), so the fake
// is installed for the whole process. The base class's TearDown() removes it.
class CameraOverlayTest : public CameraScannerViewsTest {
protected:
    void SetUp() override {
        CameraScannerViewsTest::SetUp();
        CaptureSystem::setCurrent(camera);
    }
    std::shared_ptr<fixtures::FakeCaptureSystem> camera = std::make_shared<fixtures::FakeCaptureSystem>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(main);

    /// The torch modes the device was set to, "on" or "off", in order.
    std::vector<std::string> torchSwitches() const {
        // The device log also holds the locking and the level. Switching on logs "lock", "on",
        // "level 1.000000", "unlock", of which only "on" is kept here.
        std::vector<std::string> seen;
        for (const auto& entry : camera->device->log)
            if (entry == "on" || entry == "off")
                seen.push_back(entry);
        return seen;
    }
};

TEST_F(CameraOverlayTest, TheHelpButtonIsThereOnlyWhenAskedFor) {
    for (bool showInfo : {true, false}) {
        SCOPED_TRACE(showInfo ? "with help" : "without help");
        TestHost host(AnyView(NavigationStack(AnyView(CodeScannerOverlayView{showInfo}))).environmentObject(navigation));
        EXPECT_TRUE(host.exists(byIdentifier("scanner_mask_toggle")));
        EXPECT_TRUE(host.exists(byIdentifier("scanner_torch_toggle")));
        // The help switch is the one control that depends on the flag; the mask and torch switches
        // are expected in both rounds.
        EXPECT_EQ(host.exists(byIdentifier("scanner_info_toggle")), showInfo);
        EXPECT_EQ(host.findAll(byKind(ElementKind::spacer)).size(), 2u) << "both spacers stay";
        EXPECT_TRUE(host.exists(byText(L10n::payment_scanner_scan_mask())));
        EXPECT_EQ(host.find(byIdentifier("scanner_torch_toggle")).accessibilityLabel(),
                  L10n::payment_scanner_flashlight_voice());
    }
}

TEST_F(CameraOverlayTest, TheMaskShowsOnlyWhileItsSwitchIsOn) {
    TestHost host(AnyView(NavigationStack(AnyView(CodeScannerOverlayView{true}))).environmentObject(navigation));
    // The mask starts hidden, and two taps must lead back to that, so the switch is followed in
    // both directions.
    EXPECT_FALSE(host.exists(byIdentifier("scanner_mask")));
    host.find(byIdentifier("scanner_mask_toggle")).tap(Point{4, 4});
    EXPECT_TRUE(host.exists(byIdentifier("scanner_mask")));
    host.find(byIdentifier("scanner_mask_toggle")).tap(Point{4, 4});
    EXPECT_FALSE(host.exists(byIdentifier("scanner_mask")));
}

TEST_F(CameraOverlayTest, TheTorchFollowsItsSwitchAndGoesOffInTheBackgroundForGood) {
    TestHost host(AnyView(NavigationStack(AnyView(CodeScannerOverlayView{true}))).environmentObject(navigation));
    host.runUntilIdle();
    // Creating the torch state already switches the torch off once, so the test counts from here
    // instead of from zero.
    const auto atStart = torchSwitches().size();
    host.find(byIdentifier("scanner_torch_toggle")).tap(Point{4, 4});
    ASSERT_EQ(torchSwitches().size(), atStart + 1);
    EXPECT_EQ(torchSwitches().back(), "on");

    // Posted through the notification center, as the platform does it; the view has to be
    // listening while it is on screen.
    NotificationCenter::default_().post(sceneDidEnterBackgroundNotification);
    host.runUntilIdle();
    EXPECT_EQ(torchSwitches().back(), "off");
    // Compared by count, not by the last entry, so that even a repeated "off" on returning to the
    // foreground would be noticed.
    const auto afterBackground = torchSwitches().size();
    NotificationCenter::default_().post(sceneWillEnterForegroundNotification);
    host.runUntilIdle();
    EXPECT_EQ(torchSwitches().size(), afterBackground) << "not switched back on";
    host.find(byIdentifier("scanner_torch_toggle")).tap(Point{4, 4});
    EXPECT_EQ(torchSwitches().back(), "on") << "the switch shows off, so a tap turns it on";
}

/// The overlay while `shown` is true.
struct CameraOverlayHostScreen {
    State<bool>* shownOut;
    AnyView body(ViewContext& cx) const {
        auto shown = cx.state<bool>(true);
        *shownOut = shown;
        // Built without the help button, and here with neither a navigation stack nor a navigation
        // model around it.
        return If(shown.get(), AnyView(CodeScannerOverlayView{false}));
    }
};

TEST_F(CameraOverlayTest, TheTorchGoesOffWhenTheOverlayLeavesTheScreen) {
    State<bool> shown(std::make_shared<detail::StateBox<bool>>(false));
    TestHost host(CameraOverlayHostScreen{&shown});
    host.runUntilIdle();
    host.find(byIdentifier("scanner_torch_toggle")).tap(Point{4, 4});
    // Must hold before the overlay is removed; otherwise the last "off" could be the one written
    // when the torch state was created.
    ASSERT_EQ(torchSwitches().back(), "on");
    shown.set(false);
    host.runUntilIdle();
    EXPECT_EQ(torchSwitches().back(), "off");
}

TEST_F(CameraOverlayTest, TheHelpSwitchPushesTheHelpScreenAndBackTurnsItOff) {
    TestHost host(AnyView(NavigationStack(AnyView(CodeScannerOverlayView{true}))).environmentObject(navigation));
    EXPECT_FALSE(host.exists(byIdentifier("code_scanner_info")));
    host.find(byIdentifier("scanner_info_toggle")).tap(Point{4, 4});
    ASSERT_TRUE(host.exists(byIdentifier("code_scanner_info")));
    EXPECT_TRUE(host.exists(byText(L10n::payment_scanner_scan_qr_bill_description_text())));
    EXPECT_EQ(host.find(byIdentifier("scanner_info_image")).accessibilityLabel(), L10n::payment_scanner_scan_qr_bill_voice());
    // Leaving the help screen has to reset the switch too. Were it left on, the next tap would
    // turn it off and push nothing.
    host.goBack();
    EXPECT_FALSE(host.exists(byIdentifier("code_scanner_info")));
    host.find(byIdentifier("scanner_info_toggle")).tap(Point{4, 4});
    EXPECT_TRUE(host.exists(byIdentifier("code_scanner_info"))) << "the switch was off again, so a tap pushes again";
}

} // namespace
} // namespace hvk
