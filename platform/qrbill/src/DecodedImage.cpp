#include "qrbill/DecodedImage.h"

#include "jpegerrors/JpegErrors.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace hvk {

namespace {

// JPEG goes to libjpeg-turbo: stb_image's JPEG decoder overruns its tables on some damaged
// Huffman segments.
bool isJPEG(ByteView data) { return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }

// Fills `gray`; false for damaged data or more than `maxPixels`. No C++ object with a destructor
// lives across the jump.
bool decodeJPEG(ByteView data, std::size_t maxPixels, std::size_t maxBytes, std::vector<std::uint8_t>& gray, int& width,
                int& height) {
    jpeg_decompress_struct decoder{};
    JpegFailure failure{};
    decoder.err = jumpOnJpegError(failure);
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    // A progressive picture keeps every component's coefficients (two bytes each) until its end.
    const std::size_t pixelCount = static_cast<std::size_t>(decoder.image_width) * decoder.image_height;
    const std::size_t bytesPerPixel = static_cast<std::size_t>(decoder.num_components < 1 ? 1 : decoder.num_components) *
                                      (decoder.progressive_mode ? 2u : 1u);
    if (pixelCount == 0 || pixelCount > maxPixels || pixelCount > maxBytes / bytesPerPixel) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    decoder.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&decoder);
    width = static_cast<int>(decoder.output_width);
    height = static_cast<int>(decoder.output_height);
    gray.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = gray.data() + static_cast<std::size_t>(decoder.output_scanline) * static_cast<std::size_t>(width);
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// Bytes a pixel of a PNG takes in the decoder, from its header: channels (a palette becomes four)
// times bytes a sample. Zero when the header cannot be read.
std::size_t pngBytesPerPixel(ByteView data) {
    if (data.size() < 8 + 8 + 13 || std::memcmp(data.data() + 12, "IHDR", 4) != 0)
        return 0;
    const int depth = data[24];
    const int channels = [colourType = data[25]] {
        switch (colourType) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 4;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
        }
    }();
    return static_cast<std::size_t>(channels) * (depth > 8 ? 2u : 1u);
}

// The PNG without its empty data chunks, or nothing when it has none: the decoder copies an empty
// chunk's bytes from a buffer it has not made yet. A chunk counts from its length and type on, as
// the decoder reads it, also when its checksum is cut off.
std::optional<std::vector<std::uint8_t>> withoutEmptyDataChunks(ByteView data) {
    constexpr std::size_t header = 8; // length and type
    constexpr std::size_t checksum = 4;
    const auto isEmptyData = [&data](std::size_t at) {
        return bigEndian32(data.data() + at) == 0 && std::memcmp(data.data() + at + 4, "IDAT", 4) == 0;
    };
    // Where the chunk at `at` ends, within the data.
    const auto chunkEnd = [&data](std::size_t at) {
        const std::size_t length = bigEndian32(data.data() + at);
        if (length > data.size() - at - header)
            return data.size();
        return std::min(data.size(), at + header + length + checksum);
    };
    bool found = false;
    for (std::size_t at = 8; !found && at + header <= data.size(); at = chunkEnd(at))
        found = isEmptyData(at);
    if (!found)
        return std::nullopt;
    std::vector<std::uint8_t> kept(data.begin(), data.begin() + 8);
    std::size_t at = 8;
    while (at + header <= data.size()) {
        const std::size_t end = chunkEnd(at);
        if (!isEmptyData(at))
            kept.insert(kept.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                        data.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    kept.insert(kept.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.end());
    return kept;
}

} // namespace

std::optional<DecodedImage> DecodedImage::fromData(ByteView data, std::size_t maxPixels, std::size_t maxDecodedBytes) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX))
        return std::nullopt;
    if (isJPEG(data)) {
        std::vector<std::uint8_t> gray;
        int width = 0, height = 0;
        if (!decodeJPEG(data, maxPixels, maxDecodedBytes, gray, width, height))
            return std::nullopt;
        return DecodedImage(std::move(gray), width, height);
    }
    const auto stripped = withoutEmptyDataChunks(data);
    const ByteView png = stripped ? ByteView(stripped->data(), stripped->size()) : data;
    const auto size = static_cast<int>(png.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(png.data(), size, &width, &height, &channels) || width <= 0 || height <= 0)
        return std::nullopt;
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t bytesPerPixel = pngBytesPerPixel(png);
    if (pixelCount > maxPixels || bytesPerPixel == 0 || pixelCount > maxDecodedBytes / bytesPerPixel)
        return std::nullopt;
    unsigned char* pixels = stbi_load_from_memory(png.data(), size, &width, &height, &channels, 1);
    if (!pixels)
        return std::nullopt;
    std::vector<std::uint8_t> gray(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    stbi_image_free(pixels);
    return DecodedImage(std::move(gray), width, height);
}

DecodedImage DecodedImage::fromGray(std::vector<std::uint8_t> pixels, int width, int height) {
    pixels.resize(static_cast<std::size_t>(width < 0 ? 0 : width) * static_cast<std::size_t>(height < 0 ? 0 : height));
    return DecodedImage(std::move(pixels), width < 0 ? 0 : width, height < 0 ? 0 : height);
}

} // namespace hvk
