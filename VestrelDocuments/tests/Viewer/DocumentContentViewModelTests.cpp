// The document viewer's download: the preparation when the screen appears, the polling of the
// download state at a sound interval until the file is ready (and giving up after the configured
// tries), the details first when opened from a route, the not-found banner, bytes that are no
// readable PDF, and the loading flag that never hides a running call.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelDocuments/Viewer/DocumentContentViewModel.h"
#include "dispatch/TestScheduler.h"
#include "pdf/testing/SamplePDF.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using ContentModel = DocumentContentViewModel;

// With the defaults, a progress of 100 describes a finished file. There are two ways to leave out
// the address: withLinks set to false leaves the links unset altogether, while a null href gives
// links without an address in them.
DocumentDownloadResponse viewerDownloadState(std::int64_t progress,
                                             std::optional<std::string> href = "/edoc/DOC-1.pdf",
                                             std::string downloadId = "DL-1", bool withLinks = true) {
    DocumentDownloadResponse response;
    response.progress = progress;
    response.downloadId = std::move(downloadId);
    if (withLinks)
        response.links = DocumentDownloadResponseLinks{Link{std::move(href)}};
    return response;
}

// The id is the caller's choice so that it can differ from the one requested, which shows which of
// the two the model goes on with.
DocumentsResponse::Document viewerDetailsOf(std::string id) {
    DocumentsResponse::Document document;
    document.id = std::move(id);
    document.documentName = "Kontoauszug";
    return document;
}

// Only the status is set, so a difference in how the model reacts between two cases comes from the
// status alone.
Error viewerApiError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}

// delayTime is in milliseconds, and the model turns it into whole seconds. maxTries counts state
// calls, failed and unanswered ones included.
struct ViewerOptions {
    std::optional<bool> isDetailPush = std::nullopt;
    std::int64_t delayTime = 2000;
    std::int64_t maxTries = 5;
};

/// The viewer's model with every call answered by the test, in virtual time.
struct ViewerHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    // A service call adds one entry to its request list and one to the matching answer list, so
    // entries at the same index belong to the same call.
    std::vector<std::string> detailRequests, prepareRequests, stateRequests, downloadRequests;
    std::vector<PassthroughSubject<DocumentsResponse::Document, Error>> detailAnswers;
    std::vector<PassthroughSubject<DocumentDownloadResponse, Error>> prepareAnswers, stateAnswers;
    std::vector<PassthroughSubject<Data, Error>> downloadAnswers;
    // Declared last and so released before the vectors that the service callbacks append to.
    std::shared_ptr<ContentModel> model;

    explicit ViewerHarness(ViewerOptions options = {}) {
        loadingtest::ensureServerConfig();
        // The session state is shared by the whole process. It is set before the model is built,
        // so the model starts out logged in.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        ContentModel::Services services{
            .getDocumentDetails =
                [this](const std::string& id) { return record(detailRequests, detailAnswers, id); },
            .prepareDocumentDownload =
                [this](const std::string& id) { return record(prepareRequests, prepareAnswers, id); },
            .getDownloadState =
                [this](const std::string& id) { return record(stateRequests, stateAnswers, id); },
            .downloadDocument =
                [this](const std::string& href) { return record(downloadRequests, downloadAnswers, href); },
            .delayTime = options.delayTime,
            .maxTries = options.maxTries,
            .scheduler = scheduler};
        model = std::make_shared<ContentModel>("DOC-1", std::string("Kontoauszug"), options.isDetailPush,
                                               std::move(services));
        settle();
    }
    // Resets the shared state so that the next test does not begin logged in. The body runs before
    // the members go, so a model still held here lives through the change. Where a test has two
    // harnesses, the first one destroyed ends the session for both.
    ~ViewerHarness() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }

    // Shared by the four services. The returned publisher is made from the subject just stored, so
    // what a test later sends to that entry reaches the model.
    template <class T>
    AnyPublisher<T, Error> record(std::vector<std::string>& requests,
                                  std::vector<PassthroughSubject<T, Error>>& answers,
                                  const std::string& argument) {
        requests.push_back(argument);
        answers.emplace_back();
        return answers.back();
    }
    // Lets chained work finish, such as an answer that starts the next call. It must not move
    // virtual time, because the tests measure the polling interval to the millisecond.
    void settle() {
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
    void advance(Scheduler::Duration interval) {
        scheduler->advance(interval);
        settle();
    }
    void appear() {
        model->appear();
        settle();
    }
    // Answers the latest call of its kind and completes it. A call must have gone out before,
    // since back() on an empty vector is undefined. Earlier calls left open have to be addressed
    // through their own entry.
    template <class T> void answer(std::vector<PassthroughSubject<T, Error>>& answers, const T& value) {
        answers.back().send(value);
        answers.back().send(Completion<Error>::finished());
        settle();
    }
    template <class T> void fail(std::vector<PassthroughSubject<T, Error>>& answers, Error error) {
        answers.back().send(Completion<Error>::failure(std::move(error)));
        settle();
    }
};

