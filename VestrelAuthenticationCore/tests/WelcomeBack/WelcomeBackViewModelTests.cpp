// The welcome-back screen's decisions: one biometric attempt at a time, and the next screen by the
// attempt's outcome and the PIN's availability.
#include "WelcomeBackTestSupport.h"

#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryViewModel.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenViewModel.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackViewModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hvk {
namespace {

using fixtures::WelcomeBackEnvironment;
using Next = WelcomeBackViewModel::NextView;

// Turns the next screen into a word, so that a failed comparison prints something readable. The
// last return is a fallback: an alternative not tested above would also be reported as "hardLock".
std::string welcomeBackNextName(const std::optional<Next>& next) {
    if (!next)
        return "none";
    if (next->is<Next::authentication>())
        return "authentication";
    if (next->is<Next::appPin>())
        return "appPin";
    if (next->is<Next::pinForgotten>())
        return "pinForgotten";
    return "hardLock";
}

class WelcomeBackViewModelTest : public ::testing::Test {
protected:
    // The defaults stand for the ordinary case, a usable PIN and biometrics that are not locked.
    // Note that make of the view model takes the two arguments in the opposite order.
    std::shared_ptr<WelcomeBackViewModel> make(AppPinAvailability availability = AppPinAvailability::available,
                                               bool locked = false) {
        return WelcomeBackViewModel::make(locked, availability);
    }
    // Built anew for each test and before its body runs, so the container is filled by the time
    // make is called.
    WelcomeBackEnvironment env;
};

TEST_F(WelcomeBackViewModelTest, ADeliveredFactorStartsTheRunWithBiometrics) {
    auto model = make();
    model->tryFetchBiometrics();
    // The fake answers the open attempt at once, but the view model takes the answer on the main
    // queue, which stands still until settle.
    env.fakes.biometrics->deliver(BiometricAuthenticationFactor::none{});
    EXPECT_EQ(welcomeBackNextName(model->nextView.value()), "none") << "delivered on the main queue";
    env.settle();
    ASSERT_EQ(welcomeBackNextName(model->nextView.value()), "authentication");
    const auto& run = model->nextView.value()->as<Next::authentication>()->viewModel;
    ASSERT_TRUE(run);
    // The run must know that it was started with biometrics, and that they have not changed since:
    // the optional holds false and is not empty.
    EXPECT_TRUE(run->method.as<AuthenticationMethod::biometrics>());
    EXPECT_EQ(run->biometricsChanged, std::optional<bool>(false));
}

TEST_F(WelcomeBackViewModelTest, OneAttemptAtATime) {
    auto model = make();
    model->tryFetchBiometrics();
    // The first attempt is still unanswered, so this second call must be ignored and the fetch
    // count stays at 1.
    model->tryFetchBiometrics();
    EXPECT_EQ(env.fakes.biometrics->fetches(), 1u);
    // A cancelled attempt with an available PIN leads to the PIN entry and closes the attempt,
    // which makes room for another one.
    env.fakes.biometrics->fail(BiometricsFetcherError::biometricsCancelled);
    env.settle();
    // This assignment replaces a screen by none and starts no fetch. The next one finds none
    // already there, and that is what starts the second fetch.
    model->nextView = std::nullopt; // back from the PIN entry
    EXPECT_EQ(env.fakes.biometrics->fetches(), 1u) << "going back starts nothing by itself";
    model->nextView = std::nullopt; // none over none
    EXPECT_EQ(env.fakes.biometrics->fetches(), 2u);
}

TEST_F(WelcomeBackViewModelTest, EachFailureLeadsToItsNextScreen) {
    struct Case {
        BiometricsFetcherError error;
        AppPinAvailability availability;
        // What the fetcher reports about its availability once the attempt runs. Empty means that
        // biometrics can still be used.
        std::optional<BiometricsFetcherError> unavailableAfterwards;
        std::string next;
        bool biometryAvailable, biometricsChanged; // of a forgotten-PIN screen
        bool locked, alert;
        int errors;
    };
    const auto available = AppPinAvailability::available;
    const auto softLocked = AppPinAvailability::softLocked;
    const Case cases[] = {
        {BiometricsFetcherError::biometricsCancelled, available, std::nullopt, "appPin", false, false, false, false, 0},
        {BiometricsFetcherError::readingFailed, available, std::nullopt, "appPin", false, false, false, false, 0},
        {BiometricsFetcherError::biometricsCancelled, softLocked, std::nullopt, "pinForgotten", true, false, false, false, 0},
        {BiometricsFetcherError::biometricsCancelled, softLocked, BiometricsFetcherError::biometricsLocked,
         "pinForgotten", false, false, false, false, 0},
        {BiometricsFetcherError::biometricsChanged, available, std::nullopt, "pinForgotten", false, true, false, false, 0},
        {BiometricsFetcherError::hardLocked, available, std::nullopt, "hardLock", false, false, false, false, 0},
        {BiometricsFetcherError::biometricsLocked, available, std::nullopt, "none", false, false, true, true, 0},
        {BiometricsFetcherError::error, available, std::nullopt, "none", false, false, false, false, 1},
    };
    // A fresh environment and view model per row keep the error counts and the open attempt of one
    // row out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(toString(c.error)) + (c.availability == softLocked ? " soft-locked" : ""));
        WelcomeBackEnvironment local;
        auto model = WelcomeBackViewModel::make(false, c.availability);
        model->tryFetchBiometrics();
        // Set after the attempt has started, so it affects what the view model learns when the
        // attempt fails. Of the two soft-locked rows, the one left empty expects biometryAvailable
        // to be true, the one with biometricsLocked expects false.
        local.fakes.biometrics->unavailable = c.unavailableAfterwards;
        local.fakes.biometrics->fail(c.error);
        local.settle();

        EXPECT_EQ(welcomeBackNextName(model->nextView.value()), c.next);
        // Of the rows, only biometricsLocked raises the flag and the alert. It names no next
        // screen, because the user first has to dismiss the alert.
        EXPECT_EQ(model->biometricsLocked.value(), c.locked);
        EXPECT_EQ(model->showBiometricsLockedAlert.value(), c.alert);
        // The general error is the one row that goes to the navigation helper's error callback
        // instead of a screen or an alert.
        EXPECT_EQ(local.navigation->error, c.errors);
        EXPECT_FALSE(model->tryFetchBiometricsSubscription.has_value()) << "the attempt is over";
        // The forgotten-PIN screen is reached in two ways that it must tell apart: a soft-locked
        // PIN gives biometricsChanged false, changed biometrics give true even though the PIN is
        // available.
        if (c.next == "pinForgotten") {
            const auto& forgotten = model->nextView.value()->as<Next::pinForgotten>()->viewModel;
            EXPECT_EQ(forgotten->biometryAvailable, c.biometryAvailable);
            EXPECT_EQ(forgotten->biometricsChanged, c.biometricsChanged);
        }
        if (c.next == "appPin")
            EXPECT_FALSE(model->nextView.value()->as<Next::appPin>()->viewModel->biometricsChanged);
    }
}

