/*
 * Turns bill payloads into grey pictures, image files and PDF pages. A payload's text becomes a
 * matrix of modules, the matrix becomes a picture with one byte per pixel in row order, and that
 * picture can be turned or scaled before it is stored as PNG or JPEG. The PDF path starts from the
 * same matrix and either writes it as filled squares or embeds its drawing as raw samples. The
 * functions return new values and keep no state of their own, so turning and scaling can be
 * chained in either order.
 */
#include "GeneratedBills.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace hvk::fixtures {

// Asking for size 0 x 0 with margin 0 gives one pixel per module, so the width of the result is
// the module count.
QRMatrix encodeQR(const std::string& text) {
    // Level 4 of the writer's 0 to 8 is error correction M, as bills are printed.
    const auto bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                          .setEncoding(ZXing::CharacterSet::UTF8)
                          .setEccLevel(4)
                          .setMargin(0)
                          .encode(text, 0, 0);
    QRMatrix matrix;
    matrix.size = bits.width();
    matrix.dark.resize(static_cast<std::size_t>(matrix.size) * static_cast<std::size_t>(matrix.size));
    for (int y = 0; y < matrix.size; ++y)
        for (int x = 0; x < matrix.size; ++x)
            matrix.dark[static_cast<std::size_t>(y * matrix.size + x)] = bits.get(x, y);
    return matrix;
}

// Works backwards from each pixel to the module that covers it, which lets `moduleSize` be
// fractional: 25 modules with margin 4 at 2.5 pixels need 82.5, so the picture is 83 pixels wide.
GrayPicture drawQR(const QRMatrix& matrix, double moduleSize, int margin, int width, int height, int left, int top) {
    const double side = (matrix.size + 2 * margin) * moduleSize;
    GrayPicture picture;
    // The computed size leaves out `left` and `top`, so a shifted code needs an explicit width and
    // height to fit.
    picture.width = width > 0 ? width : static_cast<int>(std::ceil(side));
    picture.height = height > 0 ? height : static_cast<int>(std::ceil(side));
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), 255);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The floor matters left of the code: with `left` 10, module size 4 and margin 0, x =
            // 9 gives -0.25 and so module -1, which is rejected. A plain cast would give 0 and
            // widen the first column.
            const int mx = static_cast<int>(std::floor((x - left) / moduleSize)) - margin;
            const int my = static_cast<int>(std::floor((y - top) / moduleSize)) - margin;
            // The range tests must come before `at`, which does not check its indices.
            if (mx >= 0 && my >= 0 && mx < matrix.size && my < matrix.size && matrix.at(mx, my))
                picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)] = 20;
        }
    return picture;
}

// Walks the output and looks up where each pixel came from, so the turned picture has no holes.
// With y pointing down, positive degrees turn clockwise.
GrayPicture rotated(const GrayPicture& picture, double degrees) {
    const double angle = degrees * std::numbers::pi / 180.0, c = std::cos(angle), s = std::sin(angle);
    GrayPicture out;
    // Bounding box of the turned picture: 100 x 100 at 45 degrees needs 141.42 and becomes 142 x
    // 142.
    out.width = static_cast<int>(std::ceil(std::abs(picture.width * c) + std::abs(picture.height * s)));
    out.height = static_cast<int>(std::ceil(std::abs(picture.width * s) + std::abs(picture.height * c)));
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 255);
    const double cx = picture.width / 2.0, cy = picture.height / 2.0, ox = out.width / 2.0, oy = out.height / 2.0;
    // Neighbours outside the source count as white, so the picture's edges blend into the new
    // corners.
    const auto sample = [&](int x, int y) -> double {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            return 255;
        return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The half pixel moves to pixel centres before the turn and is taken off again
            // afterwards; at 0 degrees `sx` equals `x` and the picture is copied unchanged.
            const double dx = x + 0.5 - ox, dy = y + 0.5 - oy;
            const double sx = c * dx + s * dy + cx - 0.5, sy = -s * dx + c * dy + cy - 0.5;
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            // The four weights sum to 1, so the result stays within 0 to 255. With `fx` 0.25 and
            // `fy` 0, levels 20 and 255 give 78.75, stored as 79.
            const double value = sample(x0, y0) * (1 - fx) * (1 - fy) + sample(x0 + 1, y0) * fx * (1 - fy) +
                                 sample(x0, y0 + 1) * (1 - fx) * fy + sample(x0 + 1, y0 + 1) * fx * fy;
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(value));
        }
    return out;
}

// `factor` must be positive, since source positions are found by dividing by it.
GrayPicture scaled(const GrayPicture& picture, double factor) {
    GrayPicture out;
    out.width = std::max(1, static_cast<int>(std::lround(picture.width * factor)));
    out.height = std::max(1, static_cast<int>(std::lround(picture.height * factor)));
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Shrinking by 0.4 makes pixel 0 cover source columns 0 and 1, and pixel 1 columns 2
            // to 4. When enlarging, both bounds can fall on the same column, so the range is
            // forced to hold at least one.
            const int x0 = static_cast<int>(x / factor), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / factor));
            const int y0 = static_cast<int>(y / factor), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / factor));
            long sum = 0, count = 0;
            // Rounding the size up can push a range past the edge: 3 columns at 0.5 give 2 pixels,
            // and the second would cover columns 2 and 3.
            for (int sy = y0; sy < std::min(y1, picture.height); ++sy)
                for (int sx = x0; sx < std::min(x1, picture.width); ++sx, ++count)
                    sum += picture.pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(sx)];
            // `count` is 0 only for a source without pixels, which becomes white.
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(count ? sum / count : 255);
        }
    return out;
}

