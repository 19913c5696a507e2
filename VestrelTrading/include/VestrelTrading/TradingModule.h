#pragma once
// The module of the host "trading", the only way into the trading feature. Every route of the host
// is handled by the last component of its path; the bare route "//trading" only while the
// contract's trading switch is on. A route that expects data of a given type answers nothing for
// other data (so `AppCore.view` shows its general error screen), except "securityDocument", which
// then answers an empty view; a component that names no route, "tradingCrypto" and "//trading/crypto"
// answer the trading overview. The data routes "securityDetails" (data: the security id) and
// "stockExchangeOrdersData" answer publishers of the trading client that have not started.
// Its search offers the trading tab, the trading and portfolio-performance shortcuts and menu
// entries, the orders and the securities search to the text search, and the crypto entry while
// the contract trades crypto.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiTradingProtocol;

struct TradingModule {
    static constexpr std::string_view host = "trading";

    /// The routes by the last component of their path, in this order.
    enum class Route {
        searchAndBuy,
        sell,
        stockExchangeOrders,
        stockExchangeOrdersData,
        stockExchangeOrderDetails,
        marketInformation,
        securityDocument,
        sellOrder,
        tradingOrderInfo,
        tradingOrderSummary,
        buyOrder,
        securityDetails,
        stockMarketInformation,
        portfolioPerformance,
        portfolioPerformanceDetails,
        infoPortfolioPerformance,
        infoUnrealizedPricePeriodical,
        infoUnrealizedSuccess,
        aboutCrypto,
        cryptoTermsAndConditions,
        orderSecurity,
        orderSecuritySummary,
        tradingCrypto,
    };
    static constexpr std::array<std::string_view, 23> routeNames{"searchAndBuy",
                                                                 "sell",
                                                                 "stockExchangeOrders",
                                                                 "stockExchangeOrdersData",
                                                                 "stockExchangeOrderDetails",
                                                                 "marketInformation",
                                                                 "securityDocument",
                                                                 "sellOrder",
                                                                 "tradingOrderInfo",
                                                                 "tradingOrderSummary",
                                                                 "buyOrder",
                                                                 "securityDetails",
                                                                 "stockMarketInformation",
                                                                 "portfolioPerformance",
                                                                 "portfolioPerformanceDetails",
                                                                 "infoPortfolioPerformance",
                                                                 "infoUnrealizedPricePeriodical",
                                                                 "infoUnrealizedSuccess",
                                                                 "aboutCrypto",
                                                                 "cryptoTermsAndConditions",
                                                                 "orderSecurity",
                                                                 "orderSecuritySummary",
                                                                 "tradingCrypto"};
    /// The route whose name is exactly `component` (letter case counts); none for any other text.
    static std::optional<Route> route(std::string_view component);

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    /// The entries for the switches of this moment, filtered by the text and the context.
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// The trading client of the dependency container, resolved on first use.
    static std::shared_ptr<VeslApiTradingProtocol> api();
    /// Built once, in the texts of the language of their first use: the five entries while
    /// trading is on (tab, trading, orders, securities search, portfolio performance), the
    /// portfolio-performance entry while it is off, and the crypto entry.
    static const std::vector<SearchModel::Result>& searchEntries();
    static const SearchModel::Result& portfolioPerformanceSearchEntry();
    static const SearchModel::Result& cryptoSearchEntry();
};

} // namespace hvk
