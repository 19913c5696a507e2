/*
 * Checks the terms screen: which kind of sheet an address opens, and what the reader sees while an
 * agreement is pending, fails or finishes. The agreement's outcome comes from a subject the test
 * holds and reaches the model through the scheduler, so a test sends, runs the scheduler and then
 * looks. Documents are answered by a route table, PDF downloads are noted in a list, and sharing
 * goes to a recording presenter. The route table and the share presenter are global and are
 * cleared again by the tests.
 */
#include "Login/LoginTestSupport.h"
#include "VestrelAuthenticationCore/Activation/TermsConditionsView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/UI/PDFSheet.h"
#include "VestrelCore/L10n/L10n.h"
#include "reactive/Sources.h"
#include "shell/ActivitySheet.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

/// A provider whose acceptance the test finishes or fails, counting the calls.
struct ScriptedAcceptance {
    // Shared by pointer, because the provider's closure works on copies: an outcome sent here
    // reaches the publisher already handed out.
    std::shared_ptr<PassthroughSubject<Void, Error>> pending = std::make_shared<PassthroughSubject<Void, Error>>();
    std::shared_ptr<int> calls = std::make_shared<int>(0);

    std::shared_ptr<const TermsConditionsApiProvider> provider() const {
        return std::make_shared<const TermsConditionsApiProviderClient>([pending = pending, calls = calls] {
            // Counted when the call is made, whether or not an outcome follows. Repeated calls
            // hand out the same subject.
            ++*calls;
            return pending->eraseToAnyPublisher();
        });
    }
};

/// The device's share sheet, kept open until the test finishes it.
struct RecordingShareSheet final : ActivitySheetPresenter {
    std::vector<std::vector<ActivityItem>> shown;
    ActivityCompletion finish;
    std::function<void()> present(std::vector<ActivityItem> items, std::vector<std::string>,
                                  ActivityCompletion completion) override {
        shown.push_back(std::move(items));
        // Kept instead of called, which leaves the sheet open. Calling finish later reports the
        // closing to the screen.
        finish = std::move(completion);
        return [] {};
    }
};

// An error the screen has no special text for. The alert is expected to show the general caption,
// not this description.
struct AcceptanceFailed {
    std::string description() const { return "acceptance failed"; }
};

class TermsConditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        fixtures::registerLoginRoutes();
        // Keyed by the URL's host. The page prints the whole address, so a check for that text
        // proves which document was loaded.
        fixtures::LoginRoutes::answers()["bank.example"] = [](const URL& url, const std::any&) {
            return std::optional<ModularResponse>(app_test::textScreen("document " + url.absoluteString()));
        };
        // "about:blank" has no host: what the app shows for it stands in here.
        fixtures::LoginRoutes::answers()[""] = [](const URL& url, const std::any&) {
            return std::optional<ModularResponse>(app_test::textScreen("document " + url.absoluteString()));
        };
    }
    void TearDown() override { fixtures::clearLoginRoutes(); }

    void settle(TestHost& host) {
        // The scheduler goes first: its queued work changes the model, and the host then brings
        // the views up to date with it.
        core.scheduler->advance();
        host.runUntilIdle();
    }

    /// A screen as the app shows it, with the navigation model its sheets' routes may need.
    AnyView screen(AnyView view) {
        // The PDF sheet's downloads go nowhere but loopback, without the app's back-end configuration.
        PDFDownloadServices downloads{core.scheduler, [this](const URL& url, bool separateSession) {
                                          // Noted before the session is made, so the request is on
                                          // record even when the download fails.
                                          pdfDownloads.push_back({url.absoluteString(), separateSession});
                                          return makePDFDownloadSession(url, separateSession, {}, nullptr,
                                                                        URLSessionConfiguration{}, core.scheduler);
                                      }};
        return view.environmentObject(navigation).environment<PDFDownloadServicesKey>(std::move(downloads));
    }

    fixtures::LoginAppCore core;
    // Built from core, so it has to be declared after it: members are initialised in the order of
    // declaration.
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(core.scheduler);
    ScriptedAcceptance acceptance;
    std::vector<std::pair<std::string, bool>> pdfDownloads;
};

