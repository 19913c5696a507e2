// The key-information document's polling: one request when the document is ready at once, polling
// at the configured interval (never faster than a second) until it is, giving up after the
// configured tries with the failure banner, pausing while the screen is out of sight, and the
// loading flag that covers the download too.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelTrading/SecurityDocument/SecurityDocumentContentViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using DocumentModel = SecurityDocumentContentViewModel;

// A progress of 100 means that the document is ready, and anything lower in these tests means that
// it must be polled. Passing no address leaves the links unset, which gives an answer without a
// path.
DocumentDownloadResponse preparation(std::int64_t progress,
                                     std::optional<std::string> href = "/docs/kid-1.pdf") {
    DocumentDownloadResponse response;
    response.progress = progress;
    response.downloadId = "D-1";
    if (href)
        response.links = DocumentDownloadResponseLinks{Link{std::move(href)}};
    return response;
}

Data pdfBytes() {
    const std::string text = "%PDF-1.4 test";
    return Data(text.begin(), text.end());
}

/// The document's view model with every request answered by the test.
struct DocumentHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::vector<std::string> prepareRequests;
    // Each preparation request gets its own subject, so the last one belongs to the latest
    // request. The model receives a copy while the test sends through the one kept here, which
    // works because copies share their subscribers.
    std::vector<PassthroughSubject<DocumentDownloadResponse, Error>> prepareAnswers;
    std::vector<std::string> downloadRequests;
    PassthroughSubject<Data, Error> downloadAnswer;
    // Declared last, so the harness gives up its model before the lists and subjects that the
    // service closures reach through this.
    std::shared_ptr<DocumentModel> model;

    explicit DocumentHarness(std::optional<std::string> documentId = "SEC-1201",
                             std::int64_t delayTime = 2000, std::int64_t maxTries = 3,
                             std::optional<std::string> documentName = "Aktie") {
        loadingtest::ensureServerConfig();
        // The login state belongs to the whole process, so the destructor sets it back for the
        // tests that follow.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        DocumentModel::Services services{.prepare =
                                             [this](const std::string& id) {
                                                 prepareRequests.push_back(id);
                                                 prepareAnswers.emplace_back();
                                                 return prepareAnswers.back();
                                             },
                                         .download =
                                             [this](const std::string& path) {
                                                 downloadRequests.push_back(path);
                                                 return downloadAnswer;
                                             },
                                         .delayTime = delayTime,
                                         .maxTries = maxTries,
                                         .scheduler = scheduler};
        model = std::make_shared<DocumentModel>(std::move(documentId), std::move(documentName),
                                                std::move(services));
        // Creation already starts the first request. Settling here means that it is counted before
        // the test's own first line.
        settle();
    }
    ~DocumentHarness() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }

    // Runs the work that is due without moving the clock, on which the exact interval checks
    // depend. Several rounds are needed because one step can schedule the next.
    void settle() {
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
    // Moves the clock first, then runs what the elapsed time has set off.
    void advance(Scheduler::Duration interval) {
        scheduler->advance(interval);
        settle();
    }
    // A value followed by the end of the stream, as one finished network call gives.
    void answerLast(const DocumentDownloadResponse& response) {
        prepareAnswers.back().send(response);
        prepareAnswers.back().send(Completion<Error>::finished());
        settle();
    }
    void failLast() {
        prepareAnswers.back().send(Completion<Error>::failure(Error(APIError::general())));
        settle();
    }
    void deliverDocument() {
        downloadAnswer.send(pdfBytes());
        downloadAnswer.send(Completion<Error>::finished());
        settle();
    }
};

TEST(SecurityDocument, AReadyFirstAnswerDownloadsOnceWithoutPolling) {
    DocumentHarness h;
    ASSERT_EQ(h.prepareRequests, std::vector<std::string>{"SEC-1201"}) << "creation starts the work";
    h.answerLast(preparation(100));
    EXPECT_FALSE(h.model->isPolling());
    ASSERT_EQ(h.downloadRequests, std::vector<std::string>{"/docs/kid-1.pdf"});
    h.deliverDocument();
    ASSERT_TRUE(h.model->documentData->has_value());
    EXPECT_EQ(*h.model->documentData.value(), pdfBytes());
    // Ten seconds are five polling intervals, so a timer left running would show as a further
    // request.
    h.advance(10s);
    EXPECT_EQ(h.prepareRequests.size(), 1u);
    EXPECT_FALSE(h.model->hasError());
}

