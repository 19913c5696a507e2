// Redirects between loopback servers: what crosses to another origin, which targets are refused,
// and that same-origin redirects keep the request as it was.
#include "SessionTestSupport.h"

#include "RedirectPolicy.h"
#include "net/HTTPCookie.h"
#include "net_testing/TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace hvk {
namespace {

using nettest::bodyText;
using nettest::describe;
using nettest::get;
using nettest::load;

/// What the app puts on a request for its back-ends: credentials, cookies, anti-forgery tokens and
/// headers of its own.
const TestHeaderList credentialHeaders = {
    {"Authorization", "Bearer secret-token"},
    {"Cookie", "SESSION=s1; CSRF-TOKEN=c1"},
    {"X-CSRF-TOKEN", "c1"},
    {"X-CSRFT759", "t759"},
    {"x-tenant", "T1"},
    {"X-Api-Key", "key-123"},
};
/// Headers that describe the request, not its sender.
const TestHeaderList neutralHeaders = {{"Accept", "application/json"}};

// Takes the request by value, so the caller's copy stays without these headers. Both lists go in,
// which lets one load show what is dropped and what is kept.
URLRequest withHeaders(URLRequest request) {
    for (const auto& list : {credentialHeaders, neutralHeaders})
        for (const auto& [name, value] : list)
            request.setValue(value, name);
    return request;
}

// Agrees to each redirect and returns the proposed request unchanged. The recorded copy shows
// which headers the session had already removed before it asked.
struct FollowingDelegate : URLSessionDelegate {
    std::vector<URLRequest> offered;
    std::optional<URLRequest> willPerformHTTPRedirection(const HTTPURLResponse&,
                                                         URLRequest newRequest) override {
        offered.push_back(newRequest);
        return newRequest;
    }
};

// Four servers on ports of their own, two for each scheme, so a test can pick a pair that differs
// in port alone or in scheme as well. They are built anew for each test, while the certificates
// are shared.
struct Redirects : ::testing::Test {
    // Generated on first use and kept for the process, so the tests don't pay for new keys each
    // time. Both TLS servers and the session's anchor rely on this same set.
    static const TestCertificates& certificates() {
        static auto generated = TestCertificates::generate();
        return generated;
    }

    TestServer origin{TestServer::Scheme::http};
    TestServer otherPort{TestServer::Scheme::http};
    TestServer secure{TestServer::Scheme::https, certificates()};
    TestServer otherSecure{TestServer::Scheme::https, certificates()};

    void SetUp() override {
        for (auto* server : {&origin, &otherPort, &secure, &otherSecure}) {
            // /landing exists on all four servers, so a redirect that is followed ends in a 200
            // wherever it leads. A request that should have been refused would therefore succeed
            // and be noticed.
            server->route("GET", "/landing", TestResponse{200, {}, "landed"});
            server->start();
        }
    }

    // Trusts the test root alone, so TLS loads don't depend on the machine's store. The additional
    // headers mix one of the app's own, which must not reach another origin, with two that
    // describe the client and may.
    URLSessionConfiguration configuration() const {
        auto c = URLSessionConfiguration::ephemeral();
        c.network = std::make_shared<SimulatedNetwork>();
        c.trustAnchorCertificatesPEM = {certificates().rootCertificatePEM};
        c.usesSystemTrustStore = false;
        c.httpAdditionalHeaders = {
            {"X-Same-Domain", "1"}, {"Accept-Language", "de-CH"}, {"User-Agent", "HVK-test/1"}};
        return c;
    }

    std::shared_ptr<URLSession> session(std::shared_ptr<URLSessionDelegate> delegate = nullptr) const {
        return URLSession::make(configuration(), std::move(delegate), nettest::delegateQueue());
    }

