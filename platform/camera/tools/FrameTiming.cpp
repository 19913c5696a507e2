// How long the app takes for one camera frame, from the JPEG the page sends to the detector's
// answer: the frame made 1280 x 720 BGRA as the capture output makes it, then read by the
// QR-bill detector with the scanner's detection mode. Optionally also one page of a PDF scan.
//
//     camera_frame_timing <frame.jpeg> [runs] [bill.pdf]
#include "camera/CaptureSession.h"
#include "qrbill/PLVDetector.h"
#include "qrbill/QRBill.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Sorts each reported object by its dynamic type. A result that is not a PLVQRBill, a null pointer
// included, counts as another code. The counters are never reset, so they add up over all runs.
class CountingDelegate final : public hvk::PLVDetectorDelegate {
public:
    int bills = 0, codes = 0;
    void paymentInformationDetector(hvk::PLVDetector&, std::shared_ptr<const hvk::PLVScannerObject> found) override {
        if (dynamic_cast<const hvk::PLVQRBill*>(found.get()))
            ++bills;
        else
            ++codes;
    }
};

// A file that cannot be opened gives an empty vector and no error, because the iterator of a
// failed stream equals the end iterator.
std::vector<std::uint8_t> readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the times by value, so sorting leaves the caller's order alone. The list must not be
// empty. With an even count the upper of the two middle values is printed: for 20 runs that is
// index 10, the eleventh smallest.
void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, min %.1f ms, max %.1f ms (%zu runs)\n", what, times[times.size() / 2],
                times.front(), times.back(), times.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: camera_frame_timing <frame.jpeg> [runs] [bill.pdf]\n");
        return 2;
    }
    const auto jpeg = readAll(argv[1]);
    // atoi gives 0 for text that is no number, and max lifts that to 1, so report gets at least
    // one time.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    auto detector = std::make_shared<hvk::PLVDetector>();
    detector->setAcceptedCurrencies(std::vector<std::string>{"CHF", "EUR", "CHW"});
    auto delegate = std::make_shared<CountingDelegate>();
    detector->setDelegate(delegate);

    std::vector<double> decode, detect, total;
    for (int i = 0; i < runs; ++i) {
        // The reading in the middle ends the first span and starts the second, so within one run
        // decode and detect add up to total. The printed medians need not add up, as each list is
        // sorted on its own.
        const auto start = Clock::now();
        auto frame = hvk::videoFrameFromImage(jpeg, 1280, 720);
        const auto decoded = Clock::now();
        if (!frame) {
            std::fprintf(stderr, "%s is no JPEG picture\n", argv[1]);
            return 1;
        }
        detector->processBuffer({frame->pixels->data(), frame->width, frame->height, frame->bytesPerRow,
                                 hvk::PixelFormat::bgra32},
                                6);
        const auto end = Clock::now();
        decode.push_back(milliseconds(decoded - start));
        detect.push_back(milliseconds(end - decoded));
        total.push_back(milliseconds(end - start));
    }
    std::printf("frame %s: %zu bytes; finds: %d bills, %d other codes over %d runs\n", argv[1], jpeg.size(),
                delegate->bills, delegate->codes, runs);
    report("JPEG to 1280 x 720 BGRA", decode);
    report("detector on the frame", detect);
    report("one frame end to end", total);

    if (argc > 3) {
        const auto pdf = readAll(argv[3]);
        std::vector<double> perPage;
        int pages = 0;
        std::size_t found = 0;
        for (int i = 0; i < runs; ++i) {
            // A fresh context for each run keeps the page and code counts from mixing with those
            // of earlier runs.
            auto context = std::make_shared<hvk::PLVContext>(0);
            const auto start = Clock::now();
            hvk::PLVDetector::scanPDF(hvk::ByteView(pdf.data(), pdf.size()), context, {"CHF", "EUR", "CHW"});
            const auto end = Clock::now();
            // Overwritten in each run, so the line printed below shows the counts of the last run,
            // unlike the bill and code sums above.
            pages = context->pagesScanned();
            found = context->scannerObjects().size();
            // The whole scan is spread evenly over its pages: 300 ms for 3 pages is recorded as
            // 100 ms. When no page was scanned the divisor is 1.
            perPage.push_back(milliseconds(end - start) / std::max(1, pages));
        }
        std::printf("PDF %s: %d pages, %zu codes\n", argv[3], pages, found);
        report("one PDF page end to end", perPage);
    }
    return 0;
}
