#pragma once
// The finance-manager bridge. A page posts {name, payload} to the handler "hooks"; the app
// answers with two scripts, the page script (on "READY") and "window.nativeApi.modalClosed();"
// (on "GO_BACK" and "CLOSE_MODAL", before the host closes). Only the main frame of a page on the
// finance-manager origin is heard. "OPEN_SIGNED" has the address checked by the back-end and
// then opens it as "//signed-url"; "DEEP_LINK" presents an internal route, or an address of the
// allow list, full screen; any other address is refused.
#include "VestrelContovista/Models/ContovistaSearch.h"
#include "VestrelCore/Loading/Provider.h"
#include "foundation/URL.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class WebView;

/// Has a signed address checked and, once the back-end accepts it, opens it.
class ContovistaValidateUrlHandler final : public ObservableObject,
                                           public std::enable_shared_from_this<ContovistaValidateUrlHandler> {
public:
    using ValidateProvider = Provider<VerifyUrlRequestBody, Void>;
    /// What opening the checked address does (default: present "//signed-url" full screen).
    using Open = std::function<void(const URL&)>;

    /// `provider` none: one over the finance-manager client with the default configuration.
    static std::shared_ptr<ContovistaValidateUrlHandler>
    make(std::shared_ptr<ValidateProvider> provider = nullptr, Open open = nullptr);

    /// The address of the latest "OPEN_SIGNED"; none when its text is no address.
    Published<std::optional<URL>> contovistaUrl{this, std::nullopt};
    /// True from the first failed check on.
    Published<bool> showValidateUrlError{this, false};
    /// True while `contovistaUrl` passed its check.
    Published<bool> shouldWhitelistUrl{this, false};
    std::shared_ptr<ValidateProvider> validateUrlProvider;

    /// Starts the check of one address (as received) and its signature.
    void validate(const std::string& url, const std::string& signature);
    void observeValidationSuccess();
    void observeValidationFailure();
    void openValidatedUrl();

    ContovistaValidateUrlHandler(std::shared_ptr<ValidateProvider> provider, Open open);

private:
    Open open_;
    CancellableSet cancellables_;
};

class ContovistaJavascriptHandler final : public ObservableObject {
public:
    /// Where the bridge may be spoken from and where a deep link may lead.
    struct Policy {
        /// The finance-manager address: only pages of its scheme, host and port are heard.
        std::optional<URL> allowedOrigin;
        /// Web addresses a deep link may present (scheme and host compared).
        std::vector<URL> deepLinkAllowList;
    };
    /// Presents a route or address full screen (default: the app's root navigation model).
    using Present = std::function<void(const URL&)>;
    /// Who posted a message: the address of the page shown and how to run a script in it.
    struct Sender {
        std::optional<URL> pageUrl;
        std::function<void(const std::string& script)> evaluate;
    };

    /// `validateUrlHandler` none: a new one over the finance-manager client.
    ContovistaJavascriptHandler(Policy policy,
                                std::shared_ptr<ContovistaValidateUrlHandler> validateUrlHandler,
                                Present present = nullptr);

    Published<bool> wantsDismissal{this, false};
    const std::shared_ptr<ContovistaValidateUrlHandler> validateUrlHandler;
    std::optional<std::string> onReadyJavaScript;

    /// `body`: the message as JSON text; `webView`: the sender (none: ignored).
    void handleMessage(const std::string& body, WebView* webView);
    void handleMessage(const std::string& body, const Sender& sender);

    static constexpr const char* handlerName = "hooks";
    static constexpr const char* modalClosedScript = "window.nativeApi.modalClosed();";

private:
    bool isHeard(const Sender& sender) const;
    bool mayDeepLink(const URL& url) const;

    Policy policy_;
    Present present_;
};

} // namespace hvk
