#include "qrbill/DecodedImage.h"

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
struct JPEGFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leaveDecoder(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<JPEGFailure*>(decoder->err)->jump, 1);
}

void stayQuiet(j_common_ptr, int) {}

bool isJPEG(ByteView data) { return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }

// Fills `gray`; false for damaged data or more than `maxPixels`. No C++ object with a destructor
// lives across the jump.
bool decodeJPEG(ByteView data, std::size_t maxPixels, std::vector<std::uint8_t>& gray, int& width, int& height) {
    jpeg_decompress_struct decoder{};
    JPEGFailure failure{};
    decoder.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = leaveDecoder;
    failure.manager.emit_message = stayQuiet;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK ||
        static_cast<std::size_t>(decoder.image_width) * decoder.image_height > maxPixels || decoder.image_width == 0 ||
        decoder.image_height == 0) {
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

} // namespace

std::optional<DecodedImage> DecodedImage::fromData(ByteView data, std::size_t maxPixels) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX))
        return std::nullopt;
    if (isJPEG(data)) {
        std::vector<std::uint8_t> gray;
        int width = 0, height = 0;
        if (!decodeJPEG(data, maxPixels, gray, width, height))
            return std::nullopt;
        return DecodedImage(std::move(gray), width, height);
    }
    const auto size = static_cast<int>(data.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data.data(), size, &width, &height, &channels) || width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > maxPixels)
        return std::nullopt;
    unsigned char* pixels = stbi_load_from_memory(data.data(), size, &width, &height, &channels, 1);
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
