// The welcome-back screen in the test host: it asks for biometrics as it appears, pushes its next
// screen, and its locked-biometrics alert leads on to the PIN.
#include "WelcomeBackTestSupport.h"

#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"
#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryViewModel.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenViewModel.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackView.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::WelcomeBackEnvironment;
using Next = WelcomeBackViewModel::NextView;

// Counts all navigation screens in the host, the root's included, so the tests compare it with an
// earlier value instead of a fixed number.
std::size_t welcomeBackPushedScreens(TestHost& host) {
    return host.findAll(byKind(ElementKind::navigationScreen)).size();
}

TEST(WelcomeBackView, AppearingStartsOneAttemptAndComingBackAnother) {
    WelcomeBackEnvironment env;
    auto model = WelcomeBackViewModel::make(false, AppPinAvailability::available);
    TestHost host(NavigationStack(AnyView(WelcomeBackView(model))));
    // Nothing in the test calls tryFetchBiometrics: building the host makes the screen appear, and
    // appearing starts the attempt.
    EXPECT_EQ(env.fakes.biometrics->fetches(), 1u);
    EXPECT_TRUE(host.exists(byIdentifier("welcome_back_view")));
    EXPECT_TRUE(host.findAll(byKind(ElementKind::button)).empty()) << "no buttons of its own";

    // The number with nothing pushed yet, from which the push after the failed attempt is
    // measured.
    const auto root = welcomeBackPushedScreens(host);
    env.fakes.biometrics->fail(BiometricsFetcherError::biometricsCancelled);
    env.settle(host);
    ASSERT_EQ(welcomeBackPushedScreens(host), root + 1) << "the PIN entry is pushed";
    // The attempt has ended, but the screen is now covered by the PIN entry, so no new one may
    // start behind it.
    EXPECT_EQ(env.fakes.biometrics->fetches(), 1u);

    host.goBack();
    // The return has to clear the next screen as well as make the welcome-back screen appear
    // again. A value left behind would keep pointing to the closed PIN entry.
    env.settle(host);
    EXPECT_FALSE(model->nextView.value().has_value());
    EXPECT_EQ(env.fakes.biometrics->fetches(), 2u) << "the screen appears again and asks again";
}

