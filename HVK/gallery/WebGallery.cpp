/*
 * Builds screens around CoreWebView, either a list of prepared states or one page at an address
 * given in the query. webGalleryPage chooses between them; statesIndex makes a link for each
 * state, whose closure builds the web view only when it is called. A state comes from what is set
 * on the view before it is wrapped: a navigation reducer that holds or refuses answers, an error
 * view, a message handler or an address off the allow list. All security settings come from
 * allowing.
 */
#include "WebGallery.h"

#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/UI/CoreWebView.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

// Built-in markup without outside resources, so the states that use it do not depend on a server.
const char* const samplePage = R"HTML(<!doctype html>
<html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>
  :root { color-scheme: light dark; font-family: system-ui, sans-serif; }
  body { margin: 0; padding: 20px; line-height: 1.45; }
  h1 { font-size: 22px; margin: 0 0 12px; }
  a { color: #1f6feb; }
  .card { border: 1px solid #8884; border-radius: 12px; padding: 14px; margin-top: 16px; }
</style></head>
<body>
  <h1>Your e-bill</h1>
  <p>Electricity, December: <strong>CHF 84.20</strong>, due on 31 January.</p>
  <div class="card">
    <p>Questions about this bill? Call us: <a href="tel:+41800000000">0800 000 000</a></p>
    <p><a href="https://foreign.example/offer">An offer on another site</a> (not allowed: nothing happens)</p>
  </div>
</body></html>)HTML";

// The first button needs a handler registered under the name "gallery", as MessagesPage does; the
// name has to change in both places and in the cancel script together.
const char* const messagesPage = R"HTML(<!doctype html>
<html><head><style>:root { color-scheme: light dark; font-family: system-ui, sans-serif; } body { padding: 20px; }
button { font: inherit; padding: 10px 16px; border-radius: 10px; }</style></head>
<body>
  <h1 style="font-size:20px">Talking to the app</h1>
  <p>The button posts a message to the app's handler "gallery".</p>
  <button id="post" onclick="window.webkit.messageHandlers.gallery.postMessage({greeting: 'Hello from the page', n: 1})">Post a message</button>
  <p>A script of the page tries to leave for a site that is not allowed:</p>
  <button id="leave" onclick="location.href = 'https://foreign.example/away'">Leave by script</button>
  <button id="open" onclick="window.open('https://foreign.example/window')">Open a window</button>
</body></html>)HTML";

/// A page with a script-message handler and a cancel script that the owner's button runs.
struct MessagesPage {
    AnyView body(ViewContext& cx) const {
        auto& received = cx.state<std::string>("No message yet");
        auto& cancel = cx.state<bool>(false);
        CoreWebView page{.content = {WebContent::html{messagesPage}}};
        // The handler is called after body has returned, so it takes its own copy of the state
        // handle. Setting it changes the text above the page.
        auto shown = received;
        page.messageHandler = std::vector<CoreWebView::MessageHandler>{
            {"gallery", [shown](const std::string& body, WebView*) { shown.set(body); }}};
        // Each tap flips the flag, so the button alternates between "Cancel" and "Cancelled". The
        // script reports through the same handler as the page, which makes its run visible in the
        // text.
        page.cancelButtonTapped = cancel.binding();
        page.actionString = "window.webkit.messageHandlers.gallery.postMessage('The cancel script ran')";
        return VStack({.alignment = HAlign::leading, .spacing = 8},
                      {
                          Text(received.get()).accessibilityIdentifier("gallery_web_message").padding(Edges::horizontal),
                          Button(cancel.get() ? "Cancelled" : "Cancel", [cancel] { cancel.set(!cancel.get()); })
                              .accessibilityIdentifier("gallery_web_cancel")
                              .padding(Edges::horizontal),
                          AnyView(page),
                      });
    }
};

/// Holds every answer undecided, so the page stays in its loading state.
NavigationReducer holdingAnswers() {
    // The list is shared because the reducer can be copied and its call is const: all copies
    // append to the same list, which lives as long as one of them. Each call of holdingAnswers
    // makes a new list, so two openings share nothing.
    auto held = std::make_shared<std::vector<std::function<void(NavigationResponsePolicy)>>>();
    return [held](const CoreWebViewNavigationAction& action) {
        // The request has to be allowed, because the decision about the response comes only after
        // it; without that there would be no answer to hold.
        if (auto* decide = action.as<CoreWebViewNavigationAction::decidePolicy>())
            decide->decisionHandler(NavigationActionPolicy::allow);
        else if (auto* response = action.as<CoreWebViewNavigationAction::decideResponsePolicy>())
            held->push_back(response->decisionHandler);
    };
}

/// Refuses every answer: the load fails.
NavigationReducer refusingAnswers() {
    // The request passes and only the response is cancelled, so the load gets as far as an answer
    // and then fails. Both failure states use this reducer and differ only in whether an error
    // view is set.
    return [](const CoreWebViewNavigationAction& action) {
        if (auto* decide = action.as<CoreWebViewNavigationAction::decidePolicy>())
            decide->decisionHandler(NavigationActionPolicy::allow);
        else if (auto* response = action.as<CoreWebViewNavigationAction::decideResponsePolicy>())
            response->decisionHandler(NavigationResponsePolicy::cancel);
    };
}

