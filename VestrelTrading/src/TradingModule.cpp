/*
 * Answers URLs of the trading host with a view or with data, and supplies the search entries that
 * lead to some of them. A URL first passes canHandle, then its last path component is looked up as
 * a Route, and a switch builds the answer; a component without a route falls back to the overview.
 * Input for a screen arrives in a std::any and must hold exactly the type its route expects. Data
 * answers go through one API client that is resolved once, so registerDependencies has to run
 * before the first of them. Search gates its candidates by the same trading flag as the bare
 * trading route.
 */
#include "VestrelTrading/TradingModule.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/FinanceItems.h"
#include "VestrelCore/UI/InfoView.h"
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "VestrelTrading/CheckOrder/TradingOrderInfoView.h"
#include "VestrelTrading/CryptoTerms/CryptoTermsAndConditionsView.h"
#include "VestrelTrading/CustodyAccountPicker/CustodyAccountPickerView.h"
#include "VestrelTrading/OrderSecurity/OrderSecurityView.h"
#include "VestrelTrading/OrderSummary/TradingSummaryView.h"
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceDetailView.h"
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceView.h"
#include "VestrelTrading/SecuritiesSearch/SearchSecuritiesView.h"
#include "VestrelTrading/SecurityDocument/SecurityDocumentContentView.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsView.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrdersList.h"
#include "VestrelTrading/TradingOverview/TradingOverview.h"
#include "VestrelTrading/TradingWizard/TradingWizardView.h"
#include "di/Container.h"
#include "ui/Binding.h"
#include "ui/Views.h"

#include <mutex>
#include <string>

namespace hvk {

namespace {

// "tradingCrypto", "//trading", "//trading/crypto" and every component that names no route.
std::optional<ModularResponse> tradingOverviewResponse() {
    return ModularResponse::makeView(TradingOverview{});
}

// The order wizard for the position and the opener's link flag; other data gives no answer.
std::optional<ModularResponse> tradingWizardResponse(const std::any& data, OrderKind orderKind) {
    // The pointer form of any_cast gives null for an empty any or another type instead of
    // throwing. The match is exact: a pair whose second member is a plain bool rather than a
    // Binding<bool> is refused.
    const auto* routeData = std::any_cast<std::pair<TradingPositionData, Binding<bool>>>(&data);
    if (!routeData)
        return std::nullopt;
    // Made now, so the loads start with the answer.
    auto model = std::make_shared<TradingWizardViewModel>(routeData->first, orderKind, routeData->second);
    // The closure hands out the one model it holds, so asking the view's factory again does not
    // start a second wizard with its own loads.
    return ModularResponse::makeView(TradingWizard{[model] { return model; }, 6});
}

std::optional<ModularResponse> tradingInfoResponse(std::string title, std::string text) {
    return ModularResponse::makeView(
        InfoView{.title = std::move(title), .textTitle = std::nullopt, .attributedText = std::move(text)});
}

} // namespace

std::shared_ptr<VeslApiTradingProtocol> TradingModule::api() {
    // call_once lets concurrent first callers wait for a single resolve, and the result is kept
    // for the life of the process. A client registered in the container afterwards is not picked
    // up here. If the resolve throws, the flag stays unset and the next call tries again.
    static std::once_flag once;
    static std::shared_ptr<VeslApiTradingProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiTradingProtocol>(); });
    return client;
}

// The position of a name in routeNames becomes the enum value, so both lists must keep the same
// order and Route must count up from zero. A name inserted in one list alone shifts each route
// after it to the wrong screen.
std::optional<TradingModule::Route> TradingModule::route(std::string_view component) {
    for (std::size_t index = 0; index < routeNames.size(); ++index)
        if (routeNames[index] == component)
            return static_cast<Route>(index);
    // No match is not an error: response turns it into the overview.
    return std::nullopt;
}

// The flag is an optional, and comparing it with a filled true makes "not known yet" count as off.
// Just the bare route depends on it: with trading off, a deeper path such as
// "//trading/portfolioPerformance" is still handled, which the search entry offered in that state
// relies on.
bool TradingModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    if (!urlHost || *urlHost != host)
        return false;
    // The bare trading route is the trading feature itself: only while the contract trades.
    if (url == DataURL::Trading::main())
        return AppCore::shared().tradingModuleEnabled.value() == std::optional<bool>(true);
    return true;
}

