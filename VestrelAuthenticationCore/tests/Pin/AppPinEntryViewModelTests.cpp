/*
 * Tests the model behind the PIN entry: how wrong, blocked and complete PINs and biometric factors
 * change its alert, the stored try count and the next view. The soft lock is set on the fake
 * client before a model is made, and the main queue is moved by hand to check both sides of a
 * delay. The try count lives outside the model and carries over to the next model of the same
 * test. To close an alert a test clears the error and then calls alertDismissed(), in that order,
 * after which a further wrong PIN counts again.
 */
#include "Interfaces/AuthenticationFakes.h"
#include "Pin/PinTestSupport.h"
#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryViewModel.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenViewModel.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using RetryCase = AppPinEntryRetryError;
using EntryModelNext = AppPinEntryViewModel::NextView;

// Without the soft lock the title stays the same and the message tells the attempts left, for
// three or fewer. With it the texts get sharper towards the lock, and the last two cases name the
// biometry.
TEST(AppPinEntryRetryTexts, TitlesAndMessagesFollowTheSoftLockAndTheBiometryName) {
    struct Row {
        RetryCase error;
        bool softLock;
        std::string title;
        std::string message;
    };
    const std::string face = L10n::generic_face_id();
    const std::vector<Row> table{
        {RetryCase::moreThanThreeAttemptsLeft, false, L10n::authentication_enter_app_pin_error_title1(), ""},
        {RetryCase::threeAttemptsLeft, false, L10n::authentication_enter_app_pin_error_title1(),
         L10n::authentication_enter_app_pin_error_wrong_pin_attempts_left(3)},
        {RetryCase::twoAttemptsLeft, false, L10n::authentication_enter_app_pin_error_title1(),
         L10n::authentication_enter_app_pin_error_wrong_pin_attempts_left(2)},
        {RetryCase::oneAttemptLeft, false, L10n::authentication_enter_app_pin_error_title1(),
         L10n::authentication_enter_app_pin_error_wrong_pin_last_attempt()},
        {RetryCase::locked, false, L10n::authentication_enter_app_pin_error_title1(), ""},
        {RetryCase::moreThanThreeAttemptsLeft, true, L10n::authentication_enter_app_pin_error_title1(), ""},
        {RetryCase::threeAttemptsLeft, true, L10n::authentication_enter_app_pin_error_title1(), ""},
        {RetryCase::twoAttemptsLeft, true, L10n::authentication_enter_app_pin_error_title1(),
         L10n::authentication_enter_app_pin_error_message1()},
        {RetryCase::oneAttemptLeft, true, L10n::authentication_enter_app_pin_error_title2(),
         L10n::authentication_enter_app_pin_error_message2(face)},
        {RetryCase::locked, true, L10n::authentication_enter_app_pin_error_title3(face),
         L10n::authentication_enter_app_pin_error_message3()},
    };
    for (const auto& row : table) {
        // The case is printed as a number so that a failing row can be found.
        EXPECT_EQ(appPinEntryRetryTitle(row.error, row.softLock, face), row.title) << static_cast<int>(row.error);
        EXPECT_EQ(appPinEntryRetryMessage(row.error, row.softLock, face), row.message) << static_cast<int>(row.error);
    }
    // An empty biometry name goes into the texts as it is and is not replaced by another word.
    EXPECT_EQ(appPinEntryRetryTitle(RetryCase::locked, true, ""), L10n::authentication_enter_app_pin_error_title3(""));
    EXPECT_EQ(appPinEntryRetryMessage(RetryCase::oneAttemptLeft, true, ""), L10n::authentication_enter_app_pin_error_message2(""));
}

class AppPinEntryViewModelTest : public ::testing::Test {
protected:
    AppPinEntryViewModelTest() {
        // Registered in the constructor, before a test can make a model, and with callbacks that
        // do nothing.
        services.registry.register_<NavigationHelper>([] { return NavigationHelper{[] {}, nullptr, false, [] {}}; });
    }
    std::shared_ptr<AppPinEntryViewModel> make(bool softLock, bool biometricsChanged = false) {
        // Set before the model is made, so that it finds the variant in place from the start. A
        // test that loops over both variants makes a new model for each.
        fakes.client->softLockAvailable = softLock;
        return AppPinEntryViewModel::make(biometricsChanged);
    }
    void advance(std::chrono::nanoseconds by) { services.mainQueue->advance(by); }

    fixtures::AuthenticationFakes fakes;
    fixtures::PinScreenServices services;
};

