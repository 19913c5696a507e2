// The session against a loopback server: headers, bodies, time-outs, cancellation, cookies,
// the memory cache, redirects and delivery.
#include "SessionTestSupport.h"

#include "dispatch/MainQueue.h"
#include "net_testing/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using nettest::bodyText;
using nettest::describe;
using nettest::get;
using nettest::load;
using nettest::status;

// Every configuration gets a simulated network of its own, so a test that switches the connection
// off does not disturb the sessions of other tests.
URLSessionConfiguration isolatedConfiguration() {
    auto configuration = URLSessionConfiguration::ephemeral();
    configuration.network = std::make_shared<SimulatedNetwork>();
    return configuration;
}

// A test adds its routes and adjusts the configuration first, then calls make(), because plain
// settings are taken from the configuration when the session is built. The network, cookie storage
// and cache are held by pointer, so a test can still act on them through the configuration
// afterwards. The session is declared last and is therefore released before the server it talks
// to.
struct PlainServer : ::testing::Test {
    TestServer server{TestServer::Scheme::http};
    URLSessionConfiguration configuration = isolatedConfiguration();
    std::shared_ptr<URLSession> session;

    void SetUp() override { server.start(); }
    // Replaces the fixture's session, so a reference from an earlier call must not be used after
    // the next one. Completions go to the test delegate queue, not to the thread that waits in
    // load(), which is therefore free to block.
    URLSession& make(std::shared_ptr<URLSessionDelegate> delegate = nullptr) {
        session = URLSession::make(configuration, std::move(delegate), nettest::delegateQueue());
        return *session;
    }
};

TEST_F(PlainServer, MethodsHeadersAndBodiesReachTheServer) {
    server.route("GET", "/hello",
                 TestResponse{200, {{"X-Reply", "yes"}, {"Content-Type", "text/plain"}}, "hi"});
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"})
        server.route(method, "/echo", [](const RecordedRequest& r) {
            // Sending method and body back in one string lets a single comparison check both.
            return TestResponse{201, {}, r.method + ":" + r.body};
        });
    auto& s = make();

    auto hello = load(s, get(server.url("/hello?x=1")));
    ASSERT_FALSE(hello.error) << describe(hello);
    EXPECT_EQ(status(hello), 200);
    EXPECT_EQ(bodyText(hello), "hi");
    EXPECT_EQ(hello.httpResponse()->value("x-reply"), "yes");
    EXPECT_EQ(hello.httpResponse()->mimeType, "text/plain");
    // Requests are recorded under the path alone, with the query kept apart, so the lookup leaves
    // out "?x=1".
    EXPECT_EQ(server.requests("/hello").at(0).query, "x=1");

    // An optional body tells an empty body from none at all: PATCH sets an empty one, the second
    // POST sets nothing. Both must reach the server as an empty body and neither may fail.
    struct Row {
        const char* method;
        std::optional<std::string> body;
        std::string expected;
    } rows[] = {
        {"POST", std::string("{\"a\":1}"), "POST:{\"a\":1}"},
        {"PUT", std::string("x"), "PUT:x"},
        {"PATCH", std::string(""), "PATCH:"},
        {"POST", std::nullopt, "POST:"},
        {"DELETE", std::nullopt, "DELETE:"},
    };
    for (const auto& row : rows) {
        auto request = get(server.url("/echo"));
        request.httpMethod = row.method;
        if (row.body)
            request.body = dataFromString(*row.body);
        auto result = load(s, request);
        ASSERT_FALSE(result.error) << row.method << ": " << describe(result);
        EXPECT_EQ(status(result), 201);
        EXPECT_EQ(bodyText(result), row.expected);
    }
}

