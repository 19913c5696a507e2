/*
 * Checks how the contract's flag decides whether a file is scanned, and where the outcome of the
 * scan leads the user. The model tests feed a publisher and read the switch; the view tests draw a
 * screen in a test host, tap buttons or send scanner reports, then look at the elements shown and
 * the routes asked for. Time moves by hand: `settle` runs what the scheduler has queued, and a
 * render afterwards brings the result into the element tree. The login state lives in the shared
 * `AppCore`, so each fixture resets it at teardown.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Scanner/FileScannerView.h"
#include "VestrelCore/Scanner/FileScannerViewModel.h"
#include "VestrelCore/Scanner/QRWizardNotAvailableView.h"
#include "VestrelCore/UI/tests/FinanceAppCore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace hvk {
namespace {

/// The load passes a delay and a debounce of zero on the scheduler: each is a hop of its own.
void settle(const std::shared_ptr<TestScheduler>& scheduler) {
    // Four rounds leave two to spare for work that those hops queue in turn.
    for (int hop = 0; hop < 4; ++hop)
        scheduler->advance();
}

// GoogleTest builds a new fixture object for each test, so each one has a scheduler of its own and
// no queued work carries over through it.
class FileScannerViewModelTest : public ::testing::Test {
protected:
    // The contract is a logged-in user's: loads of a provider end with the session.
    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
    }
    // The state belongs to a process-wide object and would otherwise carry over into whichever
    // test runs next.
    void TearDown() override { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();

    // An empty `flag` is an answer that lacks the setting, which is not the same as no answer.
    static ContractResponse contract(std::optional<bool> flag) {
        ContractResponse made;
        made.profileParameters.actQrPdfUpload = flag;
        return made;
    }
};

TEST_F(FileScannerViewModelTest, TheSwitchFollowsTheContractFlagAndAnAbsentFlagCountsAsOff) {
    struct Case {
        std::optional<bool> flag;
        bool expected;
    };
    // `nullopt` has two meanings here: in the contract it counts as off, in the model it says that
    // no answer is in yet. The switch therefore goes from `nullopt` to true, false and false in
    // the three cases.
    for (const auto& c : {Case{true, true}, Case{false, false}, Case{std::nullopt, false}}) {
        int loads = 0;
        // The loader refers to `loads` and `c`, which both outlive the model of this pass.
        FileScannerViewModel model(
            [&](const Void&) {
                ++loads;
                return Just(contract(c.flag)).setFailureType<Error>();
            },
            main);
        // Read before the scheduler moves: although `Just` has its answer ready, the model must
        // not show a value yet.
        EXPECT_EQ(model.qrWizardFeatureEnabled.value(), std::nullopt);
        settle(main);
        EXPECT_EQ(loads, 1) << "the contract is asked for once, at creation";
        EXPECT_EQ(model.qrWizardFeatureEnabled.value(), std::optional(c.expected));
        EXPECT_FALSE(model.isLoading.value());
    }
}

// Both models end with an unknown switch; `isLoading` tells them apart, true while the answer is
// outstanding and false after the failure.
TEST_F(FileScannerViewModelTest, ALoadThatFailsOrNeverAnswersLeavesTheSwitchUnknown) {
    // Declared ahead of the model that subscribes to it, and so destroyed after it. Nothing is
    // sent through it, which keeps the load open.
    PassthroughSubject<ContractResponse, Error> pending;
    FileScannerViewModel waiting([&](const Void&) { return pending.eraseToAnyPublisher(); }, main);
    settle(main);
    EXPECT_TRUE(waiting.isLoading.value())
        << "the loading overlay covers the screen while the contract loads";
    EXPECT_EQ(waiting.qrWizardFeatureEnabled.value(), std::nullopt);

    FileScannerViewModel failing([](const Void&) { return Fail<ContractResponse>(Error("offline")); }, main);
    settle(main);
    EXPECT_EQ(failing.qrWizardFeatureEnabled.value(), std::nullopt);
    EXPECT_FALSE(failing.isLoading.value());
}

class QRWizardNotAvailableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
    }
    void TearDown() override {
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        // Lets work queued by the change of state run while the fixture's objects still exist.
        settle(main);
    }
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    // `main` has to stay declared above: members are initialised in order of declaration, and this
    // one is built from it.
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(main);

    /// The level of the screen: presented by the root, as the QR wizard's screen is.
    std::shared_ptr<NavigationModel> presentedLevel() {
        // The child is read after the scheduler has run. It may be null, so callers assert on it
        // before use.
        root->present(*URL::parse("//qrwizard/file"), {}, NavigationModel::NavigationType::fullScreen);
        settle(main);
        auto level = root->child();
        if (level)
            level->noteOnScreen(); // as the window showing it: its dismissals wait for the report
        return level;
    }
};

TEST_F(QRWizardNotAvailableViewTest, WithNobodyLoggedInOnlyTheDashboardButtonShowsAndItCloses) {
    // `loggedIn{false}` belongs here: being in the logged-in state does not bring the tiles unless
    // its flag is true.
    const AuthState states[] = {AuthState::notAuthenticated{}, AuthState::loggedIn{false},
                                AuthState::loadingLogout{}};
    for (const auto& state : states) {
        AppCore::shared().authenticationState = state;
        auto level = presentedLevel();
        ASSERT_TRUE(level);
        TestHost host(AnyView(QRWizardNotAvailableView{}).environmentObject(level));
        EXPECT_TRUE(host.exists(byText(L10n::qr_wizard_feature_not_supported_title())));
        EXPECT_FALSE(host.exists(byText(L10n::payment_module_new_payment())));
        host.find(byText(L10n::qr_wizard_vestrel_dashboard_button())).tap();
        settle(main);
        // The next pass presents its own level from this emptied root.
        EXPECT_FALSE(root->state.value().has_value()) << "the presentation level is closed";
    }
}

TEST_F(QRWizardNotAvailableViewTest, LoggedInTheTilesReplaceThePresentationFullScreen) {
    AppCore::shared().authenticationState = AuthState::loggedIn{true};
    const std::pair<std::string, std::string> tiles[] = {
        {L10n::payment_module_new_payment(), "//payments/payment"},
        {L10n::payment_module_scan_invoice(), "//payments/scan"},
    };
    for (const auto& [label, route] : tiles) {
        auto level = presentedLevel();
        ASSERT_TRUE(level);
        TestHost host(AnyView(QRWizardNotAvailableView{}).environmentObject(level));
        EXPECT_FALSE(host.exists(byText(L10n::qr_wizard_vestrel_dashboard_button())));
        // The search uses the first three bytes of the label, so the two labels need to differ
        // there. The route compared below confirms which tile was hit.
        host.find(byTextContaining(label.substr(0, 3))).tap();
        settle(main);
        // Closing and opening are two steps: the tap empties the root, and the new route waits
        // until the old cover is reported gone. Checking before that report catches a route
        // presented too early. The test still holds `level`, so its number can be read after the
        // root has let go of it.
        EXPECT_FALSE(root->state.value().has_value()) << label;
        NavigationModel::presentationDidDismiss(level->number()); // the cover has gone
        settle(main);
        const auto& shown = root->state.value();
        ASSERT_TRUE(shown) << label;
        EXPECT_EQ(shown->url.absoluteString(), route);
        EXPECT_EQ(shown->type, NavigationModel::NavigationType::fullScreen);
        // Empties the root again, so the second tile starts from the same state as the first.
        root->dismiss();
        settle(main);
    }
}

/// A scanner that reports what the test scripts, at each start, on the calling thread.
class ScriptedFileScanner final : public CodeScannerProtocol {
public:
    // Run in list order inside `startScanning`, so a script of a find followed by `completed` is
    // over before the start returns.
    std::vector<std::function<void(CodeScannerDelegate&)>> onStart;
    int starts = 0, stops = 0;

    std::shared_ptr<UIView> view() const override { return view_; }
    void setView(std::shared_ptr<UIView> view) override { view_ = std::move(view); }
    std::shared_ptr<CodeScannerDelegate> delegate() const override { return delegate_.lock(); }
    // Held weakly: the scanner does not keep its delegate alive, and `delegate()` gives null once
    // the owner is gone.
    void setDelegate(std::weak_ptr<CodeScannerDelegate> delegate) override {
        delegate_ = std::move(delegate);
    }
    const std::optional<URL>& fileURL() const override { return fileURL_; }
    void setFileURL(std::optional<URL> fileURL) override { fileURL_ = std::move(fileURL); }
    void startScanning() override {
        // Counted even when there is no delegate to report to. The locked pointer keeps the
        // delegate alive through the whole script, even if one of the reports makes its owner let
        // go.
        ++starts;
        if (auto d = delegate())
            for (const auto& report : onStart)
                report(*d);
    }
    // Reports nothing back: a test that needs `cancelled` has to send it itself.
    void stopScanning() override { ++stops; }
    void updateOrientation() override {}

private:
    std::shared_ptr<UIView> view_;
    std::weak_ptr<CodeScannerDelegate> delegate_;
    std::optional<URL> fileURL_;
};

// Two app cores are at work: the login state is set on the shared one, while `core`, handed to the
// screen, records the routes asked for.
class FileScannerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
    }
    void TearDown() override { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<fixtures::RouteRecordingAppCore> core =
        std::make_shared<fixtures::RouteRecordingAppCore>(main);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(main);
    std::shared_ptr<ScriptedFileScanner> scanner = std::make_shared<ScriptedFileScanner>();

    // The view gets a factory for its model, not the model. The lambdas hold copies of the flag
    // and the scheduler and do not refer to the fixture, so they stay valid however long the view
    // keeps them.
    AnyView screen(std::optional<bool> flag, const char* file = "file:///tmp/bill.pdf") {
        auto scheduler = main;
        auto view = FileScannerView(*URL::parse(file), scanner, [flag, scheduler] {
            return std::make_shared<FileScannerViewModel>(
                [flag](const Void&) {
                    ContractResponse made;
                    made.profileParameters.actQrPdfUpload = flag;
                    return Just(made).setFailureType<Error>();
                },
                scheduler);
        });
        return NavigationStack(AnyView(view))
            .environmentObject(std::static_pointer_cast<AppCore>(core))
            .environmentObject(navigation);
    }
    std::vector<std::string> routes() const {
        std::vector<std::string> out;
        for (const auto& r : core->requests)
            out.push_back(r.route);
        return out;
    }
    // Static, so that the scripted reports can call it from lambdas that capture nothing. The
    // payslip is left at its defaults, since the tests look at the type that arrives and not at
    // its fields.
    static Scannable bill() {
        ScannedPayslip payslip;
        return Scannable(payslip);
    }
};

TEST_F(FileScannerViewTest, WithoutTheQRWizardTheScannerNeverStarts) {
    // Both passes share one scanner, so the count of 0 after the second covers the first as well.
    for (std::optional<bool> flag : {std::optional<bool>(false), std::optional<bool>()}) {
        TestHost host(screen(flag));
        settle(main);
        host.viewHost().render();
        EXPECT_EQ(scanner->starts, 0);
        EXPECT_TRUE(host.exists(byText(L10n::qr_wizard_feature_not_supported_title())));
    }
}

TEST_F(FileScannerViewTest, APictureWithABillOpensThePaymentEntryWithoutTheLoadingView) {
    // The script sends no `running`, so nothing calls for the loading view. The find has to
    // precede `completed`, which without a bill leads to the invalid-file screen.
    scanner->onStart = {[](CodeScannerDelegate& d) { d.didScan(bill()); },
                        [](CodeScannerDelegate& d) { d.didChangeFileScanState(ScanFileState::completed); }};
    TestHost host(screen(true, "file:///tmp/bill.png"));
    settle(main);
    host.viewHost().render();
    settle(main);
    host.viewHost().render();
    EXPECT_EQ(scanner->starts, 1);
    EXPECT_EQ(scanner->fileURL()->absoluteString(), "file:///tmp/bill.png");
    EXPECT_TRUE(host.exists(byText("screen //payments/qrFile")));
    EXPECT_FALSE(host.exists(byIdentifier("file_scan_loading")));
    // Stops the test here when nothing was asked for, since `back()` on an empty list is
    // undefined.
    ASSERT_FALSE(core->requests.empty());
    EXPECT_EQ(core->requests.back().route, "//payments/qrFile");
    // The pointer form of `any_cast` gives null for another type instead of throwing, so this
    // checks that a scanned bill travels with the route.
    EXPECT_NE(std::any_cast<Scannable>(&core->requests.back().data), nullptr);
    for (const auto& r : routes())
        EXPECT_NE(r, "//qrwizard/invalidFile");
}

TEST_F(FileScannerViewTest, APDFShowsTheLoadingViewWhileItRunsThenThePaymentEntryOrTheInvalidFileScreen) {
    struct Case {
        bool holdsBill;
        const char* shown;
        const char* notShown;
    };
    for (const auto& c : {Case{true, "screen //payments/qrFile", "screen //qrwizard/invalidFile"},
                          Case{false, "screen //qrwizard/invalidFile", "screen //payments/qrFile"}}) {
        // The recording core is shared by both passes; without this the first pass's route would
        // break the check for an empty list in the second.
        core->requests.clear();
        TestHost host(screen(true));
        settle(main);
        host.viewHost().render();
        // `onStart` is empty in this test, so starting reports nothing and the test plays the
        // scanner itself through the delegate. That pointer is weak, so a live one also shows that
        // the screen is holding on to it.
        ASSERT_TRUE(scanner->delegate());
        scanner->delegate()->didChangeFileScanState(ScanFileState::running);
        host.viewHost().render();
        EXPECT_TRUE(host.exists(byIdentifier("file_scan_loading"))) << "the blurred loading view";
        EXPECT_TRUE(routes().empty()) << "nothing is asked for while the scan runs";
        if (c.holdsBill)
            scanner->delegate()->didScan(bill()); // a find comes before the end of the scan
        // The same report ends both cases, and the find before it makes the difference: with a
        // bill it leads to the payment entry, without one to the invalid-file screen.
        scanner->delegate()->didChangeFileScanState(ScanFileState::completed);
        host.viewHost().render();
        EXPECT_TRUE(host.exists(byText(c.shown))) << c.shown;
        EXPECT_FALSE(host.exists(byText(c.notShown))) << c.notShown;
        EXPECT_FALSE(host.exists(byIdentifier("file_scan_loading")));
    }
}

TEST_F(FileScannerViewTest, ACancelledScanOnlyRemovesTheLoadingViewAndFailuresAreIgnored) {
    TestHost host(screen(true));
    settle(main);
    host.viewHost().render();
    scanner->delegate()->didChangeFileScanState(ScanFileState::running);
    // Sent in the middle of a running scan, so the empty route list at the end covers the failure
    // as well as the cancellation. A `completed` in place of `cancelled` would have asked for the
    // invalid-file screen.
    scanner->delegate()->didFail(ScannerError::accessDenied);
    host.viewHost().render();
    scanner->delegate()->didChangeFileScanState(ScanFileState::cancelled);
    host.viewHost().render();
    EXPECT_FALSE(host.exists(byIdentifier("file_scan_loading")));
    EXPECT_TRUE(routes().empty());
}

TEST_F(FileScannerViewTest, GoingBackFromThePaymentEntryDoesNotScanTheFileAgainNorPushItOnceMore) {
    scanner->onStart = {[](CodeScannerDelegate& d) { d.didScan(bill()); },
                        [](CodeScannerDelegate& d) { d.didChangeFileScanState(ScanFileState::completed); }};
    TestHost host(screen(true, "file:///tmp/bill.jpg"));
    settle(main);
    host.viewHost().render();
    ASSERT_TRUE(host.exists(byText("screen //payments/qrFile")));
    // Depth counts the file's own screen too: 2 is that screen with the payment entry on top, 1 is
    // the file's screen alone.
    EXPECT_EQ(*host.find(byKind(ElementKind::navigationStack)).element().attribute("depth"), "2");
    EXPECT_EQ(scanner->starts, 1);
    EXPECT_EQ(scanner->stops, 1) << "the pushed entry covers the scanner, which stops";
    // The script is still in place, so a second start would report the bill again. It would show
    // in the number of starts, the depth and the number of requests, which are all checked below.
    host.goBack();
    host.viewHost().render();
    settle(main);
    host.viewHost().render();
    EXPECT_EQ(scanner->starts, 1) << "the file was scanned: back on screen it is not scanned again";
    EXPECT_EQ(*host.find(byKind(ElementKind::navigationStack)).element().attribute("depth"), "1")
        << "the user is back on the file's screen, not pushed to the entry again";
    EXPECT_EQ(core->requests.size(), 1u) << "the payment entry was asked for once";
}

TEST_F(FileScannerViewTest, ReportsFromAnotherThreadReachTheScreenOnlyOnTheMainThread) {
    TestHost host(screen(true));
    settle(main);
    host.viewHost().render();
    auto delegate = scanner->delegate();
    ASSERT_TRUE(delegate);
    // The thread holds its own shared pointer to the delegate. After `join` all three reports have
    // been made, so an empty route list means that they are waiting, not that they are late.
    std::thread([delegate] {
        delegate->didChangeFileScanState(ScanFileState::running);
        delegate->didScan(bill());
        delegate->didChangeFileScanState(ScanFileState::completed);
    }).join();
    host.viewHost().render();
    EXPECT_TRUE(routes().empty()) << "nothing is written off the main thread";
    // The reports wait in the process-wide main queue, which the test drains by hand here; the
    // fixture's scheduler is a separate object.
    MainQueue::shared().runUntilIdle();
    host.viewHost().render();
    EXPECT_TRUE(host.exists(byText("screen //payments/qrFile")));
    // Had `completed` overtaken the find on its way to the main thread, the screen would have
    // taken the file for one without a bill and asked for this route.
    for (const auto& r : routes())
        EXPECT_NE(r, "//qrwizard/invalidFile") << "the bill came before the end of the scan";
}

// Builds its view by hand because the loader in `screen` answers every request, while this one has
// to fail first and succeed on the retry.
TEST_F(FileScannerViewTest, AContractThatCannotBeLoadedShowsTheErrorPageWhoseRetryLoadsItAgain) {
    auto scheduler = main;
    auto pending = std::make_shared<PassthroughSubject<ContractResponse, Error>>();
    // Shared because the lambdas are copied: an `int` captured by value would be counted in the
    // copies, and the test would still read 0.
    auto loads = std::make_shared<int>(0);
    auto view = FileScannerView(*URL::parse("file:///tmp/bill.pdf"), scanner, [pending, loads, scheduler] {
        return std::make_shared<FileScannerViewModel>(
            [pending, loads](const Void&) -> AnyPublisher<ContractResponse, Error> {
                // The first load gets the subject, which stays silent until the test sends the
                // failure; the second gets a contract with the flag on.
                if (++*loads == 1)
                    return pending->eraseToAnyPublisher();
                ContractResponse made;
                made.profileParameters.actQrPdfUpload = true;
                return Just(made).setFailureType<Error>();
            },
            scheduler);
    });
    TestHost host(NavigationStack(AnyView(view))
                      .environmentObject(std::static_pointer_cast<AppCore>(core))
                      .environmentObject(navigation));
    settle(main);
    host.viewHost().render();
    EXPECT_TRUE(host.exists(byIdentifier("spinner")))
        << "the loading overlay covers the screen" << host.dump();
    EXPECT_FALSE(host.exists(byIdentifier("network_fallback_general")));
    // Sent after the spinner has been seen, so the test covers the change from loading to the
    // error page and not just the end state.
    pending->send(Completion<Error>::failure(Error("the profile service failed")));
    settle(main);
    host.viewHost().render();
    EXPECT_FALSE(host.exists(byIdentifier("spinner")));
    ASSERT_TRUE(host.exists(byIdentifier("network_fallback_general")))
        << "not an empty screen without a way on" << host.dump();
    // A failed load leaves the switch unknown, and unknown must neither start a scan nor send the
    // user to another screen.
    EXPECT_EQ(scanner->starts, 0);
    EXPECT_TRUE(routes().empty());

    host.find(byText(L10n::offline_error_retry_button_text())).tap();
    settle(main);
    host.viewHost().render();
    // A second round, so that whatever the first render sets off is also run and drawn before the
    // checks.
    settle(main);
    host.viewHost().render();
    EXPECT_EQ(*loads, 2) << "the retry loads the contract again";
    EXPECT_FALSE(host.exists(byIdentifier("network_fallback_general")));
    EXPECT_EQ(scanner->starts, 1) << "with the QR wizard offered the file is scanned";
}

} // namespace
} // namespace hvk
