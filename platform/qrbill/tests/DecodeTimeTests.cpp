// How long one camera frame and one PDF page take to decode; the figures are printed, and a
// decode many times slower than expected fails.
#include "GeneratedBills.h"
#include "qrbill/PLVDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

namespace hvk {
namespace {

using namespace fixtures;
using Clock = std::chrono::steady_clock;

// A plain code makes the cast yield null and adds nothing, so only codes accepted as bills are
// counted.
struct Counter final : PLVDetectorDelegate {
    int bills = 0;
    void paymentInformationDetector(PLVDetector&, std::shared_ptr<const PLVScannerObject> object) override {
        bills += dynamic_cast<const PLVQRBill*>(object.get()) ? 1 : 0;
    }
};

// The median keeps one slow run from deciding the result: with 9 runs it is the fifth smallest
// time (index 4), with 3 the second (index 1). `runs` must be at least 1, since an empty list has
// no element to return.
template <typename Work>
double medianMilliseconds(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

TEST(DecodeTime, OneCameraFrame) {
    // 1280 x 720 BGRA, the bill's code about 420 pixels wide and turned 5 degrees.
    const auto code = rotated(drawQR(encodeQR(payloadWithLines(sampleBillLines())), 5.5), 5);
    std::vector<std::uint8_t> frame(1280u * 720u * 4u);
    // Values run from 150 to 209, alpha bytes included: i = 1 gives 150 + 7919 % 60 = 209. The
    // code is later written over the three colour bytes only.
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::uint8_t>(150 + (i * 7919) % 60);  // a textured background
    const int left = 300, top = (720 - code.height) / 2;
    // The turned code has to fit, with at most 720 rows and 980 columns right of `left`; otherwise
    // the copy would land in other rows or outside the frame.
    for (int y = 0; y < code.height; ++y)
        for (int x = 0; x < code.width; ++x)
            for (int c = 0; c < 3; ++c)
                frame[(static_cast<std::size_t>(y + top) * 1280u + static_cast<std::size_t>(x + left)) * 4u +
                      static_cast<std::size_t>(c)] = code.pixels[static_cast<std::size_t>(y * code.width + x)];
    const PixelBufferView view{frame.data(), 1280, 720, 1280 * 4, PixelFormat::bgra32};
    PLVDetector detector;
    auto counter = std::make_shared<Counter>();
    detector.setDelegate(counter);
    constexpr int runs = 9;
    const double milliseconds = medianMilliseconds(runs, [&] { detector.processBuffer(view, PLVDetectionMode::all); });
    // Nine runs must give exactly nine bills, or a quick miss would pass for a fast decode.
    EXPECT_EQ(counter->bills, runs);
    std::cout << "[ figures  ] one 1280 x 720 camera frame with a bill: " << milliseconds << " ms (median of " << runs << ")\n";
    EXPECT_LT(milliseconds, 2000);
}

TEST(DecodeTime, OnePDFPage) {
    const auto pdf = billPDF({{payloadWithLines(sampleBillLines())}});
    int bills = 0;
    constexpr int runs = 3;
    const double milliseconds = medianMilliseconds(runs, [&] {
        // A fresh context for each run keeps the finds of one run from being counted again in the
        // next.
        auto context = std::make_shared<PLVContext>(0);
        PLVDetector::scanPDF(pdf, context, {});
        bills += static_cast<int>(context->scannerObjects().size());
    });
    EXPECT_EQ(bills, runs);
    std::cout << "[ figures  ] one A4 PDF page with a bill (read, drawn at 150 dpi, decoded): " << milliseconds
              << " ms (median of " << runs << ")\n";
    EXPECT_LT(milliseconds, 20000);
}

} // namespace
} // namespace hvk
