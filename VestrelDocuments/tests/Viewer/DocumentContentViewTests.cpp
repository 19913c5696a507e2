// The document viewer's screen: the document once its bytes are in, shared unchanged; the banners
// for a file that never gets ready, a document that is no PDF and a document that is not found;
// the title and the close button by how the screen was opened.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FakeActivitySheet.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDocuments/Viewer/DocumentContentView.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"
#include "pdf/PDFView.h"
#include "pdf/testing/SamplePDF.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// Builds the answer used for both the preparation and the state requests, where only the progress
// decides what follows: in these tests 100 leads straight to the download, while 40 leads to the
// state request.
DocumentDownloadResponse viewedDownload(std::int64_t progress) {
    DocumentDownloadResponse response;
    response.progress = progress;
    response.downloadId = "DL-7";
    response.links = DocumentDownloadResponseLinks{Link{"/edocuments/DOC-7"}};
    return response;
}

// Hosts the viewer with its four requests answered by hand. The service lambdas capture `this`, so
// an instance must stay where it was built. The model and host are declared last and are therefore
// destroyed first, while the scheduler and subjects they use still exist.
struct ShownViewer {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<DocumentsResponse::Document, Error> details;
    PassthroughSubject<DocumentDownloadResponse, Error> prepared;
    PassthroughSubject<DocumentDownloadResponse, Error> state;
    PassthroughSubject<Data, Error> downloaded;
    std::shared_ptr<DocumentContentViewModel> model;
    std::unique_ptr<TestHost> host;

    // A name with no push flag stands for opening from a row; no name with `true` stands for
    // opening from a route, which brings the close button.
    ShownViewer(std::optional<std::string> name, std::optional<bool> isDetailPush) {
        fixtures::useDesignFonts();
        loadingtest::ensureServerConfig();
        // The login state is process-wide, so the destructor has to put it back or the next test
        // in the binary would start logged in.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        // Each service ignores its argument and reads the member at the moment of the call, so a
        // test that assigns a new subject changes what the next request gets.
        model = std::make_shared<DocumentContentViewModel>(
            "DOC-7", std::move(name), isDetailPush,
            DocumentContentViewModel::Services{
                .getDocumentDetails = [this](const std::string&) { return details; },
                .prepareDocumentDownload = [this](const std::string&) { return prepared; },
                .getDownloadState = [this](const std::string&) { return state; },
                .downloadDocument = [this](const std::string&) { return downloaded; },
                .delayTime = 1000,
                .maxTries = 2,
                .scheduler = scheduler});
        // The view's factory captures its own shared pointer and returns the very model the test
        // holds, so calls on `model` act on the screen being shown.
        auto shared = model;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(DocumentContentView{[shared] { return shared; }})))
                // The document is read at once and its pages come with the test's scheduler.
                .environment<PDFServicesKey>(PDFServices{ImmediateScheduler::shared(), scheduler, nullptr})
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        // Lets the first appearance run its requests before a test sends anything, since a
        // passthrough subject keeps no value for a later subscriber.
        settle();
    }
    // The body runs before any member is destroyed, so the hosted screen still exists when the
    // login state changes.
    ~ShownViewer() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    // Alternates test time with the host's work, because one can queue the other. One call moves
    // the clock by 4 x 100 ms = 400 ms, which counts towards any delay the model is waiting on.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance(100ms);
            host->runUntilIdle();
        }
    }
    // Plays a complete successful request: one value, then the finish. The subject is used up
    // afterwards, so a second request needs a new one; failures are sent on the subject directly.
    template <class T> void answer(PassthroughSubject<T, Error>& subject, T value) {
        subject.send(std::move(value));
        subject.send(Completion<Error>::finished());
        settle();
    }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
};

