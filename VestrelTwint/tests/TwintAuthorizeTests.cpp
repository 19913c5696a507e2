// The authorize call against a loopback HTTPS endpoint: the request within the session (cookies,
// CSRF token, sorted query over the configured address's), the 302 that is received instead of
// followed, and the failure of every other answer.
#include "TwintFakes.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelTwint/VeslTwintProtocol.h"
#include "net/URLCache.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk {
namespace {

// Runs the real client against a local HTTPS server. The token, the cookies and the blocked
// addresses live in process-wide objects, so the fixture sets the first two before each test and
// clears up after it.
class TwintAuthorize : public ::testing::Test {
protected:
    // Gives the session a known token and one known cookie, so that the test can find both in the
    // received request.
    void SetUp() override {
        previousToken_ = std::exchange(AppCore::shared().csrfToken, "csrf-42");
        CookieStore::deleteAllCookies();
        const auto base = *URL::parse(backend.server.baseURL());
        // The cookie's domain is taken from the server's own address, as a cookie for another host
        // would not be sent to it.
        CookieStore::setCookie(HTTPCookie{.name = "SESSION", .value = "abc", .domain = *base.host()});
    }
    void TearDown() override {
        AppCore::shared().csrfToken = previousToken_;
        CookieStore::deleteAllCookies();
    }

    /// The client over the app's own rule: the addresses `AppCore` blocks are not followed.
    VeslApiTwint client() {
        // The session trusts only the test's root certificate and leaves the system's store out,
        // so the result does not depend on the machine.
        auto configuration = URLSessionConfiguration::defaultConfiguration();
        configuration.trustAnchorCertificatesPEM = {resttest::certificates().rootCertificatePEM};
        configuration.usesSystemTrustStore = false;
        configuration.network = std::make_shared<SimulatedNetwork>();
        auto trust = std::make_shared<DefaultSessionDelegate>(
            ServerTrustVerificator([] { return std::vector<PinnedDomain>{}; }));
        // The list is read through a function and not copied here: authorize() adds its address
        // only on subscribing, after this client was built.
        auto delegate = std::make_shared<VeslApi::SessionDelegate>(
            trust, [] { return AppCore::shared().blockedRedirectUrls; });
        auto api = VeslApi::make({backend.config, configuration, delegate, nullptr, std::nullopt});
        // The configured query overlaps the parameters on purpose: channel=old must give way to
        // the parameter channel=app, while z=1 has no counterpart and must survive.
        return VeslApiTwint(api, twint_test::config(backend.server.baseURL() +
                                                    "/ebanking/v1/twint/authorize?channel=old&z=1"));
    }
    // Sets what the endpoint returns; it must be called before the request is made.
    void answers(int status, TestHeaderList headers, std::string body = "") {
        backend.server.route("GET", "/ebanking/v1/twint/authorize",
                             TestResponse{status, std::move(headers), std::move(body)});
    }
    // Builds a new client for each call and waits for the outcome. The parameters contain a space
    // and are not in the order of the expected query, so encoding and sorting both show.
    resttest::Outcome<URL> authorize() {
        return resttest::await(
            client().authorize({{"state", "s 1"}, {"client_id", "c"}, {"channel", "app"}}));
    }

