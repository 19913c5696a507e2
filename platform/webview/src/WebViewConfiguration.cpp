#include "webview/WebViewConfiguration.h"

#include "webview/Navigation.h"
#include "webview/WebView.h"

#include <algorithm>
#include <cctype>

namespace hvk {

std::shared_ptr<WebsiteDataStore> WebsiteDataStore::defaultDataStore() {
    static const auto store = std::make_shared<WebsiteDataStore>();
    return store;
}

std::shared_ptr<WebsiteDataStore> WebsiteDataStore::nonPersistent() {
    return std::make_shared<WebsiteDataStore>();
}

WebsiteDataStore::WebsiteDataStore()
    : cookies_(std::make_shared<HTTPCookieStorage>())
    , cache_(std::make_shared<URLCache>(10'000'000, 0)) {}

void WebsiteDataStore::removeData(const std::vector<WebsiteDataType>& types, Date,
                                  const std::function<void()>& completion) {
    for (auto type : types) {
        if (type == WebsiteDataType::memoryCache || type == WebsiteDataType::diskCache)
            cache_->removeAllCachedResponses();
        else if (type == WebsiteDataType::cookies)
            cookies_->removeAll();
    }
    if (completion)
        completion();
}

bool UserContentController::add(std::weak_ptr<ScriptMessageHandler> handler, std::string name) {
    std::lock_guard lock(mutex_);
    for (const auto& [existing, _] : handlers_)
        if (existing == name)
            return false;
    handlers_.emplace_back(std::move(name), std::move(handler));
    return true;
}

std::vector<std::string> UserContentController::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, _] : handlers_)
        names.push_back(name);
    return names;
}

std::shared_ptr<ScriptMessageHandler> UserContentController::handler(const std::string& name) const {
    std::lock_guard lock(mutex_);
    for (const auto& [existing, handler] : handlers_)
        if (existing == name)
            return handler.lock();
    return nullptr;
}

std::string WebViewError::description() const {
    switch (code) {
    case Code::cannotShowURL:
        return "This address cannot be shown.";
    case Code::frameLoadInterruptedByPolicyChange:
        return "The page was stopped: it leads somewhere the app does not go.";
    case Code::tooManyRedirects:
        return "The page cannot be shown: it redirects too often or in a loop.";
    case Code::contentTooLarge:
        return "The page cannot be shown: it is too large.";
    case Code::fileAccessDenied:
        return "The file cannot be shown.";
    }
    return "The page cannot be shown.";
}

void NavigationDelegate::decidePolicyForNavigationAction(WebView&, const NavigationAction&,
                                                         std::function<void(NavigationActionPolicy)> decisionHandler) {
    decisionHandler(NavigationActionPolicy::allow);
}

void NavigationDelegate::decidePolicyForNavigationResponse(
    WebView&, const NavigationResponse&, std::function<void(NavigationResponsePolicy)> decisionHandler) {
    decisionHandler(NavigationResponsePolicy::allow);
}

void NavigationDelegate::didReceiveAuthenticationChallenge(WebView&, const URLAuthenticationChallenge&,
                                                           URLSessionDelegate::ChallengeCompletion completion) {
    completion(URLSessionAuthChallengeDisposition::performDefaultHandling, std::nullopt);
}

std::shared_ptr<WebView> UIDelegate::createWebView(WebView&, const WebViewConfiguration&, const NavigationAction&) {
    return nullptr;
}

bool WebView::canShowMIMEType(std::string_view mimeType) {
    std::string type(mimeType);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    if (auto semicolon = type.find(';'); semicolon != std::string::npos)
        type.erase(semicolon);
    while (!type.empty() && type.back() == ' ')
        type.pop_back();
    static const char* const shown[] = {
        "text/html", "text/plain", "text/css", "text/xml", "text/csv", "application/xhtml+xml",
        "application/xml", "application/json", "application/javascript", "application/pdf",
        "image/png", "image/jpeg", "image/gif", "image/webp", "image/svg+xml", "image/bmp", "image/x-icon",
    };
    return std::any_of(std::begin(shown), std::end(shown), [&](const char* t) { return type == t; });
}

} // namespace hvk