// The prepared states and the guarded page all go through here, so a changed flag reaches every
// screen of the gallery; only the allow list differs.
WebViewSecurity allowing(std::vector<URL> allowList) {
    return WebViewSecurity{.allowList = std::move(allowList),
                           .openUnknownUrlInExternalBrowser = false,
                           .allowsContentJavaScript = false};
}

AnyView stateScreen(const std::string& title, CoreWebView page, WebViewSecurity security) {
    return webViewSecurity(AnyView(std::move(page)), std::move(security)).navigationTitle(title);
}

CoreWebView htmlPage() {
    CoreWebView page{.content = {WebContent::html{samplePage}}};
    return page;
}

AnyView stateLink(const std::string& title, const std::string& identifier, std::function<AnyView()> screen) {
    return NavigationLink(Text(title).accessibilityIdentifier(identifier), std::move(screen));
}

AnyView statesIndex() {
    // The result is dereferenced without a check, which holds only because the text is a fixed,
    // valid address. The closures capture copies, since they run after this function has returned.
    auto bank = *URL::parse("https://bank.example");
    return List({
               stateLink("A page", "gallery_web_page", [bank] {
                   return stateScreen("A page", htmlPage(), allowing({bank}));
               }),
               stateLink("Loading", "gallery_web_loading", [bank] {
                   auto page = htmlPage();
                   page.navigationReducer = holdingAnswers();
                   return stateScreen("Loading", page, allowing({bank}));
               }),
               stateLink("Failed load", "gallery_web_failure", [bank] {
                   auto page = htmlPage();
                   page.navigationReducer = refusingAnswers();
                   return stateScreen("Failed load", page, allowing({bank}));
               }),
               stateLink("Own error view", "gallery_web_custom_error", [bank] {
                   auto page = htmlPage();
                   page.navigationReducer = refusingAnswers();
                   page.errorView = AnyView(VStack({.alignment = HAlign::center, .spacing = 8},
                                                   {Spacer(), Text("The statement is not available right now."),
                                                    Spacer()})
                                                .accessibilityIdentifier("gallery_web_own_error"));
                   return stateScreen("Own error view", page, allowing({bank}));
               }),
               stateLink("Script messages", "gallery_web_messages", [bank] {
                   return webViewSecurity(AnyView(MessagesPage{}), allowing({bank})).navigationTitle("Script messages");
               }),
               stateLink("Address not allowed", "gallery_web_refused", [bank] {
                   // The only prepared state that starts from an address instead of built-in
                   // markup. The address is not in the list passed below, which is the point of
                   // the state.
                   CoreWebView page{.content = {WebContent::url{*URL::parse("https://foreign.example/")}}};
                   return stateScreen("Address not allowed", page, allowing({bank}));
               }),
           })
        .navigationTitle("Web views")
        .accessibilityIdentifier("gallery_web_index");
}

/// The guarded page with a retry that works: the screen owns its reload signal.
struct GuardedPage {
    URL address;
    std::vector<URL> allowList;
    AnyView body(ViewContext& cx) const {
        // The screen keeps the flag and the web view gets a binding to it, so both work on the
        // same value.
        auto& reload = cx.state<bool>(false);
        CoreWebView screen{.content = {WebContent::url{address}}};
        screen.reload = reload.binding();
        screen.shouldShowBackButton = true;
        return webViewSecurity(modalContext(AnyView(screen), ModalContext::modal), allowing(allowList))
            .navigationTitle("Guarded page");
    }
};

// The first item of that name wins, and later ones are ignored. The result is empty when the
// address has no query or no such item.
std::optional<std::string> queryValue(const URL& url, const std::string& name) {
    auto items = URLComponents(url).queryItems();
    if (!items)
        return std::nullopt;
    for (const auto& item : *items)
        if (item.name == name)
            return item.value;
    return std::nullopt;
}

} // namespace

// There are three outcomes: without a "url" item the index of states, with one that cannot be
// parsed no page at all, and otherwise the guarded page for that address.
std::optional<AnyView> webGalleryPage(const URL& url) {
    auto address = queryValue(url, "url");
    if (!address)
        return NavigationStack(statesIndex());
    auto page = URL::parse(*address);
    if (!page)
        return std::nullopt;
    // Takes at most one entry, because queryValue stops at the first "allow" item. If it is
    // missing or cannot be parsed the list stays empty and the page is still built; the page's own
    // address is not added by itself.
    std::vector<URL> allowList;
    if (auto allow = queryValue(url, "allow"))
        if (auto entry = URL::parse(*allow))
            allowList.push_back(*entry);
    return NavigationStack(AnyView(GuardedPage{*page, allowList}));
}

} // namespace hvk::gallery