TEST(SecurityDocument, PollsAtTheConfiguredIntervalUntilTheDocumentIsReady) {
    // Five tries leave room, so the polling ends because of the ready answer and not because of
    // the limit.
    DocumentHarness h("SEC-1201", 2000, 5);
    h.answerLast(preparation(30));
    EXPECT_TRUE(h.model->isPolling());
    // The interval runs from the answer: nothing at 1999 ms, the second request at 2000 ms.
    h.advance(1999ms);
    EXPECT_EQ(h.prepareRequests.size(), 1u) << "the first poll comes one interval after the answer";
    h.advance(1ms);
    ASSERT_EQ(h.prepareRequests.size(), 2u);
    h.answerLast(preparation(60));
    h.advance(2s);
    ASSERT_EQ(h.prepareRequests.size(), 3u);
    h.answerLast(preparation(100));
    EXPECT_EQ(h.downloadRequests.size(), 1u);
    EXPECT_FALSE(h.model->isPolling());
    h.advance(20s);
    EXPECT_EQ(h.prepareRequests.size(), 3u) << "no request after the ready answer";
    EXPECT_FALSE(h.model->preparationGaveUp.value());
}

// The setting is in milliseconds and is cut down to whole seconds, then raised to at least one:
// 2500 gives 2000 ms and 3999 gives 3000 ms, while 999, 0 and -5 would all come to less than a
// second and give 1000 ms.
TEST(SecurityDocument, TheIntervalIsTheConfiguredWholeSecondsButNeverUnderASecond) {
    const std::vector<std::pair<std::int64_t, std::chrono::milliseconds>> cases{
        {2000, 2000ms}, {2500, 2000ms}, {1999, 1000ms}, {3999, 3000ms},
        {999, 1000ms},  {0, 1000ms},    {-5, 1000ms}};
    for (const auto& [configured, expected] : cases) {
        DocumentHarness h("SEC-1", configured, 10);
        EXPECT_EQ(h.model->pollingInterval(), expected) << configured;
        h.answerLast(preparation(10));
        // One millisecond before the interval ends there must be no second request. For a setting
        // of 0 this is what rules out polling without a pause.
        h.advance(expected - 1ms);
        EXPECT_EQ(h.prepareRequests.size(), 1u) << configured << ": no busy loop";
        h.advance(1ms);
        EXPECT_EQ(h.prepareRequests.size(), 2u) << configured;
    }
}

TEST(SecurityDocument, GivesUpAfterTheConfiguredTriesWithTheFailureBanner) {
    // The first request counts as a try, so three tries are that request and two polls.
    DocumentHarness h("SEC-1201", 1000, 3);
    h.answerLast(preparation(10));
    h.advance(1s);
    h.answerLast(preparation(20));
    h.advance(1s);
    ASSERT_EQ(h.prepareRequests.size(), 3u);
    EXPECT_FALSE(h.model->hasError());
    h.answerLast(preparation(30));
    // The third unfinished answer ends the work at once, without waiting for another tick.
    EXPECT_TRUE(h.model->preparationGaveUp.value());
    EXPECT_TRUE(h.model->hasError());
    EXPECT_FALSE(h.model->isPolling());
    h.advance(30s);
    EXPECT_EQ(h.prepareRequests.size(), 3u);
    EXPECT_TRUE(h.downloadRequests.empty());

    // A failed last try ends the same way, at the next tick.
    DocumentHarness failing("SEC-1201", 1000, 2);
    failing.answerLast(preparation(10));
    failing.advance(1s);
    failing.failLast();
    // The banner has two causes. The failed request raises it now, while giving up is decided at
    // the next tick, when both tries are used.
    EXPECT_TRUE(failing.model->hasError());
    failing.advance(1s);
    EXPECT_TRUE(failing.model->preparationGaveUp.value());
    failing.advance(10s);
    EXPECT_EQ(failing.prepareRequests.size(), 2u);
}

