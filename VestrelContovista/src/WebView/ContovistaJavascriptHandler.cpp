/*
 * Turns JSON messages that a web page posts to the app into script replies, a request to close, a
 * signature check or a presented address. A message has to pass the origin test before its text is
 * decoded, and then a branch on its name decides what happens; whatever fails on the way is
 * dropped without an answer to the page. Signed addresses take a longer path: validate stores the
 * address and feeds the provider, and the observers that make attaches later open the stored
 * address or raise the error flag. The host view reads the same flags to build its allow list and
 * to close itself.
 */
#include "VestrelContovista/WebView/ContovistaJavascriptHandler.h"

#include "VestrelContovista/Api/VeslApiContovistaProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/UI/WKWebViewWrapper.h"
#include "di/Container.h"
#include "ui/ViewHost.h"
#include "webview/WebView.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace hvk {

namespace {

// Parsed once, on first use. The dereference relies on the literal being parseable, and the result
// has the internal-route form: a host and no scheme.
const URL& contovistaSignedUrlRoute() {
    static const URL route = *URL::parse("//signed-url");
    return route;
}

// The payload travels beside the route: the signed page gets its real address this way, while a
// deep link passes an empty value.
void contovistaPresentFullScreen(const URL& url, std::any data) {
    AppCore::shared().navigationModel->present(url, std::move(data),
                                               NavigationModel::NavigationType::fullScreen);
}

/// A web address the app can open: a scheme and a host.
std::optional<URL> contovistaWebAddress(const std::string& text) {
    auto url = URL::parse(text);
    if (!url || !url->scheme() || !url->host() || url->host()->empty())
        return std::nullopt;
    return url;
}

/// An internal route: "//" + host, no scheme.
bool contovistaIsInternalRoute(const URL& url) {
    return !url.scheme() && url.host() && !url.host()->empty() && url.absoluteString().starts_with("//");
}

bool contovistaSameOrigin(const URL& a, const URL& b) {
    const auto portOf = [](const URL& url) -> std::optional<int> {
        if (auto port = url.port())
            return port;
        if (url.scheme() == std::optional<std::string>("https"))
            return 443;
        if (url.scheme() == std::optional<std::string>("http"))
            return 80;
        // Other schemes have no known default, so two such URLs agree on the port when neither
        // states one.
        return std::nullopt;
    };
    // A missing part stays missing rather than becoming empty text. The unsigned char parameter
    // matters because tolower is undefined for the negative values a plain char can hold.
    const auto lower = [](std::optional<std::string> text) {
        if (text)
            std::transform(text->begin(), text->end(), text->begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return text;
    };
    return a.scheme() && lower(a.scheme()) == lower(b.scheme()) && a.host() &&
           lower(a.host()) == lower(b.host()) && portOf(a) == portOf(b);
}

// Null covers both a missing key and a value that is not text. The pointer is borrowed, so the
// object has to outlive its use.
const std::string* contovistaText(const JSONValue& object, std::string_view key) {
    const auto* value = object[key];
    return value ? value->stringValue() : nullptr;
}

} // namespace

// The signed-address check.

ContovistaValidateUrlHandler::ContovistaValidateUrlHandler(std::shared_ptr<ValidateProvider> provider,
                                                           Open open)
    : validateUrlProvider(std::move(provider))
    , open_(std::move(open)) {}

// The observers are attached here and not in the constructor because weak_from_this gives an empty
// pointer until a shared_ptr owns the object; callbacks set up earlier would never reach the
// handler.
std::shared_ptr<ContovistaValidateUrlHandler>
ContovistaValidateUrlHandler::make(std::shared_ptr<ValidateProvider> provider, Open open) {
    if (!provider)
        provider = std::make_shared<ValidateProvider>(
            ValidateProvider::Configuration{}, [](const VerifyUrlRequestBody& body) {
                // The API is resolved inside the closure, so the container is asked at the time of
                // a check and not when the handler is made.
                return Container::shared().resolve<VeslApiContovistaProtocol>()->validateUrl(body.url,
                                                                                             body.signature);
            });
    if (!open)
        open = [](const URL& url) { contovistaPresentFullScreen(contovistaSignedUrlRoute(), url); };
    auto handler = std::make_shared<ContovistaValidateUrlHandler>(std::move(provider), std::move(open));
    handler->observeValidationSuccess();
    handler->observeValidationFailure();
    return handler;
}

// The order counts: the old approval is withdrawn before the address changes, so it cannot be
// applied to the new one, and the input comes last because openValidatedUrl reads contovistaUrl
// once the answer arrives. The provider gets the text as received, even if it gave no web address.
void ContovistaValidateUrlHandler::validate(const std::string& url, const std::string& signature) {
    shouldWhitelistUrl = false;
    contovistaUrl = contovistaWebAddress(url);
    validateUrlProvider->input = std::optional<VerifyUrlRequestBody>(VerifyUrlRequestBody{url, signature});
}

void ContovistaValidateUrlHandler::observeValidationSuccess() {
    // The subscription is stored in this object, so a strong capture would form a cycle and keep
    // the handler alive for good.
    std::weak_ptr<ContovistaValidateUrlHandler> weak = weak_from_this();
    validateUrlProvider->output.publisher()
        .sink([weak](const std::optional<Void>& output) {
            // An empty output means that there is no answer yet and must not open anything.
            if (auto self = weak.lock(); self && output)
                self->openValidatedUrl();
        })
        .store(cancellables_);
}

void ContovistaValidateUrlHandler::observeValidationFailure() {
    std::weak_ptr<ContovistaValidateUrlHandler> weak = weak_from_this();
    validateUrlProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            if (auto self = weak.lock(); self && error)
                self->showValidateUrlError = true;
        })
        .store(cancellables_);
}

