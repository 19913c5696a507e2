// The pairing screen in the test host: the overlay of each phase, the one banner of the last
// outcome with its texts, the inactive session's button, and the question before a route's
// pairing, whose answer decides whether anything is sent.
#include "ScannerPlusFakes.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelScannerPlus/ScannerPlusModule.h"
#include "VestrelScannerPlus/ScannerPlusView.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace scannerplustest;
using Model = ScannerPlusViewModel;
using State = Model::State;
using Banner = Model::BannerType;

/// The camera view takes a scanner when it is made; the screen tests never start it, only report
/// through its delegate what the camera would.
class IdleScanner final : public CodeScannerProtocol {
public:
    // There is no camera picture in the test host, so the view is empty.
    std::shared_ptr<UIView> view() const override { return nullptr; }
    void setView(std::shared_ptr<UIView>) override {}
    // The delegate is held weakly, so this is null before one is set and again once the delegate
    // has gone. A test has to check it before reporting through it.
    std::shared_ptr<CodeScannerDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CodeScannerDelegate> delegate) override {
        delegate_ = std::move(delegate);
    }
    const std::optional<URL>& fileURL() const override { return file_; }
    void setFileURL(std::optional<URL>) override {}
    void startScanning() override {}
    void stopScanning() override {}
    void updateOrientation() override {}

private:
    // Stays empty, as setFileURL ignores its argument. It exists because fileURL returns a
    // reference and needs an object to refer to.
    std::optional<URL> file_;
    std::weak_ptr<CodeScannerDelegate> delegate_;
};

// The members are initialised before the constructor's body runs, so the scanner already exists
// when the registration copies its pointer. That copy keeps the scanner alive in the shared
// container beyond the fixture. The views take it from there when they are made, so the
// registration has to come before the first show.
struct PairingScreen : ::testing::Test {
    PairingScreen() {
        fixtures::useDesignFonts();
        Container::shared().register_<CodeScannerProtocol>([scanner = scanner] { return scanner; });
    }
    std::shared_ptr<IdleScanner> scanner = std::make_shared<IdleScanner>();
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeScannerPlusApi> api = std::make_shared<FakeScannerPlusApi>();
    std::shared_ptr<ScannerPlusInMemoryStorage> storage = std::make_shared<ScannerPlusInMemoryStorage>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(clock);
    // Filled only by the test that needs a level above the screen. As a member it outlives the
    // hosts, which are local to the tests.
    std::shared_ptr<NavigationModel> root;

    // Unlike in the view model's tests, no turn passes here. The first turn comes with settle,
    // after the view is built, so the appearance meets a model as new as in the app.
    std::shared_ptr<Model> model(State state) {
        return std::make_shared<Model>(std::move(state), Model::Dependencies{storage, api, clock});
    }
    // Wraps the screen in a navigation stack, because the screen brings none of its own and its
    // title needs one. Without a level it uses the fixture's. The host is settled on return, so
    // the work of the first appearance is already done.
    std::unique_ptr<TestHost> show(const std::shared_ptr<Model>& shown,
                                   std::shared_ptr<NavigationModel> level = nullptr) {
        auto host = std::make_unique<TestHost>(
            NavigationStack(AnyView(ScannerPlusView{shown})).environmentObject(level ? level : navigation));
        settle(*host);
        return host;
    }
    // Clock and host can feed each other: a published change needs a new layout, and the layout
    // can start work on the clock. Three rounds let such a chain run out. The time does not move,
    // so a 1.5-second pause never ends in here.
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            clock->advance();
            host.runUntilIdle();
        }
    }
};

TEST_F(PairingScreen, EachPhaseShowsItsOverlayUnderTheTitle) {
    auto pairing = show(model(State::pairing()));
    EXPECT_TRUE(pairing->exists(byIdentifier("scanner_plus_pairing_overlay")));
    EXPECT_FALSE(pairing->exists(byIdentifier("scanner_plus_bill_overlay")));
    EXPECT_TRUE(pairing->exists(byText(L10n::scanner_plus_pairing_title())));
    EXPECT_TRUE(pairing->exists(byText(L10n::scanner_plus_pairing_instructions())));
    EXPECT_TRUE(pairing->exists(byText(L10n::generic_scanner_plus())));

    // This comes after the first screen was shown, since a plain pairing model empties the store.
    // Set earlier, the identifier would be gone by now.
    storage->setSessionUUID(sessionText);
    auto paired = show(model(State::paired(sessionText)));
    EXPECT_TRUE(paired->exists(byIdentifier("scanner_plus_bill_overlay")));
    EXPECT_FALSE(paired->exists(byIdentifier("scanner_plus_pairing_overlay")));
    EXPECT_EQ(api->verified, std::vector<std::string>{sessionText}) << "checked when it appears";
}

