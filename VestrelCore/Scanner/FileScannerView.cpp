/*
 * Feeds an opened file to the scanner and turns its reports into what the screen draws. The
 * coordinator moves each scan report to the main thread and writes it through bindings into state
 * held by the screen's body. A bill written there also raises the push flag, while a file state
 * picks the loading view, the invalid-file screen or nothing. The wrapper starts and stops the
 * scanner as its view comes and goes, and the contract switch in the view model decides whether
 * the wrapper is placed at all.
 */
#include "VestrelCore/Scanner/FileScannerView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Scanner/FileScannerViewModel.h"
#include "VestrelCore/Scanner/QRWizardNotAvailableView.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <limits>
#include <string>

namespace hvk {

namespace {

/// What the wrapper made once for its identity: the scanner it keeps and its coordinator.
struct FileScannerController {
    std::shared_ptr<CodeScannerProtocol> scanner;
    std::shared_ptr<FileScannerViewControllerWrapper::Coordinator> coordinator;
    std::shared_ptr<UIView> view = std::make_shared<UIView>();
    bool configured = false;
};

} // namespace

namespace {

// On the main thread the write runs before this returns; from another thread it is queued, so a
// caller cannot count on the bindings having changed.
void onMainThread(std::function<void()> write) {
    auto& main = MainQueue::shared();
    if (main.isCurrent())
        write();
    else
        main.async(std::move(write));
}

} // namespace

void FileScannerViewControllerWrapper::Coordinator::didScan(const Scannable& scannable) {
    // The weak pointer lets a queued write outlive the coordinator without holding it. The binding
    // is captured by copy, so the value is still delivered when the coordinator is gone and just
    // the flag is skipped.
    std::weak_ptr<Coordinator> weak = weak_from_this();
    onMainThread([weak, binding = scannedObject, scannable] {
        if (auto self = weak.lock())
            self->scanEnded = true;
        // The flag goes up before this write because the write also asks for the payment entry,
        // and an appearance after that must already find the scan ended.
        binding.set(scannable);
    });
}

void FileScannerViewControllerWrapper::Coordinator::didChangeFileScanState(ScanFileState state) {
    std::weak_ptr<Coordinator> weak = weak_from_this();
    onMainThread([weak, binding = scanFileState, state] {
        // A cancelled scan (the screen was covered while a PDF was read) runs again on return.
        if (auto self = weak.lock(); self && state == ScanFileState::completed)
            self->scanEnded = true;
        binding.set(state);
    });
}

std::shared_ptr<FileScannerViewControllerWrapper::Coordinator>
FileScannerViewControllerWrapper::makeCoordinator() const {
    return std::make_shared<Coordinator>(scannedObject, scanFileState);
}

AnyView FileScannerViewControllerWrapper::body(ViewContext& cx) const {
    // Only the first value is kept: later values of the wrapper hand nothing over.
    auto controller = *cx.state<std::shared_ptr<FileScannerController>>(
        std::make_shared<FileScannerController>(FileScannerController{scanner, makeCoordinator()}));
    // The file is handed to the scanner once, at the appearance that configures it, so a wrapper
    // made later with another URL does not redirect it.
    const auto url = fileURL;
    // On screen the scanner scans the file until a scan has ended; covered or gone, it stops.
    // Scanning again after the pop of the payment entry would find the bill and push the entry
    // again at once: the user could never go back.
    return AnyView(Color::clear)
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                         .maxHeight = std::numeric_limits<double>::infinity()})
        .accessibilityIdentifier("file_scanner_controller")
        .onAppear([controller, url] {
            if (!controller->scanner || controller->coordinator->scanEnded)
                return;
            // The scanner gets its view, delegate and file before the first start. Later
            // appearances, after a scan was cut short, skip this and go straight to startScanning.
            if (!controller->configured) {
                controller->configured = true;
                controller->scanner->setView(controller->view);
                controller->scanner->setDelegate(controller->coordinator);
                controller->scanner->setFileURL(url);
            }
            controller->scanner->startScanning();
        })
        .onDisappear([controller] {
            if (controller->scanner)
                controller->scanner->stopScanning();
        });
}

FileScannerView::FileScannerView(URL fileURL)
    : scanner(Container::shared().resolve<CodeScannerProtocol>())
    , fileURL(std::move(fileURL))
    , makeViewModel([] { return std::make_shared<FileScannerViewModel>(); }) {}

