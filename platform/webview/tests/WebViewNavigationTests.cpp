/*
 * Runs a real web view and its proxy against a local test server, while a fake browser plays the
 * frame that shows the page. A load passes the delegate's decision, goes to the server and ends in
 * a commit, which gives the frame a source address on the proxy; the test then fetches that
 * address and posts what the page would report. The delegate writes down what it is told in one
 * event list, which the tests compare and wait on. Results arrive through the main queue, so a
 * test has to pump it before it looks. The list keeps old entries, so it is cleared between loads.
 */
#include "WebViewTestSupport.h"

#include "net/HTTPCookieStorage.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace hvk {
namespace {

using namespace webviewtest;

// Serves the site over plain http on the loopback address, so no certificates come into play.
// Tests adjust the configuration or swap the delegate before they call make().
class WebViewNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        site.route("GET", "/page", TestResponse{.status = 200,
                                                .headers = {{"Content-Type", "text/html; charset=utf-8"},
                                                            {"Set-Cookie", "web=1; Path=/"}},
                                                .body = "<!doctype html><html><head></head><body>Hello page</body></html>"});
        site.route("GET", "/second", TestResponse{.status = 200, .headers = {{"Content-Type", "text/html"}},
                                                  .body = "<p>Second</p>"});
        // /r1 leads over /r2 to /page, a chain that ends, while /loop and /loop2 point at each
        // other without end.
        site.route("GET", "/r1", TestResponse{.status = 302, .headers = {{"Location", "/r2"}}, .body = ""});
        site.route("GET", "/r2", TestResponse{.status = 301, .headers = {{"Location", "/page"}}, .body = ""});
        site.route("GET", "/loop", TestResponse{.status = 302, .headers = {{"Location", "/loop2"}}, .body = ""});
        site.route("GET", "/loop2", TestResponse{.status = 302, .headers = {{"Location", "/loop"}}, .body = ""});
        site.route("GET", "/img.png", TestResponse{.status = 200, .headers = {{"Content-Type", "image/png"}},
                                                   .body = "PNG"});
        site.start();
        proxy.start();
        // Each test gets a cookie store of its own, kept apart from the shared jar, so the cookie
        // set by /page cannot leak into the next test.
        configuration->websiteDataStore = WebsiteDataStore::nonPersistent();
    }
    void TearDown() override {
        // The web view was given a plain pointer to the proxy, so it is let go before the proxy
        // stops.
        webView.reset();
        proxy.stop();
        site.stop();
    }

    // The configuration and the delegate are handed over here, so a test that replaces the
    // delegate object must do it first. Changing the delegate's policy function later still works,
    // as the object stays the same.
    std::shared_ptr<WebView> make() {
        webView = WebView::make(configuration, MainQueue::scheduler(), &proxy);
        webView->setNavigationDelegate(delegate);
        webView->setUIDelegate(delegate);
        return webView;
    }
    std::string frameURL(const std::string& rest) {
        // The frame's prefix is the one the web view's first page was shown under.
        auto source = webView->frame().source;
        auto at = source.find("/http/");
        return source.substr(0, at + 1) + rest;
    }
    std::string pathOf(const std::string& path) { return "http/127.0.0.1:" + std::to_string(site.port()) + path; }
    // Looks at the whole event list, so an outcome left from an earlier load makes it true at
    // once. Clear the events before waiting for another load.
    bool settled() { return delegate->has("commit") || delegate->has("fail"); }

    TestServer site{TestServer::Scheme::http};
    WebViewProxy proxy;
    std::shared_ptr<WebViewConfiguration> configuration = std::make_shared<WebViewConfiguration>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<WebView> webView;
    FakeFrame browser;
};

