// A camera frame as the device page sends it: JPEG bytes of any picture, drawn into the frame the
// capture session asks for. The first two bytes choose that frame's width and height (1 to 256);
// the rest is the JPEG. A frame that is given is exactly that size, four bytes to a pixel, opaque
// everywhere; a picture of more than the pixels allowed is refused.
#include "camera/CaptureSession.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "camera_frame: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int width = data[0] + 1;
    const int height = data[1] + 1;
    const std::vector<std::uint8_t> jpeg(data + 2, data + size);
    constexpr std::size_t maxPixels = 1u << 20;
    const auto frame = hvk::videoFrameFromImage(jpeg, width, height, maxPixels);
    if (!frame)
        return 0;
    require(frame->width == width && frame->height == height, "a frame of another size");
    require(frame->bytesPerRow == width * 4, "rows of another length");
    require(frame->pixelFormat == hvk::pixelFormatBGRA32, "another pixel format");
    require(frame->pixels && frame->pixels->size() == static_cast<std::size_t>(width) * height * 4,
            "pixels of another count");
    for (std::size_t alpha = 3; alpha < frame->pixels->size(); alpha += 4)
        require((*frame->pixels)[alpha] == 0xFF, "a pixel not opaque");
    return 0;
}
