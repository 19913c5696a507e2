#include "WebAuthBridge.h"

#include "authsession/WebAuthenticationSession.h"
#include "shell/BrowserHost.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace hvk {

namespace {

/// The sheets the page shows, by number; each completion runs once.
class PageWebAuthenticationPresenter final : public WebAuthenticationPresenter {
public:
    explicit PageWebAuthenticationPresenter(BrowserHost& host)
        : host_(host) {}

    bool present(const WebAuthenticationRequest& request, Completion completion) override {
        std::int64_t id = 0;
        {
            std::lock_guard lock(mutex_);
            id = ++next_;
            open_[id] = std::move(completion);
            urls_[request.url.absoluteString()] = id;
        }
        host_.postPanelMessage(JSONEncoder().encode(JSONValue::object({
            {"t", JSONValue::string("webauth-present")},
            {"id", JSONValue::number(std::to_string(id))},
            {"url", JSONValue::string(request.url.absoluteString())},
        })));
        return true;
    }

    void dismiss(const URL& url) override {
        std::int64_t id = 0;
        {
            std::lock_guard lock(mutex_);
            auto found = urls_.find(url.absoluteString());
            if (found == urls_.end())
                return;
            id = found->second;
            urls_.erase(found);
            open_.erase(id);
        }
        host_.postPanelMessage(JSONEncoder().encode(JSONValue::object({
            {"t", JSONValue::string("webauth-dismiss")},
            {"id", JSONValue::number(std::to_string(id))},
        })));
    }

    void end(const JSONValue& message, bool cancelled) {
        const auto* idText = message["id"] ? message["id"]->numberText() : nullptr;
        if (!idText)
            return;
        Completion completion;
        {
            std::lock_guard lock(mutex_);
            auto found = open_.find(std::atoll(idText->c_str()));
            if (found == open_.end())
                return;
            completion = std::move(found->second);
            open_.erase(found);
            std::erase_if(urls_,
                          [&](const auto& entry) { return entry.second == std::atoll(idText->c_str()); });
        }
        if (cancelled) {
            completion(std::nullopt, Error(WebAuthenticationSessionError{
                                         WebAuthenticationSessionError::Code::canceledLogin}));
            return;
        }
        const auto* url = message["url"] ? message["url"]->stringValue() : nullptr;
        auto parsed = url ? URL::parse(*url) : std::nullopt;
        if (!parsed) {
            completion(std::nullopt, Error(WebAuthenticationSessionError{
                                         WebAuthenticationSessionError::Code::canceledLogin}));
            return;
        }
        completion(std::move(parsed), std::nullopt);
    }

private:
    BrowserHost& host_;
    std::mutex mutex_;
    std::int64_t next_ = 0;
    std::map<std::int64_t, Completion> open_;
    std::map<std::string, std::int64_t> urls_;
};

} // namespace

std::vector<std::string> webAuthFrameOrigins() {
    const char* issuer = std::getenv("HVK_OIDC_ISSUER");
    auto url = issuer ? URL::parse(issuer) : std::nullopt;
    if (!url || !url->scheme() || !url->host() || (*url->scheme() != "http" && *url->scheme() != "https"))
        return {};
    std::string origin = *url->scheme() + "://" + *url->host();
    if (auto port = url->port())
        origin += ":" + std::to_string(*port);
    return {origin};
}

std::string webAuthCallbackAddress(const BrowserHost& host) {
    // The host's address carries the page's access token in its query: the callback never does.
    auto address = URL::parse(host.address());
    std::string base = "http://127.0.0.1";
    if (address && address->host() && address->port())
        base = "http://" + *address->host() + ":" + std::to_string(*address->port());
    return base + "/oauth/callback.html";
}

void connectWebAuthentication(BrowserHost& host) {
    auto presenter = std::make_shared<PageWebAuthenticationPresenter>(host);
    std::weak_ptr<PageWebAuthenticationPresenter> weak = presenter;
    host.onPanelMessage("webauth-callback", [weak](const JSONValue& message) {
        if (auto self = weak.lock())
            self->end(message, false);
    });
    host.onPanelMessage("webauth-cancel", [weak](const JSONValue& message) {
        if (auto self = weak.lock())
            self->end(message, true);
    });
    WebAuthenticationSession::setPresenter(presenter);
}

void offerWebAuthCallback(const BrowserHost& host) {
    setenv("HVK_OIDC_REDIRECT_URI", webAuthCallbackAddress(host).c_str(), 0);
}

} // namespace hvk
