/*
 * Runs the accounts API against a test backend and checks both directions: what the server
 * receives and what the caller gets back. A test creates its own Backend, builds a VeslApiAccounts
 * on it, optionally routes an answer, subscribes through await and then inspects the recorded
 * requests or the outcome's values, error and finished flag. Requests pile up on the server, so
 * tests that count them inside a loop clear them first. Ids that cannot form a path segment have
 * to fail through the publisher, with nothing recorded on the server.
 */
#include "VestrelAccounts/Api/AccountsAnswers.h"
#include "VestrelAccounts/Api/AccountsRequests.h"
#include "VestrelAccounts/Api/VeslApiAccounts.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "foundation/ISO8601DateFormatter.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace veslapiaccounts_tests {

using resttest::await;
using resttest::Backend;

/// Subscribes and waits; the answer itself does not matter here, only what the server saw.
template <class T> void send(const AnyPublisher<T, Error>& publisher) {
    // The outcome is dropped on purpose: an answer that fails or does not decode still leaves the
    // request on the server, which is what the callers check.
    await(publisher);
}

// Reads a whole-second internet date. The result is dereferenced unchecked, so only valid text may
// be passed.
Date date(const char* text) {
    return *ISO8601DateFormatter::internetDateTime().date(text);
}

// Splits a path without decoding it, so an escaped slash stays inside its segment. "/a/b" gives
// "a" and "b", and "/a/" gives "a" and an empty segment. The path is expected to begin with a
// slash, since its first character is skipped unseen.
std::vector<std::string> segments(std::string_view path) {
    std::vector<std::string> result;
    std::size_t start = 1;
    // Less-or-equal lets a trailing slash produce its empty last segment: for "/a/" the start
    // reaches 3, which equals the size.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        // The last segment has no slash after it; ending it at the size moves the start one past
        // the size and stops the loop.
        if (end == std::string_view::npos)
            end = path.size();
        result.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// One call and the request it has to cause. An empty query or body is an expectation too: the
// server must have seen none.
struct CallCase {
    const char* name;
    std::function<void(const VeslApiAccounts&)> call;
    const char* method;
    std::string path;
    std::string query;
    std::string body;
};

// Paths, queries and bodies are compared as exact text, so a changed parameter order or an extra
// field fails the case even if a server would accept it.
TEST(AccountsCalls, EveryCallSendsItsMethodPathQueryAndBody) {
    using Duration = AssetTrendsRequest::Duration;
    Backend backend;
    // Only term and limit are set. The expected body also holds offset 0, while the unset optional
    // fields are left out rather than sent as null.
    AccountTransactionsSearchRequest search;
    search.searchTerm = "rent";
    search.limit = 20;
    // The search case captures its request by reference, which works because the request is
    // declared before the list and outlives it.
    const std::vector<CallCase> cases = {
        {"accounts", [](auto& api) { send(api.getAccounts()); }, "GET", "/api/v1/accounts", "", ""},
        {"account", [](auto& api) { send(api.getAccount("A1")); }, "GET", "/api/v1/accounts/A1", "", ""},
        {"finance-manager accounts", [](auto& api) { send(api.getContovistaAccounts()); }, "GET",
         "/api/v1/contovista-accounts", "", ""},
        {"custody details", [](auto& api) { send(api.getCustodyAccountDetails("C1", Stock::included)); },
         "GET", "/api/v1/accounts/custody/C1/details", "filter=WITH_STOCK", ""},
        {"custody positions", [](auto& api) { send(api.getCustodyAccountPositions("C1", Stock::excluded)); },
         "GET", "/api/v1/accounts/custody/C1/positions", "filter=ZERO_STOCK", ""},
        {"all positions", [](auto& api) { send(api.getCustodyAccountPositions("C1", Stock::all)); }, "GET",
         "/api/v1/accounts/custody/C1/positions", "filter=ALL_STOCK", ""},
        {"position bookings", [](auto& api) { send(api.getPositionBookings("C1", "P1")); }, "GET",
         "/api/v1/accounts/custody/C1/positions/P1/bookings", "", ""},
        {"account performance, start date wins over duration",
         [](auto& api) {
             // With both given, the duration is not sent at all; the start date brings
             // periodicity=YEAR with it.
             send(api.getCustodyAccountPerformance({"C1", Duration::oneYear, date("2024-01-31T23:00:00Z")}));
         },
         "GET", "/api/v1/accounts/custody/C1/performance", "periodicity=YEAR&startDate=2024-01-31T23:00:00Z",
         ""},
        {"account performance, duration",
         [](auto& api) {
             send(api.getCustodyAccountPerformance({"C1", Duration::threeMonths, std::nullopt}));
         },
         "GET", "/api/v1/accounts/custody/C1/performance", "duration=M3", ""},
        {"account performance, neither",
         [](auto& api) {
             // With neither a duration nor a start date the query is empty, and the server is left
             // to choose the range.
             send(api.getCustodyAccountPerformance({"C1", std::nullopt, std::nullopt}));
         },
         "GET", "/api/v1/accounts/custody/C1/performance", "", ""},
        {"position performance, duration",
         [](auto& api) {
             // The longest duration travels as Y5, so the wire value cannot be derived from the
             // case name.
             send(api.getPositionPerformance({"C1", "P1", Duration::max, std::nullopt}));
         },
         "GET", "/api/v1/accounts/custody/C1/positions/P1/performance", "duration=Y5", ""},
        {"position performance, start date",
         [](auto& api) {
             send(api.getPositionPerformance({"C1", "P1", Duration::max, date("2023-06-30T22:00:00Z")}));
         },
         "GET", "/api/v1/accounts/custody/C1/positions/P1/performance",
         "periodicity=YEAR&startDate=2023-06-30T22:00:00Z", ""},
        {"retirement limits", [](auto& api) { send(api.getRetirementLimits("A1")); }, "GET",
         "/api/v1/accounts/A1/retirement-limits", "", ""},
        {"positions count", [](auto& api) { send(api.getPositionsCount("C1", "S1", "CHF")); }, "GET",
         "/api/v1/accounts/custody/C1/positions/count", "securityId=S1&tradingCurrency=CHF", ""},
        {"account asset trends",
         [](auto& api) { send(api.getCustodyAccountAssetTrends("C1", Duration::yearToDate)); }, "GET",
         "/api/v1/accounts/custody/C1/asset-trends", "duration=YTD", ""},
        {"position asset trends",
         [](auto& api) {
             send(api.getPositionAssetTrends({"C1", "P1", Duration::oneMonth}));
         },
         "GET", "/api/v1/accounts/custody/C1/positions/P1/asset-trends", "duration=M1", ""},
        {"transactions of a month",
         [](auto& api) {
             // The period becomes the last path segment by its case name, and the other three
             // values form the query, sorted by name.
             send(api.getTransactions({"A1", TimePeriod::month, 3, 50, TransactionsStatus::PENDING}));
         },
         "GET", "/api/v1/accounts/A1/transactions/month", "groupsWithDetails=3&limit=50&status=PENDING", ""},
        {"transactions of a day",
         [](auto& api) {
             // Zero groups with details is still written out instead of being left off as a
             // default.
             send(api.getTransactions({"A1", TimePeriod::day, 0, 10, TransactionsStatus::PROCESSED}));
         },
         "GET", "/api/v1/accounts/A1/transactions/day", "groupsWithDetails=0&limit=10&status=PROCESSED", ""},
        {"scheduled bookings", [](auto& api) { send(api.getScheduledBookings("A1")); }, "GET",
         "/api/v1/accounts/A1/scheduled-bookings", "", ""},
        {"categories", [](auto& api) { send(api.getAccountCategories()); }, "GET",
         "/api/v1/accounts/categories", "", ""},
        {"category update", [](auto& api) { send(api.updateAccountCategory("A1", "CAT7")); }, "PATCH",
         "/api/v1/accounts/A1/category", "", R"({"categoryId":"CAT7"})"},
        {"category reset", [](auto& api) { send(api.updateAccountCategory("A1", std::nullopt)); }, "PATCH",
         "/api/v1/accounts/A1/category", "", "{}"},
        {"conditions", [](auto& api) { send(api.getAccountConditions("A1")); }, "GET",
         "/api/v1/accounts/A1/conditions", "", ""},
        {"currency eligible accounts", [](auto& api) { send(api.getCurrencyEligibleAccounts("EUR")); }, "GET",
         "/api/v1/accounts/currencies/EUR", "", ""},
        {"currency eligible accounts, no currency",
         [](auto& api) { send(api.getCurrencyEligibleAccounts("")); }, "GET", "/api/v1/accounts/currencies/",
         "", ""},
        {"search", [&](auto& api) { send(api.searchTransactions("A1", search)); }, "POST",
         "/api/v1/accounts/A1/transactions/search", "", R"({"searchTerm":"rent","limit":20,"offset":0})"},
        {"index state", [](auto& api) { send(api.getTransactionsSearchIndexState("A1")); }, "GET",
         "/api/v1/accounts/A1/transactions/search/index", "", ""},
        {"index rebuild", [](auto& api) { send(api.rebuildTransactionsSearchIndex("A1")); }, "POST",
         "/api/v1/accounts/A1/transactions/search/index", "", ""},
        {"other banks' accounts", [](auto& api) { send(api.getMultiBankingAccounts()); }, "GET",
         "/api/v2/multi-banking/accounts", "", ""},
        {"single credits", [](auto& api) { send(api.getSingleCredits("L1")); }, "GET",
         "/api/v1/liabilities/L1/credits/single", "id=L1", ""},
        {"credit position detail",
         [](auto& api) {
             // The braces go from the outermost id inwards: liability, credit, position, account.
             // All four are plain texts, so swapped ids would compile and only show up in the
             // path.
             send(api.getCreditPositionDetail({"L1", "K1", "P1", "A1"}));
         },
         "GET", "/api/v1/liabilities/L1/credits/K1/positions/P1/accounts/A1/detail", "", ""},
        {"amortisation conditions",
         [](auto& api) {
             send(api.getCreditAmortisationConditions({"L1", "K1", "P1"}));
         },
         "GET", "/api/v1/liabilities/L1/credits/K1/positions/P1/amortisation-conditions", "", ""},
        {"combined assets keep the caller's order and repeats",
         [](auto& api) {
             // Items are neither sorted nor merged: "a" stays last although it would sort first,
             // and the three assetsReloads entries all survive. This differs from the transactions
             // query, which is sorted.
             send(api.getCombinedAssets({{"assetsReloads", "TIME_DEPOSITS"},
                                         {"assetsReloads", "ACCOUNTS"},
                                         {"assetsReloads", "MULTI_BANKING_ACCOUNTS"},
                                         {"a", "1"}},
                                        false));
         },
         "GET", "/api/v1/combined-assets",
         "assetsReloads=TIME_DEPOSITS&assetsReloads=ACCOUNTS&assetsReloads=MULTI_BANKING_ACCOUNTS&a=1", ""},
        {"combined assets without items", [](auto& api) { send(api.getCombinedAssets({}, true)); }, "GET",
         "/api/v1/combined-assets", "", ""},
        {"mortgage positions", [](auto& api) { send(api.getMortgagePositionsWithTranches("L1", "K1")); },
         "GET", "/api/v1/liabilities/L1/mortgages/K1/positions", "", ""},
    };
    const VeslApiAccounts api(backend.api());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the server would still hold the requests of earlier cases, and the count of
        // one below would fail from the second case on.
        backend.server.clearRequests();
        c.call(api);
        const auto requests = backend.server.requests();
        // Stops the test before the first element is read if nothing was sent, and also catches a
        // call that sends twice.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, c.method);
        EXPECT_EQ(requests[0].path, c.path);
        EXPECT_EQ(requests[0].query, c.query);
        EXPECT_EQ(requests[0].body, c.body);
        // The type is checked only when a body is expected; the index rebuild is a POST without
        // one.
        if (!c.body.empty())
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    }
}

