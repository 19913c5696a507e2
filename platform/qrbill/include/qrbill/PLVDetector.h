#pragma once
// The QR-bill detector: finds QR codes in camera frames, pictures and PDF pages and tells Swiss
// QR bills (`PLVQRBill`) from other codes (`PLVQRCode`).
//
// Camera frames: `processBuffer` reads a frame on the caller's thread and reports each find to
// the delegate there. Pictures: `qRCodesFromImage` fills a context synchronously. PDF files:
// `processPDF` reads and scans the pages on the detector's own queue and reports the progress
// through a status block on that queue.
#include "foundation/URL.h"
#include "qrbill/DecodedImage.h"
#include "qrbill/PixelBuffer.h"
#include "qrbill/QRBill.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class PLVDetector;

class PLVDetectorDelegate {
public:
    virtual ~PLVDetectorDelegate() = default;
    /// A code found in a frame; `found` is a `PLVQRBill` or a `PLVQRCode`.
    virtual void paymentInformationDetector(PLVDetector& detector, std::shared_ptr<const PLVScannerObject> found) = 0;
};

/// What `processBuffer` reports: bills, other codes, or both (6).
namespace PLVDetectionMode {
inline constexpr int qrBills = 2;
inline constexpr int qrCodes = 4;
inline constexpr int all = qrBills | qrCodes;
} // namespace PLVDetectionMode

/// The progress of a scan, as `PLVContext::state` gives it.
namespace PLVContextState {
inline constexpr int running = 0;
inline constexpr int cancelled = 2;
inline constexpr int finished = 3;
} // namespace PLVContextState

/// The finds of one picture or PDF file, and how far the scan has come. Safe to read from any
/// thread while the scan writes it.
class PLVContext {
public:
    explicit PLVContext(int pageCount);

    int pageCount() const;
    int pagesScanned() const;
    int state() const;
    /// Bills and other codes in the order found: page by page, top to bottom.
    std::vector<std::shared_ptr<const PLVScannerObject>> scannerObjects() const;
    /// Why the file yielded nothing (damaged, protected, too large ...); none when it was read.
    std::optional<std::string> failure() const;

    // Written by the scans.
    void setPageCount(int pageCount);
    void setState(int state);
    void addScannerObjects(std::vector<std::shared_ptr<const PLVScannerObject>> objects);
    void pageScanned();
    void fail(std::string reason);

private:
    mutable std::mutex mutex_;
    int pageCount_ = 0;
    int pagesScanned_ = 0;
    int state_ = PLVContextState::running;
    std::vector<std::shared_ptr<const PLVScannerObject>> objects_;
    std::optional<std::string> failure_;
};

/// Bounds of one PDF scan: a long or hostile file ends the scan with what was found so far.
struct PLVPDFScanLimits {
    std::size_t maxBytes = 32u * 1024u * 1024u;
    /// Pages after this one are not looked at.
    int maxPages = 20;
    std::chrono::milliseconds maxDuration{15'000};
    /// Pages are drawn at this resolution, then at `retryDPI` when they yield no bill.
    double dpi = 150;
    double retryDPI = 300;
    std::size_t maxPixelsPerPage = 12u * 1024u * 1024u;
    /// The clock `maxDuration` is measured on; the monotonic clock when empty (tests pass a virtual one).
    std::function<std::chrono::steady_clock::time_point()> now;
};

/// A PDF scan under way; `cancel` ends it after the page being scanned (state cancelled).
class PLVPDFScan {
public:
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    std::atomic<bool> cancelled_{false};
};

class PLVDetector {
public:
    using StatusBlock = std::function<void(const std::shared_ptr<PLVContext>& context)>;

    PLVDetector() = default;

    std::optional<std::vector<std::string>> acceptedCurrencies() const;
    void setAcceptedCurrencies(std::optional<std::vector<std::string>> currencies);

    std::shared_ptr<PLVDetectorDelegate> delegate() const;
    /// Held weakly.
    void setDelegate(std::weak_ptr<PLVDetectorDelegate> delegate);

    /// Reads one frame and reports what `mode` asks for to the delegate, on this thread. True
    /// when something was reported.
    bool processBuffer(const PixelBufferView& frame, int mode);

    /// Scans the PDF file at `url` on the detector's queue. `status` is called there: with the
    /// state running when the scan starts and after each page, then once with cancelled or
    /// finished. An empty currency list accepts both bill currencies.
    static std::shared_ptr<PLVPDFScan> processPDF(const URL& url, StatusBlock status,
                                                  std::vector<std::string> acceptedCurrencies,
                                                  const PLVPDFScanLimits& limits = {});
    /// The same scan of PDF bytes, synchronously on this thread.
    static void scanPDF(ByteView bytes, const std::shared_ptr<PLVContext>& context,
                        const std::vector<std::string>& acceptedCurrencies, const PLVPDFScanLimits& limits = {},
                        const PLVPDFScan* scan = nullptr, const StatusBlock& status = {});

    /// Fills `context` with the codes of `image` and marks it finished. True when it found any.
    static bool qRCodesFromImage(const DecodedImage& image, PLVContext& context,
                                 const std::vector<std::string>& acceptedCurrencies);

    /// A code's text as the detector classifies it: a bill whose payload passed every rule and
    /// whose currency is accepted (an empty list accepts both), else a plain code with the
    /// reason.
    static std::shared_ptr<const PLVScannerObject> classify(std::string text,
                                                            const std::vector<std::string>& acceptedCurrencies);

private:
    mutable std::mutex mutex_;
    std::optional<std::vector<std::string>> acceptedCurrencies_;
    std::weak_ptr<PLVDetectorDelegate> delegate_;
};

} // namespace hvk
