#pragma once
// Bills made in the tests: payloads, their QR codes drawn as grey pictures (turned, scaled),
// written as PNG or JPEG, and PDF pages that draw the code as vector squares or as a picture.
#include "foundation/Data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hvk::fixtures {

struct GrayPicture {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

/// The QR code's modules (true is dark), error correction M, without quiet zone.
struct QRMatrix {
    std::vector<bool> dark;
    int size = 0;
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)]; }
};
QRMatrix encodeQR(const std::string& text);

/// The code on white, `moduleSize` pixels a module, a quiet zone of `margin` modules, placed at
/// (`left`, `top`) in a picture of `width` x `height` (0: just the code).
GrayPicture drawQR(const QRMatrix& matrix, double moduleSize, int margin = 4, int width = 0, int height = 0,
                   int left = 0, int top = 0);
/// Turned by `degrees` about the centre, on white, the picture enlarged to hold it all.
GrayPicture rotated(const GrayPicture& picture, double degrees);
/// Each side times `factor`, averaging the source pixels that fall in each pixel.
GrayPicture scaled(const GrayPicture& picture, double factor);

Data encodePNG(const GrayPicture& picture);
/// The grey picture stored with 1 to 4 channels (grey, grey and alpha, RGB, RGBA).
Data encodePNG(const GrayPicture& picture, int channels);
Data encodeJPEG(const GrayPicture& picture, int quality);

/// One A4 page (or a 210 x 105 mm slip) per entry; each draws its code 46 mm wide at the
/// payment part's place, as filled squares (`vector`) or as an embedded grey picture.
struct BillPage {
    std::string payload;  // empty: a page with text only
    bool vector = true;
    bool slip = false;
    int rotate = 0;
};
Data billPDF(const std::vector<BillPage>& pages);

/// A valid bill with the given fields filled in (lines joined with LF).
std::string payloadWithLines(const std::vector<std::string>& lines);
/// The lines of a sample bill: QR-IBAN, structured creditor, amount, QR reference.
std::vector<std::string> sampleBillLines();

} // namespace hvk::fixtures