TEST_F(PlainServer, AdditionalHeadersApplyOnlyWhereTheRequestSetsNone) {
    server.route("POST", "/h", TestResponse{204, {}, ""});
    configuration.httpAdditionalHeaders = {{"Accept-Language", "de-CH"},
                                           {"Content-Type", "application/json"},
                                           {"X-Same-Domain", "1"},
                                           {"Accept", "*/*"}};
    auto& s = make();
    auto request = get(server.url("/h"));
    request.httpMethod = "POST";
    request.body = dataFromString("a=b");
    request.setValue("application/x-www-form-urlencoded", "content-type");
    // A header set to an empty value has to be sent with no value, which differs from not being
    // sent; the server must see "" and not an absent header.
    request.setValue("", "X-Empty");
    auto result = load(s, request);
    ASSERT_FALSE(result.error) << describe(result);
    auto recorded = server.requests("/h").at(0);
    EXPECT_EQ(recorded.header("Content-Type"), "application/x-www-form-urlencoded");
    // Looking up one header by name would not reveal a second one, so the fields are counted. The
    // request wrote "content-type" and the configuration "Content-Type"; only a comparison that
    // ignores case keeps them from both being sent.
    int contentTypes = 0;
    for (const auto& [name, value] : recorded.headers)
        contentTypes += equalsIgnoringASCIICase(name, "content-type");
    EXPECT_EQ(contentTypes, 1);
    EXPECT_EQ(recorded.header("Accept-Language"), "de-CH");
    EXPECT_EQ(recorded.header("X-Same-Domain"), "1");
    EXPECT_EQ(recorded.header("X-Empty"), "");
    // No Expect header goes along, so the upload does not have to wait for an interim answer
    // before the body is sent.
    EXPECT_EQ(recorded.header("Expect"), std::nullopt);
    // The value is searched and not compared whole, because the list may name further encodings
    // besides gzip.
    auto encoding = recorded.header("Accept-Encoding").value_or("");
    EXPECT_NE(encoding.find("gzip"), std::string::npos) << encoding;
}

TEST_F(PlainServer, BodiesOfEverySizeArriveWhole) {
    // Around curl's 16 KB pieces and well past them: every byte in place, none twice.
    const std::size_t sizes[] = {0, 1, 16 * 1024 - 1, 16 * 1024 + 1, 200 * 1024, 3 * 1024 * 1024 + 7};
    auto& s = make();
    for (std::size_t size : sizes) {
        std::string body(size, '\0');
        // The step of 7 alone would repeat every 26 bytes; i / 251 shifts the pattern by one
        // letter after every 251 bytes. Byte 251 is thus 'q' (1757 + 1 = 1758, remainder 16) where
        // it would have been 'p'. A lost or doubled piece of 16 KB then changes the letters that
        // follow.
        for (std::size_t i = 0; i < size; ++i)
            body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
        std::string path = "/size" + std::to_string(size);
        server.route("GET", path, TestResponse{200, {{"Content-Type", "application/octet-stream"}}, body});
        for (int round = 0; round < 2; ++round) { // the second one after the first left its memory
            auto result = load(s, get(server.url(path)));
            ASSERT_FALSE(result.error) << size << ": " << describe(result);
            EXPECT_EQ(result.data.size(), size);
            // Comparing inside EXPECT_TRUE keeps a failure from printing bodies of up to 3 MB; the
            // message names the size instead.
            EXPECT_TRUE(bodyText(result) == body) << "body of " << size << " bytes differs";
        }
    }
}

TEST_F(PlainServer, GzipAnswersArriveDecoded) {
    // gzip of {"rates":[1,2,3]}
    const std::string compressed(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\x2a\x4a\x2c\x49\x2d\x56\xb2"
        "\x8a\x36\xd4\x31\xd2\x31\x8e\xad\x05\x00\xfb\xda\x32\x2a\x11\x00\x00\x00",
        37);
    // The compressed text contains zero bytes, so it is built with an explicit length; without
    // that it would end at the first zero.
    server.route("GET", "/gz", TestResponse{200, {{"Content-Encoding", "gzip"}}, compressed});
    server.route("GET", "/broken", TestResponse{200, {{"Content-Encoding", "gzip"}}, "not gzip at all"});
    auto& s = make();
    auto result = load(s, get(server.url("/gz")));
    ASSERT_FALSE(result.error) << describe(result);
    EXPECT_EQ(bodyText(result), "{\"rates\":[1,2,3]}");
    auto broken = load(s, get(server.url("/broken")));
    ASSERT_TRUE(broken.error);
    // A body that does not match its declared encoding is an error of the task, not a success with
    // raw or empty data.
    EXPECT_EQ(broken.error->code, URLError::Code::cannotDecodeContentData);
}

