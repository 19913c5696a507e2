/*
 * Drives AuthenticationViewModel runs through AuthenticationView on a test host, with the API,
 * main queue, session state and navigation under the test's control. A test creates a run, pushes
 * it with `show`, answers the waiting request through `fakes.api`, then calls `settle` so the
 * answer can reach the view state, the next route or `dismissals`. A login needs two inputs in
 * order: the back-end's answer, then a move of the session state by `moveSession`. Table-driven
 * tests reuse one fixture for all their rows, so recorders are cleared, or counted relative to an
 * earlier value, at the start of a row.
 */
#include "Interfaces/AuthenticationFakes.h"
#include "LoginTestSupport.h"
#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using RunModel = AuthenticationViewModel;
using RunState = RunModel::ViewState;
using RunError = AuthenticationError;

class AuthenticationRunTest : public ::testing::Test {
protected:
    // Runs after the members are constructed. The routes are needed because a pushed `nextView` is
    // drawn from what the "authentication" answer returns.
    void SetUp() override {
        app_test::ensureFontProvider();
        fixtures::registerLoginRoutes();
    }
    // The answers sit in a table reached through static functions, not in the fixture, so they
    // would stay for the next test if not cleared here.
    void TearDown() override { fixtures::clearLoginRoutes(); }

    // `true` for `biometricsChanged` makes the run ask for a reactivation before it sends any
    // request; the default goes straight to the PIN login.
    std::shared_ptr<RunModel> pinRun(std::optional<bool> biometricsChanged = false) {
        return RunModel::make(AuthenticationMethod::appPin{"135790"}, biometricsChanged);
    }
    /// The run on screen, its dismissals recorded.
    std::unique_ptr<TestHost> show(const std::shared_ptr<RunModel>& run) {
        // Pushed, as the PIN and welcome-back screens push it.
        auto host = std::make_unique<TestHost>(NavigationStack(AnyView(AuthenticationView{
            run, [this](const RunModel::DismissReason& reason) { dismissals.push_back(reason); }})));
        // The view starts the run when it appears, so after this the first request is already
        // waiting and a test can answer it at once.
        settle(*host);
        return host;
    }
    // Work hops between the virtual main queue and the host, so one pass of each is not enough;
    // four rounds let a chain of hops finish. `advance()` without a duration uses up no virtual
    // time, which the check of the one-second wait relies on.
    void settle(TestHost& host) {
        for (int i = 0; i < 4; ++i) {
            app.scheduler->advance();
            host.runUntilIdle();
        }
    }
    // The app's client only counts a request to validate the session, so nothing moves the state
    // unless the test does it here.
    void moveSession(const AuthState& state) { app.core->authenticationState = state; }

    fixtures::AuthenticationFakes fakes;
    // Has to stand before `defaults`, `navigation` and `screens`: its constructor makes a new
    // registry the root, and those three register with whichever root is current when they are
    // built.
    fixtures::LoginAppCore app;
    fixtures::LoginDefaults defaults;
    fixtures::RecordingNavigation navigation;
    // The optional-update day is kept in the standard defaults, outside the temporary folder of
    // `defaults`, so a day written by a test would otherwise outlive it.
    fixtures::KeptOptionalUpdateDay keptDay;
    fixtures::LoginRootScreenServices screens;
    // Filled by the closure in `show`, which captures the fixture, so it gathers the reasons of
    // every run shown in a test until it is cleared.
    std::vector<RunModel::DismissReason> dismissals;
};

TEST_F(AuthenticationRunTest, AppearingTwiceMakesOneRequest) {
    auto run = pinRun();
    auto host = show(run);
    // `show` has already started the run; this second call stands for the view appearing again and
    // must add no request.
    run->start();
    settle(*host);
    ASSERT_EQ(fakes.api->operations(), std::vector<std::string>{"authenticatePin"});
    EXPECT_EQ(fakes.api->calls().front().pin, "135790");
    EXPECT_TRUE(host->exists(byIdentifier("loading_view_solid")) || run->viewState.value().is<RunState::loading>());
}