// The banner is set directly on the model, so no scan or answer is needed. One model goes through
// all the cases without a dismissal in between, which makes every banner replace the one before. A
// new banner type needs a row here to be covered.
TEST_F(PairingScreen, OneBannerForTheLastOutcomeWithItsTexts) {
    struct Case {
        Banner banner;
        const char* identifier;
        std::string title;
        std::optional<std::string> description;
    };
    const std::vector<Case> cases{
        {Banner::successfulPairing, "scanner_plus_banner_successful_pairing",
         L10n::scanner_plus_successful_pairing_banner_title(), std::nullopt},
        {Banner::successfulSubmittingData, "scanner_plus_banner_successful_submitting_data",
         L10n::scanner_plus_successful_submiting_qr_bill_data_banner_title(),
         L10n::scanner_plus_successful_submiting_qr_bill_data_banner_description()},
        {Banner::wrongQrCodeScannedError, "scanner_plus_banner_wrong_qr_code",
         L10n::scanner_plus_unsuccessful_pairing_banner_title(),
         L10n::scanner_plus_unsuccessful_pairing_banner_description()},
        {Banner::invalidQrBillScannedError, "scanner_plus_banner_invalid_qr_bill",
         L10n::scanner_plus_invalid_qr_bill_banner_title(),
         L10n::scanner_plus_invalid_qr_bill_banner_description()},
        {Banner::timeoutError, "scanner_plus_banner_timeout",
         L10n::scanner_plus_internet_banking_timeout_banner_description(), std::nullopt},
        {Banner::generalError, "scanner_plus_banner_general_error", L10n::general_error_title(),
         L10n::general_error_caption()},
        {Banner::offlineError, "scanner_plus_banner_offline", L10n::offline_error_title(),
         L10n::offline_error_description()},
        {Banner::inactiveSession, "scanner_plus_banner_inactive_session",
         L10n::scanner_plus_inactive_session_banner_title(),
         L10n::scanner_plus_inactive_session_banner_description()},
    };
    auto shown = model(State::pairing());
    auto host = show(shown);
    for (const auto& c : cases) {
        shown->bannerType = c.banner;
        settle(*host);
        // Every step checks all eight identifiers, so a banner left over from the step before
        // fails the test as surely as a missing one.
        for (const auto& other : cases)
            EXPECT_EQ(host->exists(byIdentifier(other.identifier)), other.banner == c.banner)
                << c.identifier << " shown, " << other.identifier;
        EXPECT_TRUE(host->exists(byText(c.title))) << c.identifier;
        // The description may stand inside a longer text, so it is searched for as a part, while
        // the title has to match as a whole.
        if (c.description)
            EXPECT_TRUE(host->exists(byTextContaining(*c.description))) << c.identifier;
    }
}

// The check made on appearance is never answered here, so both banners come only from the test.
// Closing the offline banner just clears it. The button of the inactive one also empties the store
// and returns to pairing, as resetPairing does.
TEST_F(PairingScreen, DismissingTheOfflineBannerClearsItAndTheInactiveOnePairsAgain) {
    storage->setSessionUUID(sessionText);
    auto shown = model(State::paired(sessionText));
    auto host = show(shown);
    shown->bannerType = Banner::offlineError;
    settle(*host);
    // The identifier marks an element inside the control, so the tap goes to the ancestor that
    // reacts to it.
    host->find(byIdentifier("status_banner_close")).interactiveAncestor().tap();
    settle(*host);
    EXPECT_FALSE(shown->bannerType.value());
    EXPECT_FALSE(host->exists(byIdentifier("scanner_plus_banner_offline")));

    shown->bannerType = Banner::inactiveSession;
    settle(*host);
    host->find(byIdentifier("scanner_plus_reset_pairing")).tap();
    settle(*host);
    EXPECT_FALSE(shown->bannerType.value());
    EXPECT_EQ(shown->state.value(), State::pairing());
    EXPECT_FALSE(storage->sessionUUID());
    EXPECT_TRUE(host->exists(byIdentifier("scanner_plus_pairing_overlay")));
}

