// The finance-manager bridge: which messages do what (the page script on every "READY", the
// close script before the host closes, the signed-address check, deep links), that only pages of
// the finance-manager origin are heard, that a deep link leads only into the app or to an allowed
// place, the outcome of a signed-address check, and which cookies a page gets.
#include "Testing/FakeContovistaApi.h"
#include "VestrelContovista/WebView/ContovistaJavascriptHandler.h"
#include "VestrelContovista/WebView/ContovistaNavigationWrapper.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using contovistatest::FakeContovistaApi;

// Joins the real bridge and the real validation handler to a fake back end. Their effects end in
// three lists instead of a browser: addresses opened after a check, deep links presented, and
// scripts run in the page.
struct BridgeFixture : ::testing::Test {
    std::shared_ptr<FakeContovistaApi> api = std::make_shared<FakeContovistaApi>();
    std::vector<URL> opened;
    std::vector<URL> presented;
    std::vector<std::string> evaluated;
    std::shared_ptr<ContovistaValidateUrlHandler> validation;
    std::shared_ptr<ContovistaJavascriptHandler> bridge;

    void SetUp() override {
        // Loaders drop their input when the session ends: the bridge works for a logged-in user.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // The provider turns a request body into a call of the fake. The closure holds its own
        // shared pointer, so the fake lives as long as the provider does.
        auto provider = std::make_shared<ContovistaValidateUrlHandler::ValidateProvider>(
            ContovistaValidateUrlHandler::ValidateProvider::Configuration{},
            [api = api](const VerifyUrlRequestBody& body) {
                return api->validateUrl(body.url, body.signature);
            });
        // Both callbacks capture the fixture itself, so neither handler may be used after the test
        // object has gone.
        validation =
            ContovistaValidateUrlHandler::make(provider, [this](const URL& url) { opened.push_back(url); });
        // The allowed origin is given with a path, though just scheme, host and port are compared.
        // The list for deep links has one entry, and it is separate from that origin.
        bridge = std::make_shared<ContovistaJavascriptHandler>(
            ContovistaJavascriptHandler::Policy{
                .allowedOrigin = *URL::parse("https://cv.example/app/"),
                .deepLinkAllowList = {*URL::parse("https://www.bank.example/")}},
            validation, [this](const URL& url) { presented.push_back(url); });
        settle();
    }
    void TearDown() override {
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
        settle();
    }

    // The sender pairs the page's address with a way to run scripts in it. The default address has
    // a query and a fragment, so the ordinary messages also show that these do not disturb the
    // origin check.
    ContovistaJavascriptHandler::Sender
    page(const char* address = "https://cv.example/app/?locale=de-CH#analytics") {
        return {URL::parse(address), [this](const std::string& script) { evaluated.push_back(script); }};
    }
    void post(const std::string& body) { bridge->handleMessage(body, page()); }
    // The condition never holds, so this runs for the full 20 milliseconds. Most checks after it
    // are about something that must not happen, and there is no event to wait for in that case.
    void settle() {
        resttest::pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    }
};

TEST_F(BridgeFixture, EachMessageDoesWhatItsNameSays) {
    bridge->onReadyJavaScript = "nativeApi.navigate({page: 'analytics', data: {}, opensInModal: false});";
    post(R"({"name":"READY"})");
    post(R"({"name":"READY","payload":{"ignored":true}})");
    EXPECT_EQ(evaluated, std::vector<std::string>(2, *bridge->onReadyJavaScript))
        << "every READY runs the script";

    evaluated.clear();
    // Wrong letter case, names without an effect here, a name that is a number, a missing name,
    // JSON that is no object, and text that is no JSON. The page script is still set, so a message
    // wrongly taken for READY would show up in `evaluated`.
    for (const char* ignored :
         {R"({"name":"ready"})", R"({"name":"OPEN_MODAL"})", R"({"name":"SOMETHING"})", R"({"name":7})",
          R"({"payload":{}})", R"(["READY"])", R"("READY")", "not json", ""})
        post(ignored);
    EXPECT_TRUE(evaluated.empty());
    EXPECT_FALSE(bridge->wantsDismissal.value());

    for (const char* closing : {R"({"name":"GO_BACK"})", R"({"name":"CLOSE_MODAL"})"}) {
        evaluated.clear();
        // Set back for each message, or the true left by GO_BACK would let CLOSE_MODAL pass
        // without doing anything.
        bridge->wantsDismissal = false;
        post(closing);
        // Checked right after the post, without `settle`: the script and the wish to close are
        // both there when `handleMessage` returns.
        EXPECT_EQ(evaluated, std::vector<std::string>{"window.nativeApi.modalClosed();"}) << closing;
        EXPECT_TRUE(bridge->wantsDismissal.value()) << closing;
    }
}

