#pragma once
// `TradingSummaryView`: the confirmation that the back-end registered an order: what was ordered,
// the custody and cash accounts, and three ways on (close, the next trade, the order list). Shown
// for "//trading/tradingOrderSummary"; needs `NavigationModel` in its environment.
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct TradingSummaryView {
    /// Called once for the screen's identity; the route hands over the model it received.
    StateObjectFactory<TradingSummaryViewModel> makeViewModel;

    static constexpr std::string_view identifier = "trading_summary";

    bool operator==(const TradingSummaryView&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
