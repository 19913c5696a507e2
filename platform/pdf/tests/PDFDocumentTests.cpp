// Reading PDF documents from bytes: titles, pages, the limits, damaged input, and the pages
// drawn as PNG images.
#include "pdf/PDFDocument.h"
#include "pdf/testing/SamplePDF.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {
namespace {

using fixtures::samplePDF;
using fixtures::SamplePDFOptions;

// Reports the reason as a test failure and returns null, so callers assert on the pointer before
// using it.
std::shared_ptr<PDFDocument> readOrFail(const Data& bytes, const PDFLimits& limits = {}) {
    auto result = PDFDocument::read(bytes, limits);
    if (auto* failure = std::get_if<PDFReadFailure>(&result)) {
        ADD_FAILURE() << describe(*failure);
        return nullptr;
    }
    return std::get<std::shared_ptr<PDFDocument>>(result);
}

// The counterpart for refusals: an empty result means that the document was read.
std::optional<PDFReadFailure> failureOf(const Data& bytes, const PDFLimits& limits = {}) {
    auto result = PDFDocument::read(bytes, limits);
    if (auto* failure = std::get_if<PDFReadFailure>(&result))
        return *failure;
    return std::nullopt;
}

// Pixels in rows from the top, three bytes each and without padding between rows.
struct DecodedPNG {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Does no range check; x and y have to lie inside the image.
    std::array<int, 3> at(int x, int y) const {
        // In an image 300 wide, the point 150, 540 starts at byte (540 * 300 + 150) * 3 = 486450.
        auto i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

std::optional<DecodedPNG> decode(const Data& png) {
    DecodedPNG out;
    int channels = 0;
    // Asking for three channels makes the result RGB whatever the PNG holds; channels receives the
    // file's own count and is not used further.
    auto* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &out.width, &out.height,
                                         &channels, 3);
    if (!pixels)
        return std::nullopt;
    // The pixels belong to stb until they are freed, so they are copied first.
    out.rgb.assign(pixels,
                   pixels + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
    stbi_image_free(pixels);
    return out;
}

TEST(PDFDocument, TheTitleComesFromTheDocumentInformationWhenItIsAText) {
    struct Case {
        const char* what;
        SamplePDFOptions options;
        std::optional<std::string> title;
    };
    // The raw case spells its title as big-endian UTF-16 and expects UTF-8 back: 00FC becomes the
    // two bytes C3 BC. The case without an entry expects no title at all, which differs from an
    // empty one.
    const std::vector<Case> cases = {
        {"plain", {.title = "Statement March 2026"}, "Statement March 2026"},
        {"escaped parentheses", {.title = "Terms (2026)"}, "Terms (2026)"},
        {"UTF-16 with a byte-order mark",
         {.rawTitleValue = "<FEFF005A00FC0072006900630068>"},
         "Z\xC3\xBCrich"},
        {"no entry", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto document = readOrFail(samplePDF(c.options));
        ASSERT_TRUE(document) << c.what;
        EXPECT_EQ(document->title(), c.title) << c.what;
    }
}

TEST(PDFDocument, AnEmptyTitleOrOneThatIsNoTextGivesNoTitleToShow) {
    for (const auto& options : {SamplePDFOptions{.title = ""}, SamplePDFOptions{.rawTitleValue = "42"},
                                SamplePDFOptions{.rawTitleValue = "/Name"}}) {
        auto document = readOrFail(samplePDF(options));
        ASSERT_TRUE(document);
        auto title = document->title();
        // Either no title or an empty one will do. The message is evaluated only when the check
        // fails, and then there is a title to dereference.
        EXPECT_TRUE(!title || title->empty()) << *title;
    }
}

TEST(PDFDocument, PagesAreCountedAndSizedAsShown) {
    auto document = readOrFail(samplePDF({.pages = 3, .width = 300, .height = 500}));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 3);
    EXPECT_DOUBLE_EQ(document->pageSize(0).width, 300);
    EXPECT_DOUBLE_EQ(document->pageSize(2).height, 500);
    // Page indexes start at zero, so 3 is one past the last page. An index outside the document
    // gives a size of zero instead of failing.
    EXPECT_DOUBLE_EQ(document->pageSize(3).width, 0);
    EXPECT_DOUBLE_EQ(document->pageSize(-1).width, 0);

    // The media box stays 300 x 500; a quarter turn swaps the sides, because the size is the one
    // the reader sees.
    auto turned = readOrFail(samplePDF({.width = 300, .height = 500, .rotate = 90}));
    ASSERT_TRUE(turned);
    EXPECT_DOUBLE_EQ(turned->pageSize(0).width, 500);
    EXPECT_DOUBLE_EQ(turned->pageSize(0).height, 300);
}

TEST(PDFDocument, InputBeyondTheLimitsOrNotAPDFIsRefusedWithItsReason) {
    const auto threePages = samplePDF({.pages = 3});
    struct Case {
        const char* what;
        Data bytes;
        PDFLimits limits;
        PDFReadFailure failure;
    };
    // The first two cases miss their limit by one: a byte too many, and three pages where two are
    // allowed. Each expects its own reason, so a reader that answered unreadable to everything
    // would fail here. The document without pages is well formed, with an empty page list, and is
    // told apart from damage.
    const std::vector<Case> cases = {
        {"too many bytes", threePages, {.maxBytes = threePages.size() - 1}, PDFReadFailure::tooLarge},
        {"too many pages", threePages, {.maxPages = 2}, PDFReadFailure::tooManyPages},
        {"no bytes", {}, {}, PDFReadFailure::unreadable},
        {"an HTML error page",
         dataFromString("<html><body>404 Not Found</body></html>"),
         {},
         PDFReadFailure::unreadable},
        {"only a header", dataFromString("%PDF-1.4\n"), {}, PDFReadFailure::unreadable},
        {"no pages", samplePDF({.pages = 0}), {}, PDFReadFailure::noPages},
        {"a password the app does not have", samplePDF({.pages = 2, .passwordProtected = true}), {},
         PDFReadFailure::locked},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(c.bytes, c.limits), c.failure) << c.what;
    // Both limits are inclusive: a file of exactly the allowed bytes and pages is read.
    EXPECT_EQ(failureOf(threePages, {.maxBytes = threePages.size(), .maxPages = 3}), std::nullopt);
}

TEST(PDFDocument, DamagedFilesEitherFailOrGiveDrawablePages) {
    // Every cut and a flipped byte every few positions: no crash, and a document that is read
    // at all has pages that draw or say they cannot.
    const auto whole = samplePDF({.pages = 2, .title = "Cut"});
    // Starts with the empty file and stays short of the whole one, so every input here lacks at
    // least its last byte.
    for (std::size_t length = 0; length < whole.size(); length += 7) {
        Data cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        auto result = PDFDocument::read(cut);
        if (auto* document = std::get_if<std::shared_ptr<PDFDocument>>(&result))
            for (int i = 0; i < (*document)->pageCount(); ++i)
                (void)(*document)->renderPNG(i, 60);
    }
    for (std::size_t at = 0; at < whole.size(); at += 11) {
        Data flipped = whole;
        // Exclusive-or with a value that is not zero changes the byte whatever it was; the percent
        // sign 0x25, for one, becomes 0x7F.
        flipped[at] = static_cast<std::uint8_t>(flipped[at] ^ 0x5a);
        auto result = PDFDocument::read(flipped);
        if (auto* document = std::get_if<std::shared_ptr<PDFDocument>>(&result)) {
            // A document without pages is refused as noPages, so one that was read has at least
            // one, damaged or not.
            EXPECT_GE((*document)->pageCount(), 1);
        }
    }
}

TEST(PDFDocument, APageIsDrawnAtTheAskedWidthWithItsColoursInPlace) {
    auto document = readOrFail(samplePDF({.width = 200, .height = 400}));
    ASSERT_TRUE(document);
    // The page is 200 points wide, so 300 pixels is a scale of 1.5 and the 400 points of height
    // become 600 pixels.
    auto image = document->renderPNG(0, 300);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth, 300);
    EXPECT_EQ(image->pixelHeight, 600);
    auto decoded = decode(image->png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 300);
    // The paper is white; the block near the bottom is a dark blue (red 0.1, green 0.3, blue 0.2).
    EXPECT_EQ(decoded->at(2, 2), (std::array<int, 3>{255, 255, 255}));
    // Row 540 is 60 pixels, or 40 points, above the lower edge. The block reaches from 36 to 136
    // points there, and column 150 is at 100 points, well between its sides.
    auto block = decoded->at(150, 600 - 60);
    // Red 0.1 is about 26 of 255, with green near 77 and blue near 51.
    EXPECT_LT(block[0], 60);
    EXPECT_GT(block[1], block[0]);
    // This comparison catches swapped channels: with red and blue exchanged, red would be 51,
    // still below 60 and below green, and the two checks above would pass.
    EXPECT_GT(block[2], block[0]);
}

TEST(PDFDocument, TheGreyDrawingMatchesTheColourOneInSizeAndLightness) {
    auto document = readOrFail(samplePDF({.width = 200, .height = 400}));
    ASSERT_TRUE(document);
    auto gray = document->renderGray(0, 300);
    auto colour = document->renderPNG(0, 300);
    ASSERT_TRUE(gray && colour);
    EXPECT_EQ(gray->width, colour->pixelWidth);
    EXPECT_EQ(gray->height, colour->pixelHeight);
    // One byte per pixel and no padding at the row ends. The lookup below indexes by width alone,
    // so this has to hold before it runs.
    ASSERT_EQ(gray->pixels.size(), static_cast<std::size_t>(gray->width) * static_cast<std::size_t>(gray->height));
    auto decoded = decode(colour->png);
    ASSERT_TRUE(decoded);
    const auto grayAt = [&](int x, int y) {
        return static_cast<int>(gray->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(gray->width) +
                                             static_cast<std::size_t>(x)]);
    };
    // The paper, the block and the last pixel of the last row, which would show a drawing that
    // stops short of the corner.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{150, 600 - 60}, std::pair{299, 599}}) {
        const auto rgb = decoded->at(x, y);
        // The weights add up to 1000, so white stays 255. The block's 26, 77, 51 comes to about
        // 58, below the 100 checked further down. The margin of 12 leaves room for the two
        // drawings to round differently.
        const int luma = (rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114) / 1000;
        EXPECT_NEAR(grayAt(x, y), luma, 12) << x << "," << y;
    }
    EXPECT_EQ(grayAt(2, 2), 255) << "white paper";
    EXPECT_LT(grayAt(150, 600 - 60), 100) << "the dark block";
}

