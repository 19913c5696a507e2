// Each cards call on the wire, against the loopback back-end: method, path under the version-2
// base, query, body and content type, the answer decoded; ids as one segment each, an empty id
// never sent; the request made when the call is made; the card list's and faces' reload flag.
#include "Support/CardJSON.h"
#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using Issuer = Card::Issuer;

const std::string json = "application/json";

/// Runs a call to its end: the error, or none when exactly one value came.
template <class T> std::optional<std::string> outcomeOf(const AnyPublisher<T, Error>& publisher) {
    auto outcome = resttest::await(publisher);
    if (outcome.error)
        return outcome.error->description();
    // A call must give one value and end; a stream that ends without one, or sends two, is
    // reported as a failure too, the first as `values: 0`.
    if (outcome.values.size() != 1)
        return "values: " + std::to_string(outcome.values.size());
    return std::nullopt;
}

// One region as JSON, used alone as the answer to an update and inside a list for `getRegions`.
std::string regionAnswer() {
    return R"({"regionId": "EU", "regionName": "Europe", "blockingState": "ACTIVE", "signature": "s"})";
}

struct Case {
    const char* name;
    // Returns the `outcomeOf` of the call, so entries with different result types fit one table;
    // an empty optional means success.
    std::function<std::optional<std::string>(const VeslApiCards&)> call;
    const char* method;
    std::string target; // under "/api/v2"
    // Absent means that the request must have no body at all.
    std::optional<std::string> body;
    std::string answer;
};