TEST_F(WebViewNavigation, APageIsDecidedLoadedShownWithTheBridgeAndFinishedByTheFrame) {
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"action " + site.url("/page"), "start", "response", "commit"}));
    ASSERT_EQ(delegate->responses.size(), 1u);
    EXPECT_EQ(delegate->responses[0].httpResponse()->statusCode, 200);
    EXPECT_TRUE(delegate->responses[0].canShowMIMEType);
    // The delegate decides on the response with the body already in hand, not just the headers.
    EXPECT_EQ(stringFromData(delegate->responses[0].body).find("Hello page") != std::string::npos, true);
    EXPECT_EQ(webView->frame().loadCount, 1u);
    EXPECT_TRUE(webView->isLoading()) << "the page has not told its end yet";

    auto shown = browser.get(webView->frame().source);
    EXPECT_EQ(shown.status, 200) << shown.error;
    EXPECT_NE(shown.body.find("Hello page"), std::string::npos);
    EXPECT_NE(shown.body.find("<head><script nonce="), std::string::npos);
    ASSERT_TRUE(shown.header("Content-Security-Policy"));
    EXPECT_NE(shown.header("Content-Security-Policy")->find("default-src 'self'"), std::string::npos);
    EXPECT_EQ(site.requests("/page").size(), 1u) << "the frame is given the page the app loaded, not a new load";

    // A page knows itself by its path on the proxy, so the reported href needs the prefix without
    // the origin: first everything before "/w/" is dropped, then everything after the slash that
    // precedes "http/".
    auto prefix = webView->frame().source.substr(webView->frame().source.find("/w/"));
    prefix = prefix.substr(0, prefix.find("/http/") + 1);
    // Commit means the content is ready for the frame; finish waits for this load event from the
    // page. Without the post the view would go on loading.
    EXPECT_EQ(browser.post(frameURL("_/event"), "t=load&href=" + prefix + pathOf("/page")).status, 204);
    ASSERT_TRUE(pumpUntil([&] { return delegate->has("finish"); }));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_TRUE(webView->hasOnlySecureContent()) << "http to the loopback address counts as secure";
}