// The shortest way to a document: one preparation that already reports 100 with an address, then
// one download from that address. The 30 s at the end span many polling intervals and would reveal
// a timer left running.
TEST(DocumentViewer, AReadyPreparationFetchesTheBytesWithoutPolling) {
    ViewerHarness h;
    h.appear();
    ASSERT_EQ(h.prepareRequests, std::vector<std::string>{"DOC-1"});
    h.answer(h.prepareAnswers, viewerDownloadState(100));
    EXPECT_TRUE(h.stateRequests.empty());
    EXPECT_FALSE(h.model->isPolling());
    ASSERT_EQ(h.downloadRequests, std::vector<std::string>{"/edoc/DOC-1.pdf"});
    const auto pdf = fixtures::samplePDF({.pages = 3});
    h.answer(h.downloadAnswers, pdf);
    ASSERT_TRUE(h.model->documentData->has_value());
    EXPECT_EQ(*h.model->documentData.value(), pdf);
    EXPECT_TRUE(h.model->hasReadableDocument());
    EXPECT_FALSE(h.model->documentUnreadable.value());
    h.advance(30s);
    EXPECT_TRUE(h.stateRequests.empty());
    EXPECT_EQ(h.prepareRequests.size(), 1u);
}

// With a delay of 2000 the state calls fall at 0, 2 and 4 s. The interval is checked from both
// sides: one call after 1999 ms, the second 1 ms later. The id polled is the one from the
// preparation's answer.
TEST(DocumentViewer, PollsTheStateAtOnceThenEachIntervalUntilReady) {
    ViewerHarness h;
    h.appear();
    h.answer(h.prepareAnswers, viewerDownloadState(40));
    ASSERT_EQ(h.stateRequests, std::vector<std::string>{"DL-1"}) << "the first state call goes out at once";
    EXPECT_TRUE(h.model->isPolling());
    h.answer(h.stateAnswers, viewerDownloadState(60));
    h.advance(1999ms);
    EXPECT_EQ(h.stateRequests.size(), 1u);
    h.advance(1ms);
    ASSERT_EQ(h.stateRequests.size(), 2u) << "the next one a whole interval later";
    // Another download id in a state answer does not change the id polled.
    h.answer(h.stateAnswers, viewerDownloadState(80, "/edoc/DOC-1.pdf", "OTHER"));
    h.advance(2s);
    ASSERT_EQ(h.stateRequests, (std::vector<std::string>{"DL-1", "DL-1", "DL-1"}));
    h.answer(h.stateAnswers, viewerDownloadState(100));
    EXPECT_EQ(h.downloadRequests, std::vector<std::string>{"/edoc/DOC-1.pdf"});
    EXPECT_FALSE(h.model->isPolling());
    h.advance(60s);
    EXPECT_EQ(h.stateRequests.size(), 3u) << "no state call once the file is ready";
}

