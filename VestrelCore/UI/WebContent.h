#pragma once
// What a web screen loads and shows, the state one web screen shares with its web view, and the
// security settings a screen puts into the environment for every web view below it.
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "net/URLRequest.h"
#include "reactive/Published.h"
#include "ui/View.h"
#include "webview/Navigation.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

/// Four load states; the web view uses `loading`, `failure` (both without `previous`) and `empty`.
template <class T> struct DataState {
    struct loading {
        std::optional<T> previous;
    };
    struct data {
        T value;
    };
    struct failure {
        Error error;
        std::optional<T> previous;
    };
    struct empty {};
    std::variant<loading, data, failure, empty> value = empty{};

    template <class Case> bool is() const { return std::holds_alternative<Case>(value); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value); }
};

struct WebContent {
    struct url {
        URL value;
    };
    struct request {
        URLRequest value;
    };
    struct html {
        std::string value;
    };
    std::variant<url, request, html> value;

    template <class Case> bool is() const { return std::holds_alternative<Case>(value); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value); }
};

/// The navigation events a web view reports to its owner (`CoreWebView::NavigationAction`). A
/// reducer that gets one of the two decisions calls its handler exactly once; the other events it
/// only observes.
struct CoreWebViewNavigationAction {
    struct decidePolicy {
        NavigationAction action;
        std::function<void(NavigationActionPolicy)> decisionHandler;
    };
    struct decideResponsePolicy {
        NavigationResponse response;
        std::function<void(NavigationResponsePolicy)> decisionHandler;
    };
    struct didStartProvisionalNavigation {
        Navigation navigation;
    };
    struct didReceiveServerRedirectForProvisionalNavigation {
        Navigation navigation;
    };
    struct didCommit {
        Navigation navigation;
    };
    struct didFinish {
        Navigation navigation;
    };
    struct didFailProvisionalNavigation {
        Navigation navigation;
        Error error;
    };
    struct didFail {
        Navigation navigation;
        Error error;
    };
    std::variant<decidePolicy, decideResponsePolicy, didStartProvisionalNavigation,
                 didReceiveServerRedirectForProvisionalNavigation, didCommit, didFinish, didFailProvisionalNavigation,
                 didFail>
        value;

    template <class Case> bool is() const { return std::holds_alternative<Case>(value); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value); }
};

using NavigationReducer = std::function<void(const CoreWebViewNavigationAction&)>;

/// One per web screen, made by the screen and handed to its web view through the environment.
class WebViewStateModel final : public ObservableObject {
public:
    Published<DataState<URL>> state{this, DataState<URL>{}};
    Published<bool> canGoBack{this, false};
    Published<bool> goBack{this, false};
    Published<std::optional<URL>> modalPdfUrl{this, std::nullopt};
    Published<std::optional<Data>> pdfData{this, std::nullopt};
    Published<bool> cancelButtonTapped{this, false};
    /// Run in the page while `cancelButtonTapped` is true; publishes nothing.
    std::optional<std::string> javascriptOnCancel;
};

struct WebViewSecurity {
    /// The places pages may lead to: each entry's scheme and host, and its port when it has one.
    std::vector<URL> allowList;
    bool openUnknownUrlInExternalBrowser = false;
    bool allowsContentJavaScript = false;
};

/// The web-view security of the environment; without one above: an empty allow list, no
/// external opening, scripts off.
struct WebViewSecKey {
    using Value = WebViewSecurity;
    static const Value& defaultValue();
};

AnyView webViewSecurity(const AnyView& view, WebViewSecurity security);

} // namespace hvk
