/*
 * Shows web content inside a declarative view and decides which navigations it may make. The
 * view's body keeps one coordinator per identity, which builds the web view, schedules its first
 * load and serves as its navigation, UI and script message delegate. Load callbacks record
 * progress and failures in the shared state model, while navigation decisions pass through the
 * allow list before a caller's reducer or the default one sees them. In the other direction, the
 * body watches the model and the reload binding and turns their changes into calls on the web
 * view.
 */
#include "VestrelCore/UI/WKWebViewWrapper.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Bundle.h"
#include "net/URLSession.h"
#include "ui/Views.h"

#include <filesystem>
#include <map>

namespace hvk {

namespace {

DataState<URL> accessDeniedState() {
    return DataState<URL>{DataState<URL>::failure{APIError::accessDenied(), std::nullopt}};
}

std::string joinedAllowList(const std::vector<URL>& allowList) {
    std::string joined;
    for (const auto& url : allowList) {
        // The separator is written only after something has been joined, so there is no leading
        // space and an empty list gives an empty string.
        if (!joined.empty())
            joined += ' ';
        joined += url.absoluteString();
    }
    return joined;
}

std::optional<URL> bundleResourceURL() {
    const auto& root = Bundle::main().resourcePath();
    std::error_code ec;
    // With the `error_code` overload a folder that cannot be examined counts as absent instead of
    // throwing. Callers have to cope with the null result.
    if (root.empty() || !std::filesystem::is_directory(root, ec))
        return std::nullopt;
    return URL::fileURL(root.string(), true);
}

} // namespace

void clearCaches(WebView& webView) {
    // Counting from the distant past covers entries of any age, but only of the two cache types:
    // cookies are not in the set and stay. The completion is empty, so nothing waits for the
    // removal.
    webView.configuration()->websiteDataStore->removeData({WebsiteDataType::diskCache, WebsiteDataType::memoryCache},
                                                          Date::distantPast(), [] {});
}

const std::shared_ptr<WebViewConfiguration>& WKWebViewWrapper::defaultConfiguration() {
    // Built on the first call and then shared: each wrapper without a configuration of its own
    // gets this same object, not a copy.
    static const std::shared_ptr<WebViewConfiguration> configuration = [] {
        auto made = std::make_shared<WebViewConfiguration>();
        made->allowsInlineMediaPlayback = true;
        // The pages trust what the app's other sessions trust (the offline demo's back-end too).
        made->trustAnchorCertificatesPEM = URLSessionConfiguration::defaultConfiguration().trustAnchorCertificatesPEM;
        return made;
    }();
    return configuration;
}

// Compares scheme and host for equality; the path plays no part. An https entry for a host admits
// every https page of that host, but neither its http pages nor a subdomain. An address lacking
// either part is refused, and an empty list refuses everything.
bool WKWebViewWrapper::isAllowed(const std::vector<URL>& allowList, const URL& url) {
    auto scheme = url.scheme();
    auto host = url.host();
    if (!scheme || !host)
        return false;
    for (const auto& entry : allowList) {
        if (entry.scheme() == scheme && entry.host() == host)
            return true;
    }
    return false;
}

void WKWebViewWrapper::defaultNavigationReducer(const CoreWebViewNavigationAction& action) {
    if (auto* decide = action.as<CoreWebViewNavigationAction::decidePolicy>()) {
        const auto& url = decide->action.request.url;
        // No target frame means the page asked for a new window. The web view does not follow it;
        // the app presents the address full screen instead, or drops it when there is no app core
        // yet.
        if (!decide->action.targetFrame && url) {
            decide->decisionHandler(NavigationActionPolicy::cancel);
            if (const auto& core = AppCore::sharedPointer())
                core->navigationModel->present(*url, std::any(), NavigationModel::NavigationType::fullScreen);
            return;
        }
        return decide->decisionHandler(NavigationActionPolicy::allow);
    }
    if (auto* response = action.as<CoreWebViewNavigationAction::decideResponsePolicy>())
        response->decisionHandler(NavigationResponsePolicy::allow);
}

// A decision event carries a handler that has to be answered once. Each branch therefore either
// answers and returns, or passes the untouched action to the reducer, which then takes over that
// duty. A custom reducer must answer both kinds of decision event.
void WKWebViewWrapper::decidePolicy(const PolicyContext& context, const CoreWebViewNavigationAction& action) {
    auto toReducer = [&] {
        if (context.navigationReducer)
            context.navigationReducer(action);
        else
            defaultNavigationReducer(action);
    };
    const auto& model = context.webViewStateModel;
    if (auto* decide = action.as<CoreWebViewNavigationAction::decidePolicy>()) {
        const auto& navigation = decide->action;
        const auto& url = navigation.request.url;
        if (!url || !url->scheme())
            return toReducer();
        const bool tapped = navigation.navigationType == NavigationType::linkActivated;
        // Tested before the host, since a phone address has none and would otherwise go to the
        // reducer as an ordinary navigation.
        if (tapped && *url->scheme() == "tel") {
            SystemURLOpener::open(*url);
            return decide->decisionHandler(NavigationActionPolicy::cancel);
        }
        // Content without a host, such as a bundled file or a blank page, could never match an
        // allow list entry, so it goes to the reducer instead of being refused below.
        if (!url->host() || url->host()->empty())
            return toReducer();
        // Every navigation to a place with a host is tested, not only tapped links: a first load,
        // a redirect, a form or a script could otherwise take the page anywhere.
        if (!isAllowed(context.allowList, *url)) {
            decide->decisionHandler(NavigationActionPolicy::cancel);
            // After a refused tap the current page is still on show, so the state is left alone. A
            // refused inner frame changes nothing either, because the page around it remains.
            if (tapped) {
                if (context.openUnknownUrlInExternalBrowser)
                    SystemURLOpener::open(*url);
            } else if (navigation.targetFrame && navigation.targetFrame->isMainFrame && model) {
                // The screen would stay blank; it tells why instead.
                model->state = accessDeniedState();
            }
            return;
        }
        // Beyond this point only requests for a new window are left. A PDF that opens in an
        // existing frame is recognised later, by the MIME type of its response.
        if (navigation.targetFrame)
            return toReducer();
        if (tapped && url->pathExtension() == "pdf") {
            decide->decisionHandler(NavigationActionPolicy::cancel);
            if (model)
                model->modalPdfUrl = *url;
            return;
        }
        return toReducer();
    }
    if (auto* decide = action.as<CoreWebViewNavigationAction::decideResponsePolicy>()) {
        const auto& response = decide->response;
        if (!response.response || response.response->mimeType.empty())
            return toReducer();
        if (response.response->mimeType == "application/pdf") {
            // The web view loaded the answer through its own pinned session with its own
            // cookies, and its status was checked: these bytes are the document.
            if (!response.body.empty() && model) {
                // Cleared so that the address and the bytes are not both set as the source of the
                // document.
                model->modalPdfUrl = std::nullopt;
                model->pdfData = response.body;
                // The bytes are stored before this answer because the cancelled load comes back
                // through `didFailProvisionalNavigation`, which looks at `pdfData` to tell a
                // delivered document from a real failure.
                return decide->decisionHandler(NavigationResponsePolicy::cancel);
            }
            return decide->decisionHandler(NavigationResponsePolicy::allow);
        }
        if (response.canShowMIMEType)
            return toReducer();
        // A type the web view cannot show is cancelled here, without the reducer being asked.
        return decide->decisionHandler(NavigationResponsePolicy::cancel);
    }
    toReducer();
}

WKWebViewWrapper::Coordinator::Coordinator(std::shared_ptr<SessionDelegateProtocol> sessionDelegate,
                                           std::shared_ptr<WebViewStateModel> webViewStateModel, PolicyContext policy,
                                           bool isContentHtml, std::optional<std::vector<WebMessageHandler>> messageHandler)
    : sessionDelegate_(std::move(sessionDelegate))
    , webViewStateModel_(std::move(webViewStateModel))
    , policy_(std::move(policy))
    , isContentHtml_(isContentHtml)
    , messageHandler_(std::move(messageHandler)) {}

WKWebViewWrapper::Coordinator::~Coordinator() {
    // The pointer is still null when `makeWebView` was never called.
    if (webView_)
        clearCaches(*webView_);
}

// A separate step after construction, because `weak_from_this()` is empty until a `shared_ptr`
// owns the coordinator; in the constructor the delegates would be registered with nothing behind
// them. The configuration is filled in before the web view is made from it.
void WKWebViewWrapper::Coordinator::makeWebView(const WKWebViewWrapper& wrapper, bool allowsContentJavaScript) {
    auto configuration = wrapper.configuration ? wrapper.configuration : defaultConfiguration();
    if (wrapper.cookies)
        for (const auto& cookie : *wrapper.cookies)
            configuration->websiteDataStore->httpCookieStore()->setCookie(cookie);
    configuration->defaultWebpagePreferences.allowsContentJavaScript = allowsContentJavaScript;
    if (messageHandler_) {
        auto controller = std::make_shared<UserContentController>();
        for (const auto& [name, _] : *messageHandler_)
            controller->add(weak_from_this(), name);
        configuration->userContentController = controller;
        // Messages are sent by script, so a handler list overrides the argument: false together
        // with a list, even an empty one, ends as true.
        configuration->defaultWebpagePreferences.allowsContentJavaScript = true;
        configuration->preferences.javaScriptCanOpenWindowsAutomatically = false;
    }
    webView_ = WebView::make(configuration);
    // The delegates are held weakly because the coordinator owns the web view. A strong pointer
    // back would close a cycle, and the destructor with its cache clearing would never run.
    webView_->setNavigationDelegate(weak_from_this());
    webView_->setUIDelegate(weak_from_this());
    std::weak_ptr<Coordinator> weak = weak_from_this();
    webView_->setFrameObserver([weak] {
        if (auto self = weak.lock())
            self->frame = self->webView_->frame();
    });
    // Loads after the render that made the view, as the platform does.
    MainQueue::scheduler()->schedule([weak, content = wrapper.content] {
        // The coordinator may be gone by the time the queue gets here, and then nothing is loaded.
        // The content was copied into the closure because `wrapper` is only a reference for the
        // duration of the call.
        auto self = weak.lock();
        if (!self)
            return;
        auto& webView = *self->webView_;
        if (auto* url = content.as<WebContent::url>()) {
            if (url->value.isFileURL()) {
                // Read access covers the whole resource folder, so a bundled page can use styles
                // and pictures from elsewhere in it. Without that folder it is limited to the
                // page's own.
                auto folder = bundleResourceURL();
                webView.loadFileURL(url->value, folder ? *folder : url->value.deletingLastPathComponent());
            } else {
                webView.load(URLRequest(url->value, URLRequestCachePolicy::useProtocolCachePolicy, 60));
            }
        } else if (auto* request = content.as<WebContent::request>()) {
            webView.load(request->value);
        } else if (auto* html = content.as<WebContent::html>()) {
            webView.loadHTMLString(html->value, bundleResourceURL());
        }
    });
}

void WKWebViewWrapper::Coordinator::reduce(const CoreWebViewNavigationAction& action) const {
    decidePolicy(policy_, action);
}

void WKWebViewWrapper::Coordinator::decidePolicyForNavigationAction(
    WebView&, const NavigationAction& action, std::function<void(NavigationActionPolicy)> decisionHandler) {
    reduce({CoreWebViewNavigationAction::decidePolicy{action, std::move(decisionHandler)}});
}

void WKWebViewWrapper::Coordinator::decidePolicyForNavigationResponse(
    WebView&, const NavigationResponse& response, std::function<void(NavigationResponsePolicy)> decisionHandler) {
    // Statuses from 400 to 599 stop here, before the policy step: a 404 sets the access denied
    // state and its page is never shown, while a 200 goes on. The PDF branch relies on this when
    // it takes the body as the document.
    if (auto* http = response.httpResponse(); http && http->statusCode >= 400 && http->statusCode < 600) {
        webViewStateModel_->state = accessDeniedState();
        return decisionHandler(NavigationResponsePolicy::cancel);
    }
    reduce({CoreWebViewNavigationAction::decideResponsePolicy{response, std::move(decisionHandler)}});
}

void WKWebViewWrapper::Coordinator::didStartProvisionalNavigation(WebView&, const Navigation& navigation) {
    // The model is updated before the event is passed on, here and in the finish and failure
    // callbacks, so a reducer that reads the model finds the new state.
    webViewStateModel_->state = DataState<URL>{DataState<URL>::loading{std::nullopt}};
    reduce({CoreWebViewNavigationAction::didStartProvisionalNavigation{navigation}});
}

void WKWebViewWrapper::Coordinator::didReceiveServerRedirectForProvisionalNavigation(WebView&,
                                                                                     const Navigation& navigation) {
    reduce({CoreWebViewNavigationAction::didReceiveServerRedirectForProvisionalNavigation{navigation}});
}

void WKWebViewWrapper::Coordinator::didCommit(WebView&, const Navigation& navigation) {
    reduce({CoreWebViewNavigationAction::didCommit{navigation}});
}

void WKWebViewWrapper::Coordinator::didFinish(WebView& webView, const Navigation& navigation) {
    // A page that finished but mixed in insecure content ends as access denied. Content given as
    // an HTML string is exempt, since it does not arrive over a secure connection itself.
    if (webView.hasOnlySecureContent() || isContentHtml_) {
        webViewStateModel_->state = DataState<URL>{};
        webViewStateModel_->canGoBack = webView.canGoBack();
    } else {
        webViewStateModel_->state = accessDeniedState();
    }
    reduce({CoreWebViewNavigationAction::didFinish{navigation}});
}

void WKWebViewWrapper::Coordinator::didFailProvisionalNavigation(WebView& webView, const Navigation& navigation,
                                                                 const Error& error) {
    auto* stopped = error.as<WebViewError>();
    const bool stoppedByPolicy = stopped && stopped->code == WebViewError::Code::frameLoadInterruptedByPolicyChange;
    // A load stopped for a PDF is a success, so the state returns to its default. For a 404 the
    // policy step has already stored access denied and the interruption that follows must not
    // replace it. A timeout is no policy stop, so its own error is stored, even over an earlier
    // failure.
    if (webViewStateModel_->modalPdfUrl.value() || webViewStateModel_->pdfData.value()) {
        webViewStateModel_->state = DataState<URL>{};
    } else if (!(stoppedByPolicy && webViewStateModel_->state.value().is<DataState<URL>::failure>())) {
        // A failure the policy step reported itself (an error answer, a refused address) stays.
        webViewStateModel_->state = DataState<URL>{DataState<URL>::failure{error, std::nullopt}};
    }
    webViewStateModel_->canGoBack = webView.canGoBack();
    reduce({CoreWebViewNavigationAction::didFailProvisionalNavigation{navigation, error}});
}

void WKWebViewWrapper::Coordinator::didFail(WebView& webView, const Navigation& navigation, const Error& error) {
    // This callback concerns a page that was already committed, past the policy answers, so the
    // error is stored without the checks made for a provisional load.
    webViewStateModel_->state = DataState<URL>{DataState<URL>::failure{error, std::nullopt}};
    webViewStateModel_->canGoBack = webView.canGoBack();
    reduce({CoreWebViewNavigationAction::didFail{navigation, error}});
}

void WKWebViewWrapper::Coordinator::didReceiveAuthenticationChallenge(WebView& webView,
                                                                      const URLAuthenticationChallenge& challenge,
                                                                      URLSessionDelegate::ChallengeCompletion completion) {
    // The completion is moved into exactly one of the two paths: the base class answers when no
    // session delegate is registered, otherwise the delegate does.
    if (!sessionDelegate_)
        return NavigationDelegate::didReceiveAuthenticationChallenge(webView, challenge, std::move(completion));
    sessionDelegate_->didReceiveChallenge(challenge, std::move(completion));
}

std::shared_ptr<WebView> WKWebViewWrapper::Coordinator::createWebView(WebView& webView, const WebViewConfiguration&,
                                                                      const NavigationAction& action) {
    // Returning null opens no window, so the request is loaded in the present view; without this a
    // link meant for a new window would do nothing. The new load passes through the policy step
    // again.
    if (!action.targetFrame)
        webView.load(action.request);
    return nullptr;
}

void WKWebViewWrapper::Coordinator::didReceiveScriptMessage(UserContentController&, const ScriptMessage& message,
                                                            WebView* webView) {
    if (!messageHandler_)
        return;
    // Only the page itself, not a frame inside it, and only pages of the allowed places speak to
    // the app.
    if (!message.isMainFrame)
        return;
    if (message.frameURL && message.frameURL->host() && !isAllowed(policy_.allowList, *message.frameURL))
        return;
    for (const auto& [name, handler] : *messageHandler_) {
        // The first entry with the name takes the message and ends the search. A later duplicate
        // is never called, and an entry with an empty handler swallows the message.
        if (name != message.name)
            continue;
        if (handler)
            handler(message.body, webView);
        return;
    }
}

AnyView WKWebViewWrapper::body(ViewContext& cx) const {
    cx.environmentObject<WebViewStateModel>(); // required above every web view; observed
    auto model = cx.environmentValues().object<WebViewStateModel>();
    const auto security = cx.environment(WebViewSecKey{});
    // The factory runs once per identity, not on each render. The content, policy and message
    // handlers the coordinator works with are therefore those of the first render, and a new value
    // needs a new identity to take effect.
    auto coordinator = cx.stateObject([&] {
        PolicyContext policy{.allowList = security.allowList,
                             .openUnknownUrlInExternalBrowser = security.openUnknownUrlInExternalBrowser,
                             .navigationReducer = navigationReducer,
                             .webViewStateModel = model};
        auto made = std::make_shared<Coordinator>(Container::shared().optional<SessionDelegateProtocol>(), model,
                                                  std::move(policy), content.is<WebContent::html>(), messageHandler);
        made->makeWebView(*this, security.allowsContentJavaScript);
        return made;
    });
    // The frame observer writes this value, and each render copies it into the native view's
    // properties.
    const auto frame = coordinator->frame.value();
    const auto& configuration = coordinator->webView()->configuration();
    std::map<std::string, std::string> properties{
        {"src", frame.source},
        {"load", std::to_string(frame.loadCount)},
        {"script", frame.script},
        {"script-count", std::to_string(frame.scriptCount)},
        {"allowList", joinedAllowList(security.allowList)},
        {"allowsContentJavaScript",
         configuration->defaultWebpagePreferences.allowsContentJavaScript ? "true" : "false"},
        {"openUnknownUrlInExternalBrowser", security.openUnknownUrlInExternalBrowser ? "true" : "false"},
    };
    std::string handlerNames;
    // Names "a" and "b" give "a,b"; without handlers the property is present but empty.
    for (const auto& [name, _] : messageHandler.value_or(std::vector<WebMessageHandler>{}))
        handlerNames += (handlerNames.empty() ? "" : ",") + name;
    properties["messageHandlers"] = handlerNames;
    if (auto* url = content.as<WebContent::url>()) {
        properties["content"] = "url";
        properties["url"] = url->value.absoluteString();
    } else if (auto* request = content.as<WebContent::request>()) {
        properties["content"] = "request";
        properties["url"] = request->value.url ? request->value.url->absoluteString() : std::string();
    } else {
        properties["content"] = "html";
    }
    // A web view takes all the space it is offered.
    FrameSpec fill;
    fill.maxWidth = infinity;
    fill.maxHeight = infinity;
    AnyView view = NativeView("webView", std::move(properties)).frame(fill);

    auto reload = needsReload;
    view = view.onChange<bool>(needsReload.get(), [coordinator, reload](const bool&, const bool& now) {
        if (!now)
            return;
        coordinator->webView()->reload();
        // Lowering the flag makes the next request a change again; left at true, a second request
        // would go unnoticed. The change to false also arrives here and ends at the check above.
        reload.set(false);
    });
    // A pending go-back waits until the page can go back.
    const bool goesBack = model->goBack.value() && model->canGoBack.value();
    // With `goBack` true and `canGoBack` false the value is false and nothing happens. Once a load
    // callback sets `canGoBack`, it turns true and this runs once. Clearing `goBack` makes it
    // false again, ready for the next request.
    view = view.onChange<bool>(goesBack, [coordinator, model](const bool&, const bool& now) {
        if (!now)
            return;
        coordinator->webView()->goBack();
        model->goBack = false;
    });
    // Once per change of the owner's cancel signal, not on every update while it is set.
    const bool cancels = model->cancelButtonTapped.value() && model->javascriptOnCancel.has_value();
    view = view.onChange<bool>(cancels, [coordinator, model](const bool&, const bool& now) {
        // The script is tested again because the model may have changed since the render. The
        // cancel signal is not lowered here, so its owner has to do that before a second cancel
        // can run the script.
        if (now && model->javascriptOnCancel)
            coordinator->webView()->evaluateJavaScript(*model->javascriptOnCancel);
    });
    return view;
}

} // namespace hvk
