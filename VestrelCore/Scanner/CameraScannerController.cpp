/*
 * Hosts a code scanner in a view and turns its reports into binding writes. `body` makes a
 * coordinator and a controller once, loads the controller, and then passes it layout, size
 * changes, appearing and disappearing, which the controller turns into calls on the scanner.
 * Reports travel the other way: the scanner calls the coordinator, which moves to the main queue
 * where needed and writes the result. The scanner must be set before the controller loads, since
 * loading hands it the view and picks the background.
 */
#include "VestrelCore/Scanner/CameraScannerController.h"

#include "dispatch/MainQueue.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

ScannerViewController::ScannerViewController(SchedulerPtr main)
    : main_(main ? std::move(main) : MainQueue::scheduler()) {}

void ScannerViewController::viewDidLoad() {
    if (scanner_)
        scanner_->setView(view_);
    setUpBackground();
}

// A controller without a scanner also turns black: only a scanner that has a file URL keeps the
// default.
void ScannerViewController::setUpBackground() {
    const bool hasFile = scanner_ && scanner_->fileURL().has_value();
    if (!hasFile)
        backgroundColor_ = Color::black;
}

void ScannerViewController::viewWillAppear() {
    // One hop later, so that the view is in its window before the camera starts.
    main_->schedule([weakSelf = weak_from_this()] {
        // The scheduled work holds the controller weakly, so one that is gone by then starts
        // nothing. This needs a controller owned by a shared_ptr; for any other, weak_from_this
        // gives an empty pointer and the scanner would not start.
        auto self = weakSelf.lock();
        if (self && self->scanner_)
            self->scanner_->startScanning();
    });
}

void ScannerViewController::viewWillDisappear() {
    if (scanner_)
        scanner_->stopScanning();
}

void ScannerViewController::viewDidLayoutSubviews() {
    if (scanner_)
        scanner_->updateOrientation();
}

void ScannerViewController::viewWillTransitionToSize(Size, UIViewControllerTransitionCoordinator& coordinator) {
    coordinator.animateAlongsideTransition(
        [weakSelf = weak_from_this()] {
            auto self = weakSelf.lock();
            if (self && self->scanner_)
                self->scanner_->updateOrientation();
        },
        nullptr);
}

ScannerViewControllerWrapper::Coordinator::Coordinator(Binding<std::optional<Scannable>> scannedObject,
                                                       Binding<std::optional<ScannerError>> error,
                                                       Binding<bool> showSettingsAlert)
    : scannedObject(std::move(scannedObject))
    , error(std::move(error))
    , showSettingsAlert(std::move(showSettingsAlert)) {}

void ScannerViewControllerWrapper::Coordinator::onMain(std::function<void(Coordinator&)> write) {
    // On the main queue the binding is written before the report returns. From elsewhere the write
    // is queued with its own copy of the report, because the caller's reference may have ended by
    // then, and it is dropped if the coordinator is gone.
    if (MainQueue::shared().isCurrent()) {
        write(*this);
        return;
    }
    MainQueue::shared().async([weakSelf = weak_from_this(), write = std::move(write)] {
        if (auto self = weakSelf.lock())
            write(*self);
    });
}

void ScannerViewControllerWrapper::Coordinator::didScan(const Scannable& scannable) {
    // Every find is written, also the same code again: the owner decides what a repeat means.
    onMain([scannable](Coordinator& self) { self.scannedObject.set(scannable); });
}

// A denied camera permission raises only the alert flag and leaves `error` untouched; other
// failures go straight to `error`.
void ScannerViewControllerWrapper::Coordinator::didFail(ScannerError failure) {
    onMain([failure](Coordinator& self) {
        if (failure == ScannerError::accessPreviouslyDenied)
            self.showSettingsAlert.set(true);
        else
            self.error.set(failure);
    });
}

std::shared_ptr<ScannerViewControllerWrapper::Coordinator> ScannerViewControllerWrapper::makeCoordinator() const {
    return std::make_shared<Coordinator>(scannedObject, error, showSettingsAlert);
}

std::shared_ptr<ScannerViewController>
ScannerViewControllerWrapper::makeUIViewController(const std::shared_ptr<Coordinator>& coordinator) const {
    auto controller = std::make_shared<ScannerViewController>();
    controller->setScanner(scanner);
    if (scanner)
        scanner->setDelegate(coordinator);
    return controller;
}

namespace {

/// The size change of a declarative host: nothing to animate with, so alongside means now.
class ImmediateTransition final : public UIViewControllerTransitionCoordinator {
public:
    // Both steps run before the call returns, animation first, which is why the caller can pass an
    // object that lives on its stack.
    void animateAlongsideTransition(std::function<void()> animation, std::function<void()> completion) override {
        if (animation)
            animation();
        if (completion)
            completion();
    }
};

/// What the wrapper makes once for its identity: the controller and the scanner's delegate,
/// which the scanner holds only weakly.
class HostedScannerController final : public ObservableObject {
public:
    std::shared_ptr<ScannerViewControllerWrapper::Coordinator> coordinator;
    std::shared_ptr<ScannerViewController> controller;
    bool loaded = false;
    std::optional<Size> laidOutSize;

    void layOut(Size size) {
        controller->view()->bounds = Rect{{}, size};
        // The first layout has no earlier size and so is no transition. For example, 400 by 800
        // first gives one orientation update, from the layout call; a turn to 800 by 400 gives
        // two, from the transition and the layout; the same size again gives one.
        if (laidOutSize && *laidOutSize != size) {
            ImmediateTransition transition;
            controller->viewWillTransitionToSize(size, transition);
        }
        laidOutSize = size;
        controller->viewDidLayoutSubviews();
    }
};

} // namespace

AnyView ScannerViewControllerWrapper::body(ViewContext& cx) const {
    auto hosted = cx.stateObject([this] {
        auto made = std::make_shared<HostedScannerController>();
        made->coordinator = makeCoordinator();
        made->controller = makeUIViewController(made->coordinator);
        return made;
    });
    // `body` can run many times, but loading must happen once, and before the background is read
    // below, because loading is what sets it.
    if (!hosted->loaded) {
        hosted->loaded = true;
        hosted->controller->viewDidLoad();
    }
    updateUIViewController(*hosted->controller);

    const auto& background = hosted->controller->backgroundColor();
    const bool showsPreview = hosted->controller->scanner() && !hosted->controller->scanner()->fileURL();
    auto content = GeometryReader([hosted, showsPreview](const GeometryProxy& proxy) {
        // An empty proxy of 0 by 0 is skipped, so it is not remembered as a size and the first
        // real one does not count as a change.
        if (proxy.size.width > 0 || proxy.size.height > 0)
            hosted->layOut(proxy.size);
        // The page draws the camera picture into the controller's view.
        return showsPreview ? NativeView("cameraPreview", {}).frame(FrameSpec{
                                  .maxWidth = std::numeric_limits<double>::infinity(),
                                  .maxHeight = std::numeric_limits<double>::infinity()})
                            : EmptyView();
    })
                       .accessibilityIdentifier("scanner_preview_host")
                       .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                                        .maxHeight = std::numeric_limits<double>::infinity()});
    if (background)
        content = content.background(*background, Edges::all);
    return content
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                         .maxHeight = std::numeric_limits<double>::infinity()})
        .accessibilityIdentifier("scanner_view_controller")
        .onAppear([hosted] { hosted->controller->viewWillAppear(); })
        .onDisappear([hosted] { hosted->controller->viewWillDisappear(); });
}

} // namespace hvk
