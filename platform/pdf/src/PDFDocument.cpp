#include "pdf/PDFDocument.h"

#include "ImageBudget.h"
#include "PngEncoder.h"

#include <fontconfig/fontconfig.h>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HVK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HVK_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(HVK_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace hvk {

namespace {

// poppler reports every damaged object on stderr; a broken file is an expected input here and
// its outcome is the failure value, so the chatter is dropped.
void silencePoppler() {
    static std::once_flag once;
    std::call_once(once,
                   [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

// fontconfig, which poppler asks for its fonts, never frees a little of what its one-time parse of
// the configuration allocates. Loaded here while the leak checker looks away, that needs no
// suppression, whose matching at exit symbolises the whole program: seconds for a debug build.
void loadFontConfiguration() {
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(HVK_ADDRESS_SANITIZER)
        __lsan::ScopedDisabler fontconfigOnly;
#endif
        FcInit();
    });
}

// The page count of a file is read from its page tree, which a damaged file can make enormous;
// poppler walks it lazily, so the count is taken once and checked before any page is touched.
constexpr int unlimitedPages = 1 << 30;

} // namespace

std::string describe(PDFReadFailure failure) {
    switch (failure) {
    case PDFReadFailure::unreadable:
        return "The file is not a readable PDF document.";
    case PDFReadFailure::tooLarge:
        return "The PDF document is too large to show.";
    case PDFReadFailure::tooManyPages:
        return "The PDF document has too many pages to show.";
    case PDFReadFailure::locked:
        return "The PDF document is protected by a password.";
    case PDFReadFailure::noPages:
        return "The PDF document has no pages.";
    }
    return "The PDF document cannot be shown.";
}

struct PDFDocument::Impl {
    std::unique_ptr<poppler::document> document;
    std::vector<std::unique_ptr<poppler::page>> pages;
    std::size_t maxPixelsPerPage = 0;
    std::size_t imagesLeftOut = 0;
};

PDFDocument::PDFDocument(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}

PDFDocument::~PDFDocument() = default;

PDFDocument::ReadResult PDFDocument::read(ByteView bytes, const PDFLimits& limits) {
    silencePoppler();
    loadFontConfiguration();
    if (bytes.size() > limits.maxBytes)
        return PDFReadFailure::tooLarge;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(unlimitedPages))
        return PDFReadFailure::unreadable;
    // poppler keeps the buffer it is given for the document's lifetime; it gets its own copy.
    poppler::byte_array buffer(bytes.begin(), bytes.end());
    const auto leftOut = pdf_detail::leaveOutOversizedImages(buffer, limits.maxImagePixels);
    if (!leftOut)
        return PDFReadFailure::unreadable;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_data(&buffer));
    if (!document)
        return PDFReadFailure::unreadable;
    if (document->is_locked())
        return PDFReadFailure::locked;
    const int count = document->pages();
    if (count <= 0)
        return PDFReadFailure::noPages;
    if (count > limits.maxPages)
        return PDFReadFailure::tooManyPages;
    auto impl = std::make_unique<Impl>();
    impl->maxPixelsPerPage = std::max<std::size_t>(limits.maxPixelsPerPage, 1);
    impl->imagesLeftOut = *leftOut;
    impl->pages.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page)
            return PDFReadFailure::unreadable;
        impl->pages.push_back(std::move(page));
    }
    impl->document = std::move(document);
    return std::shared_ptr<PDFDocument>(new PDFDocument(std::move(impl)));
}

std::optional<PDFReadFailure> PDFDocument::damage(ByteView bytes) {
    // A file cut anywhere before its end loses the mark; the reader would rebuild what it can
    // of the rest, and show a part as if it were the whole.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.substr(text.size() - std::min<std::size_t>(text.size(), 1024)).find("%%EOF") == std::string_view::npos)
        return PDFReadFailure::unreadable;
    // Whether others can open it does not depend on what this app shows: a file larger than the
    // viewer takes is still read, or its lock would go unseen.
    auto result = read(bytes, PDFLimits{.maxBytes = std::max(bytes.size(), PDFLimits{}.maxBytes)});
    const auto* failure = std::get_if<PDFReadFailure>(&result);
    // Too large or too long to show here, or empty, is still a sound document.
    if (!failure || *failure == PDFReadFailure::tooLarge || *failure == PDFReadFailure::tooManyPages ||
        *failure == PDFReadFailure::noPages)
        return std::nullopt;
    return *failure;
}

int PDFDocument::pageCount() const {
    return static_cast<int>(impl_->pages.size());
}

