// The SMS step: the code request and the number it shows, the resend countdown in virtual time,
// the submission with its alert, error screens and retries, and the success screen that each
// contract mode leads to; then the two confirmations after the code.
#include "ActivationFakes.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Activation/VerificationCodeEntryView.h"
#include "VestrelOneApp/Activation/VerificationCodeSuccessView.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk::verification_code_tests {
namespace {

using namespace std::chrono_literals;
using E = OneAppAuthError;

// Part of a second counts as a whole one: 1500 ms shows 0:02, and 61001 ms becomes 62 seconds,
// shown as 1:02. A negative rest shows 0:00, and minutes do not turn into hours, so 3600000 ms
// shows 60:00.
TEST(CountdownTextTest, MinutesAndSecondsRoundedUp) {
    struct Case {
        std::chrono::milliseconds remaining;
        const char* text;
    };
    for (const auto& c : {Case{30000ms, "0:30"}, Case{60000ms, "1:00"}, Case{0ms, "0:00"}, Case{-5000ms, "0:00"},
                          Case{1500ms, "0:02"}, Case{61001ms, "1:02"}, Case{3600000ms, "60:00"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VerificationCodeViewModel::countdownText(c.remaining), c.text);
    }
}

// `env` must stay declared before `model`: members are built in that order, and the model has to
// be made while the fakes are registered. On destruction the model goes first, before the old root
// returns.
class VerificationCodeModelTest : public ::testing::Test {
protected:
    activation_test::ActivationEnvironment env;
    std::shared_ptr<VerificationCodeViewModel> model = VerificationCodeViewModel::make();
    std::vector<bool> answers;
    // Given to submitCode() as its callback; collecting the results in a list shows how often it
    // was called as well as with what.
    std::function<void(bool)> record = [this](bool taken) { answers.push_back(taken); };

    // Does not advance the queue, since the model takes the answer to a code request as soon as it
    // is sent. A request must be open, or the slot is still null.
    void answerRequest(RequestSMSConfirmationCodeModel answer) {
        env.client->smsRequestAnswer->send(answer);
        env.client->smsRequestAnswer->send(Completion<OneAppAuthError>::finished());
    }
    // nullopt stands for success, which is a value followed by a normal end. Unlike a request's
    // answer, the outcome of a submission arrives through the main queue, hence the advance at the
    // end.
    void answerSubmission(std::optional<E> failure) {
        if (failure)
            env.client->smsCodeAnswer->send(Completion<OneAppAuthError>::failure(*failure));
        else {
            env.client->smsCodeAnswer->send(Void{});
            env.client->smsCodeAnswer->send(Completion<OneAppAuthError>::finished());
        }
        env.advance();
    }
};

// A number passed in means that a code is already on its way, so the model sends no request and
// starts a countdown of 30 seconds.
TEST_F(VerificationCodeModelTest, OpenedWithANumberItAsksNothingAndCountsThirtySeconds) {
    model->appear("+41 79 *** ** 12");
    EXPECT_EQ(env.client->count("requestSMSConfirmationCode"), 0u);
    EXPECT_EQ(model->phoneNumberMasked.value(), "+41 79 *** ** 12");
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_EQ(model->resendCodeTimer.value(), std::optional<std::string>("0:30"));
    EXPECT_TRUE(model->showResendCodeText.value());
    EXPECT_TRUE(model->disableResendCodeButton.value());
    env.advance(1s);
    EXPECT_EQ(model->resendCodeTimer.value(), std::optional<std::string>("0:29"));
    // Brings the total to 29 seconds, one short of the end, so the button must still be disabled.
    // The next second reaches 30 and enables it.
    env.advance(28s);
    EXPECT_TRUE(model->disableResendCodeButton.value());
    env.advance(1s);
    EXPECT_FALSE(model->disableResendCodeButton.value());
    EXPECT_FALSE(model->showResendCodeText.value());
    EXPECT_EQ(model->resendCodeTimer.value(), std::optional<std::string>("0:00"));
}

// Without a number the model requests a code itself. The first request covers the screen with the
// overlay, while a later resend just disables its button.
TEST_F(VerificationCodeModelTest, TheRequestSetsTheNumberAndTheCountdown) {
    model->appear(std::nullopt);
    ASSERT_EQ(env.client->count("requestSMSConfirmationCode"), 1u);
    EXPECT_TRUE(model->isLoading.value());
    // Even a timer of 0 starts a countdown, so the button stays disabled until the tick one second
    // later.
    answerRequest({0, std::nullopt});
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_EQ(model->phoneNumberMasked.value(), "") << "no number in the answer: the one shown stays";
    EXPECT_TRUE(model->disableResendCodeButton.value());
    env.advance(1s);
    EXPECT_FALSE(model->disableResendCodeButton.value()) << "a zero timer ends at the first tick";

    // The button is disabled as soon as the request goes out, before any answer, which rules out a
    // second resend in the meantime.
    model->requestCode();
    EXPECT_TRUE(model->disableResendCodeButton.value());
    EXPECT_FALSE(model->isLoading.value()) << "a resend shows no overlay";
    answerRequest({45000, "+41 79 *** ** 34"});
    EXPECT_EQ(model->phoneNumberMasked.value(), "+41 79 *** ** 34");
    EXPECT_EQ(model->resendCodeTimer.value(), std::optional<std::string>("0:45"));
    // 44 of the 45 seconds are gone, so one is left and resending stays blocked.
    env.advance(44s);
    EXPECT_TRUE(model->disableResendCodeButton.value());
    env.advance(1s);
    EXPECT_FALSE(model->disableResendCodeButton.value());
}

// A failed request starts no countdown, and the resend button stays disabled. For the two failures
// that can be retried, retryAction is the way to a new request; for the others it stays empty.
TEST_F(VerificationCodeModelTest, RequestFailuresShowTheErrorAndOnlySomeRetry) {
    struct Case {
        E failure;
        bool retry;
    };
    for (const auto& c : {Case{E::temporaryWithResume{}, true}, Case{E::invalidPhoneNumber{}, true},
                          Case{E::technical{}, false}, Case{E::permanent{}, false}}) {
        SCOPED_TRACE(c.failure.description());
        // Each case gets its own model, so no error or retry is carried over. The client is
        // shared, and its slot holds the request made last, which is the one from this model.
        auto fresh = VerificationCodeViewModel::make();
        fresh->requestCode();
        env.client->smsRequestAnswer->send(Completion<OneAppAuthError>::failure(c.failure));
        EXPECT_EQ(fresh->error.value(), std::optional<E>(c.failure));
        EXPECT_EQ(static_cast<bool>(fresh->retryAction), c.retry);
        EXPECT_TRUE(fresh->disableResendCodeButton.value());
        EXPECT_FALSE(fresh->showResendCodeText.value()) << "no countdown runs";
        if (c.retry) {
            // The client's count grows over all cases, so the check compares it with the value
            // just before the retry.
            const auto before = env.client->count("requestSMSConfirmationCode");
            fresh->retryAction();
            EXPECT_EQ(env.client->count("requestSMSConfirmationCode"), before + 1);
        }
    }
}

// A wrong code raises the alert without an error screen; the other failures show the error screen
// without the alert. An invalid phone number can be retried after a code request but not after a
// submission, so the two paths choose their retries separately.
TEST_F(VerificationCodeModelTest, SubmissionOutcomes) {
    struct Case {
        std::optional<E> failure;
        bool alert;
        bool errorShown;
        bool retry;
        // The default lets a row leave this field out; the resumable failure is the one row that
        // sets it.
        bool loading = false;
    };
    // Only the resumable failure keeps the overlay: its retry submits again at once.
    const std::vector<Case> cases{
        {E::invalidConfirmationCode{}, true, false, false},
        {E::temporaryWithResume{}, false, true, true, true},
        {E::technical{}, false, true, false},
        {E::expiredEnrollment{}, false, true, false},
        {E::userLocked{}, false, true, false},
        {E::hardLock{}, false, true, false},
        {E::termsNotAccepted{std::nullopt}, false, true, false},
        {E::invalidPhoneNumber{}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure->description());
        auto fresh = VerificationCodeViewModel::make();
        std::vector<bool> results;
        fresh->submitCode("123456", [&results](bool taken) { results.push_back(taken); });
        EXPECT_TRUE(fresh->isLoading.value());
        // The failure is sent but not yet handled: the callback, the alert and the error wait for
        // the advance below. The callback then gets false exactly once, whichever failure it was.
        env.client->smsCodeAnswer->send(Completion<OneAppAuthError>::failure(*c.failure));
        EXPECT_TRUE(results.empty()) << "the result arrives on the main queue";
        env.advance();
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(fresh->isLoading.value(), c.loading);
        EXPECT_EQ(fresh->codeIncorrectAlert.value(), c.alert);
        EXPECT_EQ(fresh->error.value().has_value(), c.errorShown);
        EXPECT_EQ(static_cast<bool>(fresh->retryAction), c.retry);
        EXPECT_FALSE(fresh->nextView.value());
        if (c.retry) {
            // The retry takes no argument, so the model itself has to keep the code that was
            // submitted.
            fresh->retryAction();
            EXPECT_EQ(env.client->smsCodes.back(), "123456");
            EXPECT_TRUE(fresh->isLoading.value());
        }
    }
}

// The client's areAdditionalStepsNeededAfterVerificationCheck() decides between two flags, of
// which just one is set: false sets nextView and true sets showActivationSuccessView. The callback
// gets true in the first run; the second run passes nullptr, so the model has to accept a missing
// callback.
TEST_F(VerificationCodeModelTest, SuccessPushesTheScreenTheClientAsksFor) {
    model->submitCode("123456", record);
    answerSubmission(std::nullopt);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(model->nextView.value());
    EXPECT_FALSE(model->showActivationSuccessView.value());
    EXPECT_TRUE(model->isLoading.value()) << "stays while the next screen is pushed";

    env.client->additionalStepsAfterVerification = true;
    auto other = VerificationCodeViewModel::make();
    other->submitCode("123456", nullptr);
    answerSubmission(std::nullopt);
    EXPECT_TRUE(other->showActivationSuccessView.value());
    EXPECT_FALSE(other->nextView.value());
}

class VerificationCodeScreenTest : public ::testing::Test {
protected:
    // Work on the queue can change the view, and rendering can queue more work, so the two take
    // turns for three rounds. Advancing by zero runs what is due without moving the virtual time,
    // so settling does not shorten a running countdown.
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            env.advance();
            host.runUntilIdle();
        }
    }
    // With a phone number the screen opens ready for input; with nullopt it opens under the
    // overlay and waits for smsRequestAnswer.
    std::unique_ptr<TestHost> show(std::optional<std::string> phone) {
        auto host = std::make_unique<TestHost>(NavigationStack(AnyView(VerificationCodeEntryView{std::move(phone)})));
        settle(*host);
        return host;
    }
    void submit(TestHost& host) {
        // Typing the sixth digit submits the code without a button. That call creates the subject
        // used on the next line, so the order matters.
        host.find(byIdentifier("secure_code_entry_input")).type("123456");
        env.client->smsCodeAnswer->send(Void{});
        env.client->smsCodeAnswer->send(Completion<OneAppAuthError>::finished());
        settle(host);
    }
    activation_test::ActivationEnvironment env;
};

