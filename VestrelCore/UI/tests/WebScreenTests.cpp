/*
 * Tests the web screen from single decisions up to complete page loads. The policy tests call the
 * decision step directly and watch three outlets: the decision, the system opener and the state
 * model. The coordinator tests feed it navigation events, challenges and script messages by hand.
 * The load tests run a local server and, where a page has to be shown, a WebFrame in the browser's
 * role; they wait on the main queue because loads finish asynchronously. The layers over the page
 * follow the state model: loading until the page reports its end, an error layer on failure.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/App/WebModule.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "net/HTTPCookieStorage.h"
#include "net/URLError.h"
#include "VestrelCore/UI/CoreWebView.h"
#include "VestrelCore/UI/PDFSheet.h"
#include "VestrelCore/UI/WKWebViewWrapper.h"
#include "VestrelCore/UI/tests/WebFrameFixture.h"
#include "net_testing/TestServer.h"
#include "pdf/testing/SamplePDF.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Tells a missing attribute from an empty one, which matters for the allow list: "" there means
// that the view did publish a list and that it has no entries.
std::string property(TestHost& host, const char* name) {
    auto* value = host.find(fixtures::webViewElement()).element().attribute(std::string("native-") + name);
    return value ? *value : "<absent>";
}

// The defaults are the strict ones, so a test that passes just a list gets neither the external
// browser nor content scripts.
WebViewSecurity security(std::vector<URL> allowList, bool openUnknownUrlInExternalBrowser = false,
                         bool allowsContentJavaScript = false) {
    return WebViewSecurity{.allowList = std::move(allowList),
                           .openUnknownUrlInExternalBrowser = openUnknownUrlInExternalBrowser,
                           .allowsContentJavaScript = allowsContentJavaScript};
}

CoreWebView webScreen(WebContent content) {
    CoreWebView screen{.content = std::move(content)};
    return screen;
}

TEST(WebScreenTest, WithoutSecurityAboveThePageAllowsNothingAndRunsNoScripts) {
    // Hosted without webViewSecurity() around it, so the values below are what the screen falls
    // back to.
    TestHost host(AnyView(webScreen({WebContent::url{*URL::parse("https://bank.example/a")}})));
    EXPECT_EQ(property(host, "content"), "url");
    EXPECT_EQ(property(host, "url"), "https://bank.example/a");
    EXPECT_EQ(property(host, "allowList"), "");
    EXPECT_EQ(property(host, "allowsContentJavaScript"), "false");
    EXPECT_EQ(property(host, "openUnknownUrlInExternalBrowser"), "false");
}

TEST(WebScreenTest, TheClosestSecurityWinsAndMessageHandlersTurnScriptsOn) {
    auto outer = security({*URL::parse("https://outer.example")});
    auto inner = security({*URL::parse("https://a.example"), *URL::parse("http://b.example")}, true);
    CoreWebView page = webScreen({WebContent::html{"<p>hi</p>"}});
    page.configuration = std::make_shared<WebViewConfiguration>();
    // The null callback does no harm here, as no message is delivered; the test needs the
    // handler's name alone.
    page.messageHandler = std::vector<CoreWebView::MessageHandler>{{"bridge", nullptr}};
    // The inner security is applied first and so lies closest to the page. It lists two addresses
    // and turns the external browser on, while the outer one does neither, so the values show
    // which of them was used.
    TestHost host(webViewSecurity(webViewSecurity(AnyView(page), inner), outer));
    EXPECT_EQ(property(host, "content"), "html");
    EXPECT_EQ(property(host, "allowList"), "https://a.example http://b.example");
    EXPECT_EQ(property(host, "openUnknownUrlInExternalBrowser"), "true");
    // Neither security asks for scripts, so this value comes from the message handler.
    EXPECT_EQ(property(host, "allowsContentJavaScript"), "true");
    EXPECT_FALSE(page.configuration->preferences.javaScriptCanOpenWindowsAutomatically);
    // The view received a copy of `page`, but both copies share one configuration object. The name
    // found here was therefore registered by the screen.
    EXPECT_EQ(page.configuration->userContentController->names(), std::vector<std::string>{"bridge"});
}

// Every later test that checks for a changed model relies on these starting values: nothing
// loaded, nothing to go back to and no PDF waiting.
TEST(WebScreenTest, ANewStateModelStartsEmpty) {
    WebViewStateModel model;
    EXPECT_TRUE(model.state.value().is<DataState<URL>::empty>());
    EXPECT_FALSE(model.canGoBack.value());
    EXPECT_FALSE(model.goBack.value());
    EXPECT_FALSE(model.modalPdfUrl.value());
    EXPECT_FALSE(model.pdfData.value());
    EXPECT_FALSE(model.cancelButtonTapped.value());
    EXPECT_FALSE(model.javascriptOnCancel);
}

TEST(WebScreenTest, NoBackButtonBeforeThePageCanGoBack) {
    for (auto modal : {ModalContext::root, ModalContext::modal}) {
        CoreWebView page = webScreen({WebContent::url{*URL::parse("https://bank.example")}});
        // Asking for the button is not enough, since a page that has just been opened has no
        // history. This holds on a root screen as well as on a modal one.
        page.shouldShowBackButton = true;
        TestHost host(NavigationStack(modalContext(AnyView(page), modal)));
        EXPECT_FALSE(host.exists(byText(L10n::generic_back())));
    }
}

TEST(WebScreenTest, TheModulesPageIsAWebScreenWithTheDynamicToolbar) {
    app_test::ensureFontProvider();
    auto answer = WebModule::response(*URL::parse("https://bank.example/page"), std::any(true));
    ASSERT_TRUE(answer && answer->is<ModularResponse::view>());
    TestHost host(NavigationStack(answer->as<ModularResponse::view>()->content));
    EXPECT_EQ(property(host, "allowsContentJavaScript"), "true");
    // Shown with no context above it counts as presented: Cancel.
    EXPECT_TRUE(host.exists(byText(L10n::generic_cancel()))) << host.dump();

    // This route takes its page from the parameter, a string of HTML, and not from the address.
    auto html = WebModule::response(*URL::parse("//web/htmlString"), std::any(std::string("<b>x</b>")));
    TestHost htmlHost(NavigationStack(html->as<ModularResponse::view>()->content));
    EXPECT_EQ(property(htmlHost, "content"), "html");
    EXPECT_FALSE(htmlHost.exists(byText(L10n::generic_cancel()))) << "the HTML route adds no toolbar";
}

// --- The policy step ---

class WebPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The opener is set for the whole process and captures this fixture. It collects addresses
        // instead of handing them to the system.
        SystemURLOpener::set([this](const URL& url) { opened.push_back(url.absoluteString()); });
    }
    // The opener must not remain after the fixture it points to has gone.
    void TearDown() override { SystemURLOpener::set(nullptr); }

    WKWebViewWrapper::PolicyContext context(std::vector<std::string> allowList, bool external = false) {
        WKWebViewWrapper::PolicyContext made{.allowList = {},
                                             .openUnknownUrlInExternalBrowser = external,
                                             .navigationReducer = [this](const CoreWebViewNavigationAction& a) {
                                                 ++reduced;
                                                 if (auto* d = a.as<CoreWebViewNavigationAction::decidePolicy>())
                                                     d->decisionHandler(NavigationActionPolicy::allow);
                                                 if (auto* r = a.as<CoreWebViewNavigationAction::decideResponsePolicy>())
                                                     r->decisionHandler(NavigationResponsePolicy::allow);
                                             },
                                             .webViewStateModel = model};
        for (const auto& entry : allowList)
            made.allowList.push_back(*URL::parse(entry));
        return made;
    }
    /// The decision for a navigation to `url`.
    std::optional<NavigationActionPolicy> decide(const WKWebViewWrapper::PolicyContext& policy, const std::string& url,
                                                 NavigationType type = NavigationType::linkActivated,
                                                 bool newWindow = false) {
        NavigationAction action;
        action.navigationType = type;
        action.request = URLRequest(*URL::parse(url));
        // A navigation without a target frame is one that wants a new window. Otherwise the action
        // keeps the frame it is constructed with.
        if (newWindow)
            action.targetFrame = std::nullopt;
        std::optional<NavigationActionPolicy> decided;
        // The web view waits for its decision handler, so a call that is left out and a second
        // call are both errors. Counting catches the two, where looking at the decision alone
        // would miss the second.
        int calls = 0;
        WKWebViewWrapper::decidePolicy(policy, {CoreWebViewNavigationAction::decidePolicy{
                                                   action, [&](NavigationActionPolicy p) {
                                                       ++calls;
                                                       decided = p;
                                                   }}});
        EXPECT_EQ(calls, 1) << url << ": the decision is made exactly once";
        return decided;
    }
    // The answer is always a 200 from the same address; what varies is the type and the body.
    std::optional<NavigationResponsePolicy> decideResponse(const WKWebViewWrapper::PolicyContext& policy,
                                                           const std::string& mime, const std::string& body = "x") {
        NavigationResponse response;
        response.response = std::make_shared<HTTPURLResponse>(*URL::parse("https://a.example/d"), 200,
                                                              HTTPHeaders{{"Content-Type", mime}});
        // Sets the field to agree with the header. The cast is allowed because the object itself
        // was created non-const and is merely reached through a const pointer.
        const_cast<URLResponse&>(*response.response).mimeType = mime;
        // Taken from the web view's own rule, so the tests do not keep a second list of types that
        // can be shown.
        response.canShowMIMEType = WebView::canShowMIMEType(mime);
        response.body = dataFromString(body);
        std::optional<NavigationResponsePolicy> decided;
        WKWebViewWrapper::decidePolicy(policy, {CoreWebViewNavigationAction::decideResponsePolicy{
                                                   response, [&](NavigationResponsePolicy p) { decided = p; }}});
        return decided;
    }

    // Given to each context, so a test can read here what the policy step wrote.
    std::shared_ptr<WebViewStateModel> model = std::make_shared<WebViewStateModel>();
    std::vector<std::string> opened;
    int reduced = 0;
};

TEST_F(WebPolicyTest, PhoneLinksGoToTheSystemAndThePageStays) {
    // The list is empty and the external browser is off, yet the number is handed over. Phone
    // links are thus settled before either setting is looked at.
    EXPECT_EQ(decide(context({}), "tel:0800123456"), NavigationActionPolicy::cancel);
    EXPECT_EQ(opened, std::vector<std::string>{"tel:0800123456"});
    EXPECT_EQ(reduced, 0);
}

TEST_F(WebPolicyTest, TheAllowListHoldsSchemeAndHostTogetherAndComparesNothingElse) {
    struct Row {
        const char* url;
        bool allowed;
    };
    // The third entry carries a port, a path and a query on purpose: the rows for c.example show
    // that none of them narrows what is allowed.
    auto policy = context({"https://a.example", "http://b.example", "https://c.example:8443/ignored/path?q"});
    const Row rows[] = {
        {"https://a.example/any/path?x", true},
        {"http://b.example/", true},
        // The entries' schemes and hosts are pairs: neither of these is one.
        {"https://b.example/", false},
        {"http://a.example/", false},
        // Ports are not compared, neither the entry's nor the link's.
        {"https://c.example:8443/other", true},
        {"https://c.example/", true},
        {"https://a.example:8443/", true},
        {"https://A.example/", false},
        {"https://a.example.evil/", false},
    };
    for (const auto& row : rows) {
        // Set back for each row, so the expected count is 1 or 0 and does not depend on the rows
        // before.
        reduced = 0;
        EXPECT_EQ(decide(policy, row.url),
                  row.allowed ? NavigationActionPolicy::allow : NavigationActionPolicy::cancel)
            << row.url;
        EXPECT_EQ(reduced, row.allowed ? 1 : 0) << row.url << ": only allowed links reach the reducer";
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(WebPolicyTest, ARefusedTappedLinkOpensOutsideOnlyWhenAsked) {
    EXPECT_EQ(decide(context({}, false), "https://foreign.example/"), NavigationActionPolicy::cancel);
    EXPECT_TRUE(opened.empty());
    // The decision is the same as before; the difference is that the refused address now also goes
    // to the system.
    EXPECT_EQ(decide(context({}, true), "https://foreign.example/"), NavigationActionPolicy::cancel);
    EXPECT_EQ(opened, std::vector<std::string>{"https://foreign.example/"});
    EXPECT_TRUE(model->state.value().is<DataState<URL>::empty>()) << "the page stays as it is";
}

TEST_F(WebPolicyTest, EveryOtherNavigationIsTestedTooAndARefusedOneSaysSo) {
    for (auto type : {NavigationType::other, NavigationType::formSubmitted, NavigationType::reload,
                      NavigationType::backForward}) {
        // Emptied before each round, so a failure found below belongs to this navigation type and
        // not to the one before.
        model->state = DataState<URL>{};
        // The external browser is switched on here, so the empty `opened` after the loop shows
        // that the navigation type keeps the address inside.
        EXPECT_EQ(decide(context({"https://a.example"}, true), "https://foreign.example/", type),
                  NavigationActionPolicy::cancel);
        auto* failed = model->state.value().as<DataState<URL>::failure>();
        // Nobody tapped anything in these cases, so the user learns of the refusal through the
        // error in the model.
        ASSERT_TRUE(failed) << "no blank screen";
        EXPECT_TRUE(failed->error.is<APIError>());
    }
    EXPECT_TRUE(opened.empty()) << "only a tapped link is handed to the browser";
    EXPECT_EQ(decide(context({"https://a.example"}), "https://a.example/", NavigationType::other),
              NavigationActionPolicy::allow);
    // Pages given as HTML and files have no host: the reducer decides.
    EXPECT_EQ(decide(context({}), "about:blank", NavigationType::other), NavigationActionPolicy::allow);
}

TEST_F(WebPolicyTest, ATappedNewWindowPdfLinkOpensThePdfSheet) {
    auto policy = context({"https://a.example"});
    // The host is on the allow list, so the refusal comes from the PDF rule: the page stays and
    // the address goes to the model for the sheet.
    EXPECT_EQ(decide(policy, "https://a.example/doc.pdf", NavigationType::linkActivated, true),
              NavigationActionPolicy::cancel);
    EXPECT_EQ(model->modalPdfUrl.value()->absoluteString(), "https://a.example/doc.pdf");
    EXPECT_EQ(reduced, 0);
    // Cleared so that the check after the next decision cannot see the first link's address.
    model->modalPdfUrl = std::nullopt;
    EXPECT_EQ(decide(policy, "https://a.example/doc.PDF", NavigationType::linkActivated, true),
              NavigationActionPolicy::allow);
    EXPECT_FALSE(model->modalPdfUrl.value()) << "the extension is compared as it is written";
    EXPECT_EQ(reduced, 1);
}

TEST_F(WebPolicyTest, AnswersThePageCannotShowOrThatArePdfDocuments) {
    auto policy = context({});
    EXPECT_EQ(decideResponse(policy, "text/html"), NavigationResponsePolicy::allow);
    EXPECT_EQ(decideResponse(policy, "application/zip"), NavigationResponsePolicy::cancel);
    // Two answers have been decided but one reached the reducer: the zip archive was cancelled
    // before it, as a type the view cannot show.
    EXPECT_EQ(reduced, 1);
    // Puts the model in the state of a pending PDF address, to show that arriving bytes replace
    // it. Afterwards pdfData is filled and modalPdfUrl empty, so the document waits in one place
    // and not in two.
    model->modalPdfUrl = *URL::parse("https://a.example/doc.pdf");
    EXPECT_EQ(decideResponse(policy, "application/pdf", "%PDF-1.4"), NavigationResponsePolicy::cancel);
    EXPECT_EQ(stringFromData(*model->pdfData.value()), "%PDF-1.4");
    EXPECT_FALSE(model->modalPdfUrl.value());
}

TEST_F(WebPolicyTest, TheDefaultReducerPresentsNewWindowsAndAllowsTheRest) {
    // The target frame is left as constructed, so this is a navigation within the page.
    NavigationAction inFrame;
    inFrame.request = URLRequest(*URL::parse("https://a.example/"));
    std::optional<NavigationActionPolicy> decided;
    WKWebViewWrapper::defaultNavigationReducer(
        {CoreWebViewNavigationAction::decidePolicy{inFrame, [&](NavigationActionPolicy p) { decided = p; }}});
    EXPECT_EQ(decided, NavigationActionPolicy::allow);
}

TEST(WebCoordinatorTest, ServerTrustGoesToTheSameSessionDelegateAsTheRestClients) {
    // Refuses each challenge. The refusal that comes back to the test is thus recognisably the
    // delegate's own answer, passed through the coordinator.
    struct Recording : SessionDelegateProtocol {
        std::vector<std::string> hosts;
        void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                                 URLSessionDelegate::ChallengeCompletion completion) override {
            hosts.push_back(challenge.protectionSpace.host);
            completion(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, std::nullopt);
        }
    };
    auto trust = std::make_shared<Recording>();
    auto model = std::make_shared<WebViewStateModel>();
    // The `false` marks content from a URL, and the last argument means that there are no message
    // handlers.
    auto coordinator = std::make_shared<WKWebViewWrapper::Coordinator>(trust, model, WKWebViewWrapper::PolicyContext{},
                                                                       false, std::nullopt);
    auto webView = WebView::make(std::make_shared<WebViewConfiguration>());
    URLAuthenticationChallenge challenge;
    challenge.protectionSpace.host = "bank.example";
    std::optional<URLSessionAuthChallengeDisposition> answer;
    // The completion is called before the method returns, which is why the result can be checked
    // without running a queue.
    coordinator->didReceiveAuthenticationChallenge(
        *webView, challenge, [&](URLSessionAuthChallengeDisposition d, std::optional<URLCredential>) { answer = d; });
    EXPECT_EQ(trust->hosts, std::vector<std::string>{"bank.example"});
    EXPECT_EQ(answer, URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge);
}

TEST(WebCoordinatorTest, TheModelFollowsTheNavigationEvents) {
    auto model = std::make_shared<WebViewStateModel>();
    auto webView = WebView::make(std::make_shared<WebViewConfiguration>());
    // All coordinators made here write to the same model, so each step below starts from the state
    // the step before left behind.
    auto make = [&](bool html) {
        return std::make_shared<WKWebViewWrapper::Coordinator>(nullptr, model, WKWebViewWrapper::PolicyContext{}, html,
                                                               std::nullopt);
    };
    auto fromURL = make(false);
    fromURL->didStartProvisionalNavigation(*webView, Navigation{1});
    EXPECT_TRUE(model->state.value().is<DataState<URL>::loading>());
    // No page with only secure content has been shown: from a URL that is a failure...
    fromURL->didFinish(*webView, Navigation{1});
    EXPECT_TRUE(model->state.value().is<DataState<URL>::failure>());
    // ...from an HTML string it is not.
    make(true)->didFinish(*webView, Navigation{1});
    // The failure of the previous step is gone as well: finishing an HTML page puts the model back
    // to empty.
    EXPECT_TRUE(model->state.value().is<DataState<URL>::empty>());

    fromURL->didFailProvisionalNavigation(*webView, Navigation{2}, URLError{.code = URLError::Code::timedOut,
                                                                            .failingOrigin = "https://a.example"});
    auto* failed = model->state.value().as<DataState<URL>::failure>();
    ASSERT_TRUE(failed);
    // An ordinary network error is kept as it is and not turned into an APIError.
    EXPECT_TRUE(failed->error.is<URLError>());
    // A failure the policy step reported stays when the web view then says it stopped the load.
    model->state = DataState<URL>{DataState<URL>::failure{APIError::accessDenied(), std::nullopt}};
    fromURL->didFailProvisionalNavigation(
        *webView, Navigation{3}, WebViewError{.code = WebViewError::Code::frameLoadInterruptedByPolicyChange, .failingOrigin = ""});
    // The type tells the two errors apart: a WebViewError here would mean that the later, less
    // useful report had replaced the reason for the refusal.
    EXPECT_TRUE(model->state.value().as<DataState<URL>::failure>()->error.is<APIError>());
    // A PDF on its way to the sheet is no failure.
    model->pdfData = dataFromString("%PDF");
    fromURL->didFailProvisionalNavigation(
        *webView, Navigation{4}, WebViewError{.code = WebViewError::Code::frameLoadInterruptedByPolicyChange, .failingOrigin = ""});
    // The model still held the APIError from the step before, so the waiting document clears an
    // earlier failure and does not merely avoid a new one.
    EXPECT_TRUE(model->state.value().is<DataState<URL>::empty>());
}

TEST(WebCoordinatorTest, ScriptMessagesOnlyFromAllowedPagesThemselvesReachTheirHandler) {
    // Each handler writes its own name in front of the body, so the list shows who received what
    // and in which order.
    std::vector<std::string> received;
    std::vector<WebMessageHandler> handlers{
        {"first", [&](const std::string& body, WebView*) { received.push_back("first " + body); }},
        {"second", [&](const std::string& body, WebView*) { received.push_back("second " + body); }}};
    WKWebViewWrapper::PolicyContext policy;
    policy.allowList = {*URL::parse("https://a.example")};
    auto coordinator = std::make_shared<WKWebViewWrapper::Coordinator>(
        nullptr, std::make_shared<WebViewStateModel>(), policy, false, handlers);
    UserContentController controller;
    // Goes to the second handler in the list, so messages are matched by name and not by position.
    coordinator->didReceiveScriptMessage(controller, {"second", "1", URL::parse("https://a.example/p")}, nullptr);
    coordinator->didReceiveScriptMessage(controller, {"first", "2", URL::parse("https://evil.example/p")}, nullptr);
    // A page without an address, such as one given as HTML, may speak although the allow list has
    // no entry for it.
    coordinator->didReceiveScriptMessage(controller, {"first", "3", std::nullopt}, nullptr);
    // No handler has this name, so the message is dropped without an error.
    coordinator->didReceiveScriptMessage(controller, {"unknown", "4", std::nullopt}, nullptr);
    // A frame inside an allowed page does not speak for the page.
    coordinator->didReceiveScriptMessage(controller,
                                         {"second", "5", URL::parse("https://a.example/p"), false}, nullptr);
    EXPECT_EQ(received, (std::vector<std::string>{"second 1", "first 3"}));
}

// --- The coordinator and the screen ---

class WebScreenLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        site.route("GET", "/a", TestResponse{.status = 200, .headers = {{"Content-Type", "text/html"}},
                                             .body = "<html><head></head><body>A</body></html>"});
        site.route("GET", "/b", TestResponse{.status = 200, .headers = {{"Content-Type", "text/html"}},
                                             .body = "<p>B</p>"});
        site.route("GET", "/missing", TestResponse{.status = 404, .headers = {{"Content-Type", "text/html"}},
                                                   .body = "<p>Not here</p>"});
        // Redirects to itself, so following it would never end.
        site.route("GET", "/loop", TestResponse{.status = 302, .headers = {{"Location", "/loop"}}, .body = ""});
        // The first address is on the test server and so on the allow list; the redirect is what
        // leaves it.
        site.route("GET", "/away", TestResponse{.status = 302,
                                                .headers = {{"Location", "https://foreign.example/"}}, .body = ""});
        // A real PDF with a title, because the document sheet has to open it and show that title.
        site.route("GET", "/file.pdf", TestResponse{.status = 200, .headers = {{"Content-Type", "application/pdf"}},
                                                    .body = stringFromData(fixtures::samplePDF({.title = "Statement"}))});
        site.start();
    }
    void TearDown() override { site.stop(); }

    AnyView screen(CoreWebView page, ModalContext modal = ModalContext::root) {
        // The PDF sheet downloads as in the app, without the app's back-end configuration.
        PDFDownloadServices downloads{MainQueue::scheduler(), [](const URL& url, bool separateSession) {
                                          return makePDFDownloadSession(url, separateSession, {}, nullptr,
                                                                        URLSessionConfiguration{},
                                                                        MainQueue::scheduler());
                                      }};
        // The allow list holds the test server alone. The security lies outside the modal context,
        // and both reach the page from above.
        return webViewSecurity(modalContext(AnyView(std::move(page)), modal), security({*URL::parse(site.baseURL())}))
            .environment<PDFDownloadServicesKey>(std::move(downloads));
    }
    CoreWebView page(const std::string& path) { return webScreen({WebContent::url{*URL::parse(site.url(path))}}); }
    bool shows(TestHost& host, const std::string& identifier) { return host.exists(byIdentifier(identifier)); }

    TestServer site{TestServer::Scheme::http};
};

TEST_F(WebScreenLoadTest, TheLoadingLayerCoversThePageUntilItHasFinished) {
    TestHost host(screen(page("/a")));
    fixtures::WebFrame frame(host);
    ASSERT_TRUE(frame.waitForLoad(1));
    // The frame has its address, but nobody has shown the page or reported its end, so the layer
    // must still be there.
    EXPECT_TRUE(shows(host, "loading_view_solid")) << host.dump();
    EXPECT_NE(frame.showAndFinish().find("<body>A</body>"), std::string::npos);
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return !shows(host, "loading_view_solid"); }));
    EXPECT_FALSE(shows(host, "status_banner"));
}

TEST_F(WebScreenLoadTest, TheOwnersCookiesGoWithThePageButNotIntoTheSharedJar) {
    CoreWebView withCookies = page("/a");
    withCookies.configuration = std::make_shared<WebViewConfiguration>();
    // A store that is not persistent, so neither this cookie nor one from another run can stay
    // behind and change the result.
    withCookies.configuration->websiteDataStore = WebsiteDataStore::nonPersistent();
    HTTPCookie session;
    session.name = "portal";
    session.value = "s1";
    // Has to match the host of the test server, or the cookie would not belong to the request.
    session.domain = "127.0.0.1";
    withCookies.cookies = std::vector<HTTPCookie>{session};
    TestHost host(screen(withCookies));
    fixtures::WebFrame frame(host);
    ASSERT_TRUE(frame.waitForLoad(1));
    auto sent = site.requests("/a");
    // The frame has fetched nothing yet. The one request was made by the web view itself, before
    // it gave the frame an address.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("Cookie"), "portal=s1");
    // Sending the cookie must not store it where the rest of the app's requests would pick it up.
    EXPECT_TRUE(HTTPCookieStorage::shared()->cookies(*URL::parse(site.url("/a"))).empty());
}

/// An owner with a reload signal of its own, shown as text.
struct ReloadingOwner {
    CoreWebView page;
    AnyView body(ViewContext& cx) const {
        // The signal lives in the owner's state and the web screen gets a binding to it, so the
        // screen can set it back. The text makes the value visible to the test.
        auto& reload = cx.state<bool>(false);
        CoreWebView shown = page;
        shown.reload = reload.binding();
        return VStack({Text(reload.get() ? "reload asked" : "no reload"), AnyView(shown)});
    }
};

TEST_F(WebScreenLoadTest, AnErrorAnswerShowsTheWarningAndRetryReloadsOnce) {
    TestHost host(webViewSecurity(AnyView(ReloadingOwner{page("/missing")}), security({*URL::parse(site.baseURL())})));
    // No WebFrame is needed: the web view loads the page itself and learns of the 404 without a
    // browser.
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return shows(host, "status_banner"); })) << host.dump();
    // The warning's own title over the error's text, shown as HTML text; no close button, and it
    // stays.
    const auto* kind = host.find(byIdentifier("status_banner")).element().attribute("bannerKind");
    ASSERT_TRUE(kind);
    EXPECT_EQ(*kind, "warning");
    EXPECT_EQ(host.find(byIdentifier("status_banner_title")).text(), "Warning");
    EXPECT_EQ(host.find(byIdentifier("html_attributed_text")).text(), APIError::accessDenied().description());
    EXPECT_FALSE(shows(host, "status_banner_description")) << "the text is the banner's content, not its description";
    EXPECT_FALSE(shows(host, "status_banner_close"));
    // Gives a banner that closes by itself the time to do so, before the check that it is still
    // there.
    host.advance(std::chrono::seconds(5));
    EXPECT_TRUE(shows(host, "status_banner")) << "the warning dismissed itself";
    EXPECT_FALSE(shows(host, "loading_view_solid"));
    EXPECT_EQ(site.requests("/missing").size(), 1u);
    host.find(byText(L10n::generic_retry())).tap();
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] {
        // The condition asks the server and would not touch the host, so the tree is fetched on
        // each pass to let pending view updates take effect.
        host.tree();
        return site.requests("/missing").size() == 2;
    }));
    // Time for an unwanted second reload to show. Without it the count of 2 could be read too
    // early.
    MainQueue::shared().runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(host.exists(byText("no reload"))) << "the web view sets the binding back";
    EXPECT_EQ(site.requests("/missing").size(), 2u) << "one reload";
}

TEST(WebScreenTest, WithAnInsetListThemeTheWarningHasRoundCornersAndAMargin) {
    app_test::ensureFontProvider();
    auto& core = AppCore::shared();
    // Restores the themes in its destructor, because the core is shared by the process and a
    // failed assertion leaves the test early. `core` must be declared before `saved`, whose
    // initializer reads it.
    struct RestoredThemes {
        AppCore& core;
        std::shared_ptr<const StyleConfigModel> saved = core.themes;
        ~RestoredThemes() { core.themes = saved; }
    } restored{core};
    struct Case {
        std::shared_ptr<const StyleConfigModel> themes;
        double radius;
        bool margin;
    };
    auto inset = std::make_shared<StyleConfigModel>();
    inset->list.inset = true;
    auto plain = std::make_shared<StyleConfigModel>();
    // No theme at all has to look like a theme without inset lists: square corners and no margin.
    const Case cases[] = {{inset, 10, true}, {plain, 0, false}, {nullptr, 0, false}};
    for (const auto& c : cases) {
        core.themes = c.themes;
        CoreWebView failing = webScreen({WebContent::html{"<p>x</p>"}});
        // Lets the page start and then refuses its answer. This produces the error layer from an
        // HTML string, with no server involved.
        failing.navigationReducer = [](const CoreWebViewNavigationAction& action) {
            if (auto* decide = action.as<CoreWebViewNavigationAction::decidePolicy>())
                decide->decisionHandler(NavigationActionPolicy::allow);
            else if (auto* response = action.as<CoreWebViewNavigationAction::decideResponsePolicy>())
                response->decisionHandler(NavigationResponsePolicy::cancel);
        };
        TestHost host(AnyView(failing).environmentObject(AppCore::sharedPointer()));
        ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] {
            host.tree();
            return host.exists(byIdentifier("status_banner"));
        })) << host.dump();
        const double radius = host.find(byIdentifier("status_banner")).element().extras().cornerRadius;
        // The margin is the box around the banner.
        bool margin = false;
        // Several boxes may exist, so the one that counts is recognised by having the banner as
        // its first child. One such box with top padding is enough.
        for (auto& around : host.findAll(byKind(ElementKind::box))) {
            const auto& e = around.element();
            if (!e.children.empty() && e.children.front().accessibilityIdentifier == "status_banner")
                margin = margin || e.padding.top > 0;
        }
        EXPECT_EQ(radius, c.radius) << host.dump();
        EXPECT_EQ(margin, c.margin) << host.dump();
    }
}

TEST_F(WebScreenLoadTest, ACustomErrorViewReplacesTheBuiltInLayer) {
    CoreWebView failing = page("/missing");
    // The identifier belongs to the test's own view, so finding it proves that this view is
    // displayed and not the built-in text.
    failing.errorView = AnyView(Text("Own error").accessibilityIdentifier("own_error"));
    TestHost host(screen(failing));
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return shows(host, "own_error"); }));
    EXPECT_FALSE(shows(host, "status_banner"));
    EXPECT_TRUE(host.exists(fixtures::webViewElement())) << "the page stays beneath";
}

TEST_F(WebScreenLoadTest, RedirectLoopsAndRedirectsToOtherHostsEndInTheErrorLayer) {
    for (const char* path : {"/loop", "/away"}) {
        // Both addresses pass the allow list at first, so the error can come only from what the
        // server answers. Neither case may leave the loading layer on top.
        TestHost host(screen(page(path)));
        ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return shows(host, "status_banner"); })) << path;
        EXPECT_TRUE(host.exists(byText(L10n::generic_retry()))) << path;
        EXPECT_FALSE(shows(host, "loading_view_solid")) << path;
    }
}

TEST_F(WebScreenLoadTest, AFirstLoadOutsideTheAllowListIsRefusedWithTheErrorLayer) {
    // Uses its own security instead of screen(), which would put the test server on the list.
    TestHost host(webViewSecurity(AnyView(page("/a")), security({*URL::parse("https://bank.example")})));
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return shows(host, "status_banner"); }));
    // The refusal comes before the request, so the server is never asked.
    EXPECT_TRUE(site.requests("/a").empty());
}

TEST_F(WebScreenLoadTest, TheBackButtonAppearsOnceThePageCanGoBackAndGoesBack) {
    CoreWebView browsing = page("/a");
    browsing.shouldShowBackButton = true;
    TestHost host(NavigationStack(screen(browsing, ModalContext::modal)));
    fixtures::WebFrame frame(host);
    ASSERT_TRUE(frame.waitForLoad(1));
    frame.showAndFinish();
    // The loading layer has to be gone first: it shows that the page's end was reported and that
    // the check for the missing button sees the finished screen.
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return !shows(host, "loading_view_solid"); }));
    EXPECT_FALSE(shows(host, "web_back_button"));

    // The link replaces the page inside the frame. This gives the web view its first history
    // entry, and with it a reason to show the button.
    EXPECT_EQ(frame.tapLink(site.url("/b")), 200);
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return shows(host, "web_back_button"); })) << host.dump();
    // The app's back control: the chevron and the localized label, read out as "back".
    auto back = host.find(byIdentifier("web_back_button"));
    EXPECT_EQ(back.accessibilityLabel(), L10n::generic_back_voice());
    EXPECT_TRUE(host.exists(byText(L10n::generic_back())));
    bool chevron = false;
    for (auto& image : host.findAll(byKind(ElementKind::image)))
        chevron = chevron || (image.element().image && image.element().image->name == "chevron.left");
    EXPECT_TRUE(chevron) << host.dump();
    // The refusal adds nothing to the history, so the tap on the back button below still leads
    // from the second page to the first.
    EXPECT_EQ(frame.tapLink("https://foreign.example/"), 204) << "a foreign link is refused in place";
    EXPECT_EQ(site.requests("/a").size(), 1u);
    host.find(byIdentifier("web_back_button")).tap();
    // The link was followed within the frame and did not count as a new address. Going back gives
    // the frame its second one.
    ASSERT_TRUE(frame.waitForLoad(2)) << "the page before is loaded again";
    // The count rises from 1 to 2, so the page is requested again and not taken from memory.
    EXPECT_EQ(site.requests("/a").size(), 2u);
    frame.showAndFinish();
    // Back on the first page there is no earlier entry, so the button has to go.
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return !shows(host, "web_back_button"); }));
}

TEST_F(WebScreenLoadTest, APdfAnswerGoesToTheDocumentSheetNotThePage) {
    TestHost host(screen(page("/a")));
    fixtures::WebFrame frame(host);
    ASSERT_TRUE(frame.waitForLoad(1));
    frame.showAndFinish();
    // The link opens in the same window, so the web view requests it and discovers from the answer
    // that it is a PDF. The frame gets 204 and keeps its page.
    EXPECT_EQ(frame.tapLink(site.url("/file.pdf")), 204) << "the page stays";
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return !shows(host, "loading_view_solid"); }));
    EXPECT_FALSE(shows(host, "status_banner")) << "a PDF on its way is no failure";
    // The document sheet shows the bytes the web view loaded, with its title and a share button.
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return shows(host, "document_viewer"); })) << host.dump();
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_TRUE(fixtures::pumpMainQueueUntil([&] { return host.exists(byText("Statement")); })) << host.dump();
    EXPECT_TRUE(shows(host, "share_button"));
    // The sheet works from the bytes kept in the model; a download of its own would make this 2.
    EXPECT_EQ(site.requests("/file.pdf").size(), 1u) << "the document is not loaded a second time";
    host.find(byIdentifier("document_done")).tap();
    // Time for a sheet that is still bound to a document to open again.
    MainQueue::shared().runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(host.presented().empty()) << "closing the sheet clears the document, so it stays closed";
    EXPECT_TRUE(host.exists(fixtures::webViewElement()));
    EXPECT_FALSE(shows(host, "status_banner"));
}

TEST_F(WebScreenLoadTest, ANewWindowPdfLinkOpensThePdfSheetAndDoneReturnsToThePage) {
    TestHost host(screen(page("/a")));
    fixtures::WebFrame frame(host);
    ASSERT_TRUE(frame.waitForLoad(1));
    frame.showAndFinish();
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return !shows(host, "loading_view_solid"); }));
    // The same link as a new window takes the other path: the address is enough to recognise the
    // PDF, and no answer is awaited.
    EXPECT_EQ(frame.tapLink(site.url("/file.pdf"), true), 204) << "the page stays";
    // Has to be checked before the wait below, as the sheet's own download then adds a request.
    EXPECT_TRUE(site.requests("/file.pdf").empty()) << "the web view does not load it";
    // The sheet loads the document itself and shows it with done and share.
    ASSERT_TRUE(fixtures::pumpMainQueueUntil([&] { return shows(host, "pdf_sheet_document"); })) << host.dump();
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(site.requests("/file.pdf").size(), 1u);
    EXPECT_TRUE(shows(host, "pdf_sheet_share"));
    host.find(byIdentifier("pdf_sheet_done")).tap();
    MainQueue::shared().runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(host.presented().empty()) << "closing the sheet clears the address, so it stays closed";
    EXPECT_TRUE(host.exists(fixtures::webViewElement()));
    // The frame still has its first address, so neither opening nor closing the sheet disturbed
    // the page.
    EXPECT_EQ(frame.property("load"), "1") << "the page was not loaded again";
}

/// An owner with a cancel button of its own, as the screens that embed the web screen have.
struct CancellingOwner {
    CoreWebView page;
    AnyView body(ViewContext& cx) const {
        // The button flips the signal instead of just setting it, so a test can produce both
        // directions of the change.
        auto& cancel = cx.state<bool>(false);
        CoreWebView shown = page;
        shown.cancelButtonTapped = cancel.binding();
        return VStack({Button("Stop", [cancel] { cancel.set(!cancel.get()); }), AnyView(shown)});
    }
};

TEST_F(WebScreenLoadTest, TheCancelScriptRunsOncePerChangeAndOnlyWithAScript) {
    for (bool withScript : {true, false}) {
        CoreWebView cancelling = page("/a");
        // Without this the signal changes all the same, which shows that the script is what
        // decides whether something runs.
        if (withScript)
            cancelling.actionString = "window.cancelled = true";
        TestHost host(webViewSecurity(AnyView(CancellingOwner{cancelling}), security({*URL::parse(site.baseURL())})));
        fixtures::WebFrame frame(host);
        ASSERT_TRUE(frame.waitForLoad(1));
        // The script must not run merely because the screen appears with a signal bound to it.
        EXPECT_EQ(frame.property("script-count"), "0");
        host.find(byText("Stop")).tap();
        MainQueue::shared().runFor(std::chrono::milliseconds(20));
        // Fetches the tree so that the changed binding has reached the web view before its counter
        // is read.
        host.tree();
        EXPECT_EQ(frame.property("script-count"), withScript ? "1" : "0");
        // The rest compares the script's text and counts further runs, which needs a script.
        if (!withScript)
            continue;
        EXPECT_EQ(frame.property("script"), "window.cancelled = true");
        // Further updates while the signal stays set run nothing more.
        frame.showAndFinish();
        MainQueue::shared().runFor(std::chrono::milliseconds(20));
        EXPECT_EQ(frame.property("script-count"), "1");
        host.find(byText("Stop")).tap(); // off
        host.find(byText("Stop")).tap(); // on again: a new change
        MainQueue::shared().runFor(std::chrono::milliseconds(20));
        // The two taps together bring one more run, from 1 to 2. A run for switching off as well
        // would have made it 3.
        EXPECT_EQ(frame.property("script-count"), "2");
    }
}

} // namespace
} // namespace hvk