TEST_F(PlainServer, AnswersPastTheBodyLimitFailClearly) {
    // Must be set before make(). The limit of 65536 bytes applies to the decoded body: /bomb sends
    // only 133 bytes but unpacks to 100000.
    configuration.maximumResponseBodySize = 64 * 1024;
    const std::size_t limit = configuration.maximumResponseBodySize;
    // gzip of 100000 spaces: small on the wire, past the limit once decoded.
    const std::string compressed(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xed\xc1\x31\x01\x00\x00\x00\xc2\xa0\x2a\xeb"
        "\x9f\xd2\x1a\x1e\x40\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xaf\x06\x2d"
        "\xf0\x79\xca\xa0\x86\x01\x00",
        133);
    server.route("GET", "/exact", TestResponse{200, {}, std::string(limit, 'x')});
    server.route("GET", "/over", TestResponse{200, {}, std::string(limit + 1, 'x')});
    server.route("GET", "/far", TestResponse{200, {}, std::string(3 * limit + 5, 'x')});
    server.route("GET", "/bomb", TestResponse{200, {{"Content-Encoding", "gzip"}}, compressed});
    // The rows stand on both sides of the limit: 65536 bytes pass, 65537 fail, and 196613 lie far
    // beyond it. The last row repeats /exact to show that the failures before it leave the session
    // usable.
    struct Row {
        const char* path;
        bool fails;
    } rows[] = {{"/exact", false}, {"/over", true}, {"/far", true}, {"/bomb", true}, {"/exact", false}};
    auto& s = make();
    for (const auto& row : rows) {
        auto result = load(s, get(server.url(row.path)));
        if (!row.fails) {
            ASSERT_FALSE(result.error) << row.path << ": " << describe(result);
            EXPECT_EQ(result.data.size(), limit) << row.path;
            continue;
        }
        ASSERT_TRUE(result.error) << row.path << ": " << describe(result);
        EXPECT_EQ(result.error->code, URLError::Code::dataLengthExceedsMaximum) << row.path;
        // A failed load hands over none of the bytes already received, so a caller cannot mistake
        // a cut body for a whole one.
        EXPECT_TRUE(result.data.empty()) << row.path;
    }
}

TEST_F(PlainServer, ShortTimeOutFiresTimedOut) {
    server.route("GET", "/slow", TestResponse{200, {}, "late", 3000ms});
    auto& s = make();
    auto request = get(server.url("/slow"));
    request.timeoutInterval = 0.3;
    auto started = std::chrono::steady_clock::now();
    auto result = load(s, request);
    auto elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, URLError::Code::timedOut);
    // The lower bound leaves 50 ms of slack below the 300 ms asked for. The upper one lies well
    // under the 3000 ms the server takes, so an error that came only with the late answer would
    // not pass.
    EXPECT_GE(elapsed, 250ms);
    EXPECT_LT(elapsed, 2000ms);
}

TEST_F(PlainServer, SessionTimeOutAppliesWhenTheRequestHasNone) {
    server.route("GET", "/slow", TestResponse{200, {}, "late", 3000ms});
    // The request leaves its own time-out unset, so this value of the session is the one that
    // counts.
    configuration.timeoutIntervalForRequest = 0.3;
    auto& s = make();
    auto result = load(s, get(server.url("/slow")));
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, URLError::Code::timedOut);
}