// Without a contract state this is a first activation, and its success screen leads on to the PIN.
// Adding and switching a contract share the screen without that step.
TEST_F(VerificationCodeScreenTest, EachContractModeLeadsToASuccessScreen) {
    struct Case {
        std::optional<MultiContractState> state;
        const char* screen;
    };
    for (const auto& c : {Case{std::nullopt, "verification_code_success_view"},
                          Case{MultiContractState::addContract, "verification_code_without_pin_success_view"},
                          Case{MultiContractState::switchContract, "verification_code_without_pin_success_view"}}) {
        SCOPED_TRACE(c.screen);
        // Set before the screen is built and written directly to the field, so it adds no entry to
        // contractStateWrites.
        env.client->contractState = c.state;
        auto host = show("+41 79 *** ** 12");
        submit(*host);
        EXPECT_TRUE(host->exists(byIdentifier(c.screen))) << host->dump();
    }
}

// Follows the screen from the first request to the resend. While it loads there is no cancel
// button; after the answer the timer text and the disabled resend button show together, and the
// text goes away when the time is up.
TEST_F(VerificationCodeScreenTest, TheScreenShowsTheNumberTheCountdownAndTheResend) {
    auto host = show(std::nullopt);
    EXPECT_TRUE(host->exists(byIdentifier("loading_view_blur")) || host->exists(byIdentifier("loading_view_solid")));
    EXPECT_FALSE(host->exists(byIdentifier("quit_activation_button"))) << "no cancel while loading";
    // The value alone ends the loading; the request is not completed here. Its 2000 ms appear
    // below as 0:02.
    env.client->smsRequestAnswer->send(RequestSMSConfirmationCodeModel{2000, "+41 79 *** ** 12"});
    settle(*host);
    EXPECT_TRUE(host->exists(byIdentifier("quit_activation_button")));
    EXPECT_EQ(host->find(byIdentifier("code_entry_description")).text(),
              L10n::authentication_activation_code_sms_verification_description("+41 79 *** ** 12"));
    EXPECT_EQ(host->find(byIdentifier("sms_code_resend_timer")).text(),
              L10n::authentication_activation_code_sms_resend_timer_info_text("0:02"));
    EXPECT_FALSE(host->find(byIdentifier("sms_code_resend_button")).isEnabled());
    // Moves the virtual time by exactly the length of the timer, which is enough to free the
    // button.
    env.advance(2s);
    settle(*host);
    EXPECT_FALSE(host->exists(byIdentifier("sms_code_resend_timer")));
    auto resend = host->find(byIdentifier("sms_code_resend_button"));
    EXPECT_TRUE(resend.isEnabled());
    host->find(byText(L10n::authentication_activation_code_sms_secondary_button_text())).interactiveAncestor().tap();
    settle(*host);
    EXPECT_EQ(env.client->count("requestSMSConfirmationCode"), 2u);
    // The second request is still unanswered at this point, and the button is already disabled
    // again.
    EXPECT_FALSE(host->find(byIdentifier("sms_code_resend_button")).isEnabled());
}

