// The hard-lock and biometry-changed notices: their texts by variant and biometry, the clearing of
// the activations each time the hard lock shows, and where their buttons lead.
#include "WelcomeBackTestSupport.h"

#include "Pin/PinTestSupport.h"

#include "VestrelAuthenticationCore/WelcomeBack/BiometryChangedView.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::WelcomeBackEnvironment;

/// A hard-lock screen that a button takes away and brings back, as a push and a return do.
struct HardLockAndBack {
    // The flag starts as true, so the lock screen shows as soon as the host is built. Tapping the
    // button once removes it and tapping again makes a new HardLockView, which counts as a second
    // appearance.
    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(true);
        return VStack({
            Button("toggle", [shown] { shown.set(!shown.get()); }),
            If(shown.get(), AnyView(HardLockView())),
        });
    }
};

// Counts the navigation screens in the whole tree, not just the top one. The tests take the number
// before a tap and compare it afterwards, so a push shows as plus one whatever the stack starts
// with.
std::size_t lockScreenCount(TestHost& host) {
    return host.findAll(byKind(ElementKind::navigationScreen)).size();
}

TEST(HardLockTexts, EachVariantHasItsDefaults) {
    // The environment comes before the texts because it sets the biometry type on the simulated
    // device, and the two-app description below depends on that type.
    WelcomeBackEnvironment env(LABiometryType::touchID);
    OneAppHardLockTexts oneApp;
    EXPECT_EQ(oneApp.title(), L10n::authentication_enter_app_pin_error_too_many_attempts_title());
    EXPECT_EQ(oneApp.description(), L10n::authentication_enter_app_pin_error_too_many_attempts_description());

    // The two-app body names the biometry of the device as it was when the texts were first made.
    TwoAppHardLockTexts twoApp;
    EXPECT_EQ(twoApp.title(), L10n::authentication_login_permanent_error_title());
    EXPECT_EQ(twoApp.description(), L10n::authentication_hard_lock_copy(L10n::generic_touch_id()));

    // Both setters replace the computed defaults: after them the getters return exactly the given
    // strings, and the biometry no longer plays a part in the description.
    twoApp.setTitle("t");
    twoApp.setDescription("d");
    EXPECT_EQ(twoApp.title(), "t");
    EXPECT_EQ(twoApp.description(), "d");
}

TEST(HardLockView, ShowsTheVariantsTextsAndOnlyTheReactivation) {
    WelcomeBackEnvironment env;
    // The container hands out this same shared object, so the texts have to be set before the host
    // builds the view that reads them.
    env.hardLockTexts->setTitle("Locked");
    env.hardLockTexts->setDescription("Too many attempts");
    TestHost host(NavigationStack(AnyView(HardLockView())));
    EXPECT_TRUE(host.exists(byText("Locked")));
    EXPECT_TRUE(host.exists(byText("Too many attempts")));
    // One button in the whole tree means that the lock screen offers no way out except the
    // reactivation tapped below.
    EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), 1u);
    // The lookup finds the label, and the tap goes to the interactive element around it. The same
    // pattern is used wherever a button is found by its text.
    host.find(byText(L10n::authentication_login_error_reactivate_app_button_title())).interactiveAncestor().tap();
    EXPECT_EQ(env.navigation->reonboarding, 1);
    EXPECT_EQ(env.navigation->error, 0);
}

TEST(HardLockView, EveryShowingClearsTheActivations) {
    WelcomeBackEnvironment env;
    TestHost host(HardLockAndBack{});
    // The count goes 1, 1, 2: building the host shows the screen once, the first toggle hides it
    // and adds nothing, and the second toggle shows it again and clears once more.
    EXPECT_EQ(env.fakes.client->count("clearAllUserActivations"), 1u);
    host.find(byText("toggle")).tap();
    EXPECT_EQ(env.fakes.client->count("clearAllUserActivations"), 1u);
    host.find(byText("toggle")).tap();
    EXPECT_EQ(env.fakes.client->count("clearAllUserActivations"), 2u);
}

