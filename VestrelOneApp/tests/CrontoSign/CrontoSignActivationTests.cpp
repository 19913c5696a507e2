/*
 * Follows a CrontoSign activation from the web login through the submission of its code to the
 * next screen or an error page. The fixture replaces the two outside steps: the web session
 * answers with whatever loginEnds prepared, and each submission stays open until the test ends it.
 * Some tests drive the view models directly, while the others tap through the view in the host. A
 * login result must be prepared before the login starts, and a submission result shows only after
 * its scheduler has run.
 */
#include "../Migration/ActivationFlowTestSupport.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelOneApp/CrontoSign/CrontoSignActivationView.h"
#include "dispatch/TestScheduler.h"

namespace hvk {
namespace {

using CrontoState = CrontoSignActivationViewModel::ViewState::Case;
using WebLogin = AnyPublisher<std::string, WebMigrationError>;
using SubmissionCall = fixtures::Pending<Void, OneAppAuthError>;

// Holds the doubles that both kinds of test share. The client records its calls by name, which
// lets the tests check the order of clearing, submitting and dropping the contract change.
class CrontoSignActivationTest : public fixtures::ActivationFlowTest {
protected:
    CrontoSignActivationTest() {
        // Each submission is appended and left unanswered, so submissions.back() is the latest one
        // and the size of the list counts the attempts. A test answers through succeed or fail on
        // that entry.
        client->onSubmitActivationCode = [this](const std::string&, ActivationCodeType) {
            submissions.push_back(std::make_shared<SubmissionCall>());
            return AnyPublisher<Void, OneAppAuthError>(submissions.back()->subject);
        };
    }
    std::shared_ptr<CrontoSignActivationViewModel> makeModel() {
        // The model gets this fixture's AppCore through a function that shares its ownership, so a
        // forced logout can be checked on appCore and stays out of the shared instance.
        return CrontoSignActivationViewModel::make(
            {session, client, [core = appCore]() -> AppCore& { return *core; }});
    }
    /// The web login ends with `error` (or the code when none).
    void loginEnds(std::optional<WebMigrationError::Case> error, std::string code = "CODE-1") {
        // Either branch is a publisher that already holds its outcome, so the login is over as
        // soon as the model subscribes and the tests need no scheduler for it.
        next = error ? WebLogin(Fail<std::string, WebMigrationError>(WebMigrationError{*error, std::nullopt}))
                     : WebLogin(Just(code).setFailureType<WebMigrationError>());
    }
    AnyView screen() {
        // The view receives factories and not finished models, because the code for the
        // confirmation model is known only after the login. That model works on the host's
        // scheduler, so running the host also delivers the submission results.
        return AnyView(CrontoSignActivationView{
            [this] { return makeModel(); },
            [this](const std::string& code) {
                return CrontoSignActivationSuccessViewModel::make(code, {client, host->scheduler()});
            }});
    }

