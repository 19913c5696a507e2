#include "VestrelCore/UI/CoreWebView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ListTheme.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <map>
#include <string>

namespace hvk {

namespace {

std::string joinedAllowList(const std::vector<URL>& allowList) {
    std::string joined;
    for (const auto& url : allowList) {
        if (!joined.empty())
            joined += ' ';
        joined += url.absoluteString();
    }
    return joined;
}

/// The properties the web view layer draws the page from.
std::map<std::string, std::string>
webViewProperties(const WebContent& content, const WebViewSecurity& security, bool hasMessageHandlers) {
    std::map<std::string, std::string> properties{
        {"allowList", joinedAllowList(security.allowList)},
        {"allowsContentJavaScript",
         security.allowsContentJavaScript || hasMessageHandlers ? "true" : "false"},
        {"openUnknownUrlInExternalBrowser", security.openUnknownUrlInExternalBrowser ? "true" : "false"},
    };
    if (auto* url = content.as<WebContent::url>()) {
        properties["content"] = "url";
        properties["url"] = url->value.absoluteString();
    } else if (auto* request = content.as<WebContent::request>()) {
        properties["content"] = "request";
        properties["url"] = request->value.url ? request->value.url->absoluteString() : std::string();
    } else if (auto* html = content.as<WebContent::html>()) {
        properties["content"] = "html";
        properties["html"] = html->value;
    }
    return properties;
}

AnyView failureLayer(const Error& error, const ListTheme& theme, Binding<bool> reload) {
    AnyView banner = StatusBanner{.kind = status_banner::Warning{},
                                  .description = error.description(),
                                  .useSystemPadding = true,
                                  .horizontalPadding = 20,
                                  .verticalPadding = 5};
    if (theme.inset)
        banner = banner.clipShape(RoundedRectangle(10, RoundedCornerStyle::continuous)).padding();
    return VStack({.alignment = HAlign::center},
                  {
                      banner,
                      Spacer(),
                      Button(L10n::generic_retry(), [reload] { reload.set(true); })
                          .foregroundColor(ColorAssets::typographyText()),
                      Spacer(),
                  });
}

} // namespace

AnyView CoreWebView::body(ViewContext& cx) const {
    const auto modal = cx.environment(ModalContextKey{});
    const auto security = cx.environment(WebViewSecKey{});
    auto model = cx.stateObject([] { return std::make_shared<WebViewStateModel>(); });
    auto appCore = cx.environmentValues().object<AppCore>();

    const bool hasHandlers = messageHandler && !messageHandler->empty();
    auto page = NativeView("webView", webViewProperties(content, security, hasHandlers));

    auto script = actionString;
    page = page.onChange<bool>(cancelButtonTapped.get(), [model, script](const bool&, const bool& tapped) {
        model->javascriptOnCancel = script;
        model->cancelButtonTapped = tapped;
    });
    if (shouldShowBackButton && modal == ModalContext::modal) {
        AnyView back;
        if (model->canGoBack.value())
            back = Button(L10n::generic_back(), [model] { model->goBack = true; });
        page = page.toolbar({ToolbarItemAt(ToolbarPlacement::leading, back)});
    }
    page = page.environmentObject(model);

    AnyView failure;
    if (auto* failed = model->state.value().as<DataState<URL>::failure>())
        failure = errorView
                      ? *errorView
                      : failureLayer(failed->error,
                                     ListTheme::from(appCore ? appCore->themes.get() : nullptr), reload);
    return ZStack({page, failure});
}

const WebViewSecurity& WebViewSecKey::defaultValue() {
    static const WebViewSecurity none{};
    return none;
}

AnyView webViewSecurity(const AnyView& view, WebViewSecurity security) {
    return view.environment<WebViewSecKey>(std::move(security));
}

} // namespace hvk
