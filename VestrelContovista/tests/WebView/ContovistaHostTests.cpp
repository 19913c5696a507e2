// The finance-manager page host in the test host: the address carries the theme of the moment the
// host appears (and keeps it), the page itself passes the allow list besides the configured
// places, the finance-manager pages have the bridge "hooks" with scripts on while a signed page of
// a third party has neither, and a signed page has its close button; the cover of a refused signed
// address always goes away with its button, also over a host that cannot close.
#include "VestrelContovista/WebView/ContovistaNavigationWrapper.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "VestrelCore/UI/tests/WebFrameFixture.h"
#include "ui/Appearance.h"
#include "ui/TestHost.h"
#include "webview/WebViewConfiguration.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

std::string contovistaHostProperty(TestHost& host, const char* name) {
    auto* value = host.find(fixtures::webViewElement()).element().attribute(std::string("native-") + name);
    return value ? *value : "<absent>";
}

struct ContovistaHostFixture : ::testing::Test {
    ColorScheme before = CurrentAppearance::colorScheme();
    void SetUp() override { loadingtest::ensureServerConfig(); }
    void TearDown() override { CurrentAppearance::setColorScheme(before); }

    static AnyView host(const char* address, ContovistaWebViewType type) {
        return AnyView(ContovistaNavigationWrapper(*URL::parse(address),
                                                   std::string("nativeApi.navigate({});"), type))
            .environmentObject(AppCore::sharedPointer());
    }
};

TEST_F(ContovistaHostFixture, TheAddressCarriesTheThemeOfTheMomentTheHostAppeared) {
    CurrentAppearance::setColorScheme(ColorScheme::dark);
    TestHost screen(
        host("https://cv.example/app/?theme=light&locale=de-CH#analytics", ContovistaWebViewType::analytics));
    EXPECT_EQ(contovistaHostProperty(screen, "url"),
              "https://cv.example/app/?locale=de-CH&theme=dark#analytics");
    CurrentAppearance::setColorScheme(ColorScheme::light);
    screen.runUntilIdle();
    EXPECT_EQ(contovistaHostProperty(screen, "url"),
              "https://cv.example/app/?locale=de-CH&theme=dark#analytics")
        << "a later change of the appearance does not change the loaded address";
}

TEST_F(ContovistaHostFixture, FinanceManagerPagesHaveTheBridgeAndASignedPageHasNone) {
    CurrentAppearance::setColorScheme(ColorScheme::light);
    TestHost page(host("https://cv.example/app/?locale=en-CH", ContovistaWebViewType::other));
    EXPECT_EQ(contovistaHostProperty(page, "allowsContentJavaScript"), "true");
    EXPECT_EQ(contovistaHostProperty(page, "messageHandlers"), "hooks");
    EXPECT_EQ(contovistaHostProperty(page, "allowList"), "https://cv.example/app/?locale=en-CH&theme=light");
    EXPECT_EQ(contovistaHostProperty(page, "openUnknownUrlInExternalBrowser"), "true");

    TestHost signedPage(host("https://partner.example/connect?x=1", ContovistaWebViewType::signedUrl));
    EXPECT_EQ(contovistaHostProperty(signedPage, "allowsContentJavaScript"), "true")
        << "a third party's page runs its own scripts";
    EXPECT_EQ(contovistaHostProperty(signedPage, "messageHandlers"), "") << "and gets no bridge";
    EXPECT_EQ(contovistaHostProperty(signedPage, "url"), "https://partner.example/connect?theme=light&x=1");
    EXPECT_TRUE(signedPage.exists(byIdentifier("finance_manager_page")));
}

TEST_F(ContovistaHostFixture, TheRefusedAddressCoverGoesAwayWithItsButtonAndClosesTheHost) {
    fixtures::ensureFontProvider();
    int closed = 0;
    auto shown = Binding<bool>::variable(true);
    TestHost cover(contovistaValidationErrorView(DismissAction([&closed] { ++closed; }), shown));
    ASSERT_TRUE(cover.exists(byIdentifier("finance_manager_validation_error")));
    cover.find(byText(L10n::generic_back())).interactiveAncestor().tap();
    cover.runUntilIdle();
    EXPECT_FALSE(shown.get()) << "the cover goes away, also where the host cannot close";
    EXPECT_EQ(closed, 1) << "and a presented or pushed host closes";
}

} // namespace
} // namespace hvk