// The model is asked for its decision directly, then a separate view shows that the tap leads to
// the matching sheet.
TEST_F(TermsConditionsTest, TheAddressChoosesTheDocumentAndItsSheet) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::string termsURL;
        bool pdf;
    };
    // The PDF decision looks at the address text including its query, and case matters:
    // "file=a.pdf" counts, "TERMS.PDF" does not. A missing address and one with spaces in it both
    // fall back to the blank page.
    const Case cases[] = {
        {"no address", std::nullopt, "about:blank", false},
        {"not a URL", std::string("https://bank.example/terms of use"), "about:blank", false},
        {"a web page", std::string("https://bank.example/terms"), "https://bank.example/terms", false},
        {"a PDF file", std::string("http://127.0.0.1:9/terms.pdf"), "http://127.0.0.1:9/terms.pdf", true},
        {"PDF only in the query", std::string("http://127.0.0.1:9/terms?file=a.pdf"),
         "http://127.0.0.1:9/terms?file=a.pdf", true},
        {"upper-case extension", std::string("https://bank.example/TERMS.PDF"), "https://bank.example/TERMS.PDF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pdfDownloads.clear();
        TermsConditionsViewModel model(acceptance.provider(), c.text, core.scheduler);
        EXPECT_EQ(model.termsURL.absoluteString(), c.termsURL);
        EXPECT_EQ(model.isPDFDocument(), c.pdf);

        TestHost host{screen(TermsConditionsView(acceptance.provider(), c.text))};
        EXPECT_TRUE(host.exists(byText(L10n::startup_terms_and_conditions_title())));
        EXPECT_TRUE(host.exists(byText(L10n::startup_terms_and_conditions_body_1())));
        host.find(byText(L10n::startup_terms_and_conditions_learn_more_button())).interactiveAncestor().tap();
        settle(host);
        ASSERT_EQ(host.presented().size(), 1u);
        // The loopback download may already have failed: its error page is still the PDF sheet.
        const bool pdfSheet = host.exists(byIdentifier("pdf_sheet_loading")) ||
                              host.exists(byIdentifier("pdf_sheet_document")) ||
                              host.exists(byIdentifier("network_fallback_no_network")) ||
                              host.exists(byIdentifier("network_fallback_offline")) ||
                              host.exists(byIdentifier("network_fallback_server_error")) ||
                              host.exists(byIdentifier("network_fallback_general"));
        EXPECT_EQ(pdfSheet, c.pdf);
        EXPECT_EQ(host.exists(byIdentifier("terms_sheet")), !c.pdf);
        if (c.pdf)
            EXPECT_EQ(pdfDownloads, (std::vector<std::pair<std::string, bool>>{{c.termsURL, true}}))
                << "the document in a session of its own";
        else
            EXPECT_TRUE(pdfDownloads.empty());
    }
}

TEST_F(TermsConditionsTest, AFailedAgreementIsToldAndTheScreenStaysUsable) {
    TestHost host{screen(TermsConditionsView(acceptance.provider(), std::nullopt))};
    auto agree = [&] {
        host.find(byText(L10n::startup_terms_and_conditions_agree_button())).interactiveAncestor().tap();
    };
    agree();
    EXPECT_EQ(*acceptance.calls, 1);
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_blur"))) << "loading at once";

    // The loading cover must outlast this call: the outcome waits in the scheduler until settle
    // runs it.
    acceptance.pending->send(Completion<Error>::failure(AcceptanceFailed{}));
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_blur"))) << "the outcome arrives on the main queue";
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_blur")));
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].kind, PresentedInfo::Kind::alert);
    EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
    EXPECT_EQ(host.find(byKind(ElementKind::alert)).element().extras().value, L10n::general_error_caption());
    host.find(byText(L10n::generic_ok())).tap();
    settle(host);
    EXPECT_TRUE(host.presented().empty());

    host.advance(std::chrono::seconds(1)); // the button's guard against a double press
    // A failed attempt must leave the button working: the second tap has to reach the provider,
    // which brings the count to 2.
    agree();
    EXPECT_EQ(*acceptance.calls, 2) << "the agreement can be sent again";
}

