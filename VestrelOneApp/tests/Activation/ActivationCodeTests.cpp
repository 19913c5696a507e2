// Activation by short code: the grouping of the code, the check mark and the delayed push of the
// SMS step, the alert for an unknown code, the error screens with and without retry, and the
// information screen's clean-up each time it comes on screen.
#include "ActivationFakes.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Activation/ActivationCodeView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk::activation_code_tests {
namespace {

using namespace std::chrono_literals;
using ViewState = ActivationCodeViewModel::ActivationCodeViewState;
using E = OneAppAuthError;

// Only a code of exactly 16 characters is regrouped. With 15 or 17 it passes through unchanged,
// and so does one already grouped, whose three blanks bring it to 19. The last row has 18 bytes
// but 16 characters, since its first and last letters take two bytes each.
TEST(GroupActivationCodeTest, SixteenCharactersBecomeFourGroups) {
    struct Case {
        std::string code;
        std::string sent;
    };
    const std::vector<Case> cases{
        {"ABCDEFGHIJKLMNOP", "ABCD EFGH IJKL MNOP"},
        {"abcdefghijklmnop", "abcd efgh ijkl mnop"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ"},
        {"", ""},
        {"ABCD EFGH IJKL MNOP", "ABCD EFGH IJKL MNOP"},
        // Counted and grouped by characters, never split inside one.
        {"\xC3\x84" "BCDEFGHIJKLMNO\xC3\x9C", "\xC3\x84" "BCD EFGH IJKL MNO\xC3\x9C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ActivationCodeViewModel::groupActivationCode(c.code), c.sent);
    }
}

// Drives the view model without a screen, using the environment's fake client and a queue whose
// time moves only when a test advances it.
class ActivationCodeModelTest : public ::testing::Test {
protected:
    // Declared before the model because members are initialised in this order and the model is
    // built from the environment's queue and client.
    activation_test::ActivationEnvironment env;
    std::shared_ptr<ActivationCodeViewModel> model = ActivationCodeViewModel::make(env.mainQueue, env.client);
    std::vector<bool> answers;
    // Stands in for the code field's completion: true means the code was taken, false that it was
    // turned down.
    std::function<void(bool)> record = [this](bool taken) { answers.push_back(taken); };
};

// The caller hears true and the check mark state is set as soon as the answer arrives; only the
// push waits. At 999 ms nextView is still false, and one more millisecond completes the second.
TEST_F(ActivationCodeModelTest, AnAcceptedCodeShowsTheCheckmarkAndPushesASecondLater) {
    model->submitCode("ABCDEFGHIJKLMNOP", record);
    EXPECT_EQ(model->viewState.value(), ViewState::loading);
    // An ASSERT, so the test stops here if no code was sent and does not go on to answer a request
    // that was never made.
    ASSERT_EQ(env.client->submittedCodes, std::vector<std::string>{"ABCD EFGH IJKL MNOP"});
    EXPECT_EQ(env.client->submittedTypes, std::vector<ActivationCodeType>{ActivationCodeType::shortCode});
    env.client->activationCodeAnswer->send(Void{});
    env.client->activationCodeAnswer->send(Completion<OneAppAuthError>::finished());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(model->viewState.value(), ViewState::codeVerified);
    env.advance(999ms);
    EXPECT_FALSE(model->nextView.value());
    env.advance(1ms);
    EXPECT_TRUE(model->nextView.value());
}

// An unknown code takes its own path: the state goes back to codeEntry and the alert flag is
// raised, while error stays empty so that no error screen replaces the field.
TEST_F(ActivationCodeModelTest, AnUnknownCodeReturnsToTheFieldWithTheAlert) {
    model->submitCode("ABCDEFGHIJKLMNOP", record);
    env.client->activationCodeAnswer->send(Completion<OneAppAuthError>::failure(E::invalidEnrollment{}));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(model->viewState.value(), ViewState::codeEntry);
    EXPECT_TRUE(model->codeIncorrectAlert.value());
    EXPECT_FALSE(model->error.value().has_value());
    // Twice the delay of the accepted case, to show that no push was scheduled.
    env.advance(2s);
    EXPECT_FALSE(model->nextView.value());
}

// Follows one model through two failures. The temporary one stores a retry action, and calling it
// sends the same grouped code again without the field being involved. The completion is called
// with false for each failure, hence two entries at the end.
TEST_F(ActivationCodeModelTest, OnlyATemporaryFailureOffersARetryThatResubmitsTheSameCode) {
    model->submitCode("ABCDEFGHIJKLMNOP", record);
    env.client->activationCodeAnswer->send(Completion<OneAppAuthError>::failure(E::temporaryWithResume{}));
    EXPECT_EQ(model->error.value(), std::optional<E>(E::temporaryWithResume{}));
    // The state is left at loading after such a failure; error is what tells the screen to change.
    EXPECT_EQ(model->viewState.value(), ViewState::loading);
    ASSERT_TRUE(model->retryAction);

    model->retryAction();
    EXPECT_EQ(env.client->submittedCodes.size(), 2u);
    EXPECT_EQ(env.client->submittedCodes.back(), "ABCD EFGH IJKL MNOP");
    // A later failure of another kind keeps the earlier retry.
    env.client->activationCodeAnswer->send(Completion<OneAppAuthError>::failure(E::expiredEnrollment{}));
    EXPECT_EQ(model->error.value(), std::optional<E>(E::expiredEnrollment{}));
    EXPECT_TRUE(model->retryAction);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

// Every failure in the list must set error and leave the retry empty, which separates them from
// the temporary one above and from the unknown code, which raises an alert.
TEST_F(ActivationCodeModelTest, OtherFailuresShowTheirErrorWithoutRetry) {
    for (const E& failure : {E(E::technical{}), E(E::expiredEnrollment{}), E(E::userLocked{}), E(E::hardLock{}),
                             E(E::maintenance{}), E(E::permanent{})}) {
        SCOPED_TRACE(failure.description());
        // A new model for each failure, because a retry action or an error left from the previous
        // round would blur the result.
        auto fresh = ActivationCodeViewModel::make(env.mainQueue, env.client);
        // The completion may be empty: the model has to cope with a caller that does not want the
        // answer.
        fresh->submitCode("ABCDEFGHIJKLMNOP", nullptr);
        env.client->activationCodeAnswer->send(Completion<OneAppAuthError>::failure(failure));
        EXPECT_EQ(fresh->error.value(), std::optional<E>(failure));
        EXPECT_FALSE(fresh->retryAction);
        EXPECT_EQ(fresh->viewState.value(), ViewState::loading);
    }
}

// Runs the real views in a test host, so the model, the code field and the navigation are
// exercised together.
class ActivationCodeScreenTest : public ::testing::Test {
protected:
    // Alternates between the queue and the host, because work done by one can create work for the
    // other, such as a state change that leads to a new screen. Three rounds cover the chains used
    // in these tests.
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            env.advance();
            host.runUntilIdle();
        }
    }
    activation_test::ActivationEnvironment env;
};

// The clean-up is counted: 1 after the first appearance, and 2 after going to the entry screen and
// back. Clearing only once, when the view is created, would leave the count at 1.
TEST_F(ActivationCodeScreenTest, TheInformationScreenClearsTheActivationEachTimeItAppears) {
    TestHost host(NavigationStack(AnyView(ActivationCodeView{})));
    EXPECT_EQ(env.client->clearedActivationData, 1);
    // The text is found first and the tap goes to the control that encloses it.
    host.find(byText(L10n::authentication_activation_code_primary_button_text())).interactiveAncestor().tap();
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("activation_code_entry_view")));
    host.goBack();
    settle(host);
    EXPECT_EQ(env.client->clearedActivationData, 2);
}

