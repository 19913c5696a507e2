/*
 * Checks picture coding, the store of picked files and both pickers without a real device.
 * Pictures come from checkerboard() or are put together byte by byte. The picker tests place a
 * FakePickerPresenter in the SystemPickers slot; it answers inside the call, so the delegate has
 * been told everything by the time present() returns and the checks can follow directly. The
 * store's folder and the presenter are shared by the process, so PickedFilesTest sets or clears
 * them around each test.
 */
#include "foundation/TemporaryDirectory.h"
#include "pickers/BitmapImage.h"
#include "pickers/DocumentPickerViewController.h"
#include "pickers/ImagePickerController.h"
#include "pickers/PickedFileStore.h"
#include "pickers/SystemPickers.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <zlib.h>

namespace hvk {
namespace {

// Squares of 4 x 4 pixels whose red and green are opposite, with blue fixed at 0x80. Pixel (0, 0)
// is 00 FF 80; pixel (4, 0) has 4 / 4 + 0 = 1, which is odd, and is FF 00 80. Swapped channels or
// shifted rows therefore show up in a comparison.
std::shared_ptr<const BitmapImage> checkerboard(int width, int height, std::uint8_t alpha = 0xFF) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = ((x / 4 + y / 4) % 2) ? 0xFF : 0x00;
            rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 0x80, alpha});
        }
    return BitmapImage::make(width, height, std::move(rgba));
}

TEST(BitmapImageTests, pngKeepsEveryPixelAndTransparency) {
    for (std::uint8_t alpha : {std::uint8_t(0xFF), std::uint8_t(0x40)}) {
        // 13 x 7 is no multiple of the square size, so the last column and row of squares are cut.
        // The second round's alpha of 0x40 would expose an encoder that drops transparency.
        auto image = checkerboard(13, 7, alpha);
        auto png = image->pngData();
        ASSERT_TRUE(png);
        ASSERT_GE(png->size(), 8u);
        // Bytes 1 to 3 of a PNG signature spell its name; the size check above keeps this index in
        // range.
        EXPECT_EQ((*png)[1], 'P');
        auto back = BitmapImage::decode(*png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 13);
        EXPECT_EQ(back->height(), 7);
        EXPECT_EQ(back->rgba(), image->rgba());
    }
}

TEST(BitmapImageTests, jpegAtHighestQualityIsCloseAndOpaque) {
    auto image = checkerboard(32, 16);
    auto jpeg = image->jpegData(1.0);
    ASSERT_TRUE(jpeg);
    // FF D8 is the marker that starts every JPEG stream.
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
    auto back = BitmapImage::decode(*jpeg);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 32);
    // The largest difference in any one channel. Alpha is compared too: the source has 0xFF
    // throughout, so a decoder that left alpha at 0 would give 255 here and fail.
    int worst = 0;
    for (std::size_t i = 0; i < back->rgba().size(); ++i)
        worst = std::max(worst, std::abs(int(back->rgba()[i]) - int(image->rgba()[i])));
    // JPEG is lossy even at the highest quality. Each 8 x 8 block holds parts of four squares with
    // hard edges, so exact equality cannot be asked for.
    EXPECT_LT(worst, 40);
    // A lower quality gives fewer bytes.
    EXPECT_LT(image->jpegData(0.1)->size(), jpeg->size());
}

TEST(BitmapImageTests, bytesThatAreNoPictureGiveNone) {
    auto png = *checkerboard(8, 8)->pngData();
    auto jpeg = *checkerboard(8, 8)->jpegData(1);
    // Nothing at all, a bare signature, a PNG cut in half, the first 20 bytes of a JPEG and a lone
    // start marker. The cut ones begin correctly, so a decoder that trusts the first bytes would
    // fail here.
    const std::vector<Data> broken = {
        {},
        dataFromString("GIF89a"),
        Data(png.begin(), png.begin() + png.size() / 2),
        Data(jpeg.begin(), jpeg.begin() + 20),
        Data{0xFF, 0xD8, 0xFF},
    };
    for (const auto& bytes : broken)
        EXPECT_FALSE(BitmapImage::decode(bytes)) << bytes.size();
    // 2 x 2 pixels of four channels need 16 bytes; one too few is refused.
    EXPECT_FALSE(BitmapImage::make(2, 2, std::vector<std::uint8_t>(15)));
}

