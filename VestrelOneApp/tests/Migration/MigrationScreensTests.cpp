#include "ActivationFlowTestSupport.h"

#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelOneApp/Migration/MigrationViews.h"
#include "dispatch/TestScheduler.h"

#include <chrono>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using PinState = MigrationAppPinViewState;
using RecoveryCall = fixtures::Pending<Void, OneAppAuthError>;

class MigrationAppPinViewModelTest : public fixtures::ActivationFlowTest {
protected:
    MigrationAppPinViewModelTest() {
        client->onExecuteAccountRecovery = [this](const std::string&) {
            recoveries.push_back(std::make_shared<RecoveryCall>());
            return AnyPublisher<Void, OneAppAuthError>(recoveries.back()->subject);
        };
        model = MigrationAppPinViewModel::make({queue, client});
    }
    void enter(const std::string& pin) {
        model->pin = pin;
        queue->advance();
    }

    std::shared_ptr<TestScheduler> queue = std::make_shared<TestScheduler>();
    std::vector<std::shared_ptr<RecoveryCall>> recoveries;
    std::shared_ptr<MigrationAppPinViewModel> model;
};

TEST_F(MigrationAppPinViewModelTest, AWrongPinShowsTheAttemptsLeftAndClearingThePinStartsNothing) {
    enter("135790");
    ASSERT_EQ(client->calls, std::vector<std::string>{"executeAccountRecovery:135790"});
    EXPECT_EQ(model->viewState.value(), PinState::loading);

    recoveries.back()->fail(OneAppAuthError::migrationWrongPin{AppPinEntryRetryError::twoAttemptsLeft});
    queue->advance();
    EXPECT_EQ(model->pin.value(), std::nullopt);
    EXPECT_EQ(model->viewState.value(), PinState::appPinEntry);
    EXPECT_EQ(model->appPinError.value(), std::optional(AppPinEntryRetryError::twoAttemptsLeft));
    EXPECT_EQ(model->error.value(), std::nullopt) << "a wrong PIN is no error page";
    EXPECT_EQ(client->calls.size(), 1u) << "the cleared PIN starts no recovery";
    EXPECT_EQ(client->calls, std::vector<std::string>{"executeAccountRecovery:135790"})
        << "nothing else, and no contract state, is touched by the screen";

    // A wrong PIN the client could not count returns to the entry without an alert.
    model->appPinError = std::nullopt;
    enter("246801");
    recoveries.back()->fail(OneAppAuthError::migrationWrongPin{std::nullopt});
    queue->advance();
    EXPECT_EQ(model->viewState.value(), PinState::appPinEntry);
    EXPECT_EQ(model->appPinError.value(), std::nullopt);
}

TEST_F(MigrationAppPinViewModelTest, SuccessShowsTheCheckmarkAndPushesOneSecondLater) {
    enter("135790");
    recoveries.back()->succeed(Void{});
    queue->advance();
    EXPECT_EQ(model->viewState.value(), PinState::success);
    EXPECT_EQ(model->pin.value(), std::nullopt);
    EXPECT_EQ(model->nextView.value(), std::nullopt);
    queue->advance(999ms);
    EXPECT_EQ(model->nextView.value(), std::nullopt);
    queue->advance(1ms);
    EXPECT_EQ(model->nextView.value(), std::optional(MigrationAppPinNextView::success));
    EXPECT_EQ(client->calls.size(), 1u);
}

TEST_F(MigrationAppPinViewModelTest, AResumableFailureRetriesWithTheSamePinAndTheRetryStays) {
    enter("135790");
    recoveries.back()->fail(OneAppAuthError::temporaryWithResume{});
    queue->advance();
    ASSERT_TRUE(model->retryAction);
    EXPECT_EQ(model->error.value(), std::optional<OneAppAuthError>(OneAppAuthError::temporaryWithResume{}));

    model->error = std::nullopt;
    model->retryAction();
    EXPECT_EQ(model->viewState.value(), PinState::loading);
    ASSERT_EQ(client->calls.size(), 2u);
    EXPECT_EQ(client->calls.back(), "executeAccountRecovery:135790");

    recoveries.back()->fail(OneAppAuthError::permanent{});
    queue->advance();
    EXPECT_EQ(model->error.value(), std::optional<OneAppAuthError>(OneAppAuthError::permanent{}));
    EXPECT_TRUE(model->retryAction) << "a later error leaves the retry in place";
}