std::vector<Case> everyCall() {
    // `addressCardOwner` is absent, and its key must be missing from the body below, unlike an
    // absent block code, which is sent as `null`.
    const ReplaceRequestBody replace{.addressAccountOwner =
                                         std::vector<std::string>{"Anna Muster", "3600 Thun"},
                                     .addressCardOwner = std::nullopt,
                                     .orderNewPin = true,
                                     .replaceReasonCode = 4};
    // The decimal keeps the amount's last zero: `2500.50` must go out as `2500.50`, not as
    // `2500.5`. The empty `from` and `to` are left out of the body.
    const CardLimitChangeBody limits{{LimitEntry{
        .type = CardLimitType::daily, .value = *Decimal::parse("2500.50"), .from = {}, .to = {}}}};
    const UpdateRegionBlockingStateRequestBody region{.blockingState = Region::BlockingState::blocked,
                                                      .regionName = "Europe",
                                                      .signature = "s",
                                                      .timeRange = std::nullopt};
    const std::string reasons = R"({"reasons": [{"code": 3, "description": "Lost"}]})";
    // Each entry holds a name, the call, its method, its target, the expected body and the answer
    // the back-end gives. Issuers appear in the path in capitals, for instance `swissBankers` as
    // `SWISSBANKERS`, and `unknown` is sent as `UNKNOWN` rather than refused. Expected bodies are
    // the exact text, with the keys in the order sent and no spaces between them.
    return {
        {"getCards", [](auto& api) { return outcomeOf(api.getCards("INACTIVE", false)); }, "GET",
         "/cards?cardState=INACTIVE", std::nullopt, "{\"cards\": [" + cardJSON() + "]}"},
        {"getCardFaces", [](auto& api) { return outcomeOf(api.getCardFaces(false)); }, "GET", "/cards/faces",
         std::nullopt, R"({"baseUrl": "https://cdn.example/", "cardFaces": []})"},
        {"getCard", [](auto& api) { return outcomeOf(api.getCard("C-1")); }, "GET", "/cards/C-1",
         std::nullopt, cardJSON()},
        {"getBlockReasons", [](auto& api) { return outcomeOf(api.getBlockReasons("C-1", Issuer::six)); },
         "GET", "/cards/C-1/SIX/block", std::nullopt, reasons},
        {"submitBlock without a code",
         [](auto& api) { return outcomeOf(api.submitBlock("C-1", Issuer::six, {})); }, "PATCH",
         "/cards/C-1/SIX/block", R"({"blockingCode":null})", cardJSON()},
        {"submitBlock", [](auto& api) { return outcomeOf(api.submitBlock("C-1", Issuer::viseca, 3)); },
         "PATCH", "/cards/C-1/VISECA/block", R"({"blockingCode":3})", cardJSON()},
        {"getUnblockReasons",
         [](auto& api) { return outcomeOf(api.getUnblockReasons("C-1", Issuer::swissBankers)); }, "GET",
         "/cards/C-1/SWISSBANKERS/unblock", std::nullopt, reasons},
        {"submitUnblock", [](auto& api) { return outcomeOf(api.submitUnblock("C-1", Issuer::six, {})); },
         "PATCH", "/cards/C-1/SIX/unblock", R"({"unblockingCode":null})", cardJSON()},
        {"submitUnblock with a code",
         [](auto& api) { return outcomeOf(api.submitUnblock("C-1", Issuer::six, 9)); }, "PATCH",
         "/cards/C-1/SIX/unblock", R"({"unblockingCode":9})", cardJSON()},
        {"getReplacementInfo",
         [](auto& api) { return outcomeOf(api.getReplacementInfo("C-1", Issuer::six)); }, "GET",
         "/cards/C-1/SIX/replace", std::nullopt,
         R"({"addressAccountOwner": [], "addressCardOwner": [], "orderNewPin": false, "orderOptions": []})"},
        {"submitReplacement",
         [replace](auto& api) { return outcomeOf(api.submitReplacement("C-1", Issuer::six, replace)); },
         "PATCH", "/cards/C-1/SIX/replace",
         R"({"addressAccountOwner":["Anna Muster","3600 Thun"],"orderNewPin":true,"replaceReasonCode":4})",
         cardJSON()},
        {"changeCardLimits",
         [limits](auto& api) { return outcomeOf(api.changeCardLimits(limits, "C-1", Issuer::six)); }, "PATCH",
         "/cards/C-1/SIX/limit", R"({"limits":[{"type":"DAILY","value":2500.50}]})", cardJSON()},
        {"activateContactless",
         [](auto& api) { return outcomeOf(api.activateContactless("C-1", Issuer::six)); }, "PATCH",
         "/cards/C-1/SIX/activate-contactless", std::nullopt, cardJSON()},
        {"deactivateContactless",
         [](auto& api) { return outcomeOf(api.deactivateContactless("C-1", Issuer::six)); }, "PATCH",
         "/cards/C-1/SIX/deactivate-contactless", std::nullopt, cardJSON()},
        {"orderPinLetter", [](auto& api) { return outcomeOf(api.orderPinLetter("C-1", Issuer::six)); },
         "PATCH", "/cards/C-1/SIX/pinletter", std::nullopt, cardJSON()},
        {"getMultiAccounts", [](auto& api) { return outcomeOf(api.getMultiAccounts("C-1", Issuer::six)); },
         "GET", "/cards/C-1/SIX/multiaccount", std::nullopt, R"({"data": []})"},
        {"associateAccount",
         [](auto& api) {
             // The answer of this entry is not JSON, and the call must still succeed: its result
             // doesn't depend on the body.
             return outcomeOf(api.associateAccount("C-1", Issuer::six, "VST-0835-000100471002"));
         },
         "PUT", "/cards/C-1/SIX/multiaccount/VST-0835-000100471002", std::nullopt, "not JSON at all"},
        {"getRegions", [](auto& api) { return outcomeOf(api.getRegions("C-1", Issuer::unknown)); }, "GET",
         "/cards/C-1/UNKNOWN/regions", std::nullopt, "{\"regions\": [" + regionAnswer() + "]}"},
        {"updateRegionBlockingState",
         [region](auto& api) {
             return outcomeOf(api.updateRegionBlockingState("C-1", Issuer::six, "EU", region));
         },
         "PATCH", "/cards/C-1/SIX/regions/EU",
         R"({"blockingState":"BLOCKED","regionName":"Europe","signature":"s"})", regionAnswer()},
        {"unmaskCardNumber", [](auto& api) { return outcomeOf(api.unmaskCardNumber("C-1", Issuer::six)); },
         "GET", "/cards/C-1/SIX/card-number/unmask", std::nullopt, R"({"cardNumber": "cipher"})"},
    };
}

TEST(CardsLiveCalls, EachCallSendsItsMethodPathAndBodyAndDecodesItsAnswer) {
    resttest::Backend backend;
    VeslApiCards api(backend.api());
    // The token lives in the shared `AppCore`; each request in the table must carry it, reads
    // included, and it is cleared at the end for the tests that follow.
    AppCore::shared().csrfToken = "token-1";
    for (const auto& c : everyCall()) {
        // The route is registered without the query: `/cards?cardState=INACTIVE` becomes
        // `/api/v2/cards`. Without a `?`, `find` gives `npos` and `substr` takes the whole target.
        const auto path = "/api/v2" + c.target.substr(0, c.target.find('?'));
        backend.server.route(c.method, path, TestResponse{200, {{"Content-Type", json}}, c.answer});
        // Forgets the requests of earlier entries, so that the size check below counts this call
        // alone.
        backend.server.clearRequests();
        EXPECT_EQ(c.call(api), std::nullopt) << c.name;
        auto requests = backend.server.requests();
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].method, c.method) << c.name;
        EXPECT_EQ(requests[0].target, "/api/v2" + c.target) << c.name;
        EXPECT_EQ(requests[0].header("X-CSRF-TOKEN"), "token-1") << c.name;
        if (c.body) {
            // Compared as text, so a change in key order or spacing fails here even when the JSON
            // means the same.
            EXPECT_EQ(requests[0].body, *c.body) << c.name;
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8") << c.name;
        } else {
            EXPECT_TRUE(requests[0].body.empty()) << c.name;
        }
    }
    AppCore::shared().csrfToken.clear();
}