    static std::string localhostURL(const TestServer& server, std::string_view path) {
        return "http://localhost:" + std::to_string(server.port()) + std::string(path);
    }
};

TEST_F(Redirects, AnotherOriginGetsNeitherCredentialsNorTheAppsHeaders) {
    struct Row {
        const char* change;
        TestServer* from;
        TestServer* to;
        std::string target;
    } rows[] = {
        {"port", &origin, &otherPort, otherPort.url("/landing")},
        {"host", &origin, &origin, localhostURL(origin, "/landing")},
        {"scheme", &origin, &secure, secure.url("/landing")},
        {"port over TLS", &secure, &otherSecure, otherSecure.url("/landing")},
    };
    for (bool withDelegate : {false, true}) {
        // In the "host" row both ends are the same server, so the two hops are told apart by path
        // and not by server.
        for (auto& row : rows) {
            SCOPED_TRACE(std::string(row.change) + (withDelegate ? ", with a delegate" : ""));
            // Requests recorded in an earlier row would otherwise be found by at(0) below, and the
            // checks would look at the wrong load.
            for (auto* server : {&origin, &otherPort, &secure, &otherSecure})
                server->clearRequests();
            row.from->route("GET", "/moved", TestResponse{302, {{"Location", row.target}}, ""});
            auto delegate = std::make_shared<FollowingDelegate>();
            auto s = session(withDelegate ? delegate : nullptr);

            auto result = load(*s, withHeaders(get(row.from->url("/moved"))));
            ASSERT_FALSE(result.error) << describe(result);
            EXPECT_EQ(bodyText(result), "landed");
            // The response carries the address that finally answered, not the one first asked for.
            EXPECT_EQ(result.response->url.absoluteString(), row.target);

            // Proves that the headers were really sent at first; without this, their absence after
            // the redirect would say nothing.
            auto sent = row.from->requests("/moved").at(0);
            EXPECT_EQ(sent.header("Authorization"), "Bearer secret-token"); // the first hop has them all
            auto landed = row.to->requests("/landing").at(0);
            // nullopt means that the header is missing altogether, not sent with an empty value.
            for (const auto& [name, value] : credentialHeaders)
                EXPECT_EQ(landed.header(name), std::nullopt) << name;
            // This header comes from the session's configuration, not from the request, so adding
            // the configured headers again on the second hop must leave it out.
            EXPECT_EQ(landed.header("X-Same-Domain"), std::nullopt);
            EXPECT_EQ(landed.header("Accept"), "application/json");
            EXPECT_EQ(landed.header("Accept-Language"), "de-CH");
            EXPECT_EQ(landed.header("User-Agent"), "HVK-test/1");
            if (withDelegate) {
                ASSERT_EQ(delegate->offered.size(), 1u);
                // The credentials are gone before the delegate is asked, so returning the proposed
                // request unchanged can't bring them back.
                EXPECT_FALSE(delegate->offered[0].headers.contains("Authorization"));
            }
        }
    }
}

TEST_F(Redirects, SameOriginKeepsTheRequestsHeaders) {
    // The relative Location is resolved against the address that redirected, so scheme, host and
    // port stay the same and no header needs to go.
    origin.route("GET", "/moved", TestResponse{301, {{"Location", "/landing"}}, ""});
    auto result = load(*session(), withHeaders(get(origin.url("/moved"))));
    ASSERT_FALSE(result.error) << describe(result);
    auto landed = origin.requests("/landing").at(0);
    for (const auto& [name, value] : credentialHeaders)
        EXPECT_EQ(landed.header(name), value) << name;
    EXPECT_EQ(landed.header("X-Same-Domain"), "1");
}

TEST_F(Redirects, StoredCookiesGoOnlyToTheHostTheyBelongTo) {
    auto c = configuration();
    // One cookie for each name of the same machine. Their names differ by domain, so the Cookie
    // header shows which was chosen.
    for (const char* domain : {"127.0.0.1", "localhost"}) {
        HTTPCookie cookie;
        cookie.name = std::string("for-") + domain;
        cookie.value = "1";
        cookie.domain = domain;
        c.httpCookieStorage->setCookie(cookie);
    }
    origin.route("GET", "/moved", TestResponse{302, {{"Location", localhostURL(origin, "/landing")}}, ""});
    auto s = URLSession::make(c, nullptr, nettest::delegateQueue());
    ASSERT_FALSE(load(*s, get(origin.url("/moved"))).error);
    // Comparing the whole header also proves that the other host's cookie isn't sent along. The
    // second hop picks from the store again by its new host rather than repeating the first hop's
    // header.
    EXPECT_EQ(origin.requests("/moved").at(0).header("Cookie"), "for-127.0.0.1=1");
    EXPECT_EQ(origin.requests("/landing").at(0).header("Cookie"), "for-localhost=1");
}

TEST_F(Redirects, FromHttpsToHttpIsRefusedBeforeAnythingIsSent) {
    // The second row keeps host and port and changes just the scheme, so a check that compared
    // only those two would let it through.
    struct Row {
        const char* where;
        std::string target;
    } rows[] = {
        {"another port", otherPort.url("/landing")},
        {"the same host and port", "http://127.0.0.1:" + std::to_string(secure.port()) + "/landing"},
    };
    for (bool withDelegate : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.where) + (withDelegate ? ", with a delegate" : ""));
            otherPort.clearRequests();
            secure.route("GET", "/moved", TestResponse{302, {{"Location", row.target}}, "moved"});
            auto delegate = std::make_shared<FollowingDelegate>();
            auto result =
                load(*session(withDelegate ? delegate : nullptr), withHeaders(get(secure.url("/moved"))));
            ASSERT_TRUE(result.error) << describe(result);
            EXPECT_EQ(result.error->code, URLError::Code::secureConnectionRequired);
            EXPECT_EQ(result.error->failingOrigin, row.target.substr(0, row.target.find('/', 8)));
            EXPECT_TRUE(otherPort.requests().empty());
            // The refusal comes before the delegate has a say, unlike an unsupported scheme, where
            // it is asked first.
            EXPECT_TRUE(delegate->offered.empty());
        }
    }
}