TEST_F(PlainServer, CancelCompletesOnceWithCancelled) {
    server.route("GET", "/slow", TestResponse{200, {}, "late", 3000ms});
    auto& s = make();
    // The first round cancels a transfer already under way, the second a task that was never
    // started. Both must end in the same way.
    for (bool beforeResume : {false, true}) {
        std::atomic<int> calls{0};
        std::promise<DataTaskResult> done;
        auto task = s.dataTask(get(server.url("/slow")), [&](DataTaskResult r) {
            // Only the first call fulfils the promise, since setting it twice would throw on the
            // delegate queue. Further calls are just counted, and the check below reports them.
            if (calls++ == 0)
                done.set_value(std::move(r));
        });
        if (!beforeResume) {
            task->resume();
            // Gives the request time to get going, so that the cancel meets a running transfer;
            // the answer itself is 3000 ms away.
            std::this_thread::sleep_for(100ms);
        }
        task->cancel();
        // A resume after the cancel must not start the task again, and the second cancel must not
        // complete it again.
        task->resume();
        task->cancel();
        auto future = done.get_future();
        ASSERT_EQ(future.wait_for(2s), std::future_status::ready);
        auto result = future.get();
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code, URLError::Code::cancelled);
        // The completion has already arrived; this pause leaves time for a wrong second one to
        // show up before the count is read.
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(calls.load(), 1);
        EXPECT_EQ(task->state(), URLSessionTask::State::completed);
    }
}

TEST_F(PlainServer, CookiesOfAnAnswerGoWithTheNextRequest) {
    server.route("GET", "/login",
                 TestResponse{200,
                              {{"Set-Cookie", "session=abc; Path=/; HttpOnly"},
                               {"Set-Cookie", "CSRF-TOKEN=t1; Path=/"}},
                              "ok"});
    server.route("GET", "/accounts", TestResponse{200, {}, "[]"});
    for (bool shouldSetCookies : {true, false}) {
        // A fresh storage in each round keeps the cookies of the first from turning up in the
        // second, where none are expected.
        configuration.httpCookieStorage = std::make_shared<HTTPCookieStorage>();
        configuration.httpShouldSetCookies = shouldSetCookies;
        auto& s = make();
        // Without this, at(0) below would still be the request of the previous round.
        server.clearRequests();
        ASSERT_FALSE(load(s, get(server.url("/login"))).error);
        ASSERT_FALSE(load(s, get(server.url("/accounts"))).error);
        auto cookie = server.requests("/accounts").at(0).header("Cookie");
        if (shouldSetCookies) {
            // Only names and values travel back, in the order they were set; Path and HttpOnly
            // stay behind in the storage.
            EXPECT_EQ(cookie, "session=abc; CSRF-TOKEN=t1");
            EXPECT_EQ(configuration.httpCookieStorage->allCookies().size(), 2u);
        } else {
            EXPECT_EQ(cookie, std::nullopt);
            // The switch works in both directions: when off, cookies are neither sent nor taken
            // from the answer.
            EXPECT_TRUE(configuration.httpCookieStorage->allCookies().empty());
        }
    }
}

TEST_F(PlainServer, ARequestsOwnCookieHeaderIsNotDoubled) {
    server.route("GET", "/a", TestResponse{200, {}, ""});
    HTTPCookie stored;
    stored.name = "stored";
    stored.value = "1";
    // The domain has to be the host the loopback server is reached under, otherwise the cookie
    // would not match and the test would prove nothing.
    stored.domain = "127.0.0.1";
    configuration.httpCookieStorage->setCookie(stored);
    auto& s = make();
    auto request = get(server.url("/a"));
    request.setValue("mine=2", "Cookie");
    ASSERT_FALSE(load(s, request).error);
    // The request's own header replaces the stored cookies instead of being joined with them. This
    // holds for that one request: the next, without a header, gets "stored=1" again.
    EXPECT_EQ(server.requests("/a").at(0).header("Cookie"), "mine=2");
    ASSERT_FALSE(load(s, get(server.url("/a"))).error);
    EXPECT_EQ(server.requests("/a").at(1).header("Cookie"), "stored=1");
}

