// The consent screen's model and the three screens: the answer to the TWINT app for every outcome
// of the consent, the success only when the TWINT app got the code, and the loading screen that
// closes its own presentation only.
#include "TwintFakes.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelTwint/TwintViewModel.h"
#include "VestrelTwint/TwintViews.h"
#include "dispatch/TestScheduler.h"
#include "net/URLError.h"
#include "ui/TestHost.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk {
namespace {

using State = TwintViewModel::ViewState;
using namespace std::chrono_literals;

// The model over a fake service, a fake opener and a virtual queue. What the call delivers arrives
// when a test runs the queue, so the state between the tap and the answer can be checked.
class TwintConsent : public ::testing::Test {
protected:
    // Each call makes a fresh model over the same service and opener. Their records therefore add
    // up across models, and tests that loop over cases clear `opener.opened` first.
    std::shared_ptr<TwintViewModel> model(OAuthParameters parameters = twint_test::parameters()) {
        return std::make_shared<TwintViewModel>(
            std::move(parameters),
            TwintViewModel::Services{service, queue, opener.client(), twint_test::schemes});
    }
    /// The call answers `url` and finishes.
    void answers(const std::string& url) {
        // Just cannot fail, so its failure type is set to Error to fit the publisher the service
        // returns.
        service->answer = [url] { return Just(*URL::parse(url)).setFailureType<Error>(); };
    }
    void fails(Error error) {
        // Ends the call with `error` and without a URL.
        service->answer = [error] { return Fail<URL>(error); };
    }

