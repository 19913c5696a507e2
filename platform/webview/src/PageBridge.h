#pragma once
// What the web view adds to every page it shows: a small script, first in the page, that sends
// the page's navigations (links, forms, script navigations, new windows) to the app instead of
// letting the browser follow them, reports the end of the load, offers the script-message
// handlers and runs the app's scripts; and the content security policy that keeps the page's
// parts on the proxy (no direct loads from other sites) and its own scripts off unless allowed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::webview_detail {

struct BridgeSettings {
    /// The frame's prefix, "/w/<token>/<id>/".
    std::string prefix;
    /// The page's own address (none for an HTML string).
    std::optional<std::string> pageURL;
    std::vector<std::string> handlerNames;
    bool canOpenWindowsAutomatically = false;
    /// Allows the bridge's own scripts where page scripts are off.
    std::string nonce;
};

std::string bridgeScript(const BridgeSettings& settings);
/// The HTML with the bridge as the first thing its head runs (after a doctype, inside <head> or
/// <html> when the page has them).
std::string injectBridge(std::string_view html, const BridgeSettings& settings);
std::string contentSecurityPolicy(bool allowsPageScripts, std::string_view nonce);
/// A JSON string literal of the text (quotes included), safe inside a <script> element.
std::string scriptString(std::string_view text);
bool isHTMLMimeType(std::string_view mimeType);

} // namespace hvk::webview_detail
