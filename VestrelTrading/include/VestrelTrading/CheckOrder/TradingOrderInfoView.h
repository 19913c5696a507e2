#pragma once
// `TradingOrderInfoView`: the check-order screen: the whole order with its security, limits,
// indicative costs, accounts and the customer's regulatory profile, the legal warning with its
// acceptance switch, and the button that places the order. A server error replaces the page with
// the general error page. Shown for "//trading/tradingOrderInfo"; needs `AppCore` and
// `NavigationModel` in its environment.
#include "VestrelTrading/CheckOrder/TradingOrderInfoViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct TradingOrderInfoView {
    /// Called once for the screen's identity; the route hands over the model it received.
    StateObjectFactory<TradingOrderInfoViewModel> makeViewModel;

    static constexpr std::string_view identifier = "trading_order_info";

    bool operator==(const TradingOrderInfoView&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