namespace {

// Appends rather than assigns, because the writer may hand over its output in several pieces.
// `context` must point to a `Data`.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Data*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Fixed notation, because PDF numbers have no exponent form.
std::string decimal(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

} // namespace

Data encodePNG(const GrayPicture& picture) {
    Data out;
    stbi_write_png_to_func(appendBytes, &out, picture.width, picture.height, 1, picture.pixels.data(), picture.width);
    return out;
}

Data encodePNG(const GrayPicture& picture, int channels) {
    std::vector<std::uint8_t> samples;
    samples.reserve(picture.pixels.size() * static_cast<std::size_t>(channels));
    // Alpha, the second of two channels or the fourth of four, is fully opaque; the others repeat
    // the grey level.
    for (const auto level : picture.pixels)
        for (int c = 0; c < channels; ++c)
            samples.push_back(c == 3 || (channels == 2 && c == 1) ? 255 : level);
    Data out;
    stbi_write_png_to_func(appendBytes, &out, picture.width, picture.height, channels, samples.data(),
                           picture.width * channels);
    return out;
}

Data encodeJPEG(const GrayPicture& picture, int quality) {
    Data out;
    stbi_write_jpg_to_func(appendBytes, &out, picture.width, picture.height, 1, picture.pixels.data(), quality);
    return out;
}

// An object's number is its index in `objects` plus 1: catalog 1, page tree 2, font 3, then for
// each page the page itself, its content and, if embedded, its picture.
Data billPDF(const std::vector<BillPage>& pages) {
    constexpr double mm = 72.0 / 25.4;
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (const auto& page : pages) {
        const double width = 210 * mm, height = page.slip ? 105 * mm : 297 * mm;
        // The payment part's code: 67 mm from the left, 17 mm above the bottom of the slip.
        const double qrLeft = 67 * mm, qrBottom = 42 * mm, qrSide = 46 * mm;
        std::string content = "BT /F1 11 Tf 40 " + decimal(height - 60) + " Td (Invoice) Tj ET\n";
        std::string resources = "/Font << /F1 3 0 R >>";
        const int pageObject = static_cast<int>(objects.size()) + 1;
        // Holds the page's place so that content and picture get the next two numbers; the page is
        // filled in once its resources are known.
        objects.emplace_back();
        std::string imageObject;
        if (!page.payload.empty()) {
            const auto matrix = encodeQR(page.payload);
            const double module = qrSide / matrix.size;
            if (page.vector) {
                content += "0 g\n";
                // Matrix rows run downwards, so row 0 has its lower edge one module below the
                // square's top. The squares form one path that a single `f` fills.
                for (int y = 0; y < matrix.size; ++y)
                    for (int x = 0; x < matrix.size; ++x)
                        if (matrix.at(x, y))
                            content += decimal(qrLeft + x * module) + " " + decimal(qrBottom + qrSide - (y + 1) * module) +
                                       " " + decimal(module) + " " + decimal(module) + " re\n";
                content += "f\n";
            } else {
                const auto picture = drawQR(matrix, 4, 0);
                std::string samples(picture.pixels.begin(), picture.pixels.end());
                imageObject = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(picture.width) +
                              " /Height " + std::to_string(picture.height) +
                              " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " + std::to_string(samples.size()) +
                              " >>\nstream\n" + samples + "\nendstream";
                resources += " /XObject << /Im1 " + std::to_string(pageObject + 2) + " 0 R >>";
                // PDF paints an image into a unit square; `cm` stretches that to 46 mm, and `q`
                // and `Q` confine the change.
                content += "q " + decimal(qrSide) + " 0 0 " + decimal(qrSide) + " " + decimal(qrLeft) + " " +
                           decimal(qrBottom) + " cm /Im1 Do Q\n";
            }
        }
        objects[static_cast<std::size_t>(pageObject - 1)] =
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + decimal(width) + " " + decimal(height) + "] /Rotate " +
            std::to_string(page.rotate) + " /Resources << " + resources + " >> /Contents " +
            std::to_string(pageObject + 1) + " 0 R >>";
        // `content` ends in a line feed that its length includes, so `endstream` starts a new
        // line.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
        if (!imageObject.empty())
            objects.push_back(imageObject);
        kids += std::to_string(pageObject) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the byte position where the object starts;
        // the first is 9, just after the header line.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const auto xref = out.size();
    // Entry 0 heads the list of free objects, which is why the counts here and in the trailer are
    // one more than the objects written.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (auto offset : offsets) {
        // A cross-reference entry must be exactly 20 bytes, here including the space before the
        // line feed; the terminator still fits.
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return Data(out.begin(), out.end());
}

std::vector<std::string> sampleBillLines() {
    return {"SPC", "0200", "1", "CH4431999123000889012",
            "S", "Robert Schneider AG", "Rue du Lac", "1268", "2501", "Biel", "CH",
            "", "", "", "", "", "", "",
            "1949.75", "CHF",
            "S", "Pia-Maria Rutschmann-Schnyder", "Grosse Marktgasse", "28", "9400", "Rorschach", "CH",
            "QRR", "210000000003139471430009017", "Auftrag vom 15.06.2020", "EPD"};
}

// Line feeds go only between lines, so the last line has none and an empty list gives an empty
// text.
std::string payloadWithLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\n" : "") + lines[i];
    return out;
}

} // namespace hvk::fixtures
