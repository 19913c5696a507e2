// The PDF sheet: its download (status checked, cookies only where they belong, the trust
// delegate asked, one download at a time) and its states on screen: loading, the error page
// with retry, the document with done and share.
#include "FakeActivitySheet.h"
#include "VestrelCore/Design/tests/DesignTestSupport.h"
#include "VestrelCore/UI/PDFSheet.h"

#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"
#include "net/HTTPCookieStorage.h"
#include "net/NWPathMonitor.h"
#include "net_testing/TestServer.h"
#include "pdf/PDFView.h"
#include "pdf/testing/SamplePDF.h"
#include "shell/ServedResources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace hvk {
namespace pdf_sheet_tests {

using fixtures::ActivitySheetScope;
using fixtures::samplePDF;

/// Asks nothing of the challenge but records it: the download's trust goes through it.
class RecordingDelegate final : public URLSessionDelegate {
public:
    // `refuse` fixes the answer for all challenges this delegate gets; a test that wants the other
    // answer needs another delegate.
    explicit RecordingDelegate(bool refuse)
        : refuse_(refuse) {}
    void didReceiveChallenge(const URLAuthenticationChallenge&, ChallengeCompletion completion) override {
        // Counted before completing, so the challenge is on record by the time its completion lets
        // the download go on.
        challenges.fetch_add(1);
        // Returning here keeps the two answers apart: the completion is called exactly once on
        // either path.
        if (refuse_)
            return completion(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge,
                              std::nullopt);
        completion(URLSessionAuthChallengeDisposition::performDefaultHandling, std::nullopt);
    }
    // Atomic, so a challenge may arrive on a thread other than the one on which the test reads the
    // count.
    std::atomic<int> challenges{0};

private:
    bool refuse_;
};

class PDFSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        design_test::ensureFontProvider();
        server.route("GET", "/terms.pdf", TestResponse{200, {{"Content-Type", "application/pdf"}}, pdfText});
        server.start();
    }
    // The cookie storage and the simulated network are shared by the whole process; without this
    // reset, a cookie or an offline state would leak into the next test.
    void TearDown() override {
        HTTPCookieStorage::shared()->removeAll();
        SimulatedNetwork::shared()->setConnected(true);
    }

    // Results are queued on `delivery`, so a test decides when the model sees them. `hosts` lists
    // the backend hosts that may get cookies, none by default. The delegate is copied at this
    // call, so a test that swaps it must do so first.
    PDFDownloadServices services(std::vector<std::string> hosts = {}) {
        auto pem = server.certificates().rootCertificatePEM;
        auto trust = delegate;
        return PDFDownloadServices{delivery, [pem, trust, hosts](const URL& url, bool separateSession) {
                                       URLSessionConfiguration anchors;
                                       // With the system store switched off below, the test
                                       // server's root is the only anchor configured for the
                                       // session.
                                       anchors.trustAnchorCertificatesPEM = {pem};
                                       anchors.usesSystemTrustStore = false;
                                       return makePDFDownloadSession(url, separateSession, hosts, trust,
                                                                     anchors, ImmediateScheduler::shared());
                                   }};
    }
    // Dereferences the parse result, so `path` must form a valid URL together with the server's
    // address.
    URL url(const std::string& path) { return *URL::parse(server.url(path)); }

    /// Waits (in real time) for the download's result, then applies it.
    bool deliver(TestHost* host = nullptr) {
        // Polls every 5 ms for at most ten seconds, so a download that never ends makes the result
        // false instead of hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (delivery->pendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Read before `advance`, which works off the queue; afterwards the count could no longer
        // tell whether a result had come.
        const bool arrived = delivery->pendingCount() > 0;
        delivery->advance();
        // The model has changed by now, but the screen follows only once the host has run its
        // pending work.
        if (host)
            host->runUntilIdle();
        return arrived;
    }

    // Kept as a string so that it can serve as response body and be compared with the received
    // bytes. The two pages are what the screen test looks for later.
    std::string pdfText = [] {
        auto bytes = samplePDF({.pages = 2, .title = "Terms"});
        return std::string(bytes.begin(), bytes.end());
    }();
    TestServer server;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(false);
    std::shared_ptr<TestScheduler> delivery = std::make_shared<TestScheduler>();
};