// Each round has its own client, so the second starts without the calls of the first. The approval
// is never answered, so the store stays empty and both rounds begin alike.
TEST_F(PairingScreen, ARoutesPairingIsAskedAboutAndOnlyAYesSendsIt) {
    for (const bool yes : {true, false}) {
        api = std::make_shared<FakeScannerPlusApi>();
        auto shown = model(State::pairing(sessionText));
        auto host = show(shown);
        ASSERT_TRUE(host->exists(byText(L10n::scanner_plus_confirm_pairing_title()))) << yes;
        EXPECT_EQ(api->callCount(), 0u);
        const auto answer =
            yes ? L10n::scanner_plus_confirm_pairing_button() : L10n::generic_cancel();
        // The alert's buttons are told apart by their localised text. The loop ends at the first
        // match, so just one tap is made. If none matched, the question would stay open and the
        // check for its title would fail.
        for (const auto& button : host->findAll(byKind(ElementKind::alertButton)))
            if (button.text() == answer) {
                button.tap();
                break;
            }
        settle(*host);
        EXPECT_FALSE(host->exists(byText(L10n::scanner_plus_confirm_pairing_title()))) << yes;
        EXPECT_EQ(api->approved, yes ? std::vector<std::string>{sessionText} : std::vector<std::string>{})
            << yes;
        // After a yes the bill overlay shows although the back end has not answered yet, because
        // the state turns paired with the sending. After a no the store is empty, so the pairing
        // overlay stays.
        EXPECT_EQ(host->exists(byIdentifier("scanner_plus_bill_overlay")), yes);
    }
}

// The screen gets the child level and not the fixture's default one, because closing works on the
// level that presents it. The sign of success is that the root has no state left.
TEST_F(PairingScreen, CancellingTheCamerasSettingsQuestionClosesTheScreen) {
    // The screen as the hub presents it: a level of its own over the root.
    root = std::make_shared<NavigationModel>(clock);
    root->present(*URL::parse("//scanner-plus"), {}, NavigationModel::NavigationType::fullScreen);
    // The child level is read only after a turn, so that the presentation has taken effect.
    clock->advance();
    auto level = root->child();
    ASSERT_TRUE(level);
    auto shown = model(State::pairing());
    auto host = show(shown, level);
    // The root must be presenting before the tap, or its empty state at the end would prove
    // nothing.
    ASSERT_TRUE(root->state.value());
    ASSERT_TRUE(scanner->delegate());
    // Reports the denied access as the camera would; the view answers with the question about the
    // settings. Cancelling it replaces the error with userCancelledSettingsAlert.
    scanner->delegate()->didFail(ScannerError::accessPreviouslyDenied);
    settle(*host);
    host->find(byKind(ElementKind::alertButton) && byText(L10n::generic_cancel())).tap();
    settle(*host);
    EXPECT_EQ(shown->scannerError.value(), ScannerError::userCancelledSettingsAlert);
    EXPECT_FALSE(root->state.value()) << "the scanner's level is closed";
}

/// Shows the pairing route as the app does and every other route as a screen naming it.
class PairingAppCore final : public AppCore {
public:
    using AppCore::AppCore;
    // A missing answer and an answer that is no view both fall through to the text, so a wrong
    // route shows up by name on the screen.
    AnyView view(const URL& url, const std::any& data = {}) override {
        if (auto answer = ScannerPlusModule::response(url, data); answer && answer->is<ModularResponse::view>())
            return answer->as<ModularResponse::view>()->content;
        return Text("screen " + url.absoluteString());
    }
};

// The hub and the start screen present the route: the presentation brings the one navigation
// stack, which carries the screen's title.
TEST_F(PairingScreen, TheRouteIsShownInThePresentationsOwnNavigationStackWithItsTitle) {
    const auto core = std::make_shared<PairingAppCore>(clock);
    const auto level = std::make_shared<NavigationModel>(clock);
    // The root is a plain text without a navigation stack, and the core is passed under its base
    // type AppCore. Any stack found later therefore comes from the presentation.
    TestHost host{navigationModifier(Text("root"), level).environmentObject(std::static_pointer_cast<AppCore>(core))};
    level->present(*URL::parse("//scanner-plus"), {}, NavigationModel::NavigationType::fullScreen);
    settle(host);
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_TRUE(host.exists(byIdentifier("scanner_plus_view")));
    // Exactly one: a screen that wrapped itself in a stack of its own would make two here, and one
    // presented without a stack would make none.
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationStack)).size(), 1u);
    EXPECT_TRUE(host.exists(byText(L10n::generic_scanner_plus())));
}

} // namespace
} // namespace hvk
