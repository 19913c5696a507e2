#include "PngEncoder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace hvk::pdf_detail {

Data encodePNG(const std::vector<std::uint8_t>& rgb, int width, int height) {
    Data out;
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return out;
    auto append = [](void* context, void* bytes, int size) {
        auto* target = static_cast<Data*>(context);
        auto* begin = static_cast<const std::uint8_t*>(bytes);
        target->insert(target->end(), begin, begin + size);
    };
    // Pages are mostly flat colour: a light compression is nearly as small and several times
    // faster than the strongest.
    stbi_write_png_compression_level = 4;
    if (!stbi_write_png_to_func(append, &out, width, height, 3, rgb.data(), width * 3))
        out.clear();
    return out;
}

} // namespace hvk::pdf_detail