TEST_F(WelcomeBackViewModelTest, ThePinAvailabilityOfTheCallDecides) {
    // The completion keeps the availability of the moment the attempt began.
    auto model = make(AppPinAvailability::softLocked);
    model->tryFetchBiometrics();
    // Changed between the start and the failure. If the completion read the property again, the
    // cancellation would lead to the PIN entry; the value kept from the start, softLocked, gives
    // the forgotten-PIN screen.
    model->appPinAvailable = AppPinAvailability::available;
    env.fakes.biometrics->fail(BiometricsFetcherError::biometricsCancelled);
    env.settle();
    EXPECT_EQ(welcomeBackNextName(model->nextView.value()), "pinForgotten");
}

TEST_F(WelcomeBackViewModelTest, ContinuingWithThePinRespectsTheSoftLock) {
    auto available = make(AppPinAvailability::available);
    available->continueWithPin();
    EXPECT_EQ(welcomeBackNextName(available->nextView.value()), "appPin");

    auto locked = make(AppPinAvailability::softLocked);
    locked->continueWithPin();
    ASSERT_EQ(welcomeBackNextName(locked->nextView.value()), "pinForgotten");
    const auto& forgotten = locked->nextView.value()->as<Next::pinForgotten>()->viewModel;
    // Going on with the PIN does not look at the biometrics: even with a fake that reports no
    // obstacle, the forgotten-PIN screen is told that they are not available.
    EXPECT_FALSE(forgotten->biometryAvailable);
    EXPECT_FALSE(forgotten->biometricsChanged);
    EXPECT_EQ(env.fakes.biometrics->fetches(), 0u);
}

TEST_F(WelcomeBackViewModelTest, CreatedLockedItShowsTheAlertAtOnce) {
    // Creation alone sets the alert and the flag. It starts no fetch, since an attempt begins with
    // tryFetchBiometrics, which the test does not call.
    auto model = make(AppPinAvailability::available, true);
    EXPECT_TRUE(model->showBiometricsLockedAlert.value());
    EXPECT_TRUE(model->biometricsLocked.value());
    EXPECT_EQ(env.fakes.biometrics->fetches(), 0u);
}

TEST_F(WelcomeBackViewModelTest, NothingHappensOnceTheScreenIsGone) {
    auto model = make();
    model->tryFetchBiometrics();
    // Drops the test's reference while the attempt is open. The pending subscription must not keep
    // the view model alive.
    model.reset();
    env.fakes.biometrics->fail(BiometricsFetcherError::error);
    env.settle();
    // With a living view model the same failure counts one error, as the table of failures shows.
    // Zero here means that the late answer was dropped.
    EXPECT_EQ(env.navigation->error, 0);
}

} // namespace
} // namespace hvk
