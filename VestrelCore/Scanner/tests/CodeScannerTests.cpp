/*
 * Runs the real code scanner against a fake capture system and checks what it reports, on which
 * thread, and how it builds up and takes down the capture session. Finds come in two ways: handed
 * straight to the scanner's callbacks as ready objects, or decoded from a frame, picture or PDF. A
 * recording delegate collects the reports, and the tests must keep it alive because the scanner
 * does not. Where a test scheduler is set, queued reports wait for advance(); the other tests pump
 * the real main queue. The last tests cover the mock scanner, the torch and the default capture
 * system.
 */
#include "VestrelCore/Scanner/CodeScanner.h"

#include "VestrelCore/Scanner/tests/FakeCaptureSystem.h"
#include "dispatch/DispatchQueue.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "qrbill/DecodedImage.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace hvk {
namespace {

using fixtures::FakeCaptureSession;
using fixtures::FakeCaptureSystem;

// What the scanner reported, in order, and on which thread.
class RecordingScannerDelegate final : public CodeScannerDelegate {
public:
    // A find is stored in all three lists, while failures and state changes skip `results_`. So
    // events() and threads() match index by index, but results() counts finds alone.
    void didScan(const Scannable& scannable) override {
        // Locked because a report may arrive on a thread other than the test's; it is then
        // recorded properly and shows up in threads() instead of causing a data race.
        std::lock_guard lock(mutex_);
        events_.push_back(scannable.payslip() ? "payslip " + scannable.code().value_or("")
                                              : "code " + scannable.code().value_or(""));
        results_.push_back(scannable);
        threads_.push_back(std::this_thread::get_id());
    }
    void didFail(ScannerError error) override { record("fail " + std::string(name(error))); }
    void didChangeFileScanState(ScanFileState state) override { record("state " + std::string(name(state))); }

    // The getters return copies made under the lock, so a test can walk through a list while
    // further reports come in.
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<Scannable> results() const {
        std::lock_guard lock(mutex_);
        return results_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    void record(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.push_back(std::this_thread::get_id());
    }
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<Scannable> results_;
    std::vector<std::thread::id> threads_;
};

// Pumps the main queue until `done` holds (false after `limit`: PDF pages are drawn twice, slowly
// under the sanitizers).
template <class Predicate> bool pumpUntilScanned(Predicate done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the deadline, so one that already holds returns true without
    // pumping, even with no time left.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The waiting thread is the one that runs the main queue, so it has to pump in short
        // slices; if it slept, the reports it waits for would never be delivered.
        MainQueue::shared().runFor(std::chrono::milliseconds(5));
    }
    return true;
}

// A bill with just enough filled in to become a payslip. Its raw data turns up again as the
// scanned code, giving the event "payslip SPC bill".
std::shared_ptr<PLVQRBill> sampleBill() {
    auto bill = std::make_shared<PLVQRBill>();
    bill->rawData = "SPC bill";
    bill->version = "0200";
    bill->accountNumber = "CH4431999123000889012";
    bill->currency = "CHF";
    // In hundredths: the payslip made from this bill must carry 25.90.
    bill->amount = Decimal(2590);
    auto creditor = std::make_shared<PLVStructuredAddress>();
    creditor->name = "Muster AG";
    creditor->country = "CH";
    creditor->postalCode = "8000";
    creditor->town = "Zürich";
    bill->creditor = creditor;
    return bill;
}

// A code that is no bill. From the camera it is reported as a plain QR code, and a file scan
// passes over it.
std::shared_ptr<PLVQRCode> plainCode(std::string text) {
    auto code = std::make_shared<PLVQRCode>();
    code->rawData = std::move(text);
    return code;
}

std::filesystem::path testdataImages() {
    return std::filesystem::path(hvk::testDataDir()) / "qrbill" / "images";
}

// The stream is a temporary, so the file is flushed and closed before the path is returned and a
// scan can open it at once. Binary mode keeps the contents byte for byte.
std::filesystem::path writeScanFile(const ScopedTemporaryDirectory& directory, const std::string& name,
                                const std::string& contents) {
    const auto path = directory.path() / name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

class CodeScannerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = std::make_shared<TestScheduler>();
    }

