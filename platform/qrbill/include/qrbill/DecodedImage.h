#pragma once
// A PNG or JPEG file's picture, decoded to grey levels (all the detector looks at).
#include "foundation/Data.h"
#include "qrbill/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace hvk {

class DecodedImage {
public:
    /// Larger pictures are refused before their pixels are decoded.
    static constexpr std::size_t defaultMaxPixels = 64u * 1024u * 1024u;
    /// What the decoder may hold of a picture at its own depth and channels (a 16-bit colour
    /// picture takes eight bytes a pixel before it is turned grey); larger ones are refused too.
    static constexpr std::size_t defaultMaxDecodedBytes = 64u * 1024u * 1024u;

    /// None for data that is no PNG or JPEG picture, is damaged, has more than `maxPixels` or
    /// would take more than `maxDecodedBytes` to decode.
    static std::optional<DecodedImage> fromData(ByteView data, std::size_t maxPixels = defaultMaxPixels,
                                                std::size_t maxDecodedBytes = defaultMaxDecodedBytes);
    static DecodedImage fromGray(std::vector<std::uint8_t> pixels, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelBufferView view() const { return {pixels_.data(), width_, height_, width_, PixelFormat::gray8}; }

private:
    DecodedImage(std::vector<std::uint8_t> pixels, int width, int height)
        : pixels_(std::move(pixels)), width_(width), height_(height) {}
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace hvk
