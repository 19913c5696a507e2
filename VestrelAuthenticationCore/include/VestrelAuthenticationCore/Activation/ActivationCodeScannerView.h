#pragma once
// A full-size camera view that reads machine-readable codes and hands each accepted read to its
// caller as text, on the main queue. It neither checks nor asks for the camera permission and
// has no torch: a caller that needs them provides them around it.
#include "VestrelAuthenticationCore/Activation/ActivationCodeScannerCapture.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "ui/Binding.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

struct ActivationCodeScannerView {
    enum class ScanMode { once, oncePerCode, continuous };
    enum class ScanError { badInput, badOutput };
    /// The read text, or a set-up failure.
    using ScanResult = std::variant<std::string, ScanError>;

    class ScannerCoordinator;
    class ScannerViewController;

    std::vector<AVMetadataObjectType> codeTypes;
    ScanMode scanMode = ScanMode::once;
    /// Seconds between two accepted reads in `continuous` mode; in `oncePerCode` mode, the least
    /// time before a delivered text is read again once the caller has resumed scanning.
    double scanInterval = 2;
    /// Kept, not read.
    std::string simulatedData;
    std::function<void(ScanResult)> completion;
    /// Reads are accepted only while it is true.
    Binding<bool> resumeScanning;

    std::shared_ptr<ScannerCoordinator> makeCoordinator() const;
    std::shared_ptr<ScannerViewController>
    makeUIViewController(const std::shared_ptr<ScannerCoordinator>& coordinator) const;
    void updateUIViewController(ScannerViewController&) const {}

    AnyView body(ViewContext& cx) const;
};

/// The metadata output's delegate: decides which reads reach the caller.
class ActivationCodeScannerView::ScannerCoordinator final
    : public AVCaptureMetadataOutputObjectsDelegate,
      public std::enable_shared_from_this<ActivationCodeScannerView::ScannerCoordinator> {
public:
    explicit ScannerCoordinator(ActivationCodeScannerView parent);

    ActivationCodeScannerView parent;
    /// Texts delivered in `oncePerCode` mode that the caller has not resumed scanning after.
    std::set<std::string> codesFound;
    Date lastTime = Date::fromTimeIntervalSince1970(0);
    /// The clock of `lastTime`.
    std::function<Date()> now = [] { return Date::now(); };
    /// The short vibration of an accepted read (this device has none to give).
    std::function<void()> signal = [] {};

    /// On the main queue.
    void metadataOutput(const AVMetadataObjects& objects) override;

private:
    void accept(const std::string& text);
    /// When each text of `codesFound` was delivered.
    std::map<std::string, Date> deliveredAt_;
};

class ActivationCodeScannerView::ScannerViewController
    : public std::enable_shared_from_this<ActivationCodeScannerView::ScannerViewController> {
public:
    /// `camera` none: the device's `CaptureSystem::current()`; `main` none: the main queue;
    /// `background` none: a queue of its own, where the session is started.
    explicit ScannerViewController(std::shared_ptr<CaptureSystem> camera = nullptr, SchedulerPtr main = nullptr,
                                   SchedulerPtr background = nullptr);
    virtual ~ScannerViewController() = default;

    std::shared_ptr<AVCaptureSession> captureSession;
    std::shared_ptr<AVCaptureVideoPreviewLayer> previewLayer;
    std::weak_ptr<ScannerCoordinator> delegate;

    const std::shared_ptr<UIView>& view() const { return view_; }
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    const std::shared_ptr<AVCaptureMetadataOutput>& metadataOutput() const { return metadataOutput_; }

    void viewDidLoad();
    void viewWillAppear();
    void viewDidAppear();
    void viewWillLayoutSubviews();
    void viewDidDisappear();
    /// Portrait, upside down and both landscapes.
    static constexpr unsigned supportedInterfaceOrientations = 30;
    virtual void updateOrientation();

private:
    void fail(ScanError error);

    std::shared_ptr<CaptureSystem> camera_;
    SchedulerPtr main_;
    SchedulerPtr background_;
    std::shared_ptr<UIView> view_ = std::make_shared<UIView>();
    std::optional<Color> backgroundColor_;
    std::shared_ptr<AVCaptureMetadataOutput> metadataOutput_;
};

} // namespace hvk
