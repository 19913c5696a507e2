/*
 * Tests how the login root chooses its screen and when it chooses again. `evaluateLoginState`
 * derives a state from the biometrics' availability and the stored wrong-PIN count;
 * `updateLoginState` puts it into the model and reports a fetcher error to the navigation helper.
 * LoginView triggers that when it appears and when the app returns to the foreground, and also
 * registers the navigation helper that the screens resolve. The tests steer it all through two
 * inputs, `fakes.biometrics->unavailable` and the try count in `defaults`.
 */
#include "Interfaces/AuthenticationFakes.h"
#include "LoginTestSupport.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackViewModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "app/LifecycleNotifications.h"
#include "foundation/NotificationCenter.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using RootState = LoginViewModel::LoginState;
using FetcherError = BiometricsFetcherError;

class LoginRootTest : public ::testing::Test {
protected:
    void SetUp() override { app_test::ensureFontProvider(); }

    fixtures::AuthenticationFakes fakes;
    // Built before the three members below because it installs the root registry they register
    // with.
    fixtures::LoginAppCore app;
    fixtures::LoginDefaults defaults;
    fixtures::RecordingNavigation navigation;
    fixtures::LoginRootScreenServices screens;
};

// Three wrong PINs is the turning point. While biometrics are usable, cancelled or unreadable, the
// third only soft-locks the PIN; once they are locked or changed, it brings the hard lock.
TEST_F(LoginRootTest, TheStateFollowsTheBiometricsAndTheWrongPinCount) {
    enum class Shown { welcomeBack, hardLock, biometricsChanged, loading };
    // `locked` and `pin` describe the welcome-back model and are compared only in rows that expect
    // that screen.
    struct Case {
        const char* name;
        std::optional<FetcherError> availability;
        int tries;
        Shown shown;
        bool locked = false;
        AppPinAvailability pin = AppPinAvailability::available;
    };
    // Take locked biometrics: with 2 wrong PINs the PIN is still available, so welcome back is
    // shown with its biometrics marked as locked. With 3 neither way in is left, hence the hard
    // lock. `hardLocked` needs no wrong PIN at all.
    const Case cases[] = {
        {"usable, 2 wrong", std::nullopt, 2, Shown::welcomeBack},
        {"usable, 3 wrong", std::nullopt, 3, Shown::welcomeBack, false, AppPinAvailability::softLocked},
        {"cancelled, 5 wrong", FetcherError::biometricsCancelled, 5, Shown::welcomeBack, false, AppPinAvailability::softLocked},
        {"reading failed, 0 wrong", FetcherError::readingFailed, 0, Shown::welcomeBack},
        {"locked, 2 wrong", FetcherError::biometricsLocked, 2, Shown::welcomeBack, true},
        {"locked, 3 wrong", FetcherError::biometricsLocked, 3, Shown::hardLock},
        {"changed, 2 wrong", FetcherError::biometricsChanged, 2, Shown::biometricsChanged},
        {"changed, 3 wrong", FetcherError::biometricsChanged, 3, Shown::hardLock},
        {"hard locked, 0 wrong", FetcherError::hardLocked, 0, Shown::hardLock},
        {"error, 0 wrong", FetcherError::error, 0, Shown::loading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.biometrics->unavailable = c.availability;
        defaults.client.appPinTryCountSet(c.tries);
        // A static call that returns the state, so the rows need no model and leave nothing behind
        // except the two inputs, which the next row overwrites.
        auto state = LoginViewModel::evaluateLoginState();
        switch (c.shown) {
        case Shown::welcomeBack:
        {
            ASSERT_TRUE(state.is<RootState::welcomeBack>());
            const auto& model = state.as<RootState::welcomeBack>()->viewModel;
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->biometricsLocked.value(), c.locked);
            EXPECT_EQ(model->appPinAvailable, c.pin);
            break;
        }
        case Shown::hardLock:
            EXPECT_TRUE(state.is<RootState::hardLock>());
            break;
        case Shown::biometricsChanged:
            EXPECT_TRUE(state.is<RootState::biometricsChanged>());
            break;
        case Shown::loading:
            EXPECT_TRUE(state.is<RootState::loading>());
            break;
        }
    }
}

