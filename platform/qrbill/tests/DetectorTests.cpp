// The detector's calls as the code scanner relies on them: frames reported to a weakly held
// delegate by mode and accepted currency, PDF scans on their own queue with their states and
// bounds, and bad files ending in a reason instead of a crash.
#include "GeneratedBills.h"
#include "qrbill/PLVDetector.h"
#include "pdf/PDFDocument.h"
#include "qrbill/QRBillParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace hvk {
namespace {

using namespace fixtures;

// Keeps shared ownership of what was reported, so a test can still inspect the objects after
// processBuffer has returned.
struct Recorder final : PLVDetectorDelegate {
    std::vector<std::shared_ptr<const PLVScannerObject>> found;
    void paymentInformationDetector(PLVDetector&, std::shared_ptr<const PLVScannerObject> object) override {
        found.push_back(std::move(object));
    }
};

// A camera-size BGRA frame holding `text`'s code, slightly turned.
std::vector<std::uint8_t> cameraFrame(const std::string& text, PixelBufferView& view) {
    // Turning enlarges the picture, and the result must still fit into 1280 x 720: the offsets
    // below would otherwise turn negative and the copy would leave the buffer.
    const auto code = rotated(drawQR(encodeQR(text), 5), 4);
    std::vector<std::uint8_t> pixels(1280u * 720u * 4u, 200);
    const int left = (1280 - code.width) / 2, top = (720 - code.height) / 2;
    for (int y = 0; y < code.height; ++y)
        for (int x = 0; x < code.width; ++x) {
            const auto value = code.pixels[static_cast<std::size_t>(y * code.width + x)];
            // Rows are 1280 pixels of 4 bytes without padding. With top = 100 and left = 400, the
            // code's first pixel starts at byte (100 * 1280 + 400) * 4 = 513600.
            auto* pixel = &pixels[(static_cast<std::size_t>(y + top) * 1280u + static_cast<std::size_t>(x + left)) * 4u];
            pixel[0] = value;
            pixel[1] = value;
            pixel[2] = value;
            pixel[3] = 255;
        }
    // The view points into the vector's heap buffer, which stays in place when the vector is
    // returned. It owns nothing, so the caller has to keep the returned vector for as long as it
    // uses the view.
    view = {pixels.data(), 1280, 720, 1280 * 4, PixelFormat::bgra32};
    return pixels;
}

std::string eurBill() {
    auto lines = sampleBillLines();
    // Index 19 is the currency line. Nothing else differs from the sample bill, so the list of
    // accepted currencies alone decides how this one is reported.
    lines[19] = "EUR";
    return payloadWithLines(lines);
}

TEST(PLVDetector, FramesReportWhatTheModeAsksForToTheDelegate) {
    const std::string plain = "https://example.org/pairing/1234";
    // `reported` is both the return value expected of processBuffer and whether the delegate is
    // called. `bill` tells which type arrives: PLVQRBill, or PLVQRCode for a code that is no
    // accepted bill.
    struct Case {
        const char* what;
        std::string text;
        int mode;
        std::optional<std::vector<std::string>> currencies;
        bool reported;
        bool bill;
    };
    // A bill is not passed off as a plain code when only codes are asked for, and a plain code is
    // dropped when only bills are. A refused currency does not silence the code: it arrives as a
    // PLVQRCode. An empty currency list accepts the EUR bill, whereas a list with only CHF refuses
    // it.
    const std::vector<Case> cases{
        {"bill, all", payloadWithLines(sampleBillLines()), PLVDetectionMode::all, std::nullopt, true, true},
        {"bill, bills only", payloadWithLines(sampleBillLines()), PLVDetectionMode::qrBills, std::nullopt, true, true},
        {"bill, codes only", payloadWithLines(sampleBillLines()), PLVDetectionMode::qrCodes, std::nullopt, false, false},
        {"plain code, all", plain, PLVDetectionMode::all, std::nullopt, true, false},
        {"plain code, bills only", plain, PLVDetectionMode::qrBills, std::nullopt, false, false},
        {"EUR bill, accepted", eurBill(), 6, std::vector<std::string>{"CHF", "EUR", "CHW"}, true, true},
        {"EUR bill, CHF only", eurBill(), 6, std::vector<std::string>{"CHF"}, true, false},
        {"EUR bill, empty list", eurBill(), 6, std::vector<std::string>{}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelBufferView view;
        const auto pixels = cameraFrame(c.text, view);
        PLVDetector detector;
        // A new detector has no currency list at all, which is distinct from an empty one; the
        // getter has to hand back either of them unchanged.
        EXPECT_EQ(detector.acceptedCurrencies(), std::nullopt);
        detector.setAcceptedCurrencies(c.currencies);
        EXPECT_EQ(detector.acceptedCurrencies(), c.currencies);
        auto recorder = std::make_shared<Recorder>();
        detector.setDelegate(recorder);
        EXPECT_EQ(detector.processBuffer(view, c.mode), c.reported);
        // This must stop the test on a mismatch, because the checks below read found[0]. Cases
        // that expect no report leave the loop right after it.
        ASSERT_EQ(recorder->found.size(), c.reported ? 1u : 0u);
        if (!c.reported)
            continue;
        EXPECT_EQ(recorder->found[0]->rawData, c.text);
        EXPECT_EQ(dynamic_cast<const PLVQRBill*>(recorder->found[0].get()) != nullptr, c.bill);
        if (const auto* code = dynamic_cast<const PLVQRCode*>(recorder->found[0].get())) {
            ASSERT_NE(code->billRefusal, nullptr);
            // The refusal names the rule that failed. The web address fails at the header, while
            // the EUR bill is well formed and fails only on its currency.
            EXPECT_EQ(code->billRefusal->rule, c.text == plain ? QRBillRule::header : QRBillRule::currencyNotAccepted);
        }
    }
}

TEST(PLVDetector, HoldsItsDelegateWeakly) {
    PixelBufferView view;
    const auto pixels = cameraFrame(payloadWithLines(sampleBillLines()), view);
    PLVDetector detector;
    auto recorder = std::make_shared<Recorder>();
    detector.setDelegate(recorder);
    std::weak_ptr<Recorder> watch = recorder;
    // This drops the only strong reference the test holds. Had the detector kept one of its own,
    // `watch` would not expire.
    recorder.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(detector.delegate(), nullptr);
    // The frame does hold a readable bill, so the false result comes from there being nobody to
    // report to.
    EXPECT_FALSE(detector.processBuffer(view, PLVDetectionMode::all));
}

TEST(PLVDetector, EmptyAndMalformedFramesFindNothing) {
    std::vector<std::uint8_t> blank(64u * 48u * 4u, 255);
    PLVDetector detector;
    auto recorder = std::make_shared<Recorder>();
    detector.setDelegate(recorder);
    // The second frame is well formed and merely white. The others break one rule or more: no
    // data, a stride of 10 bytes where 64 BGRA pixels need 256, a width of 0, and a negative width
    // that would become huge if converted to an unsigned size.
    const std::vector<PixelBufferView> frames{
        {nullptr, 1280, 720, 5120, PixelFormat::bgra32},
        {blank.data(), 64, 48, 64 * 4, PixelFormat::bgra32},
        {blank.data(), 64, 48, 10, PixelFormat::bgra32},  // rows shorter than the width
        {blank.data(), 0, 48, 0, PixelFormat::gray8},
        {blank.data(), -3, 48, 64, PixelFormat::gray8},
    };
    for (const auto& frame : frames)
        EXPECT_FALSE(detector.processBuffer(frame, PLVDetectionMode::all));
    EXPECT_TRUE(recorder->found.empty());
}

TEST(DecodedImage, RefusesWhatIsNoPicture) {
    // The damaged PNG inputs are derived from this one, which has to decode itself at the end of
    // the test; that shows the refusals come from the damage and not from the generated file.
    const auto png = encodePNG(drawQR(encodeQR("x"), 2));
    auto huge = png;
    // IHDR width and height (bytes 16 to 23) set to 60000 x 60000.
    for (int i : {16, 20}) {
        // PNG stores sizes with the high byte first: 0x0000EA60 is 60000. The width takes bytes 16
        // to 19 and the height bytes 20 to 23.
        huge[static_cast<std::size_t>(i)] = 0;
        huge[static_cast<std::size_t>(i) + 1] = 0;
        huge[static_cast<std::size_t>(i) + 2] = 0xEA;
        huge[static_cast<std::size_t>(i) + 3] = 0x60;
    }
    // A Huffman table that claims 16 x 255 codes, more than a table can hold.
    auto badTable = encodeJPEG(drawQR(encodeQR("x"), 2), 80);
    // FF C4 marks a Huffman table segment. Two length bytes and one table id byte follow, so the
    // 16 counts of codes per length fill offsets i + 5 to i + 20. The loop bound keeps that range
    // inside the file.
    for (std::size_t i = 0; i + 21 < badTable.size(); ++i)
        if (badTable[i] == 0xFF && badTable[i + 1] == 0xC4) {
            std::fill(badTable.begin() + static_cast<std::ptrdiff_t>(i + 5), badTable.begin() + static_cast<std::ptrdiff_t>(i + 21), 0xFF);
            break;
        }
    const std::vector<std::pair<const char*, Data>> inputs{
        {"empty", {}},
        {"JPEG with an overfull Huffman table", badTable},
        {"text", dataFromString("Rechnung 42\n")},
        {"truncated PNG", Data(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
        {"PNG header claiming 60000 x 60000 pixels", huge},
        {"PDF", billPDF({{""}})},
    };
    for (const auto& [what, bytes] : inputs) {
        SCOPED_TRACE(what);
        EXPECT_EQ(DecodedImage::fromData(bytes), std::nullopt);
    }
    EXPECT_TRUE(DecodedImage::fromData(png).has_value());
    EXPECT_TRUE(DecodedImage::fromData(encodeJPEG(drawQR(encodeQR("x"), 2), 80)).has_value());
    // The same PNG that decodes above is refused once the limit is 10 pixels, so the limit and not
    // the content decides.
    EXPECT_EQ(DecodedImage::fromData(png, 10), std::nullopt);
}

TEST(DecodedImage, CountsChannelsInItsByteBudget) {
    const auto picture = drawQR(encodeQR("x"), 2);
    const auto pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    for (const int channels : {1, 2, 3, 4}) {
        SCOPED_TRACE(channels);
        const auto png = encodePNG(picture, channels);
        // At 8 bits a channel takes one byte per pixel, so a 100 x 100 picture in 3 channels needs
        // 30000 bytes. A budget of exactly that size has to be enough, and one byte less has to
        // refuse.
        const auto budget = pixels * static_cast<std::size_t>(channels);
        const auto decoded = DecodedImage::fromData(png, pixels, budget);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width(), picture.width);
        EXPECT_EQ(DecodedImage::fromData(png, pixels, budget - 1), std::nullopt);
    }
    // The header decides before any pixel is decoded: 8000 x 8000 pixels pass the pixel limit, but
    // at 16 bits in four channels they would take 512 MB.
    auto deep = encodePNG(picture, 4);
    // These ten bytes replace the header from byte 16 on: width and height, both 0x1F40 = 8000,
    // then the bit depth 16 and colour type 6, which is RGB with alpha. The product is 8000 * 8000
    // * 4 * 2 = 512000000 bytes.
    const std::uint8_t header[] = {0, 0, 0x1F, 0x40, 0, 0, 0x1F, 0x40, 16, 6};
    std::copy(std::begin(header), std::end(header), deep.begin() + 16);
    // Guards the point of the test: if the default pixel limit fell to 64 million or less, the
    // refusal below would no longer show that the byte budget works.
    ASSERT_LT(8000u * 8000u, DecodedImage::defaultMaxPixels);
    EXPECT_EQ(DecodedImage::fromData(deep), std::nullopt);
}

TEST(DecodedImage, ReadsAPNGWhoseFirstDataChunkIsEmpty) {
    const auto picture = drawQR(encodeQR("x"), 2);
    const auto png = encodePNG(picture);
    // An empty IDAT chunk (length, type, checksum) before the first one.
    Data withEmpty = png;
    // Walks the chunks from behind the 8-byte signature. A chunk is a 4-byte length, a 4-byte
    // type, its data and a 4-byte checksum, hence the step of 12 + length: the header chunk with
    // 13 data bytes leads from 8 to 33.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::equal(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                       "IDAT")) {
            const std::uint8_t empty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
            withEmpty.insert(withEmpty.begin() + static_cast<std::ptrdiff_t>(at), std::begin(empty), std::end(empty));
            break;
        }
        at += 12 + length;
    }
    // Proves that a data chunk was found and the empty one inserted. Without it an unchanged file
    // would decode and the test would pass without testing anything.
    ASSERT_EQ(withEmpty.size(), png.size() + 12);
    // An empty data chunk cut off in its checksum, right after the header chunk: refused, and
    // read no further than the decoder would.
    const std::uint8_t cut[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R',
                                0, 0, 0, 0x72, 0, 0, 0, 0x72, 8, 0, 0, 0, 0, 0xAA, 0xB6, 0xDA, 0xA1,
                                0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x72, 0x08};
    // The array ends after two of the four checksum bytes, so a reader that skips the empty chunk
    // by its full 12 bytes would step past the end.
    EXPECT_EQ(DecodedImage::fromData(ByteView(cut, sizeof cut)), std::nullopt);
    const auto decoded = DecodedImage::fromData(withEmpty);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width(), picture.width);
    const auto view = decoded->view();
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), view.data));
}

