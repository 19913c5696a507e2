// The request pipeline against a loopback HTTPS back-end: headers, cookies, CSRF, in-flight
// sharing, error bodies, the cache on 404, redirects, time-outs, bodies and downloads.
#include "RestTestSupport.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "VestrelCore/Storage/DataHelpers.h"
#include "foundation/TemporaryDirectory.h"
#include "json/CodingKeys.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using resttest::await;
using resttest::Backend;
using resttest::Greeting;

// Has a valid key mapping, so encoding can fail only because of the bytes put into text.
struct Unencodable {
    std::string text;
    static constexpr auto codingKeys = json::keys(json::key("text", &Unencodable::text));
};

const std::string greetingBody = R"({"text":"hello"})";

// Cookies and the CSRF token live in process-wide state, while the backend is a member and so is
// new for each test. Clearing the shared state on both sides keeps a token or session cookie from
// leaking into a test that expects none, such as the check that a plain GET has no X-CSRF-TOKEN.
struct RestClient : ::testing::Test {
    Backend backend;
    void SetUp() override {
        CookieStore::deleteAllCookies();
        AppCore::shared().csrfToken.clear();
    }
    void TearDown() override {
        CookieStore::deleteAllCookies();
        AppCore::shared().csrfToken.clear();
    }
    // The path is relative to the configured API base, so "login" is served by the route
    // "/api/v1/login". Passing refresh as true selects the policy that ignores the local cache,
    // which also keeps the request from joining one already in flight.
    URLRequest get(const VeslApi& api, std::string_view path, bool refresh = false) {
        return makeRequest(api.serverConfig()->integrationLayerApiCurrentVersionBase(), URLRequestMethod::get,
                           path, refresh);
    }
};

TEST(RequestBuilder, AppendsPathsAndKnowsItsMethods) {
    auto base = *URL::parse("https://bank.example/api/v1");
    struct Case {
        std::string_view path;
        std::string expected;
    } cases[] = {
        {"", "https://bank.example/api/v1"},
        {"accounts", "https://bank.example/api/v1/accounts"},
        {"accounts/42/bookings", "https://bank.example/api/v1/accounts/42/bookings"},
    };
    // An empty path must leave the base as it is, without a trailing slash; "accounts" gets
    // exactly one slash in front of it.
    for (const auto& c : cases) {
        auto request = makeRequest(base, URLRequestMethod::post, c.path);
        EXPECT_EQ(request.url->absoluteString(), c.expected) << c.path;
        EXPECT_EQ(request.httpMethod, "POST");
        EXPECT_EQ(request.timeoutInterval, 60);
    }
    EXPECT_EQ(makeRequest(base, URLRequestMethod::get, "a", true).cachePolicy,
              URLRequestCachePolicy::reloadIgnoringLocalCacheData);
    EXPECT_EQ(makeRequest(base, URLRequestMethod::get, "a", false).cachePolicy,
              URLRequestCachePolicy::useProtocolCachePolicy);
    for (auto method : {URLRequestMethod::get, URLRequestMethod::post, URLRequestMethod::put,
                        URLRequestMethod::delete_, URLRequestMethod::head, URLRequestMethod::patch})
        EXPECT_EQ(urlRequestMethod(rawValue(method)), method);
    // The lookup is case-sensitive: "GET" maps to a method, "get" yields nullopt.
    EXPECT_EQ(urlRequestMethod("get"), std::nullopt);
    EXPECT_EQ(rawValue(URLRequestMethod::delete_), "DELETE");
}