TEST_F(WebViewNavigation, EveryServerRedirectIsAskedAboutAndTheLastAddressIsShown) {
    make()->load(URLRequest(*URL::parse(site.url("/r1"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    // The chain is one navigation: a single start and a single response, with a fresh decision
    // after each redirect and before the next address is loaded.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"action " + site.url("/r1"), "start", "redirect",
                                                          "action " + site.url("/r2"), "redirect",
                                                          "action " + site.url("/page"), "response", "commit"}));
    EXPECT_EQ(webView->url()->absoluteString(), site.url("/page"));
    EXPECT_NE(webView->frame().source.find(pathOf("/page")), std::string::npos);
}

TEST_F(WebViewNavigation, ARedirectLoopEndsInAFailureNotAHang) {
    make()->load(URLRequest(*URL::parse(site.url("/loop"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    ASSERT_TRUE(delegate->failure);
    auto* error = delegate->failure->as<WebViewError>();
    ASSERT_TRUE(error) << delegate->failure->description();
    EXPECT_EQ(error->code, WebViewError::Code::tooManyRedirects);
    EXPECT_FALSE(delegate->has("commit"));
    // The loop is noticed when /loop comes up again, before it is requested a second time, so the
    // server sees it once.
    EXPECT_EQ(site.requests("/loop").size(), 1u);
    EXPECT_EQ(webView->frame().loadCount, 0u) << "nothing is shown";
}

TEST_F(WebViewNavigation, ARedirectTheDelegateRefusesFailsTheLoad) {
    // localhost reaches the same server under another host name. The target would answer if asked,
    // so an empty request list proves that the refusal stopped the load.
    site.route("GET", "/away", TestResponse{.status = 302,
                                            .headers = {{"Location", "http://localhost:" + std::to_string(site.port()) + "/page"}},
                                            .body = ""});
    delegate->actionPolicy = [](const NavigationAction& action) {
        return action.request.url->host() == "127.0.0.1" ? NavigationActionPolicy::allow : NavigationActionPolicy::cancel;
    };
    make()->load(URLRequest(*URL::parse(site.url("/away"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    ASSERT_TRUE(delegate->failure);
    ASSERT_TRUE(delegate->failure->is<WebViewError>());
    EXPECT_EQ(delegate->failure->as<WebViewError>()->code, WebViewError::Code::frameLoadInterruptedByPolicyChange);
    EXPECT_TRUE(site.requests("/page").empty()) << "the refused address is never loaded";
}

TEST_F(WebViewNavigation, AFirstLoadTheDelegateRefusesStartsNothing) {
    delegate->actionPolicy = [](const NavigationAction&) { return NavigationActionPolicy::cancel; };
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return !delegate->actions.empty(); }));
    // A refusal at this stage sends no further event to wait for. The short run gives a wrongly
    // sent start or failure time to show up.
    MainQueue::shared().runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"action " + site.url("/page")}));
    EXPECT_TRUE(site.requests("/page").empty());
}

TEST_F(WebViewNavigation, ARefusedNavigationLeavesTheLoadInProgressAloneAndAnAllowedOneReplacesIt) {
    // The delay keeps the load open long enough for a second navigation to arrive in the middle of
    // it.
    site.route("GET", "/slow", TestResponse{.status = 200, .headers = {{"Content-Type", "text/html"}}, .body = "slow",
                                            .delay = std::chrono::milliseconds(300)});
    delegate->actionPolicy = [](const NavigationAction& action) {
        return action.request.url->host() == "127.0.0.1" ? NavigationActionPolicy::allow : NavigationActionPolicy::cancel;
    };
    make()->load(URLRequest(*URL::parse(site.url("/slow"))));
    ASSERT_TRUE(pumpUntil([&] { return delegate->has("start"); }));
    // The decision about the new address comes before the running load is touched. Refusing it
    // therefore cancels nothing, and /slow still commits.
    webView->load(URLRequest(*URL::parse("https://foreign.example/")));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    EXPECT_TRUE(delegate->has("commit"));
    EXPECT_FALSE(delegate->has("fail"));
    EXPECT_EQ(webView->url()->absoluteString(), site.url("/slow"));

    delegate->events.clear();
    webView->load(URLRequest(*URL::parse(site.url("/slow"))));
    ASSERT_TRUE(pumpUntil([&] { return delegate->has("start"); }));
    webView->load(URLRequest(*URL::parse(site.url("/second"))));
    // This waits for the commit alone: the cancelled slow load reports a failure too, and
    // settled() would already be content with that.
    ASSERT_TRUE(pumpUntil([&] { return delegate->has("commit"); }));
    ASSERT_TRUE(delegate->failure && delegate->failure->is<URLError>());
    EXPECT_EQ(delegate->failure->as<URLError>()->code, URLError::Code::cancelled) << "the slow load gave way";
    EXPECT_EQ(webView->url()->absoluteString(), site.url("/second"));
}

TEST_F(WebViewNavigation, ADecisionHandlerDroppedUncalledCancels) {
    // Takes the handler by value and lets it go without a call, so its destruction is the only
    // sign the web view gets. It has to count that as a refusal, or the navigation would hang
    // undecided.
    struct Dropping : RecordingDelegate {
        void decidePolicyForNavigationAction(WebView&, const NavigationAction&,
                                             std::function<void(NavigationActionPolicy)>) override {
            events.push_back("dropped");
        }
    };
    auto dropping = std::make_shared<Dropping>();
    delegate = dropping;
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    // No event follows the drop, so the queue runs for a fixed time.
    MainQueue::shared().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(dropping->events, (std::vector<std::string>{"dropped"}));
    EXPECT_FALSE(webView->isLoading());
}

TEST_F(WebViewNavigation, LinksOfThePageAreDecidedAndFollowedOrRefusedInPlace) {
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    delegate->events.clear();
    // Only /second is allowed from here on, so one policy serves both the followed and the refused
    // link.
    delegate->actionPolicy = [](const NavigationAction& action) {
        return action.request.url->path() == "/second" ? NavigationActionPolicy::allow : NavigationActionPolicy::cancel;
    };
    // The page's clicks reach the proxy at "_/nav", with the target in u and the wish for a new
    // window in blank. An allowed link ends at the target's own frame path, which relative
    // addresses in the new page need to resolve correctly.
    auto allowed = browser.get(frameURL("_/nav?u=" + site.url("/second") + "&kind=link&blank=0"));
    EXPECT_EQ(allowed.status, 200);
    EXPECT_NE(allowed.body.find("Second"), std::string::npos);
    EXPECT_NE(allowed.finalURL.find(pathOf("/second")), std::string::npos) << "the frame shows the page's own path";
    // Clearing the events left the action list alone, so it still holds the first load, and the
    // link is the last entry.
    ASSERT_GE(delegate->actions.size(), 2u);
    EXPECT_EQ(delegate->actions.back().navigationType, NavigationType::linkActivated);
    ASSERT_TRUE(delegate->actions.back().targetFrame);
    EXPECT_TRUE(webView->canGoBack());

    delegate->events.clear();
    auto refused = browser.get(frameURL("_/nav?u=https%3A%2F%2Fforeign.example%2F&kind=link&blank=0"));
    // On a 204 answer a browser stays on the document it has, so a refused link leaves the page in
    // place.
    EXPECT_EQ(refused.status, 204) << "the frame keeps its page";
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"action https://foreign.example/"}));

    delegate->events.clear();
    delegate->actionPolicy = nullptr;
    // With blank=1 the request goes to the delegate as a new window, and the action carries no
    // target frame because none exists yet. This frame again gets 204 and keeps its page.
    auto blank = browser.get(frameURL("_/nav?u=" + site.url("/page") + "&kind=link&blank=1"));
    EXPECT_EQ(blank.status, 204);
    ASSERT_EQ(delegate->newWindows.size(), 1u);
    EXPECT_FALSE(delegate->newWindows[0].targetFrame);
}

