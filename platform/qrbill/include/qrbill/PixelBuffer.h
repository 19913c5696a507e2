#pragma once
// A borrowed picture in memory, as camera frames and decoded images hand it to the detector:
// no copy is made.
#include <cstdint>

namespace hvk {

enum class PixelFormat {
    /// 32-bit blue, green, red, alpha: the camera's frames.
    bgra32,
    rgba32,
    rgb24,
    gray8,
};

struct PixelBufferView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    PixelFormat format = PixelFormat::bgra32;
};

} // namespace hvk