std::optional<ModularResponse> TradingModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    // For "//trading/sell" the last component is "sell", which finds Route::sell. Components
    // before the last are not looked at.
    const auto which = route(url.lastPathComponent());
    if (!which)
        return tradingOverviewResponse();
    // Most cases that need data answer nullopt when the any holds something else, so an opener
    // passing the wrong type gets no screen rather than a half-filled one.
    switch (*which) {
    case Route::searchAndBuy:
        return ModularResponse::makeView(SearchSecuritiesView{nullptr});
    case Route::sell: {
        // Made now, so the accounts start loading with the answer.
        auto picker = std::make_shared<CustodyAccountPickerViewModel>(
            OrderKind::sell, false, OverviewAccountItemViewModel::AmountAlignment::trailing, std::nullopt,
            std::nullopt);
        return ModularResponse::makeView(CustodyAccountPickerView{[picker] { return picker; }});
    }
    case Route::stockExchangeOrders:
        return ModularResponse::makeView(StockExchangeOrdersList{});
    // Unlike the list route above, this one answers with the orders themselves, for callers that
    // draw their own view of them.
    case Route::stockExchangeOrdersData:
        return ModularResponse::makeData(api()->stockExchangeOrders());
    case Route::stockExchangeOrderDetails: {
        const auto* order = std::any_cast<StockExchangeOrder>(&data);
        if (!order)
            return std::nullopt;
        // The order is copied into the model, so the screen does not depend on the caller's any
        // after this call returns.
        auto model = std::make_shared<StockExchangeOrderDetailsViewModel>(*order);
        return ModularResponse::makeView(StockExchangeOrderDetailsView{[model] { return model; }});
    }
    case Route::marketInformation: {
        // The address is optional, and without one there is nothing to open. The overview hides
        // its market information tile by the same value.
        const auto& address = AppCore::shared().marketingUrl.value();
        if (!address)
            return std::nullopt;
        return ModularResponse::makeView(
            AppCore::sharedView(*address, std::any())
                .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                .navigationTitle(L10n::trading_module_market_information_text()));
    }
    case Route::securityDocument: {
        const auto* securityId = std::any_cast<std::string>(&data);
        // A missing id still gives an answer here, an empty view, whereas securityDetails below
        // gives none for the same input.
        if (!securityId)
            return ModularResponse::makeView(EmptyView());
        // Made now, so the document's preparation is asked for with the answer.
        auto model = std::make_shared<SecurityDocumentContentViewModel>(*securityId, std::nullopt);
        return ModularResponse::makeView(SecurityDocumentContentView{[model] { return model; }});
    }
    case Route::sellOrder:
        return tradingWizardResponse(data, OrderKind::sell);
    case Route::tradingOrderInfo: {
        const auto* model = std::any_cast<std::shared_ptr<TradingOrderInfoViewModel>>(&data);
        // Two checks are needed: the cast fails for another type, but it succeeds for a shared_ptr
        // that is itself null, which the view's factory would then hand out.
        if (!model || !*model)
            return std::nullopt;
        // The opener's own model is shared with the screen, not copied, so both sides see the same
        // state.
        return ModularResponse::makeView(TradingOrderInfoView{[model = *model] { return model; }});
    }
    case Route::tradingOrderSummary: {
        const auto* model = std::any_cast<std::shared_ptr<TradingSummaryViewModel>>(&data);
        if (!model || !*model)
            return std::nullopt;
        return ModularResponse::makeView(TradingSummaryView{[model = *model] { return model; }});
    }
    case Route::buyOrder:
        return tradingWizardResponse(data, OrderKind::buy);
    case Route::securityDetails: {
        const auto* securityId = std::any_cast<std::string>(&data);
        if (!securityId)
            return std::nullopt;
        // The id is used for the request during this call; the answer is data, not a view.
        return ModularResponse::makeData(api()->securityDetails(*securityId));
    }
    case Route::stockMarketInformation: {
        const auto* address = std::any_cast<URL>(&data);
        if (!address)
            return std::nullopt;
        // The data provider's page runs its own scripts.
        return ModularResponse::makeView(
            AppCore::sharedView(*address, std::any(true))
                .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                .navigationTitle(L10n::trading_module_securities_stock_market_information()));
    }
    // The model is made inside the factory, so nothing is created until the view asks for it. The
    // sell and order routes do the opposite and create theirs with the answer.
    case Route::portfolioPerformance:
        return ModularResponse::makeView(PortfolioPerformanceView{
            [] { return std::make_shared<PortfolioPerformanceViewModel>(); }, 50});
    case Route::portfolioPerformanceDetails: {
        // RouteData is taken apart by position, its first element going to the model's first
        // argument and its second to the second.
        const auto* pair = std::any_cast<PortfolioPerformanceDetailViewModel::RouteData>(&data);
        if (!pair)
            return std::nullopt;
        auto model = std::make_shared<PortfolioPerformanceDetailViewModel>(std::get<0>(*pair), std::get<1>(*pair));
        return ModularResponse::makeView(PortfolioPerformanceDetailView{[model] { return model; }});
    }
    case Route::infoPortfolioPerformance:
        return ModularResponse::makeView(PortfolioPerformanceInfoView{});
    // Both routes share one explanation, so a change to that text shows up under either name.
    case Route::infoUnrealizedPricePeriodical:
    case Route::infoUnrealizedSuccess:
        return tradingInfoResponse(L10n::generic_information(), L10n::trading_info_unrealized_success());
    case Route::aboutCrypto:
        return tradingInfoResponse(L10n::trading_module_about_crypto_text(),
                                   L10n::trading_module_about_crypto_text_description());
    case Route::cryptoTermsAndConditions: {
        const auto* flag = std::any_cast<Binding<bool>>(&data);
        if (!flag)
            return std::nullopt;
        // The binding is handed on as it came, so the screen works on the opener's flag rather
        // than on a separate bool.
        return ModularResponse::makeView(CryptoTermsAndConditionsView{nullptr, *flag});
    }
    case Route::orderSecurity: {
        const auto* isin = std::any_cast<std::string>(&data);
        if (!isin)
            return std::nullopt;
        // The isin is captured by value because the factory may run after the caller's any is
        // gone, when the pointer into it would dangle.
        return ModularResponse::makeView(
            OrderSecurityView{[isin = *isin] { return std::make_shared<OrderSecurityViewModel>(isin); }});
    }
    case Route::orderSecuritySummary:
        return ModularResponse::makeView(OrderSecuritySummaryView{});
    case Route::tradingCrypto:
        return tradingOverviewResponse();
    }
    // Reached only by a Route value that has no case above. It keeps a newly added route from
    // running off the end of the function, showing the overview until the route gets its own case.
    return tradingOverviewResponse();
}