// Each case gives the first state call an answer that is almost ready. 101 is among them because
// ready means exactly 100, not 100 or more. An answer that is not ready must leave the polling as
// it was, with the next call 2 s later.
TEST(DocumentViewer, OnlyAProgressOf100WithAnAddressIsReady) {
    struct NotReady {
        const char* what;
        DocumentDownloadResponse answer;
    };
    const std::vector<NotReady> cases{{"no links", viewerDownloadState(100, std::nullopt, "DL-1", false)},
                                      {"no href", viewerDownloadState(100, std::nullopt)},
                                      {"99", viewerDownloadState(99)},
                                      {"101", viewerDownloadState(101)}};
    for (const auto& notReady : cases) {
        ViewerHarness h;
        h.appear();
        h.answer(h.prepareAnswers, viewerDownloadState(10));
        h.answer(h.stateAnswers, notReady.answer);
        EXPECT_TRUE(h.downloadRequests.empty()) << notReady.what;
        EXPECT_TRUE(h.model->isPolling()) << notReady.what;
        h.advance(2s);
        EXPECT_EQ(h.stateRequests.size(), 2u) << notReady.what << ": polling goes on";
    }
}

// The configured milliseconds are cut to whole seconds and then raised to at least one: 3999 gives
// 3000 ms, while 999 would give 0 and is raised to 1000 ms, as 0 and -20 are. An interval of zero
// would send state calls without a pause.
TEST(DocumentViewer, TheIntervalIsInWholeSecondsAndNeverUnderOne) {
    const std::vector<std::pair<std::int64_t, std::chrono::milliseconds>> cases{
        {2500, 2000ms}, {2000, 2000ms}, {3999, 3000ms}, {999, 1000ms}, {0, 1000ms}, {-20, 1000ms}};
    for (const auto& [configured, expected] : cases) {
        ViewerHarness h({.delayTime = configured, .maxTries = 10});
        EXPECT_EQ(h.model->pollingInterval(), expected) << configured;
        h.appear();
        h.answer(h.prepareAnswers, viewerDownloadState(10));
        h.advance(expected - 1ms);
        EXPECT_EQ(h.stateRequests.size(), 1u) << configured << ": no busy loop";
        h.advance(1ms);
        EXPECT_EQ(h.stateRequests.size(), 2u) << configured;
    }
}

// With three tries at 1 s the calls go out at 0, 1 and 2 s, and the model gives up at 3 s. The
// third call is never answered in time, yet it gets a whole interval before that happens, which is
// why the flag is still down right after it goes out.
TEST(DocumentViewer, ADownloadThatNeverGetsReadyEndsWithTheCannotBeDownloadedBanner) {
    ViewerHarness h({.delayTime = 1000, .maxTries = 3});
    h.appear();
    h.answer(h.prepareAnswers, viewerDownloadState(10));
    h.answer(h.stateAnswers, viewerDownloadState(20));
    h.advance(1s);
    h.fail(h.stateAnswers, viewerApiError(503)); // a failed state call counts as a try and polling goes on
    h.advance(1s);
    ASSERT_EQ(h.stateRequests.size(), 3u);
    EXPECT_FALSE(h.model->downloadGaveUp.value());
    h.advance(1s);
    EXPECT_TRUE(h.model->downloadGaveUp.value());
    EXPECT_FALSE(h.model->isPolling());
    // The loading flag follows with a short delay, so the check waits 200 ms after the model has
    // given up.
    h.advance(200ms);
    EXPECT_FALSE(h.model->isLoading.value()) << "no endless spinner";
    // The last state call was still running: its late ready answer starts nothing.
    h.stateAnswers.back().send(viewerDownloadState(100));
    h.settle();
    h.advance(30s);
    EXPECT_EQ(h.stateRequests.size(), 3u);
    EXPECT_TRUE(h.downloadRequests.empty());

    // The next appearance tries afresh.
    h.appear();
    // The flag must drop with the appearance itself; the second preparation has not been answered
    // yet.
    EXPECT_FALSE(h.model->downloadGaveUp.value());
    EXPECT_EQ(h.prepareRequests.size(), 2u);
}

// The second appearance comes with no disappear() in between and with the first preparation still
// open, and it must send its own request all the same.
TEST(DocumentViewer, SendsNothingBeforeItAppearsAndPreparesAgainOnEachAppearance) {
    ViewerHarness h;
    h.advance(10s);
    EXPECT_TRUE(h.prepareRequests.empty()) << "a row builds the model long before anyone opens it";
    EXPECT_TRUE(h.detailRequests.empty());
    h.appear();
    h.appear();
    EXPECT_EQ(h.prepareRequests, (std::vector<std::string>{"DOC-1", "DOC-1"}));
}