// Sends the redirect to an address of its own choice and keeps the rest of the proposed request.
// The target must be set before the load starts.
struct Rewriting : URLSessionDelegate {
    std::string target;
    std::optional<URLRequest> willPerformHTTPRedirection(const HTTPURLResponse&,
                                                         URLRequest newRequest) override {
        newRequest.url = URL::parse(target);
        return newRequest;
    }
};

TEST_F(Redirects, ADelegatesNewTargetMeetsTheSameRules) {
    // The server's own redirect stays on its https origin and would be allowed, so the error can
    // only come from the delegate's change to http.
    secure.route("GET", "/moved", TestResponse{302, {{"Location", "/landing"}}, ""});
    auto delegate = std::make_shared<Rewriting>();
    delegate->target = otherPort.url("/landing");
    auto result = load(*session(delegate), get(secure.url("/moved")));
    ASSERT_TRUE(result.error) << describe(result);
    EXPECT_EQ(result.error->code, URLError::Code::secureConnectionRequired);
    EXPECT_TRUE(otherPort.requests().empty());

    // From http to http nothing is refused, but the port changes. The proposed request was for the
    // same origin and could keep its credentials, so they must be removed after the delegate has
    // answered, by comparing with the address it returned.
    origin.route("GET", "/moved", TestResponse{302, {{"Location", "/landing"}}, ""});
    delegate->target = otherPort.url("/landing");
    auto s = session(delegate);
    auto rewritten = load(*s, withHeaders(get(origin.url("/moved"))));
    ASSERT_FALSE(rewritten.error) << describe(rewritten);
    auto landed = otherPort.requests("/landing").at(0);
    for (const auto& [name, value] : credentialHeaders)
        EXPECT_EQ(landed.header(name), std::nullopt) << name;
    EXPECT_EQ(landed.header("X-Same-Domain"), std::nullopt);
    EXPECT_EQ(landed.header("Accept"), "application/json");
}

TEST_F(Redirects, OtherSchemesFailAndNoFileIsRead) {
    // The process id keeps test runs at the same time from sharing one file.
    auto secret = std::filesystem::temp_directory_path() / ("hvk-redirect-" + std::to_string(::getpid()));
    // The stream is a temporary, closed and flushed at the end of this statement, so the text is
    // on disk before the first load.
    std::ofstream(secret) << "private file contents";
    const std::string targets[] = {
        "file://" + secret.string(), "ftp://127.0.0.1/x",      "data:,inline",
        "javascript:alert(1)",       "gopher://127.0.0.1:70/",
    };
    for (bool withDelegate : {false, true}) {
        for (const auto& target : targets) {
            SCOPED_TRACE(target + (withDelegate ? ", with a delegate" : ""));
            origin.route("GET", "/moved", TestResponse{302, {{"Location", target}}, "moved"});
            auto delegate = std::make_shared<FollowingDelegate>();
            auto result = load(*session(withDelegate ? delegate : nullptr), get(origin.url("/moved")));
            ASSERT_TRUE(result.error) << describe(result);
            EXPECT_EQ(result.error->code, URLError::Code::unsupportedURL);
            // Checked besides the error code, because a load could fail and still hand over what
            // it had read.
            EXPECT_EQ(bodyText(result).find("private"), std::string::npos);
            // Asked, it follows; the target still fails.
            EXPECT_EQ(delegate->offered.size(), withDelegate ? 1u : 0u);
        }
    }
    std::filesystem::remove(secret);
}