TEST_F(WebViewNavigation, GoingBackLoadsThePageBefore) {
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    EXPECT_FALSE(webView->canGoBack());
    // With a single page in the history there is nothing to go back to, and the call says so in
    // its result.
    EXPECT_FALSE(webView->goBack());
    delegate->events.clear();
    webView->load(URLRequest(*URL::parse(site.url("/second"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    EXPECT_TRUE(webView->canGoBack());
    delegate->events.clear();
    // The next check counts the actions exactly, so those of the first two loads have to go as
    // well.
    delegate->actions.clear();
    ASSERT_TRUE(webView->goBack());
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    ASSERT_EQ(delegate->actions.size(), 1u);
    EXPECT_EQ(delegate->actions[0].navigationType, NavigationType::backForward);
    EXPECT_EQ(webView->url()->absoluteString(), site.url("/page"));
    EXPECT_FALSE(webView->canGoBack());
    // Page, second and page again make three. Going back is a full load that passes the delegate
    // and is shown anew.
    EXPECT_EQ(webView->frame().loadCount, 3u);
}

TEST_F(WebViewNavigation, TheWebViewsCookiesStayOutOfTheSharedJar) {
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    auto url = *URL::parse(site.url("/page"));
    EXPECT_EQ(configuration->websiteDataStore->httpCookieStore()->cookies(url).size(), 1u);
    EXPECT_TRUE(HTTPCookieStorage::shared()->cookies(url).empty());
    webView->load(URLRequest(*URL::parse(site.url("/second"))));
    // The commit of the first load must be gone before the wait, or it would end at once, perhaps
    // before /second was requested.
    delegate->events.clear();
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    auto sent = site.requests("/second");
    ASSERT_EQ(sent.size(), 1u);
    // The cookie came with /page and its path is "/", so it goes along to /second from the web
    // view's own store.
    EXPECT_EQ(sent[0].header("Cookie"), "web=1");
}

TEST_F(WebViewNavigation, PartsOfThePageComeThroughTheProxyAlsoFromTheRootOfItsSite) {
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    auto viaPath = browser.get(frameURL(pathOf("/img.png")), false);
    EXPECT_EQ(viaPath.status, 200);
    EXPECT_EQ(viaPath.body, "PNG");
    auto source = webView->frame().source;
    // An address like "/img.png" in a page resolves against the proxy's origin and loses the frame
    // prefix. The referring page is then what tells the proxy which frame and which site are
    // meant.
    auto fromRoot = browser.get(proxy.origin() + "/img.png", false, HTTPHeaders{{"Referer", source}});
    EXPECT_EQ(fromRoot.status, 200);
    EXPECT_EQ(fromRoot.body, "PNG");
    EXPECT_EQ(browser.get(proxy.origin() + "/img.png", false).status, 404) << "no frame without a referring page";
    // Two of the three requests got through to the site; the one without a referrer was answered
    // by the proxy itself.
    EXPECT_EQ(site.requests("/img.png").size(), 2u);
}

TEST_F(WebViewNavigation, TheProxyServesOnlyItsFramesToItsOwnHostAndOrigin) {
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    auto source = webView->frame().source;
    // The path is a valid one here, so the foreign Host header alone causes the 403.
    EXPECT_EQ(browser.get(source, true, HTTPHeaders{{"Host", "evil.example"}}).status, 403);
    // The path has the right shape but names no known frame, which gives 404 rather than 403.
    auto otherToken = proxy.origin() + "/w/00000000000000000000000000000000/x/" + pathOf("/page");
    EXPECT_EQ(browser.get(otherToken).status, 404);
    // Browsers name the sending site in Origin when they post across sites, so an event from a
    // foreign page is turned away even at the right address.
    EXPECT_EQ(browser.post(frameURL("_/event"), "t=load", HTTPHeaders{{"Origin", "https://evil.example"}}).status, 403);
}

TEST_F(WebViewNavigation, APageLargerThanAllowedIsNotShown) {
    // The body of /page is far longer than 8 bytes. The limit is set before make() so that the web
    // view is built with it.
    configuration->maxContentBytes = 8;
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    ASSERT_TRUE(delegate->failure && delegate->failure->is<WebViewError>());
    EXPECT_EQ(delegate->failure->as<WebViewError>()->code, WebViewError::Code::contentTooLarge);
}

TEST_F(WebViewNavigation, ScriptMessagesReachTheirHandlerWithThePagesAddress) {
    // Keeps what it receives, so that the count, the order and the frame details can be checked
    // afterwards.
    struct Handler : ScriptMessageHandler {
        std::vector<ScriptMessage> messages;
        void didReceiveScriptMessage(UserContentController&, const ScriptMessage& m, WebView*) override {
            messages.push_back(m);
        }
    };
    auto handler = std::make_shared<Handler>();
    ASSERT_TRUE(configuration->userContentController->add(handler, "bridge"));
    EXPECT_FALSE(configuration->userContentController->add(handler, "bridge")) << "names are distinct";
    make()->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    // The page learns the registered names from the bridge as a JavaScript array, so handlers are
    // added before the page is loaded.
    EXPECT_NE(browser.get(webView->frame().source).body.find("[\"bridge\"]"), std::string::npos);
    browser.post(frameURL("_/message"), "name=bridge&body=%7B%22a%22%3A1%7D");
    // No handler has this name, so the message must vanish. It is sent between two good ones,
    // where a wrong delivery would raise the count.
    browser.post(frameURL("_/message"), "name=unknown&body=1");
    ASSERT_TRUE(pumpUntil([&] { return !handler->messages.empty(); }));
    // sub=1 marks a message sent by a frame inside the page.
    browser.post(frameURL("_/message"), "name=bridge&body=2&sub=1");
    ASSERT_TRUE(pumpUntil([&] { return handler->messages.size() == 2; }));
    // A third message would arrive late and slip past the wait above, so the queue runs on a
    // little before the exact count is checked.
    MainQueue::shared().runFor(std::chrono::milliseconds(20));
    ASSERT_EQ(handler->messages.size(), 2u);
    EXPECT_EQ(handler->messages[0].body, "{\"a\":1}");
    EXPECT_EQ(handler->messages[0].frameURL->absoluteString(), site.url("/page"));
    EXPECT_TRUE(handler->messages[0].isMainFrame);
    EXPECT_FALSE(handler->messages[1].isMainFrame) << "a frame inside the page is told apart";
}

TEST_F(WebViewNavigation, AnHTMLStringIsShownWithoutTheNetwork) {
    // With no base address the delegate is asked about about:blank, yet the steps are those of a
    // network load. The view then reports no address of its own.
    make()->loadHTMLString("<h1>From the app</h1><a href=\"https://bank.example/x\">x</a>", std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"action about:blank", "start", "response", "commit"}));
    auto shown = browser.get(webView->frame().source);
    EXPECT_NE(shown.body.find("<h1>From the app</h1>"), std::string::npos);
    EXPECT_FALSE(webView->url());
    EXPECT_TRUE(webView->hasOnlySecureContent());
    ASSERT_TRUE(webView->reload());
    // The load count is what tells the reload apart, as the event list still holds the first
    // commit. The string can be shown again though no address exists to fetch it from.
    ASSERT_TRUE(pumpUntil([&] { return webView->frame().loadCount == 2; }));
}

TEST_F(WebViewNavigation, AddressesTheWebViewCannotLoadFail) {
    // The address parses well but has no frame path, so the load ends in an error of the web
    // view's own kind and not in a network error.
    make()->load(URLRequest(*URL::parse("tel:0800123")));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    ASSERT_TRUE(delegate->failure && delegate->failure->is<WebViewError>());
    EXPECT_EQ(delegate->failure->as<WebViewError>()->code, WebViewError::Code::cannotShowURL);
}

TEST_F(WebViewNavigation, FilesAreReadOnlyInsideTheirFolder) {
    // The process number in the name keeps test runs at the same time out of each other's files.
    auto folder = std::filesystem::temp_directory_path() / ("webview-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "inner");
    auto write = [](const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; };
    write(folder / "inner" / "page.html", "<p>From a file</p><img src=\"pic.svg\">");
    write(folder / "inner" / "pic.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // This file really exists, one level above the folder that may be read. A 404 for it below
    // therefore comes from the limit and not from a missing file.
    write(folder / "secret.txt", "secret");
    auto inner = URL::fileURL((folder / "inner").string(), true);

    make()->loadFileURL(URL::fileURL((folder / "inner" / "page.html").string()), inner);
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    ASSERT_TRUE(delegate->has("commit"));
    EXPECT_NE(browser.get(webView->frame().source).body.find("From a file"), std::string::npos);
    // Pages from files stand under "_/file/" instead of a scheme and host, so frameURL() cannot
    // find their prefix and it is cut out here.
    auto prefix = webView->frame().source.substr(0, webView->frame().source.find("/_/file/") + 1);
    EXPECT_EQ(browser.get(prefix + "_/file/pic.svg", false).status, 200);
    EXPECT_EQ(browser.get(prefix + "_/file/../secret.txt", false).status, 404);
    // The same step upwards with its dots percent-encoded. A check made on the raw path would miss
    // it, so the limit has to hold for the decoded one.
    EXPECT_EQ(browser.get(prefix + "_/file/%2E%2E/secret.txt", false).status, 404);

    delegate->events.clear();
    delegate->failure.reset();
    // The limit holds for the page itself as well: a start file outside the folder fails the load
    // before anything is shown.
    webView->loadFileURL(URL::fileURL((folder / "secret.txt").string()), inner);
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    ASSERT_TRUE(delegate->failure && delegate->failure->is<WebViewError>());
    EXPECT_EQ(delegate->failure->as<WebViewError>()->code, WebViewError::Code::fileAccessDenied);

    delegate->events.clear();
    webView->loadHTMLString("<img src=\"pic.svg\">", inner);
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    auto shown = browser.get(webView->frame().source).body;
    // The base element points relative addresses such as "pic.svg" at the folder's place on the
    // proxy. The prefix taken from the earlier page still fits, since a web view keeps it from
    // load to load.
    EXPECT_NE(shown.find("<base href=\"" + prefix.substr(prefix.find("/w/")) + "_/file/\">"), std::string::npos) << shown;
    std::filesystem::remove_all(folder);
}

// Serves the site over https with a certificate from the test's own root, so the delegate is asked
// about the server's trust. The web view is made in SetUp, and the tests differ in how the
// delegate answers.
class WebViewTrust : public ::testing::Test {
protected:
    void SetUp() override {
        site.route("GET", "/page", TestResponse{.status = 200, .headers = {{"Content-Type", "text/html"}}, .body = "ok"});
        site.start();
        proxy.start();
        configuration->websiteDataStore = WebsiteDataStore::nonPersistent();
        // The server's root is the one anchor given and the system's store is off, so the outcome
        // does not depend on the certificates of the machine.
        configuration->trustAnchorCertificatesPEM = {site.certificates().rootCertificatePEM};
        configuration->usesSystemTrustStore = false;
        webView = WebView::make(configuration, MainQueue::scheduler(), &proxy);
        webView->setNavigationDelegate(delegate);
    }
    void TearDown() override {
        webView.reset();
        proxy.stop();
        site.stop();
    }
    TestServer site{TestServer::Scheme::https};
    WebViewProxy proxy;
    std::shared_ptr<WebViewConfiguration> configuration = std::make_shared<WebViewConfiguration>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<WebView> webView;
};

TEST_F(WebViewTrust, ServerTrustIsTheDelegatesToGrantOrRefuse) {
    delegate->challenge = [](const URLAuthenticationChallenge&, URLSessionDelegate::ChallengeCompletion completion) {
        completion(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, std::nullopt);
    };
    webView->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return delegate->has("commit") || delegate->has("fail"); }));
    EXPECT_GE(delegate->challenges, 1);
    ASSERT_TRUE(delegate->failure);
    EXPECT_TRUE(delegate->failure->is<URLError>()) << delegate->failure->description();
    // Trust is settled during the TLS handshake, before any HTTP request is sent, so the server
    // never sees one for /page.
    EXPECT_TRUE(site.requests("/page").empty());

    // The failure of the first try stays recorded, but the wait and the check below read the
    // events, which start afresh here.
    delegate->events.clear();
    delegate->challenge = [](const URLAuthenticationChallenge& c, URLSessionDelegate::ChallengeCompletion completion) {
        // Accepting means handing back a credential made from the trust in the challenge. It is
        // read without a check, so this answer suits server trust challenges alone.
        completion(URLSessionAuthChallengeDisposition::useCredential, URLCredential{*c.serverTrust});
    };
    webView->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return delegate->has("commit") || delegate->has("fail"); }));
    EXPECT_TRUE(delegate->has("commit")) << (delegate->failure ? delegate->failure->description() : "");
}

TEST_F(WebViewTrust, APartOverPlainHttpMakesThePageInsecure) {
    delegate->challenge = [](const URLAuthenticationChallenge& c, URLSessionDelegate::ChallengeCompletion completion) {
        completion(URLSessionAuthChallengeDisposition::useCredential, URLCredential{*c.serverTrust});
    };
    webView->load(URLRequest(*URL::parse(site.url("/page"))));
    ASSERT_TRUE(pumpUntil([&] { return delegate->has("commit") || delegate->has("fail"); }));
    ASSERT_TRUE(delegate->has("commit"));
    EXPECT_TRUE(webView->hasOnlySecureContent());
    FakeFrame browser;
    auto source = webView->frame().source;
    // The page came over https, so its prefix ends before "/https/". Putting an http address after
    // it asks for a part of the same page over the plain protocol.
    auto prefix = source.substr(0, source.find("/https/") + 1);
    // The part cannot even be loaded (no such host); asking for it is enough.
    browser.get(prefix + "http/insecure.invalid/picture.png", false);
    // The host must not be a loopback one, as http to those counts as secure and would leave the
    // result unchanged.
    EXPECT_FALSE(webView->hasOnlySecureContent());
}

} // namespace
} // namespace hvk