TEST_F(PlainServer, MemoryCacheFollowsTheCachePolicies) {
    // The counter rises only when the server is really asked, and its value becomes the body. The
    // text "v2" therefore says which load an answer came from, even when it is read from the
    // cache.
    std::atomic<int> hits{0};
    server.route("GET", "/rates", [&](const RecordedRequest&) {
        return TestResponse{200, {}, "v" + std::to_string(++hits)};
    });
    auto& s = make();
    auto with = [&](URLRequestCachePolicy policy) {
        auto request = get(server.url("/rates"));
        request.cachePolicy = policy;
        return bodyText(load(s, request));
    };
    using P = URLRequestCachePolicy;
    // The steps build on each other and must stay in order. The last two show that a reload skips
    // the cache when reading but still stores its answer: the load after it returns "v3" with no
    // new hit.
    struct Step {
        P policy;
        const char* expected;
        int hitsAfter;
    } steps[] = {
        {P::returnCacheDataElseLoad, "v1", 1}, // nothing cached: loads and stores
        {P::returnCacheDataElseLoad, "v1", 1}, // from the cache
        {P::useProtocolCachePolicy, "v2", 2},  // no freshness given: asks again
        {P::reloadIgnoringLocalCacheData, "v3", 3}, {P::returnCacheDataElseLoad, "v3", 3},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(with(step.policy), step.expected);
        EXPECT_EQ(hits.load(), step.hitsAfter);
    }
    // The session uses this same cache object, so an entry removed here is gone for its next load.
    // The policy that prefers cached data then has to ask the server, giving "v4".
    configuration.urlCache->removeCachedResponse(get(server.url("/rates")));
    EXPECT_EQ(with(P::returnCacheDataElseLoad), "v4");
    configuration.urlCache->removeAllCachedResponses();
    EXPECT_EQ(with(P::returnCacheDataElseLoad), "v5");
}

TEST_F(PlainServer, CacheControlDecidesStorageAndFreshness) {
    server.route("GET", "/fresh", TestResponse{200, {{"Cache-Control", "max-age=600"}}, "fresh"});
    server.route("GET", "/secret", TestResponse{200, {{"Cache-Control", "private, no-store"}}, "secret"});
    server.route("GET", "/missing", TestResponse{404, {}, "{}"});
    auto& s = make();
    for (const char* path : {"/fresh", "/secret", "/missing"})
        ASSERT_FALSE(load(s, get(server.url(path))).error);
    // An answer with a lifetime is kept, one marked no-store is not, and neither is the 404,
    // although that load itself ended without an error.
    EXPECT_TRUE(configuration.urlCache->cachedResponse(get(server.url("/fresh"))));
    EXPECT_FALSE(configuration.urlCache->cachedResponse(get(server.url("/secret"))));
    EXPECT_FALSE(configuration.urlCache->cachedResponse(get(server.url("/missing"))));
    // The policy is left at its default here, so it is the max-age of 600 seconds that spares the
    // second request.
    ASSERT_FALSE(load(s, get(server.url("/fresh"))).error);
    EXPECT_EQ(server.requests("/fresh").size(), 1u); // served fresh from memory
}

// Notes each redirect offered and then follows or refuses it. The fields are written on the
// delegate queue without a lock, so a test sets `follow` before the load and reads the rest after
// load() has returned.
struct RecordingRedirects : URLSessionDelegate {
    bool follow = true;
    std::vector<std::string> seen;
    bool onDelegateQueue = true;
    std::optional<URLRequest> willPerformHTTPRedirection(const HTTPURLResponse& response,
                                                         URLRequest newRequest) override {
        seen.push_back(std::to_string(response.statusCode) + " " + newRequest.url->absoluteString());
        // Stays false once a single call came in on another queue, so a later correct call cannot
        // hide it.
        onDelegateQueue = onDelegateQueue && nettest::delegateQueue()->isCurrent();
        if (!follow)
            return std::nullopt;
        return newRequest;
    }
};