FileScannerView::FileScannerView(URL fileURL, std::shared_ptr<CodeScannerProtocol> scanner,
                                 std::function<std::shared_ptr<FileScannerViewModel>()> makeViewModel)
    : scanner(std::move(scanner))
    , fileURL(std::move(fileURL))
    , makeViewModel(std::move(makeViewModel)) {}

AnyView FileScannerView::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    // The route closures below can run after this pass, so they share ownership of the core
    // instead of using the reference.
    auto core = appCore.shared_from_this();
    auto viewModel = cx.stateObject(makeViewModel);
    auto scanned = cx.state<std::optional<Scannable>>(std::nullopt);
    auto scanFileState = cx.state<std::optional<ScanFileState>>(std::nullopt);
    auto pushToPayments = cx.state<bool>(false);

    // Writing a result also asks for the push; an empty value leaves the push as it is.
    auto result =
        Binding<std::optional<Scannable>>([scanned] { return scanned.get(); },
                                          [scanned, pushToPayments](const std::optional<Scannable>& value) {
                                              scanned.set(value);
                                              // The bill is stored first, so the push is not
                                              // requested while the scanned value is still empty.
                                              if (scanned.get())
                                                  pushToPayments.set(true);
                                          });

    std::vector<AnyView> children;
    // There are three cases: none, while no contract has arrived, adds no child; false shows the
    // not-available view; true places the scanner.
    const auto& enabled = viewModel->qrWizardFeatureEnabled.value();
    if (enabled && !*enabled)
        children.push_back(QRWizardNotAvailableView{});
    else if (enabled) {
        AnyView state;
        // Before the first report there is no state, which is treated like cancelled: nothing is
        // laid over the scanner.
        switch (scanFileState.get().value_or(ScanFileState::cancelled)) {
        case ScanFileState::running:
            state = AnyView(LoadingView{.scheme = LoadingViewScheme::blur,
                                        .label = nullptr,
                                        .animationInsertionDelay = 0})
                        .accessibilityIdentifier("file_scan_loading");
            break;
        case ScanFileState::completed:
            // A finished scan leads to the invalid-file screen only without a bill; with one, the
            // push below takes over and nothing is drawn here.
            if (!scanned.get()) {
                state = LazyView([core] { return core->view(*URL::parse(std::string(invalidFileURL))); });
                // An empty handler is not attached, since calling an empty std::function throws.
                if (onInvalidFileGone)
                    state = state.onDisappear(onInvalidFileGone);
            }
            break;
        case ScanFileState::cancelled:
            break;
        }
        const auto data = scanned.get();
        children.push_back(
            ZStack({FileScannerViewControllerWrapper{scanner, result, scanFileState.binding(), fileURL},
                    NavigationLink(pushToPayments.binding(),
                                   [core, data] {
                                       // The payload is the bill itself, not the optional: the
                                       // route receives a std::any holding a Scannable, or an
                                       // empty one when there is no bill.
                                       return AnyView(LazyView([core, data] {
                                           return core->view(*URL::parse(std::string(paymentsQRFileURL)),
                                                             data ? std::any(*data) : std::any());
                                       }));
                                   }), // an empty label: nothing to see
                    state}));
    }
    auto stack = VStack({.alignment = HAlign::center}, std::move(children))
                     .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                                      .maxHeight = std::numeric_limits<double>::infinity()});
    // A contract that cannot be loaded would leave an empty screen with no way on: its error is
    // shown with a retry instead.
    const auto provider = viewModel->contractProvider.value();
    // The load error lives in the provider and not in the view model, so the provider is observed
    // as well for the screen to follow it.
    if (provider)
        cx.observedObject(provider);
    // Weak, so the error binding and the retry do not keep the provider alive; once it is gone the
    // binding reads as no error, and writes and retries do nothing.
    const std::weak_ptr<FileScannerViewModel::ContractProvider> weakProvider = provider;
    Binding<std::optional<Error>> contractError(
        [weakProvider]() -> std::optional<Error> {
            auto loader = weakProvider.lock();
            return loader ? loader->error.value() : std::nullopt;
        },
        [weakProvider](std::optional<Error> value) {
            if (auto loader = weakProvider.lock())
                loader->error = std::move(value);
        });
    auto screen =
        stack
            .modifier(LoadingOverlay{
                .isLoading = viewModel->isLoading.value(), .label = nullptr, .animationInsertionDelay = 0})
            .background(ColorAssets::backgroundSurface(), Edges::all)
            .accessibilityIdentifier("file_scanner_view");
    return networkFallback(screen, contractError, true, true, true, nullptr, [weakProvider] {
        if (auto loader = weakProvider.lock())
            loader->reload();
    });
}

} // namespace hvk
