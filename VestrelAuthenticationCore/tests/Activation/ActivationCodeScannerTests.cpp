// The activation code scanner: which reads reach the caller in each mode, the capture set-up and
// its two failures, the session's life with the view controller, and the orientation.
#include "VestrelAuthenticationCore/Activation/ActivationCodeScannerView.h"
#include "VestrelCore/Scanner/tests/FakeCaptureSystem.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Scanner = ActivationCodeScannerView;

/// A coordinator whose caller records the results and owns the flag; the clock is the test's.
struct Reader {
    // The callbacks capture this, so a Reader has to stay where it was constructed; in a copy they
    // would still write to the first object. The view is local and gone after the constructor,
    // which leaves the coordinator to work with what it took over from it.
    explicit Reader(Scanner::ScanMode mode, double interval = 2) {
        Scanner view;
        view.codeTypes = {AVMetadataObjectType::qr};
        view.scanMode = mode;
        view.scanInterval = interval;
        view.completion = [this](Scanner::ScanResult result) { results.push_back(std::move(result)); };
        // The binding reads and writes the resume member directly. A test can therefore pause the
        // scanner by setting the member, and can also see when the scanner has paused itself.
        view.resumeScanning = Binding<bool>([this] { return resume; }, [this](bool value) { resume = value; });
        coordinator = view.makeCoordinator();
        // The coordinator's clock returns whatever read() set last, so intervals are tested
        // without waiting.
        coordinator->now = [this] { return Date::fromTimeIntervalSince1970(clock); };
        coordinator->signal = [this] { ++signals; };
    }

    // Reports one QR code as if seen at the given second. The clock is set first because the
    // coordinator asks for the time while it handles the output.
    void read(const std::string& text, double atSeconds) {
        clock = atSeconds;
        coordinator->metadataOutput({AVMetadataMachineReadableCodeObject{AVMetadataObjectType::qr, text}});
    }
    // Leaves out scan errors and keeps the order of delivery.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& result : results)
            if (auto* text = std::get_if<std::string>(&result))
                out.push_back(*text);
        return out;
    }

    bool resume = true;
    double clock = 1'000'000;
    int signals = 0;
    std::vector<Scanner::ScanResult> results;
    std::shared_ptr<Scanner::ScannerCoordinator> coordinator;
};