TEST(SecurityDocument, AFailedPollShowsTheBannerUntilAGoodAnswer) {
    DocumentHarness h("SEC-1201", 1000, 5);
    h.answerLast(preparation(10));
    h.advance(1s);
    // A failed poll does not stop the polling, because tries are left.
    h.failLast();
    EXPECT_TRUE(h.model->hasError());
    h.advance(1s);
    ASSERT_EQ(h.prepareRequests.size(), 3u) << "the next tick tries again";
    h.answerLast(preparation(50));
    // Progress of 50 is not ready, yet a good answer is enough to clear the error of the poll
    // before.
    EXPECT_FALSE(h.model->hasError());
}

// Polling repeats the preparation, not the download. After a failed download nothing more is
// requested, and the loading flag must still drop.
TEST(SecurityDocument, AFailedDownloadKeepsTheBannerAndIsNotRetried) {
    DocumentHarness h;
    h.answerLast(preparation(100));
    h.downloadAnswer.send(Completion<Error>::failure(Error(APIError::general())));
    h.settle();
    EXPECT_TRUE(h.model->hasError());
    h.advance(10s);
    EXPECT_EQ(h.downloadRequests.size(), 1u);
    EXPECT_EQ(h.prepareRequests.size(), 1u);
    EXPECT_FALSE(h.model->isLoading.value());
}

TEST(SecurityDocument, AnAnswerWithoutAPathOrWithoutAnIdDoesNothing) {
    DocumentHarness noPath;
    // With progress at 40 the document would be polled, but without a path there is nothing to
    // fetch later, so polling does not start and no error shows.
    noPath.answerLast(preparation(40, std::nullopt));
    noPath.advance(10s);
    EXPECT_FALSE(noPath.model->isPolling());
    EXPECT_EQ(noPath.prepareRequests.size(), 1u);
    EXPECT_FALSE(noPath.model->hasError());

    // Without an id the creation sends no request, so neither the overlay nor the banner has a
    // reason to appear.
    DocumentHarness noId(std::nullopt);
    noId.advance(5s);
    EXPECT_TRUE(noId.prepareRequests.empty());
    EXPECT_FALSE(noId.model->isLoading.value());
    EXPECT_FALSE(noId.model->hasError());
}

TEST(SecurityDocument, OutOfSightNoRequestGoesOutAndBackInSightPollingGoesOn) {
    DocumentHarness h("SEC-1201", 2000, 5);
    h.answerLast(preparation(10));
    h.model->pause();
    // Thirty seconds are fifteen intervals, more than the five tries. The request after resuming
    // shows that time out of sight uses up no tries.
    h.advance(30s);
    EXPECT_EQ(h.prepareRequests.size(), 1u);
    h.model->resume();
    // One interval after resuming brings one request: the missed ticks are not made up.
    h.advance(2s);
    EXPECT_EQ(h.prepareRequests.size(), 2u);

    // Resuming after the document is ready starts nothing.
    h.answerLast(preparation(100));
    h.model->pause();
    h.model->resume();
    h.advance(10s);
    EXPECT_EQ(h.prepareRequests.size(), 2u);
}

TEST(SecurityDocument, TheOverlayShowsAfterAQuietMomentAndCoversTheDownload) {
    DocumentHarness h;
    EXPECT_FALSE(h.model->isLoading.value()) << "not before the flags have been quiet";
    // The flag follows its sources after a short quiet time, which has passed after 200 ms. That
    // is well under the polling interval, so no poll interferes.
    h.advance(200ms);
    EXPECT_TRUE(h.model->isLoading.value());
    h.answerLast(preparation(100));
    h.advance(300ms);
    // The preparation has ended and the download has begun. The overlay must not drop between the
    // two.
    EXPECT_TRUE(h.model->isLoading.value()) << "the download is still running";
    h.deliverDocument();
    h.advance(300ms);
    EXPECT_FALSE(h.model->isLoading.value());
}

TEST(SecurityDocument, NoRequestOutlivesTheScreen) {
    auto h = std::make_unique<DocumentHarness>("SEC-1201", 1000, 5);
    h->answerLast(preparation(10));
    auto scheduler = h->scheduler;
    // The list lives in the harness, which stays alive, so it can still be read after the model is
    // gone.
    std::vector<std::string>* requests = &h->prepareRequests;
    // This must release the last owner. A timer that kept the model alive would send a second
    // request after one second, and the five seconds below would reveal it.
    h->model.reset();
    scheduler->advance(5s);
    EXPECT_EQ(requests->size(), 1u);
}

} // namespace
} // namespace hvk