TEST(DocumentViewerView, TheDocumentShowsOnceItsBytesAreInAndIsSharedUnchanged) {
    // Declared before the viewer so that it is destroyed after it and covers every share made by
    // the screen.
    fixtures::ActivitySheetScope device;
    ShownViewer shown("Kontoauszug November 2026", std::nullopt);
    EXPECT_TRUE(shown.host->exists(byText("Kontoauszug November 2026"))) << "the row's name is the title";
    EXPECT_FALSE(shown.host->find(byIdentifier("document_content_share")).isEnabled()) << "before the bytes";
    EXPECT_TRUE(
        fixtures::isFittedShareIcon(shown.host->find(byIdentifier("document_content_share")).element()));
    EXPECT_FALSE(shown.has("document_content_close")) << "opened from a row";
    EXPECT_FALSE(shown.has("document_content_viewer"));
    // With progress 100 the download follows without any answer on `state`.
    shown.answer(shown.prepared, viewedDownload(100));
    // Kept by the test and passed on as a copy, so the shared bytes can be compared with the
    // original at the end.
    const auto pdf = fixtures::samplePDF({.pages = 3, .title = "Kontoauszug"});
    shown.answer(shown.downloaded, pdf);
    ASSERT_TRUE(shown.has("document_content_viewer"));
    EXPECT_FALSE(shown.host->exists(byText(L10n::documents_viewer_document_unreadable_message())));
    EXPECT_FALSE(shown.host->exists(byText(L10n::pdf_document_cannot_be_downloaded_message())));
    shown.host->find(byIdentifier("document_content_share")).tap();
    shown.settle();
    // Must stop the test on a mismatch, as the next line indexes the first sheet.
    ASSERT_EQ(device.sheet->sheets.size(), 1u);
    const auto& item = device.sheet->sheets[0]->items.at(0);
    EXPECT_EQ(item.kind, ActivityItem::Kind::data);
    EXPECT_EQ(item.bytes, pdf);
}

TEST(DocumentViewerView, BadFilesEndInABannerNotInAnEmptyScreenOrSheet) {
    {
        fixtures::ActivitySheetScope device;
        ShownViewer notPdf("Belastungsanzeige", std::nullopt);
        notPdf.answer(notPdf.prepared, viewedDownload(100));
        // The download itself succeeds here; only the content is wrong, so the banner has to come
        // from reading the bytes and not from a failed request.
        notPdf.answer(notPdf.downloaded, dataFromString("<html>Gateway Timeout</html>"));
        EXPECT_TRUE(notPdf.host->exists(byText(L10n::documents_viewer_document_unreadable_message())));
        EXPECT_FALSE(notPdf.has("document_content_viewer"));
        EXPECT_FALSE(notPdf.host->find(byIdentifier("document_content_share")).isEnabled())
            << "nothing to share: no empty sheet";
        EXPECT_TRUE(device.sheet->sheets.empty());
    }
    // Each reason in its own words: a locked or too large document is not called damaged.
    const std::vector<std::pair<Data, std::string>> reasons{
        {fixtures::samplePDF({.passwordProtected = true}), L10n::documents_viewer_document_locked_message()},
        {Data(PDFLimits{}.maxBytes + 1, '%'), L10n::documents_viewer_document_too_large_message()},
        {fixtures::samplePDF({.pages = PDFLimits{}.maxPages + 1}),
         L10n::documents_viewer_document_too_large_message()},
        {Data{0x8E, 0x00, 0xFF, 0x13, 0x37}, L10n::documents_viewer_document_unreadable_message()},
    };
    // Both limits are passed by exactly one, a byte or a page. The oversized data is only '%'
    // characters and so no readable PDF either, which means its size has to be reported ahead of
    // its content.
    for (const auto& [bytes, text] : reasons) {
        ShownViewer bad("Kontoauszug", std::nullopt);
        bad.answer(bad.prepared, viewedDownload(100));
        bad.answer(bad.downloaded, bytes);
        EXPECT_TRUE(bad.host->exists(byText(text))) << text;
        // The identifier is the same for every reason; only the text tells them apart.
        EXPECT_TRUE(bad.has("document_content_unreadable")) << text;
        EXPECT_FALSE(bad.has("document_content_viewer")) << text;
    }
    {
        ShownViewer neverReady("Vermögensbericht", std::nullopt);
        // Progress 40 sends the model on to the state request, and the state answer repeats 40, so
        // the document never becomes ready.
        neverReady.answer(neverReady.prepared, viewedDownload(40));
        neverReady.answer(neverReady.state, viewedDownload(40));
        // Each round moves the clock by 1 s plus the 400 ms of `settle`, 4.2 s in all, to let the
        // model use up its two tries.
        for (int tick = 0; tick < 3; ++tick) {
            neverReady.scheduler->advance(1s);
            neverReady.settle();
        }
        EXPECT_TRUE(neverReady.host->exists(byText(L10n::pdf_document_cannot_be_downloaded_message())));
        // Giving up must also end the loading state, otherwise a spinner would stay along with the
        // banner.
        EXPECT_FALSE(neverReady.model->isLoading.value());
    }
}

