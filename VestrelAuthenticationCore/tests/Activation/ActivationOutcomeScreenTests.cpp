/*
 * Checks the screens shown after an activation has succeeded or is still missing, and the overlay
 * that opens the contact sheet. Each test hosts a view in a TestHost, finds its parts by their
 * localised text or identifier, taps them and looks at counters, flags or the navigation model.
 * The login routes are shared between tests, so the fixture registers them before each test and
 * clears them afterwards.
 */
#include "Login/LoginTestSupport.h"
#include "VestrelAuthenticationCore/Activation/ActivationSuccessView.h"
#include "VestrelAuthenticationCore/Activation/NotActivatedView.h"
#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

class ActivationOutcomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        fixtures::registerLoginRoutes();
    }
    void TearDown() override { fixtures::clearLoginRoutes(); }
};

TEST_F(ActivationOutcomeScreenTest, TheReactivationTextFollowsTheMarkerOnlyOnTheActivationSuccess) {
    // Three states, because a marker that was never stored is not the same as one stored as false,
    // although the screen treats both alike.
    const std::pair<const char*, std::optional<bool>> markers[] = {{"absent", std::nullopt}, {"false", false}, {"true", true}};
    for (const auto& [name, marker] : markers) {
        SCOPED_TRACE(name);
        auto defaults = UserDefaultsClient::mock();
        bool written = false;
        // The capture makes a named copy, since C++17 does not let a lambda capture a structured
        // binding directly.
        defaults.getAppReactivationAfterDeviceChange = [marker = marker] { return marker; };
        defaults.setAppReactivationAfterDeviceChange = [&written](bool) { written = true; };
        int taps = 0;
        TestHost success{AnyView(ActivationSuccessView(defaults, [&taps] { ++taps; }))};
        EXPECT_TRUE(success.exists(byText(L10n::authentication_activation_success_title())));
        EXPECT_TRUE(success.exists(byText(L10n::authentication_activation_success_text())));
        EXPECT_EQ(success.exists(byText(L10n::authentication_reactivated_device_copy())), marker.value_or(false));
        // The text is only the button's label, so the tap goes to the nearest enclosing element
        // that reacts to it.
        success.find(byText(L10n::authentication_activation_success_button_title())).interactiveAncestor().tap();
        EXPECT_EQ(taps, 1);
        EXPECT_FALSE(written) << "the screen only reads the marker";

        // The screen for an added contract leaves the reactivation text out even in the round
        // where the marker is true.
        TestHost added{AnyView(AddContractSuccessView{[] {}})};
        EXPECT_TRUE(added.exists(byText(L10n::authentication_activation_add_contract_success_title())));
        EXPECT_TRUE(added.exists(byText(L10n::authentication_activation_add_contract_success_text())));
        EXPECT_FALSE(added.exists(byText(L10n::authentication_reactivated_device_copy())));
    }
}

TEST_F(ActivationOutcomeScreenTest, NotActivatedShowsTheEntriesOfTheServedRoutesOnly) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto navigation = std::make_shared<NavigationModel>(scheduler);
    int primaryTaps = 0, menuTaps = 0;
    // Builds a new screen on each call, with the same navigation model and the same counters
    // behind it.
    auto screen = [&] {
        return AnyView(NotActivatedView{{L10n::generic_activate(), [&primaryTaps] { ++primaryTaps; }},
                                        [&menuTaps] { ++menuTaps; }})
            .environmentObject(navigation);
    };
    {
        // This host lives only inside the block and is gone before the scanner-plus route gets its
        // answer.
        TestHost host{screen()};
        EXPECT_TRUE(host.exists(byText(L10n::generic_activate())));
        EXPECT_FALSE(host.exists(byText(L10n::authentication_activation_digital_onboarding())));
        EXPECT_FALSE(host.exists(byText(L10n::authentication_activation_scanner_plus())));
        host.find(byText(L10n::generic_activate())).interactiveAncestor().tap();
        host.find(byIdentifier("not_activated_menu")).tap();
        EXPECT_EQ(primaryTaps, 1);
        EXPECT_EQ(menuTaps, 1);
    }
    // Has to be set before the next host is created, so that the new screen finds the route
    // served. The onboarding route gets no answer, and its entry stays hidden.
    fixtures::LoginRoutes::answers()["scanner-plus"] = [](const URL&, const std::any&) {
        return std::optional<ModularResponse>(ModularResponse::makeView([] { return Text("pairing"); }));
    };
    TestHost host{screen()};
    EXPECT_TRUE(host.exists(byText(L10n::generic_activate())));
    EXPECT_FALSE(host.exists(byText(L10n::authentication_activation_digital_onboarding())));
    host.find(byText(L10n::authentication_activation_scanner_plus())).interactiveAncestor().tap();
    // The navigation model works through this scheduler, so its state is checked only after the
    // scheduler has advanced.
    scheduler->advance();
    ASSERT_TRUE(navigation->state.value());
    EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//scanner-plus");
    EXPECT_EQ(navigation->state.value()->type, NavigationModel::NavigationType::fullScreen);
}

/// A screen that owns the overlay's flag, with a button that sets it.
struct HotlineScreen {
    // Shared, because the screen is copied into an AnyView while the test still needs to read the
    // same flag.
    std::shared_ptr<bool> lastFlag;
    AnyView body(ViewContext& cx) const {
        // The value is copied out whenever the body runs, so the test sees a change only after the
        // host has rebuilt the view, hence runUntilIdle() after each tap.
        auto& shown = cx.state<bool>(false);
        *lastFlag = shown.get();
        auto flag = shown.binding();
        return callHotlineOverlay(Button("Open hotline", [flag] { flag.set(true); }), flag);
    }
};

TEST_F(ActivationOutcomeScreenTest, TheOverlayPresentsTheContactSheetWhileItsFlagIsSet) {
    auto flag = std::make_shared<bool>(false);
    TestHost host{AnyView(HotlineScreen{flag})};
    EXPECT_TRUE(host.presented().empty());
    host.find(byText("Open hotline")).interactiveAncestor().tap();
    host.runUntilIdle();
    EXPECT_TRUE(*flag);
    ASSERT_EQ(host.presented().size(), 1u);
    // Closing from inside the sheet has to clear the flag through the binding; a flag left true
    // would keep the sheet presented.
    host.find(byText("Close contact")).interactiveAncestor().tap();
    host.runUntilIdle();
    EXPECT_FALSE(*flag);
    EXPECT_TRUE(host.presented().empty());
}

} // namespace
} // namespace hvk
