#include "qrbill/DecodedImage.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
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

std::optional<DecodedImage> DecodedImage::fromData(ByteView data) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX))
        return std::nullopt;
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
