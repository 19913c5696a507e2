// The live trading calls: each request's method, path, query, body and cache policy as built, and
// against a loopback back-end that nothing is sent before a subscription, that ids stay one path
// segment, that a body that does not encode fails the call unsent, and that a download link
// cannot lead the session's headers off the documents host.
#include "Api/TradingRequests.h"
#include "TradingTestSupport.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using tradingtest::at;
using tradingtest::jsonAnswer;

// Parsed once, on first use, and shared by reference, so the lambdas in the case table can capture
// it without outliving it. It only serves to build requests; the tests that send use the loopback
// back-end's own address.
const URL& tradingBase() {
    static const URL base = *URL::parse("https://bank.example/api/v1");
    return base;
}

// Keeps a refused link as nullopt instead of empty text, so a single comparison covers both the
// accepted and the refused cases.
std::optional<std::string> downloadAddressText(const URL& base, std::string_view link) {
    const auto address = VeslApiTrading::documentDownloadURL(base, link);
    return address ? std::optional<std::string>(address->absoluteString()) : std::nullopt;
}

// A missing body and an empty one both come back as empty text. A test that must tell them apart
// looks at request.body itself, as the case table does.
std::string tradingBodyText(const URLRequest& request) {
    return request.body ? std::string(request.body->begin(), request.body->end()) : std::string();
}

// Builds every request in the table without sending it and compares the whole address text, so a
// change in query order or in percent-encoding shows up as well as a wrong path.
TEST(TradingRequestsTest, EachCallHasItsMethodPathAndQueryWithIdsAsOneSegment) {
    namespace R = TradingRequests;
    const auto& base = tradingBase();
    struct Case {
        const char* what;
        // Deferred, so each request is built inside the loop, next to the checks that name its
        // case.
        std::function<URLRequest()> build;
        const char* method;
        const char* url;
    };
    // Reserved characters in an id are escaped so that it cannot add segments or start a query: in
    // "SEC-1/../x?y" each slash becomes %2F and the question mark %3F, and the dots between them
    // are then plain text. An empty string still sends its parameter with no value, while a
    // currency of nullopt leaves the parameter out.
    const std::vector<Case> cases{
        {"search", [&] { return R::searchSecurities(base, "nestle n"); }, "GET",
         "https://bank.example/api/v1/trading/securities/search?limit=15&query=nestle%20n"},
        {"empty search", [&] { return R::searchSecurities(base, ""); }, "GET",
         "https://bank.example/api/v1/trading/securities/search?limit=15&query="},
        {"details", [&] { return R::securityDetails(base, "SEC-1/../x?y"); }, "GET",
         "https://bank.example/api/v1/trading/securities/SEC-1%2F..%2Fx%3Fy"},
        {"new security", [&] { return R::requestNewSecurity(base, "CH0012478506"); }, "POST",
         "https://bank.example/api/v1/trading/securities?securityIdentifier=CH0012478506"},
        {"prepare", [&] { return R::prepareSecurityDocumentForDownload(base, "SEC 1"); }, "POST",
         "https://bank.example/api/v1/trading/securities/SEC%201/download"},
        {"orders", [&] { return R::stockExchangeOrders(base); }, "GET",
         "https://bank.example/api/v1/trading/orders"},
        {"cancel", [&] { return R::cancelStockExchangeOrder(base, "ORD#1"); }, "PATCH",
         "https://bank.example/api/v1/trading/orders/ORD%231/cancel"},
        {"places", [&] { return R::tradingPlaces(base, "SEC-1", std::nullopt); }, "GET",
         "https://bank.example/api/v1/trading/securities/SEC-1/trading-places"},
        {"places in EUR", [&] { return R::tradingPlaces(base, "SEC-1", std::string("EUR")); }, "GET",
         "https://bank.example/api/v1/trading/securities/SEC-1/trading-places?tradingCurrency=EUR"},
        {"places in an empty currency", [&] { return R::tradingPlaces(base, "SEC-1", std::string()); }, "GET",
         "https://bank.example/api/v1/trading/securities/SEC-1/trading-places?tradingCurrency="},
        {"limits", [&] { return R::rateLimits(base, "sell&x=1"); }, "GET",
         "https://bank.example/api/v1/trading/rate-limits?orderKind=sell%26x%3D1"},
        {"trends",
         [&] {
             // The start date is written in UTC with whole seconds: 01:30:00.250 at +01:00 becomes
             // 00:30:00Z, the quarter second dropped.
             return R::portfolioAssetTrends(base, "PF/1", at("2024-03-01T01:30:00.250+01:00"),
                                            AssetTrendsRequest::Periodicity::quarter);
         },
         "GET",
         "https://bank.example/api/v1/portfolios/PF%2F1/"
         "asset-trends?periodicity=QUARTER&startDate=2024-03-01T00:30:00Z"},
        {"portfolios", [&] { return R::portfolios(base); }, "GET", "https://bank.example/api/v1/portfolios"},
    };
    for (const auto& c : cases) {
        const auto request = c.build();
        EXPECT_EQ(request.httpMethod, c.method) << c.what;
        // Stops the test here, because the next line dereferences the optional address.
        ASSERT_TRUE(request.url) << c.what;
        EXPECT_EQ(request.url->absoluteString(), c.url) << c.what;
        EXPECT_EQ(request.cachePolicy, URLRequestCachePolicy::useProtocolCachePolicy) << c.what;
        // Holds for the POST and PATCH calls in the table too: they carry everything in the path
        // or the query.
        EXPECT_FALSE(request.body) << c.what;
        EXPECT_EQ(request.timeoutInterval, 60.0) << c.what;
    }
    // Escaping cannot help when the whole id is one of these, since dots are not reserved
    // characters and a lone dot segment means "here" or "one up" in a path. The builder throws
    // instead of returning a request.
    for (const auto* dots : {".", ".."})
        EXPECT_THROW(R::securityDetails(base, dots), Error) << dots;
}