// The read at 10.1 is held back by the flag, not by the interval: once the flag is set again, the
// read at 10.2 is delivered although only 0.2 of the 2 seconds have passed. The signal count of 2
// matches the two deliveries, so the dropped read gave none.
TEST(ActivationCodeScanner, OnceDeliversOneReadUntilTheCallerResumes) {
    Reader reader(Scanner::ScanMode::once);
    reader.read("first", 10);
    reader.read("second", 10.1);
    EXPECT_EQ(reader.texts(), std::vector<std::string>{"first"});
    EXPECT_FALSE(reader.resume) << "the scanner stops itself";
    reader.resume = true;
    reader.read("second", 10.2);
    EXPECT_EQ(reader.texts(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(reader.signals, 2);
}

// The repeat of code-a after 0.5 seconds is dropped, while code-b after 0.6 seconds comes through,
// so the wait applies to a repeated text and not to a new one.
TEST(ActivationCodeScanner, OncePerCodeDeliversEachTextOnceWhileTheCallerHoldsIt) {
    Reader reader(Scanner::ScanMode::oncePerCode);
    reader.read("code-a", 10);
    reader.read("code-a", 10.5);
    reader.read("code-b", 10.6);
    EXPECT_EQ(reader.texts(), (std::vector<std::string>{"code-a", "code-b"})) << "a different text comes at once";
    // The caller took code-b and keeps the scanner paused: nothing more, however long it waits.
    reader.resume = false;
    // Far more than the interval has passed by now, which shows that the pause outweighs it for
    // both the last code and the earlier one.
    reader.read("code-b", 100);
    reader.read("code-a", 200);
    EXPECT_EQ(reader.texts().size(), 2u);
}

// A code that was turned down must be readable again, but not so fast that the caller gets it back
// while the camera still points at it. Delivery is at 10, the pause covers 10.5, and scanning
// resumes before 11.
TEST(ActivationCodeScanner, OncePerCodeReadsATurnedDownCodeAgainAfterTheCallerResumes) {
    Reader reader(Scanner::ScanMode::oncePerCode);
    reader.read("bad", 10);
    reader.resume = false; // the caller looks at it ...
    reader.read("bad", 10.5);
    reader.resume = true; // ... turns it down and scans again
    // Only 1 second after the delivery at 10, so the 2-second interval still holds it back.
    reader.read("bad", 11);
    EXPECT_EQ(reader.texts(), std::vector<std::string>{"bad"}) << "not again with the very next frame";
    // This is 2 seconds after the delivery, but only 1.5 after the paused read and 1 after the
    // refused one. Neither of those may start the wait again, or this read would be lost.
    reader.read("bad", 12);
    EXPECT_EQ(reader.texts(), (std::vector<std::string>{"bad", "bad"}));
    EXPECT_TRUE(reader.coordinator->codesFound.contains("bad"));
}

// The limit itself counts as enough: a read at 12 after one at 10 is exactly 2 seconds later and
// is delivered, whereas 11.5 is too early.
TEST(ActivationCodeScanner, ContinuousKeepsTheInterval) {
    struct Case {
        const char* name;
        double secondRead;
        bool delivered;
    };
    // Each case gets a new Reader, since the time of the last read would otherwise carry over.
    for (const auto& c : std::vector<Case>{{"1.5 s later", 11.5, false}, {"2 s later", 12, true}, {"3 s later", 13, true}}) {
        Reader reader(Scanner::ScanMode::continuous);
        reader.read("code", 10);
        reader.read("code", c.secondRead);
        EXPECT_EQ(reader.texts().size(), c.delivered ? 2u : 1u) << c.name;
    }
    // The last read starts at the epoch, so the first read of a new scanner always comes.
    Reader first(Scanner::ScanMode::continuous);
    EXPECT_EQ(first.coordinator->lastTime, Date::fromTimeIntervalSince1970(0));
    first.read("code", Date::now().timeIntervalSince1970());
    EXPECT_EQ(first.texts().size(), 1u);
}

// The pause is set before the first read, so no mode may let even one code through. The second
// read has another text and comes 10 seconds later, which rules out the interval and the repeat
// check as the cause.
TEST(ActivationCodeScanner, NothingIsDeliveredOrSignalledWhilePaused) {
    for (auto mode : {Scanner::ScanMode::once, Scanner::ScanMode::oncePerCode, Scanner::ScanMode::continuous}) {
        Reader reader(mode);
        reader.resume = false;
        reader.read("code", 10);
        reader.read("other", 20);
        EXPECT_TRUE(reader.results.empty());
        EXPECT_EQ(reader.signals, 0);
    }
}

TEST(ActivationCodeScanner, ReadsWithoutTextOrOfAnotherKindAreIgnored) {
    Reader reader(Scanner::ScanMode::continuous);
    reader.coordinator->metadataOutput({});
    // The valid code in second place is not used as a substitute for the unknown object in front
    // of it.
    reader.coordinator->metadataOutput({std::nullopt, AVMetadataMachineReadableCodeObject{AVMetadataObjectType::qr, "x"}});
    reader.coordinator->metadataOutput({AVMetadataMachineReadableCodeObject{AVMetadataObjectType::qr, std::nullopt}});
    EXPECT_TRUE(reader.results.empty()) << "only the first object counts";
    // The clock has not moved since the ignored reads. Had one of them been recorded as the last
    // read, this one would come 0 seconds later and be held back, so the delivery also shows that
    // ignored reads do not use up the interval.
    reader.coordinator->metadataOutput({AVMetadataMachineReadableCodeObject{AVMetadataObjectType::qr, "first"},
                                        AVMetadataMachineReadableCodeObject{AVMetadataObjectType::qr, "second"}});
    EXPECT_EQ(reader.texts(), std::vector<std::string>{"first"});
}

/// A controller on a fake camera, with its coordinator and the caller's results.
struct Controller {
    // As in Reader, the completion captures this, so the fixture must neither move nor end before
    // the controller made from it stops reporting.
    Controller() {
        Scanner view;
        view.codeTypes = {AVMetadataObjectType::qr};
        view.scanMode = Scanner::ScanMode::oncePerCode;
        view.completion = [this](Scanner::ScanResult result) { results.push_back(std::move(result)); };
        // This binding keeps its own value; these tests do not look at the flag.
        view.resumeScanning = Binding<bool>::variable(true);
        coordinator = view.makeCoordinator();
    }
    // Does not load the view. A test can still change the camera before it calls viewDidLoad(),
    // and the coordinator is already in place to receive a failure from the set-up.
    std::shared_ptr<Scanner::ScannerViewController> make() {
        auto controller = std::make_shared<Scanner::ScannerViewController>(camera, main, background);
        controller->delegate = coordinator;
        return controller;
    }

    std::shared_ptr<fixtures::FakeCaptureSystem> camera = std::make_shared<fixtures::FakeCaptureSystem>();
    // Work given to either scheduler waits until the test advances it, which lets a test look at
    // the state before and after each hop.
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> background = std::make_shared<TestScheduler>();
    std::vector<Scanner::ScanResult> results;
    std::shared_ptr<Scanner::ScannerCoordinator> coordinator;
};

TEST(ActivationCodeScannerController, SetUpAddsInputAndOutputForTheCodeTypes) {
    Controller fixture;
    auto controller = fixture.make();
    controller->viewDidLoad();
    ASSERT_EQ(fixture.camera->sessions.size(), 1u);
    EXPECT_EQ(controller->captureSession, fixture.camera->sessions.front());
    EXPECT_EQ(fixture.camera->sessions.front()->inputs().size(), 1u);
    ASSERT_EQ(fixture.camera->sessions.front()->outputs().size(), 1u);
    ASSERT_TRUE(controller->metadataOutput());
    EXPECT_EQ(controller->metadataOutput()->metadataObjectTypes(), std::vector<AVMetadataObjectType>{AVMetadataObjectType::qr});
    EXPECT_EQ(controller->backgroundColor(), Color::black);
    EXPECT_TRUE(fixture.results.empty());

    // Codes found in a frame reach the coordinator on the main queue, and through it the caller.
    controller->metadataOutput()->report({AVMetadataMachineReadableCodeObject{AVMetadataObjectType::qr, "u1:token"}});
    // Still empty, because the report has only been queued on the main scheduler.
    EXPECT_TRUE(fixture.results.empty());
    fixture.main->advance();
    ASSERT_EQ(fixture.results.size(), 1u);
    EXPECT_EQ(std::get<std::string>(fixture.results.front()), "u1:token");
}

// The set-up can stop at four points. A missing camera or refused access is not reported to the
// caller, while a session that refuses the input or the output gives exactly one ScanError.
TEST(ActivationCodeScannerController, SetUpFailures) {
    struct Case {
        const char* name;
        bool hasDevice, inputCanBeMade, acceptsInput, acceptsOutput;
        std::optional<Scanner::ScanError> reported;
        std::size_t outputs;
    };
    for (const auto& c : std::vector<Case>{
             {"no camera", false, true, true, true, std::nullopt, 0},
             {"access refused", true, false, true, true, std::nullopt, 0},
             {"input refused", true, true, false, true, Scanner::ScanError::badInput, 0},
             {"output refused", true, true, true, false, Scanner::ScanError::badOutput, 0},
         }) {
        Controller fixture;
        if (!c.hasDevice)
            fixture.camera->device = nullptr;
        fixture.camera->inputCanBeMade = c.inputCanBeMade;
        fixture.camera->sessionsAcceptInput = c.acceptsInput;
        fixture.camera->sessionsAcceptOutput = c.acceptsOutput;
        auto controller = fixture.make();
        controller->viewDidLoad();
        // The black background does not depend on the set-up having succeeded.
        EXPECT_EQ(controller->backgroundColor(), Color::black) << c.name;
        if (c.reported) {
            ASSERT_EQ(fixture.results.size(), 1u) << c.name;
            EXPECT_EQ(std::get<Scanner::ScanError>(fixture.results.front()), *c.reported) << c.name;
        } else {
            EXPECT_TRUE(fixture.results.empty()) << c.name;
        }
        // Taking the front session relies on one being created in every case, even without a
        // camera.
        EXPECT_EQ(fixture.camera->sessions.front()->outputs().size(), c.outputs) << c.name;
        // An output the session refused must not be kept by the controller either.
        EXPECT_FALSE(controller->metadataOutput()) << c.name;
    }
}

TEST(ActivationCodeScannerController, SessionRunsWhileShownAndPreviewFillsTheView) {
    Controller fixture;
    auto controller = fixture.make();
    controller->viewDidLoad();
    // The bounds are set before the view appears, since the preview layer is expected to take them
    // over as its frame.
    controller->view()->bounds = Rect{{0, 0}, {390, 700}};
    controller->viewWillAppear();
    auto& session = *fixture.camera->sessions.front();
    EXPECT_EQ(session.startCalls(), 0) << "started on the background queue";
    fixture.background->advance();
    EXPECT_TRUE(session.isRunning());
    ASSERT_TRUE(controller->previewLayer);
    EXPECT_EQ(controller->previewLayer->videoGravity, AVLayerVideoGravity::resizeAspectFill);
    EXPECT_EQ(controller->previewLayer->frame, controller->view()->bounds);
    // Width and height change places, as when the device is turned; viewWillLayoutSubviews() has
    // to bring the layer's frame into line.
    controller->view()->bounds = Rect{{0, 0}, {700, 390}};
    controller->viewWillLayoutSubviews();
    EXPECT_EQ(controller->previewLayer->frame, controller->view()->bounds);

    controller->viewDidDisappear();
    // Checked without advancing a scheduler: unlike the start, the stop has taken effect by the
    // time viewDidDisappear() returns.
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(session.stopCalls(), 1);
    auto layer = controller->previewLayer;
    controller->viewWillAppear();
    fixture.background->advance();
    EXPECT_TRUE(session.isRunning()) << "a later appearance starts it again";
    EXPECT_EQ(controller->previewLayer, layer) << "the same preview layer";
    // A second appearance must not put another preview layer on top of the first.
    EXPECT_EQ(controller->view()->sublayers().size(), 1u);
}

// The session has more than one connection, and only the last may turn: the first is still
// portrait after the last has become landscapeLeft.
TEST(ActivationCodeScannerController, OrientationGoesToTheLastConnection) {
    Controller fixture;
    auto controller = fixture.make();
    controller->viewDidLoad();
    auto& session = *fixture.camera->sessions.front();
    fixture.camera->orientation = UIInterfaceOrientation::landscapeLeft;
    controller->viewDidAppear();
    EXPECT_EQ(session.connections_.back()->videoOrientation.load(), AVCaptureVideoOrientation::landscapeLeft);
    EXPECT_EQ(session.connections_.front()->videoOrientation.load(), AVCaptureVideoOrientation::portrait);
    fixture.camera->orientation = std::nullopt; // no key window: nothing changes
    // Called directly here, whereas the first change came through viewDidAppear().
    controller->updateOrientation();
    EXPECT_EQ(session.connections_.back()->videoOrientation.load(), AVCaptureVideoOrientation::landscapeLeft);
    EXPECT_EQ(Scanner::ScannerViewController::supportedInterfaceOrientations, 30u);
}

} // namespace
} // namespace hvk