TEST(BitmapImageTests, aPictureDeclaringMorePixelsThanAllowedIsRefusedBeforeItsPixelsAreMade) {
    // 100000 x 100000, and one just past the limit, each with a few bytes of data: refused from
    // the header, quietly (a hostile picture is expected input, not news for the log).
    const auto put = [](Data& into, std::uint32_t value) {
        // PNG numbers are big-endian: 100000 is 0x000186A0 and goes out as 00 01 86 A0.
        for (int shift = 24; shift >= 0; shift -= 8)
            into.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    // Appends length, type, data and checksum. The length counts the data alone while the CRC
    // covers type and data, which is why body joins those two before crc32 runs.
    const auto chunk = [&](Data& png, std::string_view type, const Data& data) {
        put(png, static_cast<std::uint32_t>(data.size()));
        Data body(type.begin(), type.end());
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        put(png, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    };
    const auto picture = [&](std::uint32_t width, std::uint32_t height, bool withData) {
        Data png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        Data header;
        put(header, width);
        put(header, height);
        // Bit depth 8 and colour type 6, then zero for compression, filter and interlace. With the
        // two sizes before them these make the 13 bytes an IHDR chunk must have.
        header.insert(header.end(), {8, 6, 0, 0, 0}); // RGBA
        chunk(png, "IHDR", header);
        if (withData)
            chunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01}); // one zero byte
        return png;
    };
    // Captures what any of the three decodes below prints, the one without pixel data included.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(BitmapImage::decode(picture(100000, 100000, true)));
    // 8001 x 8000 is 64,008,000 pixels, one column of 8,000 more than the 8000 x 8000 that still
    // fits.
    EXPECT_FALSE(BitmapImage::decode(picture(8001, 8000, true)));
    EXPECT_FALSE(BitmapImage::decode(picture(1, 1, false))) << "within the limit, but no pixels follow";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(BitmapImageTests, theDeclaredSizeIsReadFromTheHeaderAlone) {
    // Writes `head` and then both sizes big-endian in `bytes` bytes each. PNG stores the width
    // first in four bytes, a JPEG frame the height first in two; with two bytes 60000 (0xEA60)
    // becomes EA 60.
    const auto be = [](std::initializer_list<std::uint8_t> head, std::uint32_t width, std::uint32_t height,
                       int bytes, bool heightFirst) {
        Data out(head);
        for (auto value : heightFirst ? std::array{height, width} : std::array{width, height})
            for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
                out.push_back(static_cast<std::uint8_t>(value >> shift));
        return out;
    };
    const auto png = [&](std::uint32_t width, std::uint32_t height) {
        // Stops right after the height, 24 bytes in all: no bit depth, checksum or further chunk,
        // so the size has to come from these bytes alone.
        return be({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}, width, height, 4,
                  false);
    };
    const auto jpegFrame = [&](std::initializer_list<std::uint8_t> before, std::uint32_t width, std::uint32_t height) {
        Data out = {0xFF, 0xD8};
        out.insert(out.end(), before);
        // FF C2 starts a progressive frame. Its length 0x000B is 11: two bytes for itself, one for
        // the precision, four for the sizes and, appended below, one for the component count and
        // three for the single component.
        const auto frame = be({0xFF, 0xC2, 0x00, 0x0B, 0x08}, width, height, 2, true);
        out.insert(out.end(), frame.begin(), frame.end());
        out.insert(out.end(), {0x01, 0x01, 0x11, 0x00});
        return out;
    };
    // A GIF of a 2 x 2 screen with a global colour table of two entries, `extensions`, then one
    // frame per {left, top, width, height}, each with a local table and a little data.
    const auto gif = [](std::initializer_list<std::uint8_t> extensions,
                        std::initializer_list<std::array<std::uint16_t, 4>> frames) {
        // The header, screen and colour table take 19 bytes, so the first frame's 0x2C marker
        // stands at index 19 when there are no extensions. The case that cuts a GIF relies on
        // this.
        Data out = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF};
        out.insert(out.end(), extensions);
        for (const auto& frame : frames) {
            out.push_back(0x2C);
            // GIF numbers are little-endian: 60000 is written as 60 EA.
            for (const auto value : frame)
                out.insert(out.end(), {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
            // 0x80 announces a local table of two colours, the six bytes after it. Then come the
            // code size, one block of two data bytes and the empty block that ends the data. A
            // reader must step over all of this to find the next frame.
            out.insert(out.end(), {0x80, 0, 0, 0, 1, 1, 1, 0x02, 0x02, 0x44, 0x01, 0x00});
        }
        out.push_back(0x3B);
        return out;
    };
    auto encodedPng = *checkerboard(13, 7)->pngData();
    auto encodedJpeg = *checkerboard(13, 7)->jpegData(0.8);
    struct Case {
        const char* what;
        Data bytes;
        std::optional<std::pair<std::int64_t, std::int64_t>> size;
    };
    // A GIF's size is the furthest edge of its screen and frames: 30000 + 30000 and 40000 + 20000
    // give 60000 x 60000. The screen case passes 0x60EA because be() writes big-endian and GIF
    // reads the bytes 60 EA the other way round. Cutting a GIF to 24 bytes keeps the frame's left
    // and top but loses its width and height, so the 2 x 2 screen counts. A PNG cut to 20 bytes
    // has its width but no height, and index 12 is the first letter of the chunk type.
    const std::vector<Case> cases = {
        {"an encoded PNG", encodedPng, std::pair{13, 7}},
        {"an encoded JPEG", encodedJpeg, std::pair{13, 7}},
        {"a PNG's header declaring 100000 x 100000", png(100000, 100000), std::pair{100000, 100000}},
        {"a JPEG frame after a comment and fill bytes",
         jpegFrame({0xFF, 0xFE, 0x00, 0x04, 'h', 'i', 0xFF, 0xFF}, 60000, 60000), std::pair{60000, 60000}},
        {"a GIF's screen", be({'G', 'I', 'F', '8', '9', 'a'}, 0x60EA, 0x60EA, 2, false), std::pair{60000, 60000}},
        {"a GIF whose first frame is larger than its screen", gif({}, {{0, 0, 60000, 60000}}), std::pair{60000, 60000}},
        {"a GIF frame placed past the screen's edge, after an extension and a colour table",
         gif({0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}, {{10, 20, 5, 5}, {30000, 40000, 30000, 20000}}),
         std::pair{60000, 60000}},
        {"a GIF's frames within its screen", gif({}, {{0, 0, 2, 2}, {1, 1, 1, 1}}), std::pair{2, 2}},
        {"a GIF cut in its frame", [&] { auto d = gif({}, {{0, 0, 60000, 60000}}); d.resize(24); return d; }(),
         std::pair{2, 2}},
        {"no pixels", png(0, 5), std::nullopt},
        {"a JPEG that scans before its frame", Data{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xC0}, std::nullopt},
        {"a PNG cut in its header", Data(encodedPng.begin(), encodedPng.begin() + 20), std::nullopt},
        {"a PNG whose first chunk is no header",
         [&] { Data d = png(5, 5); d[12] = 'X'; return d; }(), std::nullopt},
        {"no picture", dataFromString("%PDF-1.4 not a picture at all"), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto size = BitmapImage::declaredSize(c.bytes);
        // Stops the test when one side has a size and the other has none, so that c.size can be
        // read below whenever size is set.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
        if (size) {
            EXPECT_EQ(size->width, c.size->first) << c.what;
            EXPECT_EQ(size->height, c.size->second) << c.what;
        }
    }
    // The limit itself is still allowed: 8000 x 8000 is 64,000,000 pixels.
    EXPECT_TRUE((PictureSize{8000, 8000}.fits(BitmapImage::maximumPixels)));
    EXPECT_FALSE((PictureSize{8001, 8000}.fits(BitmapImage::maximumPixels)));
    // This product, nearly 2 to the power of 64, does not fit a signed 64-bit number. A plain
    // signed multiplication could wrap to a small or negative count and let it pass.
    EXPECT_FALSE((PictureSize{4'294'967'295, 4'294'967'295}.fits(BitmapImage::maximumPixels)));
}

class PickedFilesTest : public ::testing::Test {
protected:
    // The sub-folder does not exist yet. The store has to create it, which lets tests check its
    // mode and look for strays beside it.
    void SetUp() override { PickedFileStore::setFolder(folder.path() / "picked"); }
    void TearDown() override {
        // An empty path ends the override, so the store goes back to its default folder and no
        // later test writes into this one.
        PickedFileStore::setFolder({});
        SystemPickers::setPresenter(nullptr);
    }
    ScopedTemporaryDirectory folder{"picked-tests"};
};

TEST_F(PickedFilesTest, safeNamesDropPathsControlsAndLeadingDots) {
    struct Case {
        std::string name;
        std::optional<std::string> safe;
    };
    // Some literals are split because a hex escape takes every hex digit that follows: \xBC
    // directly before "ber" would swallow the b and the e. A name with broken UTF-8, such as C3
    // before a full stop, is refused as a whole and not repaired, and so is one with nothing after
    // its last slash.
    const Case cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Users\\me\\scan.png", "scan.png"},
        {"a\r\nContent-Type: x.pdf", "aContent-Type: x.pdf"},
        {".hidden.txt", "hidden.txt"},
        {"..", std::nullopt},
        {"", std::nullopt},
        {"dir/", std::nullopt},
        {"Rechnung \xC3\xBC"
         "ber.pdf",
         "Rechnung \xC3\xBC"
         "ber.pdf"},
        {"bad\xC3.pdf", std::nullopt},
        {"say \"hi\".txt", "say \"hi\".txt"},
        // Marks that turn the text around: "invoice<RLO>fdp.exe" would show as "invoiceexe.pdf".
        {"invoice\xE2\x80\xAE"
         "fdp.exe",
         "invoicefdp.exe"},
        {"\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C.pdf", "x.pdf"},
        // Letters of a right-to-left script stay.
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.pdf", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedFileStore::safeFileName(c.name), c.safe) << c.name;
}

TEST_F(PickedFilesTest, namesStayWholeUpToWhatTheFileSystemHolds) {
    const auto repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* name;
        std::string given;
        std::string kept; // the name as stored
    };
    // The limit is 255 bytes and a cut comes out of the stem, so the extension survives: 300
    // letters become 251 plus the four of ".pdf". With four-byte characters 62 take 248 bytes, 252
    // with the extension; a 63rd would make 256.
    const Case cases[] = {
        // The mail composer allows 120 characters, however many bytes they take.
        {"70 umlauts", repeated("\xC3\xA4", 66) + ".pdf", repeated("\xC3\xA4", 66) + ".pdf"},
        {"120 umlauts", repeated("\xC3\xBC", 116) + ".pdf", repeated("\xC3\xBC", 116) + ".pdf"},
        // Longer ones stay longer, so that the composer can refuse them rather than send them cut.
        {"121 letters", repeated("x", 117) + ".pdf", repeated("x", 117) + ".pdf"},
        {"255 bytes", repeated("x", 251) + ".pdf", repeated("x", 251) + ".pdf"},
        {"beyond the file system", repeated("x", 300) + ".pdf", repeated("x", 251) + ".pdf"},
        // A cut never splits a character: 127 whole two-byte ones fit in 254 bytes.
        {"umlauts beyond it", repeated("\xC3\xA4", 200), repeated("\xC3\xA4", 127)},
        {"four-byte characters", repeated("\xF0\x9F\x93\x84", 70) + ".pdf",
         repeated("\xF0\x9F\x93\x84", 62) + ".pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto safe = PickedFileStore::safeFileName(c.given);
        ASSERT_TRUE(safe);
        EXPECT_EQ(*safe, c.kept);
        EXPECT_LE(safe->size(), 255u);
        // Writing the file shows that the file system really takes a name of this length, which
        // the cleaned string alone cannot prove. The hash is a path component of its own and does
        // not use up any of the 255 bytes.
        const auto stored = PickedFileStore::store(c.given, dataFromString("contents"));
        ASSERT_TRUE(stored) << "the name can be written";
        EXPECT_EQ(stored->lastPathComponent(), c.kept);
    }
}

TEST_F(PickedFilesTest, theSameFileGetsTheSameUrlAndOtherBytesAnotherOne) {
    // All three share one name, so their URLs can differ in the hash sub-folder alone. The second
    // call finds the first copy, compares its bytes and writes nothing.
    auto first = PickedFileStore::store("a.txt", dataFromString("one"));
    auto again = PickedFileStore::store("a.txt", dataFromString("one"));
    auto other = PickedFileStore::store("a.txt", dataFromString("two"));
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(*first, *again);
    EXPECT_NE(*first, *other);
    EXPECT_EQ(first->lastPathComponent(), "a.txt");
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "picked").c_str(), &info), 0);
    // The mask leaves out the file type bits that st_mode also carries. The folder's mode comes
    // from chmod and the file's from open().
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(first->path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The folder itself goes too; a later store() would create it again.
    PickedFileStore::removeAll();
    EXPECT_FALSE(std::filesystem::exists(first->path()));
}

TEST_F(PickedFilesTest, aNameThatIsOnlyAnExtensionAfterItsLeadingDotsKeepsItsType) {
    struct Case {
        std::string name;
        std::string safe;
    };
    // When dropping leading dots and blanks would leave just an extension, "file" is put before
    // it: " .pdf" becomes "file.pdf". "..bill.pdf" still has a stem and stays "bill.pdf", while "
    // pdf" has no dot and is a plain name. The extension keeps its case, and a blank at the end
    // goes.
    const Case cases[] = {
        {" .pdf", "file.pdf"},       {"..pdf", "file.pdf"},
        {".pdf", "file.pdf"},        {". . .jpg ", "file.jpg"},
        {"/mail/ .PNG", "file.PNG"}, {". bill.pdf", "bill.pdf"},
        {"..bill.pdf", "bill.pdf"},  {"  pdf", "pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedFileStore::safeFileName(c.name), c.safe) << '"' << c.name << '"';
    auto stored = PickedFileStore::store(" .pdf", dataFromString("%PDF-1.4"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lastPathComponent(), "file.pdf");
    PickedFileStore::removeAll();
}

TEST_F(PickedFilesTest, hostileNamesAreKeptInsideTheFolderUnderAPlainName) {
    const auto repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const Data truncatedPdf =
        dataFromString("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 o");
    // NUL bytes and a sequence that is not valid UTF-8 (C3 28) would be damaged if the contents
    // were handled as text on the way to the file.
    const Data notPdf{0x8E, 0x00, 0xFF, 0x13, 0x37, 0x00, 0xC3, 0x28};
    // A PNG header declaring 100000 x 100000 pixels: the store keeps the bytes, never decodes them.
    const Data pixelBomb{0x89, 'P', 'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,    0,    13,   'I',  'H',
                         'D',  'R', 0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0, 0x08, 0x02, 0x00, 0x00};
    struct Case {
        const char* what;
        std::string name;
        Data contents;
        std::optional<std::string> kept; // none: the fallback name "file"
    };
    const Case cases[] = {
        {"a climb out of the folder", "../x.pdf", truncatedPdf, "x.pdf"},
        {"deeper, with back-slashes", "..\\..\\..\\etc\\x.pdf", notPdf, "x.pdf"},
        {"dots before the extension", "..pdf", pixelBomb, "file.pdf"},
        {"a blank before the extension", " .pdf", truncatedPdf, "file.pdf"},
        {"255 bytes", repeated("n", 251) + ".pdf", notPdf, repeated("n", 251) + ".pdf"},
        {"a right-to-left override", "Rechnung\u202Efdp.exe", truncatedPdf, "Rechnungfdp.exe"},
        {"isolates and marks", "\u2067a\u2069\u200E\u202B.png", pixelBomb, "a.png"},
        {"a NUL", std::string("scan\0.pdf", 9), notPdf, "scan.pdf"},
        {"C0 controls", "scan\x1B[31m\x07.pdf", notPdf, "scan[31m.pdf"},
        {"a C1 next-line", "scan\u00852.pdf", notPdf, "scan2.pdf"},
        {"a C1 escape", "scan\u009B31m.pdf", notPdf, "scan31m.pdf"},
        {"line and paragraph separators", "line\u2028two\u2029.pdf", notPdf, "linetwo.pdf"},
        {"only controls", "\x01\u0085\u202E", notPdf, std::nullopt},
        {"many letters beyond ASCII", repeated("\u00E4\u6587\u05E9", 30) + ".pdf", truncatedPdf,
         repeated("\u00E4\u6587\u05E9", 30) + ".pdf"},
        {"an encoded surrogate", "\xED\xA0\x80.pdf", notPdf, std::nullopt},
        {"an overlong slash", "a\xE0\x80\xAFz.pdf", notPdf, std::nullopt},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80.pdf", notPdf, std::nullopt},
    };
    // The folder need not exist yet, which weakly_canonical allows. It also resolves links in the
    // part that does exist, so both sides of the comparison below are spelled alike.
    const auto base = std::filesystem::weakly_canonical(folder.path() / "picked");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PickedFileStore::safeFileName(c.name), c.kept);
        const auto stored = PickedFileStore::store(c.name, c.contents);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->lastPathComponent(), c.kept.value_or("file"));
        // One sub-folder below the store's folder, and the bytes as they came.
        const auto path = std::filesystem::weakly_canonical(stored->path());
        // The layout is folder / hash / name, so two steps up must be the folder itself. A ".."
        // left in a name would end somewhere else.
        EXPECT_EQ(path.parent_path().parent_path(), base);
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(Data(std::istreambuf_iterator<char>(in), {}), c.contents);
    }
    // Nothing landed beside the folder.
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"picked"});
}