// Ids with separators, percent signs, spaces or non-ASCII text must neither add segments nor spill
// into the query. The ids "." and ".." are missing from the list because they are refused
// outright, as the next test shows.
TEST(AccountsCalls, OutsideIdsStayInsideTheirOwnSegment) {
    Backend backend;
    const VeslApiAccounts api(backend.api());
    const char* ids[] = {"a/b",  "?x",   "#",    "%2F", "a b", " ", "\xC3\xBC\xE2\x82\xAC",
                         "../x", "x/..", "a?b#c"};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        backend.server.clearRequests();
        // The same id fills all four places, so one request covers each id position of the longest
        // path.
        send(api.getCreditPositionDetail({id, id, id, id}));
        send(api.getSingleCredits(id));
        const auto requests = backend.server.requests();
        ASSERT_EQ(requests.size(), 2u);
        const auto parts = segments(requests[0].path);
        // Four ids and seven fixed names make 11 segments. An unescaped "a/b" would add one for
        // each place and give 15.
        ASSERT_EQ(parts.size(), 11u) << requests[0].path;
        EXPECT_EQ(parts[2], "liabilities");
        EXPECT_EQ(parts[10], "detail");
        // The odd positions from 3 to 9 hold the ids; decoding each once has to return the
        // original text.
        for (std::size_t index : {3u, 5u, 7u, 9u})
            EXPECT_EQ(removingPercentEncoding(parts[index]), id);
        // A raw "?x" would have moved the rest of the path into the query.
        EXPECT_EQ(requests[0].query, "");

        const auto single = segments(requests[1].path);
        // Six segments: api, v1, liabilities, the id, credits and single.
        ASSERT_EQ(single.size(), 6u) << requests[1].path;
        EXPECT_EQ(removingPercentEncoding(single[3]), id);
        // Puts the received query behind a placeholder host so that the URL parser can take it
        // apart and decode it. This call sends its id twice, in the path and as a query item, and
        // the two places have separate escaping rules.
        const auto sent = URLComponents::parse("https://x/?" + requests[1].query)->queryItems();
        ASSERT_TRUE(sent);
        ASSERT_EQ(sent->size(), 1u) << requests[1].query;
        // Compares name and decoded value together; "%2F" has to arrive as those three characters
        // and not as a slash.
        EXPECT_EQ((*sent)[0], (URLQueryItem{"id", id}));
    }
}

