#pragma once
// `TradingMultiChartView`: the period picker ("YTD" ... "5Y") above pages of a portfolio's
// performance chart, one per period; picking a segment and swiping to a page choose alike.
#include "VestrelTrading/PortfolioPerformance/TradingMultiChartViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct TradingMultiChartView {
    /// Makes the chart's view model once for the view's identity.
    StateObjectFactory<TradingMultiChartViewModel> makeViewModel;

    bool operator==(const TradingMultiChartView&) const = default;
    AnyView body(ViewContext& cx) const;

    static constexpr const char* identifier = "portfolio_chart";
};

} // namespace hvk