// Walks the success path in its three steps: the back-end's yes asks for session validation, the
// logged-in session brings the check mark and resets the wrong-PIN count, and one second later the
// login screens are removed.
TEST_F(AuthenticationRunTest, TheCheckMarkFollowsTheSessionAndTheLoginScreensGoASecondLater) {
    // Starts at 2 so that the later reset to 0 can be told from a count that was never touched.
    defaults.client.appPinTryCountSet(2);
    auto run = pinRun();
    auto host = show(run);
    fakes.api->succeed();
    settle(*host);
    EXPECT_EQ(app.validations, 1);
    // The back-end step alone neither resets the wrong-PIN count nor shows the check mark.
    EXPECT_EQ(defaults.client.appPinTryCount(), 2);
    EXPECT_TRUE(run->viewState.value().is<RunState::loading>());

    moveSession(AuthState::loggedIn{false});
    settle(*host);
    EXPECT_TRUE(run->viewState.value().is<RunState::success>());
    EXPECT_TRUE(host->exists(byIdentifier("authentication_success")));
    EXPECT_EQ(defaults.client.appPinTryCount(), 0);
    EXPECT_EQ(app.removeAuths, 0);
    // 999 ms and then 1 ms pin the wait to exactly one second: no removal just before, one removal
    // on the mark.
    app.scheduler->advance(999ms);
    EXPECT_EQ(app.removeAuths, 0);
    app.scheduler->advance(1ms);
    EXPECT_EQ(app.removeAuths, 1);
    // The counting wrapper still calls the client's own `_removeAuth`, so the state the core ends
    // up in can be checked as well as the count.
    EXPECT_TRUE(app.core->authenticationState.value().isFullyLoggedIn());
}

// The PIN itself is accepted here; it is the session step after it that fails. The run must leave
// its spinner for the technical error, although no login request failed.
TEST_F(AuthenticationRunTest, AFailedSessionCallShowsTheTemporaryError) {
    auto run = pinRun();
    auto host = show(run);
    fakes.api->succeed();
    settle(*host);
    moveSession(AuthState::notAuthenticated{Error(APIError{.status = 500})});
    settle(*host);
    ASSERT_TRUE(run->viewState.value().is<RunState::error>());
    EXPECT_TRUE(run->viewState.value().as<RunState::error>()->type.is<AuthenticationErrorViewType::technical>());
    EXPECT_TRUE(host->exists(byText(L10n::authentication_login_temporary_error_title())));
}

TEST_F(AuthenticationRunTest, ALogoutInBetweenDoesNotEndTheWaitButTheCheckMarkStillShows) {
    auto run = pinRun();
    auto host = show(run);
    fakes.api->succeed();
    settle(*host);
    // Both moves happen before the next `settle`. Only a logged-in or failed session may end the
    // wait, so the logout state has to be passed over.
    moveSession(AuthState::loadingLogout{});
    moveSession(AuthState::loggedIn{false});
    settle(*host);
    EXPECT_TRUE(run->viewState.value().is<RunState::success>());
    app.scheduler->advance(1s);
    EXPECT_EQ(app.removeAuths, 1);
}