// The builder throws for these ids, but a caller of the API must see the failure as the
// publisher's error and not as an exception.
TEST(AccountsCalls, DotIdsFailTheCallAndSendNothing) {
    Backend backend;
    const VeslApiAccounts api(backend.api());
    for (const char* id : {".", ".."}) {
        SCOPED_TRACE(id);
        // Five calls that cover reading and writing, with the bad id as the first or the second id
        // of the path. The valid ids beside it show that one bad id is enough.
        const std::vector<std::optional<Error>> failures = {
            await(api.getAccount(id)).error,
            await(api.getPositionBookings("C1", id)).error,
            await(api.updateAccountCategory(id, "CAT1")).error,
            await(api.rebuildTransactionsSearchIndex(id)).error,
            await(api.getMortgagePositionsWithTranches("L1", id)).error,
        };
        for (const auto& failure : failures) {
            // Two fatal checks come before the id is read, since an empty optional or another kind
            // of error has no such id to look at.
            ASSERT_TRUE(failure);
            ASSERT_TRUE(failure->is<InvalidPathSegmentError>()) << failure->description();
            EXPECT_EQ(failure->as<InvalidPathSegmentError>()->id, id);
        }
    }
    // Checked once after both ids: the server was never cleared, so a request from any of the ten
    // calls would still be listed.
    EXPECT_TRUE(backend.server.requests().empty());
}

