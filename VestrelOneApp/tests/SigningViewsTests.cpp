/*
 * Draws the information rows and the notices of the signing flow one at a time in a test host, and
 * checks their texts, pictures and buttons, largely against tables of cases. No session or view
 * model takes part: the views get plain values and a callback, and the tests count how often the
 * callback runs. The login state in the shared app core is the one outside input, and it decides
 * which button and hint a notice shows. SetUp saves it, loggedIn() switches it before a host is
 * built, and TearDown puts it back.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "VestrelOneApp/Signing/GeneralSigningErrorView.h"
#include "VestrelOneApp/Signing/SigningInfoRowsView.h"
#include "VestrelOneApp/Signing/SigningStatusView.h"
#include "VestrelOneApp/Signing/SigningSuccessView.h"
#include "di/Container.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using Status = SigningStatusView::StatusType;
using SessionType = FuturaeSessionInfo::SessionType;

class SigningViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        // The app state's REST client takes its addresses from the container.
        if (!Container::shared().optional<ServerConfig>())
            Container::shared().register_<ServerConfig>(
                [] { return std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"); });
        // Read after the registration above, since this may be the first use of the app core in
        // the process.
        previous_ = AppCore::shared().authenticationState.value();
    }
    // GoogleTest calls this after a failed ASSERT too, so a state changed by one test does not
    // reach the next.
    void TearDown() override { AppCore::shared().authenticationState = previous_; }
    void loggedIn(bool yes) {
        AppCore::shared().authenticationState =
            yes ? AuthState(AuthState::loggedIn{true}) : AuthState(AuthState::notAuthenticated{});
    }

private:
    AuthState previous_;
};

TEST_F(SigningViewsTest, InfoRowsShowEachPairVerbatimWithDividersBetween) {
    // The second label is too long for its column, to show that the width stays fixed. The third
    // has the form of a text key, so a view that looked labels up would show something other than
    // the label itself.
    const std::vector<std::pair<std::string, std::string>> three = {
        {"Amount", "CHF 1'250.00"},
        {"A recipient label long enough to wrap", "Anna Muster"},
        {"generic_back", "x"}};
    // Dividers stand only between rows: three rows have two and a single row has none. No rows
    // must also give none, the case where counting rows minus one would go wrong.
    const struct {
        std::size_t rows;
        std::size_t dividers;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Takes the first c.rows pairs; for 0 both iterators are equal and the view gets an empty
        // list.
        TestHost host(SigningInfoRowsView{{three.begin(), three.begin() + static_cast<long>(c.rows)}});
        auto labels = host.findAll(byIdentifier("signing_info_label"));
        auto values = host.findAll(byIdentifier("signing_info_value"));
        // These two must stop the test on failure, because the loop below indexes both lists up to
        // c.rows.
        ASSERT_EQ(labels.size(), c.rows);
        ASSERT_EQ(values.size(), c.rows);
        EXPECT_EQ(host.findAll(byKind(ElementKind::divider)).size(), c.dividers);
        for (std::size_t i = 0; i < c.rows; ++i) {
            EXPECT_EQ(labels[i].text(), three[i].first) << "a label is not a text key";
            EXPECT_EQ(values[i].text(), three[i].second);
            // The frame is optional, so it is checked before the next lines read through it.
            ASSERT_TRUE(labels[i].element().frame);
            EXPECT_EQ(labels[i].element().frame->width, 82) << "every value starts at the same place";
            EXPECT_EQ(labels[i].element().frame->alignment, Alignment::leading);
        }
    }
}

TEST_F(SigningViewsTest, TheStatusTextsAndImageFollowTheStatusAndTheKindOfSession) {
    const std::string warning(Asset::Illustrations::Auth::Warning::size120x120);
    const std::string timeout(Asset::Illustrations::Auth::Timeout::size120x120);
    const std::string rejected(Asset::Illustrations::Auth::PaymentRejected::size120x120);
    // Each status is tried with every kind listed and with no kind at all, which must give the
    // same texts as generic. The picture follows the status, with one exception: a cancelled
    // payment has its own, while the other cancelled cases share the warning.
    const struct {
        Status status;
        std::optional<SessionType> type;
        const char* title;
        const char* description;
        std::string image;
    } cases[] = {
        {Status::timeout, SessionType::login, "authentication_web_login_timeout_screen_title",
         "authentication_web_login_timeout_screen_description", timeout},
        {Status::timeout, SessionType::payment,
         "authentication_transaction_signing_payment_timeout_screen_title",
         "authentication_transaction_signing_payment_timeout_screen_description", timeout},
        {Status::timeout, SessionType::mdm, "authentication_transaction_signing_mdm_timeout_screen_title",
         "authentication_transaction_signing_mdm_timeout_screen_description", timeout},
        {Status::timeout, SessionType::generic, "authentication_transaction_signing_timeout_screen_title",
         "authentication_transaction_signing_timeout_screen_description", timeout},
        {Status::timeout, std::nullopt, "authentication_transaction_signing_timeout_screen_title",
         "authentication_transaction_signing_timeout_screen_description", timeout},
        {Status::cancelled, SessionType::login, "authentication_web_login_cancelled_screen_title",
         "authentication_web_login_cancelled_screen_description", warning},
        {Status::cancelled, SessionType::payment,
         "authentication_transaction_signing_payment_cancelled_screen_title",
         "authentication_transaction_signing_payment_cancelled_screen_description", rejected},
        {Status::cancelled, SessionType::mdm, "authentication_transaction_signing_mdm_cancelled_screen_title",
         "authentication_transaction_signing_mdm_cancelled_screen_description", warning},
        {Status::cancelled, SessionType::generic, "authentication_transaction_signing_cancelled_screen_title",
         "authentication_transaction_signing_cancelled_screen_description", warning},
        {Status::cancelled, std::nullopt, "authentication_transaction_signing_cancelled_screen_title",
         "authentication_transaction_signing_cancelled_screen_description", warning},
    };
    loggedIn(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Checks the choice of keys and picture first, without drawing anything. The host below
        // then shows that the view looks those keys up and puts the results on screen.
        EXPECT_EQ(SigningStatusView::texts(c.status, c.type),
                  (SigningStatusView::Texts{c.title, c.description, c.image}));
        TestHost host(SigningStatusView{c.status, [] {}, c.type});
        EXPECT_EQ(host.find(byIdentifier("signing_status_title")).text(), L10n::lookup(c.title));
        EXPECT_EQ(host.find(byIdentifier("signing_status_description")).text(), L10n::lookup(c.description));
        const auto& image = host.find(byKind(ElementKind::image)).element();
        ASSERT_TRUE(image.image);
        // Looks for the picture's path inside the drawn name instead of comparing the two, so the
        // name may hold more than the path.
        EXPECT_NE(image.image->name.find(c.image), std::string::npos) << image.image->name;
    }
}

TEST_F(SigningViewsTest, TheButtonsDependOnTheSessionAndOnlyDismiss) {
    // Each entry holds a function that makes the view rather than the view itself, because it is
    // built twice, once per login state, with a callback that counts into the current loop's
    // variable. AnyView lets both view types share one table.
    const struct {
        const char* what;
        std::function<AnyView(std::function<void()>)> view;
        std::string loggedInTitle;
    } cases[] = {
        {"status",
         [](std::function<void()> dismiss) {
             return AnyView(SigningStatusView{Status::cancelled, std::move(dismiss), SessionType::payment});
         },
         L10n::generic_close_voice()},
        {"success",
         [](std::function<void()> dismiss) { return AnyView(SigningSuccessView{std::move(dismiss)}); },
         L10n::generic_continue()},
    };
    const std::string continueToApp =
        L10n::authentication_web_login_or_transaction_signing_continue_to_app_button();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts across both login states: 1 after the first button and 2 after the second, so
        // each tap must dismiss exactly once.
        int dismissed = 0;
        loggedIn(true);
        {
            // The inner scope destroys this host before the login state changes, so the second
            // half tests a view built under the new state and not one that reacts to the change.
            TestHost host(c.view([&] { ++dismissed; }));
            EXPECT_FALSE(host.exists(byIdentifier("signing_close_app_hint")));
            EXPECT_FALSE(host.exists(byText(continueToApp)));
            host.find(byText(c.loggedInTitle)).tap();
            EXPECT_EQ(dismissed, 1);
        }
        loggedIn(false);
        {
            TestHost host(c.view([&] { ++dismissed; }));
            // Without a login there is no app session to go on with, so the notice adds a hint and
            // swaps its button for the continue-to-app one. The usual title must be gone, not
            // merely joined by the other.
            EXPECT_EQ(host.find(byIdentifier("signing_close_app_hint")).text(),
                      L10n::authentication_web_login_or_transaction_signing_close_app_hint_ios());
            EXPECT_FALSE(host.exists(byText(c.loggedInTitle)));
            host.find(byText(continueToApp)).tap();
            EXPECT_EQ(dismissed, 2);
        }
    }
}

TEST_F(SigningViewsTest, TheSuccessNoticeShowsItsTexts) {
    loggedIn(true);
    TestHost host(SigningSuccessView{[] {}});
    EXPECT_EQ(host.find(byIdentifier("signing_success_title")).text(), L10n::generic_success_title());
    EXPECT_EQ(host.find(byIdentifier("signing_success_description")).text(),
              L10n::authentication_web_login_or_transaction_signing_success_description());
    const auto& image = host.find(byKind(ElementKind::image)).element();
    // Stops the test when the element has no picture, since the next line reads its name through
    // the optional.
    ASSERT_TRUE(image.image);
    EXPECT_EQ(image.image->name, "Illustrations/Onboarding/End/343x201");
    // The picture keeps its size inside a frame 200 points high.
    const auto& framed = host.find(byIdentifier("signing_success_image")).element();
    // The size is set on a wrapper around the picture: the named element has a single child that
    // carries the height, while the picture has no frame of its own. A frame on the picture itself
    // would fail the last check. The tree is printed on failure to show which layer moved.
    ASSERT_EQ(framed.children.size(), 1u) << host.dump();
    ASSERT_TRUE(framed.children[0].frame) << host.dump();
    EXPECT_EQ(framed.children[0].frame->height, 200);
    EXPECT_FALSE(image.frame);
}

TEST_F(SigningViewsTest, TheGeneralSigningErrorGoesBackOrCallsTheHotline) {
    std::vector<std::string> dialled;
    // The opener is set for the whole process. Here it records the address, so a tap on the
    // hotline button can be checked without a call being placed.
    CallCenter::setURLOpener([&](const URL& url) { dialled.push_back(url.absoluteString()); });
    int dismissed = 0;
    TestHost host(GeneralSigningErrorView{[&] { ++dismissed; }});
    EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
    EXPECT_TRUE(host.exists(byText(L10n::general_error_caption())));
    host.find(byText(L10n::generic_back())).tap();
    // The two buttons are kept apart by checking both results after each tap: going back dismisses
    // and dials nothing, and calling the hotline dials once and leaves the count at 1.
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(dialled.empty());
    host.find(byText(L10n::generic_call_hotline())).tap();
    EXPECT_EQ(dismissed, 1);
    ASSERT_EQ(dialled.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix; the number after it is left open.
    EXPECT_EQ(dialled[0].rfind("tel://", 0), 0u) << dialled[0];
    // Takes the recorder out again, as it refers to a vector that is local to this test.
    CallCenter::setURLOpener(nullptr);
}

} // namespace
} // namespace hvk
