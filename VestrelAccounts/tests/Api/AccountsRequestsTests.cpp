/*
 * Checks the requests and the escaping the accounts module builds, without sending anything. The
 * tests call static builders on AccountsRequests with a fixed base URL and look at the URL,
 * method, cache policy and timeout of the result. An id goes through encodedPathSegment on its way
 * into a path, and the two dot ids surface as a thrown InvalidPathSegmentError. The tests share
 * only the constant base, so their order does not matter.
 */
#include "VestrelAccounts/Api/AccountsAnswers.h"
#include "VestrelAccounts/Api/AccountsRequests.h"
#include "foundation/Error.h"
#include "foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

namespace hvk {
namespace accountsrequests_tests {

// Has no trailing slash; the path test adds its own slashed variant to cover the other form.
const URL base = *URL::parse("https://bank.example/api/v1");

TEST(AccountsRequests, AnIdIsEscapedAsExactlyOneSegment) {
    struct Case {
        const char* id;
        const char* encoded;
    } const cases[] = {
        {"CH93-0076_2011.6238~5295", "CH93-0076_2011.6238~5295"},
        {"a/b", "a%2Fb"},
        {"?x", "%3Fx"},
        {"#", "%23"},
        {"%2F", "%252F"},
        {"a b", "a%20b"},
        {" ", "%20"},
        {"\xC3\xBC", "%C3%BC"},
        {"a;b=c&d+e", "a%3Bb%3Dc%26d%2Be"},
        {"...", "..."},
        {"../x", "..%2Fx"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The escaped form must not hold a raw slash, question mark or hash. "%2F" becomes "%252F"
        // because the percent sign is itself escaped.
        EXPECT_EQ(encodedPathSegment(c.id), c.encoded);
        // The way back proves nothing is lost: "%252F" decoded once gives "%2F" again, not "/".
        EXPECT_EQ(removingPercentEncoding(c.encoded), c.id);
    }
}

// A dot segment survives escaping unchanged, and URL resolution would fold it into its neighbours,
// so it has to be refused. "..." and "../x" are accepted above, since neither is a dot segment
// once escaped.
TEST(AccountsRequests, DotSegmentsAreRefusedBeforeAnythingIsBuilt) {
    for (const char* id : {".", ".."}) {
        SCOPED_TRACE(id);
        try {
            AccountsRequests::account(base, id);
            ADD_FAILURE() << "built a request";
        } catch (const Error& error) {
            const auto* refused = error.as<InvalidPathSegmentError>();
            ASSERT_NE(refused, nullptr);
            EXPECT_EQ(refused->id, id);
            EXPECT_EQ(error.description(),
                      std::string("The id \"") + id + "\" cannot be sent as a path segment");
        }
    }
}

TEST(AccountsRequests, OnlyTheAccountsListAndTheCombinedAssetsCanBypassTheCache) {
    using enum URLRequestCachePolicy;
    struct Case {
        const char* name;
        URLRequest request;
        URLRequestCachePolicy policy;
    } const cases[] = {
        {"accounts, reload", AccountsRequests::accounts(base, true), reloadIgnoringLocalCacheData},
        {"accounts", AccountsRequests::accounts(base, false), useProtocolCachePolicy},
        {"combined assets, reload", AccountsRequests::combinedAssets(base, {}, true),
         reloadIgnoringLocalCacheData},
        {"combined assets", AccountsRequests::combinedAssets(base, {}, false), useProtocolCachePolicy},
        {"account", AccountsRequests::account(base, "A1"), useProtocolCachePolicy},
        {"conditions", AccountsRequests::accountConditions(base, "A1"), useProtocolCachePolicy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are cast to int so that a failure prints a readable number.
        EXPECT_EQ(static_cast<int>(c.request.cachePolicy), static_cast<int>(c.policy));
        EXPECT_EQ(c.request.timeoutInterval, 60.0);
        EXPECT_EQ(c.request.httpMethod, "GET");
    }
}

TEST(AccountsRequests, PathsJoinTheBaseWithOrWithoutItsTrailingSlash) {
    const URL slashed = *URL::parse("https://bank.example/api/v1/");
    EXPECT_EQ(AccountsRequests::accounts(slashed, false).url->absoluteString(),
              "https://bank.example/api/v1/accounts");
    EXPECT_EQ(AccountsRequests::retirementLimits(base, "A 1").url->absoluteString(),
              "https://bank.example/api/v1/accounts/A%201/retirement-limits");
    // An empty currency leaves an empty last segment, so the path ends in a slash.
    EXPECT_EQ(AccountsRequests::currencyEligibleAccounts(base, "").url->absoluteString(),
              "https://bank.example/api/v1/accounts/currencies/");
}

TEST(AccountsRequests, TransactionsAskForThePeriodByItsCaseNameWithASortedQuery) {
    const auto request = AccountsRequests::transactions(base, "X", TimePeriod::year, 2, 40, TransactionsStatus::PENDING);
    EXPECT_EQ(request.url->absoluteString(),
              "https://bank.example/api/v1/accounts/X/transactions/year?groupsWithDetails=2&limit=40&status=PENDING");
}

TEST(AccountsRequests, StartDatesAreWrittenInUTCWithoutFractions) {
    // Midnight at +01:00 is 23:00 of the previous day in UTC, so the date itself changes to
    // January 31; the .750 is dropped.
    const auto date = ISO8601DateFormatter::withFractionalSeconds().date("2024-02-01T00:00:00.750+01:00");
    ASSERT_TRUE(date);
    EXPECT_EQ(startDateValue(*date), "2024-01-31T23:00:00Z");
}

} // namespace accountsrequests_tests
} // namespace hvk
