// The key-information document's screen: its title, the failure banner, the viewer once the
// document is in, and the share sheet that offers only a readable PDF.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FakeActivitySheet.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/SecurityDocument/SecurityDocumentContentView.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// A one-page PDF, as small as a reader accepts.
Data minimalPdfDocument() {
    // Array order fixes the object numbers. Object 1 points at 2, which lists 3, and the
    // cross-reference table below gives offsets in this same order, so a new object goes at the
    // end with the next number and raises both counts of 4 below.
    const std::string objects[] = {
        "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n",
        "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n",
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (const auto& object : objects) {
        // Measured before the object is appended, so it is where the object starts. The header
        // line is 9 bytes long, which puts object 1 at offset 9; that object is 43 bytes long,
        // which puts object 2 at 52.
        offsets.push_back(pdf.size());
        pdf += object;
    }
    // Taken before the table is written, because startxref at the end of the file has to give the
    // byte where the word xref begins.
    const auto xref = pdf.size();
    // Four entries: the free entry numbered 0, which the format requires, and the three objects.
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (auto offset : offsets) {
        // A table entry is exactly 20 bytes: ten digits, a space, five digits, a space, n, a space
        // and the newline. The 21st char holds the terminating zero. Offset 9 becomes "0000000009
        // 00000 n ".
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer<</Size 4/Root 1 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return dataFromString(pdf);
}

// Puts the screen over two subjects that the test drives by hand, one for the preparation and one
// for the download. The host is declared last and so is destroyed first, while the model, subjects
// and scheduler it depends on still exist. The service lambdas capture this, which holds because
// the unique_ptr and the declared destructor leave the struct neither copyable nor movable.
struct ShownDocument {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<DocumentDownloadResponse, Error> prepared;
    PassthroughSubject<Data, Error> downloaded;
    std::shared_ptr<SecurityDocumentContentViewModel> model;
    std::unique_ptr<TestHost> host;

    explicit ShownDocument(std::optional<std::string> name) {
        fixtures::useDesignFonts();
        loadingtest::ensureServerConfig();
        // Set before the model is built, so that the model starts inside a session. AppCore is
        // shared by the whole process, hence the reset in the destructor.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        model = std::make_shared<SecurityDocumentContentViewModel>(
            "SEC-1203", std::move(name),
            SecurityDocumentContentViewModel::Services{
                .prepare = [this](const std::string&) { return prepared; },
                .download = [this](const std::string&) { return downloaded; },
                .delayTime = 1000,
                .maxTries = 3,
                .scheduler = scheduler});
        // The view's factory holds its own shared pointer to this model, so the screen and the
        // test look at the same instance.
        auto shared = model;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(SecurityDocumentContentView{[shared] { return shared; }}))));
        settle();
    }
    ~ShownDocument() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    // Moves virtual time on by 4 x 100 ms, letting the host work after each step, since an update
    // on one side may schedule more work on the other. No real time is waited for.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance(100ms);
            host->runUntilIdle();
        }
    }
    // Answers the preparation step: full progress, a link to the file and the end of the stream.
    // It settles before returning, so the model can react to the link before a test sends anything
    // through downloaded.
    void ready() {
        DocumentDownloadResponse response;
        response.progress = 100;
        response.links = DocumentDownloadResponseLinks{Link{"/kid/SEC-1203.pdf"}};
        prepared.send(response);
        prepared.send(Completion<Error>::finished());
        settle();
    }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
};

TEST(SecurityDocumentView, TheDownloadedDocumentShowsInTheViewerAndIsOfferedForSharing) {
    // Declared before the screen and therefore destroyed after it, so the recording sheet is in
    // place for as long as the screen may present one.
    fixtures::ActivitySheetScope device;
    ShownDocument shown("Anlagefonds");
    EXPECT_TRUE(shown.host->exists(byText("Anlagefonds"))) << "the name as given, as the title";
    EXPECT_FALSE(shown.has("security_document_viewer"));
    shown.ready();
    shown.downloaded.send(minimalPdfDocument());
    shown.downloaded.send(Completion<Error>::finished());
    shown.settle();
    // Fatal, because the steps below make sense just once the document is in. The same goes for
    // the two size checks further down, which guard the indexing into the recorded sheets.
    ASSERT_TRUE(shown.has("security_document_viewer"));
    EXPECT_FALSE(shown.has("security_document_error"));
    EXPECT_TRUE(
        fixtures::isFittedShareIcon(shown.host->find(byIdentifier("security_document_share")).element()));
    shown.host->find(byIdentifier("security_document_share")).tap();
    shown.settle();
    ASSERT_EQ(shown.host->presented().size(), 1u);
    ASSERT_EQ(device.sheet->sheets.size(), 1u);
    const auto& item = device.sheet->sheets[0]->items.at(0);
    EXPECT_EQ(item.kind, ActivityItem::Kind::data);
    EXPECT_EQ(item.bytes, minimalPdfDocument()) << "the document, unchanged";
}

TEST(SecurityDocumentView, SharingBeforeTheDocumentIsInOffersNothing) {
    fixtures::ActivitySheetScope device;
    ShownDocument shown("Anlagefonds");
    // The share button is there from the start; neither subject has sent anything yet, so the tap
    // finds no document to offer.
    shown.host->find(byIdentifier("security_document_share")).tap();
    shown.settle();
    EXPECT_TRUE(device.sheet->sheets.empty());
}

TEST(SecurityDocumentView, AFailedDownloadShowsTheBannerAndWithoutANameTheTitleIsTheScreens) {
    ShownDocument shown(std::nullopt);
    EXPECT_TRUE(shown.host->exists(byText(L10n::trading_module_securities_details_title())));
    shown.ready();
    // The preparation has succeeded by now, so this failure belongs to the download step alone and
    // must still reach the banner.
    shown.downloaded.send(Completion<Error>::failure(Error(APIError::general())));
    shown.settle();
    ASSERT_TRUE(shown.has("security_document_error"));
    EXPECT_TRUE(shown.host->exists(byText(L10n::pdf_download_failed_try_later_message())));
    EXPECT_FALSE(shown.has("security_document_viewer"));
}

} // namespace
} // namespace hvk
