#pragma once
// The screen every web page and HTML document is shown in: the guarded web view with its
// chrome, a loading layer while a page loads, and an error layer with a retry button while
// loading fails. PDF links that would open a window show in the PDF sheet, PDF answers in the
// document sheet. The security settings come from the environment (`webViewSecurity`).
#include "VestrelCore/UI/WKWebViewWrapper.h"
#include "VestrelCore/UI/WebContent.h"
#include "net/HTTPCookie.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct CoreWebView {
    using NavigationAction = CoreWebViewNavigationAction;
    using MessageHandler = WebMessageHandler;

    WebContent content;
    /// None: the web view's shared default.
    std::shared_ptr<WebViewConfiguration> configuration = nullptr;
    std::optional<std::vector<HTTPCookie>> cookies = std::nullopt;
    /// None: the web view's default reducer.
    NavigationReducer navigationReducer = nullptr;
    std::optional<std::vector<MessageHandler>> messageHandler = std::nullopt;
    /// Replaces the built-in error layer.
    std::optional<AnyView> errorView = std::nullopt;
    /// Set true to reload the page; the web view sets it back.
    Binding<bool> reload = Binding<bool>::constant(false);
    bool shouldShowBackButton = false;
    Binding<bool> cancelButtonTapped = Binding<bool>::constant(false);
    /// Run in the page when the owner signals cancel.
    std::optional<std::string> actionString = std::nullopt;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
