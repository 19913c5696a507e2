// Reads arbitrary bytes as a PDF within small limits and draws its first page small: whatever
// comes in ends in a document or a failure, never a crash or an unbounded allocation.
#include "pdf/PDFDocument.h"

#include <cstddef>
#include <cstdint>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const hvk::PDFLimits limits{
        .maxBytes = 256 * 1024, .maxPages = 8, .maxPixelsPerPage = 64 * 64, .maxImagePixels = 256 * 256};
    auto result = hvk::PDFDocument::read(hvk::ByteView(data, size), limits);
    if (auto* document = std::get_if<std::shared_ptr<hvk::PDFDocument>>(&result)) {
        (void)(*document)->title();
        (void)(*document)->renderPNG(0, 48);
        (void)(*document)->renderGray(0, 48);
    }
    (void)hvk::PDFDocument::damage(hvk::ByteView(data, size));
    return 0;
}
