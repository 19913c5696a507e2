#pragma once
// The code scanner: reads QR codes and Swiss QR bills from the camera, and QR bills from PDF and
// picture files, and reports results, failures and the progress of a file scan to one delegate.
//
// Threads: the owner calls every operation on the main thread. Camera finds reach the delegate on
// the main queue; so do the states and the result of a PDF scan and a refused camera access (the
// scanner moves them there). A picture is scanned synchronously on the calling thread, and its
// result and `completed` arrive there.
#include "VestrelCore/Scanner/CaptureSystem.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "dispatch/Scheduler.h"
#include "foundation/URL.h"
#include "qrbill/PLVDetector.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class CodeScannerDelegate {
public:
    virtual ~CodeScannerDelegate() = default;
    virtual void didScan(const Scannable& scannable) = 0;
    virtual void didFail(ScannerError error) = 0;
    virtual void didChangeFileScanState(ScanFileState state) = 0;
};

class CodeScannerProtocol {
public:
    virtual ~CodeScannerProtocol() = default;

    /// The view whose layer receives the camera preview.
    virtual std::shared_ptr<UIView> view() const = 0;
    virtual void setView(std::shared_ptr<UIView> view) = 0;
    /// Held weakly.
    virtual std::shared_ptr<CodeScannerDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<CodeScannerDelegate> delegate) = 0;
    /// When set, `startScanning` scans this file instead of starting the camera.
    virtual const std::optional<URL>& fileURL() const = 0;
    virtual void setFileURL(std::optional<URL> fileURL) = 0;

    virtual void startScanning() = 0;
    /// Stops the camera and takes the preview away.
    virtual void stopScanning() = 0;
    /// Adapts the video orientation and the preview frame to the interface orientation.
    virtual void updateOrientation() = 0;
};

/// The live scanner. Always owned by a shared pointer (the detector and the camera hold it weakly).
class CodeScanner : public CodeScannerProtocol,
                    public PLVDetectorDelegate,
                    public AVCaptureVideoDataOutputSampleBufferDelegate,
                    public std::enable_shared_from_this<CodeScanner> {
public:
    /// The detection mode passed with every camera frame.
    static constexpr int mode = 6;
    static constexpr const char* frameQueueLabel = "com.scanning.queue";

    /// `camera` none: the device's `CaptureSystem::current()`.
    explicit CodeScanner(std::optional<std::vector<std::string>> acceptedCurrencies,
                         std::shared_ptr<CaptureSystem> camera = nullptr);
    ~CodeScanner() override;
    CodeScanner(const CodeScanner&) = delete;
    CodeScanner& operator=(const CodeScanner&) = delete;

    std::shared_ptr<UIView> view() const override { return view_; }
    void setView(std::shared_ptr<UIView> view) override { view_ = std::move(view); }
    std::shared_ptr<CodeScannerDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CodeScannerDelegate> delegate) override { delegate_ = std::move(delegate); }
    const std::optional<URL>& fileURL() const override { return fileURL_; }
    void setFileURL(std::optional<URL> fileURL) override { fileURL_ = std::move(fileURL); }

    void startScanning() override;
    void stopScanning() override;
    void updateOrientation() override;

    const PLVDetector& detector() const { return *detector_; }
    const std::shared_ptr<AVCaptureSession>& session() const { return session_; }
    /// Made on first use; none for good when `view` was not set then.
    const std::shared_ptr<AVCaptureVideoPreviewLayer>& previewLayer();

    /// Scans a file: a PDF (extension compared in lower case) in the background, anything else as
    /// a picture on this thread.
    virtual void scanFile(const URL& url);
    /// Reports the first find of a file scan when it is a QR bill.
    virtual void handleFileContext(const PLVContext& context);

    // Camera frames, on the frame queue.
    void captureOutput(const CMSampleBuffer& sampleBuffer) override;
    // Finds of the detector, on the frame queue.
    void paymentInformationDetector(PLVDetector& detector, std::shared_ptr<const PLVScannerObject> found) override;

    /// Where reports made off the main thread are moved before they reach the delegate (the main
    /// queue unless a test sets another).
    void setMainScheduler(SchedulerPtr scheduler) { main_ = std::move(scheduler); }
    /// Bounds of a PDF scan.
    void setPDFScanLimits(const PLVPDFScanLimits& limits) { pdfLimits_ = limits; }
    /// Why the last file scan yielded nothing (unreadable, no picture, damaged or protected PDF
    /// ...); none after a file that was read. Set before `completed` is reported.
    const std::optional<std::string>& fileScanFailure() const { return fileScanFailure_; }

