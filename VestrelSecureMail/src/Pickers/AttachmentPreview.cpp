/*
 * Shows an attachment in a sheet, choosing the view by the type that the file's extension maps to.
 * PDFs go to DocumentViewer by URL, while JPEG, PNG and GIF pictures and plain texts are first
 * read into memory under a byte limit. A branch that cannot show its file leaves the content
 * empty, and one check at the end turns that into the unavailable page. attachmentPreview ties the
 * view to an optional URL binding: a set URL opens the sheet, and the done button clears it.
 */
#include "VestrelSecureMail/Pickers/AttachmentPreview.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DocumentViewer.h"
#include "VestrelCore/UI/DoneButton.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "filetypes/UTType.h"
#include "foundation/Base64.h"
#include "pickers/BitmapImage.h"
#include "ui/Views.h"

#include <fstream>
#include <iterator>
#include <limits>

namespace hvk {

namespace {

/// Pictures and texts above this size are not read into the page.
constexpr std::size_t attachmentPreviewMaximumBytes = 20 * 1024 * 1024;
/// A picture declaring more pixels is not handed to the page: a few bytes can declare billions,
/// and the page would have to decode them all. The same bound as for a picked photo.
constexpr std::int64_t attachmentPreviewMaximumPixels = BitmapImage::maximumPixels;

// Reads a local file whole. The result is nullopt when the URL is not a file URL or the file
// cannot be opened, exceeds the limit or cannot be read in full; an empty file is a success with
// zero bytes.
std::optional<Data> attachmentPreviewBytes(const URL& url) {
    if (!url.isFileURL())
        return std::nullopt;
    std::ifstream in(url.path(), std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // The stream was opened at its end, so tellg is the file size. A failed tellg gives -1, which
    // turns into a huge unsigned value here and is refused by the limit check below.
    const auto size = static_cast<std::size_t>(in.tellg());
    if (size > attachmentPreviewMaximumBytes)
        return std::nullopt;
    // Without going back to the start, the read would begin at the end and get nothing.
    in.seekg(0);
    Data bytes(size);
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

// Walks the bytes one sequence at a time: the lead byte gives the length, and the bytes after it
// must have the form 10xxxxxx. For the bytes 0xC3 0xA4, 0xC3 shifted right by 5 is 6, so the
// length is 2, and 0xA4 masked with 0xC0 is 0x80, so the pair passes.
bool attachmentPreviewIsUtf8(const Data& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = bytes[i];
        std::size_t length = lead < 0x80         ? 1
                             : (lead >> 5) == 6  ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 0;
        // Length 0 marks a byte that cannot start a sequence, such as a lone continuation byte.
        // The second test keeps the loop below from reading past the end when the text stops
        // inside a character.
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
        // A zero byte is valid UTF-8, but here it counts as a sign that the file is not text.
        if (lead == 0)
            return false;
        i += length;
    }
    return true;
}

AnyView attachmentPreviewUnavailable(const std::string& fileName,
                                     const std::string& reason = L10n::securemail_module_preview_unavailable_text(),
                                     const std::string& identifier = "securemail_preview_unavailable") {
    return VStack({.alignment = HAlign::center, .spacing = 12},
                  {
                      Spacer(),
                      Image::system("doc")
                          .font(Font::largeTitle)
                          .foregroundColor(ColorAssets::graphicsIconStandard()),
                      Text(fileName).font(Font::headline).multilineTextAlignment(TextAlignment::center),
                      Text(reason)
                          .foregroundColor(ColorAssets::typographyTextSecondary())
                          .multilineTextAlignment(TextAlignment::center),
                      Spacer(),
                  })
        .padding(24)
        .accessibilityIdentifier(identifier);
}

} // namespace

AnyView AttachmentPreview::body(ViewContext&) const {
    const auto fileName = url.lastPathComponent();
    const auto type = UTType::fromFilenameExtension(url.pathExtension(), UTType::item());
    AnyView content;
    if (type && type->conforms(UTType::pdf())) {
        content = AnyView(DocumentViewer(url));
    } else if (type && (*type == UTType::jpeg() || *type == UTType::png() ||
                        type->identifier() == "com.compuserve.gif")) {
        const auto bytes = attachmentPreviewBytes(url);
        // Without bytes or a declared size, neither branch below sets the content, and the page
        // falls back to the general unavailable text. A size above the pixel limit gets its own
        // text and identifier.
        const auto size = bytes ? BitmapImage::declaredSize(*bytes) : std::nullopt;
        if (size && !size->fits(attachmentPreviewMaximumPixels))
            content = attachmentPreviewUnavailable(fileName, L10n::documents_viewer_document_too_large_message(),
                                                   "securemail_preview_too_large");
        else if (size)
            content = ScrollView({Image::data(*type->preferredMIMEType(), base64Encoded(*bytes))
                                      .resizable()
                                      .aspectRatio(ContentMode::fit)
                                      .accessibilityLabel(fileName)
                                      .accessibilityIdentifier("securemail_preview_image")});
    } else if (type && type->conforms(UTType::plainText())) {
        if (auto bytes = attachmentPreviewBytes(url); bytes && attachmentPreviewIsUtf8(*bytes))
            content = ScrollView({Text(stringFromData(*bytes))
                                      .font(Font::body)
                                      .multilineTextAlignment(TextAlignment::leading)
                                      .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                                                       .alignment = Alignment::topLeading})
                                      .padding(16)
                                      .accessibilityIdentifier("securemail_preview_text")});
    }
    if (content.isEmpty())
        content = attachmentPreviewUnavailable(fileName);
    return content.navigationTitle(fileName)
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .background(ColorAssets::backgroundDefault(), Edges::all);
}

AnyView attachmentPreview(const AnyView& content, Binding<std::optional<URL>> url) {
    // The sheet's identity is the URL's text: another file replaces the preview.
    auto shownText = url.map(
        [](const std::optional<URL>& u) -> std::optional<std::string> {
            return u ? std::optional<std::string>(u->absoluteString()) : std::nullopt;
        },
        [](const std::optional<std::string>& text) -> std::optional<URL> {
            return text ? URL::parse(*text) : std::nullopt;
        });
    return content.sheet(shownText, [url](const std::string& shown) {
        // The sheet is handed the text alone, so the URL is parsed from it again.
        auto parsed = URL::parse(shown);
        if (!parsed)
            return AnyView();
        // The done button writes nullopt to the caller's binding; the mapped text then becomes
        // nullopt too, which closes the sheet.
        return navigationViewWrapped(
            doneButtonToolbar(AnyView(AttachmentPreview{*parsed}), [url] { url.set(std::nullopt); }));
    });
}

} // namespace hvk