TEST(CardsLiveCalls, AnErrorAnswerOrABrokenAnswerFailsTheCall) {
    resttest::Backend backend;
    VeslApiCards api(backend.api());
    backend.server.route(
        "PATCH", "/api/v2/cards/C-1/SIX/block",
        TestResponse{409, {{"Content-Type", json}}, R"({"status": 409, "title": "Already blocked"})"});
    // The 409 must arrive as an error, though its body is valid JSON, and with no value before it.
    auto blocked = resttest::await(api.submitBlock("C-1", Issuer::six, 3));
    ASSERT_TRUE(blocked.error.has_value());
    EXPECT_TRUE(blocked.values.empty());
    // `associateAccount` succeeds even with a body that is no JSON, so here the status 500 has to
    // make it fail.
    backend.server.route("PUT", "/api/v2/cards/C-1/SIX/multiaccount/A-2", TestResponse{500, {}, ""});
    EXPECT_TRUE(resttest::await(api.associateAccount("C-1", Issuer::six, "A-2")).error.has_value());
    // An unknown card state in the list: the whole list fails.
    backend.server.route(
        "GET", "/api/v2/cards",
        TestResponse{200,
                     {{"Content-Type", json}},
                     "{\"cards\": [" + cardJSON() + "," + cardJSON({{"state", R"("BLOCKED")"}}) + "]}"});
    // The first card in the list is valid, yet no value may come: there is no partial list.
    auto list = resttest::await(api.getCards("ALL", false));
    EXPECT_TRUE(list.values.empty());
    EXPECT_TRUE(list.error.has_value());
}

TEST(CardsLiveCalls, IdsGoIntoThePathAsOneSegmentAndAnEmptyIdIsNeverSent) {
    resttest::Backend backend;
    VeslApiCards api(backend.api());
    // The path holds the ids encoded: `/` as `%2F`, `?` as `%3F` and `#` as `%23`. Left as they
    // are, they would split the path, begin a query or begin a fragment, and the request would go
    // to another target.
    backend.server.route("PATCH", "/api/v2/cards/C%2F1%3Fx%23y/SIX/regions/EU%2F..",
                         TestResponse{200, {{"Content-Type", json}}, regionAnswer()});
    UpdateRegionBlockingStateRequestBody body{.blockingState = Region::BlockingState::active,
                                              .regionName = "Europe",
                                              .signature = "s",
                                              .timeRange = std::nullopt};
    // `EU/..` is accepted because its slash is encoded, which makes it one segment with a name of
    // its own and not a step up in the path.
    EXPECT_EQ(outcomeOf(api.updateRegionBlockingState("C/1?x#y", Issuer::six, "EU/..", body)), std::nullopt);
    ASSERT_EQ(backend.server.requests().size(), 1u);
    EXPECT_EQ(backend.server.requests()[0].target, "/api/v2/cards/C%2F1%3Fx%23y/SIX/regions/EU%2F..");

    // Drops the accepted request, so the last check sees what the refused calls sent.
    backend.server.clearRequests();
    // The calls run while this list is built. The ids `.` and `..` are refused like empty ones: as
    // whole segments they mean the current and the parent level, and an empty one would leave
    // nothing between or after the slashes.
    const std::vector<std::pair<const char*, std::optional<std::string>>> refused{
        {"empty card", outcomeOf(api.getCard(""))},
        {"dot card", outcomeOf(api.orderPinLetter(".", Issuer::six))},
        {"empty account", outcomeOf(api.associateAccount("C-1", Issuer::six, ""))},
        {"dots region", outcomeOf(api.updateRegionBlockingState("C-1", Issuer::six, "..", body))},
    };
    for (const auto& [name, outcome] : refused)
        EXPECT_TRUE(outcome.has_value()) << name;
    // An error alone could also come from a back-end without such a route; the empty request list
    // shows that the client stopped the calls itself.
    EXPECT_TRUE(backend.server.requests().empty());
}

