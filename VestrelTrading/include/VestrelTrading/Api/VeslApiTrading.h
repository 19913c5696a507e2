#pragma once
// The trading calls: live on the REST client, offline from the answer files of the trading bundle
// "VestrelSDK_VestrelTrading.bundle", decoded like a live answer, without delay. A missing bundle,
// file or unreadable document fails that call only; the app goes on.
//
// Offline, beyond one file per call:
//   - the search answers the securities of "search_securities_response" whose name, ISIN or
//     valor holds every word of the text (letter case and accents ignored), at most 15 like the
//     live call's limit, with the count of all matches;
//   - a security's details come from "security_details_<id>_response" when the demo has that
//     security, else by the test ids ("mock_is_default", "mock_is_selected") or from
//     "security_details_response";
//   - the first preparation of a document per security and client answers
//     "prepare_security_document_for_download_in_progress_response"; later ones the security's own
//     "prepare_security_document_for_download_<id>_response" or the shared answer, so the polling
//     of the document shows;
//   - a download answers "download_document_<last path component>_response.txt" when the demo has
//     it, else "download_document_response.txt" (Base64 of a PDF, white space ignored);
//   - the trading places come from "trading_places_<security id>_response" when the demo has it,
//     else "trading_places_response"; those of the given trading currency, all without one;
//   - the best-matching account comes from "best_matching_account_<custody id>_response" when the
//     demo has it (the private account of that custody account's owner), else
//     "best_matching_account_response";
//   - a new order is answered by what it carries (`createStockExchangeOrder`);
//   - a portfolio's asset trends come from "asset_trends_<id>_<PERIODICITY>_response" when the
//     demo has it, else "asset_trends_response", cut to the requested period and counted from
//     its first point (`trendsFrom`).
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "foundation/Bundle.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiTrading : virtual VeslApi, VeslApiTradingProtocol {
    explicit VeslApiTrading(const VeslApi& api = VeslApi::shared());

    AnyPublisher<SearchSecuritiesResponse, Error> searchSecurities(std::string searchText) const override;
    AnyPublisher<SecurityDetailsResponse, Error> securityDetails(std::string securityId) const override;
    AnyPublisher<AddNewSecurityResponse, Error>
    requestNewSecurity(std::string securityIdentifier) const override;
    AnyPublisher<DocumentDownloadResponse, Error>
    prepareSecurityDocumentForDownload(std::string securityId) const override;
    AnyPublisher<Data, Error> downloadDocument(std::string downloadPath) const override;
    AnyPublisher<StockExchangeOrdersResponse, Error> stockExchangeOrders() const override;
    AnyPublisher<CancelStockExchangeOrderResponse, Error>
    cancelStockExchangeOrder(std::string orderId) const override;
    AnyPublisher<TradingPlaceResponse, Error>
    tradingPlaces(std::string securityId, std::optional<std::string> tradingCurrency) const override;
    AnyPublisher<RateLimitsResponse, Error> rateLimits(std::string orderKind) const override;
    AnyPublisher<BestMatchingAccountResponse, Error>
    bestMatchingAccount(BestMatchingAccountRequest request, std::optional<bool> reload) const override;
    AnyPublisher<CreateTradingOrderResponse, Error>
    createStockExchangeOrder(CreateTradingOrderRequest request) const override;
    AnyPublisher<PortfolioAssetTrendsResponse, Error>
    portfolioAssetTrends(std::string portfolioId, Date startDate,
                         AssetTrendsRequest::Periodicity periodicity) const override;
    AnyPublisher<PortfoliosResponse, Error> portfolios() const override;

    /// The address a download link names: the documents base's text with the link appended. None
    /// when that is no URL, or when it leaves the documents host (another scheme, host or port,
    /// or user information in front of the host): the request would carry the session's headers
    /// to a peer nobody checked.
    static std::optional<URL> documentDownloadURL(const URL& documentsBase, std::string_view downloadPath);
};

/// An offline answer the app does not ship (its file, or the whole trading bundle).
struct TradingOfflineAnswerMissingError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " is missing"; }
    friend bool operator==(const TradingOfflineAnswerMissingError&,
                           const TradingOfflineAnswerMissingError&) = default;
};

/// An offline document whose text is not Base64.
struct TradingOfflineAnswerUnreadableError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " cannot be read"; }
    friend bool operator==(const TradingOfflineAnswerUnreadableError&,
                           const TradingOfflineAnswerUnreadableError&) = default;
};

/// A download link that leads off the documents host, or makes no address at all.
struct DocumentDownloadAddressError {
    std::string downloadPath;
    std::string description() const { return "The download link \"" + downloadPath + "\" is refused"; }
    friend bool operator==(const DocumentDownloadAddressError&,
                           const DocumentDownloadAddressError&) = default;
};

class OfflinePlacedOrders;