// Stands in for the device: it notes each request and answers at once, inside the call, with
// whatever the test has put into `documents` or `picture`. An empty answer plays the user's
// cancel. The answers stay in place, so a second present() gets the same ones.
struct FakePickerPresenter final : SystemPickerPresenter {
    std::vector<DeviceFile> documents;
    std::optional<DeviceFile> picture;
    bool hasCamera = true;
    std::vector<DocumentPickRequest> requests;
    std::vector<ImagePickerSourceType> sources;
    void pickDocuments(const DocumentPickRequest& request, DocumentPickCompletion completion) override {
        requests.push_back(request);
        completion(documents);
    }
    void pickImage(ImagePickerSourceType source, ImagePickCompletion completion) override {
        sources.push_back(source);
        completion(picture);
    }
    bool isSourceTypeAvailable(ImagePickerSourceType source) const override {
        // Sources other than the camera are there regardless of hasCamera.
        return source != ImagePickerSourceType::camera || hasCamera;
    }
};

// Records what it is told and does not dismiss the picker, so a closed picker in these tests has
// closed itself.
struct RecordingDocumentDelegate final : DocumentPickerDelegate {
    std::vector<std::vector<URL>> picks;
    std::vector<std::vector<RefusedDocument>> refusals;
    int cancels = 0;
    void documentPicker(DocumentPickerViewController&, const std::vector<URL>& urls) override {
        picks.push_back(urls);
    }
    void documentPickerWasCancelled(DocumentPickerViewController&) override { ++cancels; }
    void documentPickerRefused(DocumentPickerViewController&,
                               const std::vector<RefusedDocument>& refused) override {
        refusals.push_back(refused);
    }
};