// The same question is built with true, false and no flag. Only true asks for a reload past the
// local cache; false and no flag give the protocol's default policy.
TEST(TradingRequestsTest, TheBestMatchFlagOnlyChoosesTheCachePolicyAndBodiesAreJSON) {
    const BestMatchingAccountRequest question{
        .securityId = "SEC-1", .tradingCurrency = "CHF", .custodyId = "VST-5", .orderKind = OrderKind::buy};
    const auto reload = TradingRequests::bestMatchingAccount(tradingBase(), question, true);
    const auto keep = TradingRequests::bestMatchingAccount(tradingBase(), question, false);
    const auto none = TradingRequests::bestMatchingAccount(tradingBase(), question, std::nullopt);
    EXPECT_EQ(reload.cachePolicy, URLRequestCachePolicy::reloadIgnoringLocalCacheData);
    EXPECT_EQ(keep.cachePolicy, URLRequestCachePolicy::useProtocolCachePolicy);
    EXPECT_EQ(none.cachePolicy, URLRequestCachePolicy::useProtocolCachePolicy);
    // Method, address and body must be identical for all three, so the flag leaves no trace in
    // what the server receives.
    for (const auto* request : {&reload, &keep, &none}) {
        EXPECT_EQ(request->httpMethod, "POST");
        EXPECT_EQ(request->url->absoluteString(), "https://bank.example/api/v1/trading/best-match");
        EXPECT_EQ(request->value("Content-Type"), "application/json; charset=utf-8");
        // Compared as exact text, which fixes the key order and the spelling BUY for the enum
        // value as well as the contents.
        EXPECT_EQ(tradingBodyText(*request),
                  R"({"securityId":"SEC-1","tradingCurrency":"CHF","custodyId":"VST-5","orderKind":"BUY"})");
    }
    const auto order = TradingRequests::createStockExchangeOrder(
        tradingBase(), CreateTradingOrderRequest{.accountId = "A",
                                                 .calculationType = "AMOUNT",
                                                 .custodyAccountId = "C",
                                                 .limitTypeId = "L",
                                                 .orderKind = "SELL",
                                                 .securityId = "S",
                                                 .tradingCurrency = "CHF",
                                                 .tradingPlaceId = "T"});
    EXPECT_EQ(order.httpMethod, "POST");
    EXPECT_EQ(order.url->absoluteString(), "https://bank.example/api/v1/trading/orders");
    // Only one field is looked for, so this check does not depend on the order of the others.
    EXPECT_NE(tradingBodyText(order).find(R"("tradingPlaceId":"T")"), std::string::npos);
}

