/*
 * Hosts the maintenance screen and the notification opt-in screen over view models built by hand,
 * and checks which texts and buttons they show and what a tap does. The model is shared between
 * test and view, so effects are read back from it, from the callbacks or from the settings
 * counter. The contact sheet comes from a scripted route and the clients from the Container, so
 * the fixtures set these up before a screen is hosted.
 */
#include "StartupTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelStartup/StartupScreens.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace startup_test;
using ContactSheetRoutes = app_test::ScriptedModule<8>;

class MaintenanceScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureFontProvider();
        ContactSheetRoutes::ensureRegistered();
        // The contact sheet closes itself through the binding it gets as route data.
        ContactSheetRoutes::answers()["contact-sheet"] = [](const URL&, const std::any& data) {
            // The cast throws if the route data is anything but a Binding<bool>, so the screen
            // must pass exactly that type. The binding is then captured by value, because the
            // button is tapped long after this handler has returned.
            auto binding = std::any_cast<Binding<bool>>(data);
            return std::optional<ModularResponse>(ModularResponse::makeView(
                [binding] { return Button("Close contact", [binding] { binding.set(false); }); }));
        };
    }
    void TearDown() override { ContactSheetRoutes::answers().clear(); }
};

TEST_F(MaintenanceScreenTest, TheButtonsFollowTheSystemsAvailability) {
    struct Case {
        bool available;
        bool continueShown, contactShown;
    };
    // Each state shows exactly one of the two buttons: continue when the system is available,
    // contact when it is not.
    const Case cases[] = {{true, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        int continues = 0;
        auto model = std::make_shared<MaintenanceViewModel>(c.available, "Title", "Text", std::nullopt,
                                                            [&] { ++continues; });
        TestHost host{AnyView(MaintenanceView{model})};
        EXPECT_TRUE(host.exists(byText("Title")));
        EXPECT_TRUE(host.exists(byText("Text")));
        EXPECT_EQ(host.exists(byText(L10n::generic_continue())), c.continueShown);
        EXPECT_EQ(host.exists(byText(L10n::generic_contact_us())), c.contactShown);
        if (c.continueShown) {
            host.find(byText(L10n::generic_continue())).interactiveAncestor().tap();
            EXPECT_EQ(continues, 1);
        }
    }
}

TEST_F(MaintenanceScreenTest, TheCombinedHtmlTextReplacesTitleAndText) {
    // Title and text are set as well, to show that the combined text takes their place and is not
    // added to them.
    auto model = std::make_shared<MaintenanceViewModel>(false, "Title", "Text", "<b>Down</b> until 6", nullptr);
    TestHost host{AnyView(MaintenanceView{model})};
    EXPECT_FALSE(host.exists(byText("Title")));
    EXPECT_FALSE(host.exists(byText("Text")));
    // The markup is turned into formatting, so "<b>Down</b> until 6" reads as "Down until 6"
    // without its tags.
    EXPECT_EQ(host.find(byIdentifier("html_attributed_text")).text(), "Down until 6");
}

TEST_F(MaintenanceScreenTest, TheContactSheetOpensAndClosesThroughItsBinding) {
    auto model = std::make_shared<MaintenanceViewModel>(false, "Title", "Text", std::nullopt, nullptr);
    TestHost host{AnyView(MaintenanceView{model})};
    host.find(byText(L10n::generic_contact_us())).interactiveAncestor().tap();
    // The model's flag holds the open state. The tap sets it to true and presents the sheet; the
    // sheet's own button sets it to false through the binding, which removes the sheet again.
    EXPECT_TRUE(model->showContactSheet.value());
    ASSERT_EQ(host.presented().size(), 1u);
    host.find(byText("Close contact")).interactiveAncestor().tap();
    EXPECT_FALSE(model->showContactSheet.value());
    EXPECT_TRUE(host.presented().empty());
    EXPECT_TRUE(host.exists(byText("Title")));
}

class OptInScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureFontProvider();
        settingsRuns = registerCountingSettingsClient();
        // The client says authorized while the models are built with other statuses, so the
        // screens must follow the status given to the constructor.
        Container::shared().register_<UserNotificationsClient>(
            [] { return UserNotificationsClient::preview(UNAuthorizationStatus::authorized); });
    }
    std::shared_ptr<int> settingsRuns;
    // GoogleTest builds a new fixture for each test, so a flag stored by one test does not reach
    // the next.
    PrivateDefaults store;
};

TEST_F(OptInScreenTest, TheScreenShowsItsTextsAndTheLaterButtonRestarts) {
    int restarts = 0;
    auto model = std::make_shared<PushNotificationViewModel>([&] { ++restarts; }, UNAuthorizationStatus::notDetermined,
                                                             store.defaults);
    TestHost host{AnyView(PushNotificationView{model})};
    EXPECT_TRUE(host.exists(byText(L10n::startup_push_notifications_prompt_title())));
    EXPECT_TRUE(host.exists(byText(L10n::startup_push_notifications_prompt_body_1())));
    EXPECT_TRUE(host.exists(byText(L10n::startup_push_notifications_prompt_body_2())));
    // Exactly two buttons, so the user can either answer the question or put it off.
    EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), 2u);
    host.find(byText(L10n::generic_later())).interactiveAncestor().tap();
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(model->startupCheckDone());
}

TEST_F(OptInScreenTest, ADecidedStatusShowsTheSettingsButton) {
    // The restart callback can be null here because the settings button does not call it.
    auto model = std::make_shared<PushNotificationViewModel>(nullptr, UNAuthorizationStatus::denied, store.defaults);
    TestHost host{AnyView(PushNotificationView{model})};
    host.find(byText(L10n::generic_adjust_settings())).interactiveAncestor().tap();
    EXPECT_EQ(*settingsRuns, 1);
}

} // namespace
} // namespace hvk