TEST_F(PlainServer, RedirectsAreFollowedUnlessTheDelegateRefuses) {
    server.route("GET", "/old",
                 TestResponse{302, {{"Location", "/new?from=old"}, {"X-Trace", "7"}}, "moved"});
    server.route("POST", "/form", TestResponse{303, {{"Location", "/new"}}, ""});
    server.route("GET", "/new", TestResponse{200, {}, "new"});

    auto& plain = make();
    auto followed = load(plain, get(server.url("/old")));
    ASSERT_FALSE(followed.error) << describe(followed);
    EXPECT_EQ(bodyText(followed), "new");
    // The response carries the address finally reached, with the relative Location resolved
    // against the first URL.
    EXPECT_EQ(followed.response->url.absoluteString(), server.url("/new?from=old"));

    auto post = get(server.url("/form"));
    post.httpMethod = "POST";
    post.body = dataFromString("x=1");
    post.setValue("application/x-www-form-urlencoded", "Content-Type");
    ASSERT_FALSE(load(plain, post).error);
    // The redirect from /old has reached /new before, so the latest request is the one to look at.
    // After a 303 the POST goes on as a GET, and the body and the Content-Type describing it are
    // dropped.
    auto afterSeeOther = server.requests("/new").back();
    EXPECT_EQ(afterSeeOther.method, "GET");
    EXPECT_EQ(afterSeeOther.body, "");
    EXPECT_EQ(afterSeeOther.header("Content-Type"), std::nullopt);

    auto delegate = std::make_shared<RecordingRedirects>();
    delegate->follow = false;
    // This replaces the session behind `plain`, which is not used from here on.
    auto& refusing = make(delegate);
    // Both earlier redirects ended at /new; those records must go before the test can show that a
    // refusal sends nothing there.
    server.clearRequests();
    auto refused = load(refusing, get(server.url("/old")));
    // Refusing is not a failure: the task completes with the 302 itself, including its headers and
    // body.
    ASSERT_FALSE(refused.error) << describe(refused);
    EXPECT_EQ(status(refused), 302);
    EXPECT_EQ(refused.httpResponse()->value("Location"), "/new?from=old");
    EXPECT_EQ(refused.httpResponse()->value("X-Trace"), "7");
    EXPECT_EQ(bodyText(refused), "moved");
    EXPECT_TRUE(server.requests("/new").empty());
    ASSERT_EQ(delegate->seen.size(), 1u);
    // The delegate is shown the request that would come next, with its URL already made absolute.
    EXPECT_EQ(delegate->seen[0], "302 " + server.url("/new?from=old"));
    EXPECT_TRUE(delegate->onDelegateQueue);
}

TEST_F(PlainServer, TasksOfOneSessionRunSideBySide) {
    server.route("GET", "/slow", TestResponse{200, {}, "done", 400ms});
    auto& s = make();
    constexpr int count = 6;
    std::vector<std::future<DataTaskResult>> results;
    // The tasks are held here until their answers are in, so the test does not depend on the
    // session keeping them alive.
    std::vector<std::shared_ptr<URLSessionDataTask>> tasks;
    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        auto promise = std::make_shared<std::promise<DataTaskResult>>();
        results.push_back(promise->get_future());
        // A different query makes each URL distinct, while all of them still reach the one route.
        tasks.push_back(s.dataTask(get(server.url("/slow?n=" + std::to_string(i))),
                                   [promise](DataTaskResult r) { promise->set_value(std::move(r)); }));
        tasks.back()->resume();
    }
    for (auto& result : results) {
        ASSERT_EQ(result.wait_for(10s), std::future_status::ready);
        auto r = result.get();
        EXPECT_EQ(bodyText(r), "done") << describe(r);
    }
    // One after another, six answers of 400 ms would take at least 2400 ms. The bound is half of
    // that, 1200 ms, which leaves room for a slow machine but not for a queue of single transfers.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 400ms * count / 2);
    EXPECT_EQ(server.requests("/slow").size(), static_cast<std::size_t>(count));
}

TEST_F(PlainServer, EndlessRedirectsStop) {
    server.route("GET", "/loop", TestResponse{302, {{"Location", "/loop"}}, ""});
    // The answer points back to its own path, so only the session's limit on redirects can end the
    // load.
    auto result = load(make(), get(server.url("/loop")));
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, URLError::Code::httpTooManyRedirects);
}

TEST_F(PlainServer, CompletionRunsOnTheDelegateQueue) {
    server.route("GET", "/q", TestResponse{200, {}, "q"});
    auto& s = make();
    std::promise<bool> onQueue;
    s.dataTask(get(server.url("/q")), [&](DataTaskResult) {
         // The queue is checked inside the completion, since it can only be known there; the
         // result is carried out to the waiting test by the promise.
         onQueue.set_value(nettest::delegateQueue()->isCurrent());
     })->resume();
    auto future = onQueue.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(future.get());
}