// Publishers are created first and awaited later, which separates building a call from sending it.
// The recorded requests are then checked by position.
TEST(TradingLiveCallsTest, CallsSendOnlyWhenSubscribedAndDecodeTheirAnswers) {
    resttest::Backend backend;
    backend.server.route(
        "GET", "/api/v1/trading/securities/search",
        jsonAnswer(R"({"totalMatches": 2, "results": [{"id": "SEC-1", "number": 1247850}]})"));
    backend.server.route("PATCH", "/api/v1/trading/orders/ORD-1/cancel",
                         jsonAnswer(R"({"sanityValue": "DATA_COMPLETE", "state": "CANCELLED"})"));
    backend.server.route("GET", "/api/v1/portfolios",
                         jsonAnswer(R"({"portfolios": [{"id": "PF-1", "sanityValue": "DATA_COMPLETE"}]})"));
    backend.server.route("POST", "/api/v1/trading/best-match", jsonAnswer(R"({"accountId": "VST-1"})"));
    const VeslApiTrading api(backend.api());

    // Kept unsubscribed until the back-end's request list has been seen to be empty.
    const auto search = api.searchSecurities("alpen");
    const auto cancel = api.cancelStockExchangeOrder("ORD-1");
    EXPECT_TRUE(backend.server.requests().empty()) << "a call sends nothing before it is subscribed";

    // Awaiting is what subscribes. Each call finishes before the next begins, so the server
    // records them in a fixed order: search, cancel, portfolios, best match.
    const auto found = resttest::await(search);
    ASSERT_EQ(found.values.size(), 1u);
    EXPECT_EQ(found.values[0].results.at(0).number, 1247850);
    EXPECT_EQ(resttest::await(cancel).values.at(0).state, "CANCELLED");
    EXPECT_EQ(resttest::await(api.portfolios()).values.at(0).portfolios.at(0).id, "PF-1");
    EXPECT_EQ(
        resttest::await(
            api.bestMatchingAccount(
                {.securityId = "S", .tradingCurrency = "CHF", .custodyId = "C", .orderKind = OrderKind::sell},
                true))
            .values.at(0)
            .accountId,
        "VST-1");
    // Taken after the last await. The size is asserted first because the lines below index up to
    // 3.
    const auto requests = backend.server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].target, "/api/v1/trading/securities/search?limit=15&query=alpen");
    EXPECT_EQ(requests[1].method, "PATCH");
    EXPECT_EQ(requests[3].body,
              R"({"securityId":"S","tradingCurrency":"CHF","custodyId":"C","orderKind":"SELL"})");
    EXPECT_EQ(requests[3].header("Content-Type"), "application/json; charset=utf-8");
}

// Covers four ways to fail: an error status from the server, an answer of the wrong shape, a body
// that cannot be encoded and an id that cannot be a path segment. All of them reach the subscriber
// as the publisher's error, and the last two must leave the server's request list empty.
TEST(TradingLiveCallsTest, FailuresArriveAsTheBackEndsOrTheCoderErrorsAndABadBodyIsNeverSent) {
    resttest::Backend backend;
    // The JSON body of the 500 answer is decoded into the APIError, which is why its title can be
    // compared below.
    backend.server.route("GET", "/api/v1/trading/rate-limits",
                         jsonAnswer(R"({"status": 500, "title": "Störung", "detail": "Später"})", 500));
    // The status is a success but the id is a number where text is expected, so the failure comes
    // from decoding.
    backend.server.route("GET", "/api/v1/trading/orders", jsonAnswer(R"({"orders": [{"id": 7}]})"));
    const VeslApiTrading api(backend.api());

    const auto refused = resttest::await(api.rateLimits("BUY"));
    ASSERT_TRUE(refused.error);
    ASSERT_TRUE(refused.error->is<APIError>()) << refused.error->description();
    EXPECT_EQ(refused.error->as<APIError>()->title, "Störung");

    const auto garbled = resttest::await(api.stockExchangeOrders());
    ASSERT_TRUE(garbled.error);
    EXPECT_TRUE(garbled.error->is<DecodingError>()) << garbled.error->description();

    // Drops the two requests already recorded, so that the empty list at the end speaks only for
    // the calls below.
    backend.server.clearRequests();
    // The byte 0xFF never occurs in valid UTF-8, so securityId cannot be written as a JSON string
    // and encoding the order fails.
    CreateTradingOrderRequest order{.accountId = "A",
                                    .calculationType = "QUANTITY",
                                    .custodyAccountId = "C",
                                    .limitTypeId = "L",
                                    .orderKind = "BUY",
                                    .securityId = "SEC-\xFF",
                                    .tradingCurrency = "CHF",
                                    .tradingPlaceId = "T"};
    const auto unencodable = resttest::await(api.createStockExchangeOrder(order));
    ASSERT_TRUE(unencodable.error) << "an order whose body does not encode must not pass as sent";
    EXPECT_TRUE(unencodable.error->is<EncodingError>()) << unencodable.error->description();
    // The bad segment arrives through the publisher here, not as an exception at the call, so a
    // caller needs only one error path.
    const auto dots = resttest::await(
        api.portfolioAssetTrends("..", at("2024-03-01T00:00:00Z"), AssetTrendsRequest::Periodicity::day));
    ASSERT_TRUE(dots.error);
    EXPECT_TRUE(dots.error->is<InvalidPathSegmentError>());
    EXPECT_TRUE(backend.server.requests().empty());
}