TEST_F(PDFSheetTest, ADownloadGivesTheBytesWithoutAnyOfTheRestClientsHeadersAndAsksTheTrustDelegate) {
    auto model = std::make_shared<PDFKitViewModel>(true, services());
    model->load(url("/terms.pdf"));
    ASSERT_TRUE(deliver());
    ASSERT_TRUE(model->pdfData.value());
    EXPECT_EQ(std::string(model->pdfData.value()->begin(), model->pdfData.value()->end()), pdfText);
    EXPECT_FALSE(model->error.value());
    EXPECT_FALSE(model->isLoading());
    // A lower bound, because the number of challenges per connection is not what this test is
    // about.
    EXPECT_GE(delegate->challenges.load(), 1);
    auto requests = server.requests("/terms.pdf");
    ASSERT_EQ(requests.size(), 1u);
    for (const char* header : {"X-Same-Domain", "X-CSRF-TOKEN", "Content-Type", "Cookie"})
        EXPECT_FALSE(requests[0].header(header)) << header;
}

TEST_F(PDFSheetTest, AnAnswerOtherThan2xxIsAFailureAndNoDocument) {
    // The 302 is sent without a Location header, so there is nothing to follow and its status
    // reaches the model like the others.
    for (int status : {404, 500, 401, 302}) {
        // Sets the route for the same path again on each round, so the next download gets the next
        // status.
        server.route("GET", "/missing.pdf",
                     TestResponse{status, {{"Content-Type", "text/html"}}, "<html>no</html>"});
        auto model = std::make_shared<PDFKitViewModel>(false, services());
        model->load(url("/missing.pdf"));
        ASSERT_TRUE(deliver()) << status;
        ASSERT_TRUE(model->error.value()) << status;
        // The model holds errors of several kinds; only this type carries the HTTP status that is
        // compared below.
        auto* failure = model->error.value()->as<PDFDownloadError>();
        ASSERT_NE(failure, nullptr) << status;
        EXPECT_EQ(failure->statusCode, status);
        EXPECT_FALSE(model->pdfData.value()) << status;
    }
}

TEST_F(PDFSheetTest, ARefusedTrustEvaluationIsAFailure) {
    // Swapped before `services()` is called, since that call copies the pointer into the session
    // factory.
    delegate = std::make_shared<RecordingDelegate>(true);
    auto model = std::make_shared<PDFKitViewModel>(false, services());
    model->load(url("/terms.pdf"));
    ASSERT_TRUE(deliver());
    ASSERT_TRUE(model->error.value());
    // The connection ends before any HTTP answer, so the failure is a `URLError` and not a
    // `PDFDownloadError` with a status.
    EXPECT_TRUE(model->error.value()->is<URLError>());
    EXPECT_FALSE(model->pdfData.value());
}

TEST_F(PDFSheetTest, ASecondLoadWhileTheFirstRunsStartsNoSecondDownload) {
    // The delay of 300 ms keeps the first download running while the second `load` is called.
    server.route("GET", "/slow.pdf", TestResponse{200, {}, pdfText, std::chrono::milliseconds(300)});
    auto model = std::make_shared<PDFKitViewModel>(false, services());
    model->load(url("/slow.pdf"));
    model->load(url("/slow.pdf"));
    // Still loading for certain, because even a finished download waits in `delivery` until
    // `deliver` advances it.
    EXPECT_TRUE(model->isLoading());
    ASSERT_TRUE(deliver());
    EXPECT_EQ(server.requests("/slow.pdf").size(), 1u);
    // Once it has ended, a load downloads again.
    model->load(url("/slow.pdf"));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(server.requests("/slow.pdf").size(), 2u);
}