TEST_F(PlainServer, WithoutAQueueCompletionRunsOnTheMainQueue) {
    server.route("GET", "/q", TestResponse{200, {}, "q"});
    auto& main = MainQueue::shared();
    // Neither a delegate nor a queue is given, which selects the main queue for the completion.
    // load() would not do here: it blocks this thread, and the completion needs this thread to run
    // the queue.
    auto mainSession = URLSession::make(configuration);
    std::optional<bool> onMain;
    mainSession->dataTask(get(server.url("/q")), [&](DataTaskResult) { onMain = main.isCurrent(); })
        ->resume();
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // Runs the main queue in short turns until the completion has been called or ten seconds are
    // over, so a missing completion fails the test instead of hanging it.
    while (!onMain && std::chrono::steady_clock::now() < deadline)
        main.runFor(20ms);
    ASSERT_TRUE(onMain);
    EXPECT_TRUE(*onMain);
}

TEST_F(PlainServer, NetworkSwitchedOffFailsWithNotConnected) {
    server.route("GET", "/a", TestResponse{200, {}, "a"});
    auto& s = make();
    configuration.network->setConnected(false);
    auto offline = load(s, get(server.url("/a")));
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->code, URLError::Code::notConnectedToInternet);
    // The task fails before anything is sent; the server has not seen a single request.
    EXPECT_TRUE(server.requests().empty());
    // The session made earlier notices the change because it shares this network object, so it
    // need not be built again.
    configuration.network->setConnected(true, NWInterfaceType::cellular);
    EXPECT_FALSE(load(s, get(server.url("/a"))).error);
}

TEST(URLSessionErrors, BadRequestsFailClearly) {
    auto configuration = isolatedConfiguration();
    auto session = URLSession::make(configuration, nullptr, nettest::delegateQueue());
    // Starting a server and stopping it again yields a port that was just free, so a connection to
    // it is refused instead of reaching some other program.
    TestServer stopped(TestServer::Scheme::http);
    stopped.start();
    auto closedPort = stopped.url("/x");
    stopped.stop();

    auto withHeader = get("http://127.0.0.1:1/");
    // A line break in a value would let it add a header line of its own, so the request has to be
    // refused as a whole.
    withHeader.setValue("a\r\nInjected: 1", "X-Test");
    struct Row {
        URLRequest request;
        URLError::Code expected;
    } rows[] = {
        {URLRequest(), URLError::Code::badURL},
        {get("ftp://127.0.0.1/file"), URLError::Code::unsupportedURL},
        {get(closedPort), URLError::Code::cannotConnectToHost},
        {withHeader, URLError::Code::badURL},
        {get("file:///nonexistent/hvk/net/answer.json"), URLError::Code::fileDoesNotExist},
    };
    for (auto& row : rows) {
        auto result = load(*session, row.request);
        // The first row has no URL, so it must be checked before its text is asked for.
        ASSERT_TRUE(result.error) << (row.request.url ? row.request.url->absoluteString() : "no URL");
        EXPECT_EQ(result.error->code, row.expected) << result.error->description();
        // An error text may end up in logs, so it must not repeat the header value that was
        // refused.
        EXPECT_EQ(result.error->description().find("Injected"), std::string::npos);
    }
}

TEST(URLSessionFiles, FileURLsAnswerWithoutHTTP) {
    // The process number in the name keeps test runs at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("hvk-net-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before the session reads it.
    std::ofstream(path) << "{\"offline\":true}";
    auto session = URLSession::make(isolatedConfiguration(), nullptr, nettest::delegateQueue());
    auto result = load(*session, URLRequest(URL::fileURL(path.string())));
    // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
    // the file behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(result.error) << describe(result);
    // A file has a response but no HTTP part, so callers must allow for null here. The MIME type
    // can then only come from the file itself, whose name ends in ".json".
    EXPECT_EQ(result.httpResponse(), nullptr);
    ASSERT_TRUE(result.response);
    EXPECT_EQ(result.response->mimeType, "application/json");
    EXPECT_EQ(bodyText(result), "{\"offline\":true}");
}