    resttest::Backend backend;

private:
    std::string previousToken_;
};

// Following the redirect would fail, as no web server answers the twint-issuer1 scheme. One value,
// one request and a finished stream show that the 302 itself was the answer.
TEST_F(TwintAuthorize, TheCodeArrivesAsTheLocationOfTheRedirectWhichIsNotFollowed) {
    answers(302, {{"Location", "twint-issuer1://answer?code=C-1&state=s%201"},
                  {"Set-Cookie", "TRACE=t1; Path=/"}});
    const auto outcome = authorize();
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0].absoluteString(), "twint-issuer1://answer?code=C-1&state=s%201");
    EXPECT_TRUE(outcome.finished);
    const auto requests = backend.server.requests("/ebanking/v1/twint/authorize");
    ASSERT_EQ(requests.size(), 1u);
    // Sorted by name; a parameter replaces the configured address's item of its name.
    EXPECT_EQ(requests[0].query, "channel=app&client_id=c&state=s%201&z=1");
    EXPECT_EQ(requests[0].header("X-CSRF-TOKEN"), "csrf-42");
    EXPECT_NE(requests[0].header("Cookie").value_or("").find("SESSION=abc"), std::string::npos);
    EXPECT_EQ(CookieStore::cookieValue("TRACE"), "t1") << "the answer's cookies are kept";
    // The blocked entry consists of host and path alone, without scheme, port or query.
    const auto entry = *URL::parse(backend.server.baseURL())->host() + "/ebanking/v1/twint/authorize";
    // The second call blocks the same address again; the count below shows that the list holds it
    // once.
    authorize();
    EXPECT_EQ(std::count(AppCore::shared().blockedRedirectUrls.begin(),
                         AppCore::shared().blockedRedirectUrls.end(), entry),
              1);
}

// Each case must fail without a value. The error's kind tells which path was taken: the timeout, a
// decoded body, or a body that cannot be decoded.
TEST_F(TwintAuthorize, EveryOtherAnswerFails) {
    // Its status differs from the HTTP status of the cases that use it, so an expected 401 can
    // only come from the body. For example, HTTP 200 with this body yields 401.
    const std::string problem = R"({"status": 401, "title": "session ended"})";
    const struct {
        const char* what;
        int status;
        TestHeaderList headers;
        std::string body;
        std::optional<std::int64_t> apiStatus; // none: a decoding error
    } cases[] = {
        {"a scheme differing only in case",
         302,
         {{"Location", "TWINT-ISSUER1://answer?code=1"}},
         "",
         std::nullopt},
        {"a scheme that is not configured",
         302,
         {{"Location", "https://evil.example/?code=1"}},
         problem,
         401},
        {"no Location", 302, {}, problem, 401},
        {"a Location that is no URL", 302, {{"Location", "ht tp://x"}}, "", std::nullopt},
        {"a timeout", 408, {}, "", 408},
        {"an unavailable endpoint, reported as the timeout", 503, {}, "", 408},
        {"a success", 200, {}, problem, 401},
        {"a success without body", 200, {}, "", std::nullopt},
        {"a server error", 500, {}, R"({"status": 500})", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases ask for the same address, so a cached answer of an earlier case could
        // otherwise stand in for this one.
        URLCache::shared()->removeAllCachedResponses();
        answers(c.status, c.headers, c.body);
        const auto outcome = authorize();
        EXPECT_TRUE(outcome.values.empty());
        ASSERT_TRUE(outcome.error);
        if (c.apiStatus) {
            const auto* error = outcome.error->as<APIError>();
            ASSERT_TRUE(error) << outcome.error->description();
            EXPECT_EQ(error->status, *c.apiStatus);
            // Compared as a whole, since the 503 must be indistinguishable from a real timeout and
            // not merely share its status 408.
            if (c.status == 503)
                EXPECT_EQ(*error, APIError::timeout());
        } else {
            EXPECT_TRUE(outcome.error->is<DecodingError>()) << outcome.error->description();
        }
    }
}

// The publisher is held unsubscribed first: no request may have arrived by then. Awaiting it
// afterwards gives the value, which shows that the silence was not a failure.
TEST_F(TwintAuthorize, NothingIsSentBeforeSubscribing) {
    answers(302, {{"Location", "twint-issuer1://answer?code=1"}});
    const auto publisher = client().authorize({{"state", "s"}});
    EXPECT_TRUE(backend.server.requests().empty());
    EXPECT_EQ(resttest::await(publisher).values.size(), 1u);
}

} // namespace
} // namespace hvk