TEST_F(PDFSheetTest, CookiesGoOnlyToTheAppsOwnHostsAndNeverWithASeparateSession) {
    HTTPCookie session;
    session.name = "SESSION";
    session.value = "secret";
    session.domain = "127.0.0.1";
    // Goes into the shared storage, where a session that uses it would find it; `TearDown` empties
    // it again.
    HTTPCookieStorage::shared()->setCookie(session);
    struct Case {
        bool separateSession;
        std::vector<std::string> backendHosts;
        bool sendsCookie;
    };
    // The cookie needs both conditions. Only the first case has them: the second lists the host
    // but uses a separate session, the third lists another host, the fourth none.
    const std::vector<Case> cases = {
        {false, {"127.0.0.1"}, true},
        {true, {"127.0.0.1"}, false},
        {false, {"bank.example"}, false},
        {false, {}, false},
    };
    for (const auto& c : cases) {
        // Each case asserts exactly one request; without clearing, the second case would count
        // two.
        server.clearRequests();
        auto model = std::make_shared<PDFKitViewModel>(c.separateSession, services(c.backendHosts));
        model->load(url("/terms.pdf"));
        ASSERT_TRUE(deliver());
        auto requests = server.requests("/terms.pdf");
        ASSERT_EQ(requests.size(), 1u);
        // A missing header becomes "" here, so the cases without a cookie compare equal only if
        // nothing was sent.
        EXPECT_EQ(requests[0].header("Cookie").value_or(""), c.sendsCookie ? "SESSION=secret" : "")
            << c.separateSession << " " << c.backendHosts.size();
    }
}

TEST_F(PDFSheetTest, AModelThatHasGoneReceivesNothing) {
    // The answer is held back 100 ms, so the model can be dropped while its download is still
    // running.
    server.route("GET", "/slow.pdf", TestResponse{200, {}, pdfText, std::chrono::milliseconds(100)});
    auto model = std::make_shared<PDFKitViewModel>(false, services());
    model->load(url("/slow.pdf"));
    std::weak_ptr<PDFKitViewModel> weak = model;
    model.reset();
    // The return value is ignored on purpose: the test does not care whether a result is queued
    // for a model that has gone. If none is, this waits out the full deadline.
    deliver();
    // Neither the download nor the delivery may have kept the model alive.
    EXPECT_TRUE(weak.expired());
}

/// A screen with the sheet bound to a flag, as the terms screen uses it.
struct TermsScreen {
    std::shared_ptr<bool> flag;
    URL url;
    PDFDownloadServices download;
    PDFServices document;
    AnyView body(ViewContext& cx) const {
        // The state starts from the flag: true opens the sheet with the first render, false waits
        // for a tap on the button.
        auto& shown = cx.state<bool>(*flag);
        auto mirror = flag;
        // Reads go to the state, while writes go to both, so the test can see in its own flag that
        // the sheet was closed.
        Binding<bool> binding([shown] { return shown.get(); },
                              [shown, mirror](bool v) {
                                  *mirror = v;
                                  shown.set(v);
                              });
        return pdfSheet(Button("Terms", [binding] { binding.set(true); }), binding, url, true)
            .environment<PDFDownloadServicesKey>(download)
            .environment<PDFServicesKey>(document);
    }
};

class PDFSheetScreenTest : public PDFSheetTest {
protected:
    // Pages and download share the `delivery` scheduler, so a test advances twice: first the
    // downloaded bytes, then the pages made from them. The resources are passed by pointer and
    // live in the fixture, which outlasts the hosts in the test bodies.
    PDFServices documentServices() { return {ImmediateScheduler::shared(), delivery, &resources}; }
    ServedResources resources{64 * 1024 * 1024};
};

