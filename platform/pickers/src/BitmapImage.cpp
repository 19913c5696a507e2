// Pictures the device hands over are decoded here and encoded again in the format the app asks
// for: libjpeg for JPEG, libpng for PNG. Damaged bytes give no picture, never a crash: both
// libraries report errors through a long jump, and no C++ object with a destructor is made
// between the jump's setjmp and the last library call.
#include "pickers/BitmapImage.h"

#include "jpegerrors/JpegErrors.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace hvk {

namespace {

bool decodeBitmapJpeg(const Data& data, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    jpeg_decompress_struct decoder{};
    JpegFailure failure{};
    decoder.err = jumpOnJpegError(failure);
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK || decoder.image_width == 0 ||
        decoder.image_height == 0 ||
        static_cast<std::int64_t>(decoder.image_width) * decoder.image_height > BitmapImage::maximumPixels) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    width = static_cast<int>(decoder.output_width);
    height = static_cast<int>(decoder.output_height);
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = rgba.data() + static_cast<std::size_t>(decoder.output_scanline) *
                                         static_cast<std::size_t>(width) * 4u;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

bool encodeBitmapJpeg(const BitmapImage& image, int quality, Data& out) {
    // Transparency is laid on white: JPEG has none.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width()) *
                                  static_cast<std::size_t>(image.height()) * 3u);
    const auto& rgba = image.rgba();
    for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        const unsigned alpha = rgba[i + 3];
        for (int c = 0; c < 3; ++c)
            rgb[j + c] =
                static_cast<std::uint8_t>((rgba[i + c] * alpha + 255u * (255u - alpha) + 127u) / 255u);
    }
    jpeg_compress_struct encoder{};
    JpegFailure failure{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    encoder.err = jumpOnJpegError(failure);
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&encoder);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&encoder);
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(image.width());
    encoder.image_height = static_cast<JDIMENSION>(image.height());
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    if (quality >= 90) {
        // No colour subsampling at the high qualities: sharp coloured edges (text on a scan) stay sharp.
        for (int c = 0; c < encoder.num_components; ++c)
            encoder.comp_info[c].h_samp_factor = encoder.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(encoder.next_scanline) *
                                        static_cast<std::size_t>(image.width()) * 3u;
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

struct BitmapPngReader {
    const Data* data;
    std::size_t offset;
};

void readBitmapPng(png_structp png, png_bytep into, png_size_t length) {
    auto* reader = static_cast<BitmapPngReader*>(png_get_io_ptr(png));
    if (reader->offset + length > reader->data->size())
        png_error(png, "truncated");
    std::memcpy(into, reader->data->data() + reader->offset, length);
    reader->offset += length;
}

void quietBitmapPng(png_structp, png_const_charp) {}

// A damaged or oversized picture is an expected input: its outcome is "no picture", without the
// library's default line on stderr.
[[noreturn]] void failBitmapPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

bool decodeBitmapPng(const Data& data, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failBitmapPng, quietBitmapPng);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    BitmapPngReader reader{&data, 0};
    // Volatile: libpng's errors come back through longjmp, and an optimised build may otherwise
    // still hold the pointer's value from before the setjmp in a register (and leak the rows).
    std::vector<png_bytep>* volatile rows = nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        delete rows;
        return false;
    }
    png_set_read_fn(png, &reader, readBitmapPng);
    png_read_info(png, info);
    const auto w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || static_cast<std::int64_t>(w) * h > BitmapImage::maximumPixels)
        png_error(png, "size");
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    rgba.resize(static_cast<std::size_t>(w) * h * 4u);
    rows = new std::vector<png_bytep>(h);
    for (png_uint_32 y = 0; y < h; ++y)
        (*rows)[y] = rgba.data() + static_cast<std::size_t>(y) * w * 4u;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    return true;
}

void writeBitmapPng(png_structp png, png_bytep bytes, png_size_t length) {
    auto* out = static_cast<Data*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + length);
}

void flushBitmapPng(png_structp) {}

bool encodeBitmapPng(const BitmapImage& image, Data& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failBitmapPng, quietBitmapPng);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep>* volatile rows = nullptr; // as in decodeBitmapPng
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        delete rows;
        return false;
    }
    const bool alpha = image.hasAlpha();
    png_set_write_fn(png, &out, writeBitmapPng, flushBitmapPng);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // rows stay RGBA; the alpha byte is dropped
    rows = new std::vector<png_bytep>(static_cast<std::size_t>(image.height()));
    auto* pixels = const_cast<std::uint8_t*>(image.rgba().data());
    for (int y = 0; y < image.height(); ++y)
        (*rows)[static_cast<std::size_t>(y)] =
            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) * 4u;
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    delete rows;
    return true;
}

std::int64_t bigEndian(const Data& data, std::size_t at, int bytes) {
    std::int64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | data[at + static_cast<std::size_t>(i)];
    return value;
}

