#pragma once
// The screen every web page and HTML document is shown in: the web view with its chrome, and an
// error layer with a retry button while loading fails. The security settings come from the
// environment (`webViewSecurity`).
#include "VestrelCore/UI/WebContent.h"
#include "net/HTTPCookie.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct CoreWebView {
    using MessageHandler = std::pair<std::string, std::function<void(const std::string& body)>>;

    WebContent content;
    std::optional<std::vector<HTTPCookie>> cookies = std::nullopt;
    std::optional<std::vector<MessageHandler>> messageHandler = std::nullopt;
    std::optional<AnyView> errorView = std::nullopt;
    /// Set true to reload the page; the web view sets it back.
    Binding<bool> reload = Binding<bool>::constant(false);
    bool shouldShowBackButton = false;
    Binding<bool> cancelButtonTapped = Binding<bool>::constant(false);
    /// Run in the page while the owner signals cancel.
    std::optional<std::string> actionString = std::nullopt;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