    // Until loginEnds is called, a login yields neither a code nor an error.
    WebLogin next = WebLogin(Empty<std::string, WebMigrationError>());
    int logins = 0;
    // The function reads next when a login starts, so one session can end differently each time:
    // cancelled first, then with a code.
    std::shared_ptr<MigrationWebAuthSessionMock> session = std::make_shared<MigrationWebAuthSessionMock>([this] {
        ++logins;
        return next;
    });
    std::shared_ptr<AppCore> appCore = std::make_shared<AppCore>(std::make_shared<TestScheduler>());
    std::vector<std::shared_ptr<SubmissionCall>> submissions;
};

TEST_F(CrontoSignActivationTest, EachEndOfTheWebLoginGivesItsScreenState) {
    const struct {
        const char* name;
        std::optional<WebMigrationError::Case> error;
        CrontoState expected;
    } rows[] = {
        {"code", std::nullopt, CrontoState::success},
        {"cancelled", WebMigrationError::Case::sessionCanceled, CrontoState::initial},
        {"unsupported", WebMigrationError::Case::unsupportedAuthenticationMethod, CrontoState::unsupportedAuthenticationMethod},
        {"general", WebMigrationError::Case::generalError, CrontoState::generalError},
        {"not started", WebMigrationError::Case::couldNotStartSession, CrontoState::generalError},
        {"no key pair", WebMigrationError::Case::couldNotGenerateKeyPairs, CrontoState::generalError},
        {"no address", WebMigrationError::Case::missingBaseUrl, CrontoState::generalError},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = makeModel();
        // The model starts in an error state, so the initial state expected after a cancel has to
        // be set by the login's end and cannot be left over from construction.
        model->viewState = CrontoSignActivationViewModel::ViewState{CrontoState::generalError, {}};
        loginEnds(row.error, "CODE-7");
        model->startWebAuthentication();
        EXPECT_EQ(model->viewState.value().value, row.expected);
        // The comparison above looks only at the case. This one includes the code, and the check
        // after the loop shows that two success states with different codes are unequal.
        if (row.expected == CrontoState::success)
            EXPECT_EQ(model->viewState.value(), CrontoSignActivationViewModel::ViewState::success("CODE-7"));
    }
    EXPECT_NE(CrontoSignActivationViewModel::ViewState::success("A"), CrontoSignActivationViewModel::ViewState::success("B"));
}

TEST_F(CrontoSignActivationTest, LeavingAfterAnErrorClearsThenForcesLogoutThenDropsTheContractChangeThenQuits) {
    // Holding the clearing open separates what happens before it finishes from what happens after.
    // The contract change is set so that dropping it is visible.
    client->clearsAtOnce = false;
    client->multiContractState_ = MultiContractState::addContract;
    auto model = makeModel();
    std::vector<std::string> order;
    CancellableSet watching;
    // Subscribing delivers the current value first. Dropping it leaves only the changes made by
    // the model.
    appCore->logoutState.publisher()
        .dropFirst()
        .sink([&](const LogoutState& state) {
            order.push_back(std::string("logoutState:") + (state.is<LogoutState::forcedLogout>() ? "forced" : "other"));
        })
        .store(watching);
    // The contract state is read at the moment quit is published, so "contract:none" ahead of
    // "quit" proves that the change was dropped earlier.
    model->quitActivation.publisher()
        .dropFirst()
        .sink([&](bool quit) {
            order.push_back("contract:" + std::string(client->multiContractState() ? "kept" : "none"));
            order.push_back(quit ? "quit" : "stay");
        })
        .store(watching);

    model->quitAfterError();
    EXPECT_EQ(client->calls, std::vector<std::string>{"clearUserActivationData"});
    EXPECT_TRUE(order.empty()) << "nothing before the clearing finished";
    ASSERT_TRUE(client->pendingClear);
    // Finishes the clearing by hand; the remaining steps then run in this same call.
    client->pendingClear();
    EXPECT_EQ(order, (std::vector<std::string>{"logoutState:forced", "contract:none", "quit"}));
    EXPECT_EQ(client->calls.back(), "setMultiContractState:none");
}

TEST_F(CrontoSignActivationTest, TheConfirmationSubmitsTheCodeAndRetriesOnlyResumableFailures) {
    // This queue belongs to the test, so a result that was sent reaches the model only at
    // advance().
    auto queue = std::make_shared<TestScheduler>();
    auto model = CrontoSignActivationSuccessViewModel::make("CODE-9", {client, queue});
    model->activate();
    EXPECT_TRUE(model->isLoading.value());
    EXPECT_EQ(client->calls.back(), "submitActivationCode:CODE-9:crontoSign");

    submissions.back()->fail(OneAppAuthError::temporaryWithResume{});
    queue->advance();
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_FALSE(model->activationSuccess.value());
    // Tested before it is called further down, since calling an empty function would throw.
    ASSERT_TRUE(model->retryAction);
    EXPECT_EQ(model->error.value(), std::optional<OneAppAuthError>(OneAppAuthError::temporaryWithResume{}));

    model->retryAction();
    EXPECT_TRUE(model->isLoading.value());
    EXPECT_EQ(client->calls.back(), "submitActivationCode:CODE-9:crontoSign");
    // Each round ends with activate(), which opens the submission for the next step. The retry's
    // submission fails as expired, the next one fails as invalid, and the one opened after that is
    // left for the success below.
    for (const auto& failure : {OneAppAuthError(OneAppAuthError::expiredEnrollment{}),
                                OneAppAuthError(OneAppAuthError::invalidEnrollment{})}) {
        submissions.back()->fail(failure);
        queue->advance();
        // The resumable failure had set a retry action, so this also shows that a later final
        // failure removes it.
        EXPECT_FALSE(model->retryAction) << failure.description();
        EXPECT_EQ(model->error.value(), std::optional(failure));
        EXPECT_FALSE(model->isLoading.value());
        model->activate();
    }
    submissions.back()->succeed(Void{});
    queue->advance();
    EXPECT_TRUE(model->activationSuccess.value());
    EXPECT_FALSE(model->isLoading.value());
}

TEST_F(CrontoSignActivationTest, CancellingShowsTheIntroductionAgainAndANewLoginCanStart) {
    show(screen());
    EXPECT_TRUE(host->exists(byText(L10n::authentication_activation_mobile_only_migration_intro_title())));
    loginEnds(WebMigrationError::Case::sessionCanceled);
    tapText(L10n::cronto_sign_active_button_title());
    EXPECT_TRUE(host->exists(byIdentifier("cronto_sign_intro_view")));
    loginEnds(std::nullopt, "CODE-2");
    host->advance(std::chrono::seconds(1)); // the button's own pause between presses
    tapText(L10n::cronto_sign_active_button_title());
    // Two sessions were started, so the cancelled one did not block the second press.
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(host->exists(byText(L10n::authentication_activation_mobile_only_migration_successful_authentication_title())));
}

TEST_F(CrontoSignActivationTest, TheGeneralErrorScreenLeadsBackToTheWelcomeScreen) {
    show(screen());
    loginEnds(WebMigrationError::Case::missingBaseUrl);
    tapText(L10n::cronto_sign_active_button_title());
    EXPECT_TRUE(host->exists(byText(L10n::general_error_title())));
    tapText(L10n::generic_back());
    // Guards the two index accesses below.
    ASSERT_GE(client->calls.size(), 2u);
    EXPECT_EQ(client->calls[0], "clearUserActivationData");
    EXPECT_EQ(client->calls[1], "setMultiContractState:none");
    EXPECT_TRUE(appCore->logoutState.value().is<LogoutState::forcedLogout>());
    EXPECT_TRUE(host->exists(byIdentifier("one_app_not_activated_view")));
}

TEST_F(CrontoSignActivationTest, TheUnsupportedMethodScreenCallsSupportOrLeaves) {
    // The opener is static and captures this local list by reference, so it has to be reset before
    // the test ends.
    std::vector<std::string> dialled;
    CallCenter::setURLOpener([&](const URL& url) { dialled.push_back(url.absoluteString()); });
    show(screen());
    loginEnds(WebMigrationError::Case::unsupportedAuthenticationMethod);
    tapText(L10n::cronto_sign_active_button_title());
    EXPECT_TRUE(host->exists(
        byText(L10n::authentication_activation_mobile_only_migration_unsupported_authentication_error_title())));
    tapText(L10n::generic_contact_us());
    EXPECT_EQ(dialled.size(), 1u);
    EXPECT_TRUE(client->calls.empty()) << "calling support leaves the activation as it is";
    EXPECT_TRUE(host->exists(byIdentifier("cronto_sign_unsupported_view")));
    tapText(L10n::generic_back());
    // No client call had been made up to here, so the first entry comes from leaving the screen.
    EXPECT_EQ(client->calls.front(), "clearUserActivationData");
    EXPECT_TRUE(host->exists(byIdentifier("one_app_not_activated_view")));
    CallCenter::setURLOpener(nullptr);
}

TEST_F(CrontoSignActivationTest, WhileSubmittingOnlyTheLoadingViewShowsThenTheSmsStepIsPushed) {
    show(screen());
    loginEnds(std::nullopt, "CODE-3");
    tapText(L10n::cronto_sign_active_button_title());
    tapText(L10n::generic_continue());
    // The submission is still open at this point, so both the button and the confirmation title
    // have to be gone, which leaves nothing to press twice.
    EXPECT_FALSE(host->exists(byText(L10n::generic_continue())));
    EXPECT_FALSE(
        host->exists(byText(L10n::authentication_activation_mobile_only_migration_successful_authentication_title())));
    ASSERT_EQ(submissions.size(), 1u);
    submissions.back()->succeed(Void{});
    // Delivers the success through the host's scheduler and lets the pushed screen appear.
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("verification_code_entry_view")));
}

TEST_F(CrontoSignActivationTest, AResumableSubmissionFailureOffersTheRetryOnTheErrorPage) {
    show(screen());
    loginEnds(std::nullopt, "CODE-4");
    tapText(L10n::cronto_sign_active_button_title());
    tapText(L10n::generic_continue());
    submissions.back()->fail(OneAppAuthError::temporaryWithResume{});
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("one_app_technical_error_view")));
    tapText(L10n::authentication_login_temporary_error_retry_button_text());
    // The retry opened a second submission, and the next line shows that it carries the same code
    // as the first.
    EXPECT_EQ(submissions.size(), 2u);
    EXPECT_EQ(client->calls.back(), "submitActivationCode:CODE-4:crontoSign");
}

} // namespace
} // namespace hvk
