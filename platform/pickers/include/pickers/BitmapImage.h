#pragma once
// A decoded picture (the platform's image object): 8-bit RGBA pixels, decoded from JPEG or PNG
// bytes and encoded again as JPEG at a chosen quality or as PNG.
#include "foundation/Data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

/// The width and height a picture's header declares, in pixels.
struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    /// Whether width times height is at most `pixels`.
    bool fits(std::int64_t pixels) const { return height <= 0 || width <= pixels / height; }
};

class BitmapImage {
public:
    /// The size a JPEG, PNG or GIF picture declares, read from its headers alone (for a GIF, the
    /// screen grown to the edges its frames declare): nothing is decoded, so a small file that
    /// declares billions of pixels costs no more than this. None for bytes that are none of these,
    /// or whose header is damaged or declares no pixels.
    static std::optional<PictureSize> declaredSize(const Data& encoded);
    /// None for bytes that are no JPEG or PNG picture, or one larger than `maximumPixels`.
    static std::shared_ptr<const BitmapImage> decode(const Data& encoded);
    /// `width` x `height` pixels of red, green, blue, alpha; none when the sizes do not match.
    static std::shared_ptr<const BitmapImage> make(int width, int height, std::vector<std::uint8_t> rgba);

    /// Pictures above this many pixels are refused (a camera's 48 megapixels fit).
    static constexpr std::int64_t maximumPixels = 64'000'000;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    /// True when some pixel is not fully opaque.
    bool hasAlpha() const;

    /// JPEG with `compressionQuality` in [0, 1] (1 is the highest); transparency is laid on
    /// white. None when encoding fails.
    std::optional<Data> jpegData(double compressionQuality) const;
    /// PNG, with transparency when the picture has any. None when encoding fails.
    std::optional<Data> pngData() const;

    BitmapImage(int width, int height, std::vector<std::uint8_t> rgba)
        : width_(width)
        , height_(height)
        , rgba_(std::move(rgba)) {}

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace hvk
