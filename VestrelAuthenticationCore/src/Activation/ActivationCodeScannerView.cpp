/*
 * Shows the camera picture and passes each accepted code to the view's completion. body() keeps
 * one coordinator and one controller for the view's identity, loads the controller once, and ties
 * starting and stopping the session to appearing and disappearing. Codes travel from the metadata
 * output over the main scheduler to the coordinator, which applies the scan mode. The controller
 * refers to the coordinator weakly, so the hosted state has to own both.
 */
#include "VestrelAuthenticationCore/Activation/ActivationCodeScannerView.h"

#include "dispatch/DispatchQueue.h"
#include "dispatch/MainQueue.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

// The coordinator

ActivationCodeScannerView::ScannerCoordinator::ScannerCoordinator(ActivationCodeScannerView parent)
    : parent(std::move(parent)) {}

void ActivationCodeScannerView::ScannerCoordinator::metadataOutput(const AVMetadataObjects& objects) {
    // Only the first object of a batch counts; if it has no text, the call ends even when a later
    // one has some.
    if (objects.empty() || !objects.front() || !objects.front()->stringValue)
        return;
    const std::string text = *objects.front()->stringValue;
    // This flag gates all three modes: while it is false or not set, codes are dropped and leave
    // no trace in codesFound or lastTime.
    if (!parent.resumeScanning || !parent.resumeScanning.get())
        return;
    switch (parent.scanMode) {
    case ScanMode::once:
        accept(text);
        // Set after the completion has run, so scanning ends up paused even if the completion
        // wrote true to the flag.
        parent.resumeScanning.set(false);
        break;
    case ScanMode::oncePerCode:
        // The wait is kept per text. With an interval of 2 seconds and a delivery at 10.0, the
        // same code is ignored at 11.5 and accepted again at 12.0, while a different code is
        // accepted at once.
        if (codesFound.contains(text)) {
            // The caller pauses the scanner while it handles a code and keeps it paused once it
            // took the code; running again means it turned the code down ("invalid, scan again"),
            // so the code may be read again, though not with every frame.
            if (now().timeIntervalSince(deliveredAt_[text]) < parent.scanInterval)
                return;
            codesFound.erase(text);
        }
        codesFound.insert(text);
        // Stamped before the completion runs, so the wait counts from the start of the delivery,
        // however long the caller takes.
        deliveredAt_[text] = now();
        accept(text);
        break;
    case ScanMode::continuous:
        // One wait for all codes, unlike the mode above: with 2 seconds, a code accepted at 10
        // also blocks a different one at 11.
        if (now().timeIntervalSince(lastTime) < parent.scanInterval)
            return;
        accept(text);
        break;
    }
}

// The shared last step of all modes. The time is noted first, then the signal is given, then the
// text is delivered; signal and completion may each be unset.
void ActivationCodeScannerView::ScannerCoordinator::accept(const std::string& text) {
    lastTime = now();
    if (signal)
        signal();
    if (parent.completion)
        parent.completion(text);
}

// The controller

ActivationCodeScannerView::ScannerViewController::ScannerViewController(std::shared_ptr<CaptureSystem> camera,
                                                                        SchedulerPtr main, SchedulerPtr background)
    : camera_(camera ? std::move(camera) : CaptureSystem::current())
    , main_(main ? std::move(main) : MainQueue::scheduler())
    , background_(background ? std::move(background) : DispatchQueue::make("activation.scanner.session")) {}

// Errors use the same completion as codes; without a living coordinator nothing is reported.
void ActivationCodeScannerView::ScannerViewController::fail(ScanError error) {
    auto coordinator = delegate.lock();
    if (coordinator && coordinator->parent.completion)
        coordinator->parent.completion(error);
}

// Builds the session step by step, each step depending on the one before. A missing device or
// input ends the set-up quietly, while an input or output that the session refuses is reported
// through fail().
void ActivationCodeScannerView::ScannerViewController::viewDidLoad() {
    backgroundColor_ = Color::black;
    captureSession = camera_->makeSession();
    auto device = camera_->defaultVideoDevice();
    if (!device)
        return;
    auto input = camera_->makeDeviceInput(device);
    if (!input)
        return;
    if (!captureSession->canAddInput(input))
        return fail(ScanError::badInput);
    captureSession->addInput(input);

    auto output = std::make_shared<AVCaptureMetadataOutput>();
    if (!captureSession->canAddOutput(output->videoOutput()))
        return fail(ScanError::badOutput);
    captureSession->addOutput(output->videoOutput());
    // The pictures are read on a queue of their own; the codes reach the coordinator on the main queue.
    output->videoOutput()->setSampleBufferDelegate(output, DispatchQueue::make("activation.scanner.frames"));
    output->setMetadataObjectsDelegate(delegate, main_);
    auto coordinator = delegate.lock();
    // The types come last: until they are set the output skips its frames, so nothing is read
    // before the delegate is in place. Without a coordinator the list stays empty.
    output->setMetadataObjectTypes(coordinator ? coordinator->parent.codeTypes : std::vector<AVMetadataObjectType>{});
    metadataOutput_ = std::move(output);
}