TEST_F(AppPinEntryViewModelTest, WithTheSoftLockThreeWrongPinsCountDownToTheSoftLockLogin) {
    auto model = make(true);
    // The limit is three: a count of 1 leaves two attempts, 2 leaves one and 3 means locked.
    const std::vector<RetryCase> expected{RetryCase::twoAttemptsLeft, RetryCase::oneAttemptLeft, RetryCase::locked};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        model->handleWrongPin(std::nullopt);
        // The count goes up at once, while the alert is still waiting for its delay.
        EXPECT_EQ(*services.appPinTryCount, static_cast<std::int64_t>(i + 1));
        advance(999ms);
        EXPECT_EQ(model->error.value(), std::nullopt) << "the alert waits one second";
        advance(1ms);
        ASSERT_EQ(model->error.value(), expected[i]) << i;
        model->error = std::nullopt; // the alert closes itself
        model->alertDismissed(expected[i]);
        // Acknowledging the alert also takes back the inline message that the wrong PIN had
        // switched on.
        EXPECT_FALSE(model->showWrongPinMessage.value());
    }
    // The soft-lock login follows 300 ms after the last alert is acknowledged, so nothing may be
    // pushed at 299 ms.
    advance(299ms);
    EXPECT_EQ(model->nextView.value(), std::nullopt);
    advance(1ms);
    ASSERT_TRUE(model->nextView.value());
    const auto* softLock = model->nextView.value()->as<EntryModelNext::softLock>();
    ASSERT_NE(softLock, nullptr);
    EXPECT_TRUE(softLock->viewModel->loginState.value().is<LoginViewModel::LoginState::loading>());
}

TEST_F(AppPinEntryViewModelTest, ACountLeftFromAnEarlierStartLocksAtTheNextWrongPin) {
    *services.appPinTryCount = 2;
    auto model = make(true);
    model->handleWrongPin(RetryCase::moreThanThreeAttemptsLeft); // with the soft lock the count decides
    advance(1s);
    // The stored 2 becomes 3, which is the limit, although the reported case still speaks of more
    // than three attempts.
    EXPECT_EQ(model->error.value(), RetryCase::locked);
    EXPECT_EQ(*services.appPinTryCount, 3);
}

TEST_F(AppPinEntryViewModelTest, ASecondWrongPinBeforeTheAlertIsAcknowledgedIsNotCounted) {
    auto model = make(true);
    model->handleWrongPin(std::nullopt);
    // Arrives while the first wrong PIN is waiting for its alert. It is dropped: the count stays
    // at 1 and the alert is the one for two attempts left.
    model->handleWrongPin(std::nullopt);
    advance(1s);
    EXPECT_EQ(*services.appPinTryCount, 1);
    EXPECT_EQ(model->error.value(), RetryCase::twoAttemptsLeft);
}

TEST_F(AppPinEntryViewModelTest, WithoutTheSoftLockTheReportedAttemptsShowAfterSixTenths) {
    for (RetryCase reported : {RetryCase::moreThanThreeAttemptsLeft, RetryCase::threeAttemptsLeft, RetryCase::twoAttemptsLeft,
                           RetryCase::oneAttemptLeft}) {
        auto model = make(false);
        model->handleWrongPin(reported);
        // The delay is 600 ms here, against one second with the soft lock, and the reported case
        // is shown unchanged.
        advance(599ms);
        EXPECT_EQ(model->error.value(), std::nullopt);
        advance(1ms);
        EXPECT_EQ(model->error.value(), reported);
        EXPECT_EQ(*services.appPinTryCount, 0) << "nothing is counted without the soft lock";
        model->error = std::nullopt;
        model->alertDismissed(reported);
        // Long enough for the 300 ms push of the soft lock to have happened, had there been one.
        advance(1s);
        EXPECT_EQ(model->nextView.value(), std::nullopt);
    }
}

TEST_F(AppPinEntryViewModelTest, AnAlertShownSoonAfterTheScreenCameStaysUntilItIsAcknowledged) {
    // A PIN typed and checked within the screen's first second, as a quick customer or a stored
    // PIN does: nothing but the alert's OK may take the alert away.
    // The same for the next wrong PIN soon after the alert's OK.
    for (bool softLock : {false, true}) {
        auto model = make(softLock);
        // These cases fit both variants. Without the soft lock they are shown as reported and the
        // count stays 0; the second round then counts from 0 to 1 and 2, which gives the same two
        // cases.
        for (RetryCase reported : {RetryCase::twoAttemptsLeft, RetryCase::oneAttemptLeft}) {
            advance(100ms);
            model->handleWrongPin(reported);
            // Covers the delay of either variant, 600 ms or one second.
            advance(1s);
            ASSERT_EQ(model->error.value(), reported) << softLock;
            advance(5s);
            EXPECT_EQ(model->error.value(), reported) << softLock;
            model->error = std::nullopt;
            model->alertDismissed(reported);
        }
    }
}

TEST_F(AppPinEntryViewModelTest, WithoutTheSoftLockALockedPinPushesTheHardLockAtOnce) {
    auto model = make(false);
    model->handleWrongPin(RetryCase::locked);
    // The queue has not been moved since the call, so the push is immediate. The count jumps from
    // 0 to 3 instead of rising by one.
    ASSERT_TRUE(model->nextView.value());
    EXPECT_TRUE(model->nextView.value()->is<EntryModelNext::hardLock>());
    EXPECT_EQ(*services.appPinTryCount, 3);
    advance(2s);
    EXPECT_EQ(model->error.value(), std::nullopt) << "no alert";
}

TEST_F(AppPinEntryViewModelTest, AWrongPinWithoutCaseOrSoftLockShowsNoAlert) {
    auto model = make(false);
    model->handleWrongPin(std::nullopt);
    // The inline message is all the user gets: with no reported case and no count there is nothing
    // an alert could say.
    EXPECT_TRUE(model->showWrongPinMessage.value());
    advance(2s);
    EXPECT_EQ(model->error.value(), std::nullopt);
}