// Files are read in blocks: every size around a block's edge comes back whole and in order.
TEST(URLSessionFiles, FilesOfEverySizeAnswerWhole) {
    auto session = URLSession::make(isolatedConfiguration(), nullptr, nettest::delegateQueue());
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{200000}}) {
        std::string bytes(size, '\0');
        // Without i / 977 the bytes would repeat every 256, and two blocks of 65536 would be
        // identical, so a swapped or repeated block would go unnoticed. With it, byte 0 is 0 and
        // byte 65536 is 67.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xff);
        auto path = std::filesystem::temp_directory_path() /
                    ("hvk-net-" + std::to_string(::getpid()) + "-" + std::to_string(size) + ".bin");
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
        auto result = load(*session, URLRequest(URL::fileURL(path.string())));
        std::filesystem::remove(path);
        ASSERT_FALSE(result.error) << size << ": " << describe(result);
        // Unlike the MIME type, the length is known from the start, so the expected length checked
        // below must agree with the body, also for the empty file.
        EXPECT_EQ(bodyText(result), bytes) << size;
        ASSERT_TRUE(result.response);
        EXPECT_EQ(result.response->expectedContentLength, static_cast<std::int64_t>(size));
    }
}

// The network threads of this process now (in a child of the death test, so only its own): told
// by their name from the others, such as curl's resolver threads, which come and go.
int networkThreadCount() {
    int count = 0;
    // Linux lists one directory per thread of the process here.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        // A thread may end between the listing and this read; its name then cannot be read and it
        // is not counted. The name has 11 characters and so fits within the 15 that the kernel
        // keeps.
        if (std::getline(comm, name) && name == "hvk-network")
            ++count;
    }
    return count;
}

// At the end of the program: the network threads have ended once `stopAll` returns, a transfer
// still waiting for its answer completes as cancelled, and a session made afterwards starts no
// thread and fails its tasks the same way. Run in a child: the stop is for the whole process.
TEST(URLSessionStopAll, EndsEveryNetworkThreadBeforeItReturns) {
    // In this style the child starts the test program afresh instead of going on from a fork, so
    // it does not inherit the state of sessions and threads from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code names the step that failed: 3 when there is not exactly one network thread
    // before the stop, 4 when one is left after it, 5 when the waiting task did not end as
    // cancelled, 6 when a later session started a thread, 7 when its task was not cancelled. The
    // stop comes only after the server has recorded the request, so it meets a transfer in
    // progress. Leaving through _Exit skips the destructors, so the child need not wait for the
    // server's answer, due after 60 seconds.
    EXPECT_EXIT(
        {
            TestServer server{TestServer::Scheme::http};
            server.route("GET", "/never", TestResponse{200, {}, "late", 60000ms});
            server.start();
            nettest::delegateQueue();
            auto session = URLSession::make(isolatedConfiguration(), nullptr, nettest::delegateQueue());
            std::promise<DataTaskResult> done;
            auto task = session->dataTask(get(server.url("/never")),
                                          [&done](DataTaskResult r) { done.set_value(std::move(r)); });
            task->resume();
            while (server.requests().empty())
                std::this_thread::sleep_for(5ms);
            // The server's thread for the connection waits on; the network thread must go.
            if (networkThreadCount() != 1)
                std::_Exit(3);
            URLSession::stopAll();
            if (networkThreadCount() != 0)
                std::_Exit(4);
            auto result = done.get_future().get();
            if (!result.error || result.error->code != URLError::Code::cancelled)
                std::_Exit(5);
            auto later = URLSession::make(isolatedConfiguration(), nullptr, nettest::delegateQueue());
            if (networkThreadCount() != 0)
                std::_Exit(6);
            auto refused = load(*later, get(server.url("/never")));
            if (!refused.error || refused.error->code != URLError::Code::cancelled)
                std::_Exit(7);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace hvk