// The alert lies over the entry screen and does not replace it: after OK nothing is presented any
// more and the input is still there for another try.
TEST_F(VerificationCodeScreenTest, AnIncorrectCodeIsAnAlertNotAnErrorScreen) {
    auto host = show("+41 79 *** ** 12");
    host->find(byIdentifier("secure_code_entry_input")).type("000000");
    env.client->smsCodeAnswer->send(Completion<OneAppAuthError>::failure(E::invalidConfirmationCode{}));
    settle(*host);
    ASSERT_EQ(host->presented().size(), 1u);
    EXPECT_TRUE(host->exists(byText(L10n::authentication_activation_code_sms_incorrect_code_information_title())));
    EXPECT_EQ(host->find(byKind(ElementKind::alert)).element().extras().value, "")
        << "a wrong code is no technical error";
    host->find(byText(L10n::generic_ok())).tap();
    settle(*host);
    EXPECT_TRUE(host->presented().empty());
    EXPECT_TRUE(host->exists(byIdentifier("secure_code_entry_input")));
}

// The attempt manager is shared by the whole process, so an activation code set in one test would
// be seen by the next. Resetting it before and after each test keeps them independent of their
// order.
class SuccessAfterSMSTest : public ::testing::Test {
protected:
    SuccessAfterSMSTest() { OneAppAuthAttemptManager::shared().reset(); }
    ~SuccessAfterSMSTest() override { OneAppAuthAttemptManager::shared().reset(); }
    activation_test::ActivationEnvironment env;
};

