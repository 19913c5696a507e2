#pragma once
// The live trading requests, one builder per call, each on the current-version base. Builders
// throw what the request helpers throw (an id that cannot be a path segment, a body that does not
// encode); the client turns that into the failure of the call before anything is sent.
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelTrading/Models/BestMatchingAccount.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "foundation/Date.h"
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <optional>
#include <string_view>

namespace hvk::TradingRequests {

URLRequest searchSecurities(const URL& base, std::string_view searchText);
URLRequest securityDetails(const URL& base, std::string_view securityId);
URLRequest requestNewSecurity(const URL& base, std::string_view securityIdentifier);
URLRequest prepareSecurityDocumentForDownload(const URL& base, std::string_view securityId);
URLRequest stockExchangeOrders(const URL& base);
URLRequest cancelStockExchangeOrder(const URL& base, std::string_view orderId);
URLRequest tradingPlaces(const URL& base, std::string_view securityId,
                         const std::optional<std::string>& tradingCurrency);
URLRequest rateLimits(const URL& base, std::string_view orderKind);
URLRequest bestMatchingAccount(const URL& base, const BestMatchingAccountRequest& request,
                               std::optional<bool> reload);
URLRequest createStockExchangeOrder(const URL& base, const CreateTradingOrderRequest& request);
URLRequest portfolioAssetTrends(const URL& base, std::string_view portfolioId, Date startDate,
                                AssetTrendsRequest::Periodicity periodicity);
URLRequest portfolios(const URL& base);

} // namespace hvk::TradingRequests
