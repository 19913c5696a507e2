/*
 * Builds the URL requests of the trading calls, with path, method, query and body, and sends
 * nothing itself. `tradingRequest` joins the path parts to the base, and the public builders add
 * query parameters or a JSON body to its result. No state is kept here between calls.
 */
#include "Api/TradingRequests.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "foundation/ISO8601DateFormatter.h"

#include <string>

namespace hvk::TradingRequests {

namespace {

// Ids are passed as `PathPart::id` and fixed words as plain text, so `appendingPathParts` can tell
// the two apart. `reload` stays off unless the caller sets it, which only the best-match call
// does.
URLRequest tradingRequest(const URL& base, std::initializer_list<PathPart> parts, URLRequestMethod method,
                          bool reload = false) {
    return makeRequest(appendingPathParts(base, parts), method, "", reload);
}

} // namespace

// The search text travels as a query value, not as a path part, and the limit of 15 goes with
// every search.
URLRequest searchSecurities(const URL& base, std::string_view searchText) {
    return addingQueryParameters(
        tradingRequest(base, {"trading", "securities", "search"}, URLRequestMethod::get),
        {{"query", std::string(searchText)}, {"limit", "15"}});
}

URLRequest securityDetails(const URL& base, std::string_view securityId) {
    return tradingRequest(base, {"trading", "securities", PathPart::id(securityId)}, URLRequestMethod::get);
}

// A POST without a JSON body: the identifier is its only input and goes into the query, unlike the
// security id of the neighbouring calls, which is part of the path.
URLRequest requestNewSecurity(const URL& base, std::string_view securityIdentifier) {
    return addingQueryParameters(tradingRequest(base, {"trading", "securities"}, URLRequestMethod::post),
                                 {{"securityIdentifier", std::string(securityIdentifier)}});
}

URLRequest prepareSecurityDocumentForDownload(const URL& base, std::string_view securityId) {
    return tradingRequest(base, {"trading", "securities", PathPart::id(securityId), "download"},
                          URLRequestMethod::post);
}

URLRequest stockExchangeOrders(const URL& base) {
    return tradingRequest(base, {"trading", "orders"}, URLRequestMethod::get);
}

URLRequest cancelStockExchangeOrder(const URL& base, std::string_view orderId) {
    return tradingRequest(base, {"trading", "orders", PathPart::id(orderId), "cancel"},
                          URLRequestMethod::patch);
}

// Without a currency the request carries no query at all, rather than a parameter with an empty
// value.
URLRequest tradingPlaces(const URL& base, std::string_view securityId,
                         const std::optional<std::string>& tradingCurrency) {
    auto request = tradingRequest(base, {"trading", "securities", PathPart::id(securityId), "trading-places"},
                                  URLRequestMethod::get);
    if (!tradingCurrency)
        return request;
    return addingQueryParameters(request, {{"tradingCurrency", *tradingCurrency}});
}

URLRequest rateLimits(const URL& base, std::string_view orderKind) {
    return addingQueryParameters(tradingRequest(base, {"trading", "rate-limits"}, URLRequestMethod::get),
                                 {{"orderKind", std::string(orderKind)}});
}

// An unset `reload` counts as false, the same as for the other calls.
URLRequest bestMatchingAccount(const URL& base, const BestMatchingAccountRequest& request,
                               std::optional<bool> reload) {
    // The flag only chooses the cache policy; it is not sent.
    return withJSONBody(
        tradingRequest(base, {"trading", "best-match"}, URLRequestMethod::post, reload.value_or(false)),
        request);
}

// Shares its path with `stockExchangeOrders`; only the method, POST instead of GET, tells placing
// an order from listing them.
URLRequest createStockExchangeOrder(const URL& base, const CreateTradingOrderRequest& request) {
    return withJSONBody(tradingRequest(base, {"trading", "orders"}, URLRequestMethod::post), request);
}

// The periodicity is sent as its raw value and the start as a full date-time, not as a bare day.
URLRequest portfolioAssetTrends(const URL& base, std::string_view portfolioId, Date startDate,
                                AssetTrendsRequest::Periodicity periodicity) {
    return addingQueryParameters(tradingRequest(base,
                                                {"portfolios", PathPart::id(portfolioId), "asset-trends"},
                                                URLRequestMethod::get),
                                 {{"periodicity", std::string(json::rawValue(periodicity))},
                                  {"startDate", ISO8601DateFormatter::internetDateTime().string(startDate)}});
}

URLRequest portfolios(const URL& base) {
    return tradingRequest(base, {"portfolios"}, URLRequestMethod::get);
}

} // namespace hvk::TradingRequests