TEST(WelcomeBackView, TheLockedAlertNamesTheBiometryAndLeadsToThePin) {
    struct Case {
        LABiometryType type;
        std::string name, description;
        AppPinAvailability availability;
        // Whether dismissing the alert opens the PIN entry. False stands for the forgotten-PIN
        // screen, expected when the PIN is soft-locked.
        bool appPin;
    };
    // The last row has no biometry, so both the name and the description inserted into the alert
    // are empty, yet the alert must still come up and lead on.
    const Case cases[] = {
        {LABiometryType::faceID, L10n::generic_face_id(), L10n::authentication_generic_face_id_description(),
         AppPinAvailability::available, true},
        {LABiometryType::touchID, L10n::generic_touch_id(), L10n::authentication_generic_touch_id_description(),
         AppPinAvailability::softLocked, false},
        {LABiometryType::none, "", "", AppPinAvailability::available, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WelcomeBackEnvironment env(c.type);
        auto model = WelcomeBackViewModel::make(true, c.availability);
        TestHost host(NavigationStack(AnyView(WelcomeBackView(model))));
        // The locked flag does not hold back the attempt. The fake leaves it unanswered, so the
        // alert checked below comes from the creation and not from a failed fetch.
        EXPECT_EQ(env.fakes.biometrics->fetches(), 1u) << "locked at creation, the first showing still asks";
        ASSERT_EQ(host.presented().size(), 1u);
        EXPECT_TRUE(host.exists(byText(L10n::authentication_login_biometrics_locked_permanent_title(c.name))));
        EXPECT_EQ(host.find(byKind(ElementKind::alert)).value(),
                  L10n::authentication_login_biometrics_locked_permanent_copy(c.description));
        // The alert's button does what going on with the PIN does: with an available PIN it leads
        // to the PIN entry, with a soft-locked one to the forgotten-PIN screen.
        host.find(byText(L10n::generic_ok())).interactiveAncestor().tap();
        env.settle(host);
        EXPECT_TRUE(host.presented().empty());
        EXPECT_FALSE(model->showBiometricsLockedAlert.value());
        ASSERT_TRUE(model->nextView.value().has_value());
        // The two checks are opposites, so together they also rule out an authentication run or a
        // hard lock as the next screen.
        EXPECT_EQ(model->nextView.value()->is<Next::appPin>(), c.appPin);
        EXPECT_EQ(model->nextView.value()->is<Next::pinForgotten>(), !c.appPin);
    }
}

// Names the next screen for the comparisons below. Whatever is none of the three tested
// alternatives comes out as "hardLock".
std::string welcomeBackNext(const std::optional<Next>& next) {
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

TEST(WelcomeBackView, WhatTheClosedRunReportsDecidesWhatFollows) {
    struct Case {
        const char* name;
        // What the fake API answers to the login step of the pushed run.
        AuthenticationError failure;
        bool rerun; // the error screen's retry closes the run
        AppPinAvailability availability;
        std::string next;
        // The attempts counted at the end, including the one that the first showing starts. A
        // value of 2 therefore means one new attempt after the run.
        std::size_t fetches;
    };
    // A blocked login closes the run without a further tap, and the PIN's availability picks the
    // next screen. A technical error stays on its error screen until the retry is tapped; then the
    // run closes, no next screen remains and biometrics are asked for again.
    const Case cases[] = {
        {"blocked: the PIN entry", AuthenticationError::blocked{}, false, AppPinAvailability::available, "appPin", 1},
        {"blocked with a soft-locked PIN: the forgotten PIN", AuthenticationError::blocked{}, false,
         AppPinAvailability::softLocked, "pinForgotten", 1},
        {"rerun: a new biometric attempt", AuthenticationError::technical{}, true, AppPinAvailability::available,
         "none", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WelcomeBackEnvironment env;
        // The pushed run takes its results on the same virtual main queue.
        env.fakes.registry.register_<Scheduler>(
            [queue = env.mainQueue] { return std::static_pointer_cast<Scheduler>(queue); }, "mainQueue");
        auto model = WelcomeBackViewModel::make(false, c.availability);
        TestHost host(NavigationStack(AnyView(WelcomeBackView(model))));
        // Answers the attempt that the appearing screen has already opened, which is why the host
        // must be built first.
        env.fakes.biometrics->deliver(BiometricAuthenticationFactor::none{});
        env.settle(host);
        ASSERT_EQ(welcomeBackNext(model->nextView.value()), "authentication");
        // A copy, not a reference: the closing run is removed from nextView, while the test still
        // needs its view model for the retry.
        auto run = model->nextView.value()->as<Next::authentication>()->viewModel;
        // Exactly one step must be waiting, because the failure below is the answer to it.
        ASSERT_EQ(env.fakes.api->openSteps(), 1u) << "the pushed run logs in with the factor";

        env.fakes.api->fail(c.failure);
        env.settle(host);
        if (c.rerun) {
            // Both parts are optional, and the button's action is called directly in the next
            // line, so the test stops here if the error screen has not been set up.
            ASSERT_TRUE(run->errorViewModel && run->errorViewModel->upperButtonConfiguration);
            run->errorViewModel->upperButtonConfiguration->action();
            env.settle(host);
        }
        EXPECT_EQ(welcomeBackNext(model->nextView.value()), c.next);
        EXPECT_EQ(env.fakes.biometrics->fetches(), c.fetches);
    }
}

TEST(WelcomeBackView, TheForgottenPinScreenAsksForBiometricsAgainAtOnce) {
    WelcomeBackEnvironment env;
    auto model = WelcomeBackViewModel::make(false, AppPinAvailability::softLocked);
    TestHost host(NavigationStack(AnyView(WelcomeBackView(model))));
    env.fakes.biometrics->fail(BiometricsFetcherError::biometricsCancelled);
    env.settle(host);
    ASSERT_EQ(welcomeBackNext(model->nextView.value()), "pinForgotten");
    auto forgotten = model->nextView.value()->as<Next::pinForgotten>()->viewModel;
    // The fake reports no obstacle to biometrics, so the screen offers them again although the
    // last attempt was cancelled. The primary button depends on that.
    ASSERT_TRUE(forgotten->areBiometricsUsable());

    // The tap closes the forgotten-PIN screen and asks for biometrics. Closing also makes the
    // welcome-back screen appear, which could ask as well, so the count of 2 shows that both ways
    // together start a single new attempt.
    forgotten->primaryButtonTapped();
    env.settle(host);
    EXPECT_EQ(welcomeBackNext(model->nextView.value()), "none");
    EXPECT_EQ(env.fakes.biometrics->fetches(), 2u) << "one new attempt, not one per way back";
}

TEST(WelcomeBackView, AHardLockDuringTheAttemptPushesTheHardLockScreen) {
    WelcomeBackEnvironment env;
    auto model = WelcomeBackViewModel::make(false, AppPinAvailability::available);
    TestHost host(NavigationStack(AnyView(WelcomeBackView(model))));
    env.fakes.biometrics->fail(BiometricsFetcherError::hardLocked);
    env.settle(host);
    // The hard lock comes from the biometric attempt alone, without any PIN entry, and the pushed
    // screen clears the activations as soon as it shows.
    EXPECT_TRUE(host.exists(byIdentifier("hard_lock_view")));
    EXPECT_EQ(env.fakes.client->count("clearAllUserActivations"), 1u);
}

} // namespace
} // namespace hvk
