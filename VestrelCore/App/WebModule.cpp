#include "VestrelCore/App/WebModule.h"

#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/UI/CoreWebView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "di/Container.h"

#include <memory>
#include <mutex>
#include <string>

namespace hvk {

namespace {

bool isWebScheme(const URL& url) {
    auto scheme = url.scheme();
    return scheme && (*scheme == "http" || *scheme == "https");
}

bool hasHostWeb(const URL& url) {
    auto host = url.host();
    return host && *host == "web";
}

/// Resolved once, on first use; none when the container has no configuration.
std::shared_ptr<ServerConfig> webServerConfig() {
    static std::once_flag once;
    static std::shared_ptr<ServerConfig> config;
    std::call_once(once, [] { config = Container::shared().optional<ServerConfig>(); });
    return config;
}

WebViewSecurity pageSecurity(const std::any& data) {
    WebViewSecurity security;
    if (auto config = webServerConfig())
        security.allowList = config->urlWhiteList();
    auto* allowsJavaScript = std::any_cast<bool>(&data);
    security.allowsContentJavaScript = allowsJavaScript && *allowsJavaScript;
    return security;
}

} // namespace

std::optional<ModularResponse> WebModule::response(const URL& url, const std::any& data) {
    if (hasHostWeb(url) && url.lastPathComponent() == "htmlString")
        if (auto* html = std::any_cast<std::string>(&data))
            return ModularResponse::view{AnyView(CoreWebView{.content = {WebContent::html{*html}}})};
    if (isWebScheme(url)) {
        AnyView page = CoreWebView{.content = {WebContent::url{url}}};
        return ModularResponse::view{dynamicToolbar(webViewSecurity(page, pageSecurity(data)))};
    }
    return std::nullopt;
}

bool WebModule::canHandle(const URL& url, const std::any&) {
    return isWebScheme(url) || hasHostWeb(url);
}

} // namespace hvk