// Collects a PDF scan's states until it ends.
struct StatusLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> states;
    std::shared_ptr<PLVContext> last;
    std::vector<std::thread::id> threads;

    // The callback captures `this`, so the log has to outlive the scan that uses it. It runs on
    // the scan's thread while the test waits on another, which is why the fields are written under
    // the mutex.
    PLVDetector::StatusBlock block() {
        return [this](const std::shared_ptr<PLVContext>& context) {
            std::lock_guard lock(mutex);
            states.push_back(context->state());
            threads.push_back(std::this_thread::get_id());
            last = context;
            changed.notify_all();
        };
    }
    bool waitForEnd() {
        std::unique_lock lock(mutex);
        // The predicate is tested before waiting too, so a scan that ended earlier is not missed.
        // The emptiness check has to come first, as back() on an empty vector is undefined. False
        // means that no final state came within 60 seconds.
        return changed.wait_for(lock, std::chrono::seconds(60), [&] {
            return !states.empty() && states.back() != PLVContextState::running;
        });
    }
};

struct TemporaryFile {
    std::filesystem::path path;
    // The process id in the name keeps test processes running side by side from overwriting or
    // removing each other's files.
    TemporaryFile(const std::string& name, const Data& bytes)
        : path(std::filesystem::temp_directory_path() /
               ("qrbill-" + std::to_string(::getpid()) + "-" + name)) {
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before a scan can open it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    ~TemporaryFile() { std::filesystem::remove(path); }
    URL url() const { return URL::fileURL(path.string()); }
};

TEST(PLVDetector, PDFScanReportsRunningThenFinishedOnItsOwnQueue) {
    const TemporaryFile file("two-pages.pdf", billPDF({{""}, {payloadWithLines(sampleBillLines())}}));
    StatusLog log;
    PLVDetector::processPDF(file.url(), log.block(), {"CHF"});
    ASSERT_TRUE(log.waitForEnd());
    std::lock_guard lock(log.mutex);
    // Two pages give two running reports and then a single final one.
    EXPECT_EQ(log.states, (std::vector<int>{PLVContextState::running, PLVContextState::running, PLVContextState::finished}));
    for (const auto& thread : log.threads)
        EXPECT_NE(thread, std::this_thread::get_id());
    const auto objects = log.last->scannerObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(dynamic_cast<const PLVQRBill*>(objects[0].get()), nullptr);
    EXPECT_EQ(log.last->failure(), std::nullopt);
}

TEST(PLVDetector, BadPDFFilesFinishWithTheirReason) {
    Data damaged = billPDF({{payloadWithLines(sampleBillLines())}});
    // Keeps only the first third of the file and so cuts off its end, where a PDF has its trailer.
    damaged.resize(damaged.size() / 3);
    const std::vector<std::pair<const char*, Data>> files{
        {"damaged", damaged},
        {"not a PDF", dataFromString("<html>not a document</html>")},
        {"empty", {}},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const TemporaryFile file(what, bytes);
        StatusLog log;
        PLVDetector::processPDF(file.url(), log.block(), {});
        ASSERT_TRUE(log.waitForEnd());
        std::lock_guard lock(log.mutex);
        // A file that cannot be read also ends as finished, not in a state of its own. Callers
        // have to look at failure() to tell it from a readable document without a bill.
        EXPECT_EQ(log.states.back(), PLVContextState::finished);
        EXPECT_TRUE(log.last->scannerObjects().empty());
        EXPECT_TRUE(log.last->failure().has_value());
    }
    StatusLog missing;
    PLVDetector::processPDF(URL::fileURL("/nonexistent/qrbill/bill.pdf"), missing.block(), {});
    ASSERT_TRUE(missing.waitForEnd());
    EXPECT_EQ(missing.last->failure(), "The file cannot be read.");

    const TemporaryFile large("large.pdf", billPDF({{""}, {""}}));
    StatusLog tooLarge;
    PLVDetector::processPDF(large.url(), tooLarge.block(), {}, PLVPDFScanLimits{.maxBytes = 100});
    ASSERT_TRUE(tooLarge.waitForEnd());
    EXPECT_EQ(tooLarge.last->failure(), describe(PDFReadFailure::tooLarge));
}

TEST(PLVDetector, PDFScanIsBoundedInPagesAndTime) {
    const auto bytes = billPDF({{""}, {""}, {payloadWithLines(sampleBillLines())}});
    auto pages = std::make_shared<PLVContext>(0);
    PLVDetector::scanPDF(bytes, pages, {}, PLVPDFScanLimits{.maxPages = 2, .retryDPI = 0});
    EXPECT_EQ(pages->state(), PLVContextState::finished);
    EXPECT_EQ(pages->pageCount(), 3);
    // The only bill is on the third page, so an empty result together with a page count of 3 shows
    // that the scan stopped at the limit while still reporting the document's real length.
    EXPECT_EQ(pages->pagesScanned(), 2);
    EXPECT_TRUE(pages->scannerObjects().empty());

    auto time = std::make_shared<PLVContext>(0);
    // With a negative duration the time is up before the first page, and unlike a scan without
    // finds this has to leave a reason in failure().
    PLVDetector::scanPDF(bytes, time, {}, PLVPDFScanLimits{.maxDuration = std::chrono::milliseconds(-1)});
    EXPECT_EQ(time->state(), PLVContextState::finished);
    EXPECT_EQ(time->pagesScanned(), 0);
    EXPECT_TRUE(time->failure().has_value());
}

TEST(PLVDetector, PDFTimeBoundHoldsWithinAPage) {
    // A page without a bill is drawn twice, the second time at twice the resolution. On a virtual
    // clock the time runs out at the n-th look at it: the scan must end there, with the page not
    // counted, and look at the clock at most once more (no further drawing, no next page).
    const auto bytes = billPDF({{""}, {""}});
    using Clock = std::chrono::steady_clock;
    // The values start at 2 because at 1 every look would return the same late time and none would
    // seem to pass. With 2, the first look gives the start and the second lies a full second
    // later, far beyond the 10 ms allowed.
    for (int upAt : {2, 3, 4, 5}) {
        SCOPED_TRACE("time up at look " + std::to_string(upAt));
        int looks = 0;
        const Clock::time_point start{};
        PLVPDFScanLimits limits{.maxDuration = std::chrono::milliseconds(10)};
        limits.now = [&] { return ++looks < upAt ? start : start + std::chrono::seconds(1); };
        auto bounded = std::make_shared<PLVContext>(0);
        PLVDetector::scanPDF(bytes, bounded, {}, limits);
        EXPECT_EQ(bounded->state(), PLVContextState::finished);
        EXPECT_EQ(bounded->pagesScanned(), 0) << "the first page was not read to its end";
        EXPECT_TRUE(bounded->failure().has_value());
        EXPECT_LE(looks, upAt + 1);
    }

    // With time enough, both pages are read at both resolutions.
    int looks = 0;
    PLVPDFScanLimits ample{.maxDuration = std::chrono::milliseconds(10)};
    // The clock moves one microsecond per look, so the limit of 10 ms would take 10000 looks to
    // reach.
    ample.now = [&] { return Clock::time_point{} + std::chrono::microseconds(++looks); };
    auto whole = std::make_shared<PLVContext>(0);
    PLVDetector::scanPDF(bytes, whole, {}, ample);
    EXPECT_EQ(whole->pagesScanned(), 2);
    EXPECT_FALSE(whole->failure().has_value());
}

TEST(PLVDetector, CancelledPDFScanReportsCancelled) {
    const auto bytes = billPDF({{""}, {""}, {payloadWithLines(sampleBillLines())}});
    PLVPDFScan scan;
    std::vector<int> states;
    auto context = std::make_shared<PLVContext>(0);
    PLVDetector::scanPDF(bytes, context, {}, PLVPDFScanLimits{.retryDPI = 0}, &scan,
                         [&](const std::shared_ptr<PLVContext>& c) {
                             // Cancelling from within the callback happens on the scanning thread
                             // itself, between two pages. The final report still shows one page
                             // scanned, so cancel() is called a second time there and has to bear
                             // it.
                             states.push_back(c->state());
                             if (c->pagesScanned() == 1)
                                 scan.cancel();
                         });
    EXPECT_EQ(states, (std::vector<int>{PLVContextState::running, PLVContextState::running, PLVContextState::cancelled}));
    EXPECT_EQ(context->pagesScanned(), 1);
}

TEST(PLVDetector, PictureContextIsFinishedWithItsFinds) {
    PLVContext empty(0);
    const auto blank = DecodedImage::fromGray(std::vector<std::uint8_t>(100 * 100, 255), 100, 100);
    EXPECT_FALSE(PLVDetector::qRCodesFromImage(blank, empty, {}));
    // Finding nothing gives false as the return value, yet the context still has to reach its end
    // state.
    EXPECT_EQ(empty.state(), PLVContextState::finished);
    EXPECT_TRUE(empty.scannerObjects().empty());
}

} // namespace
} // namespace hvk