// The reset in the fixture leaves no code to enrol with. The model has to notice this before it
// starts the unlock, so the user is not asked to unlock for nothing.
TEST_F(SuccessAfterSMSTest, WithoutActivationCodeTheTechnicalErrorShowsAndNothingIsAsked) {
    auto model = VerificationCodeWithoutPINSuccessViewModel::make();
    model->continueActivation();
    EXPECT_EQ(model->error.value(), std::optional<E>(E::technical{}));
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_EQ(env.unlocking->unlocks, 0);
    EXPECT_EQ(env.client->count("enrollAccountWithCode"), 0u);
}

// The unlock comes first and the enrolment depends on its success. The error shown is the one that
// the error client returns, not the raw failure.
TEST_F(SuccessAfterSMSTest, AFailedUnlockShowsTheMappedErrorAndEnrolsNothing) {
    OneAppAuthAttemptManager::shared().setActivationCode("ABCD EFGH IJKL MNOP", ActivationCodeType::shortCode);
    // Differs from the fake's default, technical, so the check below can tell a mapped error from
    // a fallback.
    env.errorClient->mapped = E::hardLock{};
    auto model = VerificationCodeWithoutPINSuccessViewModel::make();
    model->continueActivation();
    EXPECT_TRUE(model->isLoading.value());
    ASSERT_EQ(env.unlocking->unlocks, 1);
    env.unlocking->answer->send(Completion<Error>::failure(Error(std::runtime_error("unlock failed"))));
    EXPECT_EQ(model->error.value(), std::optional<E>(E::hardLock{}));
    EXPECT_EQ(env.errorClient->mappedDescriptions, std::vector<std::string>{"unlock failed"});
    EXPECT_FALSE(model->isLoading.value()) << "no overlay left behind";
    EXPECT_EQ(env.client->count("enrollAccountWithCode"), 0u);
}

