#pragma once
// The guarded web view: the boundary between web content and the app. Every navigation of the
// page (first load, links, forms, script navigations, redirects) is tested against the
// environment's allow list; "tel" links go to the system; PDF answers go to the screen's PDF
// sheets through the shared state model; HTTP error answers and insecure pages become a failure;
// server trust goes to the same session delegate as the REST client's; every event reaches the
// owner's navigation reducer.
#include "VestrelCore/UI/WebContent.h"
#include "net/HTTPCookie.h"
#include "ui/Binding.h"
#include "ui/View.h"
#include "webview/WebView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct SessionDelegateProtocol;

/// A script message handler: its name and what it does with the message body (JSON text) and the
/// web view that sent it.
using WebMessageHandler = std::pair<std::string, std::function<void(const std::string& body, WebView* webView)>>;

/// Removes the disk and memory caches of the web view's data store (cookies stay).
void clearCaches(WebView& webView);

struct WKWebViewWrapper {
    WebContent content;
    /// None: the shared `defaultConfiguration()`; changed in place by the web view.
    std::shared_ptr<WebViewConfiguration> configuration = nullptr;
    std::optional<std::vector<HTTPCookie>> cookies = std::nullopt;
    /// None: `defaultNavigationReducer`.
    NavigationReducer navigationReducer = nullptr;
    std::optional<std::vector<WebMessageHandler>> messageHandler = std::nullopt;
    /// True asks for one reload; the web view sets it back.
    Binding<bool> needsReload = Binding<bool>::constant(false);

    AnyView body(ViewContext& cx) const;

    static const std::shared_ptr<WebViewConfiguration>& defaultConfiguration();
    static void defaultNavigationReducer(const CoreWebViewNavigationAction& action);

    /// What the policy step is bound to when the coordinator is made.
    struct PolicyContext {
        std::vector<URL> allowList;
        bool openUnknownUrlInExternalBrowser = false;
        NavigationReducer navigationReducer;
        std::shared_ptr<WebViewStateModel> webViewStateModel;
    };
    /// The policy step: decides what it must (allow list, "tel", PDF, error answers) and hands
    /// everything else to the caller's reducer.
    static void decidePolicy(const PolicyContext& context, const CoreWebViewNavigationAction& action);
    /// Whether an address passes the allow list: its (scheme, host) is one entry's; ports, paths
    /// and queries are not compared.
    static bool isAllowed(const std::vector<URL>& allowList, const URL& url);

    class Coordinator;
};

/// The web view's delegate: reports every event to the policy step and keeps the screen's model
/// current. Made once per hosting view; dismantling it clears the web view's caches.
class WKWebViewWrapper::Coordinator final : public ObservableObject,
                                            public NavigationDelegate,
                                            public UIDelegate,
                                            public ScriptMessageHandler,
                                            public std::enable_shared_from_this<WKWebViewWrapper::Coordinator> {
public:
    Coordinator(std::shared_ptr<SessionDelegateProtocol> sessionDelegate,
                std::shared_ptr<WebViewStateModel> webViewStateModel, PolicyContext policy, bool isContentHtml,
                std::optional<std::vector<WebMessageHandler>> messageHandler);
    ~Coordinator() override;

    /// Sets up the configuration, makes the web view and loads the content (on the next turn of
    /// the main queue).
    void makeWebView(const WKWebViewWrapper& wrapper, bool allowsContentJavaScript);

    const std::shared_ptr<WebView>& webView() const { return webView_; }
    /// What the browser's frame is to show; changes re-render the hosting view.
    Published<WebView::Frame> frame{this, WebView::Frame{}};

    // NavigationDelegate
    void decidePolicyForNavigationAction(WebView& webView, const NavigationAction& action,
                                         std::function<void(NavigationActionPolicy)> decisionHandler) override;
    void decidePolicyForNavigationResponse(WebView& webView, const NavigationResponse& response,
                                           std::function<void(NavigationResponsePolicy)> decisionHandler) override;
    void didStartProvisionalNavigation(WebView& webView, const Navigation& navigation) override;
    void didReceiveServerRedirectForProvisionalNavigation(WebView& webView, const Navigation& navigation) override;
    void didCommit(WebView& webView, const Navigation& navigation) override;
    void didFinish(WebView& webView, const Navigation& navigation) override;
    void didFailProvisionalNavigation(WebView& webView, const Navigation& navigation, const Error& error) override;
    void didFail(WebView& webView, const Navigation& navigation, const Error& error) override;
    void didReceiveAuthenticationChallenge(WebView& webView, const URLAuthenticationChallenge& challenge,
                                           URLSessionDelegate::ChallengeCompletion completion) override;
    // UIDelegate
    std::shared_ptr<WebView> createWebView(WebView& webView, const WebViewConfiguration& configuration,
                                           const NavigationAction& action) override;
    // ScriptMessageHandler
    void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message,
                                 WebView* webView) override;

private:
    void reduce(const CoreWebViewNavigationAction& action) const;

    std::shared_ptr<SessionDelegateProtocol> sessionDelegate_;
    std::shared_ptr<WebViewStateModel> webViewStateModel_;
    PolicyContext policy_;
    bool isContentHtml_;
    std::optional<std::vector<WebMessageHandler>> messageHandler_;
    std::shared_ptr<WebView> webView_;
};

} // namespace hvk