// The frame header of a JPEG: its markers are walked up to the first start of frame, each
// segment skipped by its own length, and the scan never begins before it.
std::optional<PictureSize> jpegDeclaredSize(const Data& data) {
    std::size_t at = 2;
    while (at + 4 <= data.size()) {
        if (data[at] != 0xFF) { // stray bytes between segments, which the decoder skips too
            ++at;
            continue;
        }
        const auto marker = data[at + 1];
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            // A stuffed zero is no marker; these markers have no length after them.
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > data.size())
                return std::nullopt;
            return PictureSize{bigEndian(data, at + 7, 2), bigEndian(data, at + 5, 2)};
        }
        // A length below its own two bytes skips nothing, as the decoder reads it.
        at += 2 + std::max<std::size_t>(2, static_cast<std::size_t>(bigEndian(data, at + 2, 2)));
    }
    return std::nullopt;
}

// A GIF's logical screen, grown to every frame's right and bottom edge: a frame may declare more
// than the screen, and a browser decodes the first one at its own size. The blocks are walked by
// their own lengths; a damaged tail ends the walk with what was read.
PictureSize gifDeclaredSize(const Data& data) {
    PictureSize size{data[6] | data[7] << 8, data[8] | data[9] << 8};
    const auto colourTable = [&](std::uint8_t flags) { return flags & 0x80 ? std::size_t{3} << ((flags & 7) + 1) : 0; };
    const auto subBlocks = [&](std::size_t at) {
        while (at < data.size() && data[at] != 0)
            at += 1 + std::size_t{data[at]};
        return at + 1;
    };
    if (data.size() < 13)
        return size;
    std::size_t at = 13 + colourTable(data[10]);
    while (at < data.size() && data[at] != 0x3B) {
        if (data[at] == 0x21) { // an extension: its label, then its sub-blocks
            at = subBlocks(at + 2);
            continue;
        }
        if (data[at] != 0x2C || at + 10 > data.size())
            break;
        const auto little = [&](std::size_t i) { return std::int64_t{data[at + i]} | std::int64_t{data[at + i + 1]} << 8; };
        size.width = std::max(size.width, little(1) + little(5));
        size.height = std::max(size.height, little(3) + little(7));
        // The frame's own colour table and code size, then its data.
        at = subBlocks(at + 10 + colourTable(data[at + 9]) + 1);
    }
    return size;
}

} // namespace

std::optional<PictureSize> BitmapImage::declaredSize(const Data& encoded) {
    std::optional<PictureSize> size;
    if (encoded.size() >= 3 && encoded[0] == 0xFF && encoded[1] == 0xD8 && encoded[2] == 0xFF) {
        size = jpegDeclaredSize(encoded);
    } else if (encoded.size() >= 24 && png_sig_cmp(encoded.data(), 0, 8) == 0) {
        // The first chunk is the header: its width and height follow the chunk's type.
        if (std::memcmp(encoded.data() + 12, "IHDR", 4) == 0)
            size = PictureSize{bigEndian(encoded, 16, 4), bigEndian(encoded, 20, 4)};
    } else if (encoded.size() >= 10 &&
               (std::memcmp(encoded.data(), "GIF87a", 6) == 0 || std::memcmp(encoded.data(), "GIF89a", 6) == 0)) {
        size = gifDeclaredSize(encoded);
    }
    if (!size || size->width <= 0 || size->height <= 0)
        return std::nullopt;
    return size;
}

std::shared_ptr<const BitmapImage> BitmapImage::decode(const Data& encoded) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    bool decoded = false;
    if (encoded.size() >= 3 && encoded[0] == 0xFF && encoded[1] == 0xD8 && encoded[2] == 0xFF)
        decoded = decodeBitmapJpeg(encoded, rgba, width, height);
    else if (encoded.size() >= 8 && png_sig_cmp(encoded.data(), 0, 8) == 0)
        decoded = decodeBitmapPng(encoded, rgba, width, height);
    if (!decoded)
        return nullptr;
    return std::make_shared<const BitmapImage>(width, height, std::move(rgba));
}

std::shared_ptr<const BitmapImage> BitmapImage::make(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > maximumPixels ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
        return nullptr;
    return std::make_shared<const BitmapImage>(width, height, std::move(rgba));
}

bool BitmapImage::hasAlpha() const {
    for (std::size_t i = 3; i < rgba_.size(); i += 4)
        if (rgba_[i] != 0xFF)
            return true;
    return false;
}

std::optional<Data> BitmapImage::jpegData(double compressionQuality) const {
    if (!(compressionQuality >= 0) || width_ <= 0 || height_ <= 0)
        return std::nullopt;
    const int quality = static_cast<int>(std::lround(std::clamp(compressionQuality, 0.0, 1.0) * 100.0));
    Data out;
    if (!encodeBitmapJpeg(*this, std::max(1, quality), out))
        return std::nullopt;
    return out;
}

std::optional<Data> BitmapImage::pngData() const {
    if (width_ <= 0 || height_ <= 0)
        return std::nullopt;
    Data out;
    if (!encodeBitmapPng(*this, out))
        return std::nullopt;
    return out;
}

} // namespace hvk
