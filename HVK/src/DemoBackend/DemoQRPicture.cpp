#include "DemoBackend/DemoQRPicture.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <stdexcept>
#include <vector>

namespace hvk {

QRModules qrCodeModules(const std::string& text) {
    ZXing::BitMatrix bits;
    try {
        bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                   .setEncoding(ZXing::CharacterSet::UTF8)
                   .setMargin(0)
                   .encode(text, 0, 0);
    } catch (const std::exception& error) {
        throw std::invalid_argument(std::string("no QR code for this text: ") + error.what());
    }
    QRModules result;
    result.size = bits.width();
    result.modules.reserve(static_cast<std::size_t>(bits.width()) * static_cast<std::size_t>(bits.height()));
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            result.modules += bits.get(x, y) ? '1' : '0';
    return result;
}

Data qrCodePNG(const std::string& text, int scale) {
    const auto qr = qrCodeModules(text);
    constexpr int quiet = 4;
    const int side = (qr.size + 2 * quiet) * scale;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 255);
    for (int y = 0; y < qr.size; ++y)
        for (int x = 0; x < qr.size; ++x)
            if (qr.modules[static_cast<std::size_t>(y * qr.size + x)] == '1')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        pixels[static_cast<std::size_t>((y + quiet) * scale + dy) * static_cast<std::size_t>(side) +
                               static_cast<std::size_t>((x + quiet) * scale + dx)] = 0;
    Data out;
    auto append = [](void* context, void* bytes, int size) {
        auto* target = static_cast<Data*>(context);
        auto* begin = static_cast<const std::uint8_t*>(bytes);
        target->insert(target->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &out, side, side, 1, pixels.data(), side))
        throw std::invalid_argument("the QR code's picture could not be written");
    return out;
}

} // namespace hvk