    // Uses the fixture's camera and delegate as they are at the moment of the call, so a test that
    // replaces them for each row must do so first. Reports that hop to the main queue then wait
    // for main->advance().
    std::shared_ptr<CodeScanner> makeScanner(std::optional<std::vector<std::string>> currencies = std::nullopt) {
        auto scanner = std::make_shared<CodeScanner>(std::move(currencies), camera);
        scanner->setMainScheduler(main);
        scanner->setDelegate(delegate);
        return scanner;
    }
    // The session of the scanner created last, since each scanner adds one on construction. With
    // several scanners, take the reference before the next one is made; it stays valid because the
    // list holds pointers.
    FakeCaptureSession& session() { return *camera->sessions.back(); }

    std::shared_ptr<FakeCaptureSystem> camera = std::make_shared<FakeCaptureSystem>();
    // The only strong reference to the recorder. Resetting or replacing it is how a test releases
    // the delegate.
    std::shared_ptr<RecordingScannerDelegate> delegate = std::make_shared<RecordingScannerDelegate>();
    std::shared_ptr<TestScheduler> main;
};

TEST_F(CodeScannerServiceTest, CreationKeepsTheCurrenciesAndAsksForTheHDPreset) {
    auto scanner = makeScanner(std::vector<std::string>{"CHF", "EUR", "CHW"});
    EXPECT_EQ(scanner->detector().acceptedCurrencies(), (std::vector<std::string>{"CHF", "EUR", "CHW"}));
    // Has to come before the next line, where a second scanner adds a session and session() moves
    // on to that one.
    EXPECT_EQ(session().sessionPreset(), AVCaptureSessionPreset::hd1280x720);
    EXPECT_FALSE(makeScanner()->detector().acceptedCurrencies());
    EXPECT_FALSE(scanner->view());
    EXPECT_FALSE(scanner->fileURL());
    EXPECT_EQ(CodeScanner::mode, 6);
}

TEST_F(CodeScannerServiceTest, CameraStartAddsInputAndBGRAOutputAndRunsOffTheMainThread) {
    auto scanner = makeScanner();
    auto view = std::make_shared<UIView>();
    view->bounds = {{0, 0}, {390, 600}};
    // Already sits at index 0 when the scanner starts, so the preview has to be inserted beneath
    // it and not just added on top.
    auto other = std::make_shared<CALayer>();
    view->insertSublayer(other, 0);
    scanner->setView(view);

    scanner->startScanning();

    EXPECT_EQ(session().inputs().size(), 1u);
    ASSERT_EQ(session().outputs().size(), 1u);
    const auto output = session().outputs().front();
    // The bytes 42 47 52 41 are the ASCII letters BGRA, the four-character code of the pixel
    // format.
    EXPECT_EQ(output->pixelFormatType, 0x42475241u);
    EXPECT_TRUE(output->alwaysDiscardsLateVideoFrames());
    ASSERT_TRUE(output->sampleBufferCallbackQueue());
    EXPECT_EQ(output->sampleBufferCallbackQueue()->label(), "com.scanning.queue");
    // Each begun configuration has been committed; an open one would hold back the changes to the
    // session.
    EXPECT_EQ(session().openConfigurations(), 0);
    // Waited for and not simply read, because the scanner starts the session on a queue of its
    // own.
    EXPECT_TRUE(session().waitUntilRunning());
    EXPECT_TRUE(scanner->detector().delegate());

    const auto& layer = scanner->previewLayer();
    ASSERT_TRUE(layer);
    ASSERT_EQ(view->sublayers().size(), 2u);
    EXPECT_EQ(view->sublayers().front(), layer) << "below every other sublayer";
    EXPECT_EQ(layer->videoGravity, AVLayerVideoGravity::resizeAspectFill);
    EXPECT_EQ(layer->bounds, view->bounds);
    // The position is the layer's center, so a view of 390 by 600 gives 195 and 300.
    EXPECT_EQ(layer->position, (Point{195, 300}));
    EXPECT_EQ(layer->session, scanner->session());
    EXPECT_TRUE(delegate->events().empty());

    // Everything up to the next start is checked without waiting: the stop takes effect before it
    // returns. It removes input, output, preview and the detector's delegate, and leaves the
    // view's other layer alone.
    scanner->stopScanning();
    EXPECT_FALSE(session().isRunning());
    EXPECT_TRUE(session().inputs().empty());
    EXPECT_TRUE(session().outputs().empty());
    EXPECT_EQ(view->sublayers(), (std::vector<std::shared_ptr<CALayer>>{other}));
    EXPECT_FALSE(scanner->detector().delegate());

    // A later start builds the session anew and shows the same preview again.
    scanner->startScanning();
    EXPECT_EQ(session().inputs().size(), 1u);
    EXPECT_EQ(session().outputs().size(), 1u);
    EXPECT_EQ(view->sublayers().front(), layer);
    // The session is the same object in both rounds and its start calls add up, so the second
    // start shows as 2.
    EXPECT_TRUE(session().waitForStartCalls(2));
    scanner->stopScanning();
}

