// The PDF view: pages drawn at the screen's width times the device's scale and served while the
// view lives, the outcome reported once, the one-page mode, and the clear page.
#include "pdf/PDFView.h"
#include "pdf/testing/SamplePDF.h"

#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"
#include "shell/ServedResources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hvk {
namespace pdf_view_tests {

using fixtures::samplePDF;

// Reading runs at once and delivery waits for the test, so a test can look at the state in
// between. The views call back into this object and use its resources, so it has to be declared
// before the host and outlive it.
struct Harness {
    ServedResources resources{64 * 1024 * 1024};
    std::shared_ptr<TestScheduler> delivery = std::make_shared<TestScheduler>();
    std::vector<PDFReadOutcome> outcomes;

    AnyView view(Data bytes, PDFViewOptions options = {}) {
        PDFView pdf;
        pdf.bytes = std::make_shared<const Data>(std::move(bytes));
        pdf.options = options;
        // Collects the outcomes instead of keeping the last one, so that a second report would
        // show.
        pdf.onRead = [this](const PDFReadOutcome& outcome) { outcomes.push_back(outcome); };
        return AnyView(pdf).environment<PDFServicesKey>(
            PDFServices{ImmediateScheduler::shared(), delivery, &resources});
    }
    // Hands over the waiting results first, then lets the host settle so that its tree shows them.
    void deliver(TestHost& host) {
        delivery->advance();
        host.runUntilIdle();
    }
};

/// The width of the PNG behind the n-th shown page (from its header).
int servedWidth(const ServedResources& resources, const std::string& path) {
    // A PNG has an 8-byte signature, then 8 bytes of chunk length and name, then width and height
    // of 4 bytes each: 24 in all. Anything shorter, or a path not served, gives -1.
    auto served = resources.find(path);
    if (!served || served->bytes.size() < 24)
        return -1;
    const auto& b = served->bytes;
    // The width is stored with its highest byte first: 00 00 01 90 is 256 + 144 = 400.
    return (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
}

TEST(PDFView, PagesAreDrawnAtTheScreenWidthTimesTheDeviceScaleAndReportedOnce) {
    Harness harness;
    TestHost host(
        harness.view(samplePDF({.pages = 2, .title = "Scaled"}), {.pointWidth = 200, .displayScale = 2}));
    // The results are still waiting at this point, so nothing is reported and no page is shown.
    EXPECT_TRUE(harness.outcomes.empty());
    EXPECT_FALSE(host.exists(byIdentifier("pdf_page_1")));
    harness.deliver(host);
    ASSERT_EQ(harness.outcomes.size(), 1u);
    auto* info = std::get_if<PDFDocumentInfo>(&harness.outcomes[0]);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->pageCount, 2);
    EXPECT_EQ(info->title, std::optional<std::string>("Scaled"));
    // The value of an image element is the path under which its page is served. 200 points at a
    // scale of 2 make 400 pixels.
    auto images = host.findAll(byKind(ElementKind::asyncImage));
    ASSERT_EQ(images.size(), 2u);
    for (auto& image : images)
        EXPECT_EQ(servedWidth(harness.resources, image.value()), 400);
    // Rendering again reads nothing again.
    host.viewHost().render();
    harness.deliver(host);
    EXPECT_EQ(harness.outcomes.size(), 1u);
    // Still one image per page: a second drawing would have added to them.
    EXPECT_EQ(harness.resources.count(), 2u);
}

TEST(PDFView, TheSinglePageModeShowsTheFirstPageOnly) {
    Harness harness;
    TestHost host(harness.view(samplePDF({.pages = 3}), {.displayMode = PDFDisplayMode::singlePage}));
    harness.deliver(host);
    EXPECT_TRUE(host.exists(byIdentifier("pdf_page_1")));
    EXPECT_FALSE(host.exists(byIdentifier("pdf_page_2")));
}

TEST(PDFView, ADocumentBeyondTheLimitsShowsTheClearPageWithItsReason) {
    struct Case {
        const char* what;
        Data bytes;
        PDFLimits limits;
        PDFReadFailure failure;
    };
    // The failing limits belong to the view's options here, so these cases also show that the view
    // passes them on to the reader.
    const std::vector<Case> cases = {
        {"garbage", dataFromString("GIF89a"), {}, PDFReadFailure::unreadable},
        {"too many pages", samplePDF({.pages = 3}), {.maxPages = 2}, PDFReadFailure::tooManyPages},
        {"too large", samplePDF({.pages = 1}), {.maxBytes = 100}, PDFReadFailure::tooLarge},
    };
    for (const auto& c : cases) {
        Harness harness;
        TestHost host(harness.view(c.bytes, {.limits = c.limits}));
        harness.deliver(host);
        ASSERT_EQ(harness.outcomes.size(), 1u) << c.what;
        // Throws if the outcome is a document, which fails the test as well.
        EXPECT_EQ(std::get<PDFReadFailure>(harness.outcomes[0]), c.failure) << c.what;
        EXPECT_TRUE(host.exists(byIdentifier("pdf_failure"))) << c.what;
        EXPECT_TRUE(host.exists(byText(describe(c.failure)))) << c.what;
        // A refused document leaves no images behind in the served resources.
        EXPECT_EQ(harness.resources.count(), 0u) << c.what;
    }
}

TEST(PDFView, ResultsThatArriveAfterTheViewHasGoneAreDroppedWithTheirImages) {
    Harness harness;
    {
        // The inner block ends the host's life while the harness and its waiting deliveries live
        // on.
        TestHost host(harness.view(samplePDF({.pages = 2})));
        // Read and drawn, not yet delivered: the view goes first.
        EXPECT_GT(harness.delivery->pendingCount(), 0u);
    }
    // Runs the late deliveries with the view gone: they may neither call onRead nor leave their
    // pages served.
    harness.delivery->advance();
    EXPECT_TRUE(harness.outcomes.empty());
    EXPECT_EQ(harness.resources.count(), 0u);
}

} // namespace pdf_view_tests
} // namespace hvk
