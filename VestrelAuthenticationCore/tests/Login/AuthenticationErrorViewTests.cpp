/*
 * Builds the view model for each kind of login error, hosts its view and taps the buttons that are
 * drawn. The upper button runs the closure given to the model. The lower one dials straight away
 * for a locked user, but for technical errors and maintenance it sets showContactMenu, which
 * presents the contact sheet. The login routes are registered before each test and cleared after
 * it, and dialled numbers are collected by the fixture instead of being called.
 */
#include "LoginTestSupport.h"
#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using ErrorScreenKind = AuthenticationErrorViewType;

class AuthenticationErrorScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        fixtures::registerLoginRoutes();
    }
    // The routes are registered outside the fixture object, so they would stay in place for later
    // tests without this.
    void TearDown() override { fixtures::clearLoginRoutes(); }

    // A member, so each test starts with its own record and can check both that a number was
    // dialled and that none was.
    fixtures::DialledNumbers dialled;
};

TEST_F(AuthenticationErrorScreenTest, EachKindHasItsImageTextsAndButtons) {
    struct Case {
        const char* name;
        AuthenticationErrorViewType type;
        std::string image, title, body;
        // An unset text means that the kind has no such button, which also fixes the number of
        // buttons expected.
        std::optional<std::string> upper, lower;
    };
    // For deviceChange the body is only the upper part of the copy; the bold and bottom parts are
    // a text of their own with a separate test. The maintenance case takes title and body from the
    // message instead of the localized texts.
    const Case cases[] = {
        {"deactivated", ErrorScreenKind::deactivated{}, "Illustrations/Auth/Warning/120x120",
         L10n::authentication_login_error_app_deactivated_title(), L10n::authentication_login_error_app_deactivated_copy(),
         L10n::authentication_login_error_reactivate_app_button_title(), std::nullopt},
        {"deviceChange", ErrorScreenKind::deviceChange{}, "Illustrations/Auth/DeactivatedDevice/120x120",
         L10n::authentication_deactivated_device_error_title(),
         L10n::authentication_deactivated_device_error_copy_upper_part(), L10n::generic_ok(), std::nullopt},
        {"passwordChange", ErrorScreenKind::passwordChange{}, "Illustrations/Auth/Ebanking/120x120",
         L10n::authentication_login_password_change_required_error_title(),
         L10n::authentication_login_password_change_required_error_copy(),
         L10n::authentication_login_password_change_required_error_button_text(), std::nullopt},
        {"userLocked", ErrorScreenKind::userLocked{}, "Illustrations/Auth/Ebanking/120x120", L10n::authentication_user_lock_title(),
         L10n::authentication_user_lock_description(), std::nullopt, L10n::generic_call_hotline()},
        {"technical", ErrorScreenKind::technical{}, "Illustrations/Auth/Warning/120x120",
         L10n::authentication_login_temporary_error_title(), L10n::authentication_login_temporary_error_copy(),
         L10n::authentication_login_temporary_error_retry_button_text(), L10n::generic_call_hotline()},
        {"maintenance", ErrorScreenKind::maintenance{MaintenanceMessage{MaintenanceMessage::plain{"Down", "Back at six"}}},
         "Illustrations/Auth/Maintenance/120x120", "Down", "Back at six", std::nullopt, L10n::generic_contact_us()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The closure holds a reference to this counter, so it is declared before the model and
        // outlives it.
        int upperTaps = 0;
        auto model = std::make_shared<AuthenticationErrorViewModel>(c.type, [&] { ++upperTaps; });
        EXPECT_EQ(model->imageName, c.image);
        TestHost host{AnyView(AuthenticationErrorView{model})};
        // The name is checked on the model and again on the first image drawn, so a view that
        // ignored the model's image would fail.
        EXPECT_EQ(host.findAll(byKind(ElementKind::image)).front().element().image->name, c.image);
        EXPECT_TRUE(host.exists(byText(c.title)));
        EXPECT_TRUE(host.exists(byText(c.body)));
        // Counts what is really drawn: technical has both buttons and gives 2, the other kinds
        // give 1. An extra button would fail even if the expected ones are there.
        EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), (c.upper ? 1u : 0u) + (c.lower ? 1u : 0u));
        if (c.upper) {
            // The text itself is not what reacts to a tap, so the search goes up to the element
            // around it that does.
            host.find(byText(*c.upper)).interactiveAncestor().tap();
            EXPECT_EQ(upperTaps, 1);
        }
    }
}

TEST_F(AuthenticationErrorScreenTest, UserLockedDialsTheSupportNumberWithoutTheContactSheet) {
    // The closure belongs to the upper button, which this kind does not have; if the hotline
    // button ran it, the test would fail.
    auto model = std::make_shared<AuthenticationErrorViewModel>(ErrorScreenKind::userLocked{}, [] { FAIL() << "no upper button"; });
    TestHost host{AnyView(AuthenticationErrorView{model})};
    host.find(byText(L10n::generic_call_hotline())).interactiveAncestor().tap();
    ASSERT_EQ(dialled.urls->size(), 1u);
    EXPECT_EQ(dialled.urls->front().rfind("tel://", 0), 0u);
    // Spaces that make a number easier to read must not get into the URL.
    EXPECT_EQ(dialled.urls->front().find(' '), std::string::npos);
    EXPECT_TRUE(host.presented().empty());
    EXPECT_FALSE(model->showContactMenu.value());
}

