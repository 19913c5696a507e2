#pragma once
// JPEG pictures for the camera's tests.
#include <cstdint>
#include <vector>

namespace hvk::fixtures {

/// A `width` x `height` JPEG whose left half is `left` and right half `right` (RGB).
std::vector<std::uint8_t> twoColourJPEG(int width, int height, std::uint32_t left, std::uint32_t right);

} // namespace hvk::fixtures
