/*
 * Turns a pixel buffer into a list of QR texts with their positions. readQRCodes refuses unusable
 * buffers, wraps the pixels in a zxing view without copying them and runs readOnce; if a still
 * picture yields nothing and is small enough, enlargedGray builds a doubled gray copy for a second
 * run. readOnce passes each valid result through textOf and scales its position back, so both runs
 * report pixels of the picture as given. The codes are sorted last, top to bottom and then left to
 * right.
 */
#include "QRCodeReader.h"

// Has to stand before the zxing include: textOf returns either its own std::string or
// result.text(), so text() must give a UTF-8 std::string too.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace hvk::qrbill_detail {

namespace {

// The X formats skip the fourth byte, so alpha plays no part in reading.
ZXing::ImageFormat zxingFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::bgra32: return ZXing::ImageFormat::BGRX;
    case PixelFormat::rgba32: return ZXing::ImageFormat::RGBX;
    case PixelFormat::rgb24: return ZXing::ImageFormat::RGB;
    case PixelFormat::gray8: return ZXing::ImageFormat::Lum;
    }
    return ZXing::ImageFormat::None;
}

// Has to agree with zxingFormat: enlargedGray steps by this width, zxing by that of its own
// format. A new PixelFormat needs a case in both.
int bytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::bgra32:
    case PixelFormat::rgba32: return 4;
    case PixelFormat::rgb24: return 3;
    case PixelFormat::gray8: return 1;
    }
    return 4;
}

// The payload's bytes as they are when they are UTF-8 (the bill's coding); zxing's guess of the
// character set otherwise.
std::string textOf(const ZXing::Result& result) {
    const auto& bytes = result.bytes();
    std::string raw(bytes.begin(), bytes.end());
    std::size_t at = 0;
    while (at < raw.size()) {
        const auto c = static_cast<unsigned char>(raw[at]);
        // The lead byte gives the length of the sequence, 0 meaning it can't start one. 0xC3 0xA4
        // passes as two bytes; a lone 0xE4 before ASCII letters claims three, fails the 10xxxxxx
        // test below and leaves `at` short of the end, which selects zxing's text.
        std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || at + length > raw.size())
            break;
        bool ok = true;
        for (std::size_t i = 1; i < length; ++i)
            ok = ok && (static_cast<unsigned char>(raw[at + i]) & 0xC0) == 0x80;
        if (!ok)
            break;
        at += length;
    }
    return at == raw.size() ? raw : result.text();
}

std::vector<FoundCode> readOnce(const ZXing::ImageView& image, const ZXing::DecodeHints& hints, int scale) {
    std::vector<FoundCode> found;
    for (const auto& result : ZXing::ReadBarcodes(image, hints)) {
        if (!result.isValid())
            continue;
        const auto& position = result.position();
        // A turned code can have its own top left corner anywhere, so the smallest y and x of all
        // four corners are taken.
        int top = position.topLeft().y, left = position.topLeft().x;
        for (const auto& point : {position.topRight(), position.bottomLeft(), position.bottomRight()}) {
            top = std::min(top, point.y);
            left = std::min(left, point.x);
        }
        found.push_back({textOf(result), top / scale, left / scale});
    }
    return found;
}

// Twice the size, each pixel the mean of its neighbours: codes of under two pixels a module
// are read more often after it.
std::vector<std::uint8_t> enlargedGray(const PixelBufferView& picture) {
    const int width = picture.width, height = picture.height, stride = bytesPerPixel(picture.format);
    std::vector<std::uint8_t> gray(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = picture.data + static_cast<std::ptrdiff_t>(y) * picture.bytesPerRow;
        for (int x = 0; x < width; ++x) {
            const auto* p = row + static_cast<std::ptrdiff_t>(x) * stride;
            // The weights add up to 256, so white stays 255 after the shift.
            gray[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                stride == 1 ? p[0] : static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
        }
    }
    const int outWidth = width * 2, outHeight = height * 2;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    // Clamping repeats the edge pixels, which the loop needs as it asks for column -1 and column
    // `width`.
    const auto sample = [&](int x, int y) {
        return static_cast<int>(gray[static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(std::clamp(x, 0, width - 1))]);
    };
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            // Output pixel x sits at source x / 2 - 1/4: between x / 2 - 1 and x / 2 when even.
            const int sx = x % 2 == 0 ? x / 2 - 1 : x / 2, sy = y % 2 == 0 ? y / 2 - 1 : y / 2;
            // Weight in quarters of the right or lower neighbour. For x = 4, sx is 1 and fx 3: one
            // quarter of pixel 1, three of pixel 2. The products add up to 16, so the result fits
            // a byte.
            const int fx = x % 2 == 0 ? 3 : 1, fy = y % 2 == 0 ? 3 : 1;
            const int value = (sample(sx, sy) * (4 - fx) * (4 - fy) + sample(sx + 1, sy) * fx * (4 - fy) +
                               sample(sx, sy + 1) * (4 - fx) * fy + sample(sx + 1, sy + 1) * fx * fy) / 16;
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(value);
        }
    return out;
}

} // namespace

std::vector<FoundCode> readQRCodes(const PixelBufferView& picture, ReadEffort effort) {
    // Rows may be padded, but a row shorter than its pixels would be read past its end.
    if (!picture.data || picture.width <= 0 || picture.height <= 0 ||
        picture.bytesPerRow < picture.width * bytesPerPixel(picture.format))
        return {};
    const ZXing::ImageView image(picture.data, picture.width, picture.height, zxingFormat(picture.format),
                                 picture.bytesPerRow);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryRotate(false);
    hints.setTryHarder(effort != ReadEffort::frame);
    hints.setTryDownscale(true);
    hints.setMaxNumberOfSymbols(8);
    auto found = readOnce(image, hints, 1);
    // Counted in source pixels: 2000 x 1500 is still enlarged, to 12 million bytes.
    constexpr long maxEnlargedSource = 3'000'000;
    if (found.empty() && effort == ReadEffort::still &&
        static_cast<long>(picture.width) * picture.height <= maxEnlargedSource) {
        // Has to outlive `large`, which only points into it.
        const auto enlarged = enlargedGray(picture);
        const ZXing::ImageView large(enlarged.data(), picture.width * 2, picture.height * 2, ZXing::ImageFormat::Lum);
        hints.setTryDownscale(false);
        found = readOnce(large, hints, 2);
    }
    // Codes at the same position keep the order zxing gave them.
    std::stable_sort(found.begin(), found.end(), [](const FoundCode& a, const FoundCode& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return found;
}

} // namespace hvk::qrbill_detail