struct VeslOfflineMocksTrading : virtual VeslOfflineMocks, VeslApiTradingProtocol {
    explicit VeslOfflineMocksTrading(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` instead of the trading bundle; none: as if the bundle were missing.
    VeslOfflineMocksTrading(std::shared_ptr<ServerConfig> serverConfig, std::optional<Bundle> bundle);

    AnyPublisher<SearchSecuritiesResponse, Error> searchSecurities(std::string searchText) const override;
    AnyPublisher<SecurityDetailsResponse, Error> securityDetails(std::string securityId) const override;
    AnyPublisher<AddNewSecurityResponse, Error>
    requestNewSecurity(std::string securityIdentifier) const override;
    AnyPublisher<DocumentDownloadResponse, Error>
    prepareSecurityDocumentForDownload(std::string securityId) const override;
    AnyPublisher<Data, Error> downloadDocument(std::string downloadPath) const override;
    AnyPublisher<StockExchangeOrdersResponse, Error> stockExchangeOrders() const override;
    AnyPublisher<CancelStockExchangeOrderResponse, Error>
    cancelStockExchangeOrder(std::string orderId) const override;
    AnyPublisher<TradingPlaceResponse, Error>
    tradingPlaces(std::string securityId, std::optional<std::string> tradingCurrency) const override;
    AnyPublisher<RateLimitsResponse, Error> rateLimits(std::string orderKind) const override;
    AnyPublisher<BestMatchingAccountResponse, Error>
    bestMatchingAccount(BestMatchingAccountRequest request, std::optional<bool> reload) const override;
    AnyPublisher<CreateTradingOrderResponse, Error>
    createStockExchangeOrder(CreateTradingOrderRequest request) const override;
    AnyPublisher<PortfolioAssetTrendsResponse, Error>
    portfolioAssetTrends(std::string portfolioId, Date startDate,
                         AssetTrendsRequest::Periodicity periodicity) const override;
    AnyPublisher<PortfoliosResponse, Error> portfolios() const override;

    static constexpr std::string_view bundleName = "VestrelSDK_VestrelTrading.bundle";
    // A cancellation is answered by the order's id: the error of
    // "cancel_stock_exchange_order_refused_<id>_response" when the bundle has it, else
    // "cancel_stock_exchange_order_<id>_response", else the shared answer. Once answered, the order
    // list shows that order with the answer's state and as no longer cancelable (for the life of
    // this client and its copies).
    // A new order is answered by what it carries, first match wins:
    //   1. with the confirmations ("meta"), or on the digital-assets place "TP-CRYPTO": the created
    //      order "create_stock_exchange_order_response" under a new id; the order list shows it
    //      first, open, for as long as the app runs (a client made with its own bundle keeps its
    //      orders to itself and its copies);
    //   2. valid past its place's last day (`lastValidDay`): the 412 of
    //      "create_stock_exchange_order_refused_valid_to_date_response" with that day as the
    //      corrected "validToDate" (midnight UTC, with fractional seconds);
    //   3. otherwise the 428 of `orderRefusalFile`, with the order's approximate amount
    //      (`approximateOrderAmount`) and its indicative costs (`indicativeCosts`) added.
    /// The last day a place keeps orders: 2027-01-22 on BX Swiss ("TP-BXS"), 2027-12-30 elsewhere.
    static std::optional<Date> lastValidDay(std::string_view tradingPlaceId);
    /// The 428 a first sending gets: more than 5000 units (or nominal) or an amount over 500000: a
    /// warning that the order is too large (and a confirmation it cannot reach); 100 units or more,
    /// or an amount of 50000 or more: a stock-exchange warning to confirm; otherwise only the
    /// order's and its messages' confirmations (ids 0 and 1), which the app gives by itself.
    static std::string orderRefusalFile(const CreateTradingOrderRequest& order);
    /// The amount of the order: its own amount, else units times the limit (the place's rate for
    /// an order without one), nominal values per hundred; to 2 places in the trading currency.
    static std::optional<Amount> approximateOrderAmount(const CreateTradingOrderRequest& order,
                                                        const std::optional<TradingPlace>& place);
    /// Courtage (0.5 %, at least 25), stamp duty (0.075 %) and an exchange fee of 0.95, in the
    /// amount's currency, each to 2 places.
    static std::vector<OrderTransactionCost> indicativeCosts(const Amount& orderAmount);
    /// The most results one search answers, as the live call asks.
    static constexpr std::size_t searchLimit = 15;
    /// The file that answers the details of `securityId` in `bundle`.
    static std::string securityDetailsFile(const Bundle& bundle, std::string_view securityId);
    /// The results of `all` that match `text` (see above), the count of all matches kept.
    static SearchSecuritiesResponse matchingSecurities(const SearchSecuritiesResponse& all,
                                                       std::string_view text);
    /// The points of `all` on or after `startDate`, in their order, counted from the first one
    /// kept: its relative performance becomes 0 and the others ((100 + p) / (100 + first) - 1) *
    /// 100, to two places; the absolute ones the difference to the first; the answer starts there.
    static PortfolioAssetTrendsResponse trendsFrom(const PortfolioAssetTrendsResponse& all, Date startDate);
    /// The trading bundle among the app's resources, looked up once; none when the app lacks it.
    static const std::optional<Bundle>& tradingBundle();

private:
    const std::optional<Bundle>& bundle() const { return usesOwnBundle_ ? bundle_ : tradingBundle(); }
    template <class T> AnyPublisher<T, Error> answer(std::string_view name) const;
    /// The created order, kept for the order list.
    static AnyPublisher<CreateTradingOrderResponse, Error> placeOrder(const VeslOfflineMocksTrading& self,
                                                                      CreateTradingOrderRequest request);
    /// "<prefix><id>_response" when `id` names a file the bundle has, else `shared`.
    std::string ownOrSharedFile(std::string_view prefix, std::string_view id, std::string_view shared) const;

    struct PreparedDocuments {
        std::mutex mutex;
        std::map<std::string, int, std::less<>> requests; // per security id
    };

    struct CancelledOrders {
        std::mutex mutex;
        std::map<std::string, std::string, std::less<>> states; // the answer's state per order id
    };

    bool usesOwnBundle_ = false;
    std::optional<Bundle> bundle_;
    std::shared_ptr<PreparedDocuments> prepared_ = std::make_shared<PreparedDocuments>();
    std::shared_ptr<CancelledOrders> cancelled_ = std::make_shared<CancelledOrders>();
    std::shared_ptr<OfflinePlacedOrders> placed_;
};

} // namespace hvk