private:
    void startCamera();
    void configureSession();
    bool addVideoInput();
    bool addVideoOutput();
    void handleDetectedObject(const PLVScannerObject& found);
    void tearDown();
    /// Runs `report` with the delegate, when there is one, on the main scheduler.
    void onMain(std::function<void(CodeScannerDelegate&)> report);
    void reportNow(const std::function<void(CodeScannerDelegate&)>& report);

    std::shared_ptr<UIView> view_;
    std::weak_ptr<CodeScannerDelegate> delegate_;
    std::optional<URL> fileURL_;
    std::shared_ptr<PLVDetector> detector_;
    std::shared_ptr<CaptureSystem> camera_;
    std::shared_ptr<AVCaptureSession> session_;
    std::shared_ptr<AVCaptureVideoPreviewLayer> previewLayer_;
    bool previewLayerMade_ = false;
    std::shared_ptr<DispatchQueue> frameQueue_;
    std::shared_ptr<DispatchQueue> startQueue_;
    /// Raised by every stop, so that a start still queued leaves the session stopped.
    std::shared_ptr<std::atomic<unsigned>> runGeneration_ = std::make_shared<std::atomic<unsigned>>(0);
    SchedulerPtr main_;
    PLVPDFScanLimits pdfLimits_;
    std::optional<std::string> fileScanFailure_;
};

/// A scanner for previews and tests: reports its preset result one second after `startScanning`.
class MockCodeScanner final : public CodeScannerProtocol, public std::enable_shared_from_this<MockCodeScanner> {
public:
    explicit MockCodeScanner(std::optional<Scannable> scannedObject = std::nullopt,
                             std::optional<URL> fileURL = std::nullopt, SchedulerPtr scheduler = nullptr);

    std::shared_ptr<UIView> view() const override { return view_; }
    void setView(std::shared_ptr<UIView> view) override { view_ = std::move(view); }
    std::shared_ptr<CodeScannerDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CodeScannerDelegate> delegate) override { delegate_ = std::move(delegate); }
    const std::optional<URL>& fileURL() const override { return fileURL_; }
    void setFileURL(std::optional<URL> fileURL) override { fileURL_ = std::move(fileURL); }
    const std::optional<Scannable>& scannedObject() const { return scannedObject_; }

    void startScanning() override;
    void stopScanning() override {}
    void updateOrientation() override {}

private:
    std::optional<URL> fileURL_;
    std::shared_ptr<UIView> view_;
    std::weak_ptr<CodeScannerDelegate> delegate_;
    const std::optional<Scannable> scannedObject_;
    SchedulerPtr scheduler_;
};

/// The camera torch switch of the scanner overlay: every value of `isOn`, the first at creation,
/// switches the torch; releasing it leaves the torch as it is.
class TorchState : public ObservableObject {
public:
    /// `camera` none: the device's `CaptureSystem::current()`.
    explicit TorchState(std::shared_ptr<CaptureSystem> camera = nullptr);
    ~TorchState() override;

    Published<bool> isOn{this, false};
    CancellableSet cancellables;

private:
    void setTorch(bool on);
    std::shared_ptr<CaptureSystem> camera_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace hvk
