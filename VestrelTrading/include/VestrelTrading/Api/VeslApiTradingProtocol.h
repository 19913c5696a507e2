#pragma once
// The trading calls of the e-banking back-end: securities, trading places and limit types, orders,
// key-information documents and portfolios. Every call returns a publisher that has not started;
// each subscription sends one request. Ids go into the path as one escaped segment, and an id "."
// or ".." fails the call before anything is sent.
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/Models/DocumentDownloadResponse.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelTrading/Models/BestMatchingAccount.h"
#include "VestrelTrading/Models/CancelStockExchangeOrderResponse.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "VestrelTrading/Models/PortfolioAssetTrendsResponse.h"
#include "VestrelTrading/Models/PortfoliosResponse.h"
#include "VestrelTrading/Models/RateLimitsResponse.h"
#include "VestrelTrading/Models/SearchSecuritiesResponse.h"
#include "VestrelTrading/Models/TradingPlaceResponse.h"
#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <optional>
#include <string>

namespace hvk {

struct VeslApiTradingProtocol : virtual VeslApiBaseProtocol {
    /// GET "trading/securities/search?limit=15&query=<text>" (an empty text is sent too).
    virtual AnyPublisher<SearchSecuritiesResponse, Error> searchSecurities(std::string searchText) const = 0;
    /// GET "trading/securities/<id>".
    virtual AnyPublisher<SecurityDetailsResponse, Error> securityDetails(std::string securityId) const = 0;
    /// POST "trading/securities?securityIdentifier=<isin>", no body.
    virtual AnyPublisher<AddNewSecurityResponse, Error>
    requestNewSecurity(std::string securityIdentifier) const = 0;
    /// POST "trading/securities/<id>/download": asks the back-end to prepare the key-information
    /// document; the answer says how far it is and, once ready, where to fetch it.
    virtual AnyPublisher<DocumentDownloadResponse, Error>
    prepareSecurityDocumentForDownload(std::string securityId) const = 0;
    /// GET of the download link on the documents host: the document's bytes unchanged. A link that
    /// leads off that host (another scheme, host or port) fails before anything is sent.
    virtual AnyPublisher<Data, Error> downloadDocument(std::string downloadPath) const = 0;
    /// GET "trading/orders".
    virtual AnyPublisher<StockExchangeOrdersResponse, Error> stockExchangeOrders() const = 0;
    /// PATCH "trading/orders/<id>/cancel", no body.
    virtual AnyPublisher<CancelStockExchangeOrderResponse, Error>
    cancelStockExchangeOrder(std::string orderId) const = 0;
    /// GET "trading/securities/<id>/trading-places", with "tradingCurrency" only when one is given.
    virtual AnyPublisher<TradingPlaceResponse, Error>
    tradingPlaces(std::string securityId, std::optional<std::string> tradingCurrency) const = 0;
    /// GET "trading/rate-limits?orderKind=<text>", the text sent as given.
    virtual AnyPublisher<RateLimitsResponse, Error> rateLimits(std::string orderKind) const = 0;
    /// POST "trading/best-match" with the request as JSON; `reload` true ignores locally cached
    /// data and is not sent.
    virtual AnyPublisher<BestMatchingAccountResponse, Error>
    bestMatchingAccount(BestMatchingAccountRequest request, std::optional<bool> reload) const = 0;
    /// POST "trading/orders" with the order as JSON.
    virtual AnyPublisher<CreateTradingOrderResponse, Error>
    createStockExchangeOrder(CreateTradingOrderRequest request) const = 0;
    /// GET "portfolios/<id>/asset-trends?periodicity=<DAY..YEAR>&startDate=<UTC, e.g.
    /// 2024-03-01T00:00:00Z>".
    virtual AnyPublisher<PortfolioAssetTrendsResponse, Error>
    portfolioAssetTrends(std::string portfolioId, Date startDate,
                         AssetTrendsRequest::Periodicity periodicity) const = 0;
    /// GET "portfolios".
    virtual AnyPublisher<PortfoliosResponse, Error> portfolios() const = 0;
};

} // namespace hvk
