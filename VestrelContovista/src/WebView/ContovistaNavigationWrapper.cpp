/*
 * Hosts a web page in a native view and supplies its theme, cookies, allow list, error view and
 * toolbar. The body keeps the address, the flags, the web configuration and the bridge handler as
 * view state, so they survive rebuilds, while the allow list and cookies are worked out anew on
 * each build. Control comes back through publishers: the bridge asks for dismissal, and its
 * validation object widens the allow list or brings up the error layer. The free functions share
 * one website data store and pick the cookies that belong to the page's host.
 */
#include "VestrelContovista/WebView/ContovistaNavigationWrapper.h"

#include "VestrelContovista/Api/VeslApiContovista.h"
#include "VestrelContovista/ContovistaModule.h"
#include "VestrelContovista/WebView/ContovistaJavascriptHandler.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/UI/CancelButton.h"
#include "VestrelCore/UI/CoreWebView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "di/Container.h"
#include "ui/Views.h"
#include "webview/WebViewConfiguration.h"

#include <algorithm>
#include <cctype>

namespace hvk {

namespace {

// Works on its own copy of the text. The unsigned char parameter keeps bytes above 127 from
// reaching tolower as negative values, which is undefined.
std::string contovistaLowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// May be null when no configuration is registered; the body then starts from an empty allow list.
std::shared_ptr<ServerConfig> contovistaHostConfig() {
    return Container::shared().optional<ServerConfig>();
}

// Picks the way out to suit the page: transactions and analytics offer a retry that raises the
// reload flag, while the other types can merely go back through dismiss.
AnyView contovistaLoadErrorView(ContovistaWebViewType type, Binding<bool> reload, DismissAction dismiss) {
    const auto retry =
        ButtonConfiguration{L10n::offline_error_retry_button_text(), [reload] { reload.set(true); }};
    switch (type) {
    case ContovistaWebViewType::transactions:
    case ContovistaWebViewType::analytics: {
        const bool transactions = type == ContovistaWebViewType::transactions;
        return dynamicToolbar(
            AnyView(ErrorView::initWithText(ErrorView::ErrorImage::fitToWidthImage(
                                                transactions
                                                    ? "Illustrations/Exceptions/NoNetworkTransactions/375x180"
                                                    : "Illustrations/Exceptions/NoNetworkAnalytics/375x180"),
                                            L10n::general_data_cant_be_loaded_screen_title(),
                                            L10n::general_data_cant_be_loaded_screen_description(), retry))
                .navigationTitle(transactions ? L10n::generic_transactions() : L10n::generic_analytics()));
    }
    // These leave the switch for the general error below. With no default label, the compiler can
    // warn when a new type is added and not handled.
    case ContovistaWebViewType::signedUrl:
    case ContovistaWebViewType::other:
        break;
    }
    return AnyView(
        ErrorView::initWithText(ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120"),
                                L10n::general_error_title(), L10n::generic_error_go_back_and_retry_message(),
                                ButtonConfiguration{L10n::generic_back(), [dismiss] { dismiss(); }}));
}

} // namespace

AnyView contovistaValidationErrorView(DismissAction dismiss, Binding<bool> isShown) {
    // Closing the host alone would leave the cover over a host that cannot close (a tab's root):
    // the error would then have no way out.
    return AnyView(ErrorView::initWithText(
                       ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120"),
                       L10n::general_error_title(), L10n::generic_error_go_back_and_retry_message(),
                       ButtonConfiguration{L10n::generic_back(),
                                           [dismiss, isShown] {
                                               isShown.set(false);
                                               dismiss();
                                           }}))
        .accessibilityIdentifier("finance_manager_validation_error");
}

// One store for the whole process, created on first use. Pages built from it share cookies and
// site data, which stay in memory and are not written to disk.
const std::shared_ptr<WebsiteDataStore>& financeManagerWebsiteDataStore() {
    static const auto store = WebsiteDataStore::nonPersistent();
    return store;
}

// Each call gives a new configuration around the same store, so separate hosts still share their
// web session.
std::shared_ptr<WebViewConfiguration> makeFinanceManagerWebViewConfiguration() {
    auto configuration = std::make_shared<WebViewConfiguration>();
    configuration->websiteDataStore = financeManagerWebsiteDataStore();
    return configuration;
}

// Decides whether a cookie belongs to the page's host, ignoring case. A host-only cookie needs the
// exact host; a domain cookie also covers subdomains, so ".example.ch" fits "example.ch" and
// "pay.example.ch" but not "myexample.ch".
bool cookieDomainMatches(const HTTPCookie& cookie, const URL& url) {
    const auto host = url.host();
    // Without a host or a cookie domain there is nothing to compare. This also guarantees a
    // character for the erase below.
    if (!host || host->empty() || cookie.domain.empty())
        return false;
    const auto pageHost = contovistaLowercased(*host);
    auto domain = contovistaLowercased(cookie.domain);
    if (cookie.isHostOnly())
        return pageHost == domain;
    // Drops the leading dot, which a domain that is not host-only is expected to carry.
    domain.erase(0, 1);
    // The length test asks for at least one character before the dot: for "example.ch", with 10
    // characters, a subdomain host needs 12 or more, so ".example.ch" with 11 fails.
    return pageHost == domain || (pageHost.size() > domain.size() + 1 && pageHost.ends_with("." + domain));
}

// Keeps the input's order. An empty result is normal and means that the page starts without app
// cookies.
std::vector<HTTPCookie> cookiesForPage(const std::vector<HTTPCookie>& cookies, const URL& url) {
    std::vector<HTTPCookie> matching;
    std::copy_if(cookies.begin(), cookies.end(), std::back_inserter(matching),
                 [&url](const HTTPCookie& cookie) { return cookieDomainMatches(cookie, url); });
    return matching;
}

ContovistaNavigationWrapper::ContovistaNavigationWrapper(URL baseUrl, std::optional<std::string> script,
                                                         ContovistaWebViewType type)
    : baseUrl(std::move(baseUrl))
    , script(std::move(script))
    , type(type) {}

// Runs again when observed state changes, so whatever must persist between builds goes through cx,
// and plain locals are rebuilt from it.
AnyView ContovistaNavigationWrapper::body(ViewContext& cx) const {
    const auto dismiss = cx.environment(DismissKey{});
    const auto config = contovistaHostConfig();
    const std::vector<URL> configuredList = config ? config->urlWhiteList() : std::vector<URL>{};
    // The theme is the one of the moment the host appears.
    const auto& url = cx.state<URL>(appendingTheme(baseUrl));
    auto& wantsReload = cx.state<bool>(false);
    auto& showValidateUrlError = cx.state<bool>(false);
    // Kept as state so that a rebuild hands the web view the same configuration instead of a fresh
    // one.
    const auto configuration =
        cx.state<std::shared_ptr<WebViewConfiguration>>(makeFinanceManagerWebViewConfiguration()).get();
    const bool hasBridge = type != ContovistaWebViewType::signedUrl;
    // Created for signed pages too, although they get no message handler, because the
    // subscriptions below need its publishers. The null second argument makes the handler build
    // its own validation object.
    const auto handler = cx.stateObject([&] {
        // Messages are tied to the module's base address, not to this host's baseUrl, so a page
        // from another origin is not heard even when it is shown here.
        ContovistaJavascriptHandler::Policy policy{.allowedOrigin = ContovistaModule::contovistaBaseUrl(),
                                                   .deepLinkAllowList = configuredList};
        auto made = std::make_shared<ContovistaJavascriptHandler>(std::move(policy), nullptr);
        made->onReadyJavaScript = script;
        return made;
    });
    const auto validation = handler->validateUrlHandler;
    // Observed so that an accepted signature rebuilds the body, and with it the allow list.
    cx.observedObject(validation);

    // The page's own address passes like the configured places (its first load is the host's
    // own choice), and so does an address whose signature the back-end accepted.
    auto allowList = configuredList;
    allowList.push_back(*url);
    // Both conditions are needed: validate stores the address while the check is still running and
    // the flag is down, so a pending or refused address stays off the list.
    if (validation->shouldWhitelistUrl.value() && validation->contovistaUrl.value())
        allowList.push_back(*validation->contovistaUrl.value());

    // Stays empty for a signed page, which therefore has no channel into the app.
    std::optional<std::vector<CoreWebView::MessageHandler>> handlers;
    if (hasBridge) {
        // The closure is held by the view, so it takes a weak pointer and does not prolong the
        // handler's life.
        std::weak_ptr<ContovistaJavascriptHandler> weak = handler;
        handlers = std::vector<CoreWebView::MessageHandler>{
            {ContovistaJavascriptHandler::handlerName, [weak](const std::string& body, WebView* webView) {
                 if (auto bridge = weak.lock())
                     bridge->handleMessage(body, webView);
             }}};
    }

    URLRequest request(*url);
    request.timeoutInterval = 60.0;
    // The error view and the web view share the wantsReload binding: the retry button sets it, and
    // the web view receives it as its reload request.
    AnyView page = CoreWebView{.content = {WebContent::request{request}},
                               .configuration = configuration,
                               .cookies = cookiesForPage(CookieStore::allCookies(), *url),
                               .messageHandler = handlers,
                               .errorView = contovistaLoadErrorView(type, wantsReload.binding(), dismiss),
                               .reload = wantsReload.binding()};
    page = webViewSecurity(page, WebViewSecurity{.allowList = std::move(allowList),
                                                 .openUnknownUrlInExternalBrowser = true,
                                                 // A third party's signed page gets no bridge,
                                                 // but its own scripts run; the bridge turns them
                                                 // on for the finance manager's pages.
                                                 .allowsContentJavaScript = !hasBridge});
    const bool signedPage = type == ContovistaWebViewType::signedUrl;
    page =
        page.navigationTitle(signedPage ? L10n::multi_banking_accounts_connect_account() : "")
            .navigationBarTitleDisplayMode(signedPage ? TitleDisplayMode::inline_ : TitleDisplayMode::large);
    // A signed page has no bridge and so cannot send CLOSE_MODAL; this button gives the user a way
    // to close it.
    if (signedPage)
        page = page.toolbar({ToolbarItemAt(ToolbarPlacement::trailing,
                                           AnyView(CancelButton(dismiss, CancelButton::Title::close)))});
    page = page.onReceive(handler->wantsDismissal.publisher(),
                          std::function<void(const bool&)>([dismiss](const bool& wants) {
                              // A false value, such as the flag's initial state, must not close
                              // the host.
                              if (wants)
                                  dismiss();
                          }));
    // The callback outlives this call of body, so it captures its own copy of the state handle.
    // This needs copies to share one stored value, since the flag is read through the original
    // below.
    auto coverFlag = showValidateUrlError;
    page = page.onReceive(
        validation->showValidateUrlError.publisher(),
        std::function<void(const bool&)>([coverFlag](const bool& shown) { coverFlag.set(shown); }));
    // The refused address covers the whole host as a layer of its own: a cover presented from here
    // would share the presentation level of a page the app presents meanwhile (the signed page),
    // and closing one would close the other.
    AnyView refused;
    // Without an error the layer stays an empty view. With one, the unlimited frame makes it fill
    // the host, so the page beneath is fully covered.
    if (showValidateUrlError.get())
        refused = contovistaValidationErrorView(dismiss, showValidateUrlError.binding()).frame(
            FrameSpec{.maxWidth = infinity, .maxHeight = infinity});
    // Later children are drawn on top, so the error layer has to follow the page.
    return ZStack({page, refused}).accessibilityIdentifier("finance_manager_page");
}

} // namespace hvk