// Has to run before the first call of api(), which keeps whatever it resolves at that moment.
void TradingModule::registerDependencies() {
    registerApiClient<VeslApiTradingProtocol, VeslApiTrading, VeslOfflineMocksTrading>();
}

namespace {

using TradingSearchResult = SearchModel::Result;

// Fills in what the module's entries have in common: full confidence, the trading title as
// provider, the overview type and no dismissal. Callers pass the rest by position, and several
// neighbours are strings, so title, summary and keywords can be swapped without the compiler
// noticing.
TradingSearchResult tradingSearchEntry(std::string title, std::string summary, std::string keywords,
                                       std::string_view route, std::string icon,
                                       std::optional<std::string> selectedIcon,
                                       std::optional<std::string> shortcutIcon,
                                       std::vector<TradingSearchResult::Context> contexts) {
    return TradingSearchResult::make({
        .title = std::move(title),
        .summary = std::move(summary),
        .icon = std::move(icon),
        .selectedIcon = std::move(selectedIcon),
        .shortcutIcon = std::move(shortcutIcon),
        .confidence = 1.0F,
        .provider = L10n::trading_module_general_title_text(),
        .url = urlFromStaticString(route),
        .type = TradingSearchResult::ResultType::overview,
        .keywords = std::move(keywords),
        .dismissible = false,
        .contexts = std::move(contexts),
    });
}

std::vector<TradingSearchResult::Context> tradingShortcutAndMenu() {
    return {TradingSearchResult::Context::shortcut(),
            TradingSearchResult::Context::globalMenu(TradingSearchResult::GlobalMenuContext::drillDown)};
}

// Built in one place because the entry is used twice: within the full list, and alone when trading
// is off. Both uses then stay identical.
TradingSearchResult tradingPortfolioPerformanceEntry() {
    return tradingSearchEntry(
        L10n::trading_module_portfolio_performance(), L10n::trading_module_general_title_text(),
        L10n::trading_module_portfolio_performance(), "//trading/portfolioPerformance",
        "Icons/MainNavigation/Performance/Outlined-24", "Icons/MainNavigation/Performance/Inverted-24",
        "Icons/Assets/Portfolio/Outlined-30", tradingShortcutAndMenu());
}

} // namespace

