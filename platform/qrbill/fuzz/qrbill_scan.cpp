// Arbitrary bytes as a picture file (first byte even) or a PDF file (odd), scanned within small
// limits: whatever comes in ends in finds or none, never a crash or an unbounded allocation.
#include "qrbill/PLVDetector.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const hvk::ByteView file(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (auto image = hvk::DecodedImage::fromData(file, 512 * 512)) {
            hvk::PLVContext context(0);
            hvk::PLVDetector::qRCodesFromImage(*image, context, {"CHF", "EUR"});
            if (context.state() != hvk::PLVContextState::finished)
                __builtin_trap();
        }
    } else {
        auto context = std::make_shared<hvk::PLVContext>(0);
        hvk::PLVDetector::scanPDF(file, context, {},
                                  hvk::PLVPDFScanLimits{.maxBytes = 256 * 1024, .maxPages = 2,
                                                        .maxDuration = std::chrono::milliseconds(2000), .dpi = 24,
                                                        .retryDPI = 48, .maxPixelsPerPage = 160 * 160});
        if (context->state() != hvk::PLVContextState::finished)
            __builtin_trap();
    }
    return 0;
}