// Fails the login once with each listed error and checks all the ways out together: view state,
// error model, pushed route and dismissal. A row therefore also proves that the other ways stay
// unused.
TEST_F(AuthenticationRunTest, EveryErrorLeadsToItsOutcome) {
    using T = AuthenticationErrorViewType;
    // `closes` hands a reason to the dismiss callback and `pushes` sets `nextView`; both leave the
    // view state at loading. `state` shows a screen without an error model, while `errorScreen`
    // goes through the `error` state.
    enum class Outcome { closes, state, pushes, errorScreen };
    // `state` is expected in every row, and the loop asserts it before reading it. `reason` is
    // read for `closes` rows only, and `next` is compared in all of them, so an empty one means
    // that nothing may be pushed.
    struct Case {
        const char* name;
        AuthenticationError error;
        Outcome outcome;
        std::optional<RunState> state = std::nullopt;
        std::optional<RunModel::DismissReason> reason = std::nullopt;
        std::optional<RunModel::NextView> next = std::nullopt;
    };
    // Maintenance states compare equal even with different messages, as the comparison test at the
    // end shows, so this row proves the kind of error and not the text.
    const MaintenanceMessage message{MaintenanceMessage::plain{"Down", "Later"}};
    const Case cases[] = {
        {"wrongPin", RunError::wrongPin{AppPinEntryRetryError::twoAttemptsLeft}, Outcome::closes, RunState::loading{},
         RunModel::DismissReason::wrongPinEntered{}},
        {"blocked", RunError::blocked{}, Outcome::closes, RunState::loading{}, RunModel::DismissReason::blocked{}},
        {"termsNotAccepted", RunError::termsNotAccepted{"https://bank.example/terms"}, Outcome::state,
         RunState::terms{"https://bank.example/terms"}},
        {"termsAcceptanceRequired", RunError::termsAcceptanceRequired{}, Outcome::state, RunState::terms{std::nullopt}},
        {"appUpdate", RunError::appUpdate{std::nullopt}, Outcome::state, RunState::appUpdate{std::nullopt}},
        {"pinChange", RunError::pinChange{}, Outcome::state, RunState::pinChange{}},
        {"hardLock", RunError::hardLock{}, Outcome::state, RunState::hardLock{}},
        {"maintenance", RunError::maintenance{message}, Outcome::errorScreen, RunState::error{T::maintenance{message}}},
        {"technical", RunError::technical{}, Outcome::errorScreen, RunState::error{T::technical{}}},
        {"invalidPhoneNumber", RunError::invalidPhoneNumber{}, Outcome::errorScreen, RunState::error{T::technical{}}},
        {"passwordChange", RunError::passwordChange{}, Outcome::errorScreen, RunState::error{T::passwordChange{}}},
        {"userLocked", RunError::userLocked{}, Outcome::errorScreen, RunState::error{T::userLocked{}}},
        {"offline", RunError::offline{}, Outcome::errorScreen, RunState::error{T::offline{}}},
        {"deactivated", RunError::deactivated{}, Outcome::errorScreen, RunState::error{T::deactivated{}}},
        {"deviceChange", RunError::deviceChange{}, Outcome::errorScreen, RunState::error{T::deviceChange{}}},
        {"otpRequired", RunError::otpRequired{}, Outcome::pushes, RunState::loading{}, std::nullopt, RunModel::NextView::otpEntry},
        {"phoneNumberChoiceRequired", RunError::phoneNumberChoiceRequired{}, Outcome::pushes, RunState::loading{}, std::nullopt,
         RunModel::NextView::phoneNumberSelection},
        // Left alone these would keep the run on its spinner with nothing more to come.
        {"unauthorized", RunError::unauthorized{}, Outcome::errorScreen, RunState::error{T::technical{}}},
        {"canNotUsePin", RunError::canNotUsePin{}, Outcome::errorScreen, RunState::error{T::technical{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder belongs to the fixture; without this, the reason from the "wrongPin" row
        // would still be there for "blocked" and break its count of one.
        dismissals.clear();
        auto run = pinRun();
        auto host = show(run);
        fakes.api->fail(c.error);
        settle(*host);
        ASSERT_TRUE(c.state.has_value());
        EXPECT_TRUE(run->viewState.value() == *c.state);
        // Compared as two booleans so that the hard lock is required for its own error and
        // forbidden for all the others.
        EXPECT_EQ(host->exists(byIdentifier("hard_lock_view")), c.error.is<RunError::hardLock>());
        // The offline screen is the network fallback's; every other error screen has a model.
        EXPECT_EQ(run->errorViewModel != nullptr, c.outcome == Outcome::errorScreen && !c.error.is<RunError::offline>());
        EXPECT_EQ(run->nextView.value(), c.next);
        if (c.outcome == Outcome::closes) {
            ASSERT_EQ(dismissals.size(), 1u);
            // Reasons compare without the number of attempts, so the reason built without one in
            // the "wrongPin" row matches a run that reported two left. The next test checks the
            // number.
            EXPECT_TRUE(dismissals.front() == *c.reason);
        } else {
            EXPECT_TRUE(dismissals.empty());
        }
    }
}

TEST_F(AuthenticationRunTest, AWrongPinReportsTheAttemptsLeft) {
    auto run = pinRun();
    auto host = show(run);
    fakes.api->fail(RunError::wrongPin{AppPinEntryRetryError::twoAttemptsLeft});
    settle(*host);
    ASSERT_EQ(dismissals.size(), 1u);
    ASSERT_TRUE(dismissals.front().is<RunModel::DismissReason::wrongPinEntered>());
    // Reads the payload itself, because comparing two `wrongPinEntered` reasons would not notice a
    // different number of attempts.
    EXPECT_EQ(dismissals.front().as<RunModel::DismissReason::wrongPinEntered>()->attempts,
              AppPinEntryRetryError::twoAttemptsLeft);
}

// An error screen's button has one of two effects: it closes the run with the reason `rerun`,
// leaving a new attempt to the presenting screen, or it calls the navigation helper's error
// handler.
TEST_F(AuthenticationRunTest, TheErrorScreensButtonsRerunOrLeaveTheLogin) {
    struct Case {
        AuthenticationError error;
        std::string button;
        bool reruns;
    };
    const Case cases[] = {
        {RunError::technical{}, L10n::authentication_login_temporary_error_retry_button_text(), true},
        {RunError::passwordChange{}, L10n::authentication_login_password_change_required_error_button_text(), true},
        {RunError::deactivated{}, L10n::authentication_login_error_reactivate_app_button_title(), false},
        {RunError::deviceChange{}, L10n::generic_ok(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        dismissals.clear();
        // Reset along with the dismissals so that each row can expect plain totals: a retry gives
        // 1 dismissal and 0 errors, a reactivation 0 and 1.
        navigation.errors = 0;
        auto run = pinRun();
        auto host = show(run);
        fakes.api->fail(c.error);
        settle(*host);
        // The search finds the label; the tap has to go to the interactive element around it.
        host->find(byText(c.button)).interactiveAncestor().tap();
        settle(*host);
        EXPECT_EQ(dismissals.size(), c.reruns ? 1u : 0u);
        if (c.reruns)
            EXPECT_TRUE(dismissals.front().is<RunModel::DismissReason::rerun>());
        EXPECT_EQ(navigation.errors, c.reruns ? 0 : 1);
    }
}

// Offline differs from the other error screens: it has no error model, and its button repeats the
// request within the same run instead of closing it with `rerun`.
TEST_F(AuthenticationRunTest, OfflineShowsTheFallbackAndItsRetryAsksAgain) {
    auto run = pinRun();
    auto host = show(run);
    fakes.api->fail(RunError::offline{});
    settle(*host);
    EXPECT_EQ(run->errorViewModel, nullptr);
    EXPECT_TRUE(host->exists(byIdentifier("network_fallback_offline")));
    EXPECT_FALSE(host->exists(byIdentifier("authentication_error_view")));
    host->find(byText(L10n::generic_close_voice())).interactiveAncestor().tap();
    settle(*host);
    EXPECT_TRUE(run->viewState.value().is<RunState::loading>());
    // The second entry comes from the tap, as the view was pushed only once.
    EXPECT_EQ(fakes.api->operations(), (std::vector<std::string>{"authenticatePin", "authenticatePin"}));
}

// After a skip the login goes on from the step named in the update answer, through a request of
// its own, and must not start again with `authenticatePin`.
TEST_F(AuthenticationRunTest, ASkippedOptionalUpdateContinuesWithoutASecondLogin) {
    auto run = pinRun();
    auto host = show(run);
    // The leading `true` marks the update as optional, and the step beside it has to come back
    // unchanged in the follow-up request.
    fakes.api->fail(
        RunError::appUpdate{AppUpdateZezizodResponseDataAttributes{true, NextAuthStep::PASSWORD_REQUIRED}});
    settle(*host);
    ASSERT_TRUE(host->exists(byIdentifier("app_update_optional")));
    host->find(byText(L10n::startup_app_update_optional_skip_button_text())).interactiveAncestor().tap();
    settle(*host);
    EXPECT_TRUE(run->viewState.value().is<RunState::loading>());
    // Stands for the view appearing again once the update screen has gone. The list of operations
    // below would show a third entry if this started another login.
    run->start();
    settle(*host);
    ASSERT_EQ(fakes.api->operations(),
              (std::vector<std::string>{"authenticatePin", "postOptionalUpdateAuthenticatePin"}));
    EXPECT_EQ(fakes.api->calls().back().nextStep, NextAuthStep::PASSWORD_REQUIRED);
    EXPECT_EQ(fakes.api->calls().back().pin, "135790");
    EXPECT_EQ(run->optionalAppUpdateCheckDisplayDate().size(), 10u); // yyyy-MM-dd

    // The follow-up request ends like an ordinary login: its success alone is not enough, and the
    // session has to be logged in before the check mark shows.
    fakes.api->succeed();
    settle(*host);
    moveSession(AuthState::loggedIn{false});
    settle(*host);
    EXPECT_TRUE(run->viewState.value().is<RunState::success>());
}

TEST_F(AuthenticationRunTest, AMandatoryUpdateOffersNoSkip) {
    auto run = pinRun();
    auto host = show(run);
    // An update error without attributes is taken as mandatory; compare the optional case above,
    // which carries them.
    fakes.api->fail(RunError::appUpdate{std::nullopt});
    settle(*host);
    EXPECT_TRUE(host->exists(byIdentifier("app_update_mandatory")));
    EXPECT_FALSE(host->exists(byText(L10n::startup_app_update_optional_skip_button_text())));
}

TEST_F(AuthenticationRunTest, AOneTimeCodePushesItsRouteAndGoingBackClearsIt) {
    auto run = pinRun();
    auto host = show(run);
    fakes.api->fail(RunError::otpRequired{});
    settle(*host);
    // The test's route answer draws "route " followed by the URL's path, so this text proves which
    // route was asked for.
    EXPECT_TRUE(host->exists(byText("route /otpEntry")));
    host->goBack();
    settle(*host);
    // Going back has to write the empty value into the model; a route left in `nextView` would
    // still count as pushed. The run itself stays at loading.
    EXPECT_EQ(run->nextView.value(), std::nullopt);
    EXPECT_FALSE(host->exists(byText("route /otpEntry")));
    EXPECT_TRUE(run->viewState.value().is<RunState::loading>());
}

// With changed biometrics the PIN first goes to the navigation helper, and no login request is
// sent until that helper's completion is called. Its success flag and error decide together what
// follows.
TEST_F(AuthenticationRunTest, AChangedBiometrySetReactivatesWithThePinFirst) {
    struct Case {
        const char* name;
        bool success;
        std::optional<Error> error;
        bool authenticates;
        std::optional<RunState> state;
        bool closes;
    };
    // An authentication error outweighs the flag: `userLocked` stops the login even with `true`,
    // and shows the technical screen instead of its own. Another kind of error is ignored when the
    // flag is `true`, so the API error with status 500 still logs in. A wrong PIN closes the run.
    const Case cases[] = {
        {"reactivated", true, std::nullopt, true, RunState::loading{}, false},
        {"another kind of error, reactivated", true, Error(APIError{.status = 500}), true, RunState::loading{}, false},
        {"not reactivated", false, std::nullopt, false, RunState::error{AuthenticationErrorViewType::technical{}}, false},
        {"wrong PIN", false, Error(AuthenticationError(RunError::wrongPin{})), false, RunState::loading{}, true},
        {"other authentication error", true, Error(AuthenticationError(RunError::userLocked{})), false,
         RunState::error{AuthenticationErrorViewType::technical{}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dismissals.clear();
        navigation.reactivationPins.clear();
        // The API fake keeps its calls across the rows, so each row counts from here: the first
        // expects one call more than `before`, "not reactivated" the same number.
        auto before = fakes.api->calls().size();
        auto run = pinRun(true);
        auto host = show(run);
        ASSERT_EQ(navigation.reactivationPins, std::vector<std::string>{"135790"});
        EXPECT_EQ(fakes.api->calls().size(), before);
        // Plays the part of the app finishing the reactivation, using the completion that the
        // recording helper stored when the run asked.
        navigation.pendingReactivation(c.success, c.error);
        settle(*host);
        EXPECT_EQ(fakes.api->calls().size(), before + (c.authenticates ? 1 : 0));
        EXPECT_TRUE(run->viewState.value() == *c.state);
        EXPECT_EQ(dismissals.size(), c.closes ? 1u : 0u);
        fakes.api->fail(RunError::blocked{}); // ends any open step of this case
        settle(*host);
    }
}

// The reactivation needs a PIN to hand over, and a biometric login has none, so the flag is passed
// as `true` here and must have no effect.
TEST_F(AuthenticationRunTest, BiometricsLogInAtOnceEvenAfterABiometryChange) {
    auto run = RunModel::make(AuthenticationMethod::biometrics{BiometricAuthenticationFactor::none{}}, true);
    auto host = show(run);
    EXPECT_TRUE(navigation.reactivationPins.empty());
    EXPECT_EQ(fakes.api->operations(), std::vector<std::string>{"authenticateFactor"});
}

TEST_F(AuthenticationRunTest, TheTermsScreenAcceptsAndAFailureIsMapped) {
    auto run = pinRun();
    auto host = show(run);
    // This error carries no address, unlike `termsNotAccepted`, so the screen has to work without
    // one.
    fakes.api->fail(RunError::termsAcceptanceRequired{});
    settle(*host);
    ASSERT_TRUE(host->exists(byIdentifier("authentication_terms_view")));
    // Without an address the document is "about:blank", still offered.
    EXPECT_TRUE(host->exists(byText(L10n::startup_terms_and_conditions_learn_more_button())));
    host->find(byText(L10n::startup_terms_and_conditions_agree_button())).interactiveAncestor().tap();
    settle(*host);
    EXPECT_EQ(fakes.api->operations().back(), "acceptTerms");
    // Answers the `acceptTerms` request, not the login. The failure goes through the same mapping,
    // so a locked user gets the same screen as from a failed login.
    fakes.api->fail(RunError::userLocked{});
    settle(*host);
    EXPECT_TRUE(run->viewState.value() == RunState(RunState::error{AuthenticationErrorViewType::userLocked{}}));
}

// `setNewPin` gives its caller `true` or `false` only when the PIN itself was judged. Any other
// failure emits nothing and moves the whole run to an error state.
TEST_F(AuthenticationRunTest, TheNewPinCheckMapsTheAnswer) {
    struct Case {
        const char* name;
        std::optional<AuthenticationError> failure;
        // Three-valued on purpose: empty means nothing was emitted, which differs from an emitted
        // `false`.
        std::optional<bool> emitted;
        RunState after;
    };
    const Case cases[] = {
        {"accepted", std::nullopt, true, RunState::pinChange{}},
        {"cannot be used", RunError::canNotUsePin{}, false, RunState::pinChange{}},
        {"other error", RunError::technical{}, std::nullopt, RunState::error{AuthenticationErrorViewType::technical{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = pinRun();
        auto host = show(run);
        // Brings the run to the PIN-change screen first, the state it must keep after an accepted
        // or a refused PIN.
        fakes.api->fail(RunError::pinChange{});
        settle(*host);
        std::optional<bool> emitted;
        // Held in a local so that it lasts until the answer has settled. `emitted` is declared
        // before it and so outlives the closure that writes to it.
        auto subscription = run->setNewPin("246801").sink([&](bool accepted) { emitted = accepted; });
        if (c.failure)
            fakes.api->fail(*c.failure);
        else
            fakes.api->succeed();
        settle(*host);
        EXPECT_EQ(emitted, c.emitted);
        EXPECT_TRUE(run->viewState.value() == c.after);
        EXPECT_EQ(fakes.api->calls().back().pin, "246801");
    }
}

// The tables above rely on these comparisons, so this fixes which payloads count: addresses and
// update attributes do, maintenance messages and remaining attempts do not.
TEST_F(AuthenticationRunTest, ViewStatesCompareTheirPayloadsAsSpecified) {
    using T = AuthenticationErrorViewType;
    EXPECT_TRUE(RunState(RunState::terms{"a"}) == RunState(RunState::terms{"a"}));
    EXPECT_FALSE(RunState(RunState::terms{"a"}) == RunState(RunState::terms{std::nullopt}));
    EXPECT_TRUE(RunState(RunState::appUpdate{std::nullopt}) == RunState(RunState::appUpdate{std::nullopt}));
    // Only the optional flag differs, and that is enough to make the states unequal.
    EXPECT_FALSE(RunState(RunState::appUpdate{AppUpdateZezizodResponseDataAttributes{true, NextAuthStep::PASSWORD_REQUIRED}}) ==
                 RunState(RunState::appUpdate{AppUpdateZezizodResponseDataAttributes{false, NextAuthStep::PASSWORD_REQUIRED}}));
    // An HTML message and an empty plain one still give equal states.
    EXPECT_TRUE(RunState(RunState::error{T::maintenance{MaintenanceMessage{MaintenanceMessage::html{"x"}}}}) ==
                RunState(RunState::error{T::maintenance{MaintenanceMessage{MaintenanceMessage::plain{}}}}));
    EXPECT_FALSE(RunState(RunState::error{T::technical{}}) == RunState(RunState::error{T::offline{}}));
    // `locked` and no number at all are equal reasons; a test that cares about the attempts has to
    // read them from the reason.
    EXPECT_TRUE(RunModel::DismissReason(RunModel::DismissReason::wrongPinEntered{AppPinEntryRetryError::locked}) ==
                RunModel::DismissReason(RunModel::DismissReason::wrongPinEntered{std::nullopt}));
}

} // namespace
} // namespace hvk
