#pragma once
// How each accounts call is put on the wire: method, path under the given base, query, body and
// cache policy. Each function builds one request and sends nothing, so it can be checked alone.
// Ids come from outside (the accounts list, an external link) and go into the path as exactly one
// segment each: everything but the unreserved characters is percent-encoded, so "/", "?", "#",
// "%" and spaces cannot change the path, and the whole ids "." and ".." are refused.
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/Models/TimePeriod.h"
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

enum class Stock;
enum class TransactionsStatus;
struct AccountTransactionsSearchRequest;

/// An id that cannot be one path segment; the call fails with it and nothing is sent.
struct InvalidPathSegmentError {
    std::string id;
    std::string description() const;
    friend bool operator==(const InvalidPathSegmentError&, const InvalidPathSegmentError&) = default;
};

/// `id` escaped as one path segment; throws `Error(InvalidPathSegmentError)` for "." and "..".
std::string encodedPathSegment(std::string_view id);

/// One piece of a request path: a fixed part as written, or an id escaped as one segment.
class PathPart {
public:
    /// Fixed parts are written in the source: an id cannot slip in unescaped this way.
    consteval PathPart(const char* literal)
        : literal_(literal) {}
    static PathPart id(std::string_view id) { return PathPart(encodedPathSegment(id)); }
    std::string_view encoded() const { return encoded_ ? std::string_view(*encoded_) : literal_; }

private:
    explicit PathPart(std::string encoded)
        : encoded_(std::move(encoded)) {}
    std::string_view literal_;
    std::optional<std::string> encoded_;
};

/// `base` with the parts appended, joined by "/".
URL accountsURL(const URL& base, std::initializer_list<PathPart> parts);

/// "YTD", "M1", "M3", "Y1", "Y5".
std::string_view durationValue(AssetTrendsRequest::Duration duration);
/// 2024-01-31T23:00:00Z: UTC, no fractional seconds.
std::string startDateValue(Date date);

struct AccountsRequests {
    AccountsRequests() = delete;

    static URLRequest accounts(const URL& base, bool reload);
    static URLRequest account(const URL& base, std::string_view accountId);
    static URLRequest contovistaAccounts(const URL& base);
    static URLRequest custodyAccountDetails(const URL& base, std::string_view custodyAccountId, Stock stock);
    static URLRequest custodyAccountPositions(const URL& base, std::string_view custodyAccountId,
                                              Stock stock);
    static URLRequest positionBookings(const URL& base, std::string_view custodyAccountId,
                                       std::string_view positionId);
    static URLRequest custodyAccountPerformance(const URL& base, std::string_view accountId,
                                                std::optional<AssetTrendsRequest::Duration> duration,
                                                std::optional<Date> startDate);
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
    static URLRequest transactions(const URL& base, std::string_view accountId, TimePeriod timePeriod,
                                   std::int64_t groupsWithDetails, std::int64_t limit,
                                   TransactionsStatus status);
    static URLRequest scheduledBookings(const URL& base, std::string_view accountId);
    static URLRequest accountCategories(const URL& base);
    static URLRequest updateAccountCategory(const URL& base, std::string_view accountId,
                                            std::optional<std::string> categoryId);
    static URLRequest accountConditions(const URL& base, std::string_view accountId);
    static URLRequest currencyEligibleAccounts(const URL& base, std::string_view currency);
    static URLRequest searchTransactions(const URL& base, std::string_view accountId,
                                         const AccountTransactionsSearchRequest& request);
    static URLRequest transactionsSearchIndexState(const URL& base, std::string_view accountId);
    static URLRequest rebuildTransactionsSearchIndex(const URL& base, std::string_view accountId);
    /// On the version-2 base.
    static URLRequest multiBankingAccounts(const URL& version2Base);
    static URLRequest singleCredits(const URL& base, std::string_view liabilityId);
    static URLRequest creditPositionDetail(const URL& base, std::string_view id, std::string_view creditId,
                                           std::string_view creditPositionId, std::string_view accountId);
    static URLRequest creditAmortisationConditions(const URL& base, std::string_view id,
                                                   std::string_view creditId,
                                                   std::string_view creditPositionId);
    static URLRequest combinedAssets(const URL& base, const std::vector<URLQueryItem>& queryItems,
                                     bool reload);
    static URLRequest mortgagePositionsWithTranches(const URL& base, std::string_view id,
                                                    std::string_view creditId);
};

} // namespace hvk
