/*
 * Turns typed arguments into ready `URLRequest` values for the account, custody, transaction,
 * category and credit calls. The base URL is passed in each time and there is no state, so the
 * functions can be called in any order. `accountsURL` joins the path, while `durationValue` and
 * `startDateValue` give the text forms of chart durations and dates. `VeslApiAccounts` offers a
 * publisher for each of these requests.
 */
#pragma once
// How each accounts call is put on the wire: method, path under the given base, query, body and
// cache policy. Each function builds one request and sends nothing, so it can be checked alone.
// Ids go into the path as exactly one segment each (`PathPart::id`, see PathSegments.h).
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/Models/TimePeriod.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "foundation/Date.h"
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

// Declared without its values, which is enough to pass it by value. The full definition must keep
// the default underlying type `int`, or the two declarations conflict.
enum class Stock;
enum class TransactionsStatus;
// Used only by reference here, so the declaration is enough; a caller that fills in a search needs
// the full definition.
struct AccountTransactionsSearchRequest;

/// `base` with the parts appended, joined by "/".
URL accountsURL(const URL& base, std::initializer_list<PathPart> parts);

/// "YTD", "M1", "M3", "Y1", "Y5".
std::string_view durationValue(AssetTrendsRequest::Duration duration);
/// 2024-01-31T23:00:00Z: UTC, no fractional seconds.
std::string startDateValue(Date date);

struct AccountsRequests {
    // The struct only groups static functions, so no object of it can be made.
    AccountsRequests() = delete;

    // `reload` affects the cache policy, not the address: both forms ask for the same URL.
    static URLRequest accounts(const URL& base, bool reload);
    static URLRequest account(const URL& base, std::string_view accountId);
    static URLRequest contovistaAccounts(const URL& base);
    static URLRequest custodyAccountDetails(const URL& base, std::string_view custodyAccountId, Stock stock);
    static URLRequest custodyAccountPositions(const URL& base, std::string_view custodyAccountId,
                                              Stock stock);
    static URLRequest positionBookings(const URL& base, std::string_view custodyAccountId,
                                       std::string_view positionId);
    // Both optionals may be empty, which gives a request without a query. When both are set, the
    // start date decides the form of the query.
    static URLRequest custodyAccountPerformance(const URL& base, std::string_view accountId,
                                                std::optional<AssetTrendsRequest::Duration> duration,
                                                std::optional<Date> startDate);
    // Here the duration is required, so unlike the account's performance there is always something
    // to put in the query.
    static URLRequest positionPerformance(const URL& base, std::string_view custodyAccountId,
                                          std::string_view positionId, AssetTrendsRequest::Duration duration,
                                          std::optional<Date> startDate);
    static URLRequest retirementLimits(const URL& base, std::string_view accountId);
    static URLRequest positionsCount(const URL& base, std::string_view custodyAccountId,
                                     std::string_view securityId, std::string_view tradingCurrency);
    static URLRequest custodyAccountAssetTrends(const URL& base, std::string_view accountId,
                                                AssetTrendsRequest::Duration duration);
    static URLRequest positionAssetTrends(const URL& base, std::string_view custodyAccountId,
                                          std::string_view positionId, AssetTrendsRequest::Duration duration);
    // `timePeriod` selects the last path segment (day, month or year), while the two counts and
    // the status go into the query. The counts are neighbours of the same type, so swapping them
    // still compiles.
    static URLRequest transactions(const URL& base, std::string_view accountId, TimePeriod timePeriod,
                                   std::int64_t groupsWithDetails, std::int64_t limit,
                                   TransactionsStatus status);
    static URLRequest scheduledBookings(const URL& base, std::string_view accountId);
    static URLRequest accountCategories(const URL& base);
    // The account id goes into the path, the category into the body.
    static URLRequest updateAccountCategory(const URL& base, std::string_view accountId,
                                            std::optional<std::string> categoryId);
    static URLRequest accountConditions(const URL& base, std::string_view accountId);
    static URLRequest currencyEligibleAccounts(const URL& base, std::string_view currency);
    static URLRequest searchTransactions(const URL& base, std::string_view accountId,
                                         const AccountTransactionsSearchRequest& request);
    static URLRequest transactionsSearchIndexState(const URL& base, std::string_view accountId);
    // Same path as the state request above; only the method differs, GET to read the state and
    // POST to rebuild.
    static URLRequest rebuildTransactionsSearchIndex(const URL& base, std::string_view accountId);
    /// On the version-2 base.
    static URLRequest multiBankingAccounts(const URL& version2Base);
    // The id is used twice, in the path and in the query: "42" gives
    // "liabilities/42/credits/single?id=42".
    static URLRequest singleCredits(const URL& base, std::string_view liabilityId);
    // The four ids share one type, so a mix-up compiles and asks for the wrong address. In path
    // order they are liability, credit, position, account:
    // "liabilities/1/credits/2/positions/3/accounts/4/detail".
    static URLRequest creditPositionDetail(const URL& base, std::string_view id, std::string_view creditId,
                                           std::string_view creditPositionId, std::string_view accountId);
    static URLRequest creditAmortisationConditions(const URL& base, std::string_view id,
                                                   std::string_view creditId,
                                                   std::string_view creditPositionId);
    // A list rather than a map, because names may repeat and the order is kept on the wire.
    static URLRequest combinedAssets(const URL& base, const std::vector<URLQueryItem>& queryItems,
                                     bool reload);
    static URLRequest mortgagePositionsWithTranches(const URL& base, std::string_view id,
                                                    std::string_view creditId);
};

} // namespace hvk