// Built at the first call and kept, so the localized texts are those in force at that moment. Two
// entries lead to "//trading" on purpose of context: the first serves the tab and carries no
// keywords, the second serves the shortcut and the menu and has them. The orders and securities
// entries name no context.
const std::vector<SearchModel::Result>& TradingModule::searchEntries() {
    static const std::vector<SearchModel::Result> entries{
        tradingSearchEntry(
            L10n::trading_module_general_title_text(), L10n::trading_module_general_title_text(), "",
            "//trading", "Icons/MainNavigation/Custody/Outlined-24",
            "Icons/MainNavigation/Custody/Inverted-24", std::nullopt, {TradingSearchResult::Context::tab()}),
        tradingSearchEntry(L10n::trading_module_general_title_text(),
                           L10n::trading_module_general_title_text(), L10n::trading_module_keywords(),
                           "//trading", "Icons/MainNavigation/Custody/Outlined-24",
                           "Icons/MainNavigation/Custody/Inverted-24",
                           "Icons/Assets/AccountCustody/Outlined-30", tradingShortcutAndMenu()),
        tradingSearchEntry(L10n::trading_module_global_search_stock_exchange_orders_title(),
                           L10n::trading_module_general_title_text(),
                           L10n::trading_module_global_search_stock_exchange_orders_keywords(),
                           "//trading/stockExchangeOrders", "Icons/TransactionList/Trades/Outlined-30",
                           std::nullopt, std::nullopt, {}),
        tradingSearchEntry(L10n::trading_module_global_search_securities_search_keywords_title(),
                           L10n::trading_module_general_title_text(),
                           L10n::trading_module_global_search_securities_search_keywords(),
                           "//trading/searchAndBuy", "Icons/TransactionType/TradeSearch/Outlined-30",
                           std::nullopt, std::nullopt, {}),
        tradingPortfolioPerformanceEntry(),
    };
    return entries;
}

const SearchModel::Result& TradingModule::portfolioPerformanceSearchEntry() {
    static const SearchModel::Result entry = tradingPortfolioPerformanceEntry();
    return entry;
}

// Kept apart from the list above because crypto has its own flag. Its last component, "crypto", is
// not a route name, so the link ends at the overview.
const SearchModel::Result& TradingModule::cryptoSearchEntry() {
    static const SearchModel::Result entry = tradingSearchEntry(
        L10n::trading_module_generic_crypto_text(), L10n::trading_module_generic_crypto_text(),
        L10n::trading_module_generic_crypto_text(), "//trading/crypto",
        "Icons/MainNavigation/Crypto/Outlined-24", std::nullopt, "Icons/Assets/Crypto/Outlined-30",
        tradingShortcutAndMenu());
    return entry;
}

// Builds the candidates from the two flags at each call, so a changed contract counts from the
// next search on; matching text and context is left to filterResults. With both flags on there are
// six candidates. With trading off or unknown and crypto on there are two, portfolio performance
// and crypto.
SearchPublisher TradingModule::search(std::string_view text,
                                      const std::optional<SearchModel::Result::Context>& context) {
    const auto& appCore = AppCore::shared();
    const bool trading = appCore.tradingModuleEnabled.value() == std::optional<bool>(true);
    const bool crypto = appCore.cryptoTradingEnabled.value() == std::optional<bool>(true);
    std::vector<SearchModel::Result> candidates;
    // The full list already contains the portfolio performance entry, so adding it in both
    // branches would offer it twice.
    if (trading)
        candidates = searchEntries();
    else
        candidates.push_back(portfolioPerformanceSearchEntry());
    if (crypto)
        candidates.push_back(cryptoSearchEntry());
    return filterResults(text, context, candidates);
}

} // namespace hvk
