// PDF files: each page drawn by the PDF layer, then read like a picture.
#include "qrbill/PLVDetector.h"

#include "QRCodeReader.h"
#include "dispatch/DispatchQueue.h"
#include "pdf/PDFDocument.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <fstream>

namespace hvk {

namespace {

// The function-local static is built on the first call, and the language lets only one thread do
// so when several arrive together.
DispatchQueue& pdfQueue() {
    // Never destroyed: a scan may still run while the process ends.
    static auto* queue = new DispatchQueue("com.qrbill.pdf");
    return *queue;
}

// The type is found by dynamic_cast, so a plain code with a refusal does not count, nor does a
// null entry.
bool holdsBill(const std::vector<std::shared_ptr<const PLVScannerObject>>& objects) {
    for (const auto& object : objects)
        if (dynamic_cast<const PLVQRBill*>(object.get()))
            return true;
    return false;
}

using Clock = std::chrono::steady_clock;

// The deadline and each later check must go through here. With a clock of the caller's in
// `limits.now`, mixing in the steady clock would compare unrelated times.
Clock::time_point nowOn(const PLVPDFScanLimits& limits) {
    return limits.now ? limits.now() : Clock::now();
}

// Strictly later: a moment equal to the deadline is still in time.
bool pastDeadline(const PLVPDFScanLimits& limits, Clock::time_point deadline) {
    return nowOn(limits) > deadline;
}

using ScannerObjects = std::vector<std::shared_ptr<const PLVScannerObject>>;

// The codes of one page drawn at `dpi`; none when the page cannot be drawn or the deadline passed
// before the reading began (a drawing or a reading, once begun, runs to its end).
std::optional<ScannerObjects> readPageAt(const PDFDocument& document, int index, double dpi,
                                         const std::vector<std::string>& currencies, const PLVPDFScanLimits& limits,
                                         Clock::time_point deadline) {
    if (pastDeadline(limits, deadline))
        return std::nullopt;
    const auto size = document.pageSize(index);
    // Page sizes are in points, 72 to the inch. A page 595 points wide at 200 dpi gives 595 / 72 *
    // 200 = 1652.8, so 1653 pixels.
    const int pixelWidth = static_cast<int>(std::lround(size.width / 72.0 * dpi));
    auto gray = document.renderGray(index, pixelWidth);
    // Drawing may have used up the time, so the clock is asked again before the codes are read.
    if (!gray || pastDeadline(limits, deadline))
        return std::nullopt;
    const auto image = DecodedImage::fromGray(std::move(gray->pixels), gray->width, gray->height);
    ScannerObjects objects;
    for (auto& code : qrbill_detail::readQRCodes(image.view(), qrbill_detail::ReadEffort::page))
        objects.push_back(PLVDetector::classify(std::move(code.text), currencies));
    // An empty list means the page was read and shows no code; only an empty optional means it was
    // not read.
    return objects;
}

// Both members can be set at once: codes from the first drawing stay when the time runs out before
// the second is read.
struct PageOutcome {
    ScannerObjects objects;
    bool outOfTime = false;
};

// The page at `dpi`, then at `retryDPI` when that found no bill; the deadline is looked at before
// each drawing and each reading.
PageOutcome scanPage(const PDFDocument& document, int index, const PLVPDFScanLimits& limits,
                     const std::vector<std::string>& currencies, Clock::time_point deadline) {
    PageOutcome outcome;
    auto coarse = readPageAt(document, index, limits.dpi, currencies, limits, deadline);
    // No result has two causes, told apart by the clock. After a failed drawing with time left,
    // the finer drawing is still tried.
    if (coarse)
        outcome.objects = std::move(*coarse);
    else if (pastDeadline(limits, deadline))
        return {{}, true};
    // A `retryDPI` equal to or below `dpi` turns the second drawing off.
    if (holdsBill(outcome.objects) || !(limits.retryDPI > limits.dpi))
        return outcome;
    auto finer = readPageAt(document, index, limits.retryDPI, currencies, limits, deadline);
    if (!finer) {
        outcome.outOfTime = pastDeadline(limits, deadline);
        return outcome;
    }
    // One list replaces the other and they are never merged, so a code seen in both drawings is
    // not listed twice. With two plain codes from the first drawing, a single plain code from the
    // second changes nothing, but a single bill replaces them.
    if (finer->size() > outcome.objects.size() || holdsBill(*finer))
        outcome.objects = std::move(*finer);
    return outcome;
}

// The file's bytes, or none when it cannot be read or is larger than `maxBytes`.
std::optional<Data> readFile(const std::string& path, std::size_t maxBytes, bool& tooLarge) {
    // Opened at its end, so that tellg gives the size; this is also why seekg must go back to 0
    // before reading.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    const auto end = file.tellg();
    if (end < 0)
        return std::nullopt;
    // Checked before the buffer is made, so an oversized file costs no memory. `tooLarge` is
    // written only here, and the caller must start it as false.
    if (static_cast<std::size_t>(end) > maxBytes) {
        tooLarge = true;
        return std::nullopt;
    }
    Data bytes(static_cast<std::size_t>(end));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

} // namespace

// Runs on the calling thread and returns when the scan is over. A failed scan also ends as
// finished, with the reason in the context; a null `scan` means it cannot be cancelled.
void PLVDetector::scanPDF(ByteView bytes, const std::shared_ptr<PLVContext>& context,
                          const std::vector<std::string>& acceptedCurrencies, const PLVPDFScanLimits& limits,
                          const PLVPDFScan* scan, const StatusBlock& status) {
    // Taken before the document is parsed, so parsing counts against the time too.
    const auto deadline = nowOn(limits) + limits.maxDuration;
    const auto report = [&](int state) {
        context->setState(state);
        if (status)
            status(context);
    };
    report(PLVContextState::running);
    auto read = PDFDocument::read(bytes, PDFLimits{.maxBytes = limits.maxBytes, .maxPages = 200,
                                                   .maxPixelsPerPage = limits.maxPixelsPerPage});
    if (auto* failure = std::get_if<PDFReadFailure>(&read)) {
        context->fail(describe(*failure));
        report(PLVContextState::finished);
        return;
    }
    const auto& document = *std::get<std::shared_ptr<PDFDocument>>(read);
    context->setPageCount(document.pageCount());
    // The context has the document's full page count, while the loop may cover fewer: with 12
    // pages and `maxPages` 5, five are read. A negative limit reads none.
    const int pages = std::min(document.pageCount(), std::max(limits.maxPages, 0));
    for (int index = 0; index < pages; ++index) {
        if (scan && scan->isCancelled()) {
            report(PLVContextState::cancelled);
            return;
        }
        auto page = scanPage(document, index, limits, acceptedCurrencies, deadline);
        if (page.outOfTime) {
            // What the page gave before the time ran out is kept; the page does not count as read.
            context->addScannerObjects(std::move(page.objects));
            context->fail("The scan of the PDF document took too long; later pages were not read.");
            break;
        }
        // Objects go in before the count rises, so another thread that sees the new count also
        // finds the page's objects.
        context->addScannerObjects(std::move(page.objects));
        context->pageScanned();
        if (index + 1 < pages)
            report(PLVContextState::running);
    }
    // Catches a cancellation made during the last page or the one that ran out of time, which the
    // check at the loop's top no longer sees.
    if (scan && scan->isCancelled()) {
        report(PLVContextState::cancelled);
        return;
    }
    report(PLVContextState::finished);
}

std::shared_ptr<PLVPDFScan> PLVDetector::processPDF(const URL& url, StatusBlock status,
                                                    std::vector<std::string> acceptedCurrencies,
                                                    const PLVPDFScanLimits& limits) {
    auto scan = std::make_shared<PLVPDFScan>();
    // The job shares ownership of `scan`, so the pointer given to scanPDF stays valid even if the
    // caller drops the handle. The status block is called from the queue, not from the caller's
    // thread.
    pdfQueue().async([url, status = std::move(status), currencies = std::move(acceptedCurrencies), limits, scan] {
        auto context = std::make_shared<PLVContext>(0);
        bool tooLarge = false;
        const auto bytes = url.isFileURL() ? readFile(url.path(), limits.maxBytes, tooLarge) : std::nullopt;
        if (!bytes) {
            // The reason is set before the first report, and the states follow the same order as
            // in scanPDF: running, then finished.
            context->fail(tooLarge ? describe(PDFReadFailure::tooLarge) : "The file cannot be read.");
            context->setState(PLVContextState::running);
            if (status)
                status(context);
            context->setState(PLVContextState::finished);
            if (status)
                status(context);
            return;
        }
        scanPDF(*bytes, context, currencies, limits, scan.get(), status);
    });
    return scan;
}

} // namespace hvk
