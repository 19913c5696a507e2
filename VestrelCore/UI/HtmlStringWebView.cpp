#include "VestrelCore/UI/HtmlStringWebView.h"

#include "dispatch/MainQueue.h"
#include "reactive/Published.h"
#include "ui/Views.h"
#include "webview/WebView.h"
#include "xml/HTMLImport.h"

#include <limits>
#include <map>
#include <memory>

namespace hvk {

namespace {

void appendEscapedHtml(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
}

// The page's own look only: the imported text keeps its line breaks and the bullets' tabs, and
// follows the device's appearance.
const char* const plainPageHead =
    "<!doctype html><html><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
    "<style>:root{color-scheme:light dark}body{margin:8px;font-family:system-ui,sans-serif;"
    "white-space:pre-wrap;tab-size:3;overflow-wrap:anywhere}</style></head><body>";

/// One web view for the life of the view; its frame is what the browser shows.
class PlainWebViewHost final : public ObservableObject {
public:
    PlainWebViewHost() {
        auto configuration = std::make_shared<WebViewConfiguration>();
        // The string is outside input: nothing of it may run, whatever the import lets through.
        configuration->defaultWebpagePreferences.allowsContentJavaScript = false;
        webView = WebView::make(std::move(configuration));
    }
    /// Starts observing the web view's frame; after construction, so the weak self is valid.
    void observeFrame(const std::shared_ptr<PlainWebViewHost>& self) {
        std::weak_ptr<PlainWebViewHost> weak = self;
        webView->setFrameObserver([weak] {
            if (auto host = weak.lock())
                host->frame = host->webView->frame();
        });
    }

    std::shared_ptr<WebView> webView;
    Published<WebView::Frame> frame{this, WebView::Frame{}};
    /// The last document the import could read, and the string it came from.
    std::string lastInput;
    std::optional<std::string> lastDocument;
};

/// Observes the frame in a view of its own, so that a change of the frame (the load's own
/// progress) renders only this part and never loads the string again.
struct PlainWebViewFrame {
    std::shared_ptr<PlainWebViewHost> host;

    AnyView body(ViewContext& cx) const {
        const auto frame = cx.observedObject(host).frame.value();
        std::map<std::string, std::string> properties{
            {"src", frame.source},
            {"load", std::to_string(frame.loadCount)},
            {"script", frame.script},
            {"script-count", std::to_string(frame.scriptCount)},
            {"content", "html"},
            {"allowsContentJavaScript",
             host->webView->configuration()->defaultWebpagePreferences.allowsContentJavaScript ? "true" : "false"},
        };
        FrameSpec fill;
        fill.maxWidth = std::numeric_limits<double>::infinity();
        fill.maxHeight = std::numeric_limits<double>::infinity();
        return NativeView("webView", std::move(properties)).frame(fill).accessibilityIdentifier("html_string_web_view");
    }
};

struct PlainWebViewSlot {
    std::shared_ptr<PlainWebViewHost> host;
};

} // namespace

std::optional<std::string> sanitizedHtmlDocument(std::string_view html) {
    auto runs = importHTML(html);
    if (!runs)
        return std::nullopt;
    std::string page = plainPageHead;
    for (const auto& run : *runs) {
        std::string open;
        std::string close;
        if (!run.link.empty()) {
            open += "<a href=\"";
            appendEscapedHtml(open, run.link);
            open += "\" rel=\"noreferrer\">";
            close = "</a>";
        }
        if (run.bold)
            open += "<b>", close.insert(0, "</b>");
        if (run.italic)
            open += "<i>", close.insert(0, "</i>");
        if (run.underline)
            open += "<u>", close.insert(0, "</u>");
        page += open;
        appendEscapedHtml(page, run.text);
        page += close;
    }
    page += "</body></html>";
    return page;
}

AnyView HtmlStringWebView::body(ViewContext& cx) const {
    auto slot = cx.state<std::shared_ptr<PlainWebViewSlot>>(std::make_shared<PlainWebViewSlot>()).get();
    if (!slot->host) {
        slot->host = std::make_shared<PlainWebViewHost>();
        slot->host->observeFrame(slot->host);
    }
    auto& host = *slot->host;
    if (!host.lastDocument || host.lastInput != htmlString) {
        if (auto document = sanitizedHtmlDocument(htmlString)) {
            host.lastDocument = std::move(document);
            host.lastInput = htmlString;
        } else if (!host.lastDocument) {
            host.lastDocument = sanitizedHtmlDocument("");
        }
    }
    // Every update loads the page again, after the render, as the platform's web view does.
    std::weak_ptr<PlainWebViewHost> weak = slot->host;
    MainQueue::scheduler()->schedule([weak, document = *host.lastDocument] {
        if (auto loading = weak.lock())
            loading->webView->loadHTMLString(document, std::nullopt);
    });
    return PlainWebViewFrame{slot->host};
}

} // namespace hvk