    std::shared_ptr<TestScheduler> queue = std::make_shared<TestScheduler>();
    std::shared_ptr<twint_test::FakeAuthorize> service = std::make_shared<twint_test::FakeAuthorize>();
    twint_test::Opener opener;
};

// The address the call returned is opened unchanged, and the screen stays up to show the success
// instead of closing.
TEST_F(TwintConsent, AGrantedRequestHandsTheCodeToTheTwintAppOnce) {
    answers("twint-issuer1://answer?code=C-1&state=s-1");
    auto vm = model();
    vm->accept();
    // The queue has not run yet, so the first call is still pending and the loading state makes
    // this tap a no-op.
    vm->accept();
    EXPECT_TRUE(vm->isLoading.value());
    queue->run();
    EXPECT_EQ(service->calls.size(), 1u) << "a second tap sends nothing";
    EXPECT_EQ(service->calls[0], twint_test::parameters().queryParameters());
    EXPECT_EQ(opener.opened, std::vector<std::string>{"twint-issuer1://answer?code=C-1&state=s-1"});
    EXPECT_EQ(vm->viewState.value(), State::success);
    EXPECT_FALSE(vm->isLoading.value());
    EXPECT_FALSE(vm->shouldDismiss.value());
}

// A code item counts as soon as it has a value, even an empty one: "code=" is a success, while
// "code" without "=" is not. In "code&code=X" the first item does not hide the second. Without a
// code the consent closes and claims no success.
TEST_F(TwintConsent, TheResultDecidesBetweenSuccessClosingAndAFailedHandOff) {
    const struct {
        const char* url;
        bool installed;
        State state;
        bool dismissed;
    } cases[] = {
        {"twint-issuer1://answer?code=&state=s", true, State::success, false},
        {"twint-issuer1://answer?code&code=X", true, State::success, false},
        {"twint-issuer1://answer?state=s", true, State::info, true},
        {"twint-issuer1://answer?code", true, State::info, true},
        // The code exists but the TWINT app never got it: no success is claimed.
        {"twint-issuer1://answer?code=C", false, State::handOffFailed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The opener is shared by all cases, so the count checked at the end must start from zero.
        opener.opened.clear();
        opener.installedSchemes =
            c.installed ? std::set<std::string>{"twint-issuer1"} : std::set<std::string>{};
        answers(c.url);
        auto vm = model();
        vm->accept();
        queue->run();
        EXPECT_EQ(vm->viewState.value(), c.state);
        EXPECT_EQ(vm->shouldDismiss.value(), c.dismissed);
        // The address is opened whether or not it carries a code, so the count depends only on the
        // scheme being installed.
        EXPECT_EQ(opener.opened.size(), c.installed ? 1u : 0u);
    }
}

// A timeout and status 503 are reported as temporarily_unavailable; the other failures here,
// status 500, no connection and an unreadable body, as server_error. In each case the answer is
// opened, loading ends, and the view state stays at info because closing replaces an error
// display.
TEST_F(TwintConsent, AFailedCallAnswersWithTheErrorOfItsKindAndCloses) {
    const std::string unavailable =
        "twint-issuer1://"
        "answer?error=temporarily_unavailable&error_description=timeout%20auth%20endpoint&state=s-1";
    const std::string serverError =
        "twint-issuer1://answer?error=server_error&error_description=error%20auth%20endpoint&state=s-1";
    // The two errors differ only in their status, which shows that the status alone separates a
    // temporary failure from a server error.
    APIError status503;
    status503.status = 503;
    APIError status500;
    status500.status = 500;
    const struct {
        const char* what;
        Error error;
        std::string answer;
    } cases[] = {
        {"timeout", APIError::timeout(), unavailable},
        {"503", status503, unavailable},
        {"500", status500, serverError},
        {"no connection", URLError{URLError::Code::notConnectedToInternet, "https://bank.test.invalid"},
         serverError},
        {"undecodable", DecodingError(DecodingError::Kind::dataCorrupted, "APIError", "", "no JSON"),
         serverError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opener.opened.clear();
        fails(c.error);
        auto vm = model();
        vm->accept();
        queue->run();
        EXPECT_EQ(opener.opened, std::vector<std::string>{c.answer});
        EXPECT_TRUE(vm->shouldDismiss.value());
        EXPECT_FALSE(vm->isLoading.value());
        EXPECT_EQ(vm->viewState.value(), State::info);
    }
}

// Declining is answered at once: the expectations hold without running the queue. The address
// keeps its own x=1, and the state "a b&c" is sent as a%20b%26c.
TEST_F(TwintConsent, DeclineAnswersWithoutACallAndClosesAlsoWhenNothingCanBeOpened) {
    auto vm = model(twint_test::parameters("twint-issuer1://answer?x=1", "a b&c"));
    vm->decline();
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(opener.opened,
              std::vector<std::string>{"twint-issuer1://answer?x=1&error=access_denied&error_description="
                                       "user%20declined%20consent&state=a%20b%26c"});
    EXPECT_TRUE(vm->shouldDismiss.value());
    opener.opened.clear();
    // The request's address is not of an accepted scheme, so no answer can be composed; the screen
    // must close all the same, or the user would be stuck on it.
    auto foreign = model(twint_test::parameters("https://evil.example/cb"));
    foreign->decline();
    EXPECT_TRUE(opener.opened.empty()) << "no answer to an address that is not the TWINT app's";
    EXPECT_TRUE(foreign->shouldDismiss.value());
}

// The model must outlive its screen while the call runs, otherwise a code already granted would
// never reach the TWINT app.
TEST_F(TwintConsent, ACallStillRunningWhenTheScreenIsGoneStillAnswersTheTwintApp) {
    PassthroughSubject<URL, Error> call;
    // The captured subject stays connected to the one the test sends through, so the test decides
    // when the call answers and when it ends.
    service->answer = [call] { return AnyPublisher<URL, Error>(call); };
    std::weak_ptr<TwintViewModel> weak;
    {
        auto vm = model();
        weak = vm;
        vm->accept();
    }
    // The test has dropped its own reference, so only the running call can be keeping the model
    // alive.
    EXPECT_FALSE(weak.expired());
    call.send(*URL::parse("twint-issuer1://answer?code=late"));
    // The completion ends the call and with it the hold on the model; without it the last
    // expectation would not be met.
    call.send(Completion<Error>::finished());
    queue->run();
    EXPECT_EQ(opener.opened, std::vector<std::string>{"twint-issuer1://answer?code=late"});
    EXPECT_TRUE(weak.expired()) << "the model is let go once the call has ended";
}

/// The screens in a presentation of their own, on virtual time.
class TwintScreens : public TwintConsent {
protected:
    // Builds the state the screens run in: a logged-in session and one full-screen presentation on
    // `root`. The fonts and the server configuration come before the first use of AppCore.
    void SetUp() override {
        app_test::ensureFontProvider();
        // The app state's REST client takes its addresses from the container.
        if (!Container::shared().optional<ServerConfig>())
            Container::shared().register_<ServerConfig>(
                [] { return std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"); });
        // AppCore is shared by the whole process, so the session state is kept here and put back
        // in TearDown, or it would leak into other tests.
        previous_ = AppCore::shared().authenticationState.value();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        root->present(*URL::parse("//twint/screen"), {}, NavigationModel::NavigationType::fullScreen);
        queue->run();
        // `level` is the navigation model of the presentation itself. It is read after the queue
        // has run and handed to the screens, so a screen that closes itself closes this level.
        level = root->child();
        ASSERT_TRUE(level);
    }
    void TearDown() override {
        // The screen goes first, so it does not react to the session state being put back.
        host.reset();
        AppCore::shared().authenticationState = previous_;
    }
    void show(AnyView view) {
        // Passing the virtual queue as the main scheduler puts the screen's own delays under the
        // test's clock.
        host = std::make_unique<TestHost>(view.environmentObject(level)
                                              .environmentObject(AppCore::sharedPointer())
                                              .environment<MainQueueSchedulerKey>(queue));
        settle();
    }
    /// Runs what is due now; the clock moves only when a test advances it.
    void settle() {
        // Due work runs first, then the host takes up the changes, and the second advance runs
        // what the host queued while doing so.
        queue->advance();
        host->runUntilIdle();
        queue->advance();
    }
    bool presented() const { return root->state.value().has_value(); }

    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(queue);
    std::shared_ptr<NavigationModel> level;
    std::unique_ptr<TestHost> host;

private:
    AuthState previous_;
};

TEST_F(TwintScreens, TheConsentShowsTheScopesTextsAndTheSuccessClosesWithContinue) {
    answers("twint-issuer1://answer?code=C-1");
    // The view gets a factory rather than a model, so the model is built from the parameters the
    // view passes on and still uses the fixture's fakes.
    show(AnyView(TwintView{twint_test::parameters(), [this](const OAuthParameters& p) { return model(p); }}));
    EXPECT_EQ(host->find(byIdentifier("twint_consent_title")).text(), L10n::twint_registration_title());
    EXPECT_EQ(host->find(byIdentifier("twint_consent_description")).text(),
              L10n::twint_registration_description());
    EXPECT_TRUE(host->exists(byText(L10n::generic_decline())));
    host->find(byText(L10n::twint_registration_primary_button())).tap();
    settle();
    EXPECT_EQ(host->find(byIdentifier("twint_success_title")).text(), L10n::generic_success_title());
    // Success alone does not close the presentation; only the tap on Continue does.
    EXPECT_TRUE(presented());
    host->find(byText(L10n::generic_continue())).tap();
    settle();
    EXPECT_FALSE(presented());
}

// The subject keeps the call open, so the spinner can be observed between the tap and the failure.
TEST_F(TwintScreens, TheLoadingLayerCoversTheConsentWhileTheCallRunsAndAFailureCloses) {
    PassthroughSubject<URL, Error> call;
    service->answer = [call] { return AnyPublisher<URL, Error>(call); };
    show(AnyView(TwintView{twint_test::parameters(), [this](const OAuthParameters& p) { return model(p); }}));
    EXPECT_FALSE(host->exists(byIdentifier("spinner")));
    host->find(byText(L10n::twint_registration_primary_button())).tap();
    settle();
    EXPECT_TRUE(host->exists(byIdentifier("spinner")));
    APIError unavailable;
    unavailable.status = 503;
    call.send(Completion<Error>::failure(unavailable));
    settle();
    EXPECT_FALSE(presented()) << "a failed call closes the consent";
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_NE(opener.opened[0].find("error=temporarily_unavailable"), std::string::npos);
}

// The counter is checked before and after the tap: showing the screen must not send the answer,
// and leaving it must send it exactly once.
TEST_F(TwintScreens, TheErrorScreenSendsItsAnswerOnlyWhenLeftAndThenCloses) {
    int answered = 0;
    show(AnyView(TwintErrorView{[&answered] { ++answered; }}));
    EXPECT_TRUE(host->exists(byText(L10n::twint_error_view_description())));
    EXPECT_TRUE(host->exists(byText(L10n::general_error_title())));
    EXPECT_EQ(answered, 0);
    host->find(byText(L10n::generic_back())).tap();
    settle();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(presented());
}

TEST_F(TwintScreens, TheLoadingScreenClosesItsOwnPresentationAfterTwoSeconds) {
    show(AnyView(TwintLoadingView{}));
    // Showing the screen does not move the clock, so 1999 ms is just short of the limit and the
    // next 1 ms reaches 2000 ms exactly.
    queue->advance(1999ms);
    host->runUntilIdle();
    EXPECT_TRUE(presented());
    queue->advance(1ms);
    settle();
    EXPECT_FALSE(presented());
}

// The delay runs out while another screen lies on top, so closing is postponed rather than
// dropped. Closing then would take the consent screen away with it.
TEST_F(TwintScreens, TheLoadingScreenWaitsForAScreenAboveItAndNeverClosesAnother) {
    show(AnyView(TwintLoadingView{}));
    // The consent screen comes on top before the two seconds are over.
    level->present(*URL::parse("//twint/confirmView"), {}, NavigationModel::NavigationType::fullScreen);
    queue->advance(2s);
    settle();
    ASSERT_TRUE(level->child()) << "the screen above stays";
    EXPECT_TRUE(presented());
    // No time passes after this: settle does not move the clock, so the loading screen closes
    // because it is on top again, not because of a new delay.
    level->child()->dismiss();
    settle();
    EXPECT_FALSE(presented()) << "once alone again, the loading screen closes";
}

// The delay belongs to the screen, not to whatever `root` presents at that moment. If it outlived
// the screen, it could close the login that has taken its place.
TEST_F(TwintScreens, ALoadingScreenThatIsGoneClosesNothing) {
    show(AnyView(TwintLoadingView{}));
    // The session ends: its presentation is closed and another one takes the level's place.
    root->dismiss();
    settle();
    host.reset();
    root->present(*URL::parse("//authentication/login"), {}, NavigationModel::NavigationType::fullScreen);
    queue->advance();
    ASSERT_TRUE(presented());
    // Three seconds go well past the two-second delay, so a leftover timer would have fired by
    // now.
    queue->advance(3s);
    EXPECT_TRUE(presented());
}

} // namespace
} // namespace hvk