TEST_F(AppPinEntryViewModelTest, BlockedSetsTheCountAndPushesTheLockForTheVariant) {
    // Each round starts with a count of 0, restored at the end of the loop, so it proves for
    // itself that handleBlocked() sets 3.
    for (bool softLock : {true, false}) {
        auto model = make(softLock);
        // Switched on by hand to show that handleBlocked() takes it back.
        model->showWrongPinMessage = true;
        model->handleBlocked();
        EXPECT_EQ(*services.appPinTryCount, 3);
        EXPECT_FALSE(model->showWrongPinMessage.value());
        ASSERT_TRUE(model->nextView.value());
        EXPECT_EQ(model->nextView.value()->is<EntryModelNext::softLock>(), softLock);
        EXPECT_EQ(model->nextView.value()->is<EntryModelNext::hardLock>(), !softLock);
        *services.appPinTryCount = 0;
    }
}

TEST_F(AppPinEntryViewModelTest, ACompletePinStartsARunWithItAndClearsTheDots) {
    auto model = make(true, true);
    model->pin = std::string("135792");
    EXPECT_EQ(model->nextView.value(), std::nullopt) << "received on the main queue";
    // Moves no time but runs what is already queued. The model takes the PIN from the queue, so
    // the next view is still empty right after the assignment.
    advance(0ms);
    // The PIN is cleared in the same step that hands it to the run, which keeps its own copy, as
    // the check below shows.
    EXPECT_EQ(model->pin.value(), std::nullopt);
    ASSERT_TRUE(model->nextView.value());
    const auto* run = model->nextView.value()->as<EntryModelNext::authentication>();
    ASSERT_NE(run, nullptr);
    const auto* method = run->viewModel->method.as<AuthenticationMethod::appPin>();
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->pin, "135792");
}

TEST_F(AppPinEntryViewModelTest, ABiometricFactorStartsARunAndFailuresChangeNothing) {
    auto model = make(true);
    model->authenticateWithBiometrics();
    ASSERT_EQ(fakes.biometrics->openFetches(), 1u);
    // A cancelled fetch starts no run and leaves the button usable, so the same model can try
    // again below.
    fakes.biometrics->fail(BiometricsFetcherError::biometricsCancelled);
    advance(0ms);
    EXPECT_EQ(model->nextView.value(), std::nullopt);
    EXPECT_FALSE(model->disableBiometricsButton.value());

    model->authenticateWithBiometrics();
    // Changed before the factor is delivered, because the model asks again about availability when
    // a fetch completes. The factor still starts its run, and the button is disabled at the same
    // time.
    fakes.biometrics->unavailable = BiometricsFetcherError::biometricsLocked;
    fakes.biometrics->deliver(BiometricAuthenticationFactor::none{});
    advance(0ms);
    ASSERT_TRUE(model->nextView.value());
    const auto* run = model->nextView.value()->as<EntryModelNext::authentication>();
    ASSERT_NE(run, nullptr);
    EXPECT_NE(run->viewModel->method.as<AuthenticationMethod::biometrics>(), nullptr);
    EXPECT_TRUE(model->disableBiometricsButton.value()) << "worked out again when the fetch completed";
}

TEST_F(AppPinEntryViewModelTest, LeavingAPushedScreenWorksOutTheBiometricsButtonAgain) {
    // Set before the model is made: the button's state is worked out right at the start, without
    // moving the queue.
    fakes.biometrics->unavailable = BiometricsFetcherError::readingFailed;
    auto model = make(true);
    EXPECT_TRUE(model->disableBiometricsButton.value());
    model->showPinForgotten();
    ASSERT_TRUE(model->nextView.value());
    const auto* forgotten = model->nextView.value()->as<EntryModelNext::pinForgotten>();
    ASSERT_NE(forgotten, nullptr);
    EXPECT_FALSE(forgotten->viewModel->biometryAvailable);
    // Biometrics come back while the other screen is showing. The model takes note of it when the
    // pushed view is left through setNextView(nullopt).
    fakes.biometrics->unavailable = std::nullopt;
    model->setNextView(std::nullopt);
    EXPECT_FALSE(model->disableBiometricsButton.value());
    EXPECT_EQ(model->nextView.value(), std::nullopt);
}

TEST_F(AppPinEntryViewModelTest, AModelThatIsGoneChangesNothingLater) {
    auto model = make(true);
    model->handleWrongPin(std::nullopt);
    std::weak_ptr<AppPinEntryViewModel> weak = model;
    // This drops the last strong reference. The alert is still pending at that point, so the check
    // below also proves that the waiting work does not keep the model alive.
    model.reset();
    EXPECT_TRUE(weak.expired());
    advance(2s); // the attempts pipeline ended with the model
    // The 1 was stored at the time of the wrong PIN; the two seconds after the model's end add
    // nothing to it.
    EXPECT_EQ(*services.appPinTryCount, 1);
}

} // namespace
} // namespace hvk
