#pragma once
// A web view's configuration: its website data store (cookies and cache of its own, apart from
// the app's REST client), page preferences, the script-message handlers and the trust settings
// of its loads. Shared and changed in place, as web views use it.
#include "foundation/Date.h"
#include "net/HTTPCookieStorage.h"
#include "net/NWPathMonitor.h"
#include "net/URLCache.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class UserContentController;
class WebView;

enum class WebsiteDataType { diskCache, memoryCache, cookies };

class WebsiteDataStore {
public:
    /// The one store web views use unless given another: its cookie jar is not the process's
    /// shared one (the REST client's).
    static std::shared_ptr<WebsiteDataStore> defaultDataStore();
    /// A store of its own that nothing else sees.
    static std::shared_ptr<WebsiteDataStore> nonPersistent();

    WebsiteDataStore();
    const std::shared_ptr<HTTPCookieStorage>& httpCookieStore() const { return cookies_; }
    const std::shared_ptr<URLCache>& urlCache() const { return cache_; }

    /// Removes the data of those types; this store keeps no dates, so everything is removed
    /// whatever `modifiedSince`. `completion` runs before returning.
    void removeData(const std::vector<WebsiteDataType>& types, Date modifiedSince,
                    const std::function<void()>& completion);

private:
    std::shared_ptr<HTTPCookieStorage> cookies_;
    std::shared_ptr<URLCache> cache_;
};

struct ScriptMessage {
    std::string name;
    /// The body the page posted, as JSON text.
    std::string body;
    /// The address of the page that posted it; none for a page given as an HTML string.
    std::optional<URL> frameURL;
    /// False when a frame inside the page posted it.
    bool isMainFrame = true;
};

class ScriptMessageHandler {
public:
    virtual ~ScriptMessageHandler() = default;
    virtual void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message,
                                         WebView* webView) = 0;
};

class UserContentController {
public:
    /// False (and nothing added) when a handler of that name is there already.
    bool add(std::weak_ptr<ScriptMessageHandler> handler, std::string name);
    std::vector<std::string> names() const;
    std::shared_ptr<ScriptMessageHandler> handler(const std::string& name) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::weak_ptr<ScriptMessageHandler>>> handlers_;
};

struct WebpagePreferences {
    bool allowsContentJavaScript = true;
};

struct WebPreferences {
    bool javaScriptCanOpenWindowsAutomatically = false;
};

struct WebViewConfiguration {
    std::shared_ptr<WebsiteDataStore> websiteDataStore = WebsiteDataStore::defaultDataStore();
    WebpagePreferences defaultWebpagePreferences;
    WebPreferences preferences;
    std::shared_ptr<UserContentController> userContentController = std::make_shared<UserContentController>();
    bool allowsInlineMediaPlayback = false;
    /// Trust for the loads, as for the app's other sessions.
    std::vector<std::string> trustAnchorCertificatesPEM;
    bool usesSystemTrustStore = true;
    std::shared_ptr<SimulatedNetwork> network = SimulatedNetwork::shared();
    /// Largest page or part of a page the web view takes.
    std::size_t maxContentBytes = 32 * 1024 * 1024;
};

} // namespace hvk