TEST_F(TermsConditionsTest, AFinishedAgreementEndsTheLoadingAndShowsNothing) {
    auto model = std::make_shared<TermsConditionsViewModel>(acceptance.provider(), std::nullopt, core.scheduler);
    model->accept();
    EXPECT_TRUE(model->isLoading.value());
    // The value has to go before the completion, since a finished subject passes nothing on.
    acceptance.pending->send(Void{});
    acceptance.pending->send(Completion<Error>::finished());
    core.scheduler->advance();
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_FALSE(model->acceptanceError.value().has_value());
    EXPECT_FALSE(model->showTermsCondition.value());
}

TEST_F(TermsConditionsTest, APendingAgreementDoesNotKeepTheScreenAlive) {
    auto model = std::make_shared<TermsConditionsViewModel>(acceptance.provider(), std::nullopt, core.scheduler);
    // Observes the model without owning it. If the running subscription held the model strongly,
    // reset would not be enough to destroy it and expired would be false.
    std::weak_ptr<TermsConditionsViewModel> weak = model;
    model->accept();
    model.reset();
    EXPECT_TRUE(weak.expired());
    // The outcome now arrives with no model left. Nothing is checked afterwards; the test passes
    // if this runs through.
    acceptance.pending->send(Completion<Error>::failure(AcceptanceFailed{}));
    core.scheduler->advance();
}

TEST_F(TermsConditionsTest, TheWebSheetLoadsOnceAndSharesItsAddress) {
    const std::string address = "https://bank.example/terms";
    auto model = std::make_shared<TermsConditionsViewModel>(acceptance.provider(), address, core.scheduler);
    // The sheet is hosted by itself here, so the flag is set by hand instead of by a tap on the
    // screen.
    model->showTermsCondition = true;
    TestHost host{screen(TermsConditionSheetView{model})};
    host.runUntilIdle();
    ASSERT_TRUE(model->url.value().has_value()) << "the loading view sets the address when it appears";
    EXPECT_EQ(model->url.value()->absoluteString(), address);
    EXPECT_TRUE(host.exists(byText("document " + address)));
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_solid")));

    auto device = std::make_shared<RecordingShareSheet>();
    // Must be in place before the share button is tapped, or the recorder would miss the
    // presentation.
    setActivitySheetPresenter(device);
    host.find(byIdentifier("terms_sheet_share")).interactiveAncestor().tap();
    settle(host);
    ASSERT_TRUE(model->shareSheetUrl.value().has_value());
    EXPECT_EQ(model->shareSheetUrl.value()->absoluteString(), address);
    ASSERT_EQ(device->shown.size(), 1u);
    ASSERT_EQ(device->shown[0].size(), 1u) << "exactly the document's address";
    EXPECT_EQ(device->shown[0][0].kind, ActivityItem::Kind::url);
    EXPECT_EQ(device->shown[0][0].value, address);
    // Ends the sheet by calling the completion stored at presentation. The shared address is
    // checked after the views have settled and the dismissal is complete.
    device->finish(ActivityResult{});
    settle(host);
    host.completeDismissals();
    EXPECT_FALSE(model->shareSheetUrl.value().has_value()) << "closing the share sheet clears the address";
    // The presenter is global, so it is taken out again to keep later tests from using this
    // recorder.
    setActivitySheetPresenter(nullptr);
}

TEST_F(TermsConditionsTest, OpeningTheWebSheetAgainShowsTheDocumentAtOnce) {
    const std::string address = "https://bank.example/terms";
    // One host serves both openings, so whatever the first one left in the screen's state meets
    // the second.
    TestHost host{screen(TermsConditionsView(acceptance.provider(), address))};
    auto open = [&] {
        host.find(byText(L10n::startup_terms_and_conditions_learn_more_button())).interactiveAncestor().tap();
        settle(host);
    };
    open();
    EXPECT_TRUE(host.exists(byText("document " + address)));
    host.find(byIdentifier("terms_sheet_done")).interactiveAncestor().tap();
    settle(host);
    host.completeDismissals();
    EXPECT_TRUE(host.presented().empty()) << "done closes the sheet";

    open();
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_solid")));
    EXPECT_TRUE(host.exists(byText("document " + address)));
}

} // namespace
} // namespace hvk
