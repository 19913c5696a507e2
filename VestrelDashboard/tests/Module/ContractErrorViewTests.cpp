// The contract-error screen: what it shows and where its two buttons lead.
#include "DashboardModuleTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Module/ContractErrorView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk::dashboardtest {
namespace {

// Reads the effects of the contract-error screen from two recorders: AuthenticationRecorder for
// routes asked of the host "authentication", and OpenedURLs for what goes to the device. The
// fixture's scope registers the dashboard and the recorder with the shared AppCore and empties the
// static route list, so a test starts with nothing asked. One test obtains the screen through its
// route, the other builds the view directly and taps its buttons.
class ContractErrorViewTest : public ::testing::Test {
protected:
    DashboardRoutesScope routes;
    OpenedURLs opened;
};

TEST_F(ContractErrorViewTest, TheRouteShowsTheWarningTitleAndTwoButtonsWithoutBody) {
    auto answer = AppCore::shared().response(*URL::parse("//contract-error"));
    ASSERT_TRUE(isViewAnswer<ContractErrorView>(answer));
    TestHost host(answer->as<ModularResponse::view>()->content);
    const auto image = host.find(byKind(ElementKind::image)).element();
    ASSERT_TRUE(image.image.has_value());
    EXPECT_EQ(image.image->name, "Illustrations/Auth/Warning/120x120");
    EXPECT_EQ(image.attribute("resizable"), nullptr) << "shown at its own size";
    // The title and the two button labels are the only texts.
    std::vector<std::string> texts;
    for (auto& text : host.findAll(byKind(ElementKind::text)))
        texts.push_back(text.text());
    EXPECT_EQ(texts, (std::vector<std::string>{L10n::general_error_title(), L10n::authentication_logout_label(),
                                                L10n::generic_call_hotline()}));
    // Building the screen must have no effect by itself: both lists stay empty until a button is
    // tapped.
    EXPECT_TRUE(AuthenticationRecorder::requested().empty());
    EXPECT_TRUE(opened.list().empty());
}

TEST_F(ContractErrorViewTest, LogoutAsksForTheLogoutRouteAndTheHotlineDials) {
    TestHost host{AnyView(ContractErrorView{})};
    host.find(byText(L10n::authentication_logout_label())).interactiveAncestor().tap();
    EXPECT_EQ(AuthenticationRecorder::requested(),
              std::vector<std::string>{"//authentication/logout?startAction=true"});
    EXPECT_TRUE(opened.list().empty());

    host.find(byText(L10n::generic_call_hotline())).interactiveAncestor().tap();
    ASSERT_EQ(opened.list().size(), 1u);
    EXPECT_EQ(opened.list()[0].rfind("tel://", 0), 0u);
    // Still the one route from the logout tap: dialling adds none.
    EXPECT_EQ(AuthenticationRecorder::requested().size(), 1u);
}

} // namespace
} // namespace hvk::dashboardtest
