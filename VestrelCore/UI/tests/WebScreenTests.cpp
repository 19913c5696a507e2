#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/App/WebModule.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CoreWebView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

std::string property(TestHost& host, const char* name) {
    auto* value = host.find(byKind(ElementKind::native)).element().attribute(std::string("native-") + name);
    return value ? *value : "<absent>";
}

TEST(WebScreenTest, WithoutSecurityAboveThePageAllowsNothingAndRunsNoScripts) {
    TestHost host(AnyView(CoreWebView{.content = {WebContent::url{*URL::parse("https://bank.example/a")}}}));
    EXPECT_EQ(property(host, "content"), "url");
    EXPECT_EQ(property(host, "url"), "https://bank.example/a");
    EXPECT_EQ(property(host, "allowList"), "");
    EXPECT_EQ(property(host, "allowsContentJavaScript"), "false");
    EXPECT_EQ(property(host, "openUnknownUrlInExternalBrowser"), "false");
}

TEST(WebScreenTest, TheClosestSecurityWinsAndMessageHandlersTurnScriptsOn) {
    WebViewSecurity outer{.allowList = {*URL::parse("https://outer.example")}};
    WebViewSecurity inner{.allowList = {*URL::parse("https://a.example"), *URL::parse("http://b.example")},
                          .openUnknownUrlInExternalBrowser = true};
    CoreWebView page{.content = {WebContent::html{"<p>hi</p>"}},
                     .messageHandler = std::vector<CoreWebView::MessageHandler>{{"bridge", nullptr}}};
    TestHost host(webViewSecurity(webViewSecurity(AnyView(page), inner), outer));
    EXPECT_EQ(property(host, "content"), "html");
    EXPECT_EQ(property(host, "html"), "<p>hi</p>");
    EXPECT_EQ(property(host, "allowList"), "https://a.example http://b.example");
    EXPECT_EQ(property(host, "openUnknownUrlInExternalBrowser"), "true");
    EXPECT_EQ(property(host, "allowsContentJavaScript"), "true");
}

TEST(WebScreenTest, ANewStateModelStartsEmpty) {
    WebViewStateModel model;
    EXPECT_TRUE(model.state.value().is<DataState<URL>::empty>());
    EXPECT_FALSE(model.canGoBack.value());
    EXPECT_FALSE(model.goBack.value());
    EXPECT_FALSE(model.modalPdfUrl.value());
    EXPECT_FALSE(model.pdfData.value());
    EXPECT_FALSE(model.cancelButtonTapped.value());
    EXPECT_FALSE(model.javascriptOnCancel);
}

TEST(WebScreenTest, NoBackButtonBeforeThePageCanGoBack) {
    for (auto modal : {ModalContext::root, ModalContext::modal}) {
        CoreWebView page{.content = {WebContent::url{*URL::parse("https://bank.example")}},
                         .shouldShowBackButton = true};
        TestHost host(NavigationStack(modalContext(AnyView(page), modal)));
        EXPECT_FALSE(host.exists(byText(L10n::generic_back())));
    }
}

TEST(WebScreenTest, TheModulesPageIsAWebScreenWithTheDynamicToolbar) {
    app_test::ensureFontProvider();
    auto answer = WebModule::response(*URL::parse("https://bank.example/page"), std::any(true));
    ASSERT_TRUE(answer && answer->is<ModularResponse::view>());
    TestHost host(NavigationStack(answer->as<ModularResponse::view>()->content));
    EXPECT_EQ(property(host, "allowsContentJavaScript"), "true");
    // Shown with no context above it counts as presented: Cancel.
    EXPECT_TRUE(host.exists(byText(L10n::generic_cancel()))) << host.dump();

    auto html = WebModule::response(*URL::parse("//web/htmlString"), std::any(std::string("<b>x</b>")));
    TestHost htmlHost(NavigationStack(html->as<ModularResponse::view>()->content));
    EXPECT_EQ(property(htmlHost, "content"), "html");
    EXPECT_FALSE(htmlHost.exists(byText(L10n::generic_cancel()))) << "the HTML route adds no toolbar";
}

} // namespace
} // namespace hvk
