#pragma once
// `WebView`: one web page, shown by the browser in a frame that loads everything through the web
// views' loopback proxy. The app decides every navigation (the first load, links, forms, script
// navigations and each server redirect) through the navigation delegate, loads through a session
// of the web view's own (its data store's cookies, the delegate's server-trust answers), follows
// redirects itself (at most 20, never in a loop), and gives the answer to the delegate before the
// page sees it. Everything runs on the web view's queue (the main queue unless given another).
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "net/URLSession.h"
#include "webview/Navigation.h"
#include "webview/WebViewConfiguration.h"
#include "webview/WebViewProxy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class WebView;

class NavigationDelegate {
public:
    virtual ~NavigationDelegate() = default;
    /// Call the handler exactly once (a handler dropped uncalled cancels).
    virtual void decidePolicyForNavigationAction(WebView& webView, const NavigationAction& action,
                                                 std::function<void(NavigationActionPolicy)> decisionHandler);
    virtual void decidePolicyForNavigationResponse(WebView& webView, const NavigationResponse& response,
                                                   std::function<void(NavigationResponsePolicy)> decisionHandler);
    virtual void didStartProvisionalNavigation(WebView&, const Navigation&) {}
    virtual void didReceiveServerRedirectForProvisionalNavigation(WebView&, const Navigation&) {}
    virtual void didCommit(WebView&, const Navigation&) {}
    virtual void didFinish(WebView&, const Navigation&) {}
    virtual void didFailProvisionalNavigation(WebView&, const Navigation&, const Error&) {}
    virtual void didFail(WebView&, const Navigation&, const Error&) {}
    /// Server trust of the web view's loads; the default evaluates as the system does.
    virtual void didReceiveAuthenticationChallenge(WebView& webView, const URLAuthenticationChallenge& challenge,
                                                   URLSessionDelegate::ChallengeCompletion completion);
};

class UIDelegate {
public:
    virtual ~UIDelegate() = default;
    /// A navigation that would open a new window; the browser opens none here, so the answer is
    /// only a hint (a returned view is not shown).
    virtual std::shared_ptr<WebView> createWebView(WebView& webView, const WebViewConfiguration& configuration,
                                                   const NavigationAction& action);
};

class WebView : public std::enable_shared_from_this<WebView> {
public:
    /// What the browser's frame shows: the address to load and how often the app asked for a
    /// load (a new count loads `source` again, also when it is the same address); the script to
    /// run in the page and how many were asked for.
    struct Frame {
        std::string source;
        std::uint64_t loadCount = 0;
        std::string script;
        std::uint64_t scriptCount = 0;
        bool operator==(const Frame&) const = default;
    };

    static std::shared_ptr<WebView> make(std::shared_ptr<WebViewConfiguration> configuration,
                                         SchedulerPtr queue = nullptr,
                                         WebViewProxy* proxy = nullptr);
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    const std::shared_ptr<WebViewConfiguration>& configuration() const;
    void setNavigationDelegate(std::weak_ptr<NavigationDelegate> delegate);
    void setUIDelegate(std::weak_ptr<UIDelegate> delegate);

    Navigation load(URLRequest request);
    /// `baseURL`: a folder (file URL) the page's relative addresses are read from.
    Navigation loadHTMLString(std::string html, std::optional<URL> baseURL);
    /// Only files inside `readAccessURL` (a folder) are read.
    Navigation loadFileURL(URL url, URL readAccessURL);
    /// Loads the page shown again; none when there is none.
    std::optional<Navigation> reload();
    /// Goes one page back; none when there is no page before.
    std::optional<Navigation> goBack();
    bool canGoBack() const;
    bool isLoading() const;
    /// The page shown (or loading).
    std::optional<URL> url() const;
    /// Whether the page and every part of it came over a secure connection (https, or http to
    /// the loopback address).
    bool hasOnlySecureContent() const;
    /// Runs the script in the page, also where page scripts are off.
    void evaluateJavaScript(std::string script);
    /// Stops the navigation in progress.
    void stopLoading();

    static bool canShowMIMEType(std::string_view mimeType);

    Frame frame() const;
    /// Called on the queue whenever `frame()` changes.
    void setFrameObserver(std::function<void()> observer);

    struct Impl;

private:
    explicit WebView(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
};

} // namespace hvk
