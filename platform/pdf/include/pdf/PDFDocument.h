#pragma once
// `PDFDocument`: a PDF read from bytes in memory (poppler), its page count, its title from the
// document information, and its pages rendered as PNG images (to show) or as raw grey pixels (to
// read codes from: no encoding round trip). Bytes beyond the limits are not
// read at all, so a huge or hostile file costs no more than the check.
//
// Not safe for concurrent use: read and render on one queue (see `PDFRendering`).
#include "foundation/Data.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

struct PDFLimits {
    /// Larger files are refused before they are parsed.
    std::size_t maxBytes = 32 * 1024 * 1024;
    /// Documents with more pages are refused.
    int maxPages = 200;
    /// A rendered page never has more pixels than this (a long or huge page is drawn smaller).
    std::size_t maxPixelsPerPage = 8 * 1024 * 1024;
    /// An image declaring more pixels is not decoded: a grey crossed box stands in its place (a
    /// camera's 48 megapixels fit; drawing that many takes a few tenths of a second).
    std::uint64_t maxImagePixels = 50'000'000;
};

enum class PDFReadFailure {
    /// Not a PDF, or a PDF too damaged to read.
    unreadable,
    /// More bytes than `PDFLimits::maxBytes`.
    tooLarge,
    /// More pages than `PDFLimits::maxPages`.
    tooManyPages,
    /// Encrypted with a password the app does not have.
    locked,
    /// A valid file without pages.
    noPages,
};

/// A short English sentence for logs and the layer's own failure page.
std::string describe(PDFReadFailure failure);

/// Page size in points (1/72 inch), as the page is shown (its rotation applied).
struct PDFPageSize {
    double width = 0;
    double height = 0;
};

struct PNGImage {
    Data png;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

/// One byte per pixel, 0 black to 255 white, rows `width` bytes apart, top row first.
struct PDFGrayImage {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

class PDFDocument {
public:
    using ReadResult = std::variant<std::shared_ptr<PDFDocument>, PDFReadFailure>;

    static ReadResult read(ByteView bytes, const PDFLimits& limits = {});
    /// Why `bytes` is a PDF that others could not open as it stands: cut short (no end-of-file
    /// mark in its last 1024 bytes, where readers look for it), unreadable, or locked by a
    /// password, whatever its size. None for a sound document, also one without pages or too
    /// large or too long to be shown here.
    static std::optional<PDFReadFailure> damage(ByteView bytes);

    ~PDFDocument();
    PDFDocument(const PDFDocument&) = delete;
    PDFDocument& operator=(const PDFDocument&) = delete;

    int pageCount() const;
    /// The "Title" entry of the document information when it is a text; none otherwise.
    std::optional<std::string> title() const;
    PDFPageSize pageSize(int index) const;
    /// How many images of the document were left out for declaring more than
    /// `PDFLimits::maxImagePixels`.
    std::size_t imagesLeftOut() const;
    /// Page `index` (from 0) drawn `pixelWidth` pixels wide on white (fewer when the limit on
    /// pixels requires); none for an index out of range or a page poppler cannot draw.
    std::optional<PNGImage> renderPNG(int index, int pixelWidth) const;
    /// The same page, the same size, as grey levels straight from the renderer.
    std::optional<PDFGrayImage> renderGray(int index, int pixelWidth) const;

private:
    struct Impl;
    explicit PDFDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
