#pragma once
// The screen for a PDF or picture opened with the app: once the contract says the QR wizard is
// offered, the file is scanned while the scanner's view is on screen (a PDF under a blurred
// loading view); a bill found opens the payment entry, a finished scan without one shows the
// invalid-file screen. Both are reached only through routes. A contract that cannot be loaded
// shows the error page with a retry. Needs `AppCore` in its environment, and `NavigationModel`
// for the screen shown when the QR wizard is not offered.
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

class FileScannerViewModel;

/// Runs the scanner in file mode while it is on screen: an appearance starts a scan of the file,
/// each disappearance stops the scanner. A screen pushed over it counts as a disappearance and its
/// pop as a new appearance; once a scan has found a bill or finished, the file is not scanned
/// again, so going back from the payment entry does not push it once more.
struct FileScannerViewControllerWrapper {
    /// Receives the scanner's reports and writes them into the owning screen's bindings, on the
    /// main thread: a report from another thread is moved there first, in arrival order.
    class Coordinator final : public CodeScannerDelegate, public std::enable_shared_from_this<Coordinator> {
    public:
        Coordinator(Binding<std::optional<Scannable>> scannedObject,
                    Binding<std::optional<ScanFileState>> scanFileState)
            : scannedObject(std::move(scannedObject))
            , scanFileState(std::move(scanFileState)) {}

        void didScan(const Scannable& scannable) override;
        void didFail(ScannerError) override {}
        void didChangeFileScanState(ScanFileState state) override;

        Binding<std::optional<Scannable>> scannedObject;
        Binding<std::optional<ScanFileState>> scanFileState;
        /// A bill was found or the scan finished (on the main thread): the file is not scanned again.
        bool scanEnded = false;
    };

    std::shared_ptr<CodeScannerProtocol> scanner;
    Binding<std::optional<Scannable>> scannedObject;
    Binding<std::optional<ScanFileState>> scanFileState;
    URL fileURL;

    std::shared_ptr<Coordinator> makeCoordinator() const;
    AnyView body(ViewContext& cx) const;
};

struct FileScannerView {
    static constexpr std::string_view paymentsQRFileURL = "//payments/qrFile";
    static constexpr std::string_view invalidFileURL = "//qrwizard/invalidFile";

    explicit FileScannerView(URL fileURL);
    /// With a given scanner and view model maker (tests, previews).
    FileScannerView(URL fileURL, std::shared_ptr<CodeScannerProtocol> scanner,
                    std::function<std::shared_ptr<FileScannerViewModel>()> makeViewModel);

    /// A new scanner from the shared container, resolved when the value is made.
    std::shared_ptr<CodeScannerProtocol> scanner;
    URL fileURL;
    std::function<std::shared_ptr<FileScannerViewModel>()> makeViewModel;
    /// Called when the screen that says the file holds no code goes (closed, or replaced by one
    /// of its tiles); none does nothing.
    std::function<void()> onInvalidFileGone;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
