#pragma once
// One page of the finance-manager web application: loaded with the theme item and the session
// cookies of its own host in the core web view, with the bridge "hooks" (not for a signed page,
// which is a third party's), the title, close button and load-error view of its kind, and the
// validation-error cover of a refused signed address.
#include "VestrelContovista/WebView/ContovistaWebViewType.h"
#include "foundation/URL.h"
#include "net/HTTPCookie.h"
#include "ui/Binding.h"
#include "ui/Environment.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct WebViewConfiguration;
class WebsiteDataStore;

/// The one website data store of every finance-manager page: a cookie jar and cache apart from
/// the REST client's, made on first use.
const std::shared_ptr<WebsiteDataStore>& financeManagerWebsiteDataStore();
/// A new web-view configuration over that store (each page has its own script handlers).
std::shared_ptr<WebViewConfiguration> makeFinanceManagerWebViewConfiguration();

/// Whether the cookie's domain matches `url`'s host (host-only: equal; domain: it or a subdomain).
bool cookieDomainMatches(const HTTPCookie& cookie, const URL& url);

/// The cookies of `cookies` that domain-match `url`'s host.
std::vector<HTTPCookie> cookiesForPage(const std::vector<HTTPCookie>& cookies, const URL& url);

/// What covers a finance-manager page whose signed address the back-end refused. Its button
/// takes the cover away (`isShown` false) and closes the host; a host that nothing presented or
/// pushed (a tab's root) stays, and its page shows again.
AnyView contovistaValidationErrorView(DismissAction dismiss, Binding<bool> isShown);

struct ContovistaNavigationWrapper {
    URL baseUrl;
    std::optional<std::string> script;
    ContovistaWebViewType type = ContovistaWebViewType::other;

    ContovistaNavigationWrapper(URL baseUrl, std::optional<std::string> script, ContovistaWebViewType type);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