// Returning nullopt means not to follow; the redirect answer itself then becomes the result of the
// load.
struct RefusingDelegate : URLSessionDelegate {
    std::optional<URLRequest> willPerformHTTPRedirection(const HTTPURLResponse&, URLRequest) override {
        return std::nullopt;
    }
};

TEST_F(Redirects, ADelegateThatRefusesAnAppsAddressGetsTheRedirectAnswer) {
    // A scheme of an app, which the session could not load itself. Following it would end in an
    // error, while refusing leaves the address in the Location header for the caller to act on.
    origin.route("GET", "/authorize", TestResponse{302, {{"Location", "twint-issuer1://answer?code=1"}}, ""});
    auto result = load(*session(std::make_shared<RefusingDelegate>()), get(origin.url("/authorize")));
    ASSERT_FALSE(result.error) << describe(result);
    // The result holds the response by its base type; the status code and headers need the HTTP
    // one.
    auto* http = dynamic_cast<const HTTPURLResponse*>(result.response.get());
    ASSERT_TRUE(http);
    EXPECT_EQ(http->statusCode, 302);
    EXPECT_EQ(http->value("Location"), "twint-issuer1://answer?code=1");
}

TEST_F(Redirects, LoopsEndWithTooManyRedirects) {
    struct Row {
        const char* kind;
        // Kept as a function so that a row's routes are set up when its turn comes, after the
        // recorded requests are cleared.
        std::function<void()> routes;
        std::string start;
    } rows[] = {
        {"to itself",
         [&] {
             origin.route("GET", "/loop", TestResponse{302, {{"Location", "/loop"}}, ""});
         },
         origin.url("/loop")},
        {"between two servers",
         [&] {
             // 307 and 308 must count towards the limit like the 302 above, and so must hops that
             // change the origin each time.
             origin.route("GET", "/ping", TestResponse{307, {{"Location", otherPort.url("/pong")}}, ""});
             otherPort.route("GET", "/pong", TestResponse{308, {{"Location", origin.url("/ping")}}, ""});
         },
         origin.url("/ping")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        origin.clearRequests();
        otherPort.clearRequests();
        row.routes();
        auto result = load(*session(), get(row.start));
        ASSERT_TRUE(result.error) << describe(result);
        EXPECT_EQ(result.error->code, URLError::Code::httpTooManyRedirects);
        // The first request and 16 followed redirects make 17. Both servers are added up because
        // the second loop shares its requests between them.
        EXPECT_LE(origin.requests().size() + otherPort.requests().size(), 17u);
    }
}

// A missing port counts as the scheme's default, 80 or 443, and case in scheme and host is
// ignored. Path and query play no part. Hosts are compared as names, so a subdomain differs from
// its parent, and localhost from 127.0.0.1.
TEST(RedirectPolicy, OriginsCompareSchemeHostAndEffectivePort) {
    struct Row {
        const char* a;
        const char* b;
        bool same;
    } rows[] = {
        {"http://a.test/x", "http://a.test/y?q", true},
        {"http://a.test/", "HTTP://A.TEST:80/", true},
        {"https://a.test/", "https://a.test:443/z", true},
        {"http://a.test/", "https://a.test/", false},
        {"https://a.test/", "https://a.test:8443/", false},
        {"https://a.test/", "https://b.a.test/", false},
        {"http://127.0.0.1:1/", "http://localhost:1/", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(detail::isSameOrigin(*URL::parse(row.a), *URL::parse(row.b)), row.same)
            << row.a << " " << row.b;
}

} // namespace
} // namespace hvk
