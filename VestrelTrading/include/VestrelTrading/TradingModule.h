#pragma once
// The module of the host "trading". This build carries only what the custody position screens
// ask of trading:
//   "//trading"                           handled while the contract's trading switch is on;
//   "//trading/securityDetails"           data the security id (String): a publisher of its details;
//   "//trading/cryptoTermsAndConditions"  data a Binding<bool>: the crypto terms screen, which
//                                         writes false into the binding once they are accepted;
//   "//trading/infoUnrealizedSuccess"     the information about unrealized profit;
//   "//trading/stockMarketInformation"    data a URL: the web page of that address.
// Every other route of the host (the order wizard's "buyOrder" and "sellOrder" among them) gets no
// answer yet, so `AppCore.view` shows its general error screen for it.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

struct VeslApiTradingProtocol;

struct TradingModule {
    static constexpr std::string_view host = "trading";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}

    /// The trading client of the dependency container, resolved on first use.
    static std::shared_ptr<VeslApiTradingProtocol> api();
};

} // namespace hvk