TEST_F(CodeScannerServiceTest, FailuresOfTheCameraAndOfItsAuthorization) {
    // The defaults describe a working, authorized camera, so a row names only what differs from
    // that. `reported` is what arrives during startScanning(), `reportedAfterHop` what the next
    // advance() adds.
    struct Row {
        const char* label;
        bool device = true;
        bool input = true;
        bool sessionTakesInput = true;
        bool sessionTakesOutput = true;
        AVAuthorizationStatus status = AVAuthorizationStatus::authorized;
        bool grants = true;
        std::vector<std::string> reported;
        std::vector<std::string> reportedAfterHop;
        bool starts = true;
        std::size_t inputs = 1;
    };
    // Setup and authorization are judged separately. A denied camera is reported, yet its session
    // still starts, and "denied, no camera" reports both failures in that order. An input refused
    // by the session is no reported failure and the start goes ahead without it, while a refused
    // output prevents the start. A status outside the known values counts as denied.
    const std::vector<Row> rows{
        {.label = "authorized", .reported = {}},
        {.label = "no device", .device = false, .reported = {"fail videoCaptureNotAvailable"}, .starts = false, .inputs = 0},
        {.label = "no input", .input = false, .reported = {"fail videoCaptureNotAvailable"}, .starts = false, .inputs = 0},
        {.label = "input refused by the session", .sessionTakesInput = false, .reported = {}, .inputs = 0},
        {.label = "output refused", .sessionTakesOutput = false, .reported = {"fail videoPlayoutNotAvailable"}, .starts = false},
        {.label = "restricted", .status = AVAuthorizationStatus::restricted, .reported = {"fail accessDenied"}},
        {.label = "denied earlier", .status = AVAuthorizationStatus::denied, .reported = {"fail accessPreviouslyDenied"}},
        {.label = "denied, no camera", .device = false, .status = AVAuthorizationStatus::denied,
         .reported = {"fail videoCaptureNotAvailable", "fail accessPreviouslyDenied"}, .starts = false, .inputs = 0},
        {.label = "unknown status", .status = static_cast<AVAuthorizationStatus>(7), .reported = {"fail accessDenied"}},
        {.label = "asked and granted", .status = AVAuthorizationStatus::notDetermined, .reported = {}},
        {.label = "asked and refused", .status = AVAuthorizationStatus::notDetermined, .grants = false,
         .reported = {}, .reportedAfterHop = {"fail accessDenied"}},
    };
    for (const auto& row : rows) {
        // A new system and recorder for each row, so that sessions, access requests and events
        // start from nothing. The switches are set before makeScanner(), which already creates the
        // session.
        camera = std::make_shared<FakeCaptureSystem>();
        delegate = std::make_shared<RecordingScannerDelegate>();
        if (!row.device)
            camera->device = nullptr;
        camera->inputCanBeMade = row.input;
        camera->sessionsAcceptInput = row.sessionTakesInput;
        camera->sessionsAcceptOutput = row.sessionTakesOutput;
        camera->status = row.status;
        camera->grantsAccess = row.grants;
        auto scanner = makeScanner();

        scanner->startScanning();
        EXPECT_EQ(delegate->events(), row.reported) << row.label;
        main->advance();
        // The recorder is not cleared between the two checks, so the second expectation holds the
        // immediate reports followed by the late ones.
        auto expected = row.reported;
        expected.insert(expected.end(), row.reportedAfterHop.begin(), row.reportedAfterHop.end());
        EXPECT_EQ(delegate->events(), expected) << row.label;
        // The user is asked just when no decision exists yet; every other status is answered
        // without a request.
        EXPECT_EQ(camera->accessRequests, row.status == AVAuthorizationStatus::notDetermined ? 1 : 0) << row.label;
        EXPECT_EQ(session().inputs().size(), row.inputs) << row.label;
        // The output does not depend on the input: the row "no device" expects no input but still
        // one output.
        EXPECT_EQ(session().outputs().size(), row.sessionTakesOutput ? 1u : 0u) << row.label;
        if (row.starts)
            EXPECT_TRUE(session().waitUntilRunning()) << row.label;
        else
            EXPECT_EQ(session().startCalls(), 0) << row.label;
        scanner->stopScanning();
    }
}

