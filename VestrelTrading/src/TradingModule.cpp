#include "VestrelTrading/TradingModule.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/UI/InfoView.h"
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "VestrelTrading/CryptoTerms/CryptoTermsAndConditionsView.h"
#include "di/Container.h"
#include "ui/Binding.h"

#include <mutex>
#include <set>
#include <string>

namespace hvk {

std::shared_ptr<VeslApiTradingProtocol> TradingModule::api() {
    static std::once_flag once;
    static std::shared_ptr<VeslApiTradingProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiTradingProtocol>(); });
    return client;
}

bool TradingModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    if (!urlHost || *urlHost != host)
        return false;
    // The bare trading route is the trading feature itself: only while the contract trades.
    if (url == DataURL::Trading::main())
        return AppCore::shared().tradingModuleEnabled.value() == std::optional<bool>(true);
    // Only the routes answered here: another trading route (the orders a booking came from, say)
    // must still find no module, so that its screen shows what it shows without one.
    static const std::set<std::string, std::less<>> answered{
        "securityDetails", "cryptoTermsAndConditions", "infoUnrealizedSuccess",
        "infoUnrealizedPricePeriodical", "stockMarketInformation"};
    return answered.contains(url.lastPathComponent());
}

std::optional<ModularResponse> TradingModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    const auto route = url.lastPathComponent();
    if (route == "securityDetails") {
        const auto* securityId = std::any_cast<std::string>(&data);
        if (!securityId)
            return std::nullopt;
        return ModularResponse::makeData(api()->securityDetails(*securityId));
    }
    if (route == "cryptoTermsAndConditions") {
        const auto* flag = std::any_cast<Binding<bool>>(&data);
        if (!flag)
            return std::nullopt;
        return ModularResponse::makeView(CryptoTermsAndConditionsView{nullptr, *flag});
    }
    if (route == "infoUnrealizedSuccess" || route == "infoUnrealizedPricePeriodical")
        return ModularResponse::makeView(InfoView{.title = L10n::generic_information(),
                                                  .textTitle = std::nullopt,
                                                  .attributedText = L10n::trading_info_unrealized_success()});
    if (route == "stockMarketInformation") {
        const auto* address = std::any_cast<URL>(&data);
        if (!address)
            return std::nullopt;
        return ModularResponse::makeView(
            AppCore::sharedView(*address, std::any(true))
                .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                .navigationTitle(L10n::trading_module_securities_stock_market_information()));
    }
    // The order wizard, the overview and the other trading screens are not part of this build.
    return std::nullopt;
}

void TradingModule::registerDependencies() {
    registerApiClient<VeslApiTradingProtocol, VeslApiTrading, VeslOfflineMocksTrading>();
}

} // namespace hvk
