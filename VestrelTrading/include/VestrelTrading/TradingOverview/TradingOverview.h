#pragma once
// `TradingOverview`: the trading tab. Tiles lead to search and buy, sell, the stock-exchange
// orders, the market information and (with crypto trading) the page about crypto assets; below
// them the custody accounts that may trade, one section per owner, each opening its details.
#include "VestrelTrading/TradingOverview/TradingOverviewViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct TradingOverview {
    StateObjectFactory<TradingOverviewViewModel> makeViewModel = [] {
        return std::make_shared<TradingOverviewViewModel>();
    };

    static constexpr std::string_view identifier = "trading_overview";

    /// The tiles shown: search and buy, sell and the orders always, then market information while
    /// a market address is known, then about crypto while crypto trading is on.
    static int tileColumnCount(bool showsMarketInformation);

    bool operator==(const TradingOverview&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