std::optional<std::string> PDFDocument::title() const {
    const auto keys = impl_->document->info_keys();
    if (std::find(keys.begin(), keys.end(), "Title") == keys.end())
        return std::nullopt;
    const auto utf8 = impl_->document->get_title().to_utf8();
    return std::string(utf8.begin(), utf8.end());
}

std::size_t PDFDocument::imagesLeftOut() const {
    return impl_->imagesLeftOut;
}

PDFPageSize PDFDocument::pageSize(int index) const {
    if (index < 0 || index >= pageCount())
        return {};
    const auto& page = *impl_->pages[static_cast<std::size_t>(index)];
    const auto rect = page.page_rect(poppler::crop_box);
    PDFPageSize size{std::abs(rect.width()), std::abs(rect.height())};
    const auto orientation = page.orientation();
    if (orientation == poppler::page::landscape || orientation == poppler::page::seascape)
        std::swap(size.width, size.height);
    return size;
}

namespace {

// Page `index` of `pages` (its shown size `size`) drawn `pixelWidth` pixels wide in `format`, at a
// resolution lowered so it stays within `maxPixels`; none for an index out of range, a page too
// small or too large to draw, or one poppler cannot draw.
std::optional<poppler::image> drawnPage(const std::vector<std::unique_ptr<poppler::page>>& pages, int index,
                                        const PDFPageSize& size, int pixelWidth, std::size_t maxPixels,
                                        poppler::image::format_enum format) {
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size() || pixelWidth <= 0 || !(size.width >= 1) ||
        !(size.height >= 1))
        return std::nullopt;
    double pixelsPerPoint = pixelWidth / size.width;
    const double pixels = size.width * size.height * pixelsPerPoint * pixelsPerPoint;
    if (pixels > static_cast<double>(maxPixels))
        pixelsPerPoint *= std::sqrt(static_cast<double>(maxPixels) / pixels);
    const double dpi = pixelsPerPoint * 72.0;
    if (!(dpi > 0.01))
        return std::nullopt;
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing);
    renderer.set_paper_color(0xffffffff);
    renderer.set_image_format(format);
    auto image = renderer.render_page(pages[static_cast<std::size_t>(index)].get(), dpi, dpi);
    if (!image.is_valid() || image.width() <= 0 || image.height() <= 0 || image.format() != format)
        return std::nullopt;
    return image;
}

} // namespace

std::optional<PDFGrayImage> PDFDocument::renderGray(int index, int pixelWidth) const {
    const auto image = drawnPage(impl_->pages, index, pageSize(index), pixelWidth, impl_->maxPixelsPerPage,
                                 poppler::image::format_gray8);
    if (!image)
        return std::nullopt;
    PDFGrayImage gray{{}, image->width(), image->height()};
    const auto stride = static_cast<std::size_t>(image->bytes_per_row());
    const auto width = static_cast<std::size_t>(gray.width);
    gray.pixels.resize(width * static_cast<std::size_t>(gray.height));
    const auto* data = reinterpret_cast<const std::uint8_t*>(image->const_data());
    for (std::size_t y = 0; y < static_cast<std::size_t>(gray.height); ++y)
        std::copy_n(data + y * stride, width, gray.pixels.data() + y * width);
    return gray;
}

std::optional<PNGImage> PDFDocument::renderPNG(int index, int pixelWidth) const {
    const auto drawn = drawnPage(impl_->pages, index, pageSize(index), pixelWidth, impl_->maxPixelsPerPage,
                                 poppler::image::format_argb32);
    if (!drawn)
        return std::nullopt;
    const auto& image = *drawn;

    // argb32 is 0xAARRGGBB per pixel in the machine's byte order; the paper is opaque, so the
    // alpha is dropped.
    const int width = image.width();
    const int height = image.height();
    const auto stride = static_cast<std::size_t>(image.bytes_per_row());
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const auto* data = reinterpret_cast<const std::uint8_t*>(image.const_data());
    constexpr bool little = std::endian::native == std::endian::little;
    constexpr std::size_t red = little ? 2 : 1, green = little ? 1 : 2, blue = little ? 0 : 3;
    auto* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const auto* pixel = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x, pixel += 4, out += 3) {
            out[0] = pixel[red];
            out[1] = pixel[green];
            out[2] = pixel[blue];
        }
    }
    auto png = pdf_detail::encodePNG(rgb, width, height);
    if (png.empty())
        return std::nullopt;
    return PNGImage{std::move(png), width, height};
}

} // namespace hvk