void ContovistaValidateUrlHandler::openValidatedUrl() {
    // A local copy, so the address passed to open_ stays the same even if another check starts
    // meanwhile.
    const auto url = contovistaUrl.value();
    if (!url)
        return;
    // Raised before open_ runs, so whatever that call triggers already sees the address as
    // accepted.
    shouldWhitelistUrl = true;
    open_(*url);
}

// The bridge.

ContovistaJavascriptHandler::ContovistaJavascriptHandler(
    Policy policy, std::shared_ptr<ContovistaValidateUrlHandler> validateUrlHandler, Present present)
    : validateUrlHandler(validateUrlHandler ? std::move(validateUrlHandler)
                                            : ContovistaValidateUrlHandler::make())
    , policy_(std::move(policy))
    , present_(present ? std::move(present)
                       : Present([](const URL& url) { contovistaPresentFullScreen(url, {}); })) {}

// Without a page address, a way to reply or a configured origin, no message is heard. The presence
// tests come first because the comparison dereferences both addresses.
bool ContovistaJavascriptHandler::isHeard(const Sender& sender) const {
    return sender.pageUrl && sender.evaluate && policy_.allowedOrigin &&
           contovistaSameOrigin(*sender.pageUrl, *policy_.allowedOrigin);
}

// Internal routes pass without a look at the allow list; other addresses need http or https and a
// match in the list.
bool ContovistaJavascriptHandler::mayDeepLink(const URL& url) const {
    if (contovistaIsInternalRoute(url))
        return true;
    const auto scheme = url.scheme();
    return (scheme == std::optional<std::string>("https") || scheme == std::optional<std::string>("http")) &&
           WKWebViewWrapper::isAllowed(policy_.deepLinkAllowList, url);
}

void ContovistaJavascriptHandler::handleMessage(const std::string& body, WebView* webView) {
    if (!webView)
        return;
    // The reply closure may outlive the view, so it holds a weak pointer and does nothing once the
    // view is gone.
    std::weak_ptr<WebView> weak = webView->weak_from_this();
    handleMessage(body, Sender{webView->url(), [weak](const std::string& script) {
                                   if (auto view = weak.lock())
                                       view->evaluateJavaScript(script);
                               }});
}

void ContovistaJavascriptHandler::handleMessage(const std::string& body, const Sender& sender) {
    if (!isHeard(sender)) {
        // Said, so that a message that seems lost can be told from one never sent.
        uiDebug("Finance manager: not heard a message from " +
                (sender.pageUrl
                     ? sender.pageUrl->scheme().value_or("") + "://" + sender.pageUrl->host().value_or("")
                     : std::string("a page without an address")));
        return;
    }
    JSONValue message;
    // The body is page input, so malformed text ends here instead of throwing into the web view's
    // callback.
    try {
        message = JSONDecoder::shared().decode<JSONValue>(body);
    } catch (...) {
        return;
    }
    // Valid JSON such as [1] or "READY" is still no message, because the name is looked up as a
    // key.
    if (!message.objectValue())
        return;
    const auto* name = contovistaText(message, "name");
    if (!name)
        return;
    // A name that matches none of the branches has no effect.
    if (*name == "READY") {
        if (onReadyJavaScript)
            sender.evaluate(*onReadyJavaScript);
    } else if (*name == "GO_BACK" || *name == "CLOSE_MODAL") {
        // The script is sent before the flag is raised, because the host closes on the flag and a
        // view that is gone can no longer run it.
        sender.evaluate(modalClosedScript);
        wantsDismissal = true;
    } else if (*name == "OPEN_SIGNED") {
        const auto* payload = message["payload"];
        if (!payload || !payload->objectValue())
            return;
        const auto* url = contovistaText(*payload, "url");
        const auto* signature = contovistaText(*payload, "signature");
        // Both texts must be present, but an empty one still goes on to the check.
        if (!url || !signature)
            return;
        validateUrlHandler->validate(*url, *signature);
    } else if (*name == "DEEP_LINK") {
        const auto* payload = message["payload"];
        if (!payload || !payload->objectValue())
            return;
        const auto* text = contovistaText(*payload, "url");
        if (!text)
            return;
        const auto url = URL::parse(*text);
        if (!url || (!contovistaIsInternalRoute(*url) && !contovistaWebAddress(*text)))
            return;
        // A page may lead into the app, or to places the bank allows; any other address would
        // bypass the signed-address check.
        if (!mayDeepLink(*url)) {
            uiDebug("Finance manager: refused the deep link to " + url->scheme().value_or("") + "://" +
                    url->host().value_or(""));
            return;
        }
        present_(*url);
    }
}

} // namespace hvk