TEST_F(CodeScannerServiceTest, NoReportReachesAReleasedDelegate) {
    // Chosen because this status always gives a report while the delegate lives, so the test
    // really reaches the place where a missing delegate matters.
    camera->status = AVAuthorizationStatus::denied;
    auto scanner = makeScanner();
    delegate.reset();
    scanner->startScanning();
    // detector() hands out a const reference and the callback takes a mutable one, hence the cast.
    // The find is queued and meets the missing delegate only on advance().
    scanner->paymentInformationDetector(const_cast<PLVDetector&>(scanner->detector()), plainCode("x"));
    main->advance();
    EXPECT_FALSE(scanner->delegate());
    scanner->stopScanning();
}

TEST_F(CodeScannerServiceTest, AStopBeforeTheQueuedStartLeavesTheSessionStopped) {
    // A first scanner's start holds the start queue, so the second one's start is still queued.
    auto blocker = makeScanner();
    // Makes the fake's start block until releaseStart(). All scanners share one start queue, so
    // everything started after this one has to wait behind it.
    camera->sessions.back()->holdStart = true;
    // Taken now, because session() will mean the next scanner's session as soon as that one is
    // made.
    auto& blockedSession = session();
    blocker->startScanning();
    // Makes sure the first start is occupying the queue; only then is the second start certain to
    // be still waiting when its stop comes.
    ASSERT_TRUE(blockedSession.waitForStartCalls(1));

    auto scanner = makeScanner();
    auto& queuedSession = session();
    scanner->startScanning();
    // The stop finds nothing running. It has to be remembered, so that the queued item starts
    // nothing once its turn comes; otherwise the camera would stay on with nobody to stop it.
    scanner->stopScanning();
    blockedSession.releaseStart();
    ASSERT_TRUE(blockedSession.waitUntilRunning());

    // The start queue has run past the second scanner's item once a third start gets through.
    auto third = makeScanner();
    third->startScanning();
    EXPECT_TRUE(session().waitUntilRunning());
    EXPECT_FALSE(queuedSession.isRunning());
    // Stronger than not running: the session was never started at all, not started and stopped
    // again.
    EXPECT_EQ(queuedSession.startCalls(), 0);
    blocker->stopScanning();
    third->stopScanning();
}

TEST_F(CodeScannerServiceTest, AViewSetOnlyAfterTheFirstStartNeverShowsAPreview) {
    auto scanner = makeScanner();
    scanner->startScanning();
    scanner->stopScanning();
    auto view = std::make_shared<UIView>();
    // The view arrives between two starts. The first start went without one, and the second does
    // not make up for it, so setView() must precede the first startScanning().
    scanner->setView(view);
    scanner->startScanning();
    EXPECT_FALSE(scanner->previewLayer());
    EXPECT_TRUE(view->sublayers().empty());
    scanner->stopScanning();
}

TEST_F(CodeScannerServiceTest, FindsAreReportedOnTheMainQueueEachTimeUntilTheStop) {
    auto scanner = makeScanner();
    scanner->startScanning();
    auto& detector = const_cast<PLVDetector&>(scanner->detector());
    // The start made the scanner the detector's delegate, which is the way real finds reach the
    // callback called by hand below.
    ASSERT_EQ(detector.delegate().get(), static_cast<PLVDetectorDelegate*>(scanner.get()));

    // Five finds, of which three are reported. Repeats are not filtered out, while a null find and
    // an object that is neither bill nor code are dropped without a failure.
    scanner->paymentInformationDetector(detector, sampleBill());
    scanner->paymentInformationDetector(detector, sampleBill());
    scanner->paymentInformationDetector(detector, plainCode("https://pairing.example/abc"));
    scanner->paymentInformationDetector(detector, nullptr);
    scanner->paymentInformationDetector(detector, std::make_shared<PLVScannerObject>());
    EXPECT_TRUE(delegate->events().empty()) << "nothing before the hop to the main queue";
    main->advance();
    EXPECT_EQ(delegate->events(),
              (std::vector<std::string>{"payslip SPC bill", "payslip SPC bill", "code https://pairing.example/abc"}));
    const auto results = delegate->results();
    ASSERT_TRUE(results[0].payslip());
    EXPECT_EQ(results[0].payslip()->type, ScannedPayslip::PayslipType::qrBill);
    EXPECT_TRUE(results[0].payslip()->isSupported);
    // The bill's 2590 hundredths in currency units. Decimals are compared, so no rounding of
    // floating point comes in.
    EXPECT_EQ(*results[0].payslip()->amount, *Decimal::parse("25.90"));
    ASSERT_TRUE(results[2].qrCode());
    EXPECT_TRUE(results[2].qrCode()->isSupported);

    scanner->stopScanning();
    EXPECT_FALSE(detector.delegate()) << "no finds reach the scanner after the stop";
}

