// Camera frames arrive from the browser as JPEG pictures of any size; the output hands them on
// as the preset's BGRA frames.
#include "camera/CaptureSession.h"
#include "jpegerrors/JpegErrors.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

namespace hvk {

namespace {

// RGB rows of the picture; false for damaged data or too many pixels. No C++ object with a
// destructor is made between setjmp and the last libjpeg call.
bool decodeFrameJPEG(const std::vector<std::uint8_t>& data, std::size_t maxPixels, std::vector<std::uint8_t>& rgb,
                     int& width, int& height) {
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return false;
    jpeg_decompress_struct decoder{};
    JpegFailure failure{};
    decoder.err = jumpOnJpegError(failure);
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK || decoder.image_width == 0 || decoder.image_height == 0 ||
        static_cast<std::size_t>(decoder.image_width) * decoder.image_height > maxPixels) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    width = static_cast<int>(decoder.output_width);
    height = static_cast<int>(decoder.output_height);
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(decoder.output_scanline) * static_cast<std::size_t>(width) * 3u;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

} // namespace

std::optional<VideoFrame> videoFrameFromImage(const std::vector<std::uint8_t>& encoded, int width, int height,
                                                    std::size_t maxPixels) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    std::vector<std::uint8_t> rgb;
    int sourceWidth = 0, sourceHeight = 0;
    if (!decodeFrameJPEG(encoded, maxPixels, rgb, sourceWidth, sourceHeight))
        return std::nullopt;

    // Fit, centred: the whole picture stays in the frame, so a code at its edge is not cut off.
    const double scale = std::min(static_cast<double>(width) / sourceWidth, static_cast<double>(height) / sourceHeight);
    const int drawnWidth = std::max(1, static_cast<int>(sourceWidth * scale + 0.5));
    const int drawnHeight = std::max(1, static_cast<int>(sourceHeight * scale + 0.5));
    const int left = (width - drawnWidth) / 2;
    const int top = (height - drawnHeight) / 2;

    const int bytesPerRow = width * 4;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(bytesPerRow) * height, 0);
    for (std::size_t i = 3; i < pixels->size(); i += 4)
        (*pixels)[i] = 0xFF;
    for (int y = 0; y < drawnHeight; ++y) {
        const int sy = std::min(sourceHeight - 1, static_cast<int>(y / scale));
        std::uint8_t* out = pixels->data() + static_cast<std::size_t>(top + y) * bytesPerRow + static_cast<std::size_t>(left) * 4;
        const std::uint8_t* in = rgb.data() + static_cast<std::size_t>(sy) * sourceWidth * 3;
        for (int x = 0; x < drawnWidth; ++x) {
            const int sx = std::min(sourceWidth - 1, static_cast<int>(x / scale));
            const std::uint8_t* p = in + static_cast<std::size_t>(sx) * 3;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            out[3] = 0xFF;
            out += 4;
        }
    }
    return VideoFrame{std::move(pixels), width, height, bytesPerRow, pixelFormatBGRA32};
}

} // namespace hvk
