// The test login screen: a fresh form, the further options and their pickers, and after a login
// the session row whose duration counts up every second in virtual time while only it redraws.
#include "TestLoginSupport.h"
#include "VestrelAuthentication/Login/LoginView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "foundation/Locale.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace hvk::testlogin {
namespace {

/// The label of the picker's chosen entry.
std::string chosenLabel(const ElementRef& picker) {
    const auto& element = picker.element();
    for (const auto& option : element.extras().options)
        if (option.value == element.extras().value)
            return option.label;
    return {};
}

ElementQuery loginField(const std::string& label) {
    return byKind(ElementKind::textField) && byLabel(label);
}

struct LoginViewFixture {
    test::LoginFixture f;
    std::shared_ptr<LoginViewModel> model;

    LoginViewFixture() {
        fixtures::useDesignFonts();
        Locale::setCurrent(Locale("en_US"));
        model = f.makeViewModel();
    }
    ~LoginViewFixture() { Locale::setCurrent(std::nullopt); }
    LoginViewFixture(const LoginViewFixture&) = delete;
    LoginViewFixture& operator=(const LoginViewFixture&) = delete;

    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(f.scheduler);

    /// The menu button of the header pushes through the navigation model.
    AnyView view(bool startNow = false) {
        return AnyView(
                   LoginView{.startActionImmediately = startNow, .makeViewModel = [this] { return model; }})
            .environmentObject(navigation);
    }
};

TEST(TestLoginView, AFreshScreenOffersTheTestAccountAndClosedOptions) {
    LoginViewFixture v;
    TestHost host(v.view());
    EXPECT_EQ(host.find(loginField(L10n::authentication_login_username_label())).value(), "UJC459");
    EXPECT_EQ(host.find(loginField(L10n::authentication_login_tenant_label())).value(), "");
    EXPECT_EQ(host.find(byIdentifier("test_login_status")).text(), L10n::authentication_please_login_label());
    EXPECT_FALSE(host.exists(byIdentifier("test_login_logout")));
    EXPECT_FALSE(host.exists(byIdentifier("test_login_token_type")));

    host.find(byIdentifier("test_login_further_options")).tap();
    EXPECT_EQ(chosenLabel(host.find(byIdentifier("test_login_token_type"))), "OPTICAL_CHALLENGE");
    EXPECT_EQ(chosenLabel(host.find(byIdentifier("test_login_sign_action"))),
              L10n::authentication_login_select_option_label());
    EXPECT_EQ(chosenLabel(host.find(byIdentifier("test_login_verification_type"))),
              L10n::authentication_login_select_option_label());
    host.find(byIdentifier("test_login_sign_action")).pick("REJECT");
    EXPECT_EQ(v.model->selectedSignAction.peek(), SignAction::reject);
}

TEST(TestLoginView, ARunningSessionShowsItsDurationEverySecond) {
    LoginViewFixture v;
    TestHost host(v.view());
    host.find(byIdentifier("test_login_login")).interactiveAncestor().tap();
    ASSERT_EQ(v.f.api->calls.size(), 1u);
    v.f.api->succeed(0);
    v.f.scheduler->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("test_login_logout")));
    EXPECT_FALSE(host.exists(byIdentifier("test_login_tenant")));
    EXPECT_FALSE(host.find(loginField(L10n::authentication_login_username_label())).isEnabled());
    EXPECT_EQ(host.find(byIdentifier("test_login_session_duration")).text(), "Current Session: ");

    v.f.scheduler->advance(std::chrono::seconds(1));
    host.advance(std::chrono::seconds(1));
    EXPECT_EQ(host.find(byIdentifier("test_login_session_duration")).text(), "Current Session: 1 sec");
    const auto screenRuns = host.bodyRuns<LoginView>();
    for (int second = 0; second < 61; ++second) {
        v.f.scheduler->advance(std::chrono::seconds(1));
        host.runUntilIdle();
    }
    EXPECT_EQ(host.find(byIdentifier("test_login_session_duration")).text(), "Current Session: 1 min, 2 sec");
    EXPECT_EQ(host.bodyRuns<LoginView>(), screenRuns) << "the tick redraws the session row only";

    host.find(byIdentifier("test_login_logout")).interactiveAncestor().tap();
    v.f.scheduler->advance();
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("test_login_session_duration")));
    EXPECT_TRUE(host.exists(byIdentifier("test_login_tenant")));
    EXPECT_NE(host.find(byIdentifier("test_login_status")).text(), L10n::authentication_please_login_label())
        << "the header tells the last login";
}

} // namespace
} // namespace hvk::testlogin