// Guards the identity of the document view: a banner appearing above it must not rebuild it, or
// the user's scroll would act on a view that is gone.
TEST(DocumentViewerView, TheDocumentScrolledAsAFailureComesAboveItIsStillTheSame) {
    struct Case {
        const char* name;
        std::function<void(ShownViewer&, const Error&)> fails; // after the screen shows again
    };
    const std::vector<Case> cases{
        {"the preparation failing",
         [](ShownViewer& shown, const Error& error) {
             shown.prepared.send(Completion<Error>::failure(error));
             shown.settle();
         }},
        {"the state request failing",
         [](ShownViewer& shown, const Error& error) {
             // The preparation has to succeed with less than 100 first, as 100 would go to the
             // download and never reach the state request.
             shown.answer(shown.prepared, viewedDownload(40));
             shown.state.send(Completion<Error>::failure(error));
             shown.settle();
         }},
    };
    APIError unavailable;
    unavailable.status = 503;
    // This title is the text looked for in the banner below.
    unavailable.title = "Gerade nicht erreichbar";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownViewer shown("Kontoauszug November 2026", std::nullopt);
        shown.answer(shown.prepared, viewedDownload(100));
        shown.answer(shown.downloaded, fixtures::samplePDF({.pages = 3, .title = "Kontoauszug"}));
        // The last of the three pages is checked, so the whole document is in place before the
        // failure.
        ASSERT_TRUE(shown.has("pdf_page_3"));
        // This handle is taken before the failure and used again after it, which is what a scroll
        // in progress amounts to.
        const auto pages = shown.host->find(byIdentifier("document_viewer"));
        const auto before = pages.id();

        // Shown again, the screen prepares the document again; that fails while the user scrolls.
        shown.prepared = {};
        // The first showing already finished `prepared`, so the second needs new subjects, and
        // they must be in place before `appear` makes its requests.
        shown.state = {};
        shown.model->appear();
        shown.settle();
        c.fails(shown, Error(unavailable));
        // Proves that the failure reached the screen; without it the checks below would also pass
        // if nothing had happened.
        ASSERT_TRUE(shown.host->exists(byText("Gerade nicht erreichbar")));
        EXPECT_TRUE(shown.has("pdf_page_3"));
        // A rebuilt viewer would show page 3 as well, so only the unchanged id shows that it is
        // the same view.
        EXPECT_EQ(shown.host->find(byIdentifier("document_viewer")).id(), before);
        EXPECT_NO_THROW(pages.scrollTo(400)) << "the scroll went nowhere";
    }
}

TEST(DocumentViewerView, FromARouteTheTitleStaysEmptyAndAMissingDocumentIsSaidSo) {
    ShownViewer shown(std::nullopt, true);
    EXPECT_TRUE(shown.has("document_content_close"));
    APIError missing;
    missing.status = 404;
    // Without a name the details are requested first, so this failure ends the flow before any
    // preparation.
    shown.details.send(Completion<Error>::failure(Error(missing)));
    shown.settle();
    EXPECT_TRUE(shown.host->exists(byText(L10n::pdf_document_not_found_message())));
    // The button is absent here, unlike the row case, where it is present but disabled until the
    // bytes arrive.
    EXPECT_FALSE(shown.has("document_content_share")) << "no share button while the details failed";
}

} // namespace
} // namespace hvk