// The screen goes while the first state call is unanswered. Coming back does not resume polling
// the old download id but starts over with a preparation.
TEST(DocumentViewer, OutOfSightTheStateIsNotPolled) {
    ViewerHarness h;
    h.appear();
    h.answer(h.prepareAnswers, viewerDownloadState(10));
    h.model->disappear();
    h.advance(60s);
    EXPECT_EQ(h.stateRequests.size(), 1u);
    EXPECT_FALSE(h.model->isPolling());
    h.appear();
    EXPECT_EQ(h.prepareRequests.size(), 2u) << "back in sight, the document is prepared again";
}

// Here the constructor asks for the details, so the request is there before appear(). Appearing
// first must not prepare anything; the details' answer starts the preparation, with the id it
// carries, DOC-1-CANONICAL, in place of the DOC-1 that was asked for.
TEST(DocumentViewer, OpenedFromARouteTheDetailsComeFirstAndGiveTheIdToPrepare) {
    ViewerHarness h({.isDetailPush = true});
    ASSERT_EQ(h.detailRequests, std::vector<std::string>{"DOC-1"}) << "the details load at creation";
    EXPECT_EQ(h.model->retryDocumentId, std::optional<std::string>("DOC-1"));
    h.appear();
    EXPECT_TRUE(h.prepareRequests.empty()) << "nothing to prepare before the details are there";
    h.answer(h.detailAnswers, viewerDetailsOf("DOC-1-CANONICAL"));
    EXPECT_EQ(h.prepareRequests, std::vector<std::string>{"DOC-1-CANONICAL"});
    EXPECT_TRUE(h.model->showsCloseButton());
    // No bytes have been downloaded yet, so the share button does not wait for them, but the
    // argument can still hide it.
    EXPECT_TRUE(h.model->showsShareButton(true));
    EXPECT_FALSE(h.model->showsShareButton(false));

    // Left at nullopt, isDetailPush counts as not opened from a route: no details call and no
    // close button.
    ViewerHarness fromRow;
    EXPECT_FALSE(fromRow.model->showsCloseButton());
    EXPECT_TRUE(fromRow.detailRequests.empty());
}

// The status alone decides. 401, 403 and 408 are client errors as well, but they concern the
// session, the rights or the timing and say nothing about a missing document, so they are kept
// apart like the server errors. Either way the close button stays so that the user can leave, and
// nothing can be shared.
TEST(DocumentViewer, TheNotFoundBannerFollowsTheDetailsClientErrors) {
    const std::vector<std::pair<std::int64_t, bool>> cases{{400, true},  {404, true},  {410, true},
                                                           {422, true},  {401, false}, {403, false},
                                                           {408, false}, {500, false}, {503, false}};
    for (const auto& [status, notFound] : cases) {
        ViewerHarness h({.isDetailPush = true});
        h.fail(h.detailAnswers, viewerApiError(status));
        EXPECT_EQ(h.model->documentNotFound.value(), notFound) << status;
        EXPECT_FALSE(h.model->showsShareButton(true)) << status;
        EXPECT_TRUE(h.model->showsCloseButton()) << status;
    }
}