// The product part needs both name and version, so it disappears as a whole when one of them is
// missing. In the third case the name "Bank" is given but the version is not, which drops "Bank/";
// the missing model also takes its separator along, leaving "(iOS 17.1)".
TEST(RequestBuilder, UserAgentLeavesOutWhatIsMissing) {
    struct Case {
        std::optional<std::string> name, version, model;
        std::string expected;
    } cases[] = {
        {"Bank", "5.2.0", "iPhone14,2", "Bank/5.2.0 (iPhone14,2; iOS 17.1)"},
        {std::nullopt, "5.2.0", "iPhone14,2", "(iPhone14,2; iOS 17.1)"},
        {"Bank", std::nullopt, std::nullopt, "(iOS 17.1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(makeUserAgent(c.name, c.version, c.model, "iOS", "17.1"), c.expected);
}

TEST(RequestBuilder, JSONBodyThatDoesNotEncodeFailsTheCall) {
    Backend backend;
    // The route exists so that a request sent by mistake would be answered and recorded; the empty
    // request list at the end then shows that nothing left the client.
    backend.server.route("POST", "/api/v1/sign", TestResponse{204, {}, ""});
    auto api = backend.api();
    auto outcome = await(api.currentVersionVoidRequest([](const URL& base) {
        // The bytes 0xff and 0xfe cannot occur in UTF-8, so the text has no JSON form. The failure
        // happens while the request is being built, and the caller still receives it as the
        // outcome's error.
        return withJSONBody(makeRequest(base, URLRequestMethod::post, "sign"), Unencodable{"\xff\xfe"});
    }));
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.error->is<EncodingError>()) << outcome.error->description();
    EXPECT_TRUE(backend.server.requests().empty());
}

TEST_F(RestClient, SendsTheCommonHeadersCSRFTokenAndBody) {
    backend.server.route("POST", "/api/v1/sign", TestResponse{200, {}, greetingBody});
    backend.server.route("GET", "/api/v1/plain", TestResponse{200, {}, greetingBody});
    auto api = backend.api();
    auto plain = await(api.currentVersionRequest<Greeting>(
        [](const URL& base) { return makeRequest(base, URLRequestMethod::get, "plain"); }));
    ASSERT_EQ(plain.values.size(), 1u);
    // Set after the plain call and after the api object was made. The first request therefore
    // shows that an empty token sends no header, and the second that the token is not frozen when
    // the api is created.
    AppCore::shared().csrfToken = "csrf-123";
    auto signed_ = await(api.currentVersionRequest<Greeting>([](const URL& base) {
        return withJSONBody(makeRequest(base, URLRequestMethod::post, "sign"), Greeting{"body"});
    }));
    ASSERT_EQ(signed_.values.size(), 1u) << (signed_.error ? signed_.error->description() : "");
    EXPECT_EQ(signed_.values[0].text, "hello");

    auto first = backend.server.requests("/api/v1/plain").at(0);
    EXPECT_EQ(first.header("X-CSRF-TOKEN"), std::nullopt);
    // The plain GET carries the content type without a charset; the request with a JSON body is
    // expected to carry "; charset=utf-8" as well.
    EXPECT_EQ(first.header("Content-Type"), "application/json");
    auto sent = backend.server.requests("/api/v1/sign").at(0);
    // Expected holds string_views, so the language needs a named string that lives until the loop
    // is done; a temporary would leave the view dangling.
    const std::string language = currentLanguageTag();
    struct Expected {
        std::string_view name, value;
    } expected[] = {
        {"Accept-Language", language},
        {"Content-Type", "application/json; charset=utf-8"},
        {"X-Same-Domain", "1"},
        {"Accept", "*/*"},
        {"User-Agent", "Bank/5.2.0 (x86_64; Linux 6.1)"},
        {"X-CSRF-TOKEN", "csrf-123"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(sent.header(e.name), std::string(e.value)) << e.name;
    EXPECT_EQ(sent.body, R"({"text":"body"})");
}

TEST_F(RestClient, StoresCookiesOfAnswersAndSendsThemAgain) {
    // The cookie is marked Secure, which fits the HTTPS back-end, and its root path covers the
    // later request to a different endpoint.
    backend.server.route("GET", "/api/v1/login",
                         TestResponse{200, {{"Set-Cookie", "SESSION=abc; Path=/; Secure"}}, greetingBody});
    backend.server.route("GET", "/api/v1/next", TestResponse{200, {}, greetingBody});
    auto api = backend.api();
    ASSERT_EQ(await(decodedPublisher<Greeting>(get(api, "login"), api.session())).values.size(), 1u);
    EXPECT_EQ(CookieStore::cookieValue("SESSION"), "abc");
    // Build this after the login answer has arrived: the Cookie header is already on the request
    // before it is sent, as the next check shows.
    auto request = get(api, "next");
    EXPECT_EQ(request.value("Cookie"), "SESSION=abc");
    ASSERT_EQ(await(decodedPublisher<Greeting>(request, api.session())).values.size(), 1u);
    EXPECT_EQ(backend.server.requests("/api/v1/next").at(0).header("Cookie"), "SESSION=abc");
}

TEST_F(RestClient, SharesOverlappingGetsButNeverAForcedRefresh) {
    // The 300 ms delay keeps the first request in flight while the second one is subscribed. The
    // no-store header keeps answers out of the cache, so the number of requests at the server
    // reflects sharing alone.
    backend.server.route("GET", "/api/v1/accounts",
                         TestResponse{200, {{"Cache-Control", "no-store"}}, greetingBody, 300ms});
    auto api = backend.api();
    // Sends the requests together and returns how many reached the server. Recorded requests are
    // cleared first, so each call counts from zero. Merge overlaps the publishers and collect
    // gathers their values into one array, whose size proves that every caller got an answer even
    // when two of them shared one request.
    auto run = [&](std::vector<URLRequest> requests) {
        backend.server.clearRequests();
        std::vector<AnyPublisher<Greeting, Error>> publishers;
        for (const auto& r : requests)
            publishers.push_back(decodedPublisher<Greeting>(r, api.session()));
        auto all = merge(publishers).collect();
        auto outcome = await(all);
        EXPECT_FALSE(outcome.error) << outcome.error->description();
        EXPECT_EQ(outcome.values.at(0).size(), requests.size());
        // An entry left behind here could make a later GET join a task that has already completed.
        EXPECT_EQ(inFlightCount(*api.session()), 0u);
        return backend.server.requests("/api/v1/accounts").size();
    };
    EXPECT_EQ(run({get(api, "accounts"), get(api, "accounts")}), 1u);
    EXPECT_EQ(run({get(api, "accounts")}), 1u) << "a call after completion starts a new task";
    // Same URL and method, but the refresh must reach the server itself, so two requests are
    // expected instead of one.
    EXPECT_EQ(run({get(api, "accounts"), get(api, "accounts", true)}), 2u);
    // Changing just the method keeps the URL equal, so the method alone has to keep the two
    // requests apart.
    auto post = settingMethod(get(api, "accounts"), URLRequestMethod::post);
    backend.server.route("POST", "/api/v1/accounts", TestResponse{200, {}, greetingBody, 300ms});
    EXPECT_EQ(run({get(api, "accounts"), post}), 2u) << "a POST never joins a GET";
    // A count of two could also come from two unshared GETs, so this confirms that the POST really
    // went out.
    auto methods = backend.server.requests();
    EXPECT_TRUE(
        std::any_of(methods.begin(), methods.end(), [](const auto& r) { return r.method == "POST"; }));
}

TEST_F(RestClient, AGetJoinedWhileTheSharedAnswerIsHandedOnStillGetsAnAnswer) {
    backend.server.route("GET", "/api/v1/contract", TestResponse{200, {{"Cache-Control", "no-store"}}, greetingBody});
    auto api = backend.api();
    auto request = get(api, "contract");
    // The second caller asks while the first one's answer is being delivered, as a caller on
    // another queue can.
    auto late = std::make_shared<resttest::Outcome<Greeting>>();
    // Declared outside the callback because the subscription has to live on after the callback
    // returns; the callback also uses it to tell whether the late caller has already started.
    AnyCancellable lateSubscription;
    // The callback runs while the first value is being passed on, before the first caller sees
    // completion. Subscribing here hits the moment when the shared request has its answer but may
    // still be listed as in flight. A late caller that joined then could see completion without a
    // value.
    auto first = decodedPublisher<Greeting>(request, api.session()).handleEvents({.receiveOutput = [&](const Greeting&) {
        if (lateSubscription)
            return;
        lateSubscription = resttest::record(decodedPublisher<Greeting>(request, api.session()), late);
    }});
    ASSERT_EQ(await(first).values.size(), 1u);
    // Awaiting the first caller says nothing about the late one, which may have started a request
    // of its own, so the loop is pumped until that one is done too.
    ASSERT_TRUE(resttest::pumpUntil([&] { return late->done(); }));
    EXPECT_FALSE(late->error);
    ASSERT_EQ(late->values.size(), 1u) << "the late caller's request ended without its answer";
    EXPECT_EQ(late->values[0].text, "hello");
    EXPECT_EQ(inFlightCount(*api.session()), 0u);
}

TEST_F(RestClient, FailedAnswersBecomeAPIErrorsOrTheDecodingError) {
    backend.server.route(
        "GET", "/api/v1/denied",
        TestResponse{403, {}, R"({"status":403,"title":"No","detail":"Denied","errorSource":"X"})"});
    // This body is not JSON, so no APIError can be read from it; despite the status 500 the caller
    // is expected to get the DecodingError.
    backend.server.route("GET", "/api/v1/broken", TestResponse{500, {}, "<html>oops</html>"});
    // An empty 200 is a decoding failure for a caller that wants a Greeting but a success for the
    // void publisher, so the same path is used for both.
    backend.server.route("GET", "/api/v1/empty", TestResponse{200, {}, ""});
    backend.server.route("DELETE", "/api/v1/empty", TestResponse{200, {}, ""});
    auto api = backend.api();

    auto denied = await(decodedPublisher<Greeting>(get(api, "denied"), api.session()));
    // The assertion stops the test here because the following lines dereference the result of as,
    // which needs an APIError to be present.
    ASSERT_TRUE(denied.error && denied.error->is<APIError>());
    EXPECT_EQ(denied.error->as<APIError>()->status, 403);
    EXPECT_EQ(denied.error->as<APIError>()->detail, "Denied");
    // The void publisher ignores the content of a good answer, but it must still turn an error
    // status into an APIError.
    auto deniedVoid = await(voidPublisher(get(api, "denied"), api.session()));
    ASSERT_TRUE(deniedVoid.error && deniedVoid.error->is<APIError>());

    for (auto* path : {"broken", "empty"}) {
        auto outcome = await(decodedPublisher<Greeting>(get(api, path), api.session()));
        ASSERT_TRUE(outcome.error) << path;
        EXPECT_TRUE(outcome.error->is<DecodingError>()) << path << ": " << outcome.error->description();
    }
    auto emptyVoid =
        await(voidPublisher(settingMethod(get(api, "empty"), URLRequestMethod::delete_), api.session()));
    EXPECT_TRUE(emptyVoid.finished);
    // Success is one value followed by completion; finishing without a value would leave operators
    // chained on the output with nothing to act on.
    EXPECT_EQ(emptyVoid.values.size(), 1u);
}

TEST_F(RestClient, NotFoundDropsTheCachedAnswer) {
    // With no-cache an answer may be stored but must be revalidated before reuse. The first answer
    // therefore lands in the cache, and the second request still goes to the server, where it
    // meets the 404.
    backend.server.route("GET", "/api/v1/card",
                         TestResponse{200, {{"Cache-Control", "no-cache"}}, greetingBody});
    auto api = backend.api();
    auto request = get(api, "card");
    ASSERT_EQ(await(decodedPublisher<Greeting>(request, api.session())).values.size(), 1u);
    const auto& cache = api.configuration().urlCache;
    ASSERT_TRUE(cache->cachedResponse(request));
    // Answers the same path with a 404 from now on, so the request that filled the cache is also
    // the one that has to empty it.
    backend.server.route("GET", "/api/v1/card", TestResponse{404, {}, R"({"status":404})"});
    auto outcome = await(decodedPublisher<Greeting>(request, api.session()));
    ASSERT_TRUE(outcome.error && outcome.error->is<APIError>());
    EXPECT_EQ(outcome.error->as<APIError>()->status, 404);
    EXPECT_FALSE(cache->cachedResponse(request));
    EXPECT_EQ(cache->memoryCapacity(), 10'000'000u);
}

TEST_F(RestClient, RefusesListedRedirectsAndFollowsOthers) {
    backend.server.route("GET", "/api/v1/authorize",
                         TestResponse{302, {{"Location", backend.server.url("/callback")}}, ""});
    backend.server.route("GET", "/api/v1/other",
                         TestResponse{302, {{"Location", backend.server.url("/landing")}}, ""});
    backend.server.route("GET", "/callback", TestResponse{200, {}, greetingBody});
    backend.server.route("GET", "/landing", TestResponse{200, {}, greetingBody});
    // Entries are host plus path, without scheme or query, in the form that redirectKey produces
    // from a redirect target.
    backend.blockedRedirects = {"127.0.0.1/callback"};
    auto api = backend.api();
    // Uses the undecoded publisher because the response itself is examined here; mapError turns
    // the URLError into the general Error type.
    auto refused =
        await(sharedDataTaskPublisher(api.session(), get(api, "authorize")).mapError([](const URLError& e) {
            return Error(e);
        }));
    ASSERT_EQ(refused.values.size(), 1u);
    auto* http = dynamic_cast<const HTTPURLResponse*>(refused.values[0].response.get());
    ASSERT_TRUE(http);
    // A refused redirect is not a failure: the caller receives the 302 answer itself, and the
    // target is not contacted.
    EXPECT_EQ(http->statusCode, 302);
    EXPECT_TRUE(backend.server.requests("/callback").empty());
    // The redirecting route has an empty body, so a decoded Greeting can only have come from the
    // landing page.
    auto followed = await(decodedPublisher<Greeting>(get(api, "other"), api.session()));
    ASSERT_EQ(followed.values.size(), 1u);
    EXPECT_EQ(VeslApi::SessionDelegate::redirectKey(*URL::parse("https://h.example/a/b?q=1")),
              "h.example/a/b");
}

TEST_F(RestClient, ATimeOutReachesTheCallerAsURLError) {
    backend.server.route("GET", "/api/v1/slow", TestResponse{200, {}, greetingBody, 3s});
    auto api = backend.api();
    auto request = get(api, "slow");
    // Replaces the 60-second default with 0.3 seconds, well below the 3 seconds the server waits,
    // so the client gives up first.
    request.timeoutInterval = 0.3;
    auto outcome = await(decodedPublisher<Greeting>(request, api.session()));
    ASSERT_TRUE(outcome.error && outcome.error->is<URLError>())
        << (outcome.error ? outcome.error->description() : "");
    // No HTTP answer exists in this case, so the transport error arrives unchanged instead of as
    // an APIError.
    EXPECT_EQ(outcome.error->as<URLError>()->code, URLError::Code::timedOut);
}

TEST_F(RestClient, DownloadsKeepToABaseNameInsideTheFolder) {
    // The suggested file name holds parent directory steps. Only its last component may be used,
    // so "../../evil.pdf" is saved as "evil.pdf" directly in the given folder.
    backend.server.route(
        "GET", "/files/statement",
        TestResponse{200, {{"Content-Disposition", "attachment; filename=\"../../evil.pdf\""}}, "PDF"});
    backend.server.route("GET", "/files/missing", TestResponse{404, {}, R"({"status":404})"});
    auto api = backend.api();
    ScopedTemporaryDirectory folder;
    auto saved = await(downloadPublisher(api.session(), *URL::parse(backend.server.url("/files/statement")),
                                         folder.path().string()));
    ASSERT_EQ(saved.values.size(), 1u) << (saved.error ? saved.error->description() : "");
    EXPECT_EQ(saved.values[0].lastPathComponent(), "evil.pdf");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "evil.pdf"));
    // The 404 has a body too, but it must surface as an APIError and not as a downloaded file.
    auto missing = await(downloadPublisher(api.session(), *URL::parse(backend.server.url("/files/missing")),
                                           folder.path().string()));
    ASSERT_TRUE(missing.error && missing.error->is<APIError>());

    // Fetches the same address into memory; the suggested file name plays no part here and the
    // bytes are returned as the value.
    auto data = await(dataPublisher(api.session(), *URL::parse(backend.server.url("/files/statement"))));
    ASSERT_EQ(data.values.size(), 1u);
    EXPECT_EQ(stringFromData(data.values[0]), "PDF");
}

TEST_F(RestClient, ClearURLCacheEmptiesTheSessionCache) {
    // A max-age of 60 lets the answer be stored, which gives the clearing something to remove.
    backend.server.route("GET", "/api/v1/card",
                         TestResponse{200, {{"Cache-Control", "max-age=60"}}, greetingBody});
    auto api = backend.api();
    auto request = get(api, "card");
    ASSERT_EQ(await(decodedPublisher<Greeting>(request, api.session())).values.size(), 1u);
    // The cache is cleared through the copy and checked through the original, so the test fails if
    // copying an api ever gives it a cache of its own.
    VeslApi copy = api;
    ASSERT_TRUE(api.configuration().urlCache->cachedResponse(request));
    copy.clearURLCache();
    EXPECT_FALSE(api.configuration().urlCache->cachedResponse(request)) << "copies share one cache";
}

} // namespace
} // namespace hvk
