#include "PngEncoder.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <limits>
#include <string_view>

namespace hvk::pdf_detail {

namespace {

void appendBigEndian(Data& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void appendChunk(Data& out, std::string_view type, const std::uint8_t* body, std::size_t size) {
    appendBigEndian(out, static_cast<std::uint32_t>(size));
    const auto typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    if (size > 0)
        out.insert(out.end(), body, body + size);
    const auto* checked = out.data() + typeStart;
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(size + 4))));
}

/// Each row behind its filter byte: "up" (the difference to the row above) leaves the long runs
/// of flat paper and text lines as zeros, which deflate packs well at its fastest level.
std::vector<std::uint8_t> filteredRows(const std::vector<std::uint8_t>& rgb, std::size_t width, std::size_t height) {
    const std::size_t stride = width * 3;
    std::vector<std::uint8_t> rows((stride + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + y * (stride + 1);
        const std::uint8_t* pixels = rgb.data() + y * stride;
        if (y == 0) {
            row[0] = 0; // none: there is no row above
            std::memcpy(row + 1, pixels, stride);
            continue;
        }
        row[0] = 2;
        const std::uint8_t* above = pixels - stride;
        for (std::size_t x = 0; x < stride; ++x)
            row[1 + x] = static_cast<std::uint8_t>(pixels[x] - above[x]);
    }
    return rows;
}

} // namespace

Data encodePNG(const std::vector<std::uint8_t>& rgb, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return {};
    const auto rows = filteredRows(rgb, static_cast<std::size_t>(width), static_cast<std::size_t>(height));
    if (rows.size() > std::numeric_limits<uLong>::max())
        return {};
    // Pages are mostly flat colour: the fastest level is nearly as small as the strongest.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    if (packedSize > 0x7fff'ffff) // a chunk's length has 31 bits
        return {};

    Data out;
    out.reserve(packedSize + 64);
    static constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), signature.begin(), signature.end());
    Data header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits, truecolour, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    appendChunk(out, "IHDR", header.data(), header.size());
    appendChunk(out, "IDAT", packed.data(), packedSize);
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace hvk::pdf_detail
