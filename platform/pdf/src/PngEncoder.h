#pragma once
// PNG encoding of 8-bit RGB pixels, in memory.
#include "foundation/Data.h"

#include <cstdint>
#include <vector>

namespace hvk::pdf_detail {

/// Empty when the encoder fails.
Data encodePNG(const std::vector<std::uint8_t>& rgb, int width, int height);

} // namespace hvk::pdf_detail