TEST_F(PDFSheetScreenTest, LoadsThenShowsTheDocumentSharesItAgainAndAgainAndDoneClearsTheFlag) {
    // Declared before the host, so it is destroyed after it and covers the host's whole life.
    ActivitySheetScope device;
    auto flag = std::make_shared<bool>(false);
    TestHost host(TermsScreen{flag, url("/terms.pdf"), services(), documentServices()});
    host.find(byText("Terms")).tap();
    // The loading state can be seen reliably because no result is applied before `deliver`.
    EXPECT_TRUE(host.exists(byIdentifier("pdf_sheet_loading")));
    ASSERT_TRUE(deliver(&host));
    delivery->advance(); // the document's pages
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("pdf_page_2")));

    auto share = host.find(byIdentifier("pdf_sheet_share"));
    EXPECT_EQ(share.text(), "");
    EXPECT_EQ(share.accessibilityLabel(), "");
    // Runs once with a cancelled and once with a completed share. Both must close only the
    // activity sheet and leave the button working, so the list of sheets grows from 1 to 2.
    for (int round = 0; round < 2; ++round) {
        host.find(byIdentifier("pdf_sheet_share")).tap();
        ASSERT_EQ(device.sheet->sheets.size(), static_cast<std::size_t>(round + 1));
        const auto& items = device.sheet->sheets.back()->items;
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(std::string(items[0].bytes.begin(), items[0].bytes.end()), pdfText);
        // Two presentations are open, the PDF sheet and the activity sheet above it; after the
        // share ends one must remain.
        EXPECT_EQ(host.presented().size(), 2u);
        round == 0 ? device.sheet->cancel() : device.sheet->finish("save");
        host.runUntilIdle();
        EXPECT_EQ(host.presented().size(), 1u) << round;
    }
    host.find(byIdentifier("pdf_sheet_done")).tap();
    EXPECT_FALSE(*flag);
    EXPECT_TRUE(host.presented().empty());
}

TEST_F(PDFSheetScreenTest, AFailedDownloadShowsTheErrorPageWhoseRetryLoadsAgain) {
    server.route("GET", "/flaky.pdf", TestResponse{503, {}, "busy"});
    // Starting at true opens the sheet at once, so the download begins without a tap.
    auto flag = std::make_shared<bool>(true);
    TestHost host(TermsScreen{flag, url("/flaky.pdf"), services(), documentServices()});
    ASSERT_TRUE(deliver(&host));
    EXPECT_FALSE(host.exists(byIdentifier("pdf_sheet_loading")));
    ASSERT_TRUE(host.exists(byIdentifier("network_fallback_general")));

    // The route changes before the retry, so the second request gets the document where the first
    // got 503.
    server.route("GET", "/flaky.pdf", TestResponse{200, {}, pdfText});
    auto buttons = host.findAll(byKind(ElementKind::button));
    ASSERT_FALSE(buttons.empty());
    // Takes the last button in the tree as the retry button; a button added after it on this page
    // would break the test.
    buttons.back().tap();
    EXPECT_TRUE(host.exists(byIdentifier("pdf_sheet_loading")));
    ASSERT_TRUE(deliver(&host));
    delivery->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("pdf_page_1")));
    // One failed request and one from the retry; rendering the error page must not start a
    // download by itself.
    EXPECT_EQ(server.requests("/flaky.pdf").size(), 2u);
}

TEST_F(PDFSheetScreenTest, WithoutConnectionTheOfflinePageShows) {
    // Set before the host is built, because the sheet opens and loads straight away.
    SimulatedNetwork::shared()->setConnected(false);
    auto flag = std::make_shared<bool>(true);
    TestHost host(TermsScreen{flag, url("/terms.pdf"), services(), documentServices()});
    // Being offline also ends in a result on the scheduler, so it is delivered like any other
    // failure.
    ASSERT_TRUE(deliver(&host));
    EXPECT_TRUE(host.exists(byIdentifier("network_fallback_offline")));
    EXPECT_TRUE(server.requests("/terms.pdf").empty());
}

TEST_F(PDFSheetScreenTest, BytesThatAreNoPDFShowTheClearPageAndCanStillBeShared) {
    ActivitySheetScope device;
    // The status 200 lets the HTML through the download's check although it is no PDF, so the
    // problem shows only when the bytes are opened as a document.
    server.route("GET", "/page.pdf",
                 TestResponse{200, {{"Content-Type", "text/html"}}, "<html>login</html>"});
    auto flag = std::make_shared<bool>(true);
    TestHost host(TermsScreen{flag, url("/page.pdf"), services(), documentServices()});
    ASSERT_TRUE(deliver(&host));
    delivery->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("document_unavailable")));
    host.find(byIdentifier("pdf_sheet_share")).tap();
    ASSERT_EQ(device.sheet->sheets.size(), 1u);
    // Shares the downloaded bytes as they came, whether or not they could be displayed.
    EXPECT_EQ(stringFromData(device.sheet->sheets[0]->items.at(0).bytes), "<html>login</html>");
}

} // namespace pdf_sheet_tests
} // namespace hvk