TEST_F(PickedFilesTest, documentPickerHandsOnOnlyFilesOfItsTypesAndClosesItself) {
    auto presenter = std::make_shared<FakePickerPresenter>();
    presenter->documents = {{"scan.PDF", "application/pdf", dataFromString("%PDF-1.4")},
                            {"photo.png", "image/png", dataFromString("png")},
                            {"tool.exe", "", dataFromString("MZ")},
                            {"noextension", "", dataFromString("x")},
                            {"letter.pdf", "application/pdf", dataFromString("%PDF-1.7")}};
    SystemPickers::setPresenter(presenter);
    auto delegate = std::make_shared<RecordingDocumentDelegate>();
    auto picker = DocumentPickerViewController::make({UTType::pdf()});
    picker->allowsMultipleSelection = true;
    picker->delegate = delegate;
    int dismissed = 0;
    picker->onDismiss = [&] { ++dismissed; };
    picker->present();
    ASSERT_EQ(presenter->requests.size(), 1u);
    EXPECT_TRUE(presenter->requests[0].allowsMultipleSelection);
    ASSERT_EQ(delegate->picks.size(), 1u);
    // Two of the five files are PDFs. "scan.PDF" shows that the case of an extension does not
    // matter, and both come in the order chosen, with their names unchanged.
    ASSERT_EQ(delegate->picks[0].size(), 2u);
    EXPECT_EQ(delegate->picks[0][0].lastPathComponent(), "scan.PDF");
    EXPECT_EQ(delegate->picks[0][1].lastPathComponent(), "letter.pdf");
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(picker->isPresented());

    // One file at a time without multiple selection; nothing usable counts as a cancel.
    auto single = DocumentPickerViewController::make({UTType::pdf()});
    single->delegate = delegate;
    // The presenter still offers all five files; without multiple selection the first usable one
    // is handed on and the other PDF is not.
    single->present();
    ASSERT_EQ(delegate->picks.size(), 2u);
    EXPECT_EQ(delegate->picks[1].size(), 1u);
    auto images = DocumentPickerViewController::make({UTType::image()});
    images->delegate = delegate;
    presenter->documents = {{"tool.exe", "", dataFromString("MZ")}};
    images->present();
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_EQ(delegate->picks.size(), 2u);
}