// The end of the unlock starts the enrolment, and the overlay stays up across both. The code is
// set once for two runs, so a successful enrolment has to leave it in the manager.
TEST_F(SuccessAfterSMSTest, TheEnrolmentOutcomeEndsTheLoading) {
    OneAppAuthAttemptManager::shared().setActivationCode("ABCD EFGH IJKL MNOP", ActivationCodeType::shortCode);
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        auto model = VerificationCodeWithoutPINSuccessViewModel::make();
        model->continueActivation();
        env.unlocking->answer->send(Void{});
        env.unlocking->answer->send(Completion<Error>::finished());
        // The code arrives as it was stored, with its blanks; nothing on the way from the manager
        // to the client strips them.
        ASSERT_EQ(env.client->enrolledCodes.back(), "ABCD EFGH IJKL MNOP");
        EXPECT_TRUE(model->isLoading.value());
        if (fails)
            env.client->enrolmentAnswer->send(Completion<OneAppAuthError>::failure(E::permanent{}));
        else {
            env.client->enrolmentAnswer->send(Void{});
            env.client->enrolmentAnswer->send(Completion<OneAppAuthError>::finished());
        }
        // Both outcomes remove the overlay; success then sets nextView alone and failure sets the
        // error alone.
        EXPECT_FALSE(model->isLoading.value());
        EXPECT_EQ(model->nextView.value(), !fails);
        EXPECT_EQ(model->error.value().has_value(), fails);
    }
}

// The screen of the first activation goes on to the PIN information directly; no step has to be
// answered in between.
TEST_F(SuccessAfterSMSTest, TheFirstActivationContinuesToTheAppPinSetUp) {
    TestHost host(NavigationStack(AnyView(VerificationCodeSuccessView{})));
    EXPECT_EQ(host.find(byIdentifier("one_app_page_title")).text(), L10n::authentication_activation_verification_success_title());
    host.find(byText(L10n::generic_continue())).interactiveAncestor().tap();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("info_activate_app_pin_view")));
}

// Each step sends a value and then a completion, and a handler reacting to both would push twice.
// Counting the matching views, not just asking whether one exists, is what reveals a double push.
TEST_F(SuccessAfterSMSTest, TheAddedContractScreenPushesTheActivationSuccessOnce) {
    OneAppAuthAttemptManager::shared().setActivationCode("ABCD EFGH IJKL MNOP", ActivationCodeType::shortCode);
    TestHost host(NavigationStack(AnyView(VerificationCodeWithoutPINSuccessView{})));
    EXPECT_TRUE(host.exists(byText(L10n::authentication_activation_verification_success_add_contract_description())));
    host.find(byText(L10n::generic_continue())).interactiveAncestor().tap();
    host.runUntilIdle();
    // These sends must keep their order: enrolmentAnswer is null until the finished unlock makes
    // the model call enrollAccountWithCode().
    env.unlocking->answer->send(Void{});
    env.unlocking->answer->send(Completion<Error>::finished());
    env.client->enrolmentAnswer->send(Void{});
    env.client->enrolmentAnswer->send(Completion<OneAppAuthError>::finished());
    host.runUntilIdle();
    EXPECT_EQ(host.findAll(byIdentifier("one_app_activation_success_view")).size(), 1u);
}

} // namespace
} // namespace hvk::verification_code_tests