TEST_F(MigrationAppPinViewModelTest, OtherFailuresCoverTheLoadingScreenWithoutRetry) {
    const std::vector<OneAppAuthError> failures = {
        OneAppAuthError::permanent{}, OneAppAuthError::hardLock{}, OneAppAuthError::technical{},
        OneAppAuthError::termsNotAccepted{std::string("https://bank.example/terms.pdf")}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.description());
        model = MigrationAppPinViewModel::make({queue, client});
        enter("135790");
        recoveries.back()->fail(failure);
        queue->advance();
        EXPECT_EQ(model->error.value(), std::optional(failure));
        EXPECT_EQ(model->viewState.value(), PinState::loading);
        EXPECT_FALSE(model->retryAction);
        EXPECT_EQ(model->appPinError.value(), std::nullopt);
    }
}

class MigrationScreensTest : public fixtures::ActivationFlowTest {
protected:
    MigrationScreensTest() {
        client->onExecuteAccountRecovery = [this](const std::string&) {
            recoveries.push_back(std::make_shared<RecoveryCall>());
            return AnyPublisher<Void, OneAppAuthError>(recoveries.back()->subject);
        };
    }
    std::vector<std::shared_ptr<RecoveryCall>> recoveries;
};

TEST_F(MigrationScreensTest, TheEntryLeadsToThePinOrToTheOrdinaryActivation) {
    show(AnyView(MigrationEntryView{}));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_activation_device_change_intro_title())));
    EXPECT_TRUE(host->exists(byIdentifier("quit_activation_button")));
    tapText(L10n::authentication_activation_device_change_primary_button_text());
    EXPECT_TRUE(host->exists(byIdentifier("migration_app_pin_view")));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_activation_device_change_app_pin_title())));

    show(AnyView(MigrationEntryView{}));
    tapText(L10n::authentication_activation_device_change_secondary_button_text());
    EXPECT_TRUE(host->exists(byIdentifier("qr_code_questionnaire_view")));
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(MigrationScreensTest, AWrongPinOpensTheAlertAgainEachTimeAndOkClearsIt) {
    show(AnyView(MigrationAppPinView{}));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tapKeys("135790");
        ASSERT_EQ(recoveries.size(), static_cast<std::size_t>(round + 1));
        EXPECT_FALSE(host->exists(byText(L10n::authentication_activation_device_change_app_pin_title())))
            << "the loading view stands in while the recovery runs";
        recoveries.back()->fail(OneAppAuthError::migrationWrongPin{AppPinEntryRetryError::oneAttemptLeft});
        host->runUntilIdle();
        EXPECT_EQ(alertTitle(), std::optional(title(AppPinEntryRetryError::oneAttemptLeft)));
        tapText(L10n::generic_ok());
        EXPECT_EQ(alertTitle(), std::nullopt);
        EXPECT_TRUE(host->exists(byText(L10n::authentication_activation_device_change_app_pin_title())));
    }
    EXPECT_EQ(client->calls.back(), "executeAccountRecovery:135790");
}

TEST_F(MigrationScreensTest, PinForgottenNeedsNoPinAndLeadsToTheQuestionnaire) {
    show(AnyView(MigrationAppPinView{}));
    host->find(byIdentifier("pin_forgotten_button")).tap();
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("migration_pin_forgotten_view")));
    EXPECT_TRUE(host->exists(byText(L10n::authentication_forgot_app_pin_no_biometrics_description())));
    EXPECT_TRUE(client->calls.empty());
    tapText(L10n::authentication_login_error_reactivate_app_button_title());
    EXPECT_TRUE(host->exists(byIdentifier("qr_code_questionnaire_view")));
}

TEST_F(MigrationScreensTest, SuccessShowsTheCheckmarkThenTheAppPinConfirmation) {
    show(AnyView(MigrationAppPinView{}));
    tapKeys("135790");
    recoveries.back()->succeed(Void{});
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("checkmark_success_view")));
    EXPECT_FALSE(host->exists(byIdentifier("app_pin_set_successfully_view")));
    host->advance(1s);
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("app_pin_set_successfully_view")));
}

TEST_F(MigrationScreensTest, TermsNotAcceptedShowsTheTermsStep) {
    show(AnyView(MigrationAppPinView{}));
    tapKeys("135790");
    recoveries.back()->fail(OneAppAuthError::termsNotAccepted{std::nullopt});
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("one_app_terms_view")));
}

} // namespace
} // namespace hvk