// The address is made by appending the link's text to the documents base, so what a link can
// change depends on whether the base already has a path. Both kinds of base are checked on the
// address alone, then one accepted and one refused link go through the real call.
TEST(TradingLiveCallsTest, ADownloadStaysOnTheDocumentsHost) {
    const auto base = *URL::parse("https://docs.bank.example:8443/edoc");
    struct Case {
        const char* link;
        // A nullopt means that the link is refused.
        std::optional<std::string> address;
    };
    // Appended to a base with a path, a link can only name a path on the documents host.
    for (const auto& c : std::vector<Case>{
             {"/bib/KID-1", "https://docs.bank.example:8443/edoc/bib/KID-1"},
             {"/bib/KID-1?part=2#p1", "https://docs.bank.example:8443/edoc/bib/KID-1?part=2#p1"},
             {"", "https://docs.bank.example:8443/edoc"},
             {"@evil.example/x", "https://docs.bank.example:8443/edoc@evil.example/x"},
             {"\n/x", std::nullopt},
             {"/bib/a b", std::nullopt}})
        EXPECT_EQ(downloadAddressText(base, c.link), c.address) << c.link;
    // Against a bare host, the text could move the request elsewhere: refused.
    const auto noPath = *URL::parse("https://docs.bank.example");
    for (const auto* link : {"@evil.example/x", ":@evil.example/x", ".evil.example/x", ":9999/x", "s://x/"})
        EXPECT_FALSE(VeslApiTrading::documentDownloadURL(noPath, link)) << link;
    // A leading slash ends the host part, so the same bare base accepts this link.
    EXPECT_EQ(downloadAddressText(noPath, "/x"), "https://docs.bank.example/x");

    resttest::Backend backend;
    // The call below passes only /bib/KID-1; the /documents prefix comes from the documents base
    // that the back-end's api is set up with.
    backend.server.route("GET", "/documents/bib/KID-1",
                         TestResponse{200, {{"Content-Type", "application/pdf"}}, "%PDF-1.7 bytes"});
    const VeslApiTrading api(backend.api());
    const auto fetched = resttest::await(api.downloadDocument("/bib/KID-1"));
    ASSERT_EQ(fetched.values.size(), 1u) << (fetched.error ? fetched.error->description() : "");
    // The answer is handed over as raw bytes, with no decoding, so it must match the served text
    // exactly.
    EXPECT_EQ(std::string(fetched.values[0].begin(), fetched.values[0].end()), "%PDF-1.7 bytes");
    // The space makes the address invalid, and the refusal arrives as the publisher's error.
    const auto refused = resttest::await(api.downloadDocument("/bib/KID 1"));
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.error->is<DocumentDownloadAddressError>());
    // The one request counted is the successful download above.
    EXPECT_EQ(backend.server.requests().size(), 1u) << "a refused link sends nothing";
}

} // namespace
} // namespace hvk
