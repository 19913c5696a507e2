/*
 * Paints a two-coloured picture in memory and encodes it with libjpeg, so the camera tests need no
 * picture files.
 */
#include "CameraFrames.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace hvk::fixtures {

std::vector<std::uint8_t> twoColourJPEG(int width, int height, std::uint32_t left, std::uint32_t right) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Halves by integer division: a width of 5 gives 2 columns of left and 3 of right.
            const std::uint32_t c = x < width / 2 ? left : right;
            auto* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(c >> 16);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c);
        }
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    // With a null buffer jpeg_mem_dest allocates one itself and sets buffer and size when
    // compression finishes. They are therefore read only after jpeg_finish_compress, and the
    // memory is released with free once copied.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(width);
    encoder.image_height = static_cast<JDIMENSION>(height);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 95, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(encoder.next_scanline) * width * 3];
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&encoder);
    free(buffer);
    return out;
}

} // namespace hvk::fixtures