// Walks the whole path: information page, code field, loading, check mark, SMS step. The 19 typed
// characters lose their three dashes, the remaining 16 keep their lower case, and the model groups
// them with blanks before sending.
TEST_F(ActivationCodeScreenTest, TypedCodeLeadsThroughTheCheckmarkToTheSMSStep) {
    TestHost host(NavigationStack(AnyView(ActivationCodeView{})));
    host.find(byText(L10n::authentication_activation_code_primary_button_text())).interactiveAncestor().tap();
    settle(host);
    EXPECT_EQ(host.find(byIdentifier("code_entry_title")).text(), L10n::authentication_activation_code_input_title());
    host.find(byIdentifier("secure_code_entry_input")).type("abcd-efgh-ijkl-mnop");
    settle(host);
    ASSERT_EQ(env.client->submittedCodes, std::vector<std::string>{"abcd efgh ijkl mnop"})
        << "as typed without the dashes, grouped";
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_solid")));

    env.client->activationCodeAnswer->send(Void{});
    env.client->activationCodeAnswer->send(Completion<OneAppAuthError>::finished());
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("checkmark_success_view")));
    // Settling shows the check mark but must not use up the second before the push, so the SMS
    // step is still absent here.
    EXPECT_FALSE(host.exists(byIdentifier("verification_code_entry_view")));
    env.advance(1s);
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("verification_code_entry_view")));
    EXPECT_EQ(env.client->count("requestSMSConfirmationCode"), 1u) << "the SMS step asks for its code";
}

// Starts at the entry screen, since the information page plays no part. Confirming the alert has
// to leave an empty field that accepts input again, which the second submission proves.
TEST_F(ActivationCodeScreenTest, TheAlertBringsBackAnEmptyField) {
    TestHost host(NavigationStack(AnyView(ActivationCodeEntryView{})));
    host.find(byIdentifier("secure_code_entry_input")).type("ABCDEFGHIJKLMNOP");
    env.client->activationCodeAnswer->send(Completion<OneAppAuthError>::failure(E::invalidEnrollment{}));
    settle(host);
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_TRUE(host.exists(byText(L10n::authentication_activation_code_incorrect_message_title())));
    EXPECT_EQ(host.find(byKind(ElementKind::alert)).element().extras().value, "")
        << "a wrong code is no technical error";
    host.find(byText(L10n::generic_ok())).tap();
    settle(host);
    EXPECT_TRUE(host.presented().empty());
    EXPECT_EQ(host.find(byIdentifier("secure_code_entry_input")).value(), "");
    host.find(byIdentifier("secure_code_entry_input")).type("QRSTUVWXYZABCDEF");
    EXPECT_EQ(env.client->submittedCodes.size(), 2u);
}

// The model stays in its loading state after such a failure, as the model tests above show, so the
// screen must let the error win over the spinner.
TEST_F(ActivationCodeScreenTest, ATechnicalErrorReplacesTheScreen) {
    TestHost host(NavigationStack(AnyView(ActivationCodeEntryView{})));
    host.find(byIdentifier("secure_code_entry_input")).type("ABCDEFGHIJKLMNOP");
    env.client->activationCodeAnswer->send(Completion<OneAppAuthError>::failure(E::technical{}));
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_solid")));
    EXPECT_TRUE(host.exists(byIdentifier("one_app_technical_error_view"))) << host.dump();
}

} // namespace
} // namespace hvk::activation_code_tests