// An empty id counts as missing for these credit and mortgage calls, at whichever place it stands.
// That is stricter than the currency call, which sends an empty segment, and than
// encodedPathSegment, which returns empty text for empty text.
TEST(AccountsCalls, CreditCallsMissingAnIdFailAndSendNothing) {
    Backend backend;
    const VeslApiAccounts api(backend.api());
    const std::vector<std::optional<Error>> failures = {
        await(api.getSingleCredits("")).error,
        await(api.getCreditPositionDetail({"L1", "K1", "P1", ""})).error,
        await(api.getCreditPositionDetail({"", "K1", "P1", "A1"})).error,
        await(api.getCreditAmortisationConditions({"L1", "", "P1"})).error,
        await(api.getCreditAmortisationConditions({"L1", "K1", ""})).error,
        await(api.getMortgagePositionsWithTranches("L1", "")).error,
    };
    for (const auto& failure : failures) {
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->is<InvalidPathSegmentError>()) << failure->description();
    }
    EXPECT_TRUE(backend.server.requests().empty());
}

// An error status turns into an APIError with the status and title of the body, whether the call
// decodes its answer or ignores it.
TEST(AccountsCalls, ErrorAnswersArriveAsTheServersAPIError) {
    Backend backend;
    const VeslApiAccounts api(backend.api());
    struct Case {
        int status;
        std::string body;
        // Empty when the body carries no title; the 401 case expects no title at all, not an empty
        // text.
        std::optional<std::string> title;
    } const cases[] = {
        {500, R"({"status":500,"title":"Service down","detail":"Try later"})", "Service down"},
        {404, R"({"status":404,"title":"No such account"})", "No such account"},
        {401, R"({"status":401})", std::nullopt},
        {403, R"({"status":"403","title":"Forbidden","errorSource":"ACCOUNTS"})", "Forbidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Both routes give the same failing answer. Routing the same method and path again
        // replaces the answer of the previous case, which this loop relies on.
        backend.server.route("GET", "/api/v1/accounts/A1/conditions", TestResponse{c.status, {}, c.body});
        backend.server.route("POST", "/api/v1/accounts/A1/transactions/search/index",
                             TestResponse{c.status, {}, c.body});
        for (const auto& error : {await(api.getAccountConditions("A1")).error,
                                  await(api.rebuildTransactionsSearchIndex("A1")).error}) {
            ASSERT_TRUE(error);
            const auto* apiError = error->as<APIError>();
            ASSERT_NE(apiError, nullptr) << error->description();
            // The 403 case sends its status as the text "403", and it still has to arrive as the
            // number 403.
            EXPECT_EQ(apiError->status, c.status);
            EXPECT_EQ(apiError->title, c.title);
        }
    }
}

// The two index calls treat the body in opposite ways: the state is useless without its flag, so a
// body without a real boolean is an error, while a rebuild only needs a success status.
TEST(AccountsCalls, TheIndexStateNeedsABooleanAndARebuildTakesAnyTwoHundredAnswer) {
    Backend backend;
    const VeslApiAccounts api(backend.api());
    struct Case {
        const char* body;
        // Empty means the body must be rejected. A missing flag, a null and the text "true" are
        // all refused rather than read as false; the unknown "since" field is ignored.
        std::optional<bool> active;
    } const states[] = {
        {R"({"active":true})", true},
        {R"({"active":false,"since":"2024-01-01"})", false},
        {R"({})", std::nullopt},
        {R"({"active":null})", std::nullopt},
        {R"({"active":"true"})", std::nullopt},
    };
    for (const auto& c : states) {
        SCOPED_TRACE(c.body);
        backend.server.route("GET", "/api/v1/accounts/A1/transactions/search/index",
                             TestResponse{200, {}, c.body});
        auto outcome = await(api.getTransactionsSearchIndexState("A1"));
        if (c.active) {
            // Fatal, because the next line reads the first value and there is none if decoding
            // failed.
            ASSERT_EQ(outcome.values.size(), 1u);
            EXPECT_EQ(outcome.values[0].active, *c.active);
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_TRUE(outcome.error->is<DecodingError>()) << outcome.error->description();
        }
    }
    // The rebuild must not try to decode: the first body is not JSON, and the other two are empty,
    // as is usual for a 202 or 204.
    for (const TestResponse& answer :
         {TestResponse{200, {}, "not json at all"}, TestResponse{202, {}, ""}, TestResponse{204, {}, ""}}) {
        SCOPED_TRACE(answer.status);
        backend.server.route("POST", "/api/v1/accounts/A1/transactions/search/index", answer);
        auto outcome = await(api.rebuildTransactionsSearchIndex("A1"));
        EXPECT_FALSE(outcome.error);
        // One value is published even for an empty answer, followed by the normal end, so a
        // subscriber that waits for a value is not left without one.
        EXPECT_EQ(outcome.values.size(), 1u);
        EXPECT_TRUE(outcome.finished);
    }
}

TEST(AccountsCalls, AnswersDecodeIntoTheirModels) {
    Backend backend;
    const VeslApiAccounts api(backend.api());
    backend.server.route("GET", "/api/v1/accounts/currencies/EUR",
                         TestResponse{200, {}, R"({"accounts":["A1","A2"]})"});
    // The body names its second field "scheduled_stock", in snake case, and the whole answer has
    // to decode despite that.
    backend.server.route("GET", "/api/v1/accounts/custody/C1/positions/count",
                         TestResponse{200, {}, R"({"stock":12.5,"scheduled_stock":0})"});
    auto eligible = await(api.getCurrencyEligibleAccounts("EUR"));
    ASSERT_EQ(eligible.values.size(), 1u);
    EXPECT_EQ(eligible.values[0].accounts, (std::vector<std::string>{"A1", "A2"}));
    auto count = await(api.getPositionsCount("C1", "S1", "CHF"));
    ASSERT_EQ(count.values.size(), 1u) << (count.error ? count.error->description() : "");
    // Compared as decimals, so no binary rounding enters the check.
    EXPECT_EQ(count.values[0].stock, Decimal::parse("12.5"));

    // A number where a text is expected fails the whole answer; the entry is neither converted to
    // "1" nor skipped.
    backend.server.route("GET", "/api/v1/accounts/currencies/CHF",
                         TestResponse{200, {}, R"({"accounts":[1]})"});
    auto wrong = await(api.getCurrencyEligibleAccounts("CHF"));
    ASSERT_TRUE(wrong.error);
    EXPECT_TRUE(wrong.error->is<DecodingError>());
}

// The requests seen by the server tell a cached answer from a fresh one, since the caller receives
// one value either way.
TEST(AccountsCalls, OnlyAReloadOfTheAccountsBypassesTheCachedAnswer) {
    Backend backend;
    const VeslApiAccounts api(backend.api());
    // The max-age header is what makes the answer reusable for later calls; without it the count
    // of one below would not be a given.
    backend.server.route(
        "GET", "/api/v1/accounts",
        TestResponse{200,
                     {{"Cache-Control", "max-age=600"}, {"Content-Type", "application/json"}},
                     R"({"mainAccountOwner":"Anna Muster","mainAccountOwnerId":"O1","accounts":[]})"});
    auto first = await(api.getAccounts());
    ASSERT_EQ(first.values.size(), 1u) << (first.error ? first.error->description() : "");
    EXPECT_EQ(first.values[0].mainAccountOwner(), "Anna Muster");
    // Served from the cache that the first call filled, so the server's count stays at one.
    EXPECT_EQ(await(api.getAccounts(false)).values.size(), 1u);
    EXPECT_EQ(backend.server.requests("/api/v1/accounts").size(), 1u);
    // The reload flag skips the stored answer although it is still fresh, which raises the count
    // to two.
    EXPECT_EQ(await(api.getAccounts(true)).values.size(), 1u);
    EXPECT_EQ(backend.server.requests("/api/v1/accounts").size(), 2u);
}

} // namespace veslapiaccounts_tests
} // namespace hvk
