#include "VestrelCore/App/WebModule.h"

#include "VestrelCore/Configuration/ServerConfig.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <map>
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
std::shared_ptr<ServerConfig> serverConfig() {
    static std::once_flag once;
    static std::shared_ptr<ServerConfig> config;
    std::call_once(once, [] { config = Container::shared().optional<ServerConfig>(); });
    return config;
}

std::string joinedAllowList() {
    std::string joined;
    if (auto config = serverConfig())
        for (const auto& url : config->urlWhiteList()) {
            if (!joined.empty())
                joined += ' ';
            joined += url.absoluteString();
        }
    return joined;
}

} // namespace

std::optional<ModularResponse> WebModule::response(const URL& url, const std::any& data) {
    if (hasHostWeb(url) && url.lastPathComponent() == "htmlString")
        if (auto* html = std::any_cast<std::string>(&data))
            return ModularResponse::view{NativeView("webView", {{"content", "html"}, {"html", *html}})};
    if (isWebScheme(url)) {
        auto* allowsJavaScript = std::any_cast<bool>(&data);
        return ModularResponse::view{NativeView(
            "webView",
            {
                {"content", "url"},
                {"url", url.absoluteString()},
                {"allowList", joinedAllowList()},
                {"allowsContentJavaScript", allowsJavaScript && *allowsJavaScript ? "true" : "false"},
                {"openUnknownUrlInExternalBrowser", "false"},
            })};
    }
    return std::nullopt;
}

bool WebModule::canHandle(const URL& url, const std::any&) {
    return isWebScheme(url) || hasHostWeb(url);
}

} // namespace hvk