TEST(PDFDocument, APageTooLargeForThePixelLimitIsDrawnSmaller) {
    // At the asked width of 1000 this page would be 100000 pixels high, a hundred million in all.
    // At its proportions of 1 to 100 the limit of 40000 is reached at 20 x 2000.
    auto document = readOrFail(samplePDF({.width = 100, .height = 10000}), {.maxPixelsPerPage = 40'000});
    ASSERT_TRUE(document);
    auto image = document->renderPNG(0, 1000);
    ASSERT_TRUE(image);
    // A little above the limit, to allow for sides rounded to whole pixels.
    EXPECT_LE(static_cast<std::size_t>(image->pixelWidth) * static_cast<std::size_t>(image->pixelHeight),
              41'000u);
    // On so narrow a page the scaled width could round down to nothing.
    EXPECT_GT(image->pixelWidth, 0);
    // The document has one page, so index 1 is past its end; a width of zero is refused as well.
    EXPECT_FALSE(document->renderPNG(1, 100));
    EXPECT_FALSE(document->renderPNG(0, 0));
    auto gray = document->renderGray(0, 1000);
    ASSERT_TRUE(gray);
    EXPECT_LE(gray->pixels.size(), 41'000u);
    EXPECT_GT(gray->width, 0);
    EXPECT_FALSE(document->renderGray(1, 100));
    EXPECT_FALSE(document->renderGray(-1, 100));
    EXPECT_FALSE(document->renderGray(0, 0));
}


TEST(PDFDocument, APDFCutShortDamagedOrLockedIsOneOthersCouldNotOpen) {
    const auto sound = samplePDF({.pages = 2, .title = "Antrag"});
    // Keeps the first length bytes, which may not exceed the size of the sound file.
    const auto cut = [&](std::size_t length) { return Data(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length)); };
    auto trailing = sound;
    // The file ends in a six-byte line with the end mark. After 1000 blanks that mark starts 1006
    // bytes before the end and is still found; after 1030 it starts 1036 bytes before and is not.
    trailing.insert(trailing.end(), 1000, ' ');
    auto farTrailing = sound;
    farTrailing.insert(farTrailing.end(), 1030, ' ');
    struct Case {
        const char* what;
        Data bytes;
        std::optional<PDFReadFailure> damage;
    };
    // Damage is judged apart from the limits used for reading: 201 pages or no pages at all are
    // sound here, although read refuses an empty document. Being locked is reported even for a
    // file larger than maxBytes, whose extra string alone has that many characters. The cut by
    // three bytes leaves only the start of the end mark.
    const std::vector<Case> cases = {
        {"a sound document", sound, std::nullopt},
        {"more pages than are shown here", samplePDF({.pages = 201}), std::nullopt},
        {"blanks after its end", trailing, std::nullopt},
        {"cut in the middle", cut(sound.size() / 2), PDFReadFailure::unreadable},
        {"cut before its last line", cut(sound.size() - 3), PDFReadFailure::unreadable},
        {"its end mark 1030 bytes before the file's end", farTrailing, PDFReadFailure::unreadable},
        {"locked", samplePDF({.passwordProtected = true}), PDFReadFailure::locked},
        {"locked, and larger than is shown here",
         samplePDF({.passwordProtected = true, .extraObjects = {"(" + std::string(PDFLimits{}.maxBytes, 'x') + ")"}}),
         PDFReadFailure::locked},
        {"no pages, but sound", samplePDF({.pages = 0}), std::nullopt},
        {"no bytes", {}, PDFReadFailure::unreadable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PDFDocument::damage(c.bytes), c.damage) << c.what;
    // Why the end mark is looked for: the reader rebuilds a cut file, and would show a part.
    bool rebuilt = false;
    // Even the longest cut tried is seven bytes short, so the end mark is missing completely. The
    // search stops at the first length that the reader accepts.
    for (std::size_t length = sound.size() / 2; length < sound.size() - 6 && !rebuilt; ++length)
        rebuilt = std::holds_alternative<std::shared_ptr<PDFDocument>>(PDFDocument::read(cut(length)));
    EXPECT_TRUE(rebuilt);
}

/// The entries of an inline grey image of `width` x `height` samples, read inverted.
std::string inlineEntries(unsigned long long width, unsigned long long height) {
    // The abbreviated keys that PDF allows inside drawing instructions. The BI, ID and EI around
    // them and the samples come from samplePDF.
    return "/W " + std::to_string(width) + " /H " + std::to_string(height) + " /CS /G /BPC 8 /D [1 0]";
}

TEST(PDFDocument, AnImageDeclaringMorePixelsThanAllowedIsLeftOutAndMarkedInItsPlace) {
    // Drawn 595 pixels wide, one pixel per point: the image's square spans x 100 to 300 and y 242
    // to 442 from the top. Its point at a quarter of its height and half its width lies off the
    // box's diagonals: black where the image is drawn, light grey where it was left out.
    constexpr int inside = 200, insideY = 392, outside = 50;
    // 100 x 100 is exactly the budget of 10000 used below.
    const std::string small = fixtures::sampleImageEntries(100, 100);
    // Only the presence of image entries changes the number, not what they say, so it holds for
    // the cases below that refer to extra objects.
    const auto extra = fixtures::firstExtraObject({.imageEntries = ""});
    struct Case {
        const char* what;
        SamplePDFOptions options;
        std::uint64_t budget;
        std::size_t leftOut;
    };
    // Images are judged by the size they declare, as the stored samples are 4096 bytes in each
    // case. The budget is inclusive: 100 x 100 fits 10000, 100 x 101 does not. 60000 x 60000 is
    // 3.6 billion, more than a signed 32-bit number holds. The other spellings check that the
    // declaration is found however it is written, #61 being the letter a in a PDF name. A size
    // that cannot be resolved, such as a reference to a missing object or a name in place of a
    // number, counts as too large.
    const std::vector<Case> cases = {
        {"60000 x 60000", {.imageEntries = fixtures::sampleImageEntries(60000, 60000)}, PDFLimits{}.maxImagePixels, 1},
        {"within the budget", {.imageEntries = small}, 10'000, 0},
        {"one row past it", {.imageEntries = fixtures::sampleImageEntries(100, 101)}, 10'000, 1},
        {"a name spelt in hexadecimal",
         {.imageEntries = "/Subtype /Im#61ge /Width 60000 /Height 60000 /ColorSpace /DeviceGray "
                          "/BitsPerComponent 8 /Decode [1 0]"},
         10'000, 1},
        {"stray tokens among the keys",
         {.imageEntries = ", ) /Subtype /Image /X stream /Width 60000 /Height 60000 /ColorSpace /DeviceGray "
                          "/BitsPerComponent 8 /Decode [1 0 )]"},
         10'000, 1},
        {"the short keys", {.imageEntries = "/Subtype /Image /W 60000 /H 60000 /ColorSpace /DeviceGray "
                                            "/BitsPerComponent 8 /Decode [1 0]"},
         10'000, 1},
        {"sizes in other objects",
         {.imageEntries = "/Subtype /Image /Width " + std::to_string(extra) + " 0 R /Height " +
                          std::to_string(extra + 1) + " 0 R /ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0]",
          .extraObjects = {"60000", "60000"}},
         10'000, 1},
        {"small sizes in other objects",
         {.imageEntries = "/Subtype /Image /Width " + std::to_string(extra) + " 0 R /Height " +
                          std::to_string(extra + 1) + " 0 R /ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0]",
          .extraObjects = {"100", "100"}},
         10'000, 0},
        {"a size in no object of the file",
         {.imageEntries = "/Subtype /Image /Width 100 /Height 77 0 R /ColorSpace /DeviceGray /BitsPerComponent 8"},
         10'000, 1},
        {"a dictionary padded past 64 KiB",
         {.imageEntries = fixtures::sampleImageEntries(60000, 60000) + " /Padding (" + std::string(70'000, 'x') + ")"},
         PDFLimits{}.maxImagePixels, 1},
        {"its object number joined to its keyword",
         {.imageEntries = fixtures::sampleImageEntries(60000, 60000), .joinedObjectKeywords = true},
         PDFLimits{}.maxImagePixels, 1},
        {"inside the drawing instructions", {.inlineImageEntries = inlineEntries(60000, 60000)},
         PDFLimits{}.maxImagePixels, 1},
        {"inside compressed drawing instructions",
         {.inlineImageEntries = inlineEntries(60000, 60000), .compressedContents = true}, PDFLimits{}.maxImagePixels, 1},
        {"inside the instructions with its size unread",
         {.inlineImageEntries = "/W 100 /H /Tall /CS /G /BPC 8 /D [1 0]"}, 10'000, 1},
        {"inside the instructions, within the budget", {.inlineImageEntries = inlineEntries(100, 100)}, 10'000, 0},
        {"inside compressed instructions, within the budget",
         {.inlineImageEntries = inlineEntries(100, 100), .compressedContents = true}, 10'000, 0},
    };
    for (const auto& c : cases) {
        auto document = readOrFail(samplePDF(c.options), {.maxImagePixels = c.budget});
        ASSERT_TRUE(document) << c.what;
        EXPECT_EQ(document->imagesLeftOut(), c.leftOut) << c.what;
        auto gray = document->renderGray(0, 595);
        ASSERT_TRUE(gray) << c.what;
        // The lookup below uses 595 as the row length, so another width would make it read the
        // wrong pixels.
        ASSERT_EQ(gray->width, 595) << c.what;
        const auto at = [&](int x, int y) {
            return static_cast<int>(gray->pixels[static_cast<std::size_t>(y) * 595u + static_cast<std::size_t>(x)]);
        };
        EXPECT_EQ(at(outside, insideY), 255) << c.what << ": the paper beside the image";
        if (c.leftOut) {
            EXPECT_NEAR(at(inside, insideY), 224, 8) << c.what << ": the grey box";
            // Row 392 is 150 below the box's top edge at 242, so one diagonal crosses it at column
            // 150 and the other at 250. Column 200 lies between them.
            EXPECT_LT(at(150, insideY), 200) << c.what << ": its diagonal";
        } else {
            // The 4096 samples cover about 41 of the 100 rows, and this point is near row 75, so
            // it also depends on how the reader fills in the missing rows.
            EXPECT_LT(at(inside, insideY), 30) << c.what << ": the image";
        }
    }
}

TEST(PDFDocument, MasksAndInstructionsThatCannotBeCheckedAreLeftOutToo) {
    // A soft mask is read as an image whatever its dictionary says of its type; instructions in a
    // form the check cannot read are not drawn, as they could hold any image.
    const auto extra = fixtures::firstExtraObject({.imageEntries = ""});
    // The mask has neither /Type nor /Subtype, so it can be recognised only through the /SMask
    // entry that refers to it. Its four bytes of data are far fewer than its size calls for.
    const std::string mask = "<< /Width 60000 /Height 60000 /ColorSpace /DeviceGray /BitsPerComponent 8 /Length 4 >>\n"
                             "stream\n\xFF\xFF\xFF\xFF\nendstream";
    struct Case {
        const char* what;
        SamplePDFOptions options;
        std::size_t leftOut;
    };
    // The visible image is 100 x 100 and accepted, as the small mask's count of 0 shows, so a
    // count of 1 comes from the mask. No page refers to the forms, yet they count: the check
    // covers objects of the file whether or not they are drawn. The last case stops within its
    // entries, before ID, and a height that reads 6 may be a longer number cut short.
    const std::vector<Case> cases = {
        {"a soft mask without a subtype",
         {.imageEntries = fixtures::sampleImageEntries(100, 100) + " /SMask " + std::to_string(extra) + " 0 R",
          .extraObjects = {mask}},
         1},
        {"a small soft mask",
         {.imageEntries = fixtures::sampleImageEntries(100, 100) + " /SMask " + std::to_string(extra) + " 0 R",
          .extraObjects = {"<< /Width 10 /Height 10 /ColorSpace /DeviceGray /BitsPerComponent 8 /Length 4 >>\n"
                           "stream\n\xFF\xFF\xFF\xFF\nendstream"}},
         0},
        {"a form in a filter the check cannot undo",
         {.extraObjects = {"<< /Subtype /Form /BBox [0 0 1 1] /Filter /LZWDecode /Length 4 >>\nstream\nabcd\nendstream"}},
         1},
        {"a form in filters it can undo",
         {.extraObjects = {"<< /Subtype /Form /BBox [0 0 1 1] /Filter [/ASCIIHexDecode] /Length 6 >>\nstream\n"
                           "202020\nendstream"}},
         0},
        {"an image in a form in hexadecimal",
         {.extraObjects = {[] {
             std::string hex;
             // The loop runs over the whole array, including its closing zero byte, so the data
             // ends in 00, which PDF treats as white space.
             for (const unsigned char c : "BI /W 60000 /H 60000 /CS /G /BPC 8 ID \xFF EI") {
                 // Two digits and the terminator.
                 char pair[3];
                 std::snprintf(pair, sizeof pair, "%02X", c);
                 hex += pair;
             }
             // AHx is the short name of ASCIIHexDecode, so the check has to know both spellings.
             // The length is that of the hexadecimal text, not of the bytes it stands for.
             return "<< /Subtype /Form /BBox [0 0 1 1] /Filter /AHx /Length " + std::to_string(hex.size()) +
                    " >>\nstream\n" + hex + "\nendstream";
         }()}},
         1},
        {"an image cut off by the end of its instructions",
         {.extraObjects = {"<< /Length 18 >>\nstream\nq BI /W 60000 /H 6\nendstream"}}, 1},
    };
    for (const auto& c : cases) {
        auto document = readOrFail(samplePDF(c.options));
        ASSERT_TRUE(document) << c.what;
        EXPECT_EQ(document->imagesLeftOut(), c.leftOut) << c.what;
        // Leaving something out must not cost the page itself: it still draws.
        EXPECT_TRUE(document->renderGray(0, 200)) << c.what;
    }
}

TEST(PDFDocument, InstructionsWithoutALengthOrAnEndAreCheckedToTheEndOfTheFile) {
    // The renderer reads such a stream to the end of the file: its inline image of 3.6 billion
    // pixels took it 20 s to scale when the check skipped the stream.
    const std::string text = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                             "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
                             "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>\nendobj\n"
                             "4 0 obj\n<< /Leng&th 65 >>\nstream\nq 500 0 0 50 10 10 cm "
                             "BI /W 60000 /H 60000 /CS /G /BPC 8 ID xx EI Q\nendsSt\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
    // The misspelt key leaves the stream without a length and the misspelt closing word without an
    // end. There is no cross-reference table either, so the reader has to find the objects by
    // itself.
    auto document = readOrFail(Data(text.begin(), text.end()));
    ASSERT_TRUE(document);
    // The image counts once, though the stream holding it runs on through the trailer.
    EXPECT_EQ(document->imagesLeftOut(), 1u);
    EXPECT_TRUE(document->renderGray(0, 200));
}

TEST(PDFDocument, InstructionsBehindADictionaryTheCheckCannotReadAreNotDrawn) {
    // The renderer reads past the broken dictionary and draws what follows "stream": an inline image
    // of 3.6 billion pixels held it half a minute.
    const std::string image = "BI /W 60000 /H 60000 /CS /G /BPC 8 ID xx EI Q";
    // The two closing brackets are kept apart by a control byte, so the dictionary has no proper
    // end, and its length key is misspelt. Unlike a stream without an end, this one does have its
    // endstream.
    const std::string text = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                             "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
                             "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>\nendobj\n"
                             "4 0 obj\n<< /Leng&th 65 \xFF\xFF > \x01 >\nstream\nq 500 0 0 50 10 10 cm " +
                             image + "\nendstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
    auto document = readOrFail(Data(text.begin(), text.end()));
    ASSERT_TRUE(document);
    // The count is one although the size of the image could not be judged from a readable
    // dictionary.
    EXPECT_EQ(document->imagesLeftOut(), 1u);
    EXPECT_TRUE(document->renderGray(0, 200));
}

// The oversized image is on the first page only, next to text that has to survive.
TEST(PDFDocument, LeavingImagesOutKeepsTheRestOfTheFileAsItWas) {
    // The same bytes at the same offsets: the file's own table of objects stays right, so the
    // text and the other pages are read as before.
    auto document = readOrFail(samplePDF({.pages = 3, .title = "Scan", .pageTexts = {"One", "Two", "Three"},
                                          .imageEntries = fixtures::sampleImageEntries(60000, 60000)}));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->imagesLeftOut(), 1u);
    EXPECT_EQ(document->pageCount(), 3);
    // The title is stored after the pages and found through the table of offsets, so shifted bytes
    // would endanger it.
    EXPECT_EQ(document->title(), "Scan");
    // Includes the first page, which loses its image but still has to draw.
    for (int page = 0; page < 3; ++page)
        EXPECT_TRUE(document->renderPNG(page, 100)) << page;
}

} // namespace
} // namespace hvk