// In each case the download succeeds as a call and the bytes are what is refused, so the model has
// to look into them before offering the document.
TEST(DocumentViewer, BytesThatAreNoReadablePDFAreSaidSoAndNotShownOrShared) {
    const auto whole = fixtures::samplePDF({.pages = 2});
    const std::string html = "<html><body>Service unavailable</body></html>";
    struct Case {
        const char* what;
        Data bytes;
        PDFReadFailure failure; // kept for the banner to say
    };
    // The two limit cases go one past what PDFLimits allows: maxBytes + 1 bytes and maxPages + 1
    // pages. The oversized one is a run of '%' and no PDF at all, yet tooLarge is expected, so the
    // size has to take precedence over unreadable. The truncated case keeps the first third of a
    // good file, so it still begins like a PDF.
    const std::vector<Case> cases{
        {"not a PDF", Data(html.begin(), html.end()), PDFReadFailure::unreadable},
        {"cut short", Data(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 3)),
         PDFReadFailure::unreadable},
        {"empty", Data(), PDFReadFailure::unreadable},
        {"random bytes named .pdf", Data{0x8E, 0x00, 0xFF, 0x13, 0x37, 0xC3, 0x28},
         PDFReadFailure::unreadable},
        {"locked", fixtures::samplePDF({.passwordProtected = true}), PDFReadFailure::locked},
        {"beyond the bytes a document may have", Data(PDFLimits{}.maxBytes + 1, '%'),
         PDFReadFailure::tooLarge},
        {"beyond the pages a document may have", fixtures::samplePDF({.pages = PDFLimits{}.maxPages + 1}),
         PDFReadFailure::tooManyPages}};
    for (const auto& c : cases) {
        ViewerHarness h;
        h.appear();
        h.answer(h.prepareAnswers, viewerDownloadState(100));
        h.answer(h.downloadAnswers, c.bytes);
        EXPECT_TRUE(h.model->documentUnreadable.value()) << c.what;
        EXPECT_EQ(h.model->documentFailure.value(), c.failure) << c.what;
        EXPECT_FALSE(h.model->hasReadableDocument()) << c.what;
    }
    // A readable document after a bad one says nothing more.
    ViewerHarness h;
    h.appear();
    h.answer(h.prepareAnswers, viewerDownloadState(100));
    h.answer(h.downloadAnswers, fixtures::samplePDF({.passwordProtected = true}));
    // The same model runs through preparation and download again, so the flag and the failure left
    // by the locked file have to be cleared by the good one.
    h.appear();
    h.answer(h.prepareAnswers, viewerDownloadState(100));
    h.answer(h.downloadAnswers, whole);
    EXPECT_FALSE(h.model->documentUnreadable.value());
    EXPECT_EQ(h.model->documentFailure.value(), std::nullopt);
    EXPECT_TRUE(h.model->hasReadableDocument());
}

// The flag lags behind the calls: it is still down right after appearing, up 200 ms later, and at
// the end it gets 200 ms to fall.
TEST(DocumentViewer, TheOverlayStaysWhileAnyCallRunsOrTheFileIsPrepared) {
    ViewerHarness h;
    h.appear();
    EXPECT_FALSE(h.model->isLoading.value()) << "not before a quiet moment";
    h.advance(200ms);
    EXPECT_TRUE(h.model->isLoading.value());
    h.answer(h.prepareAnswers, viewerDownloadState(10));
    h.answer(h.stateAnswers, viewerDownloadState(50));
    // A quarter of the 2 s interval passes with no call running, so only the ongoing polling can
    // hold the overlay up here.
    h.advance(500ms);
    EXPECT_TRUE(h.model->isLoading.value()) << "between two state calls the file is still being prepared";
    // Takes the clock past the next interval, so a second state call is out; the 100 that answers
    // it starts the download.
    h.advance(2s);
    h.answer(h.stateAnswers, viewerDownloadState(100));
    // Appearing again while the bytes still come: the new preparation ends first, and the overlay
    // must not go while the download runs.
    h.appear();
    h.answer(h.prepareAnswers, viewerDownloadState(10, std::nullopt));
    h.advance(500ms);
    EXPECT_TRUE(h.model->isLoading.value());
    // Answers the download begun before the second appearance. It still counts as a running call,
    // and the overlay may go only after it ends.
    h.answer(h.downloadAnswers, fixtures::samplePDF());
    h.advance(200ms);
    EXPECT_FALSE(h.model->isLoading.value());
}

// Letting go of the model in the middle of polling stands for the screen being gone. Neither the
// open state call nor the timer may keep it alive or send another call, so the count stays at 1
// over a time far longer than the interval.
TEST(DocumentViewer, NoCallOutlivesTheScreen) {
    auto h = std::make_unique<ViewerHarness>();
    h->appear();
    h->answer(h->prepareAnswers, viewerDownloadState(10));
    auto scheduler = h->scheduler;
    // Only the model is released, not the harness, so this pointer stays valid and a stray call
    // would be counted.
    const auto* states = &h->stateRequests;
    h->model.reset();
    scheduler->advance(60s);
    EXPECT_EQ(states->size(), 1u);
}

} // namespace
} // namespace hvk