TEST_F(CodeScannerServiceTest, AFindOfAReleasedScannerIsDropped) {
    auto scanner = makeScanner();
    // Called without a start: the callback only queues its report on the main scheduler, whatever
    // state the session is in.
    scanner->paymentInformationDetector(const_cast<PLVDetector&>(scanner->detector()), sampleBill());
    // The delegate is still alive here, so the missing report comes from the scanner being gone:
    // the queued item does not keep it alive.
    scanner.reset();
    main->advance();
    EXPECT_TRUE(delegate->events().empty());
}

TEST_F(CodeScannerServiceTest, OrientationFollowsTheKeyWindowAndThePreviewTakesTheViewsBounds) {
    struct Row {
        std::optional<UIInterfaceOrientation> interface;
        AVCaptureVideoOrientation video;
    };
    // `unknown` and no orientation both fall back to portrait. Each of them follows a row with
    // another orientation, so the fallback must really be written; leaving the old value in place
    // would fail.
    auto scanner = makeScanner();
    auto view = std::make_shared<UIView>();
    view->bounds = {{0, 0}, {390, 844}};
    scanner->setView(view);
    scanner->startScanning();
    for (const auto& row : {Row{UIInterfaceOrientation::landscapeLeft, AVCaptureVideoOrientation::landscapeLeft},
                            Row{UIInterfaceOrientation::landscapeRight, AVCaptureVideoOrientation::landscapeRight},
                            Row{UIInterfaceOrientation::portraitUpsideDown, AVCaptureVideoOrientation::portraitUpsideDown},
                            Row{UIInterfaceOrientation::unknown, AVCaptureVideoOrientation::portrait},
                            Row{UIInterfaceOrientation::landscapeLeft, AVCaptureVideoOrientation::landscapeLeft},
                            Row{std::nullopt, AVCaptureVideoOrientation::portrait}}) {
        camera->orientation = row.interface;
        // The scanner started with 390 by 844, so the preview's frame can match only if
        // updateOrientation() takes over the new bounds.
        view->bounds = {{0, 0}, {844, 390}};
        scanner->updateOrientation();
        // Each connection of the session has to be turned, since the preview and the video output
        // do not share one.
        for (const auto& connection : session().connections())
            EXPECT_EQ(connection->videoOrientation.load(), row.video);
        EXPECT_EQ(scanner->previewLayer()->frame, view->bounds);
    }
    scanner->stopScanning();
}

TEST_F(CodeScannerServiceTest, AFramesBillReachesTheDelegateOnTheMainQueue) {
    const auto path = testdataImages() / "full.png";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no test pictures";
    std::ifstream file(path, std::ios::binary);
    const Data bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto image = DecodedImage::fromData(bytes);
    ASSERT_TRUE(image);
    // The camera's frames are BGRA.
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    const auto gray = image->view();
    for (int y = 0; y < gray.height; ++y)
        for (int x = 0; x < gray.width; ++x) {
            // One byte per pixel, and rows are stepped by bytesPerRow because they may be longer
            // than the width.
            const auto level = gray.data[y * gray.bytesPerRow + x];
            // The gray level goes into blue, green and red alike, with an opaque alpha, which
            // makes four bytes per pixel.
            pixels->insert(pixels->end(), {level, level, level, 255});
        }
    // The view only points into `pixels`. The shared pointer travels along with it to keep the
    // memory alive while the frame is analysed on another queue.
    const CMSampleBuffer frame{{pixels->data(), gray.width, gray.height, gray.width * 4, PixelFormat::bgra32}, pixels};

    // Made without makeScanner(), so no test scheduler is set and the report goes through the real
    // main queue, which pumpUntilScanned() runs.
    auto scanner = std::make_shared<CodeScanner>(std::vector<std::string>{"CHF", "EUR", "CHW"}, camera);
    scanner->setDelegate(delegate);
    scanner->startScanning();
    const auto output = session().outputs().front();
    ASSERT_TRUE(output->deliver(frame));
    ASSERT_TRUE(pumpUntilScanned([&] { return !delegate->events().empty(); }));
    const auto results = delegate->results();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].payslip());
    EXPECT_EQ(results[0].payslip()->accountNumber, "CH3389144927977473182");
    EXPECT_EQ(results[0].payslip()->currency, "EUR");
    EXPECT_EQ(*results[0].payslip()->amount, *Decimal::parse("1337.42"));
    EXPECT_EQ(results[0].payslip()->recipientAddress.name, "Test Recipient AG");
    // The frame is analysed on the scanning queue, but the delegate has to be called on the thread
    // that pumps the main queue, which is this one.
    EXPECT_EQ(delegate->threads().front(), std::this_thread::get_id());
    scanner->stopScanning();
    EXPECT_TRUE(session().outputs().empty()) << "the session hands no more frames to the scanner";
}

