// The e-bill screen: the portal in the guarded web view (its scripts allowed, the configuration's
// allow list and the route's host), the sign-on sent as a form post, and
// the two error screens with their back button.
#include "Testing/EBillFlowFixture.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/WebFrameFixture.h"
#include "VestrelEBill/Flow/EBillView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace testing_ebill;

struct EBillScreen : EBillFlowFixture {
    // One configured entry is enough to show that the route is added to the configuration's list
    // and does not replace it.
    const std::vector<URL> whiteList{*URL::parse("https://ebanking.demo.invalid/")};

    void SetUp() override {
        EBillFlowFixture::SetUp();
        app_test::ensureFontProvider();
    }

    // Reads what the view hands to the native web view, which is exposed as attributes with the
    // prefix "native-". The marker "<absent>" keeps a missing attribute apart from one with an
    // empty value.
    std::string webProperty(TestHost& host, const char* name) {
        auto* value =
            host.find(fixtures::webViewElement()).element().attribute(std::string("native-") + name);
        return value ? *value : "<absent>";
    }
};

TEST_F(EBillScreen, ThePortalOpensWithItsScriptsUnderTheAllowListAndTheArtifactOnlyInTheBody) {
    open();
    ASSERT_TRUE(viewModel->route.value());
    TestHost host(NavigationStack(AnyView(EBillView{viewModel, whiteList})));
    EXPECT_EQ(webProperty(host, "content"), "request");
    // The address has lost its whole query: SAMLart and RelayState travel in the form body, so
    // neither ends up in the URL of the request.
    EXPECT_EQ(webProperty(host, "url"), "https://sso.example/acs");
    EXPECT_EQ(webProperty(host, "allowsContentJavaScript"), "true") << "the portal needs its scripts";
    EXPECT_EQ(webProperty(host, "openUnknownUrlInExternalBrowser"), "false");
    const auto allowList = webProperty(host, "allowList");
    // The configured entries come first and the route's address, also without its query, comes
    // last, separated by a space.
    EXPECT_EQ(allowList, "https://ebanking.demo.invalid/ https://sso.example/acs");
    EXPECT_EQ(host.dump().find("SAMLart"), std::string::npos) << "the artifact is in nothing the page gets";

    // The registration route is no web address, yet it is appended in the same way: the list is
    // built without looking at the kind of route.
    const auto list = EBillView::allowList(whiteList, EBillViewModel::registrationRoute());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().absoluteString(), "//ebill/registration")
        << "the route ends the list, whatever it is";
}

TEST_F(EBillScreen, TheErrorScreensShowTheirTitlesAndBackClearsBothFlags) {
    for (const bool login : {true, false}) {
        // The view is built before the flag is set, so the error screen must appear in response to
        // the change. A new host per round keeps the two screens apart.
        TestHost host(NavigationStack(AnyView(EBillView{viewModel, whiteList})));
        (login ? viewModel->loginError : viewModel->generalError) = true;
        host.tree();
        EXPECT_TRUE(
            host.exists(byText(login ? L10n::ebill_login_error_title() : L10n::general_error_title())));
        // The two screens differ in their titles only; the general error shares the login error's
        // description.
        EXPECT_TRUE(host.exists(byText(L10n::ebill_login_error_description())));
        host.find(byText(L10n::generic_back())).tap();
        EXPECT_FALSE(viewModel->loginError.value());
        EXPECT_FALSE(viewModel->generalError.value());
    }
}

} // namespace
} // namespace hvk