TEST(CardsLiveCalls, TheRequestCarriesTheSessionStateOfTheCallNotOfTheSubscription) {
    resttest::Backend backend;
    VeslApiCards api(backend.api());
    backend.server.route("PATCH", "/api/v2/cards/C-1/SIX/pinletter",
                         TestResponse{200, {{"Content-Type", json}}, cardJSON()});
    AppCore::shared().csrfToken = "at-call";
    // The publisher is made under the first token and subscribed to under the second, inside
    // `outcomeOf`. The request must carry the first, so the token has to be read at the call.
    auto publisher = api.orderPinLetter("C-1", Issuer::six);
    AppCore::shared().csrfToken = "at-subscription";
    EXPECT_EQ(outcomeOf(publisher), std::nullopt);
    AppCore::shared().csrfToken.clear();
    ASSERT_EQ(backend.server.requests().size(), 1u);
    EXPECT_EQ(backend.server.requests()[0].header("X-CSRF-TOKEN"), "at-call");
}

TEST(CardsLiveCalls, ReloadBypassesTheCacheForTheListAndTheFacesOnly) {
    resttest::Backend backend;
    VeslApiCards api(backend.api());
    // The back-end allows ten minutes of caching, so a repeated call can be served from the cache;
    // otherwise the counts could not tell a bypass from an ordinary request.
    const TestHeaderList cacheable{{"Content-Type", json}, {"Cache-Control", "max-age=600"}};
    backend.server.route("GET", "/api/v2/cards", TestResponse{200, cacheable, "{\"cards\": []}"});
    backend.server.route(
        "GET", "/api/v2/cards/faces",
        TestResponse{200, cacheable, R"({"baseUrl": "https://cdn.example/", "cardFaces": []})"});
    backend.server.route("GET", "/api/v2/cards/C-1", TestResponse{200, cacheable, cardJSON()});
    // Requests are not cleared in this test, so the counts add up: 1 after two plain calls, 2
    // after a reload.
    auto count = [&](std::string_view path) { return backend.server.requests(path).size(); };

    EXPECT_EQ(outcomeOf(api.getCards("ALL", false)), std::nullopt);
    EXPECT_EQ(outcomeOf(api.getCards("ALL", false)), std::nullopt);
    EXPECT_EQ(count("/api/v2/cards"), 1u) << "the second list came from the cache";
    // The stored answer is still fresh here, so the second request at the server is the work of
    // the reload flag.
    EXPECT_EQ(outcomeOf(api.getCards("ALL", true)), std::nullopt);
    EXPECT_EQ(count("/api/v2/cards"), 2u);

    EXPECT_EQ(outcomeOf(api.getCardFaces(false)), std::nullopt);
    EXPECT_EQ(outcomeOf(api.getCardFaces(false)), std::nullopt);
    EXPECT_EQ(count("/api/v2/cards/faces"), 1u);
    EXPECT_EQ(outcomeOf(api.getCardFaces(true)), std::nullopt);
    EXPECT_EQ(count("/api/v2/cards/faces"), 2u);

    EXPECT_EQ(outcomeOf(api.getCard("C-1")), std::nullopt);
    EXPECT_EQ(outcomeOf(api.getCard("C-1")), std::nullopt);
    EXPECT_EQ(count("/api/v2/cards/C-1"), 1u) << "a single card takes the protocol's cache policy";
}

} // namespace
} // namespace hvk