// Tests the output alone, without a scanner, because the scanner relies on it: with late frames
// discarded, at most one frame is in work and no backlog builds up.
TEST_F(CodeScannerServiceTest, AFrameWhileOneIsAnalysedIsDropped) {
    auto output = std::make_shared<AVCaptureVideoDataOutput>();
    output->setAlwaysDiscardsLateVideoFrames(true);
    struct SlowReceiver final : AVCaptureVideoDataOutputSampleBufferDelegate {
        // Atomic, since the test's thread and the queue's thread both use these two.
        std::atomic<int> frames{0};
        std::atomic<bool> release{false};
        void captureOutput(const CMSampleBuffer&) override {
            ++frames;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    auto receiver = std::make_shared<SlowReceiver>();
    auto queue = DispatchQueue::make("com.scanning.queue");
    output->setSampleBufferDelegate(receiver, queue);
    // Accepted and held by the receiver until `release`. The second frame comes while the first is
    // still pending and is refused at once, not queued.
    EXPECT_TRUE(output->deliver({}));
    EXPECT_FALSE(output->deliver({}));
    receiver->release = true;
    // An empty block run in order behind the pending frame: once sync() returns, that frame is
    // finished and the next one is no longer late.
    queue->sync([] {});
    EXPECT_TRUE(output->deliver({}));
    queue->sync([] {});
    // Three frames were delivered and the middle one dropped.
    EXPECT_EQ(receiver->frames.load(), 2);
}

TEST_F(CodeScannerServiceTest, FileKindIsChosenByTheLowerCasedExtension) {
    ScopedTemporaryDirectory directory("scanner");
    // Just the extension decides, in either case of letters: "bill.PDF" and "bill.pdf" take the
    // PDF path, and everything else is tried as a picture, even "notes.txt" or a name without an
    // extension.
    struct Row {
        const char* name;
        std::vector<std::string> reported;
    };
    // Text in every file: the PDF path reports its start, the picture path only its end.
    for (const auto& row : {Row{"bill.PDF", {"state running", "state completed"}},
                            Row{"bill.pdf", {"state running", "state completed"}},
                            Row{"bill.png", {"state completed"}}, Row{"bill.jpeg", {"state completed"}},
                            Row{"bill", {"state completed"}}, Row{"notes.txt", {"state completed"}}}) {
        delegate = std::make_shared<RecordingScannerDelegate>();
        auto scanner = std::make_shared<CodeScanner>(std::nullopt, camera);
        scanner->setDelegate(delegate);
        scanner->setFileURL(URL::fileURL(writeScanFile(directory, row.name, "just some text").string()));
        scanner->startScanning();
        ASSERT_TRUE(pumpUntilScanned([&] { return delegate->events().size() >= row.reported.size(); })) << row.name;
        // The wait above ends as soon as enough events are there; pumping a little longer gives a
        // surplus report the chance to show up and fail the comparison.
        MainQueue::shared().runFor(std::chrono::milliseconds(20));
        EXPECT_EQ(delegate->events(), row.reported) << row.name;
        // Text is neither a PDF nor a picture, so every row fails. The failure is kept on the
        // scanner, while the delegate only learns that the scan is completed.
        EXPECT_TRUE(scanner->fileScanFailure()) << row.name;
        EXPECT_EQ(session().startCalls(), 0) << row.name << ": a file scan never starts the camera";
    }
}

TEST_F(CodeScannerServiceTest, PicturesAndPDFsOfTestBills) {
    if (!std::filesystem::exists(testdataImages()))
        GTEST_SKIP() << "no test pictures";
    struct Row {
        const char* file;
        std::optional<std::string> account;
        bool pdf;
    };
    for (const auto& row : {Row{"full.png", "CH3389144927977473182", false},
                            Row{"minimal.jpg", "CH4289144165265158476", false},
                            Row{"full.pdf", "CH3389144927977473182", true}, Row{"none.png", std::nullopt, false},
                            Row{"none.pdf", std::nullopt, true}}) {
        delegate = std::make_shared<RecordingScannerDelegate>();
        auto scanner = std::make_shared<CodeScanner>(std::vector<std::string>{"CHF", "EUR", "CHW"}, camera);
        scanner->setDelegate(delegate);
        scanner->setFileURL(URL::fileURL((testdataImages() / row.file).string()));
        // A PDF is scanned in the background and its reports come through the main queue, whereas
        // for a picture everything has been reported by the time this call returns.
        scanner->startScanning();
        if (!row.pdf) {
            // Pictures are scanned on the calling thread.
            EXPECT_EQ(delegate->events().back(), "state completed") << row.file;
        }
        // Waits for the closing state instead of a find, because a file without a bill reports no
        // find and would otherwise run into the time limit.
        ASSERT_TRUE(pumpUntilScanned([&] {
            const auto events = delegate->events();
            return !events.empty() && events.back() == "state completed";
        })) << row.file;
        const auto results = delegate->results();
        // A file without a bill ends like any other, with "state completed" and no result; having
        // found nothing is not reported as a failure.
        ASSERT_EQ(results.size(), row.account ? 1u : 0u) << row.file;
        if (row.account) {
            ASSERT_TRUE(results[0].payslip()) << row.file;
            EXPECT_EQ(results[0].payslip()->accountNumber, *row.account) << row.file;
            EXPECT_FALSE(scanner->fileScanFailure()) << row.file;
        }
        // Holds for both kinds of file: background work on a PDF must not leak a report onto its
        // own thread.
        for (const auto& thread : delegate->threads())
            EXPECT_EQ(thread, std::this_thread::get_id()) << row.file;
        if (row.pdf)
            EXPECT_EQ(delegate->events().front(), "state running") << row.file;
    }
}

TEST_F(CodeScannerServiceTest, AFileScanReportsBillsOnly) {
    auto scanner = makeScanner();
    // The contexts are filled by hand and passed in directly, so no file is read. The scheduler is
    // never advanced, which means a file's bill is reported at once and not after a hop as with
    // the camera.
    PLVContext codes(0);
    // The bill stands second and is not looked for: the first object decides alone. With the two
    // swapped, as in `bills` below, it is reported.
    codes.addScannerObjects({plainCode("https://example.test"), sampleBill()});
    scanner->handleFileContext(codes);
    PLVContext empty(0);
    scanner->handleFileContext(empty);
    EXPECT_TRUE(delegate->events().empty()) << "only the first find counts, and it is no bill";
    PLVContext bills(0);
    bills.addScannerObjects({sampleBill(), plainCode("x")});
    scanner->handleFileContext(bills);
    EXPECT_EQ(delegate->events(), (std::vector<std::string>{"payslip SPC bill"}));
}

class MockCodeScannerTest : public ::testing::Test {
protected:
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<RecordingScannerDelegate> delegate = std::make_shared<RecordingScannerDelegate>();
};

TEST_F(MockCodeScannerTest, ReportsItsPresetResultOneSecondAfterTheStart) {
    // `result` is what the mock will find; without one it reports the missing camera instead. A
    // file adds "state completed" at the end in both cases, and no "state running" comes before
    // it.
    struct Row {
        std::optional<Scannable> result;
        std::optional<URL> file;
        std::vector<std::string> reported;
    };
    const std::vector<Row> rows{
        {ScannedQRCode{true, "abc"}, URL::fileURL("/tmp/bill.pdf"), {"code abc", "state completed"}},
        {ScannedQRCode{true, "abc"}, std::nullopt, {"code abc"}},
        {std::nullopt, std::nullopt, {"fail videoCaptureNotAvailable"}},
        {std::nullopt, URL::fileURL("/tmp/bill.pdf"), {"fail videoCaptureNotAvailable", "state completed"}},
    };
    for (const auto& row : rows) {
        delegate = std::make_shared<RecordingScannerDelegate>();
        auto scanner = std::make_shared<MockCodeScanner>(row.result, row.file, main);
        scanner->setDelegate(delegate);
        scanner->startScanning();
        // One millisecond short of the delay, so together with the next step the report is pinned
        // to exactly 1000 ms.
        main->advance(std::chrono::milliseconds(999));
        EXPECT_TRUE(delegate->events().empty());
        main->advance(std::chrono::milliseconds(1));
        EXPECT_EQ(delegate->events(), row.reported);
    }
    auto released = std::make_shared<MockCodeScanner>(ScannedQRCode{true, "abc"}, std::nullopt, main);
    released->setDelegate(delegate);
    released->startScanning();
    released.reset();
    delegate = std::make_shared<RecordingScannerDelegate>();
    main->advance(std::chrono::seconds(2));
    EXPECT_TRUE(delegate->events().empty());
}

TEST(TorchStateTest, SwitchesTheTorchOffAtCreationAndOnAtTheMaximumLevel) {
    auto camera = std::make_shared<FakeCaptureSystem>();
    auto torch = std::make_unique<TorchState>(camera);
    // Creating the state already switches the torch off, whatever it was before, so the state and
    // the device agree from the start.
    EXPECT_EQ(camera->device->log, (std::vector<std::string>{"lock", "off", "unlock"}));
    camera->device->log.clear();
    // Assigning isOn works the device at once. The device has to be locked around mode and level,
    // and the level is set after the mode and before the unlock.
    torch->isOn = true;
    EXPECT_EQ(camera->device->log, (std::vector<std::string>{"lock", "on", "level 1.000000", "unlock"}));
    camera->device->log.clear();
    // Switching off sets no level, so its log is one entry shorter.
    torch->isOn = false;
    EXPECT_EQ(camera->device->log, (std::vector<std::string>{"lock", "off", "unlock"}));
}

TEST(TorchStateTest, WithoutTorchOrLockNothingHappensAndAFailedSwitchStillUnlocks) {
    auto camera = std::make_shared<FakeCaptureSystem>();
    // Set before the state is created, because creation itself would otherwise log a switch.
    // Without a torch the device is not even locked.
    camera->device->torch = false;
    TorchState noTorch(camera);
    noTorch.isOn = true;
    EXPECT_TRUE(camera->device->log.empty());

    camera->device->torch = true;
    // When the lock is refused nothing may be changed, and there is nothing to unlock either, so
    // the log stays empty.
    camera->device->lockable = false;
    TorchState locked(camera);
    locked.isOn = true;
    EXPECT_TRUE(camera->device->log.empty());

    camera->device->lockable = true;
    camera->device->torchCanBeSwitchedOn = false;
    TorchState failing(camera);
    // Drops the entries of the switch-off at creation, which leaves just those of the failing
    // attempt.
    camera->device->log.clear();
    failing.isOn = true;
    // The same entries as for a successful switch. What counts is the last one: the lock is given
    // back although switching on failed, so the device stays usable for others.
    EXPECT_EQ(camera->device->log, (std::vector<std::string>{"lock", "on", "level 1.000000", "unlock"}));

    // With no device there is no log to look at; creating the state and switching it on simply has
    // to get through.
    camera->device = nullptr;
    TorchState noDevice(camera);
    noDevice.isOn = true;
}

TEST(CaptureSystemTest, WithoutAnInstalledCameraTheDeviceHasNone) {
    const auto system = CaptureSystem::current();
    EXPECT_FALSE(system->defaultVideoDevice());
    auto installed = std::make_shared<FakeCaptureSystem>();
    CaptureSystem::setCurrent(installed);
    EXPECT_EQ(CaptureSystem::current(), installed);
    CaptureSystem::setCurrent(nullptr);
    // Null brings back the very same default system, not a new one, so a test that cleans up this
    // way leaves the process as it found it.
    EXPECT_EQ(CaptureSystem::current(), system);

    // A scanner on a device without camera reports that and never starts.
    auto scanner = std::make_shared<CodeScanner>(std::nullopt);
    auto delegate = std::make_shared<RecordingScannerDelegate>();
    scanner->setDelegate(delegate);
    scanner->startScanning();
    // Only the first report is checked, since the authorization is looked at after the missing
    // camera and may add a report of its own.
    EXPECT_EQ(delegate->events().front(), "fail videoCaptureNotAvailable");
    scanner->stopScanning();
}

} // namespace
} // namespace hvk
