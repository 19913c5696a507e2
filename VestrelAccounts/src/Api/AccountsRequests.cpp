/*
 * Builds the requests for the account, custody, transaction and liability endpoints; sending them
 * is left to the caller. A builder joins path parts to the given base URL, picks the HTTP method,
 * and then adds a query or a JSON body where the endpoint takes one. Fixed segments are plain
 * literals, while values from outside go through PathPart::id, or through creditPathId where an
 * empty id must be refused. No state is kept between calls, so a request depends on its arguments
 * alone.
 */
#include "VestrelAccounts/Api/AccountsRequests.h"

#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "foundation/Error.h"
#include "foundation/ISO8601DateFormatter.h"


namespace hvk {

namespace {

// Shared start of the reading calls: a GET with an empty body. The reload flag defaults to false,
// and just the account list and the combined assets pass one on.
URLRequest get(const URL& url, bool reload = false) {
    return makeRequest(url, URLRequestMethod::get, "", reload);
}

// Picks one of three query shapes. A start date wins over a duration: given both, the result holds
// startDate and periodicity, and the duration is dropped. With neither, the list is empty and
// withQuery leaves the URL as it is.
QueryParameters performanceQuery(std::optional<AssetTrendsRequest::Duration> duration,
                                 std::optional<Date> startDate) {
    if (startDate)
        return {{"startDate", startDateValue(*startDate)}, {"periodicity", "YEAR"}};
    if (duration)
        return {{"duration", std::string(durationValue(*duration))}};
    return {};
}

// The period's case name, not its raw value.
PathPart periodPart(TimePeriod period) {
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added period. The return below the switch covers values outside the enum.
    switch (period) {
    case TimePeriod::day:
        return "day";
    case TimePeriod::month:
        return "month";
    case TimePeriod::year:
        return "year";
    }
    return "month";
}

// An empty id would leave an empty segment and name another resource of the credit paths: the
// call fails before anything is sent.
PathPart creditPathId(std::string_view id) {
    if (id.empty())
        throw Error(InvalidPathSegmentError{std::string(id)});
    return PathPart::id(id);
}

// Skips the query step for an empty list, so a performance request without duration or start date
// keeps its plain URL.
URLRequest withQuery(URLRequest request, const QueryParameters& parameters) {
    if (parameters.empty())
        return request;
    return addingQueryParameters(request, parameters);
}

} // namespace

// The parts are appended in the order given, and each braced element is one segment: {"accounts",
// PathPart::id(x), "conditions"} makes three of them, with the id in the middle.
URL accountsURL(const URL& base, std::initializer_list<PathPart> parts) {
    return appendingPathParts(base, parts);
}

// Looks the text up in the json::RawValues table instead of spelling it here, so a change to a
// case in that table also changes the query. A duration absent from the table falls back to the
// year to date.
std::string_view durationValue(AssetTrendsRequest::Duration duration) {
    for (const auto& [value, raw] : json::RawValues<AssetTrendsRequest::Duration>::cases)
        if (value == duration)
            return raw;
    return "YTD";
}

// The text carries date and time in the internet date-time form, not the day alone, so the time of
// day in the Date reaches the query.
std::string startDateValue(Date date) {
    return ISO8601DateFormatter::internetDateTime().string(date);
}

URLRequest AccountsRequests::accounts(const URL& base, bool reload) {
    return get(accountsURL(base, {"accounts"}), reload);
}

// The id sits directly after "accounts", at the same level as the fixed segments "custody",
// "categories" and "currencies" used by other builders.
URLRequest AccountsRequests::account(const URL& base, std::string_view accountId) {
    return get(accountsURL(base, {"accounts", PathPart::id(accountId)}));
}

URLRequest AccountsRequests::contovistaAccounts(const URL& base) {
    return get(accountsURL(base, {"contovista-accounts"}));
}

URLRequest AccountsRequests::custodyAccountDetails(const URL& base, std::string_view custodyAccountId,
                                                   Stock stock) {
    // The filter is sent for each Stock value, by its raw value; there is no value that leaves the
    // parameter out. The positions request below follows the same rule.
    return withQuery(
        get(accountsURL(base, {"accounts", "custody", PathPart::id(custodyAccountId), "details"})),
        {{"filter", std::string(rawValue(stock))}});
}

URLRequest AccountsRequests::custodyAccountPositions(const URL& base, std::string_view custodyAccountId,
                                                     Stock stock) {
    return withQuery(
        get(accountsURL(base, {"accounts", "custody", PathPart::id(custodyAccountId), "positions"})),
        {{"filter", std::string(rawValue(stock))}});
}

// Two ids are nested here, the account first and its position second. Both are string views, so
// the compiler does not notice if a caller swaps them.
URLRequest AccountsRequests::positionBookings(const URL& base, std::string_view custodyAccountId,
                                              std::string_view positionId) {
    return get(accountsURL(base, {"accounts", "custody", PathPart::id(custodyAccountId), "positions",
                                  PathPart::id(positionId), "bookings"}));
}

// Both the duration and the start date may be absent here, which makes this the performance call
// that can go out without a query.
URLRequest AccountsRequests::custodyAccountPerformance(const URL& base, std::string_view accountId,
                                                       std::optional<AssetTrendsRequest::Duration> duration,
                                                       std::optional<Date> startDate) {
    return withQuery(get(accountsURL(base, {"accounts", "custody", PathPart::id(accountId), "performance"})),
                     performanceQuery(duration, startDate));
}

// The duration is mandatory, so the query is never empty. A start date still replaces it: with a
// date given, the duration does not appear in the request.
URLRequest AccountsRequests::positionPerformance(const URL& base, std::string_view custodyAccountId,
                                                 std::string_view positionId,
                                                 AssetTrendsRequest::Duration duration,
                                                 std::optional<Date> startDate) {
    return withQuery(get(accountsURL(base, {"accounts", "custody", PathPart::id(custodyAccountId),
                                            "positions", PathPart::id(positionId), "performance"})),
                     performanceQuery(duration, startDate));
}

URLRequest AccountsRequests::retirementLimits(const URL& base, std::string_view accountId) {
    return get(accountsURL(base, {"accounts", PathPart::id(accountId), "retirement-limits"}));
}

// The account goes into the path, while security and currency go into the query, so neither of
// those two can alter the path.
URLRequest AccountsRequests::positionsCount(const URL& base, std::string_view custodyAccountId,
                                            std::string_view securityId, std::string_view tradingCurrency) {
    return withQuery(
        get(accountsURL(base, {"accounts", "custody", PathPart::id(custodyAccountId), "positions", "count"})),
        {{"securityId", std::string(securityId)}, {"tradingCurrency", std::string(tradingCurrency)}});
}

// Asset trends know no start date, so the duration is sent directly instead of going through
// performanceQuery.
URLRequest AccountsRequests::custodyAccountAssetTrends(const URL& base, std::string_view accountId,
                                                       AssetTrendsRequest::Duration duration) {
    return withQuery(get(accountsURL(base, {"accounts", "custody", PathPart::id(accountId), "asset-trends"})),
                     {{"duration", std::string(durationValue(duration))}});
}

URLRequest AccountsRequests::positionAssetTrends(const URL& base, std::string_view custodyAccountId,
                                                 std::string_view positionId,
                                                 AssetTrendsRequest::Duration duration) {
    return withQuery(get(accountsURL(base, {"accounts", "custody", PathPart::id(custodyAccountId),
                                            "positions", PathPart::id(positionId), "asset-trends"})),
                     {{"duration", std::string(durationValue(duration))}});
}

// The period is a path segment and the other values are query items. For a month with 2 detailed
// groups and a limit of 50 the path ends in "transactions/month", followed by groupsWithDetails=2,
// limit=50 and the status. The numbers are not range-checked here.
URLRequest AccountsRequests::transactions(const URL& base, std::string_view accountId, TimePeriod timePeriod,
                                          std::int64_t groupsWithDetails, std::int64_t limit,
                                          TransactionsStatus status) {
    return withQuery(
        get(accountsURL(base, {"accounts", PathPart::id(accountId), "transactions", periodPart(timePeriod)})),
        {{"groupsWithDetails", std::to_string(groupsWithDetails)},
         {"limit", std::to_string(limit)},
         {"status", std::string(rawValue(status))}});
}

URLRequest AccountsRequests::scheduledBookings(const URL& base, std::string_view accountId) {
    return get(accountsURL(base, {"accounts", PathPart::id(accountId), "scheduled-bookings"}));
}

URLRequest AccountsRequests::accountCategories(const URL& base) {
    return get(accountsURL(base, {"accounts", "categories"}));
}

// The category travels in the JSON body of a PATCH, the account in the path. A categoryId of
// nullopt is handed to the body as it is and is not treated as a reason to skip the request.
URLRequest AccountsRequests::updateAccountCategory(const URL& base, std::string_view accountId,
                                                   std::optional<std::string> categoryId) {
    return withJSONBody(makeRequest(accountsURL(base, {"accounts", PathPart::id(accountId), "category"}),
                                    URLRequestMethod::patch, ""),
                        UpdateAccountCategoryRequestBody{std::move(categoryId)});
}

URLRequest AccountsRequests::accountConditions(const URL& base, std::string_view accountId) {
    return get(accountsURL(base, {"accounts", PathPart::id(accountId), "conditions"}));
}

URLRequest AccountsRequests::currencyEligibleAccounts(const URL& base, std::string_view currency) {
    return get(accountsURL(base, {"accounts", "currencies", PathPart::id(currency)}));
}

// A POST although it reads data, because the search criteria travel as a JSON body.
URLRequest AccountsRequests::searchTransactions(const URL& base, std::string_view accountId,
                                                const AccountTransactionsSearchRequest& request) {
    return withJSONBody(
        makeRequest(accountsURL(base, {"accounts", PathPart::id(accountId), "transactions", "search"}),
                    URLRequestMethod::post, ""),
        request);
}

URLRequest AccountsRequests::transactionsSearchIndexState(const URL& base, std::string_view accountId) {
    return get(accountsURL(base, {"accounts", PathPart::id(accountId), "transactions", "search", "index"}));
}

// Uses the same path as the index state request; the POST method alone makes it a rebuild. It has
// an empty body and no parameters.
URLRequest AccountsRequests::rebuildTransactionsSearchIndex(const URL& base, std::string_view accountId) {
    return makeRequest(
        accountsURL(base, {"accounts", PathPart::id(accountId), "transactions", "search", "index"}),
        URLRequestMethod::post, "");
}

// Expects the base URL of API version 2, as the parameter name says. The type is the same as
// elsewhere, so passing another base would compile and build a different address.
URLRequest AccountsRequests::multiBankingAccounts(const URL& version2Base) {
    return get(accountsURL(version2Base, {"multi-banking", "accounts"}));
}

// The liability id appears twice, in the path and as the "id" query item. Since creditPathId runs
// on the same value, an empty id throws and cannot reach the query either.
URLRequest AccountsRequests::singleCredits(const URL& base, std::string_view liabilityId) {
    return withQuery(get(accountsURL(base, {"liabilities", creditPathId(liabilityId), "credits", "single"})),
                     {{"id", std::string(liabilityId)}});
}

// The ids go from the outermost resource to the innermost: liability, credit, position, account.
// One empty id among the four is enough to throw, and no request is returned in that case.
URLRequest AccountsRequests::creditPositionDetail(const URL& base, std::string_view id,
                                                  std::string_view creditId,
                                                  std::string_view creditPositionId,
                                                  std::string_view accountId) {
    return get(
        accountsURL(base, {"liabilities", creditPathId(id), "credits", creditPathId(creditId), "positions",
                           creditPathId(creditPositionId), "accounts", creditPathId(accountId), "detail"}));
}

URLRequest AccountsRequests::creditAmortisationConditions(const URL& base, std::string_view id,
                                                          std::string_view creditId,
                                                          std::string_view creditPositionId) {
    return get(accountsURL(base, {"liabilities", creditPathId(id), "credits", creditPathId(creditId),
                                  "positions", creditPathId(creditPositionId), "amortisation-conditions"}));
}

// Takes finished query items instead of named parameters, so names and values are the caller's
// responsibility. An empty list returns the request without touching its URL.
URLRequest AccountsRequests::combinedAssets(const URL& base, const std::vector<URLQueryItem>& queryItems,
                                            bool reload) {
    auto request = get(accountsURL(base, {"combined-assets"}), reload);
    return queryItems.empty() ? request : settingQueryItems(request, queryItems);
}

// Under "mortgages" the second id is still a credit id; both ids must be non-empty, as for the
// other liability paths.
URLRequest AccountsRequests::mortgagePositionsWithTranches(const URL& base, std::string_view id,
                                                           std::string_view creditId) {
    return get(accountsURL(
        base, {"liabilities", creditPathId(id), "mortgages", creditPathId(creditId), "positions"}));
}

} // namespace hvk