TEST_F(PickedFilesTest, documentPickerNamesEveryFileItDoesNotHandOnAndWhy) {
    using Reason = RefusedDocument::Reason;
    auto presenter = std::make_shared<FakePickerPresenter>();
    SystemPickers::setPresenter(presenter);
    auto delegate = std::make_shared<RecordingDocumentDelegate>();
    auto picker = DocumentPickerViewController::make({UTType::pdf()});
    picker->allowsMultipleSelection = true;
    picker->delegate = delegate;

    struct Case {
        const char* what;
        std::vector<DeviceFile> chosen;
        std::vector<RefusedDocument> refused;
        std::size_t handedOn;
    };
    // 30 MiB against a limit of 24 MiB. The contents are empty, since such a file arrives with its
    // two sizes in place of its bytes.
    const DeviceFile big{"Scan.pdf", "application/pdf", {}, DeviceFileTooLarge{31'457'280, 25'165'824}};
    // The type is judged before the size: the large program is refused as typeNotAllowed yet still
    // carries both sizes. Refused files appear under their cleaned names, so the direction mark is
    // gone from "invoicefdp.exe".
    const std::vector<Case> cases{
        {"a program, a name without extension and one turned around by a mark",
         {{"setup.exe", "", dataFromString("MZ")},
          {"README", "", dataFromString("x")},
          {"invoice\u202Efdp.exe", "", dataFromString("MZ")},
          {"brief.pdf", "application/pdf", dataFromString("%PDF-1.4")}},
         {{"setup.exe", Reason::typeNotAllowed},
          {"README", Reason::typeNotAllowed},
          {"invoicefdp.exe", Reason::typeNotAllowed}},
         1},
        {"a file too large for the device, with its size and the device's limit",
         {big},
         {{"Scan.pdf", Reason::tooLarge, 31'457'280, 25'165'824}},
         0},
        {"a too large program is refused for its type",
         {{"tool.exe", "", {}, DeviceFileTooLarge{40'000'000, 25'165'824}}},
         {{"tool.exe", Reason::typeNotAllowed, 40'000'000, 25'165'824}},
         0},
        {"nothing refused", {{"a.pdf", "application/pdf", dataFromString("%PDF-1.7")}}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one picker and one delegate, so the records start empty each time.
        // Presenting again also depends on the picker having closed after the case before.
        delegate->picks.clear();
        delegate->refusals.clear();
        delegate->cancels = 0;
        presenter->documents = c.chosen;
        picker->present();
        ASSERT_EQ(delegate->refusals.size(), 1u) << "told once per pick, also when nothing is refused";
        EXPECT_EQ(delegate->refusals[0], c.refused);
        EXPECT_EQ(delegate->picks.size(), c.handedOn ? 1u : 0u);
        // When everything chosen was refused, the delegate hears of a cancel in addition to the
        // refusals. handedOn counts files, while picks counts calls.
        EXPECT_EQ(delegate->cancels, c.handedOn ? 0 : 1);
    }

    // A copy that cannot be kept (the picked folder is a file) is named too.
    std::ofstream(folder.path() / "blocked") << "x";
    // A regular file stands where the folder should be, so makePrivateFolder() fails and store()
    // returns nothing.
    PickedFileStore::setFolder(folder.path() / "blocked");
    delegate->refusals.clear();
    presenter->documents = {{"a.pdf", "application/pdf", dataFromString("%PDF-1.7")}};
    picker->present();
    ASSERT_EQ(delegate->refusals.size(), 1u);
    EXPECT_EQ(delegate->refusals[0], (std::vector<RefusedDocument>{{"a.pdf", Reason::unreadable}}));

    // A cancel chose nothing and refuses nothing.
    delegate->refusals.clear();
    presenter->documents = {};
    picker->present();
    // No call at all, unlike a pick without refusals, which reports one empty list.
    EXPECT_TRUE(delegate->refusals.empty());
}

TEST_F(PickedFilesTest, withoutADeviceNothingIsPickedAndThePickersClose) {
    auto delegate = std::make_shared<RecordingDocumentDelegate>();
    auto picker = DocumentPickerViewController::make({UTType::data()});
    picker->delegate = delegate;
    int dismissed = 0;
    picker->onDismiss = [&] { ++dismissed; };
    // No presenter is set in this test, so the picker has nobody to ask and reports a cancel
    // itself.
    picker->present();
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_EQ(dismissed, 1);

    auto image = ImagePickerController::make();
    image->onDismiss = [&] { ++dismissed; };
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::camera));
    // This picker has no delegate either, so the answer without a picture goes straight to
    // dismiss(), and the shared count rises from 1 to 2.
    image->present();
    EXPECT_EQ(dismissed, 2);
}

