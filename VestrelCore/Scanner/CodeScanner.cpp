/*
 * Runs a scan from start to report, for the camera or for a file. With the camera, frames go from
 * the output to the detector on the frame queue, and its finds hop to the main scheduler before
 * the delegate hears of them. A file URL bypasses the session: a PDF is scanned in the background
 * with its states moved to the main scheduler, a picture is scanned within the call. Stopping
 * clears the detector's delegate and raises a generation counter that a queued session start
 * checks. The torch switch and the mock scanner work independently of this path.
 */
#include "VestrelCore/Scanner/CodeScanner.h"

#include "dispatch/DispatchQueue.h"
#include "dispatch/MainQueue.h"
#include "qrbill/DecodedImage.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace hvk {

namespace {

// The session is started here, off the main thread; never destroyed, as a start may still be
// queued while the process ends.
DispatchQueue& sessionStartQueue() {
    static auto* queue = new DispatchQueue("com.scanning.session");
    return *queue;
}

// Pictures beyond this size are not read at all: no photo of a bill comes near it.
constexpr std::size_t maxPictureFileBytes = 32u * 1024u * 1024u;

std::optional<Data> readPictureFile(const URL& url, bool& tooLarge) {
    if (!url.isFileURL())
        return std::nullopt;
    std::ifstream file(url.path(), std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    // The file was opened at its end, so this position is its size and the limit is checked before
    // any memory is taken. The limit is 33,554,432 bytes: a file of exactly that size is read, one
    // byte more sets `tooLarge`.
    const auto end = file.tellg();
    if (end < 0)
        return std::nullopt;
    if (static_cast<std::size_t>(end) > maxPictureFileBytes) {
        tooLarge = true;
        return std::nullopt;
    }
    Data bytes(static_cast<std::size_t>(end));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

std::string lowercasedExtension(std::string text) {
    // The parameter is an unsigned char because `std::tolower` is undefined for negative values,
    // which a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

AVCaptureVideoOrientation videoOrientationFor(std::optional<UIInterfaceOrientation> orientation) {
    if (!orientation)
        return AVCaptureVideoOrientation::portrait;
    switch (*orientation) {
    case UIInterfaceOrientation::portraitUpsideDown:
        return AVCaptureVideoOrientation::portraitUpsideDown;
    case UIInterfaceOrientation::landscapeRight:
        return AVCaptureVideoOrientation::landscapeRight;
    case UIInterfaceOrientation::landscapeLeft:
        return AVCaptureVideoOrientation::landscapeLeft;
    // An unknown orientation is treated like a missing one: frames come in portrait.
    default:
        return AVCaptureVideoOrientation::portrait;
    }
}

} // namespace

// `session_` is made from `camera_`, so `camera_` must stay declared before it in the class.
// Without a currency list the detector keeps its own default.
CodeScanner::CodeScanner(std::optional<std::vector<std::string>> acceptedCurrencies,
                         std::shared_ptr<CaptureSystem> camera)
    : detector_(std::make_shared<PLVDetector>())
    , camera_(camera ? std::move(camera) : CaptureSystem::current())
    , session_(camera_->makeSession())
    , main_(MainQueue::scheduler()) {
    if (acceptedCurrencies)
        detector_->setAcceptedCurrencies(std::move(acceptedCurrencies));
    session_->setSessionPreset(AVCaptureSessionPreset::hd1280x720);
}

CodeScanner::~CodeScanner() {
    tearDown();
}

const std::shared_ptr<AVCaptureVideoPreviewLayer>& CodeScanner::previewLayer() {
    // The flag is set whatever the outcome, so the choice between a layer and none is made once;
    // the view has to be set before the first call.
    if (!previewLayerMade_) {
        previewLayerMade_ = true;
        if (view_) {
            previewLayer_ = std::make_shared<AVCaptureVideoPreviewLayer>(session_);
            previewLayer_->bounds = view_->bounds;
            previewLayer_->videoGravity = AVLayerVideoGravity::resizeAspectFill;
            previewLayer_->position = {view_->bounds.midX(), view_->bounds.midY()};
        }
    }
    return previewLayer_;
}

void CodeScanner::startScanning() {
    // No camera input or output is set up on this path. A picture has been fully scanned and
    // reported by the time `scanFile` returns, whereas a PDF may still be running.
    if (fileURL_) {
        scanFile(*fileURL_);
        if (const auto& layer = previewLayer(); layer && view_)
            view_->insertSublayer(layer, 0);
        detector_->setDelegate(std::weak_ptr<PLVDetectorDelegate>(weak_from_this()));
        return;
    }
    startCamera();
}

void CodeScanner::startCamera() {
    // The session is set up, and its start queued, before the authorization is looked at. That is
    // why a granted request and the authorized case have nothing left to do below.
    configureSession();
    if (const auto& layer = previewLayer(); layer && view_)
        view_->insertSublayer(layer, 0);
    detector_->setDelegate(std::weak_ptr<PLVDetectorDelegate>(weak_from_this()));
    switch (camera_->authorizationStatus()) {
    case AVAuthorizationStatus::notDetermined:
        // The answer may come on any queue and after the scanner is gone, hence the weak reference
        // and the move to the main scheduler. The other cases run on the caller's thread and
        // report directly.
        camera_->requestAccess([weakSelf = weak_from_this()](bool granted) {
            if (granted)
                return;
            if (auto self = weakSelf.lock())
                self->onMain([](CodeScannerDelegate& delegate) { delegate.didFail(ScannerError::accessDenied); });
        });
        break;
    case AVAuthorizationStatus::restricted:
        reportNow([](CodeScannerDelegate& delegate) { delegate.didFail(ScannerError::accessDenied); });
        break;
    case AVAuthorizationStatus::denied:
        // Kept apart from `accessDenied` so that the screen can offer the app's settings.
        reportNow([](CodeScannerDelegate& delegate) { delegate.didFail(ScannerError::accessPreviouslyDenied); });
        break;
    case AVAuthorizationStatus::authorized:
        break;
    default:
        reportNow([](CodeScannerDelegate& delegate) { delegate.didFail(ScannerError::accessDenied); });
        break;
    }
}

void CodeScanner::configureSession() {
    // Both steps run before either result is tested, so a device with neither reports two
    // failures: first `videoCaptureNotAvailable`, then `videoPlayoutNotAvailable`.
    const bool inputAdded = addVideoInput();
    const bool outputAdded = addVideoOutput();
    if (!inputAdded || !outputAdded)
        return;
    // A stop before this runs raises the generation: the session then stays (or ends) stopped.
    const unsigned generation = runGeneration_->load();
    // The start blocks, so it runs off the main thread, and the block keeps the scanner alive
    // meanwhile. Say it was queued at generation 0: a stop that raises it to 1 beforehand makes
    // the first check return, and a stop during `startRunning` is caught by the second check,
    // which stops the session again.
    sessionStartQueue().async([self = shared_from_this(), generation] {
        if (self->runGeneration_->load() != generation)
            return;
        self->session_->startRunning();
        if (self->runGeneration_->load() != generation)
            self->session_->stopRunning();
    });
}

bool CodeScanner::addVideoInput() {
    const auto device = camera_->defaultVideoDevice();
    const auto input = device ? camera_->makeDeviceInput(device) : nullptr;
    if (!input) {
        reportNow([](CodeScannerDelegate& delegate) { delegate.didFail(ScannerError::videoCaptureNotAvailable); });
        return false;
    }
    session_->beginConfiguration();
    if (session_->canAddInput(input))
        session_->addInput(input);
    session_->commitConfiguration();
    return true;
}

bool CodeScanner::addVideoOutput() {
    session_->beginConfiguration();
    auto output = std::make_shared<AVCaptureVideoDataOutput>();
    output->pixelFormatType = kCVPixelFormatType_32BGRA;
    output->setAlwaysDiscardsLateVideoFrames(true);
    if (session_->canAddOutput(output)) {
        session_->addOutput(output);
        session_->commitConfiguration();
        // The queue and delegate are attached after the output has joined the session; until then
        // `deliver` refuses its frames.
        frameQueue_ = DispatchQueue::make(frameQueueLabel);
        output->setSampleBufferDelegate(
            std::weak_ptr<AVCaptureVideoDataOutputSampleBufferDelegate>(weak_from_this()), frameQueue_);
        return true;
    }
    session_->commitConfiguration();
    reportNow([](CodeScannerDelegate& delegate) { delegate.didFail(ScannerError::videoPlayoutNotAvailable); });
    return false;
}

void CodeScanner::captureOutput(const CMSampleBuffer& sampleBuffer) {
    detector_->processBuffer(sampleBuffer.pixels, mode);
}

void CodeScanner::paymentInformationDetector(PLVDetector&, std::shared_ptr<const PLVScannerObject> found) {
    if (!found)
        return;
    // The shared pointer keeps the find alive across the hop, while the scanner is held weakly, so
    // a find that outlives it is dropped.
    main_->schedule([weakSelf = weak_from_this(), found = std::move(found)] {
        if (auto self = weakSelf.lock())
            self->handleDetectedObject(*found);
    });
}

void CodeScanner::handleDetectedObject(const PLVScannerObject& found) {
    // Objects that are neither a bill nor a plain code are ignored without a report.
    if (const auto* bill = dynamic_cast<const PLVQRBill*>(&found)) {
        Scannable result = ScannedPayslip(bill->rawData, ScannedPayslip::PayslipType::qrBill, *bill, true);
        reportNow([&result](CodeScannerDelegate& delegate) { delegate.didScan(result); });
    } else if (const auto* code = dynamic_cast<const PLVQRCode*>(&found)) {
        Scannable result = ScannedQRCode{true, code->rawData};
        reportNow([&result](CodeScannerDelegate& delegate) { delegate.didScan(result); });
    }
}

void CodeScanner::scanFile(const URL& url) {
    const auto currencies = detector_->acceptedCurrencies().value_or(std::vector<std::string>{});
    // Only the extension decides, not the content: "Bill.PDF" gives "pdf" and takes this path. The
    // callback holds the scanner strongly, so it lives until the scan lets go of the callback.
    if (lowercasedExtension(url.pathExtension()) == "pdf") {
        // The status block runs on the detector's queue; the reports are moved to the main queue
        // in the order the states came, as the delegates write view state.
        PLVDetector::processPDF(
            url,
            [self = shared_from_this()](const std::shared_ptr<PLVContext>& context) {
                // State and failure are read now, not in the scheduled block, so each report
                // carries what held when the callback came.
                const int state = context->state();
                const auto failure = context->failure();
                self->main_->schedule([self, context, state, failure] {
                    switch (state) {
                    case PLVContextState::finished:
                        // The order matters to the delegate: the failure text is in place first,
                        // then a bill is reported through `didScan`, and `completed` comes last.
                        self->fileScanFailure_ = failure;
                        self->handleFileContext(*context);
                        self->reportNow(
                            [](CodeScannerDelegate& delegate) { delegate.didChangeFileScanState(ScanFileState::completed); });
                        break;
                    case PLVContextState::cancelled:
                        self->reportNow(
                            [](CodeScannerDelegate& delegate) { delegate.didChangeFileScanState(ScanFileState::cancelled); });
                        break;
                    case PLVContextState::running:
                        self->reportNow(
                            [](CodeScannerDelegate& delegate) { delegate.didChangeFileScanState(ScanFileState::running); });
                        break;
                    default:
                        break;
                    }
                });
            },
            currencies, pdfLimits_);
        return;
    }
    // A file that cannot be read or is no picture still ends the scan, without a result, so that
    // the screen waiting for it moves on.
    const auto completed = [this] {
        reportNow([](CodeScannerDelegate& delegate) { delegate.didChangeFileScanState(ScanFileState::completed); });
    };
    bool tooLarge = false;
    const auto bytes = readPictureFile(url, tooLarge);
    if (!bytes) {
        fileScanFailure_ = tooLarge ? "The picture is too large." : "The file cannot be read.";
        completed();
        return;
    }
    const auto image = DecodedImage::fromData(*bytes);
    if (!image) {
        fileScanFailure_ = "The file is no PNG or JPEG picture, is damaged or is too large.";
        completed();
        return;
    }
    // The picture could be decoded, so an earlier failure text is cleared even if no code is found
    // in it.
    fileScanFailure_.reset();
    PLVContext context(0);
    PLVDetector::qRCodesFromImage(*image, context, currencies);
    handleFileContext(context);
    completed();
}

void CodeScanner::handleFileContext(const PLVContext& context) {
    const auto objects = context.scannerObjects();
    if (objects.empty())
        return;
    // Only the first object counts: a plain QR code in front of a bill means that nothing is
    // reported.
    const auto* bill = dynamic_cast<const PLVQRBill*>(objects.front().get());
    if (!bill)
        return;
    Scannable result = ScannedPayslip(bill->rawData, ScannedPayslip::PayslipType::qrBill, *bill, true);
    reportNow([&result](CodeScannerDelegate& delegate) { delegate.didScan(result); });
}

void CodeScanner::stopScanning() {
    tearDown();
}

void CodeScanner::tearDown() {
    // Cleared first, so that the detector has no scanner to hand new finds to while the session is
    // taken apart.
    detector_->setDelegate({});
    // Must come before `stopRunning`. In the other order a queued start could pass both of its
    // checks after the stop and leave the session running.
    runGeneration_->fetch_add(1);
    session_->stopRunning();
    if (const auto inputs = session_->inputs(); !inputs.empty())
        session_->removeInput(inputs.front());
    if (const auto outputs = session_->outputs(); !outputs.empty())
        session_->removeOutput(outputs.front());
    if (const auto& layer = previewLayer())
        layer->removeFromSuperlayer();
}

void CodeScanner::updateOrientation() {
    const auto orientation = videoOrientationFor(camera_->keyWindowInterfaceOrientation());
    for (const auto& connection : session_->connections())
        connection->videoOrientation = orientation;
    // Reads the field rather than calling `previewLayer()`, so a change of orientation never
    // creates the layer or settles that there is none.
    if (view_ && previewLayer_)
        previewLayer_->frame = view_->bounds;
}

void CodeScanner::onMain(std::function<void(CodeScannerDelegate&)> report) {
    main_->schedule([weakSelf = weak_from_this(), report = std::move(report)] {
        if (auto self = weakSelf.lock())
            self->reportNow(report);
    });
}

void CodeScanner::reportNow(const std::function<void(CodeScannerDelegate&)>& report) {
    // Runs on the calling thread. The lock keeps the delegate alive during the report; without a
    // delegate the report is lost, not kept for later.
    if (auto delegate = delegate_.lock())
        report(*delegate);
}

MockCodeScanner::MockCodeScanner(std::optional<Scannable> scannedObject, std::optional<URL> fileURL,
                                 SchedulerPtr scheduler)
    : fileURL_(std::move(fileURL))
    , scannedObject_(std::move(scannedObject))
    , scheduler_(scheduler ? std::move(scheduler) : MainQueue::scheduler()) {}

void MockCodeScanner::startScanning() {
    // Delegate and file URL are read when the second is over, so values set after the start still
    // count. With a file URL, `completed` follows even a reported failure.
    scheduler_->schedule(std::chrono::seconds(1), [weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto delegate = self->delegate_.lock();
        if (!delegate)
            return;
        if (self->scannedObject_)
            delegate->didScan(*self->scannedObject_);
        else
            delegate->didFail(ScannerError::videoCaptureNotAvailable);
        if (self->fileURL_)
            delegate->didChangeFileScanState(ScanFileState::completed);
    });
}

TorchState::TorchState(std::shared_ptr<CaptureSystem> camera)
    : camera_(camera ? std::move(camera) : CaptureSystem::current()) {
    // The current value arrives at once, so creating this object with `isOn` false already
    // switches the torch off. The weak token makes a late value do nothing once destruction has
    // begun.
    isOn.publisher()
        .sink([this, alive = std::weak_ptr<bool>(alive_)](bool on) {
            if (alive.lock())
                setTorch(on);
        })
        .store(cancellables);
}

TorchState::~TorchState() {
    // Expires the token before the subscription is dropped, so a value arriving in between no
    // longer reaches `setTorch`.
    alive_.reset();
    cancellables.clear();
}

void TorchState::setTorch(bool on) {
    const auto device = camera_->defaultVideoDevice();
    // Without a torch, or when the device cannot be locked, `isOn` keeps its new value though
    // nothing was switched.
    if (!device || !device->hasTorch())
        return;
    if (!device->lockForConfiguration())
        return;
    device->setTorchMode(on ? AVCaptureTorchMode::on : AVCaptureTorchMode::off);
    // Asks for full brightness on top of the plain mode; a refusal is ignored, and the device is
    // unlocked either way.
    if (on)
        (void)device->setTorchModeOnWithLevel(AVCaptureMaxAvailableTorchLevel);
    device->unlockForConfiguration();
}

} // namespace hvk