TEST_F(AuthenticationErrorScreenTest, TheHotlineOfTechnicalAndMaintenanceOpensAndClosesTheContactSheet) {
    const std::pair<AuthenticationErrorViewType, std::string> cases[] = {
        {ErrorScreenKind::technical{}, L10n::generic_call_hotline()},
        {ErrorScreenKind::maintenance{MaintenanceMessage{MaintenanceMessage::html{"<b>Down</b>"}}}, L10n::generic_contact_us()},
    };
    for (const auto& [type, button] : cases) {
        // A fresh model for each kind, so the menu starts closed. The upper closure is empty
        // because that button is not tapped here.
        auto model = std::make_shared<AuthenticationErrorViewModel>(type, [] {});
        TestHost host{AnyView(AuthenticationErrorView{model})};
        host.find(byText(button)).interactiveAncestor().tap();
        // The flag in the model and the sheet on the host are checked as a pair after each tap,
        // since the view has to keep them in step in both directions.
        EXPECT_TRUE(model->showContactMenu.value());
        ASSERT_EQ(host.presented().size(), 1u);
        // The sheet is closed from inside, so the change has to travel back into the model's flag.
        host.find(byText("Close contact")).interactiveAncestor().tap();
        EXPECT_FALSE(model->showContactMenu.value());
        EXPECT_TRUE(host.presented().empty());
        // Opening the sheet only offers the contact options; unlike for a locked user, no number
        // is dialled by the button itself.
        EXPECT_TRUE(dialled.urls->empty());
    }
}

TEST_F(AuthenticationErrorScreenTest, MaintenanceMessagesShowWhatTheyCarry) {
    // bodyText has three states: unset means no content at all, "" means that content exists but
    // has no text to look for, and other values must appear on screen.
    struct Case {
        const char* name;
        MaintenanceMessage message;
        std::optional<std::string> title;
        std::optional<std::string> bodyText; // none: no body at all
    };
    const Case cases[] = {
        {"plain without title", MaintenanceMessage{MaintenanceMessage::plain{std::nullopt, "Text only"}}, std::nullopt,
         "Text only"},
        {"plain without text", MaintenanceMessage{MaintenanceMessage::plain{"Title only", std::nullopt}}, "Title only",
         ""},
        {"html", MaintenanceMessage{MaintenanceMessage::html{"<b>Down</b> until six"}}, std::nullopt, "Down until six"},
        {"html without html", MaintenanceMessage{MaintenanceMessage::html{std::nullopt}}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_shared<AuthenticationErrorViewModel>(ErrorScreenKind::maintenance{c.message}, [] {});
        // An HTML message has no title, so the model leaves it unset instead of falling back to a
        // general one.
        EXPECT_EQ(model->title, c.title);
        EXPECT_FALSE(model->upperButtonConfiguration.has_value());
        // Plain without text still has content, while HTML without html has none, so the two
        // missing texts are not treated alike.
        EXPECT_EQ(model->content.has_value(), c.bodyText.has_value());
        if (c.bodyText && !c.bodyText->empty()) {
            TestHost host{AnyView(AuthenticationErrorView{model})};
            // The view shows the HTML as styled text: "<b>Down</b> until six" is found as "Down
            // until six", without its tags.
            EXPECT_TRUE(host.exists(byTextContaining(*c.bodyText)));
        }
    }
}

TEST_F(AuthenticationErrorScreenTest, TheDeviceChangeBodyJoinsItsBoldAndBottomPiecesWithOneSpace) {
    auto model = std::make_shared<AuthenticationErrorViewModel>(ErrorScreenKind::deviceChange{}, [] {});
    TestHost host{AnyView(AuthenticationErrorView{model})};
    const auto& bold = L10n::authentication_deactivated_device_error_copy_bold_part();
    const auto& bottom = L10n::authentication_deactivated_device_error_copy_bottom_part();
    // Searching for the joined string succeeds only if both pieces are drawn as one text; two
    // separate elements would not match it.
    auto joined = host.find(byText(bold + " " + bottom));
    const auto& runs = joined.drawing().runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, bold);
    // The space belongs to the second run, so the localized pieces need no space at their edges
    // and the bold run ends with its last word.
    EXPECT_EQ(runs[1].text, " " + bottom);
    // Only a difference is required, not a certain font, so the design may change without breaking
    // this.
    EXPECT_NE(runs[0].font, runs[1].font);
}

// The payload plays no part: a plain message "a", "b" equals an HTML message "c". Code that
// compares kinds therefore cannot notice that a maintenance message has changed.
TEST_F(AuthenticationErrorScreenTest, KindsCompareByCaseOnly) {
    EXPECT_EQ(AuthenticationErrorViewType(ErrorScreenKind::maintenance{MaintenanceMessage{MaintenanceMessage::plain{"a", "b"}}}),
              AuthenticationErrorViewType(ErrorScreenKind::maintenance{MaintenanceMessage{MaintenanceMessage::html{"c"}}}));
    EXPECT_NE(AuthenticationErrorViewType(ErrorScreenKind::technical{}), AuthenticationErrorViewType(ErrorScreenKind::passwordChange{}));
}

// In a debug build the block has to die with the quoted text, and the expectations inside are not
// reached. In a release build it runs as ordinary code, and they check that the model has turned
// into the technical kind, title included.
TEST_F(AuthenticationErrorScreenTest, OfflineHasNoScreenOfItsOwn) {
    // Debug builds stop on this programming error; release builds show the temporary error.
    EXPECT_DEBUG_DEATH(
        {
            AuthenticationErrorViewModel model(ErrorScreenKind::offline{}, [] {});
            EXPECT_TRUE(model.type().is<ErrorScreenKind::technical>());
            EXPECT_EQ(model.title, L10n::authentication_login_temporary_error_title());
        },
        "this should be handled in AuthenticationView");
}

} // namespace
} // namespace hvk