TEST_F(BridgeFixture, WithoutAPageScriptReadyDoesNothing) {
    post(R"({"name":"READY"})");
    EXPECT_TRUE(evaluated.empty());
}

TEST_F(BridgeFixture, OnlyTheFinanceManagersOriginIsHeard) {
    bridge->onReadyJavaScript = "x();";
    for (const char* other : {"https://cv.example.evil.test/app/", "http://cv.example/app/",
                              "https://cv.example:8443/app/", "https://other.example/app/"})
        bridge->handleMessage(R"({"name":"READY"})", page(other));
    // A sender without an address is not heard either. The link leads into the app and would
    // otherwise be presented, so the empty `presented` below is real evidence.
    bridge->handleMessage(R"({"name":"DEEP_LINK","payload":{"url":"//insights"}})",
                          {std::nullopt, [](auto&) {}});
    EXPECT_TRUE(evaluated.empty());
    EXPECT_TRUE(presented.empty());
    // This is the same origin: letter case does not count in a host, and 443 is the default port
    // of https.
    bridge->handleMessage(R"({"name":"READY"})", page("https://CV.example:443/other/page"));
    EXPECT_EQ(evaluated.size(), 1u) << "the origin is scheme, host and port; the path does not count";
}

TEST_F(BridgeFixture, ADeepLinkLeadsIntoTheAppOrToAnAllowedPlaceOnly) {
    struct Case {
        const char* url;
        bool presented;
    };
    const std::vector<Case> cases{
        {"//insights", true},
        {"//finance-manager/analytics?segment=budget", true},
        {"https://www.bank.example/help/budget", true},
        {"https://evil.example/phish", false},
        {"http://www.bank.example.evil.test/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"tel:0800", false},
        {"not an address at all", false},
        {"", false},
    };
    for (const auto& c : cases) {
        presented.clear();
        // The address is pasted into the JSON without escaping, so a new case must not contain
        // quotes or backslashes.
        post(std::string(R"({"name":"DEEP_LINK","payload":{"url":")") + c.url + R"("}})");
        EXPECT_EQ(presented.size(), c.presented ? 1u : 0u) << c.url;
        if (c.presented && !presented.empty())
            EXPECT_EQ(presented[0].absoluteString(), c.url);
    }
    presented.clear();
    // The url is a number, the payload is a bare text, and the payload is missing. The bare text
    // is an address that would be accepted in its proper place.
    post(R"({"name":"DEEP_LINK","payload":{"url":7}})");
    post(R"({"name":"DEEP_LINK","payload":"//insights"})");
    post(R"({"name":"DEEP_LINK"})");
    EXPECT_TRUE(presented.empty());
}

TEST_F(BridgeFixture, ASignedAddressOpensOnlyAfterTheBackEndAcceptsIt) {
    // The three requests lack the signature, lack the address, and have a number as the signature.
    post(R"({"name":"OPEN_SIGNED","payload":{"url":"https://bank.partner.example/connect?x=1"}})");
    post(R"({"name":"OPEN_SIGNED","payload":{"signature":"abc"}})");
    post(R"({"name":"OPEN_SIGNED","payload":{"url":"https://a.example/","signature":5}})");
    settle();
    // Checked after `settle`, since a check need not reach the back end during the post itself.
    EXPECT_TRUE(api->validations.empty()) << "no check without both texts";

    post(
        R"({"name":"OPEN_SIGNED","payload":{"url":"https://bank.partner.example/connect?x=1","signature":"s1"}})");
    settle();
    ASSERT_EQ(api->validations.size(), 1u);
    EXPECT_EQ(api->validations[0], (VerifyUrlRequestBody{"https://bank.partner.example/connect?x=1", "s1"}));
    EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
    EXPECT_FALSE(validation->shouldWhitelistUrl.value());

    // `validationSucceeds` is not set, so the request has been waiting for this subject. That gap
    // is what allows the check above that nothing opens early.
    api->validationSubject.send(Void{});
    api->validationSubject.send(Completion<Error>::finished());
    settle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].absoluteString(), "https://bank.partner.example/connect?x=1");
    EXPECT_TRUE(validation->shouldWhitelistUrl.value());

    // The next request withdraws the first address at once; its failure leaves none and shows the cover.
    api->validationSubject = PassthroughSubject<Void, Error>();
    post(R"({"name":"OPEN_SIGNED","payload":{"url":"https://second.example/","signature":"s2"}})");
    // Read before `settle` and before any answer, so it is the new request that withdraws the
    // address, not its result.
    EXPECT_FALSE(validation->shouldWhitelistUrl.value());
    settle();
    api->validationSubject.send(Completion<Error>::failure(Error(APIError::general())));
    settle();
    EXPECT_FALSE(validation->shouldWhitelistUrl.value());
    EXPECT_TRUE(validation->showValidateUrlError.value());
    // Still the one address from the first request; the refused one was not added.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(BridgeFixture, EveryFailedCheckShowsTheCoverAgainAndAnAcceptedNonAddressOpensNothing) {
    // Counts how often the cover is asked for. The final value would not do: it is true after one
    // failure and after two.
    int covers = 0;
    // The subscription lasts as long as `watch`, so it must stay in a variable. It adds nothing
    // for a false, so a reset between two checks does not disturb the count.
    auto watch =
        validation->showValidateUrlError.publisher().sink([&](bool shown) { covers += shown ? 1 : 0; });
    api->validationSucceeds = false;
    post(R"({"name":"OPEN_SIGNED","payload":{"url":"https://a.example/","signature":"x"}})");
    settle();
    EXPECT_EQ(api->validations.size(), 1u);
    EXPECT_EQ(covers, 1);
    post(R"({"name":"OPEN_SIGNED","payload":{"url":"https://a.example/","signature":"y"}})");
    settle();
    EXPECT_EQ(api->validations.size(), 2u);
    EXPECT_EQ(covers, 2);

    // The back end accepts "no address" with its signature, but the text cannot be turned into an
    // address, so there is nothing to hand to the opener.
    api->validationSucceeds = true;
    post(R"({"name":"OPEN_SIGNED","payload":{"url":"no address","signature":"z"}})");
    settle();
    EXPECT_EQ(api->validations.size(), 3u) << "the texts are checked as received";
    EXPECT_TRUE(opened.empty());
}

TEST(ContovistaPageCookies, APageGetsOnlyTheCookiesOfItsOwnHost) {
    const auto url = *URL::parse("https://app.cv.example/finance?x=1");
    // Value and path are the same for all cookies, and "/" covers the page's path, so the domain
    // alone decides.
    const auto cookie = [](std::string name, std::string domain) {
        HTTPCookie made;
        made.name = std::move(name);
        made.value = "v";
        made.domain = std::move(domain);
        made.path = "/";
        return made;
    };
    // For the host app.cv.example, ".cv.example" matches as a parent and a leading dot makes no
    // difference to the own host. ".v.example" must fail: "v.example" does end the host's text,
    // but it begins in the middle of the label "cv". A sibling host does not match, and letter
    // case does not count.
    const std::vector<HTTPCookie> jar{
        cookie("own", "app.cv.example"),     cookie("parent", ".cv.example"),
        cookie("same", ".app.cv.example"),   cookie("bank", "ebanking.bank.example"),
        cookie("sibling", "www.cv.example"), cookie("suffix", ".v.example"),
        cookie("upper", "APP.CV.EXAMPLE")};
    std::vector<std::string> names;
    for (const auto& c : cookiesForPage(jar, url))
        names.push_back(c.name);
    // The comparison includes the order, so the cookies must come out as they stand in the jar.
    EXPECT_EQ(names, (std::vector<std::string>{"own", "parent", "same", "upper"}));
}

} // namespace
} // namespace hvk
