// Camera frames as the page sends them: JPEG bytes of any size, turned into the session's BGRA
// frames. Input: two bytes for the frame's size (1 to 96 pixels each way), then the picture.
// No bytes crash the decoder. A picture whose header cannot be read, that declares no pixels or
// more than the limit gives no frame; a frame has the asked size, four bytes a pixel, every pixel
// opaque, and black outside the picture fitted into its centre.
#include "FuzzRequire.h"
#include "camera/CaptureSession.h"
#include "jpegerrors/JpegErrors.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t maxPixels = 512 * 512; // the device's limit is larger; small keeps runs quick

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "camera_frame_jpeg", what);
}

struct Declared {
    unsigned width = 0, height = 0;
};

/// The size the picture's header declares; none when the header cannot be read.
std::optional<Declared> declaredSize(const std::vector<std::uint8_t>& data) {
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return std::nullopt;
    jpeg_decompress_struct decoder{};
    hvk::JpegFailure failure{};
    decoder.err = hvk::jumpOnJpegError(failure);
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&decoder);
        return std::nullopt;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data.data(), static_cast<unsigned long>(data.size()));
    const bool read = jpeg_read_header(&decoder, TRUE) == JPEG_HEADER_OK;
    const Declared size{decoder.image_width, decoder.image_height};
    jpeg_destroy_decompress(&decoder);
    return read ? std::optional(size) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int width = 1 + data[0] % 96;
    const int height = 1 + data[1] % 96;
    const std::vector<std::uint8_t> picture(data + 2, data + size);
    const auto declared = declaredSize(picture);
    const auto frame = hvk::videoFrameFromImage(picture, width, height, maxPixels);
    if (!declared || declared->width == 0 || declared->height == 0 ||
        static_cast<std::size_t>(declared->width) * declared->height > maxPixels) {
        require(!frame, "a picture without a readable header or beyond the limit gave a frame");
        return 0;
    }
    if (!frame)
        return 0; // damaged behind its header
    require(frame->width == width && frame->height == height && frame->bytesPerRow == width * 4 &&
                frame->pixelFormat == hvk::pixelFormatBGRA32,
            "the frame is not of the asked size and format");
    require(frame->pixels && frame->pixels->size() == static_cast<std::size_t>(width) * height * 4,
            "the frame's pixels do not fill it");
    const double scale = std::min(static_cast<double>(width) / declared->width,
                                  static_cast<double>(height) / declared->height);
    const int drawnWidth = std::max(1, static_cast<int>(declared->width * scale + 0.5));
    const int drawnHeight = std::max(1, static_cast<int>(declared->height * scale + 0.5));
    const int left = (width - drawnWidth) / 2;
    const int top = (height - drawnHeight) / 2;
    require(left >= 0 && top >= 0 && drawnWidth <= width && drawnHeight <= height,
            "the picture does not fit the frame");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel =
                frame->pixels->data() + static_cast<std::size_t>(y) * frame->bytesPerRow + x * 4;
            require(pixel[3] == 0xFF, "a pixel is not opaque");
            const bool inside = x >= left && x < left + drawnWidth && y >= top && y < top + drawnHeight;
            require(inside || (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0),
                    "a pixel beside the picture is not black");
        }
    return 0;
}