// Has to dismiss the picker itself, because ImagePickerController leaves that to its delegate
// after a picture. Otherwise the picker would stay presented and the next present() would return
// at once. Cancels are left to the base class, which dismisses too.
struct RecordingImageDelegate final : ImagePickerControllerDelegate {
    std::vector<ImagePickerInfo> infos;
    void imagePickerController(ImagePickerController& picker, const ImagePickerInfo& info) override {
        infos.push_back(info);
        picker.dismiss(true);
    }
};

TEST_F(PickedFilesTest, imagePickerDecodesThePictureOrLeavesTheOriginalImageOut) {
    auto presenter = std::make_shared<FakePickerPresenter>();
    SystemPickers::setPresenter(presenter);
    auto delegate = std::make_shared<RecordingImageDelegate>();
    auto picker = ImagePickerController::make();
    picker->sourceType = ImagePickerSourceType::camera;
    picker->delegate = delegate;
    presenter->picture = DeviceFile{"camera.jpg", "image/jpeg", *checkerboard(8, 8)->jpegData(1)};
    picker->present();
    ASSERT_EQ(delegate->infos.size(), 1u);
    EXPECT_EQ(presenter->sources, std::vector<ImagePickerSourceType>{ImagePickerSourceType::camera});
    // The pointer form of any_cast gives null for another type, so the value must be exactly a
    // shared_ptr to a const BitmapImage. at() throws if the key is missing.
    auto* image = std::any_cast<std::shared_ptr<const BitmapImage>>(&delegate->infos[0].at(originalImageKey));
    ASSERT_TRUE(image && *image);
    EXPECT_EQ((*image)->width(), 8);

    presenter->picture = DeviceFile{"broken.jpg", "image/jpeg", dataFromString("not a picture")};
    // Bytes that do not decode still count as a pick: the delegate gets the type and the name, and
    // the missing image tells it that something went wrong.
    picker->present();
    ASSERT_EQ(delegate->infos.size(), 2u);
    EXPECT_EQ(delegate->infos[1].count(originalImageKey), 0u);
    EXPECT_EQ(delegate->infos[1].count(tooLargeKey), 0u);

    // A picture the device withheld for its size reaches the delegate with its name and size, so
    // that the app can say why nothing was added.
    presenter->picture =
        DeviceFile{"IMG_0042.jpg", "image/jpeg", {}, DeviceFileTooLarge{31'457'280, 25'165'824}};
    picker->present();
    ASSERT_EQ(delegate->infos.size(), 3u);
    EXPECT_EQ(delegate->infos[2].count(originalImageKey), 0u);
    ASSERT_EQ(delegate->infos[2].count(tooLargeKey), 1u);
    // The sizes are stored by value as a DeviceFileTooLarge, not as the optional they came in; the
    // cast depends on that type.
    const auto* tooLarge = std::any_cast<DeviceFileTooLarge>(&delegate->infos[2].at(tooLargeKey));
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(*tooLarge, (DeviceFileTooLarge{31'457'280, 25'165'824}));
    EXPECT_EQ(std::any_cast<std::string>(delegate->infos[2].at(imageNameKey)), "IMG_0042.jpg");

    // A cancel dismisses without calling the pick.
    int dismissed = 0;
    picker->onDismiss = [&] { ++dismissed; };
    presenter->picture.reset();
    // The reset answer reaches the base class's imagePickerControllerDidCancel, which calls
    // dismiss() and so onDismiss once.
    picker->present();
    EXPECT_EQ(delegate->infos.size(), 3u);
    EXPECT_EQ(dismissed, 1);

    // No camera: the camera picker closes at once.
    presenter->hasCamera = false;
    picker->present();
    EXPECT_EQ(dismissed, 2);
    // Three pictures and one cancel asked the presenter. The last present() found no camera and
    // closed without calling pickImage, so no fifth source was noted.
    EXPECT_EQ(presenter->sources.size(), 4u);
}

} // namespace
} // namespace hvk
