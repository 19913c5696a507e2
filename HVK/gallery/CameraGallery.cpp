#include "CameraGallery.h"

#include "VestrelCore/Scanner/CodeScanner.h"
#include "dispatch/MainQueue.h"
#include "foundation/Decimal.h"
#include "reactive/Published.h"
#include "ui/Views.h"

#include <string>

namespace hvk::gallery {

namespace {

/// A camera scanner as the scanner views drive it, and what it reported.
class ScannerProbe final : public ObservableObject,
                           public CodeScannerDelegate,
                           public std::enable_shared_from_this<ScannerProbe> {
public:
    Published<std::string> status{this, "Not started."};
    Published<std::string> found{this, "Nothing found yet."};
    Published<int> finds{this, 0};
    std::shared_ptr<TorchState> torch = std::make_shared<TorchState>();

    void start() {
        if (!scanner_) {
            scanner_ = std::make_shared<CodeScanner>(std::vector<std::string>{"CHF", "EUR", "CHW"});
            scanner_->setView(view_);
            scanner_->setDelegate(weak_from_this());
        }
        status = "Scanning.";
        scanner_->startScanning();
    }
    void stop() {
        if (scanner_)
            scanner_->stopScanning();
    }

    void didScan(const Scannable& scannable) override {
        std::string text;
        if (auto* payslip = scannable.payslip())
            text = "QR bill " + payslip->currency + " " + (payslip->amount ? payslip->amount->description() : "0") +
                   " to " + payslip->accountNumber;
        else
            text = "QR code " + scannable.code().value_or("");
        onMain([text](ScannerProbe& self) {
            self.found = text;
            self.finds = self.finds.get() + 1;
        });
    }
    void didFail(ScannerError error) override {
        onMain([error](ScannerProbe& self) { self.status = std::string(name(error)); });
    }
    void didChangeFileScanState(ScanFileState) override {}

private:
    // A refused access request is reported on the queue that answered it.
    void onMain(std::function<void(ScannerProbe&)> change) {
        MainQueue::scheduler()->schedule([weak = weak_from_this(), change = std::move(change)] {
            if (auto self = weak.lock())
                change(*self);
        });
    }

    std::shared_ptr<UIView> view_ = std::make_shared<UIView>();
    std::shared_ptr<CodeScanner> scanner_;
};

} // namespace

AnyView CameraGalleryPage::body(ViewContext& cx) const {
    auto probe = cx.stateObject([] { return std::make_shared<ScannerProbe>(); });
    auto torch = probe->torch;
    cx.observedObject(torch);
    auto isOn = Binding<bool>([torch] { return torch->isOn.get(); }, [torch](bool on) { torch->isOn = on; });
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {
                      NativeView("cameraPreview", {})
                          .frame(FrameSpec{.height = 220})
                          .background(Color::black)
                          .accessibilityIdentifier("gallery_camera_preview"),
                      Text(probe->status.get()).accessibilityIdentifier("gallery_camera_status"),
                      Text(probe->found.get()).accessibilityIdentifier("gallery_camera_found"),
                      Text(std::to_string(probe->finds.get()) + " finds").accessibilityIdentifier("gallery_camera_finds"),
                      Toggle("Torch", isOn).accessibilityIdentifier("gallery_camera_torch"),
                      Button("Start again",
                             [probe] {
                                 probe->stop();
                                 probe->start();
                             })
                          .accessibilityIdentifier("gallery_camera_restart"),
                      Spacer(),
                  })
        .padding()
        .onAppear([probe] { probe->start(); })
        .onDisappear([probe] { probe->stop(); });
}

} // namespace hvk::gallery