// No LoginView is built here, so the fixture's recording helper is the one that gets the error.
TEST_F(LoginRootTest, TheFetchersErrorLeavesTheLoginOncePerEvaluation) {
    fakes.biometrics->unavailable = FetcherError::error;
    auto model = std::make_shared<LoginViewModel>();
    model->updateLoginState();
    EXPECT_EQ(navigation.errors, 1);
    // Evaluating again with the error still present has to report it again, even though the state
    // was loading before and stays so.
    model->updateLoginState();
    EXPECT_EQ(navigation.errors, 2);
    EXPECT_TRUE(model->loginState.value().is<RootState::loading>());
}

TEST_F(LoginRootTest, AShownWelcomeBackKeepsItsModelWhenEvaluatedAgain) {
    auto model = std::make_shared<LoginViewModel>();
    model->updateLoginState();
    auto first = model->loginState.value().as<RootState::welcomeBack>()->viewModel;
    model->updateLoginState();
    // Compares the model's identity, not its content: a second evaluation with the same outcome
    // must not swap the model under a screen that is already shown.
    EXPECT_EQ(model->loginState.value().as<RootState::welcomeBack>()->viewModel, first);
}

// Follows one view through three screens. Only the inputs and the foreground notification change;
// neither the model nor the view is built again.
TEST_F(LoginRootTest, TheViewShowsTheStateWhenItAppearsAndAgainOnTheForeground) {
    auto model = std::make_shared<LoginViewModel>();
    EXPECT_TRUE(model->loginState.value().is<RootState::loading>());
    // The `true` is the deactivation flag of the helper this view registers. The fixture's own
    // helper says `false`, so the deactivated text at the end shows that the view's helper is the
    // one in use.
    TestHost host{AnyView(LoginView(model, [] {}, nullptr, true, [] {}))};
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("welcome_back_view")));

    // Locked in the meantime, with three wrong PINs: the foreground brings the hard lock.
    fakes.biometrics->unavailable = FetcherError::biometricsLocked;
    defaults.client.appPinTryCountSet(3);
    NotificationCenter::default_().post(sceneWillEnterForegroundNotification);
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("hard_lock_view")));
    EXPECT_FALSE(host.exists(byIdentifier("welcome_back_view")));

    fakes.biometrics->unavailable = FetcherError::biometricsChanged;
    // Back to 0, because changed biometrics together with three wrong PINs would show the hard
    // lock again, as in the table above.
    defaults.client.appPinTryCountSet(0);
    NotificationCenter::default_().post(sceneWillEnterForegroundNotification);
    host.runUntilIdle();
    // The biometry-changed screen reads the last registered helper's flag.
    EXPECT_TRUE(host.exists(byIdentifier("biometry_changed_view")));
    EXPECT_TRUE(host.exists(byText(L10n::authentication_login_error_app_deactivated_copy())));
}

// Building a LoginView is enough to register its callbacks; neither view is put on a host. The
// later one replaces the earlier, so only its counters may move.
TEST_F(LoginRootTest, ScreensResolveTheItemsOfTheLastLoginView) {
    int firstErrors = 0, secondErrors = 0, secondReonboardings = 0;
    std::vector<std::string> pins;
    auto model = std::make_shared<LoginViewModel>();
    // Differs from the second view in its flag and handlers, so a helper that still used the first
    // would show in `firstErrors` or in the flag.
    LoginView first(model, [] {}, nullptr, false, [&] { ++firstErrors; });
    LoginView second(
        model, [&] { ++secondReonboardings; },
        [&](const std::string& pin, NavigationHelper::BiometricsChangeCompletion) { pins.push_back(pin); }, true,
        [&] { ++secondErrors; });
    auto helper = Container::shared().resolve<NavigationHelper>();
    helper->onError();
    helper->onReonboarding();
    // The completion may be empty here because the handler above ignores it and only records the
    // PIN.
    helper->onBiometricsChange("1234", nullptr);
    EXPECT_EQ(firstErrors, 0);
    EXPECT_EQ(secondErrors, 1);
    EXPECT_EQ(secondReonboardings, 1);
    EXPECT_EQ(pins, std::vector<std::string>{"1234"});
    EXPECT_TRUE(helper->shouldDeacticateAfterBiometricsChange);
    // Each resolution is a value of its own over the same items.
    EXPECT_NE(Container::shared().resolve<NavigationHelper>(), helper);
}

} // namespace
} // namespace hvk
