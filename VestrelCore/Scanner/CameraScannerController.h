#pragma once
// The controller that puts a code scanner on screen: its view receives the scanner's preview, its
// appearance callbacks start, stop and re-orient the scanner. `ScannerViewControllerWrapper`
// brings it into the declarative views and writes the scanner's reports into bindings.
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "dispatch/Scheduler.h"
#include "ui/Binding.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

/// What a size change offers: work animated alongside it.
class UIViewControllerTransitionCoordinator {
public:
    virtual ~UIViewControllerTransitionCoordinator() = default;
    virtual void animateAlongsideTransition(std::function<void()> animation, std::function<void()> completion) = 0;
};

class ScannerViewController : public std::enable_shared_from_this<ScannerViewController> {
public:
    /// `main` none: the main queue (the start after appearing is scheduled there).
    explicit ScannerViewController(SchedulerPtr main = nullptr);
    virtual ~ScannerViewController() = default;

    virtual std::shared_ptr<CodeScannerProtocol> scanner() const { return scanner_; }
    virtual void setScanner(std::shared_ptr<CodeScannerProtocol> scanner) { scanner_ = std::move(scanner); }

    /// The controller's view: the host of the preview.
    const std::shared_ptr<UIView>& view() const { return view_; }
    /// None: the platform's default background.
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }

    void viewDidLoad();
    void viewWillAppear();
    void viewWillDisappear();
    void viewDidLayoutSubviews();
    void viewWillTransitionToSize(Size size, UIViewControllerTransitionCoordinator& coordinator);

protected:
    /// Black behind a camera, until the preview is drawn; a file scanner keeps the default.
    virtual void setUpBackground();

private:
    std::shared_ptr<CodeScannerProtocol> scanner_;
    std::shared_ptr<UIView> view_ = std::make_shared<UIView>();
    std::optional<Color> backgroundColor_;
    SchedulerPtr main_;
};

/// The scanner controller as a declarative view. The controller is made once for the view's
/// identity and keeps the scanner it got then; later values hand nothing over.
struct ScannerViewControllerWrapper {
    /// The scanner's delegate: writes its reports into the owner's bindings.
    class Coordinator final : public CodeScannerDelegate, public std::enable_shared_from_this<Coordinator> {
    public:
        Coordinator(Binding<std::optional<Scannable>> scannedObject, Binding<std::optional<ScannerError>> error,
                    Binding<bool> showSettingsAlert);

        void didScan(const Scannable& scannable) override;
        void didFail(ScannerError error) override;
        void didChangeFileScanState(ScanFileState) override {}

        Binding<std::optional<Scannable>> scannedObject;
        Binding<std::optional<ScannerError>> error;
        Binding<bool> showSettingsAlert;

    private:
        /// Reports arrive on the main queue; one from another thread is written there.
        void onMain(std::function<void(Coordinator&)> write);
    };

    std::shared_ptr<CodeScannerProtocol> scanner;
    Binding<std::optional<Scannable>> scannedObject;
    Binding<std::optional<ScannerError>> error;
    Binding<bool> showSettingsAlert;

    std::shared_ptr<Coordinator> makeCoordinator() const;
    /// A controller driving `scanner`, with `coordinator` as the scanner's delegate.
    std::shared_ptr<ScannerViewController> makeUIViewController(const std::shared_ptr<Coordinator>& coordinator) const;
    void updateUIViewController(ScannerViewController&) const {}

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