TEST(BiometryChangedView, WithoutDeactivationTheButtonLeadsToThePinEntry) {
    WelcomeBackEnvironment env(LABiometryType::faceID);
    TestHost host(NavigationStack(AnyView(BiometryChangedView(false))));
    EXPECT_TRUE(host.exists(byText(L10n::authentication_login_biometrics_changed_title(L10n::generic_face_id()))));
    EXPECT_TRUE(host.exists(byText(L10n::authentication_login_biometrics_changed_copy(L10n::generic_face_id()))));
    // Taken before the tap, because the screen under test is itself one of the screens counted.
    const auto before = lockScreenCount(host);
    host.find(byText(L10n::authentication_login_biometrics_changed_button_text())).interactiveAncestor().tap();
    env.settle(host);
    EXPECT_EQ(lockScreenCount(host), before + 1) << "the PIN entry is pushed";
    // The false variant leaves the activation in place, so the reonboarding callback must stay
    // untouched while the PIN entry opens.
    EXPECT_EQ(env.navigation->reonboarding, 0);
}

TEST(BiometryChangedView, ThePushedPinEntryLeadsOnToTheForgottenPinScreenAndToTheReactivationRun) {
    WelcomeBackEnvironment env(LABiometryType::faceID);
    TestHost host(NavigationStack(AnyView(BiometryChangedView(false))));
    host.find(byText(L10n::authentication_login_biometrics_changed_button_text())).interactiveAncestor().tap();
    env.settle(host);
    // An ASSERT, since the next steps look for elements on the top screen and would make no sense
    // if the PIN entry had not been pushed.
    ASSERT_TRUE(fixtures::existsOnTop(host, byIdentifier("app_pin_entry_view")));

    fixtures::findOnTop(host, byText(L10n::authentication_enter_app_pin_forgot_pin())).interactiveAncestor().tap();
    env.settle(host);
    ASSERT_TRUE(fixtures::existsOnTop(host, byIdentifier("pin_forgotten_view")));
    // Going back from the forgotten-PIN screen must uncover the same PIN entry, still able to take
    // digits, which the rest of the test relies on.
    fixtures::findOnTop(host, byIdentifier("pin_forgotten_back_button")).tap();
    env.settle(host);
    ASSERT_TRUE(fixtures::existsOnTop(host, byIdentifier("app_pin_entry_view")));

    // Six digits are enough to submit: no confirming button is tapped. The character completes the
    // key's identifier, so '1' taps "pin_key_1".
    for (char digit : std::string("135792"))
        fixtures::findOnTop(host, byIdentifier(std::string("pin_key_") + digit)).tap();
    env.settle(host);
    EXPECT_FALSE(fixtures::existsOnTop(host, byIdentifier("app_pin_entry_view"))) << "the run is pushed";
    // The environment's navigation helper records the PIN handed to its biometrics-change
    // callback. One entry shows that the run was started once and with the digits in the order
    // typed.
    EXPECT_EQ(env.navigation->biometricsChangePins, std::vector<std::string>{"135792"});
}

TEST(BiometryChangedView, WithDeactivationTheButtonPushesALoginRootAndReactivates) {
    WelcomeBackEnvironment env(LABiometryType::touchID);
    TestHost host(NavigationStack(AnyView(BiometryChangedView(true))));
    EXPECT_TRUE(host.exists(byText(L10n::authentication_login_error_app_deactivated_copy())));
    const auto before = lockScreenCount(host);
    host.find(byText(L10n::authentication_login_error_reactivate_app_button_title())).interactiveAncestor().tap();
    env.settle(host);
    // The tap has two effects that must both happen: the reonboarding callback runs once, and one
    // further screen is pushed.
    EXPECT_EQ(env.navigation->reonboarding, 1);
    EXPECT_EQ(lockScreenCount(host), before + 1);
}

TEST(BiometryChangedView, ADeviceWithoutBiometryKeepsTheTextsWithAnEmptyName) {
    WelcomeBackEnvironment env(LABiometryType::none);
    // No navigation stack is needed here, as the test only reads texts and pushes nothing.
    TestHost host(BiometryChangedView(false));
    EXPECT_TRUE(host.exists(byText(L10n::authentication_login_biometrics_changed_title(""))));
    EXPECT_TRUE(host.exists(byText(L10n::authentication_login_biometrics_changed_copy(""))));
}

} // namespace
} // namespace hvk