void ActivationCodeScannerView::ScannerViewController::viewWillAppear() {
    if (!captureSession)
        return;
    // The layer is created on the first appearance and reused on later ones.
    if (!previewLayer)
        previewLayer = std::make_shared<AVCaptureVideoPreviewLayer>(captureSession);
    previewLayer->frame = view_->bounds;
    previewLayer->videoGravity = AVLayerVideoGravity::resizeAspectFill;
    view_->insertSublayer(previewLayer, view_->sublayers().size());
    // Starting a capture session blocks until it runs, so it is done off the main thread. The task
    // holds the session itself and does not depend on the controller staying alive.
    if (!captureSession->isRunning())
        background_->schedule([session = captureSession] { session->startRunning(); });
}

void ActivationCodeScannerView::ScannerViewController::viewDidAppear() { updateOrientation(); }

void ActivationCodeScannerView::ScannerViewController::viewWillLayoutSubviews() {
    // A layout pass can come before the first appearance, when there is no layer yet.
    if (previewLayer)
        previewLayer->frame = view_->bounds;
}

void ActivationCodeScannerView::ScannerViewController::viewDidDisappear() {
    if (captureSession && captureSession->isRunning())
        captureSession->stopRunning();
}

void ActivationCodeScannerView::ScannerViewController::updateOrientation() {
    auto orientation = camera_->keyWindowInterfaceOrientation();
    if (!orientation || !captureSession)
        return;
    auto connections = captureSession->connections();
    // Calling back() on an empty list is undefined, and a session without input and output may
    // have no connection.
    if (connections.empty())
        return;
    const int raw = static_cast<int>(*orientation);
    // The cast below relies on both enums giving the numbers 1 to 4 the same meaning; any other
    // value leaves the orientation as it is.
    if (raw < 1 || raw > 4)
        return;
    connections.back()->videoOrientation = static_cast<AVCaptureVideoOrientation>(raw);
}

// The view

std::shared_ptr<ActivationCodeScannerView::ScannerCoordinator> ActivationCodeScannerView::makeCoordinator() const {
    // The coordinator gets its own copy of the view, including its scan mode, completion and code
    // types.
    return std::make_shared<ScannerCoordinator>(*this);
}

std::shared_ptr<ActivationCodeScannerView::ScannerViewController>
ActivationCodeScannerView::makeUIViewController(const std::shared_ptr<ScannerCoordinator>& coordinator) const {
    auto controller = std::make_shared<ScannerViewController>();
    // Must be set before viewDidLoad(), which passes the delegate to the output and reads the code
    // types through it.
    controller->delegate = coordinator;
    return controller;
}

namespace {

/// What the view makes once for its identity: the coordinator (the output holds it weakly) and
/// the controller.
class HostedActivationScanner final : public ObservableObject {
public:
    std::shared_ptr<ActivationCodeScannerView::ScannerCoordinator> coordinator;
    std::shared_ptr<ActivationCodeScannerView::ScannerViewController> controller;
    bool loaded = false;
};

} // namespace

AnyView ActivationCodeScannerView::body(ViewContext& cx) const {
    auto hosted = cx.stateObject([this] {
        auto made = std::make_shared<HostedActivationScanner>();
        made->coordinator = makeCoordinator();
        made->controller = makeUIViewController(made->coordinator);
        return made;
    });
    // body() can run many times for the same hosted state; without this flag each run would build
    // another session.
    if (!hosted->loaded) {
        hosted->loaded = true;
        hosted->controller->viewDidLoad();
    }
    updateUIViewController(*hosted->controller);

    static constexpr double fill = std::numeric_limits<double>::infinity();
    auto preview = GeometryReader([hosted](const GeometryProxy& proxy) {
        // The bounds are set first because viewWillLayoutSubviews() copies them to the preview
        // layer.
        hosted->controller->view()->bounds = Rect{{}, proxy.size};
        hosted->controller->viewWillLayoutSubviews();
        // The page draws the camera picture into the controller's view.
        return NativeView("cameraPreview", {}).frame(FrameSpec{.maxWidth = fill, .maxHeight = fill});
    });
    return preview.frame(FrameSpec{.maxWidth = fill, .maxHeight = fill})
        .background(Color::black, Edges::all)
        .accessibilityIdentifier("activation_code_scanner")
        .onAppear([hosted] {
            // Same order as a native controller: the layer and the session start first, then the
            // orientation is applied.
            hosted->controller->viewWillAppear();
            hosted->controller->viewDidAppear();
        })
        .onDisappear([hosted] { hosted->controller->viewDidDisappear(); });
}

} // namespace hvk
